/*
 * Builds a settings page from two tables, one tying each stored key to a control and one placing
 * those controls on the page, with the control name as the link between them. The constructor
 * builds the page, looks up the controls it needs by name and attaches their handlers. The
 * handlers keep two rules: the two check boxes that fill the income classification exclude each
 * other, and the pay type combo is enabled only while a related check is on. DoValidate adds a
 * range check before the base's own validation.
 */
#include "pages/paydoc/PayIndexParams_Form.h"

#include "pages/paydoc/OutPayOrderParams_Keys.h"

using namespace PayIndexParams_Form;
using namespace StdOrvane_Form;
using vcl::RequireComponent;

namespace PayIndexParams_Form {

// One active condition is enough. The combo indexes are compared with 0 only, so item 0 counts as
// "off" and every other index, including -1 for no choice, as "on". With no classes, both boxes
// clear and indexes 0 and 0 the answer is false; changing either index to 1 makes it true.
bool PayTypeEnabled(const QString& documentClasses, bool checkInRef, bool checkInStateServiceRef, int otherPaymentIndex,
    int fillIdpIndex)
{
    return !documentClasses.isEmpty() || checkInRef || checkInStateServiceRef || otherPaymentIndex != 0
        || fillIdpIndex != 0;
}

// A text that is not a number becomes 0 and falls below the range, so it needs no check of its
// own: "" and "abc" fail, "1" and "15" pass, "16" fails. The limits are repeated in the message
// below and in the edtMaxGrndDocNum row, so all three have to change together.
bool ValidGroundDocNum(const QString& text)
{
    const int v = vcl::StrToIntDef(text, 0);
    return v >= 1 && v <= 15;
}

QString GroundDocNumMessage()
{
    return QStringLiteral(
        "Максимальная длина номера документа в идентификаторе платежа должна быть в пределах от 1 до 15 символов");
}

} // namespace PayIndexParams_Form

namespace {

using K = TControlKind;

// The level items the payment-order page's limits use too.
const QStringList& Levels()
{
    // Built on the first call and shared by the rows that offer these levels. The reference stays
    // valid until the program ends.
    static const QStringList levels = OutPayOrderParams_Form::WarningLevelItems();
    return levels;
}

// The rows in the page's names order.
// clang-format off
const TKeyRows& PayIndexRows()
{
    using vcl::TLabelPos;
    // The order of the rows matters, since it is the order in which the keys are loaded. Each
    // control name is used again in the layout below, and for some controls in the constructor's
    // lookups, so a rename has to be made in all these places. The index of a combo item is its
    // meaning to the rest of the page: PayTypeEnabled takes index 0 of cmbOtherPayment and
    // edtFill_IDP as "off", so a new item must not be put in front. The designated initialisers
    // have to follow the order of the struct's fields, or the table will not compile.
    static const TKeyRows rows = {
        TKeyRow{.name = "payment.check_payindex_in_ref", .control = "cbxIgnorePayIndexErrors", .kind = K::CheckBox,
                .caption = "Проверять ИДП в справочнике \"Идентификаторы платежа\" на корректность"},
        TKeyRow{.name = "stateservice.check_payindex_in_ref", .control = "cbxIgnorePayIndexErrors4StateServiceRef",
                .kind = K::CheckBox,
                .caption = "Проверять ИДП в справочнике \"Реестр государственных и муниципальных услуг, платежей в "
                           "бюджет и платных услуг\" на корректность"},
        TKeyRow{.name = "payment.check_payindex_in_class", .control = "edtDocumentClasses", .kind = K::ReferenceEdit,
                .caption = "Проверять идентификатор платежа на корректность в ЭД", .label = TLabelPos::Above,
                .reference = {.name = "DOCUMENTCLASS", .key = "ID", .shown = "ID", .params = "MULTISELECT=1"}},
        // Its items run the other way: 0 is the hard control.
        TKeyRow{.name = "ufk.grant_nonexistent_kbk", .control = "cbxGrantNonExistingKBK", .kind = K::ComboBox,
                .caption = "Контроль КБК в ИДП на наличие в справочнике",
                .items = {"Жесткий", "Предупреждающий", "Нет"}},
        TKeyRow{.name = "expcontrol.auto.fill.pi.okato", .control = "cbxAutoFillPIOkato", .kind = K::CheckBox,
                .caption = "Автоматически заполнять ОКТМО ИДП, равным ОКТМО Бюджетополучателя"},
        TKeyRow{.name = "payment.compare_okato", .control = "cmbCompareOKATO", .kind = K::ComboBox,
                .caption = "Сравнивать ОКТМО ИДП с ОКТМО Бюджетополучателя", .items = Levels()},
        TKeyRow{.name = "budgreq.check_fill_IDP", .control = "edtFill_IDP", .kind = K::ComboBox,
                .caption = "Контроль заполнения ИДП: ", .items = Levels()},
        TKeyRow{.name = "ufk.payindex_form", .control = "cbxPermitOnly104", .kind = K::CheckBox,
                .caption = "Разрешать заполнять только 104 поле"},
        TKeyRow{.name = "ufk.fill_field_104_org_acc_types", .control = "edtOrgAccTypesForFillField104",
                .kind = K::ReferenceEdit, .caption = "Контролировать счета:", .label = TLabelPos::Above,
                .reference = {.name = "ORGACCTYPE", .key = "ID", .shown = "CAPTION", .params = "MULTISELECT=1"}},
        TKeyRow{.name = "ufk.fill_field_104", .control = "cmbBudget", .kind = K::ComboBox, .caption = "Бюджет:",
                .label = TLabelPos::Above, .items = Levels()},
        TKeyRow{.name = "ufk.fill_field_104_outbudget", .control = "cmbOutBudget", .kind = K::ComboBox,
                .caption = "Внебюджет:", .label = TLabelPos::Above, .items = Levels()},
        // Loaded before "purposefulgrant.fill_payindex": with both set, that one wins.
        TKeyRow{.name = "expcontrol.fill.pi.admcode", .control = "cbxFillPIAdmCode", .kind = K::CheckBox,
                .caption = "Заполнять код \"Администратор\" доходной классификации идентификатора платежа из поля "
                           "\"Код административной подчиненности\" карточки получателя МБТ"},
        TKeyRow{.name = "payorder.max_grnd_doc_num", .control = "edtMaxGrndDocNum", .kind = K::NumEdit,
                .caption = "Максимальная длина номера документа в идентификаторе платежа:", .rule = TKeyRule::Integer,
                .def = 1, .savedAsText = true, .min = 1, .max = 15, .hint = "Всегда жесткий контроль",
                .width = 40, .maxLength = 2},
        TKeyRow{.name = "payment.other_payment", .control = "cmbOtherPayment", .kind = K::ComboBox,
                .caption = "Проверки при проведении иных платежей:", .def = 1, .items = Levels(), .initialIndex = 1},
        TKeyRow{.name = "payment.paytype_control", .control = "cmbPayType", .kind = K::ComboBox,
                .caption = "Проверка корректности значений Типа платежа:", .def = 1,
                .items = {"Нет", "Пусто", "Значение \"0\""}, .initialIndex = 0},
        TKeyRow{.name = "purposefulgrant.fill_payindex", .control = "cbxIBFillClassification", .kind = K::CheckBox,
                .caption = "Заполнять доходную классификацию в ИДП классификацией получающего бюджета при "
                           "предоставлении МБТ"},
        TKeyRow{.name = "purposefulgrant.check.payindex.kbk", .control = "cmbCheckIBClassification",
                .kind = K::ComboBox,
                .caption = "Проверять соответствие доходных КБК в ИДП координатам получающего бюджета при "
                           "предоставлении МБТ",
                .label = TLabelPos::Above, .items = Levels(), .initialIndex = 1},
        TKeyRow{.name = "payment.check_adm_code", .control = "cmbCheckAdmCode", .kind = K::ComboBox,
                .caption = "Контроль кода администратора:", .def = 1, .items = Levels(), .initialIndex = 1},
        TKeyRow{.name = "payindex.grant.empty.kbk", .control = "cbxGrantEmptyKBK", .kind = K::CheckBox,
                .caption = "Разрешить не заполнять КБК в ИДП при платежах в уплату государственных и муниципальных "
                           "услуг"},
        TKeyRow{.name = "payindex.grant.zero.kbk", .control = "cbxGrantZeroKBK", .kind = K::CheckBox,
                .caption = "Разрешить заполнять КБК в ИДП значением «0», кроме перечисления на счёт 40101",
                .read = TFlagRead::IntIs1, .def = 1},
    };
    // clang-format on
    return rows;
}

// clang-format off
const TLayoutList& PayIndexLayout()
{
    // A flat list read from top to bottom: ScrollBox, Grid and Group open a container, and End
    // closes the one opened last, so the final End belongs to the scroll box. A missing or extra
    // End would move whatever follows into the wrong container. The plain strings are control
    // names from the row table, each placed once, and their order here sets only the place on the
    // page, not the loading order.
    static const TLayoutList layout = {
        MinSize(640, 480),
        ScrollBox("ScrollBox1"),
        "edtDocumentClasses", "cbxGrantEmptyKBK", "cbxGrantZeroKBK", "cbxIgnorePayIndexErrors4StateServiceRef",
        "cbxIgnorePayIndexErrors",
        Grid(), ColumnStretch(0, 1), "cbxGrantNonExistingKBK", End(),
        Group("GroupBox1", "ИДП при перечислении на счет 40101"),
        "cbxAutoFillPIOkato",
        Grid(), ColumnStretch(0, 1), "cmbCompareOKATO", "edtFill_IDP", End(),
        "cbxFillPIAdmCode", "cbxIBFillClassification", "cmbCheckIBClassification",
        End(),
        Group("GroupBox2", "Контроль заполнения ИДП по требованиям УФК"),
        "cbxPermitOnly104", "edtOrgAccTypesForFillField104", "cmbBudget", "cmbOutBudget",
        End(),
        Grid(), ColumnStretch(0, 1), "edtMaxGrndDocNum", "cmbCheckAdmCode", "cmbOtherPayment", "cmbPayType", End(),
        Stretch(),
        End(),
    };
    // clang-format on
    return layout;
}

} // namespace

TPayIndexParamsForm::TPayIndexParamsForm(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    SetCaption(QStringLiteral("Идентификатор платежа"));
    // Has to run before the lookups below, because it creates the controls they search for.
    BuildPage(this, this, PayIndexRows(), PayIndexLayout(), Keys());
    // The pay type combo follows everything the load set, whichever handlers ran.
    Keys().Hook(QStringLiteral("paytype"), [this](const TKeyTable::Lookup&) { DisablePayType(); });

    // The names must match the row table, and the type asked for must fit the row's kind: a
    // ReferenceEdit row gives a TReferenceEdit, a NumEdit row a TZuNumEdit.
    edtDocumentClasses = RequireComponent<TReferenceEdit>(this, QStringLiteral("edtDocumentClasses"));
    edtOrgAccTypesForFillField104
        = RequireComponent<TReferenceEdit>(this, QStringLiteral("edtOrgAccTypesForFillField104"));
    cbxGrantEmptyKBK = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxGrantEmptyKBK"));
    cbxGrantZeroKBK = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxGrantZeroKBK"));
    cbxIgnorePayIndexErrors4StateServiceRef
        = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxIgnorePayIndexErrors4StateServiceRef"));
    cbxIgnorePayIndexErrors = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxIgnorePayIndexErrors"));
    cbxFillPIAdmCode = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxFillPIAdmCode"));
    cbxIBFillClassification = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxIBFillClassification"));
    edtFill_IDP = RequireComponent<vcl::TComboBox>(this, QStringLiteral("edtFill_IDP"));
    cmbOtherPayment = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbOtherPayment"));
    cmbPayType = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbPayType"));
    edtMaxGrndDocNum = RequireComponent<Zunumedit::TZuNumEdit>(this, QStringLiteral("edtMaxGrndDocNum"));
    // The group boxes take their names from the layout list, not from the row table.
    GroupBox1 = RequireComponent<vcl::TGroupBox>(this, QStringLiteral("GroupBox1"));
    GroupBox2 = RequireComponent<vcl::TGroupBox>(this, QStringLiteral("GroupBox2"));

    cbxFillPIAdmCode->OnClick = [this](vcl::TObject* s) { cbxFillPIAdmCodeClick(s); };
    cbxIBFillClassification->OnClick = [this](vcl::TObject* s) { cbxIBFillClassificationClick(s); };
    // These three share one handler. Only cbxIgnorePayIndexErrors enters the pay type condition; a
    // click on either grant box just computes the same state again.
    for (vcl::TCheckBox* b : {cbxIgnorePayIndexErrors, cbxGrantEmptyKBK, cbxGrantZeroKBK})
        b->OnClick = [this](vcl::TObject* s) { cbxIgnorePayIndexErrorsClick(s); };
    cbxIgnorePayIndexErrors4StateServiceRef->OnClick
        = [this](vcl::TObject* s) { cbxIgnorePayIndexErrors4StateServiceRefClick(s); };
    edtDocumentClasses->OnChange = [this](vcl::TObject* s) { edtDocumentClassesChange(s); };
    edtFill_IDP->OnChange = [this](vcl::TObject* s) { edtFill_IDPChange(s); };
    cmbOtherPayment->OnChange = [this](vcl::TObject* s) { cmbOtherPaymentChange(s); };
}

// Checking this box clears and locks the other one, and clearing it unlocks the other, so both are
// never left checked. Clearing the other box can run its own handler, but that call takes the
// "unchecked" branch, which only enables this box, so the two handlers do not call each other
// endlessly.
void TPayIndexParamsForm::cbxFillPIAdmCodeClick(vcl::TObject*)
{
    if (cbxFillPIAdmCode->Checked()) {
        cbxIBFillClassification->SetChecked(false);
        cbxIBFillClassification->SetEnabled(false);
    } else {
        cbxIBFillClassification->SetEnabled(true);
    }
}

// The mirror of the handler above, and the reason why the loading order decides between two set
// keys. With both stored as on, cbxFillPIAdmCode is checked first and locks this box; then this
// box is checked by the load, clears the other and locks it. The clearing runs the other handler,
// which unlocks this box again, so the page ends with this one checked and usable.
void TPayIndexParamsForm::cbxIBFillClassificationClick(vcl::TObject*)
{
    if (cbxIBFillClassification->Checked()) {
        cbxFillPIAdmCode->SetChecked(false);
        cbxFillPIAdmCode->SetEnabled(false);
    } else {
        cbxFillPIAdmCode->SetEnabled(true);
    }
}

// Works in both directions despite its name: it enables the combo as well as disabling it. The
// state is computed afresh from the five controls each time, so it may be called from any handler,
// in any order and repeatedly. Only the enabled state changes; the item chosen in a disabled combo
// is kept.
void TPayIndexParamsForm::DisablePayType()
{
    cmbPayType->SetEnabled(PayTypeEnabled(edtDocumentClasses->Caption(), cbxIgnorePayIndexErrors->Checked(),
        cbxIgnorePayIndexErrors4StateServiceRef->Checked(), cmbOtherPayment->ItemIndex(), edtFill_IDP->ItemIndex()));
}

// This handler and the ones below only pass on to the recalculation. A control added to the pay
// type condition needs such a handler too, otherwise the combo would keep its old state until the
// next load.
void TPayIndexParamsForm::cbxIgnorePayIndexErrorsClick(vcl::TObject*) { DisablePayType(); }
void TPayIndexParamsForm::cbxIgnorePayIndexErrors4StateServiceRefClick(vcl::TObject*) { DisablePayType(); }
void TPayIndexParamsForm::edtDocumentClassesChange(vcl::TObject*) { DisablePayType(); }
void TPayIndexParamsForm::edtFill_IDPChange(vcl::TObject*) { DisablePayType(); }
void TPayIndexParamsForm::cmbOtherPaymentChange(vcl::TObject*) { DisablePayType(); }
void TPayIndexParamsForm::cmbOtherPaymentClick(vcl::TObject*) { DisablePayType(); }

// The page's own check comes first, and the base's validation runs only once it has passed, so the
// user gets one message at a time. The edit's text is checked rather than a number, which lets an
// empty edit fail here: it counts as 0, below the lower limit of 1.
bool TPayIndexParamsForm::DoValidate(QString& msg)
{
    if (!ValidGroundDocNum(edtMaxGrndDocNum->GetAsString())) {
        msg = GroundDocNumMessage();
        return false;
    }
    return TStdOrvaneForm::DoValidate(msg);
}
