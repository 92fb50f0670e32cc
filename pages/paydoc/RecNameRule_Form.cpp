/*
 * Extends the base rule editor with treasury account controls and two check boxes, whose
 * availability depends on the rest of the row. UfkState gathers the class, account types and
 * accounts into one state, and the Rule methods turn the answers of UfkAccRules for that state
 * into locked or enabled controls. Change events rerun the rules that their handler names, but
 * stay silent while XMLToForm loads a row. The check boxes are not bound to the row: XMLToForm
 * reads them from the element and ApplyMbtFlag writes them back.
 */
#include "pages/paydoc/RecNameRule_Form.h"

#include "pages/base/descriptionmenu.h"

#include "platform/client/client_utils.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/layout.h"

using namespace vcl;
using Ndatastore::TNFieldType;

Tfrm_RecNameRule::Tfrm_RecNameRule(TComponent* AOwner) : TStdPayRecRuleDocForm(AOwner)
{
    SetName(QStringLiteral("frm_RecNameRule"));
    AddRowField(QStringLiteral("UFK_ACCTYPE"), TNFieldType::ftString, 255);
    AddRowField(QStringLiteral("UFK_ACC_ID"), TNFieldType::ftLargeint);
    AddRowField(QStringLiteral("FOFKFLAG"), TNFieldType::ftInteger);
    AddRowField(QStringLiteral("CREDENTIALS_FLAG"), TNFieldType::ftInteger);

    TLayout lay(ClientPanel(), this);
    const UfkAccRules::TUfkControls ufk = UfkAccRules::AddUfkControls(lay, cds_);
    edtUfkAccType = ufk.ufkAccType;
    edtUFKAcc = ufk.ufkAccount;
    cbxFOonFK = ufk.foOnFk;
    cbxCredentials = lay.Add<TCheckBox>(QStringLiteral("cbxCredentials"), QStringLiteral("Переданные полномочия ПБС"));
    cbxCredentials->SetEnabled(false);

    cbxMbtFlag->SetVisible(false);
    edtDocumentClasses->SetRefParams(
        QStringLiteral("ID_LIST=6,11,12,21,43,52,56,75,80,93,110,111,118,156,194,195,196,203,233"));
    SetFieldCaption(QStringLiteral("ACCOUNT"), edtAccount, QStringLiteral("Счет получателя"));
    SetFieldCaption(QStringLiteral("RULE"), edtRule, QStringLiteral("Правило формирования получателя"));
    SetFieldCaption(QStringLiteral("UFK_ACCTYPE"), edtUfkAccType, QStringLiteral("Тип счета УФК"));
    SetFieldCaption(QStringLiteral("UFK_ACC_ID"), edtUFKAcc, QStringLiteral("Счет УФК"));
    SetFieldCaption(QStringLiteral("FOFKFLAG"), nullptr, QStringLiteral("ЛСФО на р/с ФК"));
    SetFieldCaption(QStringLiteral("CREDENTIALS_FLAG"), nullptr, QStringLiteral("Переданные полномочия ПБС"));

    edtDocumentClasses->RefToEdit = [this](TObject* s, bool& h) { edtDocumentClassesRefToEdit(s, h); };
    // The class is watched on the row field, not on the edit, because UfkState reads the field.
    // Both account edits below share one handler.
    cds_->FieldByName(QStringLiteral("DOCUMENTCLASS")).OnChange
        = [this](Ndataset::TNField&) { cds_DOCUMENTCLASSChange(); };
    edtAccType->OnChange = [this](TObject* s) { edtAccTypeChange(s); };
    edtAccount->OnChange = [this](TObject* s) { edtAccountChange(s); };
    edtUFKAcc->OnChange = [this](TObject* s) { edtAccountChange(s); };
    edtUfkAccType->OnChange = [this](TObject* s) { edtUfkAccTypeChange(s); };
}

void Tfrm_RecNameRule::XMLToForm(const xml::Element& element)
{
    // The base fills the fields one by one, and a rule run halfway would judge a mixture of old
    // and new values. The handlers therefore return early until the load is over.
    FLoading = true;
    try {
        TStdPayRecRuleDocForm::XMLToForm(element);
    } catch (...) {
        // Without this reset a failed load would leave the change handlers muted for the rest of
        // the form's life.
        FLoading = false;
        throw;
    }
    FLoading = false;
    SetCaption(IsNewDocument() ? QStringLiteral("Новое правило формирования получателя")
                               : QStringLiteral("Редактирование правило формирования получателя"));
    // A missing attribute or any value other than "1" gives an unticked box.
    cbxFOonFK->SetChecked(element.getAttribute(QStringLiteral("FOFKFLAG")) == QLatin1String("1"));
    cbxCredentials->SetChecked(element.getAttribute(QStringLiteral("CREDENTIALS_FLAG")) == QLatin1String("1"));
    // The rules run after the boxes are set, so they can still correct them: a row of class 12
    // with CREDENTIALS_FLAG "1" ends up unticked, and ApplyMbtFlag then stores 0.
    RuleUfkAccType();
    RuleUfkAccount();
    RuleFoOnFk();
    RuleCredentials();
}

void Tfrm_RecNameRule::ApplyMbtFlag()
{
    // The base applies its own part first; the two marks are then stored as 1 or 0, never left
    // empty.
    TStdPayRecRuleDocForm::ApplyMbtFlag();
    cds_->FieldByName(QStringLiteral("FOFKFLAG")).SetAsInteger(cbxFOonFK->Checked() ? 1 : 0);
    cds_->FieldByName(QStringLiteral("CREDENTIALS_FLAG")).SetAsInteger(cbxCredentials->Checked() ? 1 : 0);
}

UfkAccRules::TUfkState Tfrm_RecNameRule::UfkState() const
{
    // The class field: the edit shows it, and it is already set when its change runs.
    return UfkAccRules::StateOf(StrToInt64Def(cds_->FieldByName(QStringLiteral("DOCUMENTCLASS")).AsString(), 0),
        *edtAccType, *edtAccount, {edtUfkAccType, edtUFKAcc, cbxFOonFK});
}

void Tfrm_RecNameRule::RuleUfkAccType()
{
    // SetEditLocked takes "locked" while the rule answers "editable", hence the negation, here and
    // in RuleUfkAccount.
    if (edtUfkAccType->Visible())
        UfkAccRules::SetEditLocked(*edtUfkAccType, !UfkAccRules::UfkAccTypeEditable(UfkState()));
}

void Tfrm_RecNameRule::RuleUfkAccount()
{
    if (edtUFKAcc->Visible())
        UfkAccRules::SetEditLocked(*edtUFKAcc, !UfkAccRules::UfkAccountEditable(UfkState()));
}

void Tfrm_RecNameRule::RuleAccount()
{
    // AccountReadOnly already answers in the sense of "locked", so it is passed on without
    // negation.
    if (edtAccount->Visible())
        UfkAccRules::SetEditLocked(*edtAccount, UfkAccRules::AccountReadOnly(UfkState()));
}

void Tfrm_RecNameRule::RuleFoOnFk()
{
    if (cbxFOonFK->Visible())
        UfkAccRules::ApplyFoOnFk(*cbxFOonFK, UfkAccRules::FoOnFkEnabled(UfkState()));
}

void Tfrm_RecNameRule::RuleCredentials()
{
    // Only class 11 allows the mark, whereas the payer rule editor also accepts 110. Empty or
    // non-numeric class text counts as 0 and clears the tick.
    if (UfkState().documentClass == 11) {
        cbxCredentials->SetEnabled(true);
    } else {
        cbxCredentials->SetEnabled(false);
        cbxCredentials->SetChecked(false);
    }
}

void Tfrm_RecNameRule::cds_DOCUMENTCLASSChange()
{
    if (FLoading)
        return;
    RuleUfkAccType();
    RuleUfkAccount();
    RuleFoOnFk();
    RuleCredentials();
}

void Tfrm_RecNameRule::edtAccTypeChange(TObject*)
{
    if (FLoading)
        return;
    // Both rules take the account types from the edit through UfkState, so they are evaluated
    // afresh here.
    RuleUfkAccType();
    RuleFoOnFk();
}

void Tfrm_RecNameRule::edtAccountChange(TObject*)
{
    if (FLoading)
        return;
    // Serves the recipient account and the UFK account alike, since UfkState covers both; the
    // sender is not looked at.
    RuleUfkAccType();
    RuleUfkAccount();
    RuleFoOnFk();
}

void Tfrm_RecNameRule::edtUfkAccTypeChange(TObject*)
{
    if (FLoading)
        return;
    RuleFoOnFk();
    // The account's lock is recomputed on this event only, so a new rule that affects it must also
    // call RuleAccount.
    RuleAccount();
}

void Tfrm_RecNameRule::edtDocumentClassesRefToEdit(TObject*, bool& Handled)
{
    // An earlier handler has already dealt with the request, so no second menu is opened.
    if (Handled)
        return;
    // The menu is built for a single class; text that is not one number is passed on as class 0.
    const int64_t cls = StrToInt64Def(edtDocumentClasses->Value().toString(), 0);
    StdOrvane_Form::ClassDescriptionMenu(edtRule, cls, QStringLiteral("0"), QStringLiteral("1"));
}
