/*
 * Edits one bank naming rule held as a row of an in-memory store. XMLToForm loads the element into
 * the row and the controls, field and control events keep account, account type, kinds and flags
 * consistent, and Validate and FormToXML post the row and write it back out. Some controls are
 * bound to the row, while the class, account type and kinds are copied by hand in both directions.
 * The context has to be set before Init, because Init shapes the captions and the usable controls
 * by it, and XMLToForm depends on it as well.
 */
#include "pages/paydoc/BankNameRule_Form.h"

#include "pages/base/StdPayRecRuleDoc_Form.h"
#include "pages/base/descriptionmenu.h"
#include "pages/paydoc/AccKind.h"

#include "platform/client/client_utils.h"
#include "platform/client/std_dm.h"
#include "platform/kernel/nerror.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/layout.h"

using namespace vcl;
using Ndatastore::TNFieldType;

namespace BankNameRule_Form {

// Matches the exact object name. BANKNAMEDOC_48 gives class 48 and the payer side, BANKNAMERECDOC
// gives class 13 and the recipient side. A name that is not listed falls through to class 65 and
// the recipient side.
TBankNameContext ContextOf(const QString& objectName)
{
    TBankNameContext c;
    if (objectName == QLatin1String("BANKNAMEDOC") || objectName == QLatin1String("BANKNAMERECDOC"))
        c.docClass = 13;
    else if (objectName == QLatin1String("BANKNAMEDOC_48") || objectName == QLatin1String("BANKNAMERECDOC_48"))
        c.docClass = 48;
    else
        c.docClass = 65;
    c.receiver = !(objectName == QLatin1String("BANKNAMEDOC") || objectName == QLatin1String("BANKNAMEDOC_48")
        || objectName == QLatin1String("BANKNAMEDOC_65"));
    return c;
}

} // namespace BankNameRule_Form

namespace {
const QString kAccount = QStringLiteral("ACCOUNT");
const QString kAccountId = QStringLiteral("ACCOUNT_ID");
const QString kAccType = QStringLiteral("ACCTYPE");
const QString kAccKind = QStringLiteral("ACCKIND");
const QString kDef = QStringLiteral("DEF");
const QString kClass = QStringLiteral("DOCUMENTCLASS");

// The classes for which the two flag boxes can be used; for other classes both flags are held at
// 0.
bool BoxesClass(int64_t cls) { return cls == 11 || cls == 110; }

void Focus(TWinControl* control)
{
    if (control->CanFocus())
        control->SetFocus();
}
} // namespace

// FDataSet reads from FStore, so the store has to be declared first in the class: members are
// built in that order and destroyed in reverse. The field definitions are added before the store
// is activated and the data set opened, and BindFields comes last because it needs the open
// fields.
Tfrm_BankNameRule::Tfrm_BankNameRule(TComponent* AOwner)
    : TStdDocumentForm(AOwner), FStore(std::make_unique<Ndatastore::TNDataStore>()),
      FDataSet(std::make_unique<Ndataset::TNDataSet>(FStore.get()))
{
    SetName(QStringLiteral("frm_BankNameRule"));
    str = FStore.get();
    cds_ = FDataSet.get();
    str->AddFieldDef(QStringLiteral("RULE"), TNFieldType::ftString, 255);
    str->AddFieldDef(kAccount, TNFieldType::ftString, 255);
    str->AddFieldDef(kClass, TNFieldType::ftString, 255);
    str->AddFieldDef(kDef, TNFieldType::ftString, 1);
    str->AddFieldDef(kAccType, TNFieldType::ftString, 255);
    str->AddFieldDef(kAccKind, TNFieldType::ftInteger);
    str->AddFieldDef(kAccountId, TNFieldType::ftLargeint);
    str->AddFieldDef(QStringLiteral("MBT_FLAG"), TNFieldType::ftInteger);
    str->AddFieldDef(QStringLiteral("REMARK"), TNFieldType::ftString, 255);
    str->AddFieldDef(QStringLiteral("CREDENTIALS_FLAG"), TNFieldType::ftInteger);
    str->Activate();
    cds_->Open();
    Client_utils::LinkDataSet(this, cds_);

    TLayout lay(ClientPanel(), this);
    // Wide enough for the template texts and the captions of the window.
    lay.MinSize(460, 0);
    edtDocumentClasses = lay.Labeled<TReferenceEdit>(
        QStringLiteral("edtDocumentClasses"), QStringLiteral("Класс документа:"), TLabelPos::Above);
    edtDocumentClasses->SetReference(QStringLiteral("DOCUMENTCLASS"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    edtDocumentClasses->SetRefParams(
        QStringLiteral("ID_LIST=6,11,12,21,43,52,118,56,72,75,80,93,110,111,156,194,195,196,203,233"));
    cbDefault = lay.Add<TDBCheckBox>(QStringLiteral("cbDefault"), QStringLiteral("по умолчанию"));
    cbDefault->SetDataField(kDef);
    cbDefault->SetValueChecked(QStringLiteral("T"));
    cbDefault->SetValueUnchecked(QStringLiteral("F"));
    edtAccount = lay.Labeled<TDBReferenceEdit>(
        QStringLiteral("edtAccount"), QStringLiteral("Счет плательщика"), TLabelPos::Above);
    edtAccount->SetReference(QStringLiteral("ORGACCOUNT"), QStringLiteral("ID"), QStringLiteral("ACCOUNT_NUMBER"));
    // A number outside the reference may be typed. The reference id goes to ACCOUNT_ID and the
    // number to ACCOUNT, so a typed number leaves a row with ACCOUNT filled and ACCOUNT_ID null.
    edtAccount->SetLimitToList(false);
    edtAccount->SetDataSet(cds_);
    edtAccount->SetDataField(kAccountId);
    edtAccount->SetAltField(kAccount);
    edtAccType
        = lay.Labeled<TReferenceEdit>(QStringLiteral("edtAccType"), QStringLiteral("Тип счета:"), TLabelPos::Above);
    edtAccType->SetReference(QStringLiteral("ORGACCTYPE"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    clbAccKind
        = lay.Labeled<TCheckListBox>(QStringLiteral("clbAccKind"), QStringLiteral("Вид счета:"), TLabelPos::Above);
    cbxMbtFlag = lay.Add<TCheckBox>(QStringLiteral("cbxMbtFlag"), QStringLiteral("МБТ"));
    cbxMbtFlag->SetEnabled(false);
    cbxCredentials = lay.Add<TCheckBox>(QStringLiteral("cbxCredentials"), QStringLiteral("Переданные полномочия ПБС"));
    cbxCredentials->SetEnabled(false);
    edtRule = lay.Labeled<TEdit>(
        QStringLiteral("edtRule"), QStringLiteral("Правило формирования плательщика"), TLabelPos::Above);
    StdPayRecRuleDoc_Form::BindTextToField(edtRule, cds_, QStringLiteral("RULE"));
    edtRemark = lay.Labeled<TMemo>(QStringLiteral("edtRemark"), QStringLiteral("Примечание"), TLabelPos::Above);
    edtRemark->SetMaxLength(255);
    StdPayRecRuleDoc_Form::BindTextToField(edtRemark, cds_, QStringLiteral("REMARK"));

    // The row has to be in edit state before a field is written, and a click can come when it is
    // already posted.
    cbDefault->OnWriteField = [this](const QString& v) {
        cds_->Edit();
        cds_->FieldByName(kDef).SetAsString(v);
    };
    // The lambdas call virtual methods, so a derived editor changes the behaviour by overriding
    // and need not hook these events again.
    cbDefault->OnClick = [this](TObject* s) { cbDefaultClick(s); };
    cbxMbtFlag->OnClick = [this](TObject* s) { cbxMbtFlagClick(s); };
    cbxCredentials->OnClick = [this](TObject* s) { cbxCredentialsClick(s); };
    edtDocumentClasses->OnChange = [this](TObject* s) { edtDocumentClassesChange(s); };
    edtDocumentClasses->RefToEdit = [this](TObject* s, bool& h) { edtDocumentClassesRefToEdit(s, h); };
    OnShow = [this](TObject* s) { FormShow(s); };
    BindFields();
}

// The edit would otherwise keep a pointer to the data set, which is destroyed before the
// TStdDocumentForm part of the object.
Tfrm_BankNameRule::~Tfrm_BankNameRule() { edtAccount->SetDataSet(nullptr); }

void Tfrm_BankNameRule::BindFields()
{
    cds_->FieldByName(QStringLiteral("RULE")).DisplayLabel = QStringLiteral("Правило формирования");
    cds_->FieldByName(kClass).DisplayLabel = QStringLiteral("Класс документа");
    cds_->FieldByName(kAccType).DisplayLabel = QStringLiteral("Тип счета");
    // These two handlers drive the locking of the account type and kinds, whichever way the
    // account changes.
    cds_->FieldByName(kAccountId).OnChange = [this](Ndataset::TNField&) { cds_ACCOUNT_IDChange(); };
    cds_->FieldByName(kAccount).OnChange = [this](Ndataset::TNField&) { cds_ACCOUNTChange(); };
}

void Tfrm_BankNameRule::AddRowField(const QString& name, TNFieldType type, int size)
{
    // A new definition changes the row's fields, so labels and handlers are set again. This also
    // puts back the neutral label of RULE, so fields are to be added before Init gives it the
    // label of the side.
    str->AddFieldDef(name, type, size);
    BindFields();
}

TLabel* Tfrm_BankNameRule::LabelOf(const TControl* control) const
{
    return StdPayRecRuleDoc_Form::LabelOf(this, control);
}

void Tfrm_BankNameRule::SetContext(int64_t docClass, bool receiver)
{
    FDocClass = docClass;
    FReceiver = receiver;
}

// An empty or non-numeric value gives 0, which BoxesClass does not accept.
int64_t Tfrm_BankNameRule::ClassOf() const { return StrToInt64Def(edtDocumentClasses->Value().toString(), 0); }

void Tfrm_BankNameRule::Init(const QString& objectName, IClientObject* obj, const QString& params)
{
    TStdDocumentForm::Init(objectName, obj, params);
    // Emptied first, so that a repeated Init does not double the kinds.
    clbAccKind->Items().Clear();
    for (const QString& item : AccKind::CheckItems())
        clbAccKind->Items().Add(item);
    const QString account = FReceiver ? QStringLiteral("Счет получателя") : QStringLiteral("Счет плательщика");
    const QString rule = FReceiver ? QStringLiteral("Правило формирования получателя")
                                   : QStringLiteral("Правило формирования плательщика");
    cds_->FieldByName(kAccount).DisplayLabel = account;
    cds_->FieldByName(QStringLiteral("RULE")).DisplayLabel = rule;
    if (TLabel* l = LabelOf(edtAccount))
        l->SetCaption(account);
    if (TLabel* l = LabelOf(edtRule))
        l->SetCaption(rule);
    // With a context class such as 48 the rule has a fixed class and no account or default choice.
    // The handlers of the hidden boxes are removed, so that setting a box from code cannot write
    // to the row. The template menu is built once here, since the class cannot change.
    if (FDocClass != 13) {
        edtDocumentClasses->SetReadOnly(true);
        edtAccount->SetReadOnly(true);
        cbDefault->SetEnabled(false);
        // The cast gives the three pointers one type, which the braced list needs.
        for (TCheckBox* box : {static_cast<TCheckBox*>(cbDefault), cbxMbtFlag, cbxCredentials}) {
            box->SetVisible(false);
            box->OnClick = nullptr;
        }
        StdOrvane_Form::AddDescriptionMenu(edtRule, int(FDocClass), QStringLiteral("1"), QStringLiteral("0"));
    } else if (FReceiver) {
        cbxMbtFlag->SetVisible(false);
        cbxMbtFlag->OnClick = nullptr;
    }
}

void Tfrm_BankNameRule::XMLToForm(const xml::Element& source)
{
    TStdDocumentForm::XMLToForm(source);
    const QString side = FReceiver ? QStringLiteral("получателя") : QStringLiteral("плательщика");
    SetCaption((IsNewDocument() ? QStringLiteral("Новое правило формирования наименования ")
                                : QStringLiteral("Редактирование правила формирования наименования "))
        + side + QStringLiteral(" по требованию банка"));
    xml::Document doc;
    // A deep copy in a document of its own, so the attribute changes below do not reach the
    // caller's element.
    xml::Element element = doc.importNode(source, true).toElement();
    // The context wins over the stored data: in class 48 the row gets DOCUMENTCLASS 48, no account
    // and DEF "F", whatever the element held.
    if (FDocClass != 13) {
        element.setAttribute(kClass, QString::number(FDocClass));
        element.removeAttribute(kAccountId);
        element.removeAttribute(kAccount);
        element.setAttribute(kDef, QStringLiteral("F"));
    }
    if (ClearBeforeLoad())
        str->Clear();
    str->Activate();
    str->AddXMLRow(element, false);
    cds_->Open();
    cds_->First();
    cds_->Edit();
    edtRule->SetText(cds_->FieldByName(QStringLiteral("RULE")).AsString());
    edtRemark->SetText(cds_->FieldByName(QStringLiteral("REMARK")).AsString());
    edtAccount->DataChanged();
    AccKind::MaskToChecks(*clbAccKind, element.getAttribute(kAccKind));
    // DEF is kept at "T" or "F", so a new row without it counts as not default.
    if (cds_->FieldByName(kDef).AsString().isEmpty())
        cds_->FieldByName(kDef).SetAsString(QStringLiteral("F"));
    const QString type = cds_->FieldByName(kAccType).AsString();
    // An empty type becomes an invalid QVariant, meaning no value, instead of an empty key to look
    // up. The class below is treated the same way.
    edtAccType->SetValue(type.isEmpty() ? QVariant() : QVariant(type));
    // An account from the reference, or the default rule, leaves no account type to choose.
    edtAccType->SetReadOnly(
        !cds_->FieldByName(kAccountId).IsNull() || cds_->FieldByName(kDef).AsString() == QLatin1String("T"));
    const QString cls = cds_->FieldByName(kClass).AsString();
    edtDocumentClasses->SetValue(cls.isEmpty() ? QVariant() : QVariant(cls));
    cbDefault->SetFieldValue(cds_->FieldByName(kDef).AsString());
}

void Tfrm_BankNameRule::FormShow(TObject*)
{
    // The class is taken from the row, not from the edit. For class 11 a stored MBT_FLAG of 1
    // gives an enabled, checked box; for class 6 the box is disabled and unchecked, and the field
    // is set to 0.
    const bool boxes = BoxesClass(StrToInt64Def(cds_->FieldByName(kClass).AsString(), 0));
    struct {
        TCheckBox* box;
        const char* field;
    } marks[] = {{cbxMbtFlag, "MBT_FLAG"}, {cbxCredentials, "CREDENTIALS_FLAG"}};
    for (const auto& m : marks) {
        // A hidden box is left alone: its field keeps what was stored, and an unseen
        // check cannot block the other box.
        if (!m.box->Visible())
            continue;
        Ndataset::TNField& field = cds_->FieldByName(QString::fromLatin1(m.field));
        if (boxes) {
            m.box->SetEnabled(true);
            m.box->SetChecked(field.AsString() == QLatin1String("1"));
        } else {
            m.box->SetEnabled(false);
            m.box->SetChecked(false);
            cds_->Edit();
            field.SetAsInteger(0);
        }
    }
}

void Tfrm_BankNameRule::cbxMbtFlagClick(TObject*)
{
    // The two flags exclude each other and the box clicked last gives way: with the credentials
    // box checked, checking this one unchecks it again and stores "0". If SetChecked raises
    // another click, the condition is false by then, so the handler does not loop.
    if (cbxCredentials->Checked() && cbxMbtFlag->Checked())
        cbxMbtFlag->SetChecked(false);
    cds_->Edit();
    cds_->FieldByName(QStringLiteral("MBT_FLAG"))
        .SetAsString(cbxMbtFlag->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Tfrm_BankNameRule::cbxCredentialsClick(TObject*)
{
    // The mirror of cbxMbtFlagClick: here the credentials box gives way to the other one.
    if (cbxMbtFlag->Checked() && cbxCredentials->Checked())
        cbxCredentials->SetChecked(false);
    cds_->Edit();
    cds_->FieldByName(QStringLiteral("CREDENTIALS_FLAG"))
        .SetAsString(cbxCredentials->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Tfrm_BankNameRule::edtDocumentClassesChange(TObject*)
{
    // Moving between classes 11 and 110 keeps the checks; moving from 110 to 6 clears them.
    if (BoxesClass(ClassOf())) {
        cbxMbtFlag->SetEnabled(true);
        cbxCredentials->SetEnabled(true);
        return;
    }
    cbxMbtFlag->SetEnabled(false);
    cbxMbtFlag->SetChecked(false);
    cbxCredentials->SetEnabled(false);
    cbxCredentials->SetChecked(false);
    // The fields are written directly and not left to the click handlers, because Init removes the
    // handler of a hidden box.
    cds_->Edit();
    cds_->FieldByName(QStringLiteral("MBT_FLAG")).SetAsInteger(0);
    cds_->FieldByName(QStringLiteral("CREDENTIALS_FLAG")).SetAsInteger(0);
}

void Tfrm_BankNameRule::cbDefaultClick(TObject*)
{
    // Taking the check away opens the account again and lets ApplyAccountState decide on the type
    // and kinds.
    if (!cbDefault->Checked()) {
        ApplyAccountState();
        return;
    }
    // A default rule names no account, type or kinds, so all of them are emptied. Clearing the
    // account fields can run their change handlers, which unlock the type and kinds when no
    // account is left. For that reason each lock is set after the clearing; the other way round it
    // could be undone.
    cds_->Edit();
    cds_->FieldByName(kAccount).Clear();
    cds_->FieldByName(kAccountId).Clear();
    edtAccount->Clear();
    edtAccount->SetReadOnly(true);
    cds_->FieldByName(kAccType).Clear();
    edtAccType->SetValue(QVariant(0));
    edtAccType->SetReadOnly(true);
    cds_->FieldByName(kAccKind).Clear();
    AccKind::MaskToChecks(*clbAccKind, QString());
    clbAccKind->SetEnabled(false);
}

void Tfrm_BankNameRule::ApplyAccountState()
{
    // Tests the account text and not the id, so a typed number locks the type and kinds just like
    // a chosen account. With an empty text both are open, and only the default box locks the
    // account itself.
    const bool account = !cds_->FieldByName(kAccount).AsString().isEmpty();
    edtAccType->SetReadOnly(account);
    edtAccount->SetReadOnly(cbDefault->Checked());
    clbAccKind->SetEnabled(!account);
}

void Tfrm_BankNameRule::cds_ACCOUNTChange()
{
    // With an id present, cds_ACCOUNT_IDChange is in charge. This handler deals with numbers typed
    // by hand and with a cleared account.
    if (!cds_->FieldByName(kAccountId).IsNull())
        return;
    ApplyAccountState();
    // A rule for one account carries no account type or kinds, so earlier choices are dropped.
    if (!cds_->FieldByName(kAccount).AsString().isEmpty()) {
        cds_->FieldByName(kAccType).Clear();
        edtAccType->Clear();
        AccKind::MaskToChecks(*clbAccKind, QString());
    }
}

void Tfrm_BankNameRule::cds_ACCOUNT_IDChange()
{
    const int64_t id = cds_->FieldByName(kAccountId).AsLargeInt();
    Ndataset::TNDataSet& accounts = Std_dm::StdDM().cds_OrgAccount_();
    // A null id reads as 0 and skips the search. An id that is not among the loaded accounts takes
    // the other branch, where the text in ACCOUNT decides what is locked.
    if (id != 0 && accounts.Locate(QStringLiteral("ID"), QVariant(qlonglong(id)))) {
        cds_->FieldByName(kAccType).Clear();
        edtAccType->Clear();
        edtAccType->SetReadOnly(true);
        AccKind::MaskToChecks(*clbAccKind, QString());
        clbAccKind->SetEnabled(false);
    } else {
        ApplyAccountState();
        edtAccType->Clear();
    }
}

void Tfrm_BankNameRule::edtDocumentClassesRefToEdit(TObject*, bool& Handled)
{
    // Does nothing when the event was already dealt with. Otherwise the template menu follows the
    // class now in the edit; Handled itself is left unchanged.
    if (Handled)
        return;
    const int64_t cls = ClassOf();
    StdOrvane_Form::ClassDescriptionMenu(edtRule, cls, QStringLiteral("1"), QStringLiteral("0"));
}

void Tfrm_BankNameRule::Validate()
{
    // Class and type are checked in their controls, because the row receives them only in
    // ControlsToFields. A read-only class is fixed by the context and needs no check.
    if (!edtDocumentClasses->ReadOnly() && edtDocumentClasses->Caption().isEmpty()) {
        Focus(edtDocumentClasses);
        throw Nerror::ENError(-1, QStringLiteral("Поле \"Класс документа\" должно быть заполнено"));
    }
    // The type is demanded only when it is what selects the accounts: neither the default box is
    // checked nor the type locked by an account.
    if (!cbDefault->Checked() && !edtAccType->ReadOnly() && edtAccType->Caption().isEmpty()) {
        Focus(edtAccType);
        throw Nerror::ENError(-1, QStringLiteral("Поле \"Тип счета\" должно быть заполнено"));
    }
    Client_utils::RequireField(cds_, QStringLiteral("RULE"), true);
    TStdDocumentForm::Validate();
    // Edit comes before Post so that there is an open edit to post, whatever state the row is in.
    cds_->Edit();
    cds_->Post();
}

void Tfrm_BankNameRule::ControlsToFields()
{
    // No choice is stored as an empty string. The row must already be in edit state, which
    // FormToXML sees to; derived editors add their own fields after calling this.
    const QVariant cls = edtDocumentClasses->Value();
    cds_->FieldByName(kClass).SetAsString(cls.isValid() && !cls.isNull() ? cls.toString() : QString());
    const QVariant type = edtAccType->Value();
    cds_->FieldByName(kAccType).SetAsString(type.isValid() && !type.isNull() ? type.toString() : QString());
    cds_->FieldByName(kAccKind).SetAsInteger(AccKind::ChecksToMask(*clbAccKind));
}

void Tfrm_BankNameRule::FormToXML(xml::Element& element)
{
    // The unbound controls are copied and posted before the row is read from the store. The row is
    // written after the base has filled the element, so its attributes have the last word.
    cds_->Edit();
    ControlsToFields();
    cds_->Post();
    TStdDocumentForm::FormToXML(element);
    str->GetXMLRow(0, element);
}

void Tfrm_BankNameRule::Paste(xml::Element& element)
{
    // A rule copied from a class 48 or 65 editor loses its class, which is not a choice for class
    // 13. Without an account number the id, type and kinds go as well. For example, class "48"
    // with an empty ACCOUNT leaves the template and remark but none of these four attributes.
    if (FDocClass == 13) {
        const QString cls = element.getAttribute(kClass);
        if (cls == QLatin1String("48") || cls == QLatin1String("65"))
            element.removeAttribute(kClass);
        if (element.getAttribute(kAccount).isEmpty()) {
            element.removeAttribute(kAccountId);
            element.removeAttribute(kAccType);
            element.removeAttribute(kAccKind);
        }
    }
    TStdDocumentForm::Paste(element);
}

void TBankNameRuleDoc::InternalInit()
{
    TStdDocument::InternalInit();
    // The document's own name selects the context, while the form is always initialised as
    // BANKNAMERULE. SetContext has to come before Init, which reads both values.
    const auto context = BankNameRule_Form::ContextOf(Name());
    auto* form = new Tfrm_BankNameRule;
    SetForm(form);
    form->SetContext(context.docClass, context.receiver);
    form->Init(QStringLiteral("BANKNAMERULE"), Intf(), Params());
}
