#pragma once
// The rule list parameter: one system parameter holding a whole list of rules as XML,
// a root element named after the key followed by "s", one element named the key per
// rule, the rule's fields as its attributes.
#include <QString>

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

// Adds a row for every element named `key` in the stored text, at any depth and in
// document order. A value that is absent, empty or not XML gives no row. A row that
// repeats the key fields of an earlier one is skipped, so a stored list with repeated
// rows still opens (with its first rows) and can be repaired. The store is not cleared.
// The rows are added in one batch of the store: its listeners hear one reset.
void RulesFromXML(const vcl::TStrings& values, Ndatastore::TNDataStore& store, const QString& key);

} // namespace BaseStdRuleList_Form
