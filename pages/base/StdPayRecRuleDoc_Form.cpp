/*
 * Edits one rule through a one-row store: the constructor declares the fields, opens a data set
 * over them and binds the controls to it. XMLToForm fills the row from an element and refreshes
 * the controls, edits flow back into the row, and FormToXML writes row 0 out again. The change
 * handlers of the two account fields decide whether the account type edit is locked, and
 * CheckRequiredFields reads that lock. The namespace functions take the store and data set as
 * parameters, so an editor with a different row can use them too.
 */
#include "pages/base/StdPayRecRuleDoc_Form.h"

#include "pages/base/descriptionmenu.h"

#include "platform/client/client_utils.h"
#include "platform/client/std_dm.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/layout.h"

using namespace vcl;
using Ndatastore::TNFieldType;

namespace {
// Compared with the value of edtDocumentClasses: cbxMbtFlag is enabled for this class and disabled
// for others.
constexpr int64_t dcPaymentRequest = 11;
}

namespace StdPayRecRuleDoc_Form {
// Works one way, from edit to field; XMLToForm sets the edit's text itself after a load. It
// replaces the edit's OnChange and captures plain pointers, so the data set must stay alive as
// long as the edit can report changes.
void BindTextToField(TCustomEdit* edit, Ndataset::TNDataSet* dataSet, const QString& field)
{
    edit->OnChange = [edit, dataSet, field](TObject*) {
        // Setting the edit's text from the field ends here with equal values, so a load does not
        // write the same text back.
        if (dataSet->Active() && edit->Text() != dataSet->FieldByName(field).AsString()) {
            dataSet->Edit();
            dataSet->FieldByName(field).SetAsString(edit->Text());
        }
    };
}

// The order matters: definitions and index go in before the store is activated, and labels wait
// for Open because they are set on the data set's fields. A null label leaves that field's
// DisplayLabel alone.
void DeclareRow(Ndatastore::TNDataStore& store, Ndataset::TNDataSet& dataSet, std::initializer_list<TRowField> row,
    const QString& indexFields)
{
    for (const TRowField& f : row)
        store.AddFieldDef(QString::fromLatin1(f.name), f.type, f.size);
    if (!indexFields.isEmpty())
        store.SetIndexFields(indexFields);
    store.Activate();
    dataSet.Open();
    for (const TRowField& f : row)
        if (f.label)
            dataSet.FieldByName(QString::fromLatin1(f.name)).DisplayLabel = QString::fromUtf8(f.label);
}

void LoadRow(const TStdDocumentForm& form, Ndatastore::TNDataStore& store, Ndataset::TNDataSet& dataSet,
    const xml::Element& element)
{
    if (form.ClearBeforeLoad())
        store.Clear();
    store.Activate();
    store.AddXMLRow(element, false);
    dataSet.Open();
    dataSet.First();
    dataSet.Edit();
}

// Searches the components the owner owns, not the controls on a panel, and returns the first
// match. A label with another owner is not found.
TLabel* LabelOf(const TComponent* owner, const TControl* control)
{
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TLabel*>(owner->Components(i)); label && label->FocusControl() == control)
            return label;
    return nullptr;
}
} // namespace StdPayRecRuleDoc_Form

// FStore is declared before FDataSet, so it exists when the data set is built over it and is
// destroyed after it.
TStdPayRecRuleDocForm::TStdPayRecRuleDocForm(TComponent* AOwner)
    : TStdDocumentForm(AOwner), FStore(std::make_unique<Ndatastore::TNDataStore>()),
      FDataSet(std::make_unique<Ndataset::TNDataSet>(FStore.get()))
{
    // Plain aliases for use here and in descendants; the unique_ptr members keep ownership.
    str = FStore.get();
    cds_ = FDataSet.get();
    str->AddFieldDef(QStringLiteral("RULE"), TNFieldType::ftString, 255);
    str->AddFieldDef(QStringLiteral("ACCOUNT"), TNFieldType::ftString, 255);
    str->AddFieldDef(QStringLiteral("ACCOUNT_ID"), TNFieldType::ftLargeint);
    str->AddFieldDef(QStringLiteral("DOCUMENTCLASS"), TNFieldType::ftString, 255);
    str->AddFieldDef(QStringLiteral("MBT_FLAG"), TNFieldType::ftInteger);
    str->AddFieldDef(QStringLiteral("ACCTYPE"), TNFieldType::ftString, 255);
    str->AddFieldDef(QStringLiteral("REMARK"), TNFieldType::ftString, 255);
    str->SetIndexFields(QStringLiteral("RULE;ACCOUNT_ID;ACCOUNT"));
    str->Activate();
    cds_->Open();
    BindFields();
    Client_utils::LinkDataSet(this, cds_);

    TLayout lay(ClientPanel(), this);
    // Wide enough for the template texts and the captions of the window.
    lay.MinSize(460, 0);
    edtAccType
        = lay.Labeled<TDBReferenceEdit>(QStringLiteral("edtAccType"), QStringLiteral("Тип счета"), TLabelPos::Above);
    edtAccType->SetReference(QStringLiteral("ORGACCTYPE"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    edtAccType->SetRefParams(QStringLiteral("MULTISELECT=1"));
    edtAccType->SetDataSet(cds_);
    edtAccType->SetDataField(QStringLiteral("ACCTYPE"));
    edtDocumentClasses = lay.Labeled<TDBReferenceEdit>(
        QStringLiteral("edtDocumentClasses"), QStringLiteral("Класс документа"), TLabelPos::Above);
    edtDocumentClasses->SetReference(QStringLiteral("DOCUMENTCLASS"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    edtDocumentClasses->SetDataSet(cds_);
    edtDocumentClasses->SetDataField(QStringLiteral("DOCUMENTCLASS"));
    edtDocumentClasses->RefToEdit = [this](TObject* s, bool& h) { edtDocumentClassesRefToEdit(s, h); };
    edtDocumentClasses->OnChange = [this](TObject* s) { edtDocumentClassesChange(s); };
    cbxMbtFlag = lay.Add<TCheckBox>(QStringLiteral("cbxMbtFlag"), QStringLiteral("МБТ"));
    cbxMbtFlag->SetEnabled(false);
    edtAccount = lay.Labeled<TDBReferenceEdit>(
        QStringLiteral("edtAccount"), QStringLiteral("Счет плательщика ПП"), TLabelPos::Above);
    edtAccount->SetReference(QStringLiteral("ORGACCOUNT"), QStringLiteral("ID"), QStringLiteral("ACCOUNT_NUMBER"));
    // Lets an account outside the list be typed. The row then has text in ACCOUNT while ACCOUNT_ID
    // is null, the case cds_ACCOUNTChange deals with.
    edtAccount->SetLimitToList(false);
    edtAccount->SetDataSet(cds_);
    edtAccount->SetDataField(QStringLiteral("ACCOUNT_ID"));
    edtAccount->SetAltField(QStringLiteral("ACCOUNT"));
    edtRule = lay.Labeled<TEdit>(QStringLiteral("edtRule"), QStringLiteral("Правило формирования"), TLabelPos::Above);
    PM = new TPopupMenu(this);
    PM->SetName(QStringLiteral("PM"));
    edtRule->SetPopupMenu(PM);
    StdPayRecRuleDoc_Form::BindTextToField(edtRule, cds_, QStringLiteral("RULE"));
    edtRemark = lay.Labeled<TMemo>(QStringLiteral("edtRemark"), QStringLiteral("Примечание"), TLabelPos::Above);
    // Equals the declared size of REMARK.
    edtRemark->SetMaxLength(255);
    StdPayRecRuleDoc_Form::BindTextToField(edtRemark, cds_, QStringLiteral("REMARK"));
}

// Runs in the constructor and again at the end of AddRowField, because labels and handlers belong
// to the field objects and must be set again when those are remade.
void TStdPayRecRuleDocForm::BindFields()
{
    const struct {
        const char* field;
        const char* label;
    } labels[] = {{"RULE", "Правило формирования"}, {"ACCOUNT", "Счет плательщика ПП"},
        {"DOCUMENTCLASS", "Класс документа"}, {"MBT_FLAG", "МБТ"}, {"ACCTYPE", "Тип счета"}, {"REMARK", "Примечание"}};
    for (const auto& l : labels)
        cds_->FieldByName(QString::fromLatin1(l.field)).DisplayLabel = QString::fromUtf8(l.label);
    cds_->FieldByName(QStringLiteral("ACCOUNT_ID")).OnChange = [this](Ndataset::TNField&) { cds_ACCOUNT_IDChange(); };
    cds_->FieldByName(QStringLiteral("ACCOUNT")).OnChange = [this](Ndataset::TNField&) { cds_ACCOUNTChange(); };
}

// New fields can only be appended, so inserting means dropping the tail and adding it back. With
// before = "ACCTYPE" on the base row, at is 5: ACCTYPE and REMARK are dropped, the new field takes
// index 5, and they return as 6 and 7. An empty name, or an index below zero, appends at the end.
void TStdPayRecRuleDocForm::AddRowField(const QString& name, TNFieldType type, int size, const QString& before)
{
    // Built before any row is loaded: moving the later fields loses no value.
    std::vector<Ndatastore::TNFieldDef> after;
    const int at = before.isEmpty() ? -1 : str->GetFieldIndex(before);
    if (at >= 0) {
        // Copied first, since the loop below removes these definitions from the store's own list.
        after.assign(str->FieldDefs().begin() + at, str->FieldDefs().end());
        for (const auto& def : after)
            str->DropFieldDef(def.Name);
    }
    str->AddFieldDef(name, type, size);
    for (const auto& def : after)
        str->AddFieldDef(def.Name, def.DataType, def.Size, def.Required);
    BindFields();
}

TLabel* TStdPayRecRuleDocForm::LabelOf(const TControl* control) const
{
    return StdPayRecRuleDoc_Form::LabelOf(this, control);
}

// A null control, or one without a label, changes just the field's caption.
void TStdPayRecRuleDocForm::SetFieldCaption(const QString& field, TWinControl* control, const QString& caption)
{
    cds_->FieldByName(field).DisplayLabel = caption;
    if (TLabel* label = control ? LabelOf(control) : nullptr)
        label->SetCaption(caption);
}

// Hiding cbxMbtFlag also changes behaviour: XMLToForm then unticks it and edtDocumentClassesChange
// ignores it.
void TStdPayRecRuleDocForm::ShowWithLabel(TControl* control, bool visible)
{
    control->SetVisible(visible);
    if (TLabel* label = LabelOf(control))
        label->SetVisible(visible);
}

// The edits belong to the form and are freed by the base destructor, after FDataSet is gone, so
// they let go of the data set here.
TStdPayRecRuleDocForm::~TStdPayRecRuleDocForm()
{
    for (TDBReferenceEdit* e : {edtAccType, edtDocumentClasses, edtAccount})
        e->SetDataSet(nullptr);
}

void TStdPayRecRuleDocForm::XMLToForm(const xml::Element& element)
{
    TStdDocumentForm::XMLToForm(element);
    SetCaption(IsNewDocument() ? QStringLiteral("Новое правило формирования")
                               : QStringLiteral("Редактирование правила формирования"));
    StdPayRecRuleDoc_Form::LoadRow(*this, *str, *cds_, element);
    // These two edits are not data-bound, so their text is copied from the row by hand.
    edtRule->SetText(cds_->FieldByName(QStringLiteral("RULE")).AsString());
    edtRemark->SetText(cds_->FieldByName(QStringLiteral("REMARK")).AsString());
    for (TDBReferenceEdit* e : {edtAccType, edtDocumentClasses, edtAccount})
        e->DataChanged();
    // Reads the class from the edit, so it must follow the DataChanged calls. An empty or
    // non-numeric value counts as 0 and leaves the box disabled.
    cbxMbtFlag->SetEnabled(StrToInt64Def(edtDocumentClasses->Value().toString(), 0) == dcPaymentRequest);
    cbxMbtFlag->SetChecked(cbxMbtFlag->Visible() && cds_->FieldByName(QStringLiteral("MBT_FLAG")).AsInteger() == 1);
    // Account types stay editable only when the rule has no account at all: a non-null ACCOUNT_ID
    // or a non-empty ACCOUNT locks them.
    edtAccType->SetReadOnly(!(cds_->FieldByName(QStringLiteral("ACCOUNT_ID")).IsNull()
        && cds_->FieldByName(QStringLiteral("ACCOUNT")).AsString().isEmpty()));
}

// Validate leaves the row posted, so it is reopened for ApplyMbtFlag and posted again before the
// store's row is exported.
void TStdPayRecRuleDocForm::FormToXML(xml::Element& element)
{
    cds_->Edit();
    ApplyMbtFlag();
    cds_->Post();
    TStdDocumentForm::FormToXML(element);
    str->GetXMLRow(0, element);
}

void TStdPayRecRuleDocForm::CheckRequiredFields()
{
    Client_utils::RequireField(cds_, QStringLiteral("DOCUMENTCLASS"), true);
    Client_utils::RequireField(cds_, QStringLiteral("RULE"), true);
    // Account types are required only while they can be chosen: a rule whose account
    // locks them must stay savable after an earlier check asked for them.
    Client_utils::RequireField(cds_, QStringLiteral("ACCTYPE"), !edtAccType->ReadOnly());
}

// Requirements are refreshed before the base check. Edit and Post then commit pending values, so
// ACCOUNT is read as it will be saved; "123;456" is refused with an exception.
void TStdPayRecRuleDocForm::Validate()
{
    CheckRequiredFields();
    TStdDocumentForm::Validate();
    cds_->Edit();
    cds_->Post();
    if (cds_->FieldByName(QStringLiteral("ACCOUNT")).AsString().contains(QLatin1Char(';'))) {
        // SetFocus raises on a control that cannot take focus, which would hide the message below.
        if (edtAccount->CanFocus())
            edtAccount->SetFocus();
        throw Exception(QStringLiteral("Счет не должен содержать \";\""));
    }
}

// The check box is not data-bound, so this is where its state reaches the row. The row must
// already be in edit mode.
void TStdPayRecRuleDocForm::ApplyMbtFlag()
{
    cds_->FieldByName(QStringLiteral("MBT_FLAG")).SetAsInteger(cbxMbtFlag->Checked() ? 1 : 0);
}

// Does nothing if the event is already handled, and leaves Handled false otherwise. With no class
// chosen, cls is 0.
void TStdPayRecRuleDocForm::edtDocumentClassesRefToEdit(TObject*, bool& Handled)
{
    if (Handled)
        return;
    const int64_t cls = StrToInt64Def(edtDocumentClasses->Value().toString(), 0);
    StdOrvane_Form::ClassDescriptionMenu(edtRule, cls, QStringLiteral("1"), QStringLiteral("0"));
}

// Moving from class 11 to another clears the tick, so MBT_FLAG is saved as 0; moving back enables
// the box without restoring the tick.
void TStdPayRecRuleDocForm::edtDocumentClassesChange(TObject*)
{
    if (!cbxMbtFlag->Visible())
        return;
    if (StrToInt64Def(edtDocumentClasses->Value().toString(), 0) == dcPaymentRequest) {
        cbxMbtFlag->SetEnabled(true);
    } else {
        cbxMbtFlag->SetEnabled(false);
        cbxMbtFlag->SetChecked(false);
    }
}

// A listed account dictates its type: the value is copied and the edit locked. A null id converts
// to 0 and, like an id not found, leaves the types empty and editable. Locate moves the current
// row of the StdDM data set.
void TStdPayRecRuleDocForm::cds_ACCOUNT_IDChange()
{
    const int64_t id = cds_->FieldByName(QStringLiteral("ACCOUNT_ID")).Value().toLongLong();
    Ndataset::TNDataSet& accounts = Std_dm::StdDM().cds_OrgAccount_();
    edtAccType->SetReadOnly(false);
    if (id != 0 && accounts.Locate(QStringLiteral("ID"), QVariant(qlonglong(id)))) {
        edtAccType->SetValue(accounts.FieldByName(QStringLiteral("ACCTYPE")).Value());
        edtAccType->SetReadOnly(true);
    } else {
        edtAccType->Clear();
    }
}

void TStdPayRecRuleDocForm::cds_ACCOUNTChange()
{
    // A listed account has priority: cds_ACCOUNT_IDChange has already set the type and lock.
    if (!cds_->FieldByName(QStringLiteral("ACCOUNT_ID")).IsNull())
        return;
    // A typed account has no known type, so the types are cleared and locked; erasing the text
    // unlocks them.
    if (!cds_->FieldByName(QStringLiteral("ACCOUNT")).AsString().isEmpty()) {
        edtAccType->Clear();
        edtAccType->SetReadOnly(true);
    } else {
        edtAccType->SetReadOnly(false);
    }
}
