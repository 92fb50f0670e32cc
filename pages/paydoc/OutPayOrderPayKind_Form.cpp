/*
 * Builds the page for default payment kinds and operation kinds, and moves its values between
 * stored texts and controls. The constructor turns the row table and layout into controls, binds
 * them to fields and attaches click handlers; keys that need more than a plain read go through the
 * custom handlers. Loading relies on those same click handlers: ticking a box from a stored value
 * locks its edit and sets the related control box. SetProps therefore exposes the incoming values
 * through FLoading while the base class loads them, so that a handler can tell a load from a
 * user's click.
 */
#include "pages/paydoc/OutPayOrderPayKind_Form.h"

#include "pages/paydoc/OutPayOrderQueue_Rules.h"
#include "platform/runtime/zuutils.h"
#include "platform/vcl/dialogs.h"

using namespace OutPayOrderPayKind_Form;
using namespace StdOrvane_Form;
using vcl::RequireComponent;

namespace OutPayOrderPayKind_Form {

// The position of an item is the number that gets stored, and the functions below test those
// numbers directly: 0 is the blank choice and 4 is "срочно". Inserting or reordering items would
// change the meaning of saved values and of the test in PayKindControlled.
QStringList PayKindItems()
{
    return {QStringLiteral(" "), QStringLiteral("электронно"), QStringLiteral("почтой"), QStringLiteral("телеграфом"),
        QStringLiteral("срочно")};
}

// Falls back to the blank item for whatever the combo cannot show: "3" gives 3, while "5", "-1",
// an empty text and "abc" give 0.
int ReadPayKind(const QString& stored)
{
    const int v = vcl::StrToIntDef(stored, 0);
    return v >= 1 && v <= 4 ? v : 0;
}

// The blank item, and the -1 of a combo with no selection, are stored as an empty text and not as
// "0"; ReadPayKind turns that text back into 0.
QString WritePayKind(int index) { return index >= 1 && index <= 4 ? QString::number(index) : QString(); }

// True for 1 to 3, the kinds the control does not accept; blank, "срочно" and a missing selection
// (-1) pass.
bool PayKindControlled(int index) { return index > 0 && index != 4; }

QString PayKindControlMessage()
{
    return QStringLiteral("Значения по-умолчанию в блоках «Вид платежа» и «Вид платежа для  Заявки по счету ЛСФК» "
                          "должны быть либо не заполнены, либо равны «срочно». Иные значения будут очищены.");
}

} // namespace OutPayOrderPayKind_Form

namespace {

using K = TControlKind;

// Both names serve twice, in the load order and as the lookup in FLoading when a source box is
// ticked, and they must equal the literals in PayKindRows.
const QString kControl195 = QStringLiteral("aubufundsrequest.bankopertype.control");
const QString kControl194 = QStringLiteral("aubucashrequest.bankopertype.control");

// The rule is Custom because the stored text covers two controls, the reference edit and the box
// beside it, which LoadRule and SaveRule handle together.
TKeyRow BankOperRow(const char* name, const char* control, const char* caption, const char* box)
{
    return {.name = QString::fromUtf8(name),
        .control = QString::fromUtf8(control),
        .kind = K::ReferenceEdit,
        .caption = QString::fromUtf8(caption),
        .rule = TKeyRule::Custom,
        .width = 120,
        .reference = {.name = "BANKOPER", .key = "ID", .shown = "ID"},
        .beside = QString::fromUtf8(box)};
}

// Has no name on purpose of storage: the box owns no key, and its state travels inside the value
// of the edit it stands beside.
TKeyRow SourceBoxRow(const char* box)
{
    return {.control = QString::fromUtf8(box), .kind = K::CheckBox, .caption = QStringLiteral("из заявки")};
}

// The rows in the page's names order.
// clang-format off
const TKeyRows& PayKindRows()
{
    static const TKeyRows rows = {
        TKeyRow{.name = "outpayorder.paykind", .control = "cmbPayKind", .kind = K::ComboBox,
                .caption = "Значение по умолчанию:", .rule = TKeyRule::Custom, .items = PayKindItems()},
        TKeyRow{.name = "clientpayorder.paykind", .control = "cmbPayKindPPNK", .kind = K::ComboBox,
                .caption = "Значение по умолчанию КУ:", .rule = TKeyRule::Custom, .items = PayKindItems()},
        TKeyRow{.name = "outpayorder.paykind.bic.compare", .control = "cbxBicOption", .kind = K::CheckBox,
                .caption = "Не заполнять при совпадении БИК плательщика и получателя ", .read = TFlagRead::Unless0},
        // Designed clear, so that a load which ticks it runs the pay kind control.
        TKeyRow{.name = "outpayorder.paykind.control", .control = "cbxCheckTypePaymentAuBu", .kind = K::CheckBox,
                .caption = "Контролировать на корректность вид платежа в платежных и расчетных документах",
                .read = TFlagRead::IntIs1, .def = 1},
        TKeyRow{.name = "budgorder.bankopertype.control", .control = "cbxCheckFillTypeOperation", .kind = K::CheckBox,
                .caption = "Контроль заполнения вида операции в Заявке на оплату расходов"},
        TKeyRow{.name = "aubufundsrequest.bankopertype.control", .control = "cbxCheckFillTypeOperation195",
                .kind = K::CheckBox, .caption = "Контроль заполнения вида операции в Заявке на выплату средств"},
        TKeyRow{.name = "aubucashrequest.bankopertype.control", .control = "cbxCheckFillTypeOperation194",
                .kind = K::CheckBox,
                .caption = "Контроль заполнения вида операции в Заявке на получение наличных денег"},
        TKeyRow{.name = "outpayorder.paykind.bic.length", .control = "edBicOption", .kind = K::NumEdit,
                .caption = "Количество разрядов для сравнения БИК:", .def = 9, .min = 0, .max = 9,
                .initialText = "0"},
        BankOperRow("outpayorder.bankoperrule.11_13", "edt11_13", "Заявка на оплату расходов:", "cbx11_13"),
        SourceBoxRow("cbx11_13"),
        BankOperRow("outpayorder.bankoperrule.195_13", "edt195_13", "Заявка БУ/АУ на выплату средств:", "cbx195_13"),
        SourceBoxRow("cbx195_13"),
        BankOperRow("outpayorder.bankoperrule.194_13", "edt194_13", "Заявка БУ/АУ на получение наличных денег:",
                    "cbx194_13"),
        SourceBoxRow("cbx194_13"),
        BankOperRow("outpayorder.bankoperrule.110_13", "edt110_13", "Распоряжение на выдачу чека:", "cbx110_13"),
        SourceBoxRow("cbx110_13"),
    };
    // clang-format on
    return rows;
}

// clang-format off
const TLayoutList& PayKindLayout()
{
    static const TLayoutList layout = {
        MinSize(560, 380),
        Group("gbPayKind", "Вид платежа"),
        "cbxBicOption",
        Grid(), ColumnStretch(0, 1), "edBicOption", "cmbPayKind", End(),
        End(),
        Group("gbBankOper", "Вид операции"),
        Grid(), ColumnStretch(0, 1),
        "edt11_13", "cbxCheckFillTypeOperation",
        "edt195_13", "cbxCheckFillTypeOperation195",
        "edt194_13", "cbxCheckFillTypeOperation194",
        "edt110_13",
        End(),
        End(),
        Group("gbPayKindPPNK", "Вид платежа для Заявки по счету ЛСФК"),
        Grid(), ColumnStretch(0, 1), "cmbPayKindPPNK", End(),
        End(),
        "cbxCheckTypePaymentAuBu",
        Stretch(),
    };
    // clang-format on
    return layout;
}

} // namespace

TPayKindForm::TPayKindForm(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    // The handlers look up the fields only when they run, so they can be registered before the
    // fields are bound; no load or save may run until the RequireComponent calls below are done.
    TCustomKeys custom;
    custom[QStringLiteral("outpayorder.paykind")]
        = {[this](const QString& v) { cmbPayKind->SetItemIndex(ReadPayKind(v)); },
            [this] { return WritePayKind(cmbPayKind->ItemIndex()); }};
    custom[QStringLiteral("clientpayorder.paykind")]
        = {[this](const QString& v) { cmbPayKindPPNK->SetItemIndex(ReadPayKind(v)); },
            [this] { return WritePayKind(cmbPayKindPPNK->ItemIndex()); }};
    custom[QStringLiteral("outpayorder.bankoperrule.11_13")]
        = {[this](const QString& v) { LoadRule(v, edt11_13, cbx11_13, false); },
            [this] { return SaveRule(edt11_13, cbx11_13); }};
    custom[QStringLiteral("outpayorder.bankoperrule.195_13")]
        = {[this](const QString& v) { LoadRule(v, edt195_13, cbx195_13, true); },
            [this] { return SaveRule(edt195_13, cbx195_13); }};
    custom[QStringLiteral("outpayorder.bankoperrule.194_13")]
        = {[this](const QString& v) { LoadRule(v, edt194_13, cbx194_13, true); },
            [this] { return SaveRule(edt194_13, cbx194_13); }};
    custom[QStringLiteral("outpayorder.bankoperrule.110_13")]
        = {[this](const QString& v) { LoadRule(v, edt110_13, cbx110_13, false); },
            [this] { return SaveRule(edt110_13, cbx110_13); }};
    BuildPage(this, this, PayKindRows(), PayKindLayout(), Keys(), custom);
    // The boxes first, then the pay kind control that may clear the loaded pay kinds,
    // then the rules, whose boxes set the control boxes once more.
    Keys().SetLoadOrder({QStringLiteral("outpayorder.paykind"), QStringLiteral("clientpayorder.paykind"),
        QStringLiteral("outpayorder.paykind.bic.compare"), QStringLiteral("budgorder.bankopertype.control"),
        kControl195, kControl194, QStringLiteral("outpayorder.paykind.control"),
        QStringLiteral("outpayorder.paykind.bic.length"), QStringLiteral("outpayorder.bankoperrule.11_13"),
        QStringLiteral("outpayorder.bankoperrule.110_13"), QStringLiteral("outpayorder.bankoperrule.195_13"),
        QStringLiteral("outpayorder.bankoperrule.194_13")});

    gbPayKind = RequireComponent<vcl::TGroupBox>(this, QStringLiteral("gbPayKind"));
    gbBankOper = RequireComponent<vcl::TGroupBox>(this, QStringLiteral("gbBankOper"));
    gbPayKindPPNK = RequireComponent<vcl::TGroupBox>(this, QStringLiteral("gbPayKindPPNK"));
    cbxBicOption = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxBicOption"));
    edBicOption = RequireComponent<Zunumedit::TZuNumEdit>(this, QStringLiteral("edBicOption"));
    cmbPayKind = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbPayKind"));
    cmbPayKindPPNK = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbPayKindPPNK"));
    cbxCheckTypePaymentAuBu = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxCheckTypePaymentAuBu"));
    edt11_13 = RequireComponent<TReferenceEdit>(this, QStringLiteral("edt11_13"));
    edt195_13 = RequireComponent<TReferenceEdit>(this, QStringLiteral("edt195_13"));
    edt194_13 = RequireComponent<TReferenceEdit>(this, QStringLiteral("edt194_13"));
    edt110_13 = RequireComponent<TReferenceEdit>(this, QStringLiteral("edt110_13"));
    cbx11_13 = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbx11_13"));
    cbx195_13 = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbx195_13"));
    cbx194_13 = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbx194_13"));
    cbx110_13 = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbx110_13"));
    cbxCheckFillTypeOperation = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxCheckFillTypeOperation"));
    cbxCheckFillTypeOperation195
        = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxCheckFillTypeOperation195"));
    cbxCheckFillTypeOperation194
        = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxCheckFillTypeOperation194"));

    // The source boxes start clear, so no click has set these yet; each becomes available once its
    // source box is ticked.
    for (vcl::TCheckBox* c : {cbxCheckFillTypeOperation, cbxCheckFillTypeOperation195, cbxCheckFillTypeOperation194})
        c->SetEnabled(false);
    cbx11_13->OnClick = [this](vcl::TObject* s) { cbx11_13Click(s); };
    cbx195_13->OnClick = [this](vcl::TObject* s) { cbx195_13Click(s); };
    cbx194_13->OnClick = [this](vcl::TObject* s) { cbx194_13Click(s); };
    cbx110_13->OnClick = [this](vcl::TObject* s) { cbx110_13Click(s); };
    cbxCheckTypePaymentAuBu->OnClick = [this](vcl::TObject* s) { cbxCheckTypePaymentAuBuClick(s); };
}

void TPayKindForm::SetProps(Zuutils::TStringValueList& values)
{
    FLoading = &values;
    try {
        TStdOrvaneForm::SetProps(values);
    } catch (...) {
        // The pointer refers to the caller's list, so it must be dropped on failure too; otherwise
        // later clicks would be taken for a load and read a list that may be gone.
        FLoading = nullptr;
        throw;
    }
    FLoading = nullptr;
}

void TPayKindForm::SourceBox(vcl::TCheckBox* box, TReferenceEdit* edit)
{
    vcl::SetReadOnlyLook(edit, box->Checked(), vcl::TLookClear::Clear);
}

// Unlike the 195 and 194 boxes, ticking this one only makes its control box available and leaves
// the tick to the user or the stored key; clearing it removes both.
void TPayKindForm::cbx11_13Click(vcl::TObject*)
{
    SourceBox(cbx11_13, edt11_13);
    cbxCheckFillTypeOperation->SetEnabled(cbx11_13->Checked());
    if (!cbx11_13->Checked())
        cbxCheckFillTypeOperation->SetChecked(false);
}

// Three cases decide the control box. A clear source box disables and unticks it; a user's tick
// turns it on; a tick during a load takes the stored flag, so an empty value gives a ticked box,
// "1" a ticked one and "0" a clear one. Without the load case, opening the page would overwrite a
// control the user had switched off.
void TPayKindForm::SourceBoxWithControl(
    vcl::TCheckBox* box, TReferenceEdit* edit, vcl::TCheckBox* control, const QString& flagName)
{
    SourceBox(box, edit);
    const bool checked = box->Checked();
    control->SetEnabled(checked);
    if (!checked)
        control->SetChecked(false);
    else if (!FLoading)
        control->SetChecked(true);
    else {
        // A stored flag survives the load; with none stored the request is controlled.
        const QString stored = FLoading->GetValue(flagName);
        control->SetChecked(stored.isEmpty() || ReadFlag(stored, TFlagRead::Only1));
    }
}

void TPayKindForm::cbx195_13Click(vcl::TObject*)
{
    SourceBoxWithControl(cbx195_13, edt195_13, cbxCheckFillTypeOperation195, kControl195);
}

void TPayKindForm::cbx194_13Click(vcl::TObject*)
{
    SourceBoxWithControl(cbx194_13, edt194_13, cbxCheckFillTypeOperation194, kControl194);
}

void TPayKindForm::cbx110_13Click(vcl::TObject*) { SourceBox(cbx110_13, edt110_13); }

// On a load this runs after both pay kinds are set, as the load order provides, so it judges
// loaded values and not the initial ones. With 2 in cmbPayKind and 4 in cmbPayKindPPNK it shows
// the message once, resets the first to blank and keeps "срочно" in the second.
void TPayKindForm::cbxCheckTypePaymentAuBuClick(vcl::TObject*)
{
    if (!cbxCheckTypePaymentAuBu->Checked())
        return;
    if (!PayKindControlled(cmbPayKind->ItemIndex()) && !PayKindControlled(cmbPayKindPPNK->ItemIndex()))
        return;
    Utils::ShowMessage(PayKindControlMessage(), 48);
    for (vcl::TComboBox* c : {cmbPayKind, cmbPayKindPPNK})
        if (PayKindControlled(c->ItemIndex()))
            c->SetItemIndex(0);
}

void TPayKindForm::LoadRule(const QString& stored, TReferenceEdit* edit, vcl::TCheckBox* box, bool emptyFromSource)
{
    const OutPayOrderQueue_Form::TBankOperState s = OutPayOrderQueue_Form::ReadBankOperRule(stored, emptyFromSource);
    if (!(emptyFromSource && stored.isEmpty())) {
        // Clearing both removes what an earlier load left behind. It also makes a later tick a
        // real change of state, which is what runs the click handler that locks the edit.
        edit->Clear();
        box->SetChecked(false);
    }
    if (!s.operation.isEmpty())
        edit->SetValue(s.operation);
    // Comes last because the tick runs the click handler, which puts the edit in its read-only
    // look and asks for it to be cleared; a value set afterwards would remain in a locked edit.
    if (s.fromSource)
        box->SetChecked(true);
}

QString TPayKindForm::SaveRule(TReferenceEdit* edit, vcl::TCheckBox* box) const
{
    // A reference edit without a value gives a null variant, passed on as an empty operation, so
    // the box state is still written when no operation is chosen.
    const QVariant v = edit->Value();
    return OutPayOrderQueue_Form::WriteBankOperRule({v.isNull() ? QString() : v.toString(), box->Checked()});
}
