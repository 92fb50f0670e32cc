/*
 * Extends the base rule editor with three flag boxes whose availability depends on the chosen
 * document class. XMLToForm sets the boxes from the row, ApplyBoxRules disables and clears those
 * that do not fit the class, and ApplyMbtFlag writes the result back as 0 or 1. The same class
 * rules run after a load and on every class change, so both paths end in the same state. The
 * account picker takes its filter from the row's account types each time it is entered.
 */
#include "pages/paydoc/OutPayOrderDescRuleEdit_Form.h"

#include "pages/base/descriptionmenu.h"

#include "platform/client/client_utils.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/layout.h"

using namespace vcl;
using Ndatastore::TNFieldType;

namespace {
// Clearing goes with disabling: a box the user can no longer reach would otherwise keep its tick,
// and ApplyMbtFlag would store 1 for a class the flag does not apply to.
void Offer(TCheckBox* box, bool enabled)
{
    box->SetEnabled(enabled);
    if (!enabled)
        box->SetChecked(false);
}
} // namespace

TOutPayOrderDescRuleEditForm::TOutPayOrderDescRuleEditForm(TComponent* AOwner) : TStdPayRecRuleDocForm(AOwner)
{
    SetName(QStringLiteral("OutPayOrderDescRuleEditForm"));
    // The row needs these fields before a rule is loaded, because XMLToForm and ApplyMbtFlag look
    // them up by name.
    AddRowField(QStringLiteral("OUTBUDGET_FLAG"), TNFieldType::ftInteger, 0, QStringLiteral("REMARK"));
    AddRowField(QStringLiteral("AUBU_FLAG"), TNFieldType::ftInteger);
    AddRowField(QStringLiteral("CARD_FLAG"), TNFieldType::ftInteger);

    TLayout lay(ClientPanel(), this);
    cbx_OutBudget = lay.Add<TCheckBox>(QStringLiteral("cbx_OutBudget"), QStringLiteral("Внебюджетные средства"));
    cbxAUBUFlag = lay.Add<TCheckBox>(QStringLiteral("cbxAUBUFlag"), QStringLiteral("Субсидия БУ/АУ"));
    cbxAUBUFlag->SetEnabled(false);
    cbxAUBUFlag->OnClick = [this](TObject* s) { cbxAUBUFlagClick(s); };
    cbxCardFlag = lay.Add<TCheckBox>(QStringLiteral("cbxCardFlag"), QStringLiteral("Карта"));
    cbxCardFlag->SetEnabled(false);

    edtAccount->SetLimitToList(true);
    edtDocumentClasses->SetRefParams(
        QStringLiteral("ID_LIST=6,11,12,21,43,52,56,75,80,93,110,111,118,156,194,195,196,203,233"));
    SetFieldCaption(QStringLiteral("RULE"), edtRule, QStringLiteral("Правило формирования назначения платежа"));
    SetFieldCaption(QStringLiteral("AUBU_FLAG"), nullptr, QStringLiteral("Субсидия БА/АУ"));
    SetFieldCaption(QStringLiteral("CARD_FLAG"), nullptr, QStringLiteral("Карта"));

    edtDocumentClasses->RefToEdit = [this](TObject* s, bool& h) { edtDocumentClassesRefToEdit(s, h); };
    edtDocumentClasses->OnChange = [this](TObject* s) { edtDocumentClassesChange(s); };
    edtAccount->OnEnter = [this](TObject* s) { edtAccountEnter(s); };
}

void TOutPayOrderDescRuleEditForm::XMLToForm(const xml::Element& element)
{
    // The base fills the row first; everything below reads from cds_.
    TStdPayRecRuleDocForm::XMLToForm(element);
    SetCaption(IsNewDocument() ? QStringLiteral("Новое правило формирования назначения платежа")
                               : QStringLiteral("Редактирование правила формирования назначения платежа"));
    // While the rule names an account by its id, the account type cannot be edited.
    edtAccType->SetReadOnly(!cds_->FieldByName(QStringLiteral("ACCOUNT_ID")).IsNull());
    cbx_OutBudget->SetChecked(cds_->FieldByName(QStringLiteral("OUTBUDGET_FLAG")).AsString() == QLatin1String("1"));
    cbxAUBUFlag->SetChecked(cds_->FieldByName(QStringLiteral("AUBU_FLAG")).AsString() == QLatin1String("1"));
    cbxCardFlag->SetChecked(cds_->FieldByName(QStringLiteral("CARD_FLAG")).AsString() == QLatin1String("1"));
    // Runs after the boxes are set, since it may clear them again: a stored AUBU_FLAG of 1 on a
    // rule of class 75 shows unticked and is written as 0 by the next ApplyMbtFlag.
    ApplyBoxRules();
}

// An empty or non-numeric class counts as 0, which leaves only the off-budget box enabled. Class
// 11 enables all three, class 75 the off-budget and card boxes, class 194 the card box alone, and
// 195 and 196 none.
void TOutPayOrderDescRuleEditForm::ApplyBoxRules()
{
    const int64_t cls = StrToInt64Def(edtDocumentClasses->Value().toString(), 0);
    Offer(cbx_OutBudget, cls != 194 && cls != 195 && cls != 196);
    Offer(cbxAUBUFlag, cls == 11);
    Offer(cbxCardFlag, cls == 11 || cls == 75 || cls == 194);
}

void TOutPayOrderDescRuleEditForm::edtDocumentClassesChange(TObject* Sender)
{
    TStdPayRecRuleDocForm::edtDocumentClassesChange(Sender);
    ApplyBoxRules();
}

void TOutPayOrderDescRuleEditForm::edtAccountEnter(TObject*)
{
    // Read on entry, so the filter follows the types the row holds at that moment. Types "3,5"
    // give "ACC_Types=3,5" with the quotes as part of the parameter; no types give an empty
    // parameter, which drops an earlier filter.
    const QString types = cds_->FieldByName(QStringLiteral("ACCTYPE")).AsString();
    edtAccount->SetRefParams(
        types.isEmpty() ? QString() : QLatin1Char('"') + QStringLiteral("ACC_Types=") + types + QLatin1Char('"'));
}

void TOutPayOrderDescRuleEditForm::edtDocumentClassesRefToEdit(TObject*, bool& Handled)
{
    if (Handled)
        return;
    const int64_t cls = StrToInt64Def(edtDocumentClasses->Value().toString(), 0);
    StdOrvane_Form::ClassDescriptionMenu(
        edtRule, cls, cls == 52 || cls == 156 ? QStringLiteral("0") : QStringLiteral("1"), QStringLiteral("0"));
}

// Does not call the base's check, so a field the base requires must be listed here to be required
// in this editor.
void TOutPayOrderDescRuleEditForm::CheckRequiredFields()
{
    Client_utils::RequireField(cds_, QStringLiteral("RULE"), true);
    Client_utils::RequireField(cds_, QStringLiteral("DOCUMENTCLASS"), true);
    Client_utils::RequireField(cds_, QStringLiteral("ACCTYPE"), false);
}

void TOutPayOrderDescRuleEditForm::ApplyMbtFlag()
{
    TStdPayRecRuleDocForm::ApplyMbtFlag();
    // An unticked box is stored as 0 and not left empty. The three flags belong to the unique key
    // of the rule list, so they take part in telling rules apart.
    cds_->FieldByName(QStringLiteral("OUTBUDGET_FLAG")).SetAsInteger(cbx_OutBudget->Checked() ? 1 : 0);
    cds_->FieldByName(QStringLiteral("AUBU_FLAG")).SetAsInteger(cbxAUBUFlag->Checked() ? 1 : 0);
    cds_->FieldByName(QStringLiteral("CARD_FLAG")).SetAsInteger(cbxCardFlag->Checked() ? 1 : 0);
}

void TOutPayOrderDescRuleDoc::InternalInit()
{
    TStdDocument::InternalInit();
    auto* form = new TOutPayOrderDescRuleEditForm;
    SetForm(form);
    // The name must equal the one GetRuleDocClass of the rule list returns, as the list refers to
    // its rule document by it.
    form->Init(QStringLiteral("OUTPAYORDERDESCRULEDOC"), Intf(), Params());
}
