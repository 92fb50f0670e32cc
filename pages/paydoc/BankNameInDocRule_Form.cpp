/*
 * Edits one bank naming rule held as a single row in a private store and dataset. The two
 * reference edits are bound to the row, while the two combo boxes are not, so their indexes are
 * copied by hand on load and on every change. A change of class or account type goes through the
 * row's field events to decide whether the document kind applies. Saving checks the required
 * fields, posts the row and writes it to the XML element.
 */
#include "pages/paydoc/BankNameInDocRule_Form.h"

#include "pages/base/StdPayRecRuleDoc_Form.h"
#include "pages/paydoc/BankNameInDocRuleList_Form.h"

#include "platform/client/client_utils.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/layout.h"

using namespace vcl;
using Ndatastore::TNFieldType;

namespace BankNameInDocRule_Form {
// Reading as numbers makes " 195 " match as well as "195"; empty or non-numeric text becomes 0 and
// never matches.
bool PaydocCodeApplies(const QString& documentClass, const QString& accType)
{
    return StrToInt64Def(documentClass.trimmed(), 0) == 195 && StrToInt64Def(accType.trimmed(), 0) == 5;
}
} // namespace BankNameInDocRule_Form

// The dataset is built on the store, so FStore must stay declared before FDataSet: members are
// created in that order and destroyed in reverse.
TBankNameInDocRuleForm::TBankNameInDocRuleForm(TComponent* AOwner)
    : TStdDocumentForm(AOwner), FStore(std::make_unique<Ndatastore::TNDataStore>()),
      FDataSet(std::make_unique<Ndataset::TNDataSet>(FStore.get()))
{
    SetName(QStringLiteral("BankNameInDocRuleForm"));
    // str and cds_ are plain aliases; the unique_ptr members keep ownership.
    str = FStore.get();
    cds_ = FDataSet.get();
    StdPayRecRuleDoc_Form::DeclareRow(*str, *cds_,
        {{"DOCUMENTCLASS", TNFieldType::ftString, 255, "Класс документа"},
            {"ACCTYPE", TNFieldType::ftString, 255, "Тип счета"},
            {"RULE", TNFieldType::ftInteger, 0, "Порядок заполнения"},
            {"PAYDOC_CODE", TNFieldType::ftInteger, 0, "Тип документа в ФК"}});
    Client_utils::LinkDataSet(this, cds_);

    TLayout lay(ClientPanel(), this);
    lay.MinSize(420, 0);
    edtDocumentClasses = lay.Labeled<TDBReferenceEdit>(
        QStringLiteral("edtDocumentClasses"), QStringLiteral("Класс документа"), TLabelPos::Above);
    edtDocumentClasses->SetReference(QStringLiteral("DOCUMENTCLASS"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    // Class 195 has to stay in this list, as it is the only one for which the document kind can be
    // chosen.
    edtDocumentClasses->SetRefParams(QStringLiteral("\"ID_LIST=11,43,75,80,118,194,195\""));
    edtDocumentClasses->SetDataSet(cds_);
    edtDocumentClasses->SetDataField(QStringLiteral("DOCUMENTCLASS"));
    edtAccType
        = lay.Labeled<TDBReferenceEdit>(QStringLiteral("edtAccType"), QStringLiteral("Тип счета"), TLabelPos::Above);
    edtAccType->SetReference(QStringLiteral("ORGACCTYPE"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    edtAccType->SetDataSet(cds_);
    edtAccType->SetDataField(QStringLiteral("ACCTYPE"));
    cmbPaydocCode = lay.Labeled<TComboBox>(
        QStringLiteral("cmbPaydocCode"), QStringLiteral("Тип документа в ФК"), TLabelPos::Above);
    cmbPaydocCode->SetStyle(TComboBoxStyle::csDropDownList);
    // Items are added in index order because the item index itself is what the row stores.
    for (const QString& item : BankNameInDocRuleList_Form::PaydocCodeItems())
        cmbPaydocCode->Items().Add(item);
    cmbRule = lay.Labeled<TComboBox>(QStringLiteral("cmbRule"), QStringLiteral("Порядок заполнения"), TLabelPos::Above);
    cmbRule->SetStyle(TComboBoxStyle::csDropDownList);
    for (const QString& item : BankNameInDocRuleList_Form::RuleItems())
        cmbRule->Items().Add(item);

    // The code rule runs once the edit's choice is in the row: clearing the code
    // refreshes the row's edits from their fields.
    cds_->FieldByName(QStringLiteral("DOCUMENTCLASS")).OnChange
        = [this](Ndataset::TNField&) { edtDocumentClassesChange(edtDocumentClasses); };
    cds_->FieldByName(QStringLiteral("ACCTYPE")).OnChange
        = [this](Ndataset::TNField&) { edtAccTypeChange(edtAccType); };
    // These handlers are the only route from the user's choice in the combo boxes to the row.
    cmbPaydocCode->OnChange = [this](TObject* s) { cmbPaydocCodeChange(s); };
    cmbRule->OnChange = [this](TObject* s) { cmbRuleChange(s); };
}

// The dataset is a member and is destroyed before the base part of the form, so the edits are
// detached first and keep no pointer to a dead dataset.
TBankNameInDocRuleForm::~TBankNameInDocRuleForm()
{
    for (TDBReferenceEdit* e : {edtDocumentClasses, edtAccType})
        e->SetDataSet(nullptr);
}

void TBankNameInDocRuleForm::XMLToForm(const xml::Element& element)
{
    TStdDocumentForm::XMLToForm(element);
    SetCaption(IsNewDocument() ? QStringLiteral("Новое правило формирования наименования банка")
                               : QStringLiteral("Редактирование правила формирования наименования банка"));
    StdPayRecRuleDoc_Form::LoadRow(*this, *str, *cds_, element);
    // The edits are refreshed from the loaded row here because ApplyPaydocCodeRule reads their
    // values, not the fields.
    edtDocumentClasses->DataChanged();
    edtAccType->DataChanged();
    const Ndataset::TNField& code = cds_->FieldByName(QStringLiteral("PAYDOC_CODE"));
    // Null must become -1, no selection; reading it as a number could pass for item 0, a real
    // choice.
    cmbPaydocCode->SetItemIndex(code.IsNull() ? -1 : code.AsInteger());
    const Ndataset::TNField& rule = cds_->FieldByName(QStringLiteral("RULE"));
    cmbRule->SetItemIndex(rule.IsNull() ? -1 : rule.AsInteger());
    // Runs last, so a code stored with a class and account type that do not take one is cleared on
    // load.
    ApplyPaydocCodeRule();
}

// Class 195 with account type 5 enables the list and leaves the code alone. Changing the type to 2
// then empties the field, deselects the item and greys the list, so no hidden code stays in the
// row.
void TBankNameInDocRuleForm::ApplyPaydocCodeRule()
{
    if (BankNameInDocRule_Form::PaydocCodeApplies(
            edtDocumentClasses->Value().toString(), edtAccType->Value().toString())) {
        cmbPaydocCode->SetEnabled(true);
        cmbPaydocCode->SetColor(clWindow);
        return;
    }
    cds_->Edit();
    Ndataset::TNField& code = cds_->FieldByName(QStringLiteral("PAYDOC_CODE"));
    // Clearing only a filled field avoids a needless change and the refresh of the edits that
    // follows it.
    if (!code.IsNull())
        code.Clear();
    cmbPaydocCode->SetItemIndex(-1);
    cmbPaydocCode->SetEnabled(false);
    cmbPaydocCode->SetColor(clBtnFace);
}

void TBankNameInDocRuleForm::edtDocumentClassesChange(TObject*) { ApplyPaydocCodeRule(); }
void TBankNameInDocRuleForm::edtAccTypeChange(TObject*) { ApplyPaydocCodeRule(); }

// Picking the second item stores 1; with no selection the index is -1 and the field becomes null
// rather than -1.
void TBankNameInDocRuleForm::ListChanged(TComboBox* list, const QString& field)
{
    cds_->Edit();
    if (list->ItemIndex() >= 0)
        cds_->FieldByName(field).SetAsInteger(list->ItemIndex());
    else
        cds_->FieldByName(field).Clear();
}

void TBankNameInDocRuleForm::cmbPaydocCodeChange(TObject*)
{
    ListChanged(cmbPaydocCode, QStringLiteral("PAYDOC_CODE"));
}
void TBankNameInDocRuleForm::cmbRuleChange(TObject*) { ListChanged(cmbRule, QStringLiteral("RULE")); }

void TBankNameInDocRuleForm::CheckRequiredFields()
{
    Client_utils::RequireField(cds_, QStringLiteral("DOCUMENTCLASS"), true);
    Client_utils::RequireField(cds_, QStringLiteral("ACCTYPE"), true);
    // The enabled state set by ApplyPaydocCodeRule doubles as the condition here, so the code is
    // demanded exactly when the user can choose it.
    Client_utils::RequireField(cds_, QStringLiteral("PAYDOC_CODE"), cmbPaydocCode->Enabled());
    Client_utils::RequireField(cds_, QStringLiteral("RULE"), true);
}

void TBankNameInDocRuleForm::Validate()
{
    // The required fields are checked before the base validation and before the row is posted.
    CheckRequiredFields();
    TStdDocumentForm::Validate();
    cds_->Edit();
    cds_->Post();
}

void TBankNameInDocRuleForm::FormToXML(xml::Element& element)
{
    cds_->Edit();
    // The hook runs between Edit and Post, so an override can still change fields and have them
    // included in the XML.
    BeforePost();
    cds_->Post();
    TStdDocumentForm::FormToXML(element);
    // The row is taken from the store, not the dataset, so it must be posted first; the form keeps
    // its one rule in row 0.
    str->GetXMLRow(0, element);
}

// The form is attached to the document before Init hands it the document's interface and
// parameters.
void TBankNameInDocRuleDoc::InternalInit()
{
    TStdDocument::InternalInit();
    auto* form = new TBankNameInDocRuleForm;
    SetForm(form);
    form->Init(QStringLiteral("BANKNAMEINDOCRULE"), Intf(), Params());
}
