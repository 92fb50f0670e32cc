/*
 * Runs the editor window of one rule and the document object that holds it. InternalInit creates
 * the form and calls Init, which reads the request class and, through SetupOf, sets the reference
 * lists; Init has to come before XMLToForm, because it fills the kinds list that XMLToForm ticks.
 * The account and check box handlers empty what no longer applies and end in ApplyRuleU, which
 * works out the locks from the current state. The kinds and the two default boxes live in their
 * controls until PostRow copies them to the row, and both Validate and FormToXML go through
 * PostRow.
 */
#include "pages/paydoc/RequestRecNameRule_Form.h"

#include "pages/base/descriptionmenu.h"
#include "pages/paydoc/AccKind.h"

#include "platform/client/client_utils.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/layout.h"

using namespace vcl;
using Ndatastore::TNFieldType;

namespace RequestRecNameRule_Form {

// Of the numbers 1 to 9, the budget list leaves out 5 and the sources list leaves out 7, while
// class 43 has its own list that leaves out 5 and 8. An unlisted class, including 0, gets the
// budget list and no class restriction.
TRequestClassSetup SetupOf(int requestClass)
{
    const QString budget = QStringLiteral("MULTISELECT=1,DISABLED_LIST=1;2;3;4;6;7;8;9");
    const QString sources = QStringLiteral("MULTISELECT=1,DISABLED_LIST=1;2;3;4;5;6;8;9");
    // The list itself holds commas, so the item is wrapped in double quotes that are part of the
    // text: ids("56,6") yields "ID_LIST=56,6" with its quotes.
    const auto ids = [](const QString& list) { return QStringLiteral("\"ID_LIST=") + list + QLatin1Char('"'); };
    switch (requestClass) {
    case 11:
        return {budget, ids(QStringLiteral("10,77,78,52,56,156,93"))};
    case 75:
        return {budget, QString(), false, true};
    case 118:
        return {sources, ids(QStringLiteral("52,56,156,93"))};
    case 80:
        return {sources, ids(QStringLiteral("52,56,156,93,203"))};
    case 43:
        return {QStringLiteral("MULTISELECT=1,DISABLED_LIST=1;2;3;4;6;7;9"), ids(QStringLiteral("56,6"))};
    case 194:
    case 195:
        // The list has a single id, the request class itself, so 194 yields "ID_LIST=194".
        return {budget, ids(QString::number(requestClass)), true};
    default:
        return {budget, QString()};
    }
}

} // namespace RequestRecNameRule_Form

namespace {
// Classes whose document class the user cannot change: 75 because its default box is ticked on
// every load, 194 and 195 because FormShow writes the class.
bool LockedClass(int requestClass) { return requestClass == 75 || requestClass == 194 || requestClass == 195; }
} // namespace

Tfrm_RequestRecNameRule::Tfrm_RequestRecNameRule(TComponent* AOwner) : TStdPayRecRuleDocForm(AOwner)
{
    SetName(QStringLiteral("frm_RequestRecNameRule"));
    // The row fields come before the controls, since edtPayAccType is bound to PAY_ACCTYPE below.
    // The other three have no bound control here and are filled by PostRow.
    AddRowField(QStringLiteral("PAY_ACCTYPE"), TNFieldType::ftString, 255);
    AddRowField(QStringLiteral("ACCKIND"), TNFieldType::ftInteger);
    AddRowField(QStringLiteral("CLASS_DEF"), TNFieldType::ftString, 1);
    AddRowField(QStringLiteral("ACCTYPE_DEF"), TNFieldType::ftString, 1);

    TLayout lay(ClientPanel(), this);
    cbxClassDef = lay.Add<TCheckBox>(QStringLiteral("cbxClassDef"), QStringLiteral("По умолчанию"));
    edtPayAccType = lay.Labeled<TDBReferenceEdit>(
        QStringLiteral("edtPayAccType"), QStringLiteral("Тип счета плательщика"), TLabelPos::Above);
    edtPayAccType->SetReference(QStringLiteral("ORGACCTYPE"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    // This list stands until Init replaces it with the one for the request class.
    edtPayAccType->SetRefParams(QStringLiteral("MULTISELECT=1,DISABLED_LIST=1;2;3;4;6;7;8;9"));
    edtPayAccType->SetDataSet(cds_);
    edtPayAccType->SetDataField(QStringLiteral("PAY_ACCTYPE"));
    cbxAcctypeDef = lay.Add<TCheckBox>(
        QStringLiteral("cbxAcctypeDef"), QStringLiteral("По-умолчанию для всех счетов получателей"));
    clbAccKind
        = lay.Labeled<TCheckListBox>(QStringLiteral("clbAccKind"), QStringLiteral("Вид счета:"), TLabelPos::Above);

    cbxMbtFlag->SetVisible(false);
    edtAccType->SetRefParams(QString());
    edtAccount->SetLimitToList(true);
    edtDocumentClasses->RefToEdit = nullptr;
    SetFieldCaption(QStringLiteral("ACCOUNT"), edtAccount, QStringLiteral("Счет получателя"));
    SetFieldCaption(QStringLiteral("ACCTYPE"), edtAccType, QStringLiteral("Тип счета получателя"));
    SetFieldCaption(QStringLiteral("PAY_ACCTYPE"), edtPayAccType, QStringLiteral("Тип счета плательщика"));

    cds_->FieldByName(QStringLiteral("ACCOUNT_ID")).OnChange = [this](Ndataset::TNField&) { cds_ACCOUNT_IDChange(); };
    cbxAcctypeDef->OnClick = [this](TObject* s) { cbxAcctypeDefClick(s); };
    cbxClassDef->OnClick = [this](TObject* s) { cbxClassDefClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

void Tfrm_RequestRecNameRule::Init(const QString& objectName, IClientObject* obj, const QString& params)
{
    TStdPayRecRuleDocForm::Init(objectName, obj, params);
    TStringList items;
    items.SetCommaText(params);
    // A value that is not a number also gives 0, which SetupOf sends to its default case.
    FRequestClass = StrToIntDef(items.Values(QStringLiteral("CLASS")).trimmed(), 0);
    const auto setup = RequestRecNameRule_Form::SetupOf(FRequestClass);
    edtPayAccType->SetRefParams(setup.payAccTypeParams);
    if (!setup.classParams.isEmpty())
        edtDocumentClasses->SetRefParams(setup.classParams);
    // Emptied first, so that a second Init does not list the kinds twice.
    clbAccKind->Items().Clear();
    for (const QString& item : AccKind::CheckItems())
        clbAccKind->Items().Add(item);
    StdOrvane_Form::AddDescriptionMenu(edtRule, FRequestClass, QStringLiteral("RecName"), QStringLiteral("0"));
}

// Goes by ACCOUNT_ID and not by ACCOUNT, so an account text without an id does not count as a
// choice.
bool Tfrm_RequestRecNameRule::AccountChosen() const
{
    return !cds_->FieldByName(QStringLiteral("ACCOUNT_ID")).IsNull();
}

void Tfrm_RequestRecNameRule::XMLToForm(const xml::Element& element)
{
    TStdPayRecRuleDocForm::XMLToForm(element);
    cds_->Edit();
    SetCaption(IsNewDocument() ? QStringLiteral("Новое правило формирования получателя")
                               : QStringLiteral("Редактирование правила формирования получателя"));
    AccKind::MaskToChecks(*clbAccKind, element.getAttribute(QStringLiteral("ACCKIND")));
    cbxClassDef->SetChecked(
        element.getAttribute(QStringLiteral("CLASS_DEF")) == QLatin1String("1") || FRequestClass == 75);
    cbxAcctypeDef->SetChecked(element.getAttribute(QStringLiteral("ACCTYPE_DEF")) == QLatin1String("1"));
    // Called outright, so the locks fit the loaded rule even when loading changed no box and no
    // account.
    ApplyRuleU();
}

// With neither the box ticked nor an account chosen, the account, its type and the kinds are open.
// A chosen account locks the type and the kinds but can itself still be changed; the ticked box
// locks all three. Nothing depends on the previous locks, so extra calls do no harm.
void Tfrm_RequestRecNameRule::ApplyRuleU()
{
    const bool allAccounts = cbxAcctypeDef->Checked();
    const bool account = AccountChosen();
    edtAccount->SetReadOnly(allAccounts);
    edtDocumentClasses->SetReadOnly(cbxClassDef->Checked() || LockedClass(FRequestClass));
    edtAccType->SetReadOnly(allAccounts || account);
    const bool kinds = !allAccounts && !account;
    clbAccKind->SetEnabled(kinds);
    clbAccKind->SetColor(kinds ? clWhite : clInactiveCaptionText);
    cbxClassDef->SetEnabled(!LockedClass(FRequestClass));
}

// The type and the kinds described the previous account, so they are dropped on any change, also
// when the account is emptied. In that case ApplyRuleU opens them again for input.
void Tfrm_RequestRecNameRule::cds_ACCOUNT_IDChange()
{
    cds_->Edit();
    AccKind::MaskToChecks(*clbAccKind, QString());
    cds_->FieldByName(QStringLiteral("ACCTYPE")).Clear();
    edtAccType->Clear();
    ApplyRuleU();
}

void Tfrm_RequestRecNameRule::cbxAcctypeDefClick(TObject*)
{
    if (cbxAcctypeDef->Checked()) {
        cds_->Edit();
        cds_->FieldByName(QStringLiteral("ACCOUNT")).Clear();
        cds_->FieldByName(QStringLiteral("ACCOUNT_ID")).Clear();
        edtAccount->Clear();
        // Emptied here as well as in the ACCOUNT_ID handler, so the type and the kinds go even
        // when the id was already null and did not change. Unticking the box later brings none of
        // these values back.
        cds_->FieldByName(QStringLiteral("ACCTYPE")).Clear();
        edtAccType->Clear();
        AccKind::MaskToChecks(*clbAccKind, QString());
    }
    ApplyRuleU();
}

void Tfrm_RequestRecNameRule::cbxClassDefClick(TObject*)
{
    if (cbxClassDef->Checked()) {
        cds_->Edit();
        // A rule for all classes names none.
        edtDocumentClasses->Clear();
    }
    ApplyRuleU();
}

void Tfrm_RequestRecNameRule::FormShow(TObject*)
{
    if (FRequestClass != 194 && FRequestClass != 195)
        return;
    // Without this check an unchanged class would be written again each time the form is shown.
    if (edtDocumentClasses->Value().toString() == QString::number(FRequestClass))
        return;
    // The lock is lifted for the write and then set to true outright, which agrees with ApplyRuleU
    // because LockedClass holds for both classes.
    edtDocumentClasses->SetReadOnly(false);
    edtDocumentClasses->SetValue(QString::number(FRequestClass));
    edtDocumentClasses->SetReadOnly(true);
}

void Tfrm_RequestRecNameRule::Validate()
{
    Client_utils::RequireField(cds_, QStringLiteral("PAY_ACCTYPE"), true);
    // The recipient type is needed when nothing else says which accounts the rule covers: neither
    // the box for all accounts nor a chosen account.
    Client_utils::RequireField(cds_, QStringLiteral("ACCTYPE"), !cbxAcctypeDef->Checked() && !AccountChosen());
    Client_utils::RequireField(cds_, QStringLiteral("RULE"), true);
    Client_utils::RequireField(cds_, QStringLiteral("DOCUMENTCLASS"), false);
    // Calls TStdDocumentForm directly, so a Validate of the immediate base class
    // TStdPayRecRuleDocForm would not run from here.
    TStdDocumentForm::Validate();
    // The row is posted here, so a missing field is refused while the editor is open.
    PostRow();
}

void Tfrm_RequestRecNameRule::PostRow()
{
    // The account edit takes the write even while it is locked; its lock comes back
    // whatever the post says.
    const bool accountReadOnly = edtAccount->ReadOnly();
    edtAccount->SetReadOnly(false);
    try {
        // Edit reopens the row, so PostRow can run twice in one save, from Validate and then from
        // FormToXML.
        cds_->Edit();
        cds_->FieldByName(QStringLiteral("ACCKIND")).SetAsInteger(AccKind::ChecksToMask(*clbAccKind));
        cds_->FieldByName(QStringLiteral("CLASS_DEF"))
            .SetAsString(cbxClassDef->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
        cds_->FieldByName(QStringLiteral("ACCTYPE_DEF"))
            .SetAsString(cbxAcctypeDef->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
        cds_->Post();
    } catch (...) {
        edtAccount->SetReadOnly(accountReadOnly);
        throw;
    }
    edtAccount->SetReadOnly(accountReadOnly);
}

void Tfrm_RequestRecNameRule::FormToXML(xml::Element& element)
{
    // Posting comes first so that kinds or boxes changed since Validate are in the row before the
    // base class writes the element.
    PostRow();
    TStdPayRecRuleDocForm::FormToXML(element);
}

void TRequestRecNameRuleDoc::InternalInit()
{
    TStdDocument::InternalInit();
    auto* form = new Tfrm_RequestRecNameRule;
    SetForm(form);
    form->Init(QStringLiteral("REQUESTRECNAMERULEDOC"), Intf(), Params());
}
