/*
 * Describes a settings page by two tables, one of keys with their controls and one of their
 * arrangement, and leaves the traffic between storage and controls to the base form's key table.
 * The constructor builds the page from both, then looks the finished controls up by name. The list
 * of compared fields goes through its own pair of callbacks, which turn ticks into comma-separated
 * field names and back. A hook placed between two keys keeps the uniqueness list enabled or
 * disabled with its box during a load.
 */
#include "pages/exchange/AcceptedObligationsParams_Form.h"

#include "pages/base/page.h"

using namespace StdOrvane_Form;

namespace {

using K = TControlKind;

// Used by SetParamFields for an empty stored text: it ticks Дата, ИНН and Счет and leaves
// Контрагент (RECEIVER_ID) clear. The names must be spelled as in param_fields, since they are
// matched as text.
const QString kDefaultParamFields = QStringLiteral("PAY_DATE,REC_TAXCODE,REC_ACCOUNT");

// With rawIndex the position of an item is its stored value, so items may be appended but not
// reordered. The scales differ between keys: 0 means Жесткий for control_registration_date,
// Предупреждающий for check_stagedate_payments_by_contractor.control and Не контролировать for
// check_analytic_props_sum. The designated initialisers have to follow the order in which TKeyRow
// declares its members.
const TKeyRows& Rows()
{
    // Item indexes reach the controls as stored: a combo shows none for an index it has
    // no item of, the radio group its nearest item.
    // clang-format off
    static const TKeyRows rows = {
        TKeyRow{.name = "AcceptedObligation.control_registration_date", .control = "cmbControlRegistrationDate", .kind = K::ComboBox,
                .caption = "Дата регистрации должна быть меньше, чем дата окончания действия контракта/иного договора.",
                .rawIndex = true, .items = {"Жесткий", "Предупреждающий", "Нет"}},
        TKeyRow{.name = "AcceptedObligation.NotControlStages", .control = "cbxNotControlStages", .kind = K::CheckBox,
                .caption = "Не контролировать выплаты на строгое соответствие графику выплат", .read = TFlagRead::IntIs1, .def = 1},
        TKeyRow{.name = "AcceptedObligation.CheckStageDates", .control = "cmbStageDates", .kind = K::ComboBox,
                .caption = "Контролировать график оплаты:", .label = vcl::TLabelPos::Above, .rawIndex = true,
                .items = {"Не контролировать", "По дате Сведений и периоду действия", "По периоду действия"}, .initialIndex = 1},
        TKeyRow{.name = "AcceptedObligation.AutoProcess", .control = "cbxAutoProcess", .kind = K::CheckBox,
                .caption = "Автоматически обрабатывать Сведения об обязательствах и договоре БУ/АУ до статуса Зарегистрирован"},
        TKeyRow{.name = "AcceptedObligation.not_paste_balance_amount", .control = "chkNotPasteBalanceAmount", .kind = K::CheckBox,
                .caption = "Не подставлять строки расшифровки из обязательства при формировании документов"},
        TKeyRow{.name = "AcceptedObligation.check_stagedate_payments_by_contractor", .control = "rgCheckStageDatePaymentsByContractor",
                .kind = K::RadioGroup, .caption = "Контролировать соответствие документа этапу графика выплат по Контрагенту",
                .rawIndex = true, .items = {"По ИНН+КПП", "По ИНН+КПП+Счету", "Только по ИНН", "По ИНН+БИК+Счету", "По ИНН+КПП+Наименование"}},
        TKeyRow{.name = "AcceptedObligation.check_stagedate_payments_by_contractor.control",
                .control = "cmbCheckStageDatePaymentsByContractorControl", .kind = K::ComboBox, .rawIndex = true,
                .items = {"Предупреждающий", "Жесткий"}},
        TKeyRow{.name = "AcceptedObligation.groupisnullable", .control = "cbxGroupIsNullable", .kind = K::CheckBox,
                .caption = "Требовать обязательного заполнения группы договора"},
        TKeyRow{.name = "AcceptedObligation.contyperequired", .control = "chkConTypeRequired", .kind = K::CheckBox,
                .caption = "Требовать обязательного заполнения типа договора"},
        TKeyRow{.name = "AcceptedObligation.recfieldsrequired", .control = "chkRecFieldsRequired", .kind = K::CheckBox,
                .caption = "Требовать обязательного заполнения реквизитов контрагента"},
        TKeyRow{.name = "AcceptedObligation.autoreturn", .control = "cbAutoReturn", .kind = K::CheckBox,
                .caption = "Возвращать Сведения об обязательствах и договоре БУ/АУ в обработку со статуса \"Обработан\" при обработке связанных документов"},
        TKeyRow{.name = "AcceptedObligation.check_uq", .control = "chkContractUQ", .kind = K::CheckBox,
                .caption = "Контролировать уникальность Сведений об обязательствах и договоре БУ/АУ по полям:"},
        TKeyRow{.name = "AcceptedObligation.uq_index", .control = "clbContractUQ", .kind = K::CheckList,
                .items = {"Номер", "Дата", "Тип договора", "Группа договора", "Учреждение", "Аналитическая строка", "Контрагент (ИНН, счет, БИК)"}},
        TKeyRow{.name = "AcceptedObligation.check_analytic_props_sum", .control = "cmbCheckConregisterAnalyticPropsSum", .kind = K::ComboBox,
                .caption = "Контролировать соответствие аналитической строки и сумм исполнения при перерегистрации ЭД \"Сведения об обязательствах и договоре БУ/АУ\"",
                .label = vcl::TLabelPos::Above, .def = 2, .rawIndex = true, .items = {"Не контролировать", "Предупреждать", "Жесткий"}},
        // its items are the captions of param_fields
        TKeyRow{.name = "aubuproduct.paramfields", .control = "clbParamFields", .kind = K::CheckList,
                .caption = "Сравнивать графики выплат в импортированных Сведениях об обязательствах и договоре БУ/АУ по полям:",
                .label = vcl::TLabelPos::Above, .rule = TKeyRule::Custom},
    };
    // clang-format on
    return rows;
}

// The strings name controls by the .control text of Rows(), so a renamed control has to be changed
// there, here and in the constructor's lookups.
const TLayoutList& Layout()
{
    static const TLayoutList layout = {
        ScrollBox("ScrollBox1"),
        // the long caption beside its combo shares the line with it and wraps
        Grid(),
        ColumnStretch(0, 1),
        ColumnStretch(1, 1),
        "cmbControlRegistrationDate",
        End(),
        "cbxNotControlStages",
        "cmbStageDates",
        "cbxAutoProcess",
        "chkNotPasteBalanceAmount",
        Row(),
        PlaceControl("rgCheckStageDatePaymentsByContractor", 1),
        "cmbCheckStageDatePaymentsByContractorControl",
        End(),
        "cbxGroupIsNullable",
        "chkConTypeRequired",
        "chkRecFieldsRequired",
        "cbAutoReturn",
        "chkContractUQ",
        PlaceControl("clbContractUQ", 0),
        "cmbCheckConregisterAnalyticPropsSum",
        "clbParamFields",
        Stretch(),
    };
    return layout;
}

} // namespace

TAcceptedObligationsParamsForm::TAcceptedObligationsParamsForm(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    SetName(QStringLiteral("AcceptedObligationsParamsForm"));
    SetCaption(QStringLiteral("Сведения об обязательствах и договоре БУ/АУ"));
    // Index i here is item i of clbParamFields: the items are added from this list in the same
    // order, and GetParamFields and SetParamFields pair them by index. Sorting the list box would
    // attach captions to the wrong fields.
    param_fields = {{QStringLiteral("Дата"), QStringLiteral("PAY_DATE")},
        {QStringLiteral("Контрагент"), QStringLiteral("RECEIVER_ID")},
        {QStringLiteral("ИНН"), QStringLiteral("REC_TAXCODE")},
        {QStringLiteral("Счет"), QStringLiteral("REC_ACCOUNT")}};

    TCustomKeys custom;
    // The callbacks use clbParamFields when they run, not when they are stored. That field is
    // still null here and is set after BuildPage, so this key must not be loaded or saved before
    // the lookups below are done.
    custom[QStringLiteral("aubuproduct.paramfields")]
        = {[this](const QString& v) { SetParamFields(v); }, [this] { return GetParamFields(); }};
    BuildPage(this, this, Rows(), Layout(), Keys(), custom);

    ScrollBox1 = vcl::RequireComponent<vcl::TScrollBox>(this, QStringLiteral("ScrollBox1"));
    cmbControlRegistrationDate
        = vcl::RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbControlRegistrationDate"));
    cbxNotControlStages = vcl::RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxNotControlStages"));
    cmbStageDates = vcl::RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbStageDates"));
    cbxAutoProcess = vcl::RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxAutoProcess"));
    chkNotPasteBalanceAmount = vcl::RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkNotPasteBalanceAmount"));
    rgCheckStageDatePaymentsByContractor
        = vcl::RequireComponent<vcl::TRadioGroup>(this, QStringLiteral("rgCheckStageDatePaymentsByContractor"));
    cmbCheckStageDatePaymentsByContractorControl
        = vcl::RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbCheckStageDatePaymentsByContractorControl"));
    cbxGroupIsNullable = vcl::RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxGroupIsNullable"));
    chkConTypeRequired = vcl::RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkConTypeRequired"));
    chkRecFieldsRequired = vcl::RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkRecFieldsRequired"));
    cbAutoReturn = vcl::RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbAutoReturn"));
    chkContractUQ = vcl::RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkContractUQ"));
    clbContractUQ = vcl::RequireComponent<vcl::TCheckListBox>(this, QStringLiteral("clbContractUQ"));
    cmbCheckConregisterAnalyticPropsSum
        = vcl::RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbCheckConregisterAnalyticPropsSum"));
    clbParamFields = vcl::RequireComponent<vcl::TCheckListBox>(this, QStringLiteral("clbParamFields"));

    rgCheckStageDatePaymentsByContractor->SetColumns(3);
    // The row has no items of its own, so the captions are added here; with an empty list
    // SetParamFields would have nothing to tick.
    clbParamFields->Items().BeginUpdate();
    for (const auto& [caption, field] : param_fields)
        clbParamFields->Items().Add(caption);
    clbParamFields->Items().EndUpdate();
    chkContractUQ->OnClick = [this](vcl::TObject* s) { chkContractUQClick(s); };
    // Gives the list its enabled state before a load; the handler ignores its argument, so null
    // will do.
    chkContractUQClick(nullptr);

    // The list follows its box also when a load leaves the box as it was: between the
    // box and the list.
    Keys().Hook("contractUQ", [this](const auto&) { chkContractUQClick(nullptr); });
    QStringList order = Keys().Names();
    // Rows() has check_uq directly ahead of uq_index, and inserting at the position of uq_index
    // yields check_uq, contractUQ, uq_index. The hook therefore sees the box already loaded. The
    // key must be present, because indexOf gives -1 otherwise and that is no valid place to
    // insert.
    order.insert(order.indexOf(QStringLiteral("AcceptedObligation.uq_index")), QStringLiteral("contractUQ"));
    Keys().SetLoadOrder(order);
    Keys().SetSaveOrder(order);
}

// Ticks at items 0 and 2 give PAY_DATE,REC_TAXCODE; no ticks give an empty string, which
// DoValidate refuses.
QString TAcceptedObligationsParamsForm::GetParamFields() const
{
    QStringList fields;
    for (int i = 0; i < clbParamFields->Count() && i < int(param_fields.size()); ++i)
        if (clbParamFields->Checked(i))
            fields << param_fields[size_t(i)].second;
    return fields.join(QLatin1Char(','));
}

// A field counts as present if its name occurs somewhere in the text, case included, so separators
// and order do not matter. This works because none of the four names is part of another; a new
// field named DATE would also be found inside PAY_DATE.
void TAcceptedObligationsParamsForm::SetParamFields(const QString& fields)
{
    const QString text = fields.isEmpty() ? kDefaultParamFields : fields;
    for (int i = 0; i < clbParamFields->Count() && i < int(param_fields.size()); ++i)
        clbParamFields->SetChecked(i, text.contains(param_fields[size_t(i)].second));
}

// Items 0 and 2 ticked give 1 + 4 = 5. The shift is done in 64 bits, so item 31 yields 2147483648
// and not a negative number.
int64_t TAcceptedObligationsParamsForm::GetUniqueMask() const
{
    int64_t mask = 0;
    for (int i = 0; i < clbContractUQ->Count() && i < 32; ++i)
        if (clbContractUQ->Checked(i))
            mask |= int64_t(1) << i;
    return mask;
}

void TAcceptedObligationsParamsForm::SetUniqueMask(int64_t mask)
{
    // Going through unsigned makes the cut to 32 bits work for negative masks too: -1 becomes
    // 4294967295 and ticks the first 32 items, while 5 ticks items 0 and 2.
    const uint32_t low = uint32_t(uint64_t(mask) & 0xFFFFFFFFu);
    for (int i = 0; i < clbContractUQ->Count(); ++i)
        clbContractUQ->SetChecked(i, false);
    for (int i = 0; i < clbContractUQ->Count() && i < 32; ++i)
        if ((low >> i) & 1u)
            clbContractUQ->SetChecked(i, true);
}

// Serves as the click handler and is also called by the constructor and the contractUQ hook. Only
// the enabled state changes here; the ticks are left alone.
void TAcceptedObligationsParamsForm::chkContractUQClick(vcl::TObject*)
{
    clbContractUQ->SetEnabled(chkContractUQ->Checked());
}

bool TAcceptedObligationsParamsForm::DoValidate(QString& msg)
{
    if (!TStdOrvaneForm::DoValidate(msg))
        return false;
    // An empty list would be stored as empty text, and the next load would show the three default
    // fields in place of no selection.
    if (GetParamFields().isEmpty()) {
        msg = QStringLiteral("Не заполнена настройка \"Сравнивать графики выплат в импортированных Сведениях об "
                             "обязательствах и договоре БУ/АУ по полям\"");
        return false;
    }
    return true;
}
