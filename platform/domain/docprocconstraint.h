#pragma once
// The document-processing option list: a check-box tree of options, each node carrying
// its row (key and caption). An option's key stores "1" ticked, "0" clear.
//
// Sub-options: per financing type (a row of the reference "FINSOURCE") under an option,
// key "<option>.fintype.<ID>"; or one row of the page's own under a parent option (at
// the end of the top level when no option has the parent's key).
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace vcl {
class TStrings;
class TTreeNode;
} // namespace vcl
namespace Zutreeview {
class TZuTreeView;
}
namespace Zuutils {
class TStringValueList;
}

namespace Docprocconstraint {

struct TDocProcConstraintRec {
    QString Key;
    QString Caption;
};

class TDocProcConstraintList {
public:
    // A top-level node per row, in table order; the tree shows check boxes.
    TDocProcConstraintList(Zutreeview::TZuTreeView* tree, const std::vector<TDocProcConstraintRec>& table);

    // A sub-node per financing type under the option of that key (none when no option
    // has it). Reads the financing types from the server (the reference "FINSOURCE";
    // none without a connection).
    void AddFinTypeSubNodes(const QString& key);
    // A sub-node for the row under the option of the parent key.
    void AddCommonSubNode(const QString& parentKey, const TDocProcConstraintRec& row);

    // Every key in tree order (an option, then its sub-options).
    void AddNamesToList(vcl::TStrings& names) const;
    QStringList Names() const;
    // A stored key ticks its node exactly when it is "1"; an absent key ticks it when
    // the key contains one of the texts (an empty text is in every key).
    void LoadFromList(const Zuutils::TStringValueList& values, const QStringList& texts);
    // Every key as "1"/"0", in tree order.
    void SaveToList(Zuutils::TStringValueList& values) const;

    // The row a node carries (null for a node of no row).
    static const TDocProcConstraintRec* RowOf(const vcl::TTreeNode* node);
    vcl::TTreeNode* NodeOf(const QString& key) const;
    // Every node in tree order.
    std::vector<vcl::TTreeNode*> Nodes() const;
    Zutreeview::TZuTreeView* Tree() const { return tree_; }

private:
    vcl::TTreeNode* AddNode(vcl::TTreeNode* parent, const TDocProcConstraintRec& row);
    Zutreeview::TZuTreeView* tree_;
    std::deque<TDocProcConstraintRec> rows_; // stable addresses for the nodes' data
};

} // namespace Docprocconstraint
