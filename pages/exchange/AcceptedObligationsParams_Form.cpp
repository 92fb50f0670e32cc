#include "pages/exchange/AcceptedObligationsParams_Form.h"

#include "pages/base/keybind.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

using namespace StdOrvane_Form;

namespace {
const QString kDefaultParamFields = QStringLiteral("PAY_DATE,REC_TAXCODE,REC_ACCOUNT");

vcl::TComboBox* Combo(vcl::TLayout& lay, const QString& name, const QString& caption, const QStringList& items,
    vcl::TLabelPos pos = vcl::TLabelPos::Above)
{
    // long captions break into lines rather than widen the page
    auto* c = new vcl::TComboBox(lay.Owner());
    c->SetName(name);
    lay.PlaceLabeled(c, caption, pos, 1, true);
    c->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    c->Items().SetText(items.join(QLatin1Char('\n')));
    return c;
}
} // namespace

TAcceptedObligationsParamsForm::TAcceptedObligationsParamsForm(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    SetName(QStringLiteral("AcceptedObligationsParamsForm"));
    SetCaption(QStringLiteral("Сведения об обязательствах и договоре БУ/АУ"));
    param_fields = {{QStringLiteral("Дата"), QStringLiteral("PAY_DATE")},
        {QStringLiteral("Контрагент"), QStringLiteral("RECEIVER_ID")},
        {QStringLiteral("ИНН"), QStringLiteral("REC_TAXCODE")},
        {QStringLiteral("Счет"), QStringLiteral("REC_ACCOUNT")}};

    vcl::TLayout page(this);
    vcl::TLayout lay = page.ScrollBox(QStringLiteral("ScrollBox1"));
    ScrollBox1 = static_cast<vcl::TScrollBox*>(lay.Container());
    cmbControlRegistrationDate = Combo(lay, QStringLiteral("cmbControlRegistrationDate"),
        QStringLiteral("Дата регистрации должна быть меньше, чем дата окончания действия контракта/иного договора."),
        {QStringLiteral("Жесткий"), QStringLiteral("Предупреждающий"), QStringLiteral("Нет")}, vcl::TLabelPos::Left);
    cbxNotControlStages = lay.Add<vcl::TCheckBox>(QStringLiteral("cbxNotControlStages"),
        QStringLiteral("Не контролировать выплаты на строгое соответствие графику выплат"));
    cmbStageDates = Combo(lay, QStringLiteral("cmbStageDates"), QStringLiteral("Контролировать график оплаты:"),
        {QStringLiteral("Не контролировать"), QStringLiteral("По дате Сведений и периоду действия"),
            QStringLiteral("По периоду действия")});
    cmbStageDates->SetItemIndex(1);
    cbxAutoProcess = lay.Add<vcl::TCheckBox>(QStringLiteral("cbxAutoProcess"),
        QStringLiteral(
            "Автоматически обрабатывать Сведения об обязательствах и договоре БУ/АУ до статуса Зарегистрирован"));
    chkNotPasteBalanceAmount = lay.Add<vcl::TCheckBox>(QStringLiteral("chkNotPasteBalanceAmount"),
        QStringLiteral("Не подставлять строки расшифровки из обязательства при формировании документов"));
    {
        auto row = lay.Row();
        rgCheckStageDatePaymentsByContractor
            = row.Add<vcl::TRadioGroup>(QStringLiteral("rgCheckStageDatePaymentsByContractor"),
                QStringLiteral("Контролировать соответствие документа этапу графика выплат по Контрагенту"), 1);
        rgCheckStageDatePaymentsByContractor->Items().SetText(
            QStringLiteral("По ИНН+КПП\nПо ИНН+КПП+Счету\nТолько по ИНН\nПо ИНН+БИК+Счету\nПо ИНН+КПП+Наименование"));
        rgCheckStageDatePaymentsByContractor->SetColumns(3);
        cmbCheckStageDatePaymentsByContractorControl
            = row.Add<vcl::TComboBox>(QStringLiteral("cmbCheckStageDatePaymentsByContractorControl"));
        cmbCheckStageDatePaymentsByContractorControl->SetStyle(vcl::TComboBoxStyle::csDropDownList);
        cmbCheckStageDatePaymentsByContractorControl->Items().SetText(QStringLiteral("Предупреждающий\nЖесткий"));
    }
    cbxGroupIsNullable = lay.Add<vcl::TCheckBox>(
        QStringLiteral("cbxGroupIsNullable"), QStringLiteral("Требовать обязательного заполнения группы договора"));
    chkConTypeRequired = lay.Add<vcl::TCheckBox>(
        QStringLiteral("chkConTypeRequired"), QStringLiteral("Требовать обязательного заполнения типа договора"));
    chkRecFieldsRequired = lay.Add<vcl::TCheckBox>(QStringLiteral("chkRecFieldsRequired"),
        QStringLiteral("Требовать обязательного заполнения реквизитов контрагента"));
    cbAutoReturn = lay.Add<vcl::TCheckBox>(QStringLiteral("cbAutoReturn"),
        QStringLiteral(
            "Возвращать Сведения об обязательствах и договоре БУ/АУ в обработку со статуса \"Обработан\" при "
            "обработке связанных документов"));
    chkContractUQ = lay.Add<vcl::TCheckBox>(QStringLiteral("chkContractUQ"),
        QStringLiteral("Контролировать уникальность Сведений об обязательствах и договоре БУ/АУ по полям:"));
    clbContractUQ = lay.Add<vcl::TCheckListBox>(QStringLiteral("clbContractUQ"));
    clbContractUQ->Items().SetText(
        QStringLiteral("Номер\nДата\nТип договора\nГруппа договора\nУчреждение\nАналитическая "
                       "строка\nКонтрагент (ИНН, счет, БИК)"));
    chkContractUQ->OnClick = [this](vcl::TObject* s) { chkContractUQClick(s); };
    cmbCheckConregisterAnalyticPropsSum = Combo(lay, QStringLiteral("cmbCheckConregisterAnalyticPropsSum"),
        QStringLiteral("Контролировать соответствие аналитической строки и сумм исполнения при перерегистрации ЭД "
                       "\"Сведения об обязательствах и договоре БУ/АУ\""),
        {QStringLiteral("Не контролировать"), QStringLiteral("Предупреждать"), QStringLiteral("Жесткий")});
    lay.Label(QStringLiteral("Сравнивать графики выплат в импортированных Сведениях об обязательствах и договоре БУ/АУ "
                             "по полям:"));
    clbParamFields = lay.Add<vcl::TCheckListBox>(QStringLiteral("clbParamFields"));
    for (const auto& [caption, field] : param_fields)
        clbParamFields->Items().Add(caption);
    lay.Stretch();
    chkContractUQClick(nullptr);

    Keys().Index("AcceptedObligation.control_registration_date", BindItemIndex(cmbControlRegistrationDate), 0);
    Keys().Flag("AcceptedObligation.NotControlStages", BindChecked(cbxNotControlStages), TFlagRead::IntIs1, true);
    Keys().Index("AcceptedObligation.CheckStageDates", BindItemIndex(cmbStageDates), 0);
    Keys().Flag("AcceptedObligation.AutoProcess", BindChecked(cbxAutoProcess));
    Keys().Flag("AcceptedObligation.not_paste_balance_amount", BindChecked(chkNotPasteBalanceAmount));
    Keys().Index("AcceptedObligation.check_stagedate_payments_by_contractor",
        BindItemIndex(rgCheckStageDatePaymentsByContractor), 0);
    Keys().Index("AcceptedObligation.check_stagedate_payments_by_contractor.control",
        BindItemIndex(cmbCheckStageDatePaymentsByContractorControl), 0);
    Keys().Flag("AcceptedObligation.groupisnullable", BindChecked(cbxGroupIsNullable));
    Keys().Flag("AcceptedObligation.contyperequired", BindChecked(chkConTypeRequired));
    Keys().Flag("AcceptedObligation.recfieldsrequired", BindChecked(chkRecFieldsRequired));
    Keys().Flag("AcceptedObligation.autoreturn", BindChecked(cbAutoReturn));
    Keys().Flag("AcceptedObligation.check_uq", BindChecked(chkContractUQ));
    Keys().Hook("contractUQ", [this](const auto&) { chkContractUQClick(nullptr); });
    Keys().BitMask("AcceptedObligation.uq_index",
        {[this] { return clbContractUQ->Count(); }, [this](int i) { return clbContractUQ->Checked(i); },
            [this](int i, bool b) { clbContractUQ->SetChecked(i, b); }},
        0);
    Keys().Index("AcceptedObligation.check_analytic_props_sum", BindItemIndex(cmbCheckConregisterAnalyticPropsSum), 2);
    Keys().Custom(
        "aubuproduct.paramfields", [this](const QString& v) { SetParamFields(v); },
        [this] { return GetParamFields(); });
}

QString TAcceptedObligationsParamsForm::GetParamFields() const
{
    QStringList fields;
    for (int i = 0; i < clbParamFields->Count() && i < int(param_fields.size()); ++i)
        if (clbParamFields->Checked(i))
            fields << param_fields[size_t(i)].second;
    return fields.join(QLatin1Char(','));
}

void TAcceptedObligationsParamsForm::SetParamFields(const QString& fields)
{
    const QString text = fields.isEmpty() ? kDefaultParamFields : fields;
    for (int i = 0; i < clbParamFields->Count() && i < int(param_fields.size()); ++i)
        clbParamFields->SetChecked(i, text.contains(param_fields[size_t(i)].second));
}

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
    const uint32_t low = uint32_t(uint64_t(mask) & 0xFFFFFFFFu);
    for (int i = 0; i < clbContractUQ->Count(); ++i)
        clbContractUQ->SetChecked(i, false);
    for (int i = 0; i < clbContractUQ->Count() && i < 32; ++i)
        if ((low >> i) & 1u)
            clbContractUQ->SetChecked(i, true);
}

void TAcceptedObligationsParamsForm::chkContractUQClick(vcl::TObject*)
{
    clbContractUQ->SetEnabled(chkContractUQ->Checked());
}

bool TAcceptedObligationsParamsForm::DoValidate(QString& msg)
{
    if (!TStdOrvaneForm::DoValidate(msg))
        return false;
    if (GetParamFields().isEmpty()) {
        msg = QStringLiteral("Не заполнена настройка \"Сравнивать графики выплат в импортированных Сведениях об "
                             "обязательствах и договоре БУ/АУ по полям\"");
        return false;
    }
    return true;
}
