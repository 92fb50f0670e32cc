// The document, request and budget manager processing pages: stored text, controls,
// saved text, and the behaviour beyond the table.
#include "pages/execution/BudgManagerProcessing_Form.h"
#include "pages/execution/DocProcessing_Form.h"
#include "pages/execution/ReqProcessing_Form.h"
#include "pages/execution/tests/execution_server.h"

#include "platform/client/refedit.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/docprocconstraint.h"
#include "platform/domain/zeb2std_dm.h"
#include "platform/runtime/controls/zucontrols.h"

#include <gtest/gtest.h>

using Pagetesting::ControlState;
using Pagetesting::TPageHost;

using Case = Pagetesting::TCase;

// Each case gives a title, the stored lines, the control states expected after loading and the
// lines expected in the saved text.
TEST(BudgManagerProcessingPage, StoredStatesSaved)
{
    Executiontesting::TExecutionServer server;
    // The full access option has the opposite default to the other boxes here: absent or 2 ticks
    // it and is saved as 1, and 0 clears it. For the announcement control 2 does not tick, so it
    // is saved as 0. Saving thus rewrites odd stored values as 0 or 1.
    const Case cases[] = {
        {"nothing stored: only the full access box ticked", {},
            {"cbxOnlyFODirect=[ ]", "cbNewEstimateAccess=[x]", "cbxAutofillBackroutes=[ ]"},
            {"budgmanager.onlyfodirect=0", "budgmanager.estimate.insert_with_full_access=1",
                "budgmanager.exporder.autofill_backroutes=0"}},
        {"the full access box clears only by 0",
            {"budgmanager.estimate.insert_with_full_access=2", "budgmanager.onlymanagerdirect=1",
                "budgmanager.announcementcontrol=2"},
            {"cbNewEstimateAccess=[x]", "cbxOnlyManagerDirect=[x]", "cbxAnnouncementControl=[ ]"},
            {"budgmanager.estimate.insert_with_full_access=1", "budgmanager.announcementcontrol=0"}},
        {"0 clears it", {"budgmanager.estimate.insert_with_full_access=0"}, {"cbNewEstimateAccess=[ ]"},
            {"budgmanager.estimate.insert_with_full_access=0"}},
    };
    Pagetesting::RunCases<Tfrm_BudgManagerProcessingForm>(
        cases, [](Pagetesting::TPageHost<Tfrm_BudgManagerProcessingForm>& host) {
            // The names are compared as one text, so their order and the line end after the last
            // one count as well. A new option on the page has to be added here in its place.
            EXPECT_EQ(host.Names(),
                QStringLiteral("budgmanager.onlyfodirect\r\nbudgmanager.onlymanagerdirect\r\n"
                               "budgmanager.announcementcontrol\r\nbudgmanager.estimate.insert_with_full_access\r\n"
                               "budgmanager.disable.manreqorder.concur.estimates\r\n"
                               "budgmanager.exporder.autofill_backroutes\r\n"));
        });
}

TEST(ReqProcessingPage, StoredStatesSaved)
{
    Executiontesting::TExecutionServer server;
    // The uniqueness value is a sum of bits: 8 is the date, and 7 = 1 + 2 + 4 covers the other
    // three items. Text that is not a number falls back to 7, while a real 0 ticks nothing, so the
    // two must not be read alike. Level lists take the stored number as an index, so 2 selects
    // "Жесткий", but a check list item ticks by 1 alone: autoprocess=2 stays clear and is saved as
    // 0.
    const Case cases[] = {
        {"nothing stored", {},
            {"clbCheckUniqReq=Номер документа,Сумма документа,Владелец бланка расходов", "cbxInner=Не контролировать",
                "cbxOuter=Не контролировать", "CLB=", "cmbxDeclineReq=Нет"},
            {"budgreq.check_uniqreq=7", "budgreq.check_limiting_date_FK_inner=0",
                "budgreq.check_limiting_date_FK_outer=0", "auburequest.autodeclinereason=Нет средств.",
                "budgreq.skipdistrib_fo=0", "budgreq.check_FK_budgetcode=0", "budgorder.autodeclinereason_assign="}},
        {"8 ticks only the date", {"budgreq.check_uniqreq=8"}, {"clbCheckUniqReq=Дата документа"},
            {"budgreq.check_uniqreq=8"}},
        {"0 ticks none", {"budgreq.check_uniqreq=0"}, {"clbCheckUniqReq="}, {"budgreq.check_uniqreq=0"}},
        {"not a number ticks the default three", {"budgreq.check_uniqreq=abc"},
            {"clbCheckUniqReq=Номер документа,Сумма документа,Владелец бланка расходов"}, {"budgreq.check_uniqreq=7"}},
        {"an empty AU/BU reason keeps the default", {"auburequest.autodeclinereason="}, {},
            {"auburequest.autodeclinereason=Нет средств."}},
        {"items tick exactly by 1, levels and lists by index",
            {"budgreq.skipdistrib_fk=1", "budgreq.autoprocess=2", "budgreq.check_limiting_date_FK_outer=2",
                "budgorder.autodeclinereq4=2", "budgorder.autodeclinereq_limit=1",
                "scanning.check.offcontrolbasedate=1", "budgorder.autodeclinereason2=Нет плана",
                "auburequest.autodeclinereason=Средств нет"},
            {"CLB=Пропускать статус \"Есть ассигнования\" при обработке Заявок по ЛСФК", "cbxOuter=Жесткий",
                "cmbxDeclineReq=Только по спец.средствам", "cbx_AutoDeclineReqLimit=[x]",
                "cbxOffControlBaseDate=Отключен"},
            {"budgreq.skipdistrib_fk=1", "budgreq.autoprocess=0", "budgreq.check_limiting_date_FK_outer=2",
                "budgorder.autodeclinereq4=2", "budgorder.autodeclinereason2=Нет плана",
                "auburequest.autodeclinereason=Средств нет"}},
    };
    Pagetesting::RunCases<TReqProcessingForm>(cases, [](Pagetesting::TPageHost<TReqProcessingForm>& host) {
        // The text ends with a line end, which would add an empty part to the count; skipping
        // empty parts leaves the 55 names.
        EXPECT_EQ(host.Names().split("\r\n", Qt::SkipEmptyParts).size(), 55);
    });
}

TEST(ReqProcessingPage, CheckListIsBuiltOnceAndReasonsTakeTypedText)
{
    Executiontesting::TExecutionServer server;
    TPageHost<TReqProcessingForm> host(true);
    // Designed states before the first load.
    EXPECT_EQ(ControlState(host.page, "cbxInner"), QStringLiteral("Жесткий"));
    // The list is empty here and has 32 items after Names(), so both checks of the designed state
    // must stay ahead of that call.
    EXPECT_EQ(host.page->CLB->Count(), 0);
    const QString names = host.Names();
    EXPECT_EQ(host.page->CLB->Count(), 32);
    // A second call must give the same names and leave 32 items; filling the list again without
    // clearing it would give 64.
    EXPECT_EQ(host.Names(), names);
    EXPECT_EQ(host.page->CLB->Count(), 32);
    EXPECT_TRUE(names.endsWith("budgreq.decline_finance_FO\r\nbudgreq.check_FK_budgetcode\r\n"));

    // A reason not in the reference is kept as typed, cut to 255 characters.
    auto* reason = host.Find<TReferenceEdit>("edt_DeclineReason4");
    // The limit counts characters, not bytes: 'ж' takes two bytes in UTF-8, so a cut at 255 bytes
    // could not leave 255 letters.
    reason->SetCaption(QString(300, QChar(u'ж')));
    Zuutils::TStringValueList saved;
    // The saved text is parsed back into a value list, so that one key can be checked whatever
    // surrounds it.
    saved.SetText(host.Props());
    EXPECT_EQ(saved.GetValue("budgorder.autodeclinereason4"), QString(255, QChar(u'ж')));
    // The uniqueness list shows its four items without scrolling.
    EXPECT_GE(host.page->clbCheckUniqReq->Handle()->height(),
        4 * host.page->clbCheckUniqReq->Handle()->fontMetrics().height());
}

TEST(DocProcessingPage, StoredStatesSaved)
{
    Executiontesting::TExecutionServer server;
    // The status-only box depends on the two journal boxes: with both logs at 0 a stored 1 is
    // dropped, and 0 is saved. Financing sub-options have values of their own. In the last case
    // skipplan is 1, its fintype.1 is stored as 0 and stays 0, and fintype.4 is absent and is
    // saved as 1.
    const Case cases[] = {
        {"nothing stored: external calls kept, the status-only box enabled", {},
            {"cbxDocJournalExternal=[x]", "cbxDocJournalInternal=[ ]", "cbxDocJournalDispstatus=[ ]",
                "cmbAccountControl=Нет"},
            {"docjournal.log_external=1", "docjournal.log_internal=0", "docjournal.log_dispstatus=0",
                "docjournal.controlAccount=0", "budgorder.skipassign=0",
                // absent options named by the default texts tick, the financing sub-options too
                "budgfinancing.skipaccept=1", "backfinance.skip_sign=1", "budgorder.skiplimits.fintype.4=1",
                "increturn.fill_pay_name=0"}},
        {"no journal: the status-only box is cleared and disabled",
            {"docjournal.log_external=0", "docjournal.log_internal=0", "docjournal.log_dispstatus=1"},
            {"cbxDocJournalExternal=[ ]", "cbxDocJournalDispstatus=[ ], disabled"}, {"docjournal.log_dispstatus=0"}},
        {"only the integer 1 ticks the account fill",
            {"docjournal.autofill.account=2", "docjournal.controlAccount=2", "budgorder.skipplan=1",
                "budgfinancing.skipaccept=0", "budgorder.skipplan.fintype.1=0"},
            {"cbxFillAccount=[ ]", "cmbAccountControl=Жесткий"},
            {"docjournal.autofill.account=0", "budgorder.skipplan=1", "budgfinancing.skipaccept=0",
                "budgorder.skipplan.fintype.1=0", "budgorder.skipplan.fintype.4=1"}},
    };
    Pagetesting::RunCases<Tfrm_DocProcessing>(cases);
}

TEST(DocProcessingPage, OptionTreeAndNames)
{
    Executiontesting::TExecutionServer server;
    TPageHost<Tfrm_DocProcessing> host;
    const QStringList names = host.Names().split("\r\n", Qt::SkipEmptyParts);
    // 46 options, two financing types under four of them, one common sub-option, five journal keys.
    EXPECT_EQ(names.size(), 46 + 4 * 2 + 1 + 5);
    EXPECT_EQ(names.value(0), QStringLiteral("budgorder.skipassign"));
    // Sub-options follow their own option directly, before the next option, so the first financing
    // type is at index 1.
    EXPECT_EQ(names.value(1), QStringLiteral("budgorder.skipassign.fintype.1"));
    // The options and their financing sub-options make 54 names, at indexes 0 to 53, so this one
    // is at 54.
    EXPECT_EQ(names.value(46 + 8), QStringLiteral("increturn.fill_pay_name"));
    EXPECT_EQ(names.last(), QStringLiteral("docjournal.controlAccount"));
    auto* node = host.page->OptionList()->NodeOf("budgorder.skiplimits.fintype.4");
    // Stops the test when the key has no node, since the next check goes through the pointer to
    // its parent.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(
        Docprocconstraint::TDocProcConstraintList::RowOf(node->Parent())->Key, QStringLiteral("budgorder.skiplimits"));
}

TEST(DocProcessingPage, OrganisationCheckFollowsTheOptionUntilThePageGoes)
{
    Executiontesting::TExecutionServer server;
    // The parameter is set before Restart(), whose hook resets the module, so that the next
    // reading of the option starts from "0".
    server.params["documents.check_exist_org"] = "0";
    server.Restart();
    {
        // The host lives in an inner block because its destruction is part of the test: the check
        // after the block needs the page gone.
        TPageHost<Tfrm_DocProcessing> host;
        // Loading the page's text is enough to apply the option: the module answers true although
        // the server still holds "0".
        host.SetProps("documents.check_exist_org=1\r\n");
        EXPECT_TRUE(Zeb2std_dm::ZEB2StdDM().CheckExistOrg());
        // Ticking another node leaves it; the option's node sets it at once.
        auto* list = host.page->OptionList();
        vcl::TTreeNode* other = list->NodeOf("budgorder.skipplan");
        host.page->tvDocProcessing->SetChecked(other, true);
        // The handler gets the tree and the node but no state, so the mark is set first and the
        // handler called after it.
        host.page->tvDocProcessing->OnClickCheck(host.page->tvDocProcessing, other);
        EXPECT_TRUE(Zeb2std_dm::ZEB2StdDM().CheckExistOrg());
        vcl::TTreeNode* node = list->NodeOf("documents.check_exist_org");
        host.page->tvDocProcessing->SetChecked(node, false);
        // Taken after SetChecked, so the growth checked below comes from the click handler alone.
        const int before = host.window->modified;
        host.page->tvDocProcessing->OnClickCheck(host.page->tvDocProcessing, node);
        EXPECT_FALSE(Zeb2std_dm::ZEB2StdDM().CheckExistOrg());
        EXPECT_GT(host.window->modified, before);
        // Ticked again so that the module holds true when the page closes. Left at false, the
        // check after the block would pass even if closing restored nothing.
        host.page->tvDocProcessing->SetChecked(node, true);
        host.page->tvDocProcessing->OnClickCheck(host.page->tvDocProcessing, node);
        EXPECT_TRUE(Zeb2std_dm::ZEB2StdDM().CheckExistOrg());
    }
    // Closed without a save: the stored "0" holds again.
    EXPECT_FALSE(Zeb2std_dm::ZEB2StdDM().CheckExistOrg());
}
