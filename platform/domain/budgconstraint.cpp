/*
 * Holds the tables of budget controls and keeps two kinds of widgets in step with their stored
 * texts. TBudgConstraintList shows a table as a tree whose node images are the on/off state, and
 * TBudgConstraintCheckHelper shows one as a check list under a single key. Loading turns stored
 * text into images or ticks and saving reads those back, with table rows and widget items matched
 * by index. Stored entries with no matching item are set aside on load and added when a list is
 * written. Estimate kinds have to be in the tree before values are loaded.
 */
#include "platform/domain/budgconstraint.h"

#include "platform/client/resmodule.h"
#include "platform/runtime/zuutils.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/stdctrls.h"

#include <algorithm>

namespace Budgconstraint {

// Values are stored under these keys, so renaming one cuts the control off from its saved setting:
// it would then read as absent, which means on. The flag decides whether AddEstKind gives the row
// sub-nodes.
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

// IDs run from 1 without a gap in row order, so the row at index i has ID i + 1: ID 51 sits at
// index 50. An inserted row would break that match for the ones after it.
const std::vector<TAuBuConstraintRec>& AuBuBudgConstraints()
{
    static const std::vector<TAuBuConstraintRec> table = {
        {1, "Контроль остатка плановых назначений по выплатам"},
        {2, "Контроль остатка плановых назначений по поступлениям"},
        {3, "Контроль остатка средств на лицевом счете учреждения"},
        {4, "Контроль остатка средств по коду субсидии"},
        {5, "Контроль остатка средств по отраслевому коду"},
        {6, "Контроль остатка средств по КОСГУ"},
        {7, "Контроль остатка средств по аналитической строке"},
        {8, "Контроль наличия аналитической строки в плане ФХД"},
        {9, "Контроль соответствия кода субсидии учредителю"},
        {10, "Контроль соответствия типа субсидии коду субсидии"},
        {11, "Контроль срока действия кода субсидии"},
        {12, "Контроль остатка субсидии на иные цели"},
        {13, "Контроль остатка субсидии на выполнение государственного задания"},
        {14, "Контроль остатка бюджетных инвестиций"},
        {15, "Контроль остатка средств от приносящей доход деятельности"},
        {16, "Контроль остатка средств обязательного медицинского страхования"},
        {17, "Контроль остатка средств во временном распоряжении"},
        {18, "Контроль сумм принятых обязательств по плану ФХД"},
        {19, "Контроль сумм принятых обязательств по лимитам учреждения"},
        {20, "Контроль сумм договоров по плановым назначениям"},
        {21, "Контроль остатка плановых показателей по закупкам"},
        {22, "Контроль остатка плановых показателей по обязательствам"},
        {23, "Контроль графика выплат по договору"},
        {24, "Контроль превышения выплат над суммой договора"},
        {25, "Контроль превышения выплат над суммой обязательства"},
        {26, "Контроль кассовых выплат по месяцам плана ФХД"},
        {27, "Контроль кассовых выплат по кварталам плана ФХД"},
        {28, "Контроль кассовых поступлений по кварталам плана ФХД"},
        {29, "Контроль отрицательного остатка на лицевом счете учреждения"},
        {30, "Контроль отрицательного остатка по коду субсидии"},
        {31, "Контроль отрицательного остатка по КОСГУ"},
        {32, "Контроль остатка средств на отдельном лицевом счете"},
        {33, "Контроль остатка по восстановлению кассовых выплат"},
        {34, "Контроль остатка по возврату поступлений"},
        {35, "Контроль остатка при уточнении операций учреждения"},
        {36, "Контроль остатка при перемещении средств между кодами субсидий"},
        {37, "Контроль остатка разрешенных к использованию остатков прошлых лет"},
        {38, "Контроль остатка неразрешенных остатков прошлых лет"},
        {39, "Контроль остатка по заявкам на получение наличных денег"},
        {40, "Контроль остатка по денежным чекам"},
        {41, "Контроль остатка по внебанковским операциям"},
        {42, "Контроль остатка средств для перечисления в другие бюджеты"},
        {43, "Контроль сумм заявок на закупку продукции"},
        {44, "Контроль сумм сведений о процедуре размещения заказа"},
        {45, "Контроль соответствия суммы распоряжения сумме плана ФХД"},
        {46, "Контроль соответствия поступлений субсидии плану перечислений"},
        {47, "Контроль остатка по кассовому плану учреждения"},
        {48, "Контроль остатка по помесячному кассовому плану учреждения"},
        {49, "Контроль остатка целевых средств по коду цели"},
        {50, "Контроль превышения выплат над поступлениями по коду субсидии"},
        {51, "Контроль превышения выплат над поступлениями по отраслевому коду"},
    };
    return table;
}

const QStringList& RecKBK()
{
    static const QStringList names = {"KFSR", "KCSR", "KVR", "KESR", "KADMR", "KDF", "KDE", "KDR"};
    return names;
}

namespace {

// Parts are trimmed and blank ones dropped, so " 2, ,4" gives "2" and "4". Without the trim, a
// stored " 4" would match no id and be taken for an unknown entry.
QStringList SplitList(const QString& text)
{
    QStringList out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

// Derives the parent's image from its children: all on gives kNodeOn, all off kNodeOff, a mix
// kNodePartly. The tests are made against the opposite state, so a child that is itself partly on
// counts as both and makes the parent partly on too. Without children neither flag is set and the
// result is kNodeOn.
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

// Both images are set together; otherwise the node would change its look, and seem to change
// state, when selected.
void SetImage(vcl::TTreeNode* node, int img)
{
    node->SetImageIndex(img);
    node->SetSelectedIndex(img);
}

} // namespace

// table is copied into table_, and nodes_ gets one node per row in the same order. The other
// methods rely on nodes_[i] belonging to table_[i]; the pointers are the tree's nodes, so they
// must not be removed while this object is in use.
TBudgConstraintList::TBudgConstraintList(vcl::TTreeView* tree, const std::vector<TBudgConstraintRec>& table)
    : tree_(tree), table_(table)
{
    tree_->SetImages(Resmodule::TreeImages());
    tree_->Items().BeginUpdate();
    for (size_t i = 0; i < table_.size(); ++i) {
        vcl::TTreeNode* node = tree_->Items().Add(nullptr, table_[i].Caption);
        // A top-level node carries its row index, while the sub-nodes made by AddEstKind carry an
        // estimate kind id, so the two must not be read alike.
        node->SetValue(QVariant(int(i)));
        SetImage(node, kNodeOn);
        nodes_.push_back(node);
    }
    tree_->Items().EndUpdate();
}

// Call it for every kind before LoadFromList: a row without sub-nodes is read there as plain on or
// off, and a stored "2,4" would end as just on. The id is not checked for duplicates.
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
    // Kinds kept from an earlier load belong to other values; left in place, they would be written
    // into the next save.
    unknownKinds_.clear();
    for (size_t i = 0; i < table_.size(); ++i) {
        vcl::TTreeNode* node = nodes_[i];
        const QString text = values.GetValue(table_[i].Key).trimmed();
        if (node->Count() == 0) {
            // Anything except "0" counts as on, the empty text included, so a control that was
            // never stored starts enabled.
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
            // What is left after the loop has no sub-node. With sub-nodes 1, 2 and 3, a stored
            // "2,9" turns on 2, leaves the parent partly on and puts "9" in unknownKinds_.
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
        // "0" needs both lists empty. If the shown kinds are off but "9" was kept from the load,
        // the result is "9", as "0" would switch that kind off as well.
        if (on.isEmpty() && unknown.isEmpty())
            return QStringLiteral("0");
        return (on + unknown).join(QLatin1Char(','));
    }
    return {};
}

void TBudgConstraintList::SaveToList(Zuutils::TStringValueList& values) const
{
    // Rows are written whether or not they changed, so a key absent before is stored explicitly
    // afterwards, as "1" if it was left on.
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

TBudgConstraintCheckHelper::TBudgConstraintCheckHelper(
    vcl::TCheckListBox* list, const std::vector<TBudgConstraintRec>& table, bool sorted)
    : list_(list), rows_(table)
{
    // rows_ is the helper's own copy, so sorting leaves the shared table alone. It must happen
    // before the captions are added: item i stands for rows_[i] from then on. The stable sort
    // keeps table order for captions that compare equal.
    if (sorted)
        std::stable_sort(rows_.begin(), rows_.end(),
            [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.Caption, b.Caption) < 0; });
    list_->Items().Clear();
    // The captions go into the emptied list in one change.
    list_->Items().BeginUpdate();
    for (const auto& row : rows_)
        list_->Items().Add(row.Caption);
    list_->Items().EndUpdate();
}

void TBudgConstraintCheckHelper::Load(const Zuutils::TStringValueList& values, const QString& key, const QString& def)
{
    // HasName, not an empty text, decides on def: a key stored as "" means nothing is ticked, and
    // falling back to def there would bring back ticks that had been cleared.
    QStringList keys = SplitList(values.HasName(key) ? values.GetValue(key) : def);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const bool on = keys.contains(rows_[i].Key);
        keys.removeAll(rows_[i].Key);
        list_->SetChecked(int(i), on);
    }
    unknown_ = keys;
}

// Ticked keys come in item order, not in the order they were stored, followed by the unknown ones.
// In table order, a stored "x,limdoc.control.month,limdoc.control.limit" is saved as
// "limdoc.control.limit,limdoc.control.month,x".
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
    // Without this, a save after Reset would still write the kept keys instead of an empty text.
    unknown_.clear();
}

} // namespace Budgconstraint
