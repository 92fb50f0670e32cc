// The obligation, dictionary and purchase-request pages of institutions: stored values
// into controls and back, with their defaults, and the compare-field check.
#include "pages/base/testing/pagekit.h"
#include "pages/exchange/AcceptedObligationsParams_Form.h"
#include "pages/exchange/AuBuDictsParams_Form.h"
#include "pages/exchange/AuBuProductRequestParams_Form.h"
#include "pages/exchange/tests/online_fake.h"

#include "platform/client/refedit.h"
#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

namespace {

using Pagetesting::RunCase;
using Pagetesting::RunCases;
using Pagetesting::TCase;
using Pagetesting::TPageHost;

// An empty result means the page accepts its values; otherwise the result is the message that
// Validate filled in. Tests can then compare a pass and a refusal with the same string check.
QString Validation(TStdOrvaneForm& page)
{
    QString msg;
    return page.Validate(msg) ? QString() : msg;
}

// Adds nothing of its own: it gives the tests their group name and inherits the fake server, which
// is installed anew for each test.
class AuBuSmallPages : public onlinetest::OnlineFixture { };

// Each case gives the stored properties, then the controls after loading, then the properties the
// page writes back. The expected lists need not be complete: the mask case names just three of the
// properties that the first case shows being written.
TEST_F(AuBuSmallPages, ObligationPageTable)
{
    // The mask 65 is 64 + 1, so two items of the uniqueness list are ticked. Bad input is treated
    // by kind of control: CheckStageDates=7 fits no item, yet 7 is written back, while the flag
    // NotControlStages=x falls back to its default and is written as 1. With nothing stored that
    // flag is on, unlike the other flags of the first case, so a missing value must not be read as
    // 0.
    const TCase cases[] = {
        {"nothing stored: the defaults", {},
            {"cmbControlRegistrationDate=Жесткий", "cbxNotControlStages=[x]", "cmbStageDates=Не контролировать",
                "chkContractUQ=[ ]", "clbContractUQ=", "cmbCheckConregisterAnalyticPropsSum=Жесткий",
                "clbParamFields=Дата,ИНН,Счет"},
            {"AcceptedObligation.control_registration_date=0", "AcceptedObligation.NotControlStages=1",
                "AcceptedObligation.CheckStageDates=0", "AcceptedObligation.AutoProcess=0",
                "AcceptedObligation.not_paste_balance_amount=0",
                "AcceptedObligation.check_stagedate_payments_by_contractor=0",
                "AcceptedObligation.check_stagedate_payments_by_contractor.control=0",
                "AcceptedObligation.groupisnullable=0", "AcceptedObligation.contyperequired=0",
                "AcceptedObligation.recfieldsrequired=0", "AcceptedObligation.autoreturn=0",
                "AcceptedObligation.check_uq=0", "AcceptedObligation.uq_index=0",
                "AcceptedObligation.check_analytic_props_sum=2",
                "aubuproduct.paramfields=PAY_DATE,REC_TAXCODE,REC_ACCOUNT"}},
        {"the uniqueness mask 65 and one compare field",
            {"AcceptedObligation.check_uq=1", "AcceptedObligation.uq_index=65", "AcceptedObligation.NotControlStages=0",
                "aubuproduct.paramfields=RECEIVER_ID"},
            {"chkContractUQ=[x]", "clbContractUQ=Номер,Контрагент (ИНН, счет, БИК)", "cbxNotControlStages=[ ]",
                "clbParamFields=Контрагент"},
            {"AcceptedObligation.uq_index=65", "AcceptedObligation.NotControlStages=0",
                "aubuproduct.paramfields=RECEIVER_ID"}},
        {"the registration date's items run from hard to none",
            {"AcceptedObligation.control_registration_date=2", "AcceptedObligation.NotControlStages=1"},
            {"cmbControlRegistrationDate=Нет", "cbxNotControlStages=[x]"},
            {"AcceptedObligation.control_registration_date=2"}},
        {"an index no item has: a combo shows none, the radio group its last item; both kept",
            {"AcceptedObligation.CheckStageDates=7", "AcceptedObligation.check_stagedate_payments_by_contractor=9",
                "AcceptedObligation.NotControlStages=x"},
            {"cmbStageDates=", "rgCheckStageDatePaymentsByContractor=По ИНН+КПП+Наименование",
                "cbxNotControlStages=[x]"},
            {"AcceptedObligation.CheckStageDates=7", "AcceptedObligation.check_stagedate_payments_by_contractor=9",
                "AcceptedObligation.NotControlStages=1"}},
    };
    RunCases<TAcceptedObligationsParamsForm>(cases);
}

TEST_F(AuBuSmallPages, ObligationUniquenessAndCompareFields)
{
    // One page serves the whole test, so each step starts from the state the previous one left.
    // That is what lets the reloads below show that old ticks are dropped.
    TPageHost<TAcceptedObligationsParamsForm> host;
    TAcceptedObligationsParamsForm& page = *host.page;
    EXPECT_EQ(page.cmbStageDates->ItemIndex(), 1); // as the form shows it before loading
    EXPECT_FALSE(page.clbContractUQ->Enabled());
    // The property names have a fixed first and last entry. The text is trimmed before the second
    // check so that a closing line break does not matter.
    EXPECT_TRUE(host.Names().startsWith(QStringLiteral("AcceptedObligation.control_registration_date")));
    EXPECT_TRUE(host.Names().trimmed().endsWith(QStringLiteral("aubuproduct.paramfields")));

    // With no expected controls or properties, RunCase serves here only to load the stored values
    // into the page.
    RunCase(page,
        {"AcceptedObligation.check_uq=1", "AcceptedObligation.uq_index=65", "aubuproduct.paramfields=RECEIVER_ID"}, {},
        {});
    EXPECT_TRUE(page.clbContractUQ->Enabled());
    EXPECT_EQ(page.GetUniqueMask(), 65);
    // Ticking item 1 changes the control but not the stored values, so the load on the next line
    // has to clear it again.
    page.clbContractUQ->SetChecked(1, true);
    RunCase(page, {}, {}, {}); // nothing: a reload starts from the stored values
    EXPECT_FALSE(page.clbContractUQ->Checked(1));
    // The load before ticked only the field for RECEIVER_ID, which is item 1. With nothing stored
    // the default fields return, and item 0 is among them.
    EXPECT_TRUE(page.clbParamFields->Checked(0));

    // The reload above dropped the mask and the single compare field, so both are loaded again
    // before the checks that build on them.
    RunCase(page,
        {"AcceptedObligation.check_uq=1", "AcceptedObligation.uq_index=65", "aubuproduct.paramfields=RECEIVER_ID"}, {},
        {});
    page.clbContractUQ->SetChecked(1, true);
    // Item 1 stands for bit 1, so the mask goes from 65 to 65 + 2 = 67. The properties are read
    // from the controls as they are now, with no separate save step.
    EXPECT_TRUE(host.Props().contains(QStringLiteral("AcceptedObligation.uq_index=67")));
    EXPECT_EQ(Validation(page), QString());
    // Item 1 was the only compare field ticked. Clearing it leaves the list empty, and the page
    // refuses that: at least one field must stay ticked.
    page.clbParamFields->SetChecked(1, false);
    EXPECT_EQ(Validation(page),
        QStringLiteral("Не заполнена настройка \"Сравнивать графики выплат в импортированных "
                       "Сведениях об обязательствах и договоре БУ/АУ по полям\""));

    // the low 32 bits of the mask; clearing the box disables the list
    page.SetUniqueMask((int64_t(1) << 32) | 2);
    // Bit 32 is dropped and bit 1 stays, so the result is 2. The call also replaces the earlier 67
    // instead of adding to it, or bits 0 and 6 would still be set.
    EXPECT_EQ(page.GetUniqueMask(), 2);
    page.chkContractUQ->SetChecked(false);
    EXPECT_FALSE(page.clbContractUQ->Enabled());
}

TEST_F(AuBuSmallPages, DictionaryPageTable)
{
    // The unreadable text "x" shows the first item but is written back as "x", not as 0. This
    // differs from the purchase-request page, where a group that is no number becomes 0, so the
    // two pages cannot share one reading rule.
    const TCase cases[] = {
        {"nothing stored", {}, {"cmbUnqGrantInvForFields=Учредитель + Код субсидии + Тип субсидии"},
            {"aubu.unq_grantinv_for_fields=0"}},
        {"an item", {"aubu.unq_grantinv_for_fields=2"}, {"cmbUnqGrantInvForFields=Код субсидии"},
            {"aubu.unq_grantinv_for_fields=2"}},
        {"not a number: the first item, the text kept", {"aubu.unq_grantinv_for_fields=x"},
            {"cmbUnqGrantInvForFields=Учредитель + Код субсидии + Тип субсидии"}, {"aubu.unq_grantinv_for_fields=x"}},
    };
    RunCases<TAuBuDictsParamsForm>(cases);
}

TEST_F(AuBuSmallPages, PurchaseRequestPageTable)
{
    // The reference rows have to be in the fake before a page loads, because the page looks its
    // reasons and groups up there.
    server->refs["DECREASON"] = {{{"ID", "3"}, {"DESCRIPTION", "Нет плановых назначений"}}};
    server->refs["CONGROUP"] = {{{"ID", "3"}, {"CAPTION", "Договоры Tendex"}}};
    // A reason is stored as its text, not as an ID, so one that is absent from DECREASON comes
    // back unchanged just like one that is listed. The group is stored as its ID, here 3. The flag
    // declinehandenter=2 counts as off and is written as 0, so a value other than 0 does not by
    // itself switch that box on.
    const TCase cases[] = {
        {"nothing stored: refusal on, hand entry allowed, group 0", {},
            {"cbxAutoDecline=[x]", "cbxDeclineHandEnter=[ ]", "cbxNotLinesControl=[ ]", "cbxAutoDeclineAccepted=[ ]"},
            {"aubuproduct.autodeclinereason1=", "aubuproduct.autodecline=1", "aubuproduct.declinehandenter=0",
                "aubuproduct.congroup=0", "aubuproduct.notlinescontrol=0",
                "acceptedobl.autodeclinereason=", "acceptedobl.autodecline=0"}},
        {"reasons as their texts, flags by their rules",
            {"aubuproduct.autodecline=0", "aubuproduct.autodeclinereason1=Нет плановых назначений",
                "acceptedobl.autodeclinereason=Своя причина отказа", "aubuproduct.declinehandenter=2",
                "aubuproduct.notlinescontrol=1", "aubuproduct.congroup=3"},
            {"cbxAutoDecline=[ ]", "cbxDeclineHandEnter=[ ]", "cbxNotLinesControl=[x]", "ref_ConGroup=3"},
            {"aubuproduct.autodeclinereason1=Нет плановых назначений",
                "acceptedobl.autodeclinereason=Своя причина отказа", "aubuproduct.congroup=3",
                "aubuproduct.autodecline=0", "aubuproduct.declinehandenter=0"}},
        {"a group that is no number is 0", {"aubuproduct.congroup=abc"}, {}, {"aubuproduct.congroup=0"}},
    };
    RunCases<TAuBuProductRequestParamsForm>(cases);

    // the text on the form until the first load, which replaces it
    TPageHost<TAuBuProductRequestParamsForm> host;
    EXPECT_FALSE(host.page->edt_DeclineReason1->Caption().isEmpty());
    // Loading with nothing stored must empty the caption, otherwise the form's own text would look
    // like a stored reason.
    RunCase(*host.page, {}, {}, {});
    EXPECT_EQ(host.page->edt_DeclineReason1->Caption(), QString());
    // The two reasons have separate keys and separate controls: acceptedobl.autodeclinereason
    // fills this one, aubuproduct.autodeclinereason1 the other.
    RunCase(*host.page, {"acceptedobl.autodeclinereason=Своя причина отказа"}, {}, {});
    EXPECT_EQ(host.page->edt_DeclineReasonAccepted->Caption(), QStringLiteral("Своя причина отказа"));
}

} // namespace
