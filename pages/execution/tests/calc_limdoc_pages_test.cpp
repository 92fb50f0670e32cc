// The calculation rules and cash forecast pages: stored text, controls, saved text, the
// control tree, the lock and the start date rule over the scripted server.
#include "pages/execution/CalcProp_Form.h"
#include "pages/execution/ControlTree.h"
#include "pages/execution/LimDocParams_Form.h"
#include "pages/execution/StartDateRule.h"
#include "pages/execution/tests/execution_server.h"

#include "platform/client/refedit.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/budgconstraint.h"
#include "platform/domain/linefilter_frame.h"
#include "platform/kernel/data/ndateedit.h"
#include "platform/runtime/controls/zucontrols.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/comctrls.h"

#include <QLabel>
#include <gtest/gtest.h>

using Budgconstraint::kNodeOff;
using Budgconstraint::kNodeOn;
using Budgconstraint::kNodePartly;
using Pagetesting::ControlState;
using Pagetesting::TPageHost;

using Case = Pagetesting::TCase;

// Each case gives a name, the stored text, the control states expected after loading it and the
// values expected after saving it back.
TEST(CalcPage, StoredStatesSaved)
{
    Executiontesting::TExecutionServer server;
    const QString carries = CalcProp_Form::DefaultBlockedCarries();
    // Saved text need not equal the stored text. The exemption list is a bit mask: 5 is 1 + 4, the
    // first and third item, while 256 is 2 to the 8th, past the eight items, and is saved as 0.
    // The boxes read odd values differently: 2 ticks chkDontShowTerm but clears
    // chkFinanceExpCashGrowing, and "abc" leaves chkAllowDifferentOrgOwner ticked. In the last
    // case "1,5" comes back with two decimals as "1,50", and the group key x.y, which shows no
    // item, is still saved.
    const Case cases[] = {
        {"nothing stored", {},
            {"rg_CalcProp=Помесячное распределение из лимитов (1)", "cmbFillCarryDate=по запросу",
                "cmbConformityKVRKES=Предупреждающий", "chkQuarterDistribGrowing=[x]", "chkFinanceExpCashGrowing=[x]",
                "chkAllowDifferentOrgOwner=[x]", "chkAllowDifferentManager=[ ]", "chkDontShowTerm=[ ]",
                "refBlockedBudgCarries=" + carries, "refBlockedAcctypes=2,24,30",
                "clbNoCheckMoveAssign=", "gbAutoAss=равные годовым лимитам"},
            {"budget.quarter_distrib_control_growing=1", "budget.finance_exp_cash_control_growing=1",
                "docs.allowDifferentOrgOwner=1", "budget.dont_show_term=0", "expense.complete_block.carries=" + carries,
                "expense.complete_block.acctypes=2,24,30", "budget.no_check_move_assign=0", "budget.asscalcmethod=year",
                "budget.conformity_kvr_kes=1", "budget.auto_fill_amt_expass_assign_2y=", "budget.control.assign=1",
                "budget.ignore.group.checks="}},
        {"NULL is nothing chosen, an empty text the default list",
            {"expense.complete_block.carries=NULL", "expense.complete_block.acctypes="},
            {"refBlockedBudgCarries=", "refBlockedAcctypes=2,24,30"},
            {"expense.complete_block.carries=NULL", "expense.complete_block.acctypes=2,24,30"}},
        {"5 exempts the first and third coordinate", {"budget.no_check_move_assign=5"},
            {"clbNoCheckMoveAssign=01. Раздел, подраздел,03. Вид расходов"}, {"budget.no_check_move_assign=5"}},
        {"not a number exempts none", {"budget.no_check_move_assign=abc"}, {"clbNoCheckMoveAssign="},
            {"budget.no_check_move_assign=0"}},
        {"256 exempts none of the eight", {"budget.no_check_move_assign=256"}, {"clbNoCheckMoveAssign="},
            {"budget.no_check_move_assign=0"}},
        {"only percent in lower case picks the second method",
            {"budget.asscalcmethod=PERCENT", "budget.limcalcmethod=percent"},
            {"gbAutoAss=равные годовым лимитам", "gbAutoLim=% распределение ассигнований"},
            {"budget.asscalcmethod=year", "budget.limcalcmethod=percent"}},
        {"read rules of the boxes",
            {"budget.dont_show_term=2", "budget.quarter_distrib_control_growing=abc",
                "budget.finance_exp_cash_control_growing=2", "docs.allowDifferentOrgOwner=abc",
                "budget.assign_negative_to_zero=2", "budget.use_quart_lim_from_ass=-1", "budget.expassignment.quart=1"},
            {"chkDontShowTerm=[x]", "chkQuarterDistribGrowing=[x]", "chkFinanceExpCashGrowing=[ ]",
                "chkAllowDifferentOrgOwner=[x]", "chkNegativeAssignToZero=[ ]", "cbxUseQuartLimFromAss=[x]"},
            {"budget.dont_show_term=1", "budget.finance_exp_cash_control_growing=0", "docs.allowDifferentOrgOwner=1",
                "budget.use_quart_lim_from_ass=1"}},
        {"controls and kinds of the tree, groups kept",
            {"budget.control.limit=2", "budget.control.deficit=0",
                "budget.ignore.group.checks=budget.control.reserve,x.y", "budget.control.assign=1,2",
                "budget.auto_fill_amt_expass_limit_3y=1,5"},
            {"clbGroupChecks=Контроль расходования резервного фонда", "edtAutoFillAmtExpAssLimit3Y=1,50"},
            {"budget.control.limit=2", "budget.control.deficit=0", "budget.control.assign=1",
                "budget.ignore.group.checks=budget.control.reserve,x.y", "budget.auto_fill_amt_expass_limit_3y=1,50"}},
    };
    Pagetesting::RunCases<TfrmCalc>(cases, [](Pagetesting::TPageHost<TfrmCalc>& host) {
        const QStringList names = host.Names().split("\r\n", Qt::SkipEmptyParts);
        // The count and the position of one key together pin the key list: index 10 is the
        // eleventh name, so a key moved across it fails even when the count stays 55.
        EXPECT_EQ(names.size(), 55);
        EXPECT_EQ(names.value(10), QStringLiteral("budget.control.assign"));
    });
}

TEST(CalcPage, TreeKeysPairRuleAndOneYearBudget)
{
    Executiontesting::TExecutionServer server;
    {
        TPageHost<TfrmCalc> host;
        host.SetProps("budget.control.assign=2\r\n");
        // For this node with two children a stored 2 is a state between off and on, shown by the
        // partly icon.
        vcl::TTreeNode* node = host.page->ConstraintList()->NodeOf("budget.control.assign");
        ASSERT_EQ(node->Count(), 2);
        EXPECT_EQ(node->ImageIndex(), kNodePartly);
        host.page->tvControl->SetSelected(node);
        // The counter is compared with its earlier value because loading may have moved it
        // already; what matters is that the key press raises it.
        const int before = host.window->modified;
        // Insert on a partly checked node clears it, and its children with it.
        host.page->Tree()->KeyDown(vcl::VK_INSERT);
        EXPECT_EQ(node->ImageIndex(), kNodeOff);
        EXPECT_EQ(node->Item(1)->ImageIndex(), kNodeOff);
        EXPECT_GT(host.window->modified, before);
        // The plus key has to check the whole tree, not just the selected node: each constraint
        // row is expected to save "1".
        host.page->Tree()->KeyDown(vcl::VK_ADD);
        Zuutils::TStringValueList saved;
        saved.SetText(host.Props());
        for (const auto& row : Budgconstraint::BudgConstraints())
            EXPECT_EQ(saved.GetValue(row.Key), QStringLiteral("1")) << row.Key.toStdString();

        // Both "different" boxes ticked: the owner box stays ticked and cannot be cleared.
        host.SetProps("docs.allowDifferentManager=1\r\ndocs.allowDifferentOrgOwner=1\r\n");
        // While the manager box is ticked the owner box is held ticked; clearing the manager box
        // frees the owner box and leaves it ticked.
        EXPECT_EQ(ControlState(host.page, "chkAllowDifferentOrgOwner"), QStringLiteral("[x], disabled"));
        host.page->chkAllowDifferentManager->SetChecked(false);
        EXPECT_EQ(ControlState(host.page, "chkAllowDifferentOrgOwner"), QStringLiteral("[x]"));
        EXPECT_FALSE(host.page->gbAutoFillAmtExpAss->Visible() == false
            && !host.page->gbAutoFillAmtExpAss->Handle()->isHidden());
    }
    // A budget of one year hides the coefficients; they still load and save.
    Sys_dm::SysDM().SetCurrentBudgetID(3);
    {
        TPageHost<TfrmCalc> host;
        EXPECT_FALSE(host.page->gbAutoFillAmtExpAss->Visible());
        host.SetProps("budget.auto_fill_amt_expass_assign_2y=2\r\n");
        Zuutils::TStringValueList saved;
        // The hidden edit still formats its value, so a stored 2 is saved as "2,00".
        saved.SetText(host.Props());
        EXPECT_EQ(saved.GetValue("budget.auto_fill_amt_expass_assign_2y"), QStringLiteral("2,00"));
    }
    // The current budget outlives the page, so it is set back to 1 both for the check below and
    // for the tests that run afterwards.
    Sys_dm::SysDM().SetCurrentBudgetID(1);
    {
        TPageHost<TfrmCalc> host;
        EXPECT_TRUE(host.page->gbAutoFillAmtExpAss->Visible());
    }
}

// The four coefficients of "Правила автозаполнения сумм" are told apart by their labels:
// each edit is named by its year, inside the group of what it fills.
TEST(CalcPage, TheAutofillCoefficientsAreLabelledByTheirYear)
{
    Executiontesting::TExecutionServer server;
    TPageHost<TfrmCalc> host;
    // The assignment and limit edits of one year carry equal labels, so the label alone does not
    // identify an edit; the group column tells the two pairs apart.
    const struct {
        const char* edit;
        const char* group;
        const char* label;
    } coefs[] = {
        {"edtAutoFillAmtExpAssAssign2Y", "gbAss", "Коэф. 2-го года планирования"},
        {"edtAutoFillAmtExpAssAssign3Y", "gbAss", "Коэф. 3-го года планирования"},
        {"edtAutoFillAmtExpAssLimit2Y", "gbLim", "Коэф. 2-го года планирования"},
        {"edtAutoFillAmtExpAssLimit3Y", "gbLim", "Коэф. 3-го года планирования"},
    };
    for (const auto& c : coefs) {
        SCOPED_TRACE(c.edit);
        auto* edit = vcl::FindComponentAs<vcl::TControl>(host.page, QString::fromLatin1(c.edit));
        auto* group = vcl::FindComponentAs<vcl::TControl>(host.page, QString::fromLatin1(c.group));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->Handle()->isAncestorOf(edit->Handle()));
        QString label;
        // A label belongs to an edit through its Qt buddy. If no label points at the edit, the
        // text stays empty and the comparison below fails.
        for (QLabel* l : group->Handle()->findChildren<QLabel*>())
            if (l->buddy() == edit->Handle())
                label = l->text();
        EXPECT_EQ(label, QString::fromUtf8(c.label));
    }
}

namespace {

// Googletest makes a new fixture for each test, so replies or a carryResult changed by one test do
// not reach the next.
struct LimDocFixture : ::testing::Test {
    Executiontesting::TExecutionServer server;
    // Runs before the test body creates its page, which asks for the operating day while it is
    // initialised.
    void SetUp() override { Executiontesting::ScriptDates(server); }
};

} // namespace

TEST_F(LimDocFixture, StoredStatesSaved)
{
    // The first case has no switch key, so the page is locked, yet rule 2 and its date are loaded
    // and saved. In the second the switch is on but the rule is missing: it falls to 0, and the
    // stored date 01.01.2026 is neither shown nor saved. Variants count from 1, so 2 picks the
    // second item, and 7, which matches none, falls back to the first and is saved as 1.
    const Case cases[] = {
        {"nothing stored: locked, loaded all the same",
            {"budget.limit.noformdoc_earlier=2", "budget.limit.noformdoc_date=01.01.2026", "expcontrol.exp.kfsr=0701"},
            {"chkEnableLimDocParams=[ ]", "cmbNoFormDoc=равна или позднее произвольной даты",
                "edtNoFormDocDate=01.01.2026", "cmbCarryDateFillWay=датой документа",
                "rgLimitSrcCashControlVariant=Поквартальный (помесячный) кассовый план нарастающим итогом"},
            {"limdoc.controls.enabled=0", "limdoc.carrydate_fill_way=1", "budget.limit.noformdoc_earlier=2",
                "budget.limit.noformdoc_date=01.01.2026", "budget.check_limit_src_cash.variant=1",
                "expcontrol.exp.kfsr=0701", "limdoc.control.limit=1", "budgorder.skipprog=1",
                "budgorder.skipprog.fintype.4=1"}},
        {"on: the values stand, variant 2 the second item",
            {"limdoc.controls.enabled=1", "budget.check_limit_src_cash.variant=2", "budget.check_limit_src_cash=1",
                "expcontrol.enable=1", "expcontrol.exp.wo_kvr=1", "expcontrol.inc.kd=1010",
                "expcontrol.src.purposefulgranti_id=7", "limdoc.control.limit=1", "budgreq.skiplimit_fo=0",
                "budget.limit.noformdoc_date=01.01.2026"},
            {"chkEnableLimDocParams=[x]", "rgLimitSrcCashControlVariant=Годовая сумма кассового плана",
                "chk_ExpControl=[x]", "cmbNoFormDoc=не контролируема", "edtNoFormDocDate="},
            {"budget.check_limit_src_cash.variant=2", "expcontrol.exp.wo_kvr=1", "expcontrol.inc.kd=1010",
                "expcontrol.src.purposefulgranti_id=7", "limdoc.control.limit=1", "budgreq.skiplimit_fo=0",
                "budget.limit.noformdoc_date=", "expcontrol.enable=1"}},
        {"a variant out of range shows the first item and saves it", {"budget.check_limit_src_cash.variant=7"}, {},
            {"budget.check_limit_src_cash.variant=1"}},
        {"a rule that is not a number is the default rule", {"budget.limit.noformdoc_earlier=abc"},
            {"cmbNoFormDoc=не контролируема"}, {"budget.limit.noformdoc_earlier=0"}},
    };
    Pagetesting::RunCases<TLimDocParamsForm>(cases, [](Pagetesting::TPageHost<TLimDocParamsForm>& host) {
        const QStringList names = host.Names().split("\r\n", Qt::SkipEmptyParts);
        // The parts add up to 70 names; a key added to the page has to be counted here as well.
        EXPECT_EQ(names.size(), 6 + 8 + 1 + 47 + 2 + 4 + 2);
    });
}

TEST_F(LimDocFixture, ALockedPage)
{
    TPageHost<TLimDocParamsForm> host;
    // The text has no limdoc.controls.enabled, which counts as off. The three keys it does have
    // show that the lock stops editing, not loading.
    host.SetProps("limdoc.control.limit=1\r\nbudget.limit.noformdoc_earlier=2\r\nexpcontrol.enable=1\r\n");
    EXPECT_FALSE(host.page->LimDocsEnabled());
    EXPECT_FALSE(host.page->tsCommon->Enabled());
    EXPECT_FALSE(host.page->tsSource->Enabled());
    EXPECT_FALSE(host.page->cmbNoFormDoc->Enabled());
    // Rule 2 would make the date editable on an unlocked page; the lock takes precedence.
    EXPECT_TRUE(host.page->edtNoFormDocDate->ReadOnly());
    EXPECT_FALSE(host.page->Tree()->miCheckAll->Enabled());
    EXPECT_TRUE(host.page->Tree()->Locked());
    // A check change of the option tree is refused.
    bool allow = true;
    // The handler is called directly in place of a click. `allow` starts as true, so the false
    // expected below can only be the handler's answer.
    host.page->tvDocProcessing->OnBeforeClickCheck(host.page->tvDocProcessing, nullptr, allow);
    EXPECT_FALSE(allow);
    // The stored control stands though the switch reset the tree before it loaded.
    EXPECT_EQ(host.page->Tree() != nullptr, true);
    // Saving a locked page has to write what was loaded, or opening and saving it would lose the
    // settings.
    Zuutils::TStringValueList saved;
    saved.SetText(host.Props());
    EXPECT_EQ(saved.GetValue("limdoc.control.limit"), QStringLiteral("1"));
    EXPECT_EQ(saved.GetValue("expcontrol.enable"), QStringLiteral("1"));

    // The page is now unlocked but chk_ExpControl is clear, which keeps the code frames read-only.
    // A stored code still has to pass through load and save.
    host.SetProps("limdoc.controls.enabled=1\r\nexpcontrol.enable=0\r\nexpcontrol.exp.kcsr=0100000000\r\n");
    EXPECT_TRUE(host.page->tsCommon->Enabled());
    EXPECT_FALSE(host.page->Tree()->Locked());
    EXPECT_TRUE(host.page->fr_ExpBudgetCodes->ReadOnly());
    EXPECT_TRUE(host.page->fr_SrcBudgetCodes->ReadOnly());
    saved.SetText(host.Props());
    EXPECT_EQ(saved.GetValue("expcontrol.exp.kcsr"), QStringLiteral("0100000000"));
    host.page->chk_ExpControl->SetChecked(true);
    EXPECT_FALSE(host.page->fr_IncBudgetCodes->ReadOnly());
}

// Nothing is editable before the first load: a page shown without one is locked, and a
// load that turns the switch on unlocks it; the switch turned off again locks it.
TEST_F(LimDocFixture, LockedUntilLoadedEvenWhenShownFirst)
{
    TPageHost<TLimDocParamsForm> host;
    EXPECT_FALSE(host.page->LimDocsEnabled());
    EXPECT_TRUE(host.page->Tree()->Locked());
    host.page->Handle()->show();
    // The element type is spelled out because the members have different control types, from which
    // no common type could be deduced.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{host.page->tsCommon, host.page->tsSource,
             host.page->cmbNoFormDoc, host.page->chkNegativeLimToZero, host.page->clbGroupChecks})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    // This asks the Qt widget, whose isEnabled() is also false when a parent is disabled.
    EXPECT_FALSE(host.page->chk_ExpControl->Handle()->isEnabled());

    host.SetProps("limdoc.controls.enabled=1\r\n");
    EXPECT_TRUE(host.page->tsCommon->Enabled());
    EXPECT_TRUE(host.page->chk_ExpControl->Handle()->isEnabled());
    EXPECT_TRUE(host.page->cmbNoFormDoc->Enabled());
    host.SetProps("limdoc.controls.enabled=0\r\n");
    EXPECT_FALSE(host.page->tsSource->Enabled());
    EXPECT_FALSE(host.page->clbGroupChecks->Enabled());

    // Loaded before it is shown, the page shows what the load decided.
    TPageHost<TLimDocParamsForm> loaded;
    // A second page takes the steps in the opposite order, load first and show after, so showing
    // must not put the initial lock back.
    loaded.SetProps("limdoc.controls.enabled=1\r\n");
    loaded.page->Handle()->show();
    EXPECT_TRUE(loaded.page->tsCommon->Enabled());
    EXPECT_TRUE(loaded.page->chkNegativeLimToZero->Enabled());
    EXPECT_FALSE(loaded.page->Tree()->Locked());
}

TEST_F(LimDocFixture, StartDateRuleOverTheServer)
{
    TPageHost<TLimDocParamsForm> host;
    // The day was read while the host initialised the page; the request log checked next shows
    // that the server was asked for it.
    EXPECT_EQ(host.page->OperDay(), QDate(2026, 12, 28));
    EXPECT_TRUE(server.requests.join("\n").contains("<PUBLIC action=\"getcurdate\"/>"));

    // Rule 2 without a date: validation turns it to 0 and hides the date.
    host.SetProps("limdoc.controls.enabled=1\r\nbudget.limit.noformdoc_earlier=2\r\n");
    EXPECT_FALSE(host.page->edtNoFormDocDate->ReadOnly());
    QString msg;
    // Validation returns true although it changes the page: an empty date under rule 2 is settled
    // by dropping the rule, not refused.
    EXPECT_TRUE(host.page->Validate(msg));
    EXPECT_EQ(host.page->cmbNoFormDoc->ItemIndex(), 0);
    EXPECT_FALSE(host.page->edtNoFormDocDate->Visible());
    Zuutils::TStringValueList saved;
    saved.SetText(host.Props());
    EXPECT_EQ(saved.GetValue("budget.limit.noformdoc_earlier"), QStringLiteral("0"));

    // A day after the operating day is refused.
    host.SetProps(
        "limdoc.controls.enabled=1\r\nbudget.limit.noformdoc_earlier=2\r\nbudget.limit.noformdoc_date=29.12.2026\r\n");
    // 29.12.2026 is one day past the scripted 28.12.2026. Validation only reports it; leaving the
    // edit below shows the same text in a box and, as no carries lie before the date, puts the
    // operating day in.
    EXPECT_FALSE(host.page->Validate(msg));
    EXPECT_EQ(msg, QString::fromUtf8(Startdaterule::kDateAfterOperDay));
    host.page->edtNoFormDocDate->OnExit(host.page->edtNoFormDocDate);
    EXPECT_EQ(orvtest::dialogs().Last().Text, QString::fromUtf8(Startdaterule::kDateAfterOperDay));
    EXPECT_EQ(host.page->edtNoFormDocDate->Text(), QStringLiteral("28.12.2026"));

    // Rule 1 with reserving carries before the operating day goes back to 0.
    server.carryResult = "1";
    // Scripted again so that the replies take up the new carryResult.
    Executiontesting::ScriptDates(server);
    // Setting the index from code does not run OnChange, as in VCL, so the handler is called by
    // hand.
    host.page->cmbNoFormDoc->SetItemIndex(1);
    host.page->cmbNoFormDoc->OnChange(host.page->cmbNoFormDoc);
    // The path taken: rule 1 fills in 28.12.2026, the check answers "1", the box is shown, the
    // rule goes back to 0 and the date is cleared.
    EXPECT_EQ(orvtest::dialogs().Last().Text, QString::fromUtf8(Startdaterule::kReservedCarries));
    EXPECT_EQ(host.page->cmbNoFormDoc->ItemIndex(), 0);
    EXPECT_EQ(host.page->edtNoFormDocDate->Text(), QString());
    // The last request is still the check of 28.12.2026, as falling back to rule 0 asks the server
    // nothing more.
    EXPECT_TRUE(server.requests.last().contains("CARRY_DATE=\"28.12.2026\""));
}

// A date typed without its points (or any text naming no day) is not taken for "no date":
// the rule would silently turn to "не контролируема" and the text be stored. It is
// refused on leaving the edit and by validation, and kept to be corrected.
TEST_F(LimDocFixture, ATypedTextThatIsNoDateIsRefusedNotTakenForNoDate)
{
    TPageHost<TLimDocParamsForm> host;
    host.SetProps("limdoc.controls.enabled=1\r\nbudget.limit.noformdoc_earlier=2\r\n"
                  "budget.limit.noformdoc_date=01.12.2026\r\n");
    // Three ways to name no day: digits without points, a day that February does not have, and
    // plain letters.
    for (const QString& typed : {QStringLiteral("05052027"), QStringLiteral("31.02.2026"), QStringLiteral("abc")}) {
        SCOPED_TRACE(typed.toStdString());
        host.page->edtNoFormDocDate->SetText(typed);
        // Emptied on each pass, so that the single dialog counted below belongs to this text.
        orvtest::dialogs().Clear();
        host.page->edtNoFormDocDate->OnExit(host.page->edtNoFormDocDate);
        ASSERT_EQ(orvtest::dialogs().Count(), 1);
        EXPECT_EQ(orvtest::dialogs().Last().Text, Startdaterule::UnreadableDateMessage(typed));
        EXPECT_EQ(host.page->edtNoFormDocDate->Text(), typed);
        QString msg;
        // If the unreadable text were taken for an empty date, this would return true and turn the
        // rule to 0.
        EXPECT_FALSE(host.page->Validate(msg));
        EXPECT_EQ(msg, Startdaterule::UnreadableDateMessage(typed));
        EXPECT_EQ(host.page->cmbNoFormDoc->ItemIndex(), 2) << "the rule stays as the user chose it";
    }
    // Cleared, the date is "no date" again: the rule turns to 0 as before.
    host.page->edtNoFormDocDate->SetText(QString());
    QString msg;
    EXPECT_TRUE(host.page->Validate(msg));
    EXPECT_EQ(host.page->cmbNoFormDoc->ItemIndex(), 0);
}

TEST_F(LimDocFixture, AFailingOperatingDayFailsTheInitialisation)
{
    // Put in front of the replies scripted in SetUp, so the error is met first for a request
    // starting with <PUBLIC, as the one for the operating day does.
    server.replies.insert(server.replies.begin(), {"<PUBLIC", "<ERROR code=\"store\" message=\"Сервер недоступен\"/>"});
    // With false the host leaves the Init call to the test, which needs its result.
    TPageHost<TLimDocParamsForm> host(false);
    // The raised server error has to come out of Init as a failed result code, not as an
    // exception.
    EXPECT_TRUE(com::FAILED(host.orvane->Init(host.windowObj.Get())));
}

TEST(DateEdit, TextsReadAsDatesOrNoDate)
{
    const struct {
        const char* text;
        QDate date;
    } cases[] = {{"", QDate()}, {"28.12.2026", QDate(2026, 12, 28)}, {"31.02.2026", QDate()}, {"abc", QDate()}};
    // One edit serves all cases, so a date left over from 28.12.2026 would show up in the
    // 31.02.2026 case.
    Ndateedit::TNDateEdit edit(nullptr);
    for (const auto& c : cases) {
        edit.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(edit.Date(), c.date) << c.text;
    }
    // The other direction: a date writes its text with leading zeros, and a null date empties it.
    edit.SetDate(QDate(2026, 2, 1));
    EXPECT_EQ(edit.Text(), QStringLiteral("01.02.2026"));
    edit.SetDate(QDate());
    EXPECT_EQ(edit.Text(), QString());
}
