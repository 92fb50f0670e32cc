/*
 * Extends the bank naming rule editor for class 13 on the recipient side with treasury controls. A
 * change of the account, its type, the class or the default box takes a fresh snapshot of the
 * controls, and the UfkAccRules functions decide from it what is locked. The row and its storage
 * stay with the base editor, whose virtual handlers are extended here. During a load the treasury
 * rules stand still.
 */
#include "pages/paydoc/BankNameRecRule_Form.h"

#include "platform/rtl/sysutils.h"
#include "platform/vcl/layout.h"

using namespace vcl;
using Ndatastore::TNFieldType;

Tfrm_BankNameRecRule::Tfrm_BankNameRecRule(TComponent* AOwner) : Tfrm_BankNameRule(AOwner)
{
    SetName(QStringLiteral("frm_BankNameRecRule"));
    SetContext(13, true);
    // The row needs these fields before AddUfkControls gets cds_ to build the controls on.
    AddRowField(QStringLiteral("UFK_ACCTYPE"), TNFieldType::ftString, 255);
    AddRowField(QStringLiteral("UFK_ACC_ID"), TNFieldType::ftLargeint);
    AddRowField(QStringLiteral("FOFKFLAG"), TNFieldType::ftInteger);

    TLayout lay(ClientPanel(), this);
    const UfkAccRules::TUfkControls ufk = UfkAccRules::AddUfkControls(lay, cds_);
    edtUfkAccType = ufk.ufkAccType;
    edtUFKAcc = ufk.ufkAccount;
    cbxFOonFK = ufk.foOnFk;

    // The base editor leaves these events free. The class and default-box events are already
    // hooked there and arrive through the overrides below.
    edtAccount->OnChange = [this](TObject* s) { edtAccountChange(s); };
    edtUFKAcc->OnChange = [this](TObject* s) { edtAccountChange(s); };
    edtAccType->OnChange = [this](TObject* s) { edtAccTypeChange(s); };
    edtUfkAccType->OnChange = [this](TObject* s) { edtUfkAccTypeChange(s); };
}

Tfrm_BankNameRecRule::~Tfrm_BankNameRecRule()
{
    // The data set belongs to the base editor and is destroyed before its TStdDocumentForm part,
    // so the edits let go of it first.
    edtUfkAccType->SetDataSet(nullptr);
    edtUFKAcc->SetDataSet(nullptr);
}

void Tfrm_BankNameRecRule::XMLToForm(const xml::Element& element)
{
    // Loading sets controls one by one. The flag keeps the rules from judging a half-filled form,
    // and it is dropped on an exception too, or they would stay off.
    FLoading = true;
    try {
        Tfrm_BankNameRule::XMLToForm(element);
    } catch (...) {
        FLoading = false;
        throw;
    }
    FLoading = false;
    for (TDBReferenceEdit* e : {edtUfkAccType, edtUFKAcc})
        if (!e->ReadOnly())
            e->DataChanged();
    cbxFOonFK->SetChecked(element.getAttribute(QStringLiteral("FOFKFLAG")) == QLatin1String("1"));
}

UfkAccRules::TUfkState Tfrm_BankNameRecRule::UfkState() const
{
    return UfkAccRules::StateOf(ClassOf(), *edtAccType, *edtAccount, {edtUfkAccType, edtUFKAcc, cbxFOonFK});
}

void Tfrm_BankNameRecRule::ApplyUfkRules()
{
    if (FLoading)
        return;
    // UfkState is read again for each control, so a change made by one step counts in the next.
    if (edtUfkAccType->Visible())
        UfkAccRules::SetEditLocked(*edtUfkAccType, !UfkAccRules::UfkAccTypeEditable(UfkState()));
    if (edtUFKAcc->Visible())
        UfkAccRules::SetEditLocked(*edtUFKAcc, !UfkAccRules::UfkAccountEditable(UfkState()));
    if (cbxFOonFK->Visible())
        UfkAccRules::ApplyFoOnFk(*cbxFOonFK, UfkAccRules::FoOnFkEnabled(UfkState()));
}

void Tfrm_BankNameRecRule::edtDocumentClassesChange(TObject* Sender)
{
    Tfrm_BankNameRule::edtDocumentClassesChange(Sender);
    ApplyUfkRules();
}

void Tfrm_BankNameRecRule::edtAccountChange(TObject*) { ApplyUfkRules(); }

void Tfrm_BankNameRecRule::edtAccTypeChange(TObject*) { ApplyUfkRules(); }

void Tfrm_BankNameRecRule::cbDefaultClick(TObject* Sender)
{
    // The base goes first: it clears the account and type that the rules then look at.
    Tfrm_BankNameRule::cbDefaultClick(Sender);
    ApplyUfkRules();
}

void Tfrm_BankNameRecRule::edtUfkAccTypeChange(TObject*)
{
    if (FLoading)
        return;
    if (cbxFOonFK->Visible())
        UfkAccRules::ApplyFoOnFk(*cbxFOonFK, UfkAccRules::FoOnFkEnabled(UfkState()));
    if (edtAccount->Visible())
        UfkAccRules::SetEditLocked(*edtAccount, UfkAccRules::AccountReadOnly(UfkState()));
}

void Tfrm_BankNameRecRule::ControlsToFields()
{
    Tfrm_BankNameRule::ControlsToFields();
    cds_->FieldByName(QStringLiteral("FOFKFLAG")).SetAsInteger(cbxFOonFK->Checked() ? 1 : 0);
}

void TBankNameRecRuleDoc::InternalInit()
{
    TStdDocument::InternalInit();
    auto* form = new Tfrm_BankNameRecRule;
    SetForm(form);
    form->SetContext(13, true);
    form->Init(QStringLiteral("BANKNAMERULE"), Intf(), Params());
}
