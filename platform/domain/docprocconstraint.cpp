/*
 * Shows processing options as a check-box tree and exchanges their ticks with a stored list of
 * names and values. The constructor adds the top-level nodes, and the sub-option methods then find
 * their parent by key, so the parent must already be in the tree. Each node's data points into
 * rows_, so that data is valid only while this object lives. Loading walks the nodes present at
 * that moment; sub-options must therefore be added before LoadFromList() to receive their state.
 */
#include "platform/domain/docprocconstraint.h"

#include "platform/client/refdata.h"
#include "platform/domain/expense_dm.h"
#include "platform/rtl/classes.h"
#include "platform/runtime/controls/zucontrols.h"
#include "platform/runtime/zuutils.h"

namespace Docprocconstraint {

TDocProcConstraintList::TDocProcConstraintList(
    Zutreeview::TZuTreeView* tree, const std::vector<TDocProcConstraintRec>& table)
    : tree_(tree)
{
    tree_->SetCheckboxes(true);
    tree_->Items().BeginUpdate();
    for (const auto& row : table)
        AddNode(nullptr, row);
    tree_->Items().EndUpdate();
}

vcl::TTreeNode* TDocProcConstraintList::AddNode(vcl::TTreeNode* parent, const TDocProcConstraintRec& row)
{
    // The node has to point at the stored copy, because the argument may be a temporary, as it is
    // in AddFinTypeSubNodes().
    rows_.push_back(row);
    void* data = &rows_.back();
    return parent ? tree_->Items().AddChildObject(parent, row.Caption, data)
                  : tree_->Items().AddObject(nullptr, row.Caption, data);
}

const TDocProcConstraintRec* TDocProcConstraintList::RowOf(const vcl::TTreeNode* node)
{
    return node ? static_cast<const TDocProcConstraintRec*>(node->Data()) : nullptr;
}

std::vector<vcl::TTreeNode*> TDocProcConstraintList::Nodes() const
{
    std::vector<vcl::TTreeNode*> nodes;
    for (vcl::TTreeNode* node = tree_->Items().GetFirstNode(); node; node = node->GetNext())
        nodes.push_back(node);
    return nodes;
}

vcl::TTreeNode* TDocProcConstraintList::NodeOf(const QString& key) const
{
    // Keys are not checked for uniqueness when added; with duplicates the first node in tree order
    // is found.
    for (vcl::TTreeNode* node : Nodes())
        if (const auto* row = RowOf(node); row && row->Key == key)
            return node;
    return nullptr;
}

void TDocProcConstraintList::AddFinTypeSubNodes(const QString& key)
{
    vcl::TTreeNode* parent = NodeOf(key);
    if (!parent)
        return;
    for (const TRefRow& type : Expense_dm::DomainRows(QStringLiteral("FINSOURCE"))) {
        const QString code = type.Field(QStringLiteral("CODE"));
        const QString caption = type.Field(QStringLiteral("CAPTION"));
        // Under the option "pay", a type with ID 3, code "1" and caption "Own" gets the key
        // "pay.fintype.3" and the caption "1 - Own".
        AddNode(parent,
            {key + QStringLiteral(".fintype.") + QString::number(type.ID),
                code.isEmpty() ? caption : code + QStringLiteral(" - ") + caption});
    }
}

void TDocProcConstraintList::AddCommonSubNode(const QString& parentKey, const TDocProcConstraintRec& row)
{
    AddNode(NodeOf(parentKey), row);
}

QStringList TDocProcConstraintList::Names() const
{
    QStringList names;
    for (vcl::TTreeNode* node : Nodes())
        if (const auto* row = RowOf(node))
            names << row->Key;
    return names;
}

void TDocProcConstraintList::AddNamesToList(vcl::TStrings& names) const
{
    for (const QString& name : Names())
        names.Add(name);
}

void TDocProcConstraintList::LoadFromList(const Zuutils::TStringValueList& values, const QStringList& texts)
{
    for (vcl::TTreeNode* node : Nodes()) {
        const auto* row = RowOf(node);
        if (!row)
            continue;
        bool on = false;
        // One search of the stored lines per option.
        if (const int i = values.IndexOfName(row->Key); i >= 0) {
            on = values.ValueFromIndex(i) == QLatin1String("1");
        } else {
            // Texts count only for a key that is not stored, so a stored "0" stays clear even when
            // a text matches. With the text "fintype", an absent "pay.fintype.3" is ticked.
            for (const QString& text : texts)
                if (row->Key.contains(text)) {
                    on = true;
                    break;
                }
        }
        tree_->SetChecked(node, on);
    }
}

void TDocProcConstraintList::SaveToList(Zuutils::TStringValueList& values) const
{
    for (vcl::TTreeNode* node : Nodes())
        if (const auto* row = RowOf(node))
            values.SetValue(row->Key, tree_->GetChecked(node) ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace Docprocconstraint
