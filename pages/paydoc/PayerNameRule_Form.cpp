/*
 * Extends the base rule editor with a check box stored in CREDENTIALS_FLAG, usable for two
 * document classes only. The constructor adds the row field and control, Init narrows the account
 * reference and decides whether the box shows, and XMLToForm fills it from the loaded row. After
 * that the class edit switches the box on or off, the two click handlers keep it and cbxMbtFlag
 * from being ticked together, and ApplyMbtFlag writes it back to the row.
 */
#include "pages/paydoc/PayerNameRule_Form.h"

#include "platform/client/sys_dm.h"
#include "platform/domain/expense_dm.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/layout.h"

using namespace vcl;
using Ndatastore::TNFieldType;

namespace {
// Callers parse the edit's text with a default of 0, so empty text or a list such as "11,12" fails
// this test just as class 12 does.
bool CredentialsClass(int64_t cls) { return cls == 11 || cls == 110; }
} // namespace

Tfrm_PayerNameRule::Tfrm_PayerNameRule(TComponent* AOwner) : TStdPayRecRuleDocForm(AOwner)
{
    SetName(QStringLiteral("frm_PayerNameRule"));
    AddRowField(QStringLiteral("CREDENTIALS_FLAG"), TNFieldType::ftInteger);

    TLayout lay(ClientPanel(), this);
    cbxCredentials = lay.Add<TCheckBox>(QStringLiteral("cbxCredentials"), QStringLiteral("Переданные полномочия ПБС"));
    cbxCredentials->SetEnabled(false);
    cbxCredentials->SetWordWrap(true);

    edtAccount->SetRefParams(QStringLiteral("ORGROLEMASK=48,ORGCHANGED=1,ORGROLEMASKREF=1,\"ACC_Types=2,3,5,6,7,9\""));
    edtDocumentClasses->SetRefParams(
        QStringLiteral("ID_LIST=6,11,12,21,110,111,75,80,43,52,118,56,72,93,156,194,195,196,203,233"));
    SetFieldCaption(QStringLiteral("ACCOUNT"), edtAccount, QStringLiteral("Счет ФО"));
    SetFieldCaption(QStringLiteral("RULE"), edtRule, QStringLiteral("Правило формирования плательщика"));
    // No edit is passed because the check box is not bound to the field: XMLToForm and
    // ApplyMbtFlag carry the value between them.
    SetFieldCaption(QStringLiteral("CREDENTIALS_FLAG"), nullptr, QStringLiteral("Переданные полномочия ПБС"));

    cbxMbtFlag->OnClick = [this](TObject* s) { cbxMbtFlagClick(s); };
    cbxCredentials->OnClick = [this](TObject* s) { cbxCredentialsClick(s); };
    edtDocumentClasses->OnChange = [this](TObject* s) { edtDocumentClassesChange(s); };
}

void Tfrm_PayerNameRule::Init(const QString& objectName, IClientObject* obj, const QString& params)
{
    TStdPayRecRuleDocForm::Init(objectName, obj, params);
    UpdateAccountRefParams();
    // The constructor sets this name, so the box is hidden on a form that has been renamed since,
    // for instance by a derived class.
    cbxCredentials->SetVisible(Name() == QLatin1String("frm_PayerNameRule"));
}

void Tfrm_PayerNameRule::UpdateAccountRefParams()
{
    const int64_t org = Expense_dm::ExpenseDM().GetFOOrgID(Sys_dm::SysDM().CurrentBudgetID());
    // This appends to the parameters set in the constructor, so each call adds another ORG_ID;
    // Init calls it once. For organisation 5 the text ends with ",ORG_ID=5".
    edtAccount->SetRefParams(edtAccount->RefParams().Text() + QStringLiteral(",ORG_ID=") + QString::number(org));
}

void Tfrm_PayerNameRule::XMLToForm(const xml::Element& element)
{
    TStdPayRecRuleDocForm::XMLToForm(element);
    SetCaption(IsNewDocument() ? QStringLiteral("Новое правило формирования плательщика")
                               : QStringLiteral("Редактирование правила формирования плательщика"));
    cbxCredentials->SetEnabled(CredentialsClass(StrToInt64Def(edtDocumentClasses->Value().toString(), 0)));
    // The base has filled the row by now. A hidden box is left unticked whatever the row holds, so
    // ApplyMbtFlag then stores 0.
    cbxCredentials->SetChecked(cbxCredentials->Visible()
        && cds_->FieldByName(QStringLiteral("CREDENTIALS_FLAG")).AsString() == QLatin1String("1"));
}

void Tfrm_PayerNameRule::edtDocumentClassesChange(TObject* Sender)
{
    TStdPayRecRuleDocForm::edtDocumentClassesChange(Sender);
    if (!cbxCredentials->Visible())
        return;
    if (CredentialsClass(StrToInt64Def(edtDocumentClasses->Value().toString(), 0))) {
        cbxCredentials->SetEnabled(true);
    } else {
        cbxCredentials->SetEnabled(false);
        // Disabling alone would keep the tick, and ApplyMbtFlag would store 1 for a class that
        // can't have the mark.
        cbxCredentials->SetChecked(false);
    }
}

void Tfrm_PayerNameRule::cbxMbtFlagClick(TObject*)
{
    // The box just clicked gives way: with cbxCredentials ticked, ticking cbxMbtFlag clears it
    // again and cbxCredentials stays. The other handler mirrors this.
    if (cbxMbtFlag->Checked() && cbxCredentials->Checked())
        cbxMbtFlag->SetChecked(false);
}

void Tfrm_PayerNameRule::cbxCredentialsClick(TObject*)
{
    if (cbxCredentials->Checked() && cbxMbtFlag->Checked())
        cbxCredentials->SetChecked(false);
}

void Tfrm_PayerNameRule::ApplyMbtFlag()
{
    TStdPayRecRuleDocForm::ApplyMbtFlag();
    cds_->FieldByName(QStringLiteral("CREDENTIALS_FLAG")).SetAsInteger(cbxCredentials->Checked() ? 1 : 0);
}
