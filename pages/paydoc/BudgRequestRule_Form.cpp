/*
 * Edits a rule that pairs a basis template with a set of accounts, kept as one row of an in-memory
 * store. The constructor declares the row and ties both edits to it, XMLToForm fills it, and
 * Validate and FormToXML post it. The result leaves as two attributes set on the element after the
 * base form has written its own part.
 */
#include "pages/paydoc/BudgRequestRule_Form.h"

#include "pages/base/StdPayRecRuleDoc_Form.h"
#include "pages/base/descriptionmenu.h"

#include "platform/client/client_utils.h"
#include "platform/vcl/layout.h"

using namespace vcl;
using Ndatastore::TNFieldType;

namespace {
// The document class whose descriptions the template menu is built for.
constexpr int dcPaymentRequest = 11;
}

// The data set works on the store, so FStore is declared before FDataSet and outlives it. The row
// is declared before LinkDataSet and before the edits are bound to its fields.
Tfrm_BudgRequestRule::Tfrm_BudgRequestRule(TComponent* AOwner)
    : TStdDocumentForm(AOwner), FStore(std::make_unique<Ndatastore::TNDataStore>()),
      FDataSet(std::make_unique<Ndataset::TNDataSet>(FStore.get()))
{
    SetName(QStringLiteral("frm_BudgRequestRule"));
    str = FStore.get();
    cds_ = FDataSet.get();
    str->UseHeadData = true;
    str->AddHeadField(QStringLiteral("RECORD_COUNT"), TNFieldType::ftInteger);
    // The account comes first: a rule without accounts is refused for them before
    // its template.
    StdPayRecRuleDoc_Form::DeclareRow(*str, *cds_,
        {{"ACCOUNT", TNFieldType::ftString, 10000, "Счет ФО"},
            {"RULE", TNFieldType::ftString, 1000, "Правило формирования основания"}},
        QStringLiteral("RULE;ACCOUNT"));
    Client_utils::LinkDataSet(this, cds_);

    TLayout lay(ClientPanel(), this);
    lay.MinSize(460, 0);
    ZuFieldLabel2 = lay.Add<Zucontrols::TZuFieldLabel>(
        QStringLiteral("ZuFieldLabel2"), QStringLiteral("Правило формирования основания"));
    ZuFieldLabel2->SetFieldName(QStringLiteral("RULE"));
    ZuFieldLabel2->SetRequired(true);
    edtRule = lay.Add<TEdit>(QStringLiteral("edtRule"));
    // The same limit as the RULE field, so the edit cannot take more text than the row can hold.
    edtRule->SetMaxLength(1000);
    ZuFieldLabel2->SetFocusControl(edtRule);
    StdPayRecRuleDoc_Form::BindTextToField(edtRule, cds_, QStringLiteral("RULE"));
    ZuFieldLabel1 = lay.Add<Zucontrols::TZuFieldLabel>(QStringLiteral("ZuFieldLabel1"), QStringLiteral("Счет ФО"));
    ZuFieldLabel1->SetFieldName(QStringLiteral("ACCOUNT"));
    ZuFieldLabel1->SetRequired(true);
    edtAccount = lay.Add<TExDBReferenceEdit>(QStringLiteral("edtAccount"));
    // Key and shown text are both the account number, so the row stores numbers and no ids.
    // Several accounts can be chosen into the one ACCOUNT field, which is why it is declared with
    // 10000 characters.
    edtAccount->SetReference(
        QStringLiteral("ORGACCOUNT"), QStringLiteral("ACCOUNT_NUMBER"), QStringLiteral("ACCOUNT_NUMBER"));
    edtAccount->SetRefParams(QStringLiteral("MULTISELECT=1,\"ACC_Types=2,3,5\""));
    edtAccount->SetDataSet(cds_);
    edtAccount->SetDataField(QStringLiteral("ACCOUNT"));
    edtAccount->SetAltField(QStringLiteral("ACCOUNT"));
    ZuFieldLabel1->SetFocusControl(edtAccount);
}

// Unbinds the edit before the data set, a member of this class, is destroyed ahead of the
// TStdDocumentForm part.
Tfrm_BudgRequestRule::~Tfrm_BudgRequestRule() { edtAccount->SetDataSet(nullptr); }

void Tfrm_BudgRequestRule::Init(const QString& objectName, IClientObject* obj, const QString& params)
{
    TStdDocumentForm::Init(objectName, obj, params);
    // The class never changes here, so the menu is added once and not rebuilt as in the bank
    // naming rule editor.
    StdOrvane_Form::AddDescriptionMenu(edtRule, dcPaymentRequest, QStringLiteral("1"), QStringLiteral("0"));
}

void Tfrm_BudgRequestRule::XMLToForm(const xml::Element& element)
{
    TStdDocumentForm::XMLToForm(element);
    SetCaption(IsNewDocument() ? QStringLiteral("Новое правило формирования основания")
                               : QStringLiteral("Редактирование правила формирования основания"));
    StdPayRecRuleDoc_Form::LoadRow(*this, *str, *cds_, element);
    // Both edits are brought up to date by hand once the row is loaded: the template by copying
    // its text, the account by telling the bound edit to read its field again.
    edtRule->SetText(cds_->FieldByName(QStringLiteral("RULE")).AsString());
    edtAccount->DataChanged();
}

void Tfrm_BudgRequestRule::Validate()
{
    Client_utils::RequireField(cds_, QStringLiteral("ACCOUNT"), true);
    Client_utils::RequireField(cds_, QStringLiteral("RULE"), true);
    TStdDocumentForm::Validate();
    // Posted here, so an empty field is refused while the editor is still open.
    cds_->Edit();
    cds_->Post();
}

void Tfrm_BudgRequestRule::FormToXML(xml::Element& element)
{
    TStdDocumentForm::FormToXML(element);
    // Posted again, because the row may have been edited since Validate. An empty field gives an
    // empty attribute, not a missing one.
    cds_->Edit();
    cds_->Post();
    element.setAttribute(QStringLiteral("RULE"), cds_->FieldByName(QStringLiteral("RULE")).AsString());
    element.setAttribute(QStringLiteral("ACCOUNT"), cds_->FieldByName(QStringLiteral("ACCOUNT")).AsString());
}

void TBudgRequestRuleDoc::InternalInit()
{
    TStdDocument::InternalInit();
    auto* form = new Tfrm_BudgRequestRule;
    SetForm(form);
    form->Init(QStringLiteral("BUDGREQUESTRULE"), Intf(), Params());
}
