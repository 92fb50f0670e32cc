#include "platform/domain/budgconstraint.h"

#include "platform/client/resmodule.h"
#include "platform/runtime/zuutils.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/stdctrls.h"

#include <algorithm>

namespace Budgconstraint {

const std::vector<TBudgConstraintRec>& BudgConstraints()
{
    static const std::vector<TBudgConstraintRec> table = {
        {"budget.control.assign", "Контроль бюджетных ассигнований", true},
        {"budget.control.limit", "Контроль лимитов бюджетных обязательств", true},
        {"budget.control.cashplan", "Контроль кассового плана", true},
        {"budget.control.distrib_assign", "Контроль распределенных ассигнований", true},
        {"budget.control.distrib_limit", "Контроль распределенных лимитов", true},
        {"budget.control.finance", "Контроль финансирования", true},
        {"budget.control.assign_quart", "Контроль квартальных ассигнований", false},
        {"budget.control.limit_quart", "Контроль квартальных лимитов", false},
        {"budget.control.cashplan_month", "Контроль помесячного кассового плана", false},
        {"budget.control.assign_limit", "Контроль превышения лимитов над ассигнованиями", false},
        {"budget.control.limit_cashplan", "Контроль превышения кассового плана над лимитами", false},
        {"budget.control.income_assign", "Контроль бюджетных назначений по доходам", false},
        {"budget.control.source_assign", "Контроль бюджетных назначений по источникам", false},
        {"budget.control.income_cashplan", "Контроль кассового плана по доходам", false},
        {"budget.control.source_cashplan", "Контроль кассового плана по источникам", false},
        {"budget.control.balance", "Контроль сбалансированности бюджета", false},
        {"budget.control.deficit", "Контроль размера дефицита бюджета", false},
        {"budget.control.reserve", "Контроль расходования резервного фонда", false},
        {"budget.control.obligation", "Контроль принятых бюджетных обязательств", true},
        {"budget.control.contract", "Контроль сумм договоров по лимитам", true},
        {"budget.control.negative_rest", "Контроль отрицательных остатков", false},
        {"budget.control.manager_rest", "Контроль остатков распорядителей", true},
        {"budget.control.move_assign", "Контроль перемещения ассигнований", false},
        {"budget.control.carry", "Контроль бюджетных проводок завершенного бюджета", false},
    };
    return table;
}

const std::vector<TBudgConstraintRec>& LimDocsConstraints()
{
    static const std::vector<TBudgConstraintRec> table = {
        {"limdoc.control.limit", "Контроль кассового прогноза по лимитам", true},
        {"limdoc.control.assign", "Контроль кассового прогноза по ассигнованиям", true},
        {"limdoc.control.cashplan", "Контроль кассового прогноза по кассовому плану", true},
        {"limdoc.control.finance", "Контроль финансирования по кассовому прогнозу", true},
        {"limdoc.control.quart", "Контроль квартального кассового прогноза", false},
        {"limdoc.control.month", "Контроль помесячного кассового прогноза", false},
        {"limdoc.control.negative_rest", "Контроль отрицательных остатков кассового прогноза", false},
        {"limdoc.control.income_source", "Контроль кассового прогноза по доходам и источникам", false},
    };
    return table;
}

const QStringList& RecKBK()
{
    static const QStringList names = {"KFSR", "KCSR", "KVR", "KESR", "KADMR", "KDF", "KDE", "KDR"};
    return names;
}

namespace {

QStringList SplitList(const QString& text)
{
    QStringList out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

void SetParentImage(vcl::TTreeNode* node)
{
    bool anyOn = false, anyOff = false;
    for (int i = 0; i < node->Count(); ++i) {
        const int img = node->Item(i)->ImageIndex();
        anyOn = anyOn || img != kNodeOff;
        anyOff = anyOff || img != kNodeOn;
    }
    const int img = !anyOff ? kNodeOn : !anyOn ? kNodeOff : kNodePartly;
    node->SetImageIndex(img);
    node->SetSelectedIndex(img);
}

void SetImage(vcl::TTreeNode* node, int img)
{
    node->SetImageIndex(img);
    node->SetSelectedIndex(img);
}

} // namespace

TBudgConstraintList::TBudgConstraintList(vcl::TTreeView* tree, const std::vector<TBudgConstraintRec>& table)
    : tree_(tree), table_(table)
{
    tree_->SetImages(Resmodule::TreeImages());
    tree_->Items().BeginUpdate();
    for (size_t i = 0; i < table_.size(); ++i) {
        vcl::TTreeNode* node = tree_->Items().Add(nullptr, table_[i].Caption);
        node->SetValue(QVariant(int(i)));
        SetImage(node, kNodeOn);
        nodes_.push_back(node);
    }
    tree_->Items().EndUpdate();
}

void TBudgConstraintList::AddEstKind(int64_t id, const QString& caption)
{
    for (size_t i = 0; i < table_.size(); ++i) {
        if (!table_[i].EstKinds)
            continue;
        vcl::TTreeNode* sub = tree_->Items().AddChild(nodes_[i], caption);
        sub->SetValue(QVariant(qlonglong(id)));
        SetImage(sub, kNodeOn);
        SetParentImage(nodes_[i]);
    }
}

void TBudgConstraintList::LoadFromList(const Zuutils::TStringValueList& values)
{
    unknownKinds_.clear();
    for (size_t i = 0; i < table_.size(); ++i) {
        vcl::TTreeNode* node = nodes_[i];
        const QString text = values.GetValue(table_[i].Key).trimmed();
        if (node->Count() == 0) {
            SetImage(node, text == QLatin1String("0") ? kNodeOff : kNodeOn);
            continue;
        }
        const bool all = text.isEmpty() || text == QLatin1String("1");
        const bool none = text == QLatin1String("0");
        QStringList kinds = all || none ? QStringList() : SplitList(text);
        for (int k = 0; k < node->Count(); ++k) {
            vcl::TTreeNode* sub = node->Item(k);
            const QString id = sub->Value().toString();
            const bool on = all || (!none && kinds.contains(id));
            kinds.removeAll(id);
            SetImage(sub, on ? kNodeOn : kNodeOff);
        }
        if (!kinds.isEmpty())
            unknownKinds_.insert(table_[i].Key, kinds);
        SetParentImage(node);
    }
}

QString TBudgConstraintList::SavedText(const QString& key) const
{
    for (size_t i = 0; i < table_.size(); ++i) {
        if (table_[i].Key != key)
            continue;
        vcl::TTreeNode* node = nodes_[i];
        if (node->Count() == 0)
            return node->ImageIndex() == kNodeOff ? QStringLiteral("0") : QStringLiteral("1");
        QStringList on;
        for (int k = 0; k < node->Count(); ++k)
            if (node->Item(k)->ImageIndex() == kNodeOn)
                on << node->Item(k)->Value().toString();
        const QStringList unknown = unknownKinds_.value(key);
        if (on.size() == node->Count())
            return QStringLiteral("1");
        if (on.isEmpty() && unknown.isEmpty())
            return QStringLiteral("0");
        return (on + unknown).join(QLatin1Char(','));
    }
    return {};
}

void TBudgConstraintList::SaveToList(Zuutils::TStringValueList& values) const
{
    for (const auto& row : table_)
        values.SetValue(row.Key, SavedText(row.Key));
}

QStringList TBudgConstraintList::Names() const
{
    QStringList names;
    for (const auto& row : table_)
        names << row.Key;
    return names;
}

vcl::TTreeNode* TBudgConstraintList::NodeOf(const QString& key) const
{
    for (size_t i = 0; i < table_.size(); ++i)
        if (table_[i].Key == key)
            return nodes_[i];
    return nullptr;
}

TBudgConstraintCheckHelper::TBudgConstraintCheckHelper(vcl::TCheckListBox* list,
                                                       const std::vector<TBudgConstraintRec>& table, bool sorted)
    : list_(list), rows_(table)
{
    if (sorted)
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.Caption, b.Caption) < 0; });
    list_->Items().Clear();
    for (const auto& row : rows_)
        list_->Items().Add(row.Caption);
}

void TBudgConstraintCheckHelper::Load(const Zuutils::TStringValueList& values, const QString& key, const QString& def)
{
    QStringList keys = SplitList(values.HasName(key) ? values.GetValue(key) : def);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const bool on = keys.contains(rows_[i].Key);
        keys.removeAll(rows_[i].Key);
        list_->SetChecked(int(i), on);
    }
    unknown_ = keys;
}

QString TBudgConstraintCheckHelper::SavedText() const
{
    QStringList keys;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (list_->Checked(int(i)))
            keys << rows_[i].Key;
    return (keys + unknown_).join(QLatin1Char(','));
}

void TBudgConstraintCheckHelper::Save(Zuutils::TStringValueList& values, const QString& key) const
{
    values.SetValue(key, SavedText());
}

void TBudgConstraintCheckHelper::Reset()
{
    for (int i = 0; i < list_->Count(); ++i)
        list_->SetChecked(i, false);
    unknown_.clear();
}

} // namespace Budgconstraint
