/*
 * Edits one rule as a single row of an in-memory data set. The two reference edits work on the
 * row's fields directly, while the check box and the combo reach them through click and change
 * handlers and the memo through a binding. XMLToForm fills the row and then shows it, Validate
 * checks and posts it, and FormToXML posts it again and writes it to the element. The document
 * class at the end creates the form and initialises it.
 */
#include "pages/paydoc/OutPayOrderRecAccountRuleDoc_Form.h"

#include "pages/base/StdPayRecRuleDoc_Form.h"
#include "pages/paydoc/OutPayOrderRecAccountRule_Form.h"

#include "platform/client/client_utils.h"
#include "platform/vcl/layout.h"

using namespace vcl;
using Ndatastore::TNFieldType;

// The data set is built over the store's pointer, so the store has to exist first. The header
// declares the two members in that order, which also destroys the data set before the store.
TOutPayOrderRecAccountRuleDocForm::TOutPayOrderRecAccountRuleDocForm(TComponent* AOwner)
    : TStdDocumentForm(AOwner), FStore(std::make_unique<Ndatastore::TNDataStore>()),
      FDataSet(std::make_unique<Ndataset::TNDataSet>(FStore.get()))
{
    SetName(QStringLiteral("OutPayOrderRecAccountRuleDocForm"));
    SetCaption(QStringLiteral("Правило получения счета"));
    str = FStore.get();
    cds_ = FDataSet.get();
    // ACCOUNT_ID_LIST carries no caption because it holds ids; ACCOUNT is the readable
    // counterpart. The duplicate check of the rule list compares the ids, and Validate looks at
    // ACCOUNT, so the two fields have to be filled and cleared together.
    StdPayRecRuleDoc_Form::DeclareRow(*str, *cds_,
        {{"DOCUMENTCLASS", TNFieldType::ftString, 255, "Класс документа"},
            {"ACCOUNT_ID_LIST", TNFieldType::ftString, 255, nullptr},
            {"ACCOUNT", TNFieldType::ftString, 255, "Счета получателя родительского документа"},
            {"DEFAULT", TNFieldType::ftInteger, 0, "По умолчанию"},
            {"RULE", TNFieldType::ftInteger, 0, "Правило получения счета"},
            {"REMARK", TNFieldType::ftString, 255, "Примечание"}});
    Client_utils::LinkDataSet(this, cds_);

    TLayout lay(ClientPanel(), this);
    lay.MinSize(460, 0);
    edtDocumentClasses = lay.Labeled<TDBReferenceEdit>(
        QStringLiteral("edtDocumentClasses"), QStringLiteral("Класс документа"), TLabelPos::Above);
    edtDocumentClasses->SetReference(QStringLiteral("DOCUMENTCLASS"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    edtDocumentClasses->SetRefParams(
        QStringLiteral("\"ID_LIST=6,11,12,20,21,36,43,52,56,63,75,80,93,110,111,118,156\""));
    edtDocumentClasses->SetDataSet(cds_);
    edtDocumentClasses->SetDataField(QStringLiteral("DOCUMENTCLASS"));
    chkDefault = lay.Add<TCheckBox>(QStringLiteral("chkDefault"), QStringLiteral("По умолчанию:"));
    edtAccount = lay.Labeled<TDBReferenceEdit>(
        QStringLiteral("edtAccount"), QStringLiteral("Счета получателя родительского документа"), TLabelPos::Above);
    edtAccount->SetReference(QStringLiteral("ORGACCOUNT"), QStringLiteral("ID"), QStringLiteral("ACCOUNT_NUMBER"));
    edtAccount->SetRefParams(QStringLiteral("\"MULTISELECT=1\",\"ACC_Types=5,7,8,9\""));
    edtAccount->SetDataSet(cds_);
    // One choice feeds two fields: the ids go to ACCOUNT_ID_LIST and the shown numbers to ACCOUNT.
    edtAccount->SetDataField(QStringLiteral("ACCOUNT_ID_LIST"));
    edtAccount->SetAltField(QStringLiteral("ACCOUNT"));
    cmbRule = lay.Labeled<TComboBox>(
        QStringLiteral("cmbRule"), QStringLiteral("Правило получения счета"), TLabelPos::Above);
    cmbRule->SetStyle(TComboBoxStyle::csDropDownList);
    edtRemark = lay.Labeled<TMemo>(QStringLiteral("edtRemark"), QStringLiteral("Примечание"), TLabelPos::Above);
    edtRemark->SetMaxLength(255);
    StdPayRecRuleDoc_Form::BindTextToField(edtRemark, cds_, QStringLiteral("REMARK"));

    // These two controls are not tied to the data set, so without the handlers a user's choice
    // would not reach the row at once.
    chkDefault->OnClick = [this](TObject* s) { chkDefaultClick(s); };
    cmbRule->OnChange = [this](TObject* s) { cmbRuleChange(s); };
}

TOutPayOrderRecAccountRuleDocForm::~TOutPayOrderRecAccountRuleDocForm()
{
    // The edits belong to the form and outlive FDataSet, because members are destroyed before the
    // base class releases its components. Detaching them here keeps them from holding a dangling
    // data set pointer.
    for (TDBReferenceEdit* e : {edtDocumentClasses, edtAccount})
        e->SetDataSet(nullptr);
}

void TOutPayOrderRecAccountRuleDocForm::Init(const QString& objectName, IClientObject* obj, const QString& params)
{
    TStdDocumentForm::Init(objectName, obj, params);
    // The position of an item is the stored RULE value, so the items must stay in the order 0, 1
    // and be present before XMLToForm selects one. Clearing first keeps a repeated Init from
    // doubling them.
    cmbRule->Items().Clear();
    cmbRule->Items().Add(OutPayOrderRecAccountRule_Form::RuleText(QStringLiteral("0")));
    cmbRule->Items().Add(OutPayOrderRecAccountRule_Form::RuleText(QStringLiteral("1")));
}

void TOutPayOrderRecAccountRuleDocForm::XMLToForm(const xml::Element& element)
{
    TStdDocumentForm::XMLToForm(element);
    SetCaption(IsNewDocument() ? QStringLiteral("Новое правило формирования счета получателя")
                               : QStringLiteral("Редактирование правила формирования счета получателя"));
    StdPayRecRuleDoc_Form::LoadRow(*this, *str, *cds_, element);
    Ndataset::TNField& rule = cds_->FieldByName(QStringLiteral("RULE"));
    // A new rule starts as a non-default one. With nothing chosen in the combo the index is -1,
    // and that goes into RULE as it is; Validate later turns it into an empty field.
    if (IsNewDocument()) {
        cds_->FieldByName(QStringLiteral("DEFAULT")).SetAsInteger(0);
        rule.SetAsInteger(cmbRule->ItemIndex());
    } else {
        // An index outside the items shows no choice; the stored value stays.
        cmbRule->SetItemIndex(rule.IsNull() ? -1 : rule.AsInteger());
    }
    edtDocumentClasses->DataChanged();
    edtAccount->DataChanged();
    edtRemark->SetText(cds_->FieldByName(QStringLiteral("REMARK")).AsString());
    const bool isDefault = cds_->FieldByName(QStringLiteral("DEFAULT")).AsInteger() != 0;
    // Showing the stored state changes nothing in the row.
    FLoading = true;
    // Setting the box can run chkDefaultClick. Without the flag, loading a default rule would put
    // the row into edit and clear its accounts.
    chkDefault->SetChecked(isDefault);
    FLoading = false;
    edtAccount->SetReadOnly(isDefault);
}

void TOutPayOrderRecAccountRuleDocForm::chkDefaultClick(TObject*)
{
    if (FLoading)
        return;
    cds_->Edit();
    const bool isDefault = chkDefault->Checked();
    cds_->FieldByName(QStringLiteral("DEFAULT")).SetAsInteger(isDefault ? 1 : 0);
    if (isDefault) {
        // The edit is unlocked before it is cleared and locked again at the end of the method.
        // Both fields are then cleared directly too, so a default rule keeps neither ids nor
        // numbers, whatever the edit itself writes.
        edtAccount->SetReadOnly(false);
        edtAccount->Clear();
        cds_->FieldByName(QStringLiteral("ACCOUNT_ID_LIST")).Clear();
        cds_->FieldByName(QStringLiteral("ACCOUNT")).Clear();
    }
    edtAccount->SetReadOnly(isDefault);
}

void TOutPayOrderRecAccountRuleDocForm::cmbRuleChange(TObject*)
{
    cds_->Edit();
    cds_->FieldByName(QStringLiteral("RULE")).SetAsInteger(cmbRule->ItemIndex());
}

void TOutPayOrderRecAccountRuleDocForm::Validate()
{
    Client_utils::RequireField(cds_, QStringLiteral("DOCUMENTCLASS"), true);
    // Accounts are demanded only when DEFAULT is 0, since a default rule has none by definition.
    Client_utils::RequireField(
        cds_, QStringLiteral("ACCOUNT"), cds_->FieldByName(QStringLiteral("DEFAULT")).AsInteger() == 0);
    Ndataset::TNField& rule = cds_->FieldByName(QStringLiteral("RULE"));
    // "No choice" may sit in the row as -1, which is not an empty value. It is cleared first so
    // that the required-field check below sees the field as missing; 0 and 1 pass through
    // untouched.
    if (!rule.IsNull() && rule.AsInteger() < 0) {
        cds_->Edit();
        rule.Clear();
    }
    Client_utils::RequireField(cds_, QStringLiteral("RULE"), true);
    TStdDocumentForm::Validate();
    cds_->Edit();
    cds_->Post();
}

void TOutPayOrderRecAccountRuleDocForm::FormToXML(xml::Element& element)
{
    cds_->Edit();
    // Only a choice in the list writes the rule: a stored value the list has no item
    // for stays as it was.
    if (cmbRule->ItemIndex() >= 0)
        cds_->FieldByName(QStringLiteral("RULE")).SetAsInteger(cmbRule->ItemIndex());
    // The row is posted before GetXMLRow so that the pending changes are in the store when row 0,
    // the one being edited, is written out.
    cds_->Post();
    TStdDocumentForm::FormToXML(element);
    str->GetXMLRow(0, element);
}

void TOutPayOrderRecAccountRuleDoc::InternalInit()
{
    TStdDocument::InternalInit();
    auto* form = new TOutPayOrderRecAccountRuleDocForm;
    SetForm(form);
    form->Init(QStringLiteral("OUTPAYORDERRECACCOUNTRULEDOC"), Intf(), Params());
}
