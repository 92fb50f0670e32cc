#pragma once
// The budget control tables and the two objects that run them on a page: the control
// tree (a node per control, a sub-node per estimate kind for the controls that apply by
// estimate kind) and the check list of ignored line groups.
//
// Stored forms (the keys are listed in docs/domain-keys.md):
//   a control key      "1" on (also when absent), "0" off; for a control with
//                      estimate-kind sub-nodes, the comma list of the kinds on when
//                      some but not all are ("2,4")
//   the group key      the comma list of the checked controls' keys ("" none)
// Entries the page cannot show (a kind or a key this installation does not know) are
// kept and written back, so a save never loses them.
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vcl {
class TCheckListBox;
class TStrings;
class TTreeNode;
class TTreeView;
} // namespace vcl
namespace Zuutils {
class TStringValueList;
}

namespace Budgconstraint {

struct TBudgConstraintRec {
    QString Key;
    QString Caption;
    bool EstKinds = false; // takes a sub-node per estimate kind
};

// The 24 budget controls of the calculation rules page.
const std::vector<TBudgConstraintRec>& BudgConstraints();
// The 8 controls of cash forecasts (limit documents).
const std::vector<TBudgConstraintRec>& LimDocsConstraints();
// A control of institutions' documents: its id and caption.
struct TAuBuConstraintRec {
    int ID = 0;
    QString Caption;
};
// The 51 controls of institutions (the control-level grid of the institutions page). The
// stored level lists are positional: an item per row of this table, in this order, so
// rows are only ever added at the end.
const std::vector<TAuBuConstraintRec>& AuBuBudgConstraints();

// The eight expense classification coordinates, in order.
const QStringList& RecKBK();

// Image indexes of a control node (the framework's tree images).
constexpr int kNodeOn = 16;
constexpr int kNodePartly = 17;
constexpr int kNodeOff = 18;

class TBudgConstraintList {
public:
    // A top-level node per row of the table, all on; the tree takes the framework's
    // tree images.
    TBudgConstraintList(vcl::TTreeView* tree, const std::vector<TBudgConstraintRec>& table);

    // A sub-node, on, under every row that takes estimate kinds.
    void AddEstKind(int64_t id, const QString& caption);

    // Node images from the values ("1" on, "0" off, a kind list for rows with kinds).
    void LoadFromList(const Zuutils::TStringValueList& values);
    // The rows' keys from the node images, in table order.
    void SaveToList(Zuutils::TStringValueList& values) const;
    // What SaveToList writes for one row's key (empty for a key that is not a row).
    QString SavedText(const QString& key) const;

    QStringList Names() const;
    vcl::TTreeNode* NodeOf(const QString& key) const;
    vcl::TTreeView* Tree() const { return tree_; }
    const std::vector<TBudgConstraintRec>& Table() const { return table_; }

private:
    vcl::TTreeView* tree_;
    std::vector<TBudgConstraintRec> table_;
    std::vector<vcl::TTreeNode*> nodes_;
    // Per row key: stored kinds that are not sub-nodes of the tree.
    QHash<QString, QStringList> unknownKinds_;
};

class TBudgConstraintCheckHelper {
public:
    // The list's items become the table's captions. `sorted`: captions in alphabetical
    // order instead of table order.
    TBudgConstraintCheckHelper(
        vcl::TCheckListBox* list, const std::vector<TBudgConstraintRec>& table, bool sorted = false);

    // Ticks the rows whose keys the key's comma list holds; `def` stands for an absent key.
    void Load(const Zuutils::TStringValueList& values, const QString& key, const QString& def = QString());
    void Save(Zuutils::TStringValueList& values, const QString& key) const;
    QString SavedText() const;
    // Clears every item (and forgets the stored keys it could not show).
    void Reset();

private:
    vcl::TCheckListBox* list_;
    std::vector<TBudgConstraintRec> rows_; // in item order
    QStringList unknown_;
};

} // namespace Budgconstraint
