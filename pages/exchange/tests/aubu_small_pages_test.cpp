// The obligation, dictionary and purchase-request pages of institutions: stored values
// into controls and back, with their defaults and the compare-field check.
#include "pages/exchange/AcceptedObligationsParams_Form.h"
#include "pages/exchange/AuBuDictsParams_Form.h"
#include "pages/exchange/AuBuProductRequestParams_Form.h"
#include "pages/exchange/tests/aubu_pagetest.h"
#include "pages/exchange/tests/online_fake.h"

#include "platform/client/refedit.h"
#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

namespace {

using namespace aubutest;

class AuBuSmallPages : public onlinetest::OnlineFixture { };

TEST_F(AuBuSmallPages, ObligationPageDefaults)
{
    TAcceptedObligationsParamsForm page;
    EXPECT_EQ(page.cmbStageDates->ItemIndex(), 1); // as the form shows it before loading
    Load(page, {});
    EXPECT_EQ(page.cmbControlRegistrationDate->ItemIndex(), 0);
    EXPECT_EQ(page.cmbControlRegistrationDate->Items()[0], QStringLiteral("Жесткий"));
    EXPECT_TRUE(page.cbxNotControlStages->Checked());
    EXPECT_EQ(page.cmbStageDates->ItemIndex(), 0);
    EXPECT_FALSE(page.clbContractUQ->Enabled());
    const auto saved = Saved(page);
    const std::pair<const char*, const char*> expected[] = {
        {"AcceptedObligation.control_registration_date", "0"},
        {"AcceptedObligation.NotControlStages", "1"},
        {"AcceptedObligation.CheckStageDates", "0"},
        {"AcceptedObligation.AutoProcess", "0"},
        {"AcceptedObligation.check_stagedate_payments_by_contractor", "0"},
        {"AcceptedObligation.check_stagedate_payments_by_contractor.control", "0"},
        {"AcceptedObligation.check_uq", "0"},
        {"AcceptedObligation.uq_index", "0"},
        {"AcceptedObligation.check_analytic_props_sum", "2"},
        {"aubuproduct.paramfields", "PAY_DATE,REC_TAXCODE,REC_ACCOUNT"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(saved.GetValue(QString::fromUtf8(name)), QString::fromUtf8(value)) << name;
    EXPECT_EQ(saved.Count(), 15);
    // names in the table's order
    EXPECT_TRUE(page.GetPropNamesStr().startsWith(QStringLiteral("AcceptedObligation.control_registration_date")));
    EXPECT_TRUE(page.GetPropNamesStr().trimmed().endsWith(QStringLiteral("aubuproduct.paramfields")));
}

TEST_F(AuBuSmallPages, ObligationUniquenessAndCompareFields)
{
    TAcceptedObligationsParamsForm page;
    Load(page,
        {{"AcceptedObligation.check_uq", "1"}, {"AcceptedObligation.uq_index", "65"},
            {"AcceptedObligation.NotControlStages", "0"}, {"aubuproduct.paramfields", "RECEIVER_ID"}});
    EXPECT_TRUE(page.clbContractUQ->Enabled());
    EXPECT_TRUE(page.clbContractUQ->Checked(0));
    EXPECT_FALSE(page.clbContractUQ->Checked(1));
    EXPECT_TRUE(page.clbContractUQ->Checked(6));
    EXPECT_EQ(page.GetUniqueMask(), 65);
    EXPECT_FALSE(page.cbxNotControlStages->Checked());
    page.clbContractUQ->SetChecked(1, true);
    EXPECT_EQ(Saved(page).GetValue("AcceptedObligation.uq_index"), QStringLiteral("67"));

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(page.clbParamFields->Checked(i), i == 1) << i;
    EXPECT_EQ(Validation(page), QString());
    page.clbParamFields->SetChecked(1, false);
    EXPECT_EQ(Validation(page),
        QStringLiteral("Не заполнена настройка \"Сравнивать графики выплат в импортированных "
                       "Сведениях об обязательствах и договоре БУ/АУ по полям\""));

    // the low 32 bits of the mask; clearing the box disables the list
    page.SetUniqueMask((int64_t(1) << 32) | 2);
    EXPECT_EQ(page.GetUniqueMask(), 2);
    page.chkContractUQ->SetChecked(false);
    EXPECT_FALSE(page.clbContractUQ->Enabled());

    // each load starts from the stored values: a reload without the keys clears the items
    Load(page, {});
    EXPECT_FALSE(page.clbContractUQ->Checked(1));
    EXPECT_TRUE(page.clbParamFields->Checked(0));
}

TEST_F(AuBuSmallPages, DictionaryPage)
{
    TAuBuDictsParamsForm page;
    for (const auto& [stored, index, saved] :
        std::vector<std::tuple<const char*, int, const char*>>{{"", 0, "0"}, {"2", 2, "2"}, {"x", 0, "x"}}) {
        Load(page, {{"aubu.unq_grantinv_for_fields", stored}});
        EXPECT_EQ(page.cmbUnqGrantInvForFields->ItemIndex(), index) << stored;
        EXPECT_EQ(Saved(page).GetValue("aubu.unq_grantinv_for_fields"), QString::fromUtf8(saved)) << stored;
    }
}

TEST_F(AuBuSmallPages, PurchaseRequestPage)
{
    server->refs["DECREASON"] = {{{"ID", "3"}, {"DESCRIPTION", "Нет плановых назначений"}}};
    server->refs["CONGROUP"] = {{{"ID", "3"}, {"CAPTION", "Договоры Tendex"}}};
    TAuBuProductRequestParamsForm page;
    EXPECT_FALSE(page.edt_DeclineReason1->Caption().isEmpty());
    Load(page, {});
    EXPECT_EQ(page.edt_DeclineReason1->Caption(), QString()); // the form's text is replaced
    EXPECT_TRUE(page.cbxAutoDecline->Checked());
    EXPECT_FALSE(page.cbxDeclineHandEnter->Checked());
    auto saved = Saved(page);
    EXPECT_EQ(saved.GetValue("aubuproduct.autodecline"), QStringLiteral("1"));
    EXPECT_EQ(saved.GetValue("aubuproduct.congroup"), QStringLiteral("0"));
    EXPECT_EQ(saved.Count(), 7);

    Load(page,
        {{"aubuproduct.autodecline", "0"}, {"aubuproduct.autodeclinereason1", "Нет плановых назначений"},
            {"acceptedobl.autodeclinereason", "Своя причина отказа"}, {"aubuproduct.declinehandenter", "2"},
            {"aubuproduct.notlinescontrol", "1"}, {"aubuproduct.congroup", "3"}});
    EXPECT_FALSE(page.cbxAutoDecline->Checked());
    EXPECT_FALSE(page.cbxDeclineHandEnter->Checked());
    EXPECT_TRUE(page.cbxNotLinesControl->Checked());
    EXPECT_EQ(page.ref_ConGroup->Value().toLongLong(), 3);
    saved = Saved(page);
    EXPECT_EQ(saved.GetValue("aubuproduct.autodeclinereason1"), QStringLiteral("Нет плановых назначений"));
    EXPECT_EQ(saved.GetValue("acceptedobl.autodeclinereason"), QStringLiteral("Своя причина отказа"));
    EXPECT_EQ(saved.GetValue("aubuproduct.congroup"), QStringLiteral("3"));
    EXPECT_EQ(saved.GetValue("aubuproduct.autodecline"), QStringLiteral("0"));

    Load(page, {{"aubuproduct.congroup", "abc"}});
    EXPECT_EQ(Saved(page).GetValue("aubuproduct.congroup"), QStringLiteral("0"));
}

} // namespace
