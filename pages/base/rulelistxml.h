#pragma once
// The rule list parameter: one system parameter holding a whole list of rules as XML,
// a root element named after the key followed by "s", one element named the key per
// rule, the rule's fields as its attributes.
#include <QString>
#include <QStringList>

namespace vcl {
class TStrings;
}
namespace Zuutils {
class TStringValueList;
}
namespace Ndatastore {
class TNDataStore;
}

namespace BaseStdRuleList_Form {

// Writes the store's rows, row 0 first, as the list's XML text under `key`. An empty
// list is the empty root element alone. A key that is no XML name raises.
void RulesToXML(Zuutils::TStringValueList& values, const Ndatastore::TNDataStore& store, const QString& key);
// The same text, answered.
QString RulesToXML(const Ndatastore::TNDataStore& store, const QString& key);

// What a load left out of a stored list.
struct TRuleListLoad {
    // The stored text is not empty but is no XML document (a truncated value, a root
    // never closed): no row could be read.
    bool unreadable = false;
    // The rows skipped because they repeat the key fields of an earlier row, each as
    // its attributes ("SOURCECHAR=№, CONVERTEDCHAR=#").
    QStringList skipped;
};

// Adds a row for every element named `key` in the stored text, at any depth and in
// document order. A value that is absent, empty or not XML gives no row. A row that
// repeats the key fields of an earlier one is skipped, so a stored list with repeated
// rows still opens (with its first rows) and can be repaired. The store is not cleared.
// The rows are added in one batch of the store: its listeners hear one reset.
// Answers what was left out.
TRuleListLoad RulesFromXML(const vcl::TStrings& values, Ndatastore::TNDataStore& store, const QString& key);
// The same from the stored text itself.
TRuleListLoad RulesFromXML(QStringView text, Ndatastore::TNDataStore& store, const QString& key);

// Keeps what a page could not show of one stored list, from its load to its saves:
//  - a stored text that could not be read at all is saved back exactly as stored for
//    as long as the list saves as it did right after that load (the user has not
//    changed it), never as the empty list;
//  - what was left out is said once after the window has loaded (Message), naming the
//    parameter and the rows, so that a save without them is the user's choice.
class TRuleListKeeper {
public:
    // After each load: the key, the stored text, what the load reported and, when the
    // load found the value unreadable, the list's own text as it saves right now.
    void Loaded(const QString& key, QStringView stored, const TRuleListLoad& load, const QString& listText);
    // The text to save for the list whose own text is `listText`.
    QString Saved(const QString& listText) const;
    // What the last load left out, for the user; empty when nothing was.
    QString Message() const;

private:
    QString key_;
    QString stored_;
    QString loadedText_;
    TRuleListLoad load_;
};

} // namespace BaseStdRuleList_Form
