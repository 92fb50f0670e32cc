// The online exchange windows over a scripted server: what a load makes of stored
// parameters, the exact save request, and when the window counts as modified.
#include "pages/exchange/tests/online_fake.h"

#include "platform/client/clientobject.h"
#include "platform/client/hostintf.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/stdctrls.h"

namespace onlinetest {
namespace {

using Planning = TOnlineSetupForm;
using Bu = TOnlineBuSetupForm;

// Gives the window tests two helpers on top of the scripted server: one makes a row as an editor
// would hand it over, the other puts the dataset on a budget. Stored parameters have to be put on
// the server before a window is opened, because the tests compare what the window shows with what
// was there at that moment.
class OnlineWindow : public OnlineFixture {
protected:
    // A new row of a budget as its editor hands it back.
    static xml::Element Row(xml::Document& doc, const QString& budget)
    {
        // Only BUDGET_ID is set, so the row names its budget and leaves the rest of the fields
        // out. The element is attached to the caller's document, which is why the document is
        // passed in rather than made here.
        xml::Element e = doc.createElement(QStringLiteral("SETUP"));
        doc.appendChild(e);
        e.setAttribute(QStringLiteral("BUDGET_ID"), budget);
        return e;
    }
    // Makes the budget's row current, which DeleteRecord needs because it takes no argument. A
    // fatal gtest assertion requires a function returning void; when it fails it leaves this
    // helper and the calling test carries on.
    static void MoveTo(TOnlineSetupCustomForm& form, qint64 budget)
    {
        ASSERT_TRUE(form.cds_OnlineSetup_.Locate(QStringLiteral("BUDGET_ID"), QVariant(budget)));
    }
};

// Nothing is put on the server, so every expectation here is a default. The same checks run for
// both editions through their common base class, and the only difference between them is whether
// the mode control can be changed.
TEST_F(OnlineWindow, WithoutParametersBothWindowsOpenOffAndEmpty)
{
    // Edition 0 is the planning window and 1 the budget-accounting one; the trace adds that number
    // to the message of a failed check.
    for (int edition = 0; edition < 2; ++edition) {
        SCOPED_TRACE(edition);
        std::unique_ptr<TOnlineSetupCustomForm> form;
        if (edition == 0)
            form = Open<Planning>();
        else
            form = Open<Bu>();
        // Index 0 and its text are checked separately, so a reordered item list is noticed even if
        // the index stays right.
        EXPECT_EQ(form->edtOnlineMode->ItemIndex(), 0);
        EXPECT_EQ(form->edtOnlineMode->Text(), QStringLiteral("Выключено"));
        EXPECT_FALSE(form->edtOnlineSite->Value().isValid());
        EXPECT_FALSE(form->edtOnlineSite->Enabled());
        EXPECT_TRUE(form->fr_OnlineSetup->ReadOnly()) << "the list follows the global mode";
        EXPECT_EQ(form->cds_OnlineSetup_.RecordCount(), 0);
        EXPECT_FALSE(form->IsModified());
        EXPECT_FALSE(form->ApplyAction->Enabled()) << "nothing to apply";
        EXPECT_EQ(form->edtOnlineMode->Enabled(), edition == 1) << "only the budget-accounting mode is a switch";
    }
}

TEST_F(OnlineWindow, ListedBudgetWithoutItsKeysLoadsTheDefaults)
{
    // Only the planning mode is switched on. The budget-accounting list is stored without a mode,
    // and its row still loads further down, so rows do not depend on the global mode.
    server->Put(QStringLiteral("planning.online_mode"), QStringLiteral("1"));
    server->Put(QStringLiteral("planning.online_mode.budget_list"), QStringLiteral("5,17"));
    server->Put(QStringLiteral("bu.online_mode.budget_list"), QStringLiteral("8"));
    auto planning = Open<Planning>();
    EXPECT_EQ(Shown(*planning), (QStringList{QStringLiteral("5"), QStringLiteral("17")}));
    // The expected text for each field whose key is absent. A null and an empty string are told
    // apart: ONLINE_SITE has no value at all and reads as <null>, while KDE_CODES_NO_EXPORT is an
    // empty text.
    const std::pair<const char*, const char*> defaults[] = {
        {"ONLINE_SITE", "<null>"},
        {"ONLINE_MODE", "0"},
        {"ONLINE_MODE_162", "0"},
        {"ONLINE_MODE_186", "0"},
        {"KDE_NO_EXPORT", "0"},
        {"KDE_CODES_NO_EXPORT", ""},
        {"GENCLASS", "164"},
        {"GENCLASS_USERINPUT", "0"},
        {"AUTOSEND", "1"},
        {"NOTSENDPURCHASE", "0"},
        {"MASK", "**********"},
        {"INC_AUTOSEND", "1"},
        {"INCCASHPLAN_AUTOSEND", "1"},
    };
    // Budget 5 is used here because its mask comes out as ten asterisks; budget 17 has a shorter
    // mask and gets its own check below.
    for (const auto& [field, value] : defaults)
        EXPECT_EQ(Field(*planning, 5, QString::fromLatin1(field)), QString::fromLatin1(value)) << field;
    EXPECT_EQ(Field(*planning, 17, QStringLiteral("MASK")), QStringLiteral("*******"))
        << "the budget's own KCSR mask has seven positions";
    EXPECT_TRUE(planning->edtOnlineSite->Enabled());
    EXPECT_FALSE(planning->fr_OnlineSetup->ReadOnly());

    auto bu = Open<Bu>();
    EXPECT_EQ(Shown(*bu), QStringList{QStringLiteral("8")});
    // The loop walks the edition's own field table, so a field added there is checked here too. It
    // then has to default to 0, or be named as an exception the way PBSREPTYPE_LIST is.
    for (const Onlinesetup::TRowField& f : Onlinesetup::BudgetAccountingEdition().Fields)
        EXPECT_EQ(Field(*bu, 8, f.Field), f.Field == QLatin1String("PBSREPTYPE_LIST") ? QString() : QStringLiteral("0"))
            << f.Field.toStdString();
}

// Damaged stored values are replaced one by one with defaults, and a good value beside them is
// kept. The second half checks that the saved budget list is tidied without losing a budget the
// reference does not know.
TEST_F(OnlineWindow, StoredValuesThatAreNoNumbersNeverStopTheWindow)
{
    server->Put(QStringLiteral("planning.online_mode"), QStringLiteral("abc"));
    // Traced through: abc and -1 are no budget ids and vanish, 5, 5 and 05 fold into one 5, and 99
    // is a proper id without a known budget. That leaves rows for 1 and 5, and the saved list
    // 1,5,99.
    server->Put(QStringLiteral("planning.online_mode.budget_list"), QStringLiteral("1,abc,-1,99,5,5,05"));
    server->Put(QStringLiteral("planning.online_expense_genclass.1"), QStringLiteral("abc"));
    // A good value next to the bad one: budget 5 must keep 163 while budget 1 falls back to 164.
    server->Put(QStringLiteral("planning.online_expense_genclass.5"), QStringLiteral("163"));
    server->Put(QStringLiteral("planning.online_mode_162.1"), QStringLiteral("да"));
    // A site is a reference to a row by number, so a text such as x reads as null and not as 0.
    server->Put(QStringLiteral("planning.online_site.1"), QStringLiteral("x"));
    auto form = Open<Planning>();
    EXPECT_EQ(Field(*form, 1, QStringLiteral("ONLINE_MODE_162")), QStringLiteral("0")) << "a flag that is no number";
    EXPECT_EQ(Field(*form, 1, QStringLiteral("ONLINE_SITE")), QStringLiteral("<null>"));
    EXPECT_EQ(form->edtOnlineMode->ItemIndex(), 0) << "a mode that is no number reads as off";
    EXPECT_EQ(Shown(*form), (QStringList{QStringLiteral("1"), QStringLiteral("5")}))
        << "no row for abc, -1 or the unknown 99; 5, 5 and 05 name one budget";
    EXPECT_EQ(Field(*form, 1, QStringLiteral("GENCLASS")), QStringLiteral("164"));
    EXPECT_EQ(Field(*form, 5, QStringLiteral("GENCLASS")), QStringLiteral("163"));
    // The unknown budget keeps its place in the list and its setup; what is no budget
    // id is dropped.
    const QStringList records = Records(form->SaveRequest());
    // The list is the last record of a save, so last() finds it whatever the number of row values
    // before it.
    EXPECT_EQ(records.last(), QStringLiteral("planning.online_mode.budget_list=1,5,99"));
    // A budget is switched off on save only when it has left the list. Budget 99 stays in the
    // list, so no zero may be written for it even though it has no row.
    EXPECT_FALSE(records.contains(QStringLiteral("planning.online_mode.99=0")));
    // The filters match by substring, so they catch any parameter name ending in a dropped entry,
    // for example planning.online_mode.abc=0. The sum is zero only if both find nothing.
    EXPECT_FALSE(records.filter(QStringLiteral(".abc")).size() + records.filter(QStringLiteral(".-1")).size());
}

// Compares the whole request character by character, so the order of the parameters, the
// attributes and the CDATA wrapping are all part of the contract. A change to any of them has to
// be made here on purpose.
TEST_F(OnlineWindow, SaveOfOnePlanningRowIsOneRequestOfThisText)
{
    server->Put(QStringLiteral("planning.online_mode"), QStringLiteral("1"));
    server->Put(QStringLiteral("planning.online_mode.budget_list"), QStringLiteral("17"));
    // One value of the row is stored beforehand, so the request mixes a parameter that already has
    // an id and version with others that have none.
    server->Put(QStringLiteral("planning.online_mode_163.17"), QStringLiteral("1"));
    auto form = Open<Planning>();
    // Gives the attributes that tie a saved value to its stored parameter. They are read from the
    // server at the time of the call, so the helper is meant for names the server holds.
    const auto v = [&](const char* name) {
        const Param& p = server->params[QString::fromLatin1(name)];
        return QStringLiteral(" ID=\"%1\" VERSION=\"%2\"").arg(p.id).arg(p.version);
    };
    // With no version text the record carries the name alone, the form for a parameter that is not
    // stored yet. The three values go into a single arg call, so a percent sign and digit inside
    // one of them is not taken for a placeholder.
    const auto rec = [](const QString& name, const QString& value, const QString& version = QString()) {
        return QStringLiteral("<SYSPARAM NAME=\"%1\"%2><PARAM_VALUE><![CDATA[%3]]></PARAM_VALUE></SYSPARAM>")
            .arg(name, version, value);
    };
    QString expected = QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"save\" SYSUSER_ID=\"-99999\">");
    // The two global parameters come before the row values, and the budget list closes the
    // request.
    expected += rec(QStringLiteral("planning.online_mode"), QStringLiteral("1"), v("planning.online_mode"));
    // The site is null in the window, yet its record is still written, with an empty value and no
    // id.
    expected += rec(QStringLiteral("planning.online_site"), QString());
    // The row's values in the order they must be sent. Most are plain defaults;
    // planning.online_mode_163.17 is 1 because it was stored above, whereas
    // planning.online_mode_160.17 is 1 without being stored.
    const std::pair<const char*, const char*> row[] = {
        {"planning.online_mode.17", "0"},
        {"planning.online_site.17", ""},
        {"planning.online_mode_162.17", "0"},
        {"planning.online_mode_160.17", "1"},
        {"planning.online_mode_163.17", "1"},
        {"planning.online_mode_164.17", "0"},
        {"planning.online_mode_175.17", "0"},
        {"planning.online_mode_12001.17", "0"},
        {"planning.online_mode_12002.17", "0"},
        {"planning.online_mode_185.17", "0"},
        {"planning.online_mode_186.17", "0"},
        {"planning.expense.KDENoExport.17", "0"},
        {"planning.expense.KDECodesNoExport.17", ""},
        {"planning.online_expense_genclass.17", "164"},
        {"planning.online_expense_genclass_userinput.17", "0"},
        {"planning.online_expense_autosend.17", "1"},
        {"planning.online_expense_not_send_purchase.17", "0"},
        {"planning.online_expense_mask.17", "*******"},
        {"planning.online_income_autosend.17", "1"},
        {"planning.online_inccashplan_autosend.17", "1"},
    };
    // Asks whether the name is stored before calling v, so only planning.online_mode_163.17 gets
    // an id and version here; the other names of the row were not put on the server.
    for (const auto& [name, value] : row)
        expected += rec(QString::fromLatin1(name), QString::fromLatin1(value),
            server->params.contains(QString::fromLatin1(name)) ? v(name) : QString());
    expected += rec(QStringLiteral("planning.online_mode.budget_list"), QStringLiteral("17"),
        v("planning.online_mode.budget_list"));
    expected += QStringLiteral("</REFERENCE>");
    EXPECT_EQ(form->SaveRequest(), expected);

    // Applying sends exactly that, once, and the next save carries the new versions.
    form->edtOnlineMode->SetItemIndex(1);
    // The mode was loaded as 1 already, so choosing index 1 again leaves the request text as it
    // was. Counting from here makes the check below mean one save, however many came earlier.
    const int before = server->saves.size();
    form->SaveSetups();
    ASSERT_EQ(server->saves.size(), before + 1);
    EXPECT_EQ(server->saves.last(), expected);
    // With true as second argument the records also show id and version in brackets. The id is
    // taken from the server after the save, and the new parameter must stand at version 1, ready
    // to go into the next request.
    EXPECT_TRUE(Records(form->SaveRequest(), true)
                    .contains(QStringLiteral("planning.online_mode_160.17=1 [%1/1]")
                                  .arg(server->params[QStringLiteral("planning.online_mode_160.17")].id)))
        << "a name the store did not hold gets its id and version from the reply";
}

// Twenty records are expected: the global mode and site, seventeen values for budget 8, and the
// budget list. Comparing whole lists also fixes their order and rules out extra records.
TEST_F(OnlineWindow, SaveOfOneBudgetAccountingRowWritesItsSeventeenValues)
{
    server->Put(QStringLiteral("bu.online_mode.budget_list"), QStringLiteral("8"));
    // A list value has to pass through load and save unchanged, comma included.
    server->Put(QStringLiteral("bu.online_mode.pbsreptype_list.8"), QStringLiteral("1,3"));
    auto form = Open<Bu>();
    // The mode is not stored, so the window opens switched off; the 1 in the first record comes
    // from this choice alone.
    form->edtOnlineMode->SetItemIndex(1);
    const QStringList records = Records(form->SaveRequest());
    const QStringList expected = {
        QStringLiteral("bu.online_mode=1"),
        QStringLiteral("bu.online_site="),
        QStringLiteral("bu.online_mode.8=0"),
        QStringLiteral("bu.online_mode.pbsreptype_list.8=1,3"),
        QStringLiteral("bu.online_mode_3.8=0"),
        QStringLiteral("bu.online_mode_11.8=0"),
        QStringLiteral("bu.online_mode_40.8=0"),
        QStringLiteral("bu.online_mode_127.8=0"),
        QStringLiteral("bu.online_mode_128.8=0"),
        QStringLiteral("bu.online_mode_138.8=0"),
        QStringLiteral("bu.online_mode_147.8=0"),
        QStringLiteral("bu.online_mode_212.8=0"),
        QStringLiteral("bu.online_mode_194.8=0"),
        QStringLiteral("bu.online_mode_195.8=0"),
        QStringLiteral("bu.online_mode_198.8=0"),
        QStringLiteral("bu.online_mode_12001.8=0"),
        QStringLiteral("bu.online_mode_210.8=0"),
        QStringLiteral("bu.online_mode_12002.8=0"),
        QStringLiteral("bu.online_mode_25.8=0"),
        QStringLiteral("bu.online_mode.budget_list=8"),
    };
    EXPECT_EQ(records, expected);
}

// Dropping a budget from the list is not enough, as its own mode parameter would stay on the
// server. The save therefore also writes a zero for each budget that the last known list named and
// the rows no longer hold.
TEST_F(OnlineWindow, BudgetsTakenOutOfTheListAreSwitchedOffAfterTheRows)
{
    server->Put(QStringLiteral("planning.online_mode"), QStringLiteral("1"));
    server->Put(QStringLiteral("planning.online_mode.budget_list"), QStringLiteral("17,25"));
    auto form = Open<Planning>();
    MoveTo(*form, 25);
    // The answer is queued first, because DeleteRecord asks for confirmation while it runs.
    orvtest::dialogs().Answer(vcl::mrYes);
    form->fr_OnlineSetup->DeleteRecord();
    EXPECT_TRUE(form->IsModified());
    QStringList records = Records(form->SaveRequest());
    // The last two records show the order: the zero for budget 25 goes out after the row values
    // and just before the shortened list.
    EXPECT_EQ(records.mid(records.size() - 2),
        (QStringList{
            QStringLiteral("planning.online_mode.25=0"), QStringLiteral("planning.online_mode.budget_list=17")}));

    // Added, applied, deleted and applied again: the second save switches it off, as
    // the list the first one wrote named it.
    form->SaveSetups();
    // The save above has made 17 the known list. Budget 9 is now added and saved, which puts it
    // into that list before it is deleted again.
    xml::Document doc;
    // With -1 the row is added instead of replacing an existing one.
    form->fr_OnlineSetup->StoreRow(Row(doc, QStringLiteral("9")), -1);
    form->SaveSetups();
    // BudgetList holds what the last successful save wrote. The next save is compared with it, so
    // budget 9 must be in it for its deletion to be noticed.
    EXPECT_EQ(form->BudgetList(), (QStringList{QStringLiteral("17"), QStringLiteral("9")}));
    MoveTo(*form, 9);
    orvtest::dialogs().Answer(vcl::mrYes);
    form->fr_OnlineSetup->DeleteRecord();
    records = Records(form->SaveRequest());
    // Had the comparison used the list from the first load, 17 and 25, budget 9 would be missed
    // and 25 switched off a second time.
    EXPECT_TRUE(records.contains(QStringLiteral("planning.online_mode.9=0")));
    EXPECT_FALSE(records.contains(QStringLiteral("planning.online_mode.25=0"))) << "25 was switched off already";
    EXPECT_EQ(records.last(), QStringLiteral("planning.online_mode.budget_list=17"));
}

TEST_F(OnlineWindow, TheFilterShowsChosenBudgetsAndTheSaveStillWritesEveryRow)
{
    // Four budgets are stored out of numeric order, and one of them is then made inaccessible. The
    // window can show three rows, but the save is responsible for four.
    server->Put(QStringLiteral("planning.online_mode.budget_list"), QStringLiteral("1,11,25,2"));
    server->refs[QStringLiteral("BUDGET")][1][2].second = QStringLiteral("0"); // budget 2: no access
    auto form = Open<Planning>();
    EXPECT_EQ(Shown(*form), (QStringList{QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("25")}))
        << "a budget the user may not work with is hidden";
    // The filter takes the same comma-separated ids that the stored lists use.
    form->edtBudget->SetValue(QStringLiteral("11,25"));
    EXPECT_EQ(Shown(*form), (QStringList{QStringLiteral("11"), QStringLiteral("25")}));
    // Building the request has to go past both the filter and the access rule, or hidden budgets
    // would be missing from the list and look deleted.
    const QStringList records = Records(form->SaveRequest());
    for (const char* budget : {"1", "2", "11", "25"})
        EXPECT_TRUE(records.contains(QStringLiteral("planning.online_mode.%1=0").arg(QLatin1String(budget)))) << budget;
    // The stored order 1,11,25,2 is written back as 1,2,11,25. That alone does not count as a
    // change, as the last check of this test shows.
    EXPECT_EQ(records.last(), QStringLiteral("planning.online_mode.budget_list=1,2,11,25"));
    // The filter must be in force again after the request is built, with the same two rows
    // visible.
    EXPECT_TRUE(form->cds_OnlineSetup_.Filtered());
    EXPECT_EQ(Shown(*form), (QStringList{QStringLiteral("11"), QStringLiteral("25")}));
    // Emptying the filter's text and leaving it shows every row again.
    form->edtBudget->LineEdit()->setText(QString());
    // The text is set directly on the inner line edit, so no focus change takes place and the exit
    // handler is called by hand.
    form->edtBudgetExit(nullptr);
    // Three rows and not four: clearing the filter does not bring back budget 2, which is hidden
    // for lack of access.
    EXPECT_EQ(Shown(*form).size(), 3);
    EXPECT_FALSE(form->IsModified());
}

// Runs the planning window under its client object, so that a choice in the filter travels the
// same way as in the host. Each test starts from stored budgets 1 and 11 with the mode on, freshly
// loaded and unmodified.
class OnlineWindowTracking : public OnlineWindow {
protected:
    // The order matters: the base prepares the server, the parameters are stored, the module is
    // initialised and asked for its form, and only then are the setups loaded.
    void SetUp() override
    {
        OnlineWindow::SetUp();
        server->Put(QStringLiteral("planning.online_mode"), QStringLiteral("1"));
        server->Put(QStringLiteral("planning.online_mode.budget_list"), QStringLiteral("1,11"));
        // The window as the host has it: under its client object, which hears the
        // filter's selection.
        module = com::ComPtr<IClientObject>((new TOnlineSetupModule())->Intf());
        Hostintf::Init(module.Get(), QString());
        // The form is borrowed from the client object. The cast gives null for another form class,
        // and the assertion after it stops the set-up before the pointer is used.
        form = dynamic_cast<TOnlineSetupForm*>(TCustomClientObject::FromIntf(module.Get())->Form());
        ASSERT_NE(form, nullptr);
        form->LoadSetups();
    }
    void TearDown() override
    {
        // The module is released before the base tears down, so the window does not outlive the
        // surroundings it was opened in. The form pointer must not be used after this.
        module = nullptr;
        OnlineWindow::TearDown();
    }
    // The user chooses budgets in the filter's reference window.
    void ChooseFilter(std::initializer_list<qint64> ids)
    {
        // Picks the reference rows in the order of the ids asked for. An id without a row is
        // passed over silently, so a mistyped id shows up as a smaller choice.
        TRefRows rows;
        for (qint64 id : ids)
            for (const TRefRow& r : form->edtBudget->Rows())
                if (r.ID == id)
                    rows.push_back(r);
        form->edtBudget->ApplyChoice(rows);
    }
    // Makes an unsaved change by adding a row for budget 25, which is not among the stored 1 and
    // 11. The row count goes from two to three.
    void EditRow()
    {
        xml::Document doc;
        xml::Element e = Row(doc, QStringLiteral("25"));
        form->fr_OnlineSetup->StoreRow(e, -1);
    }
    com::ComPtr<IClientObject> module;
    // Not owned: it is valid only as long as module holds the client object.
    TOnlineSetupForm* form = nullptr;
};

// The filter choice and the row edit are interleaved on purpose. A choice must neither raise the
// modified mark nor hide a later edit, nor clear a mark that is already set.
TEST_F(OnlineWindowTracking, ApplyFollowsRowEditsAndNotTheFilter)
{
    EXPECT_FALSE(form->ApplyAction->Enabled());
    ChooseFilter({11});
    EXPECT_EQ(Shown(*form), QStringList{QStringLiteral("11")}) << "a choice filters at once";
    EXPECT_FALSE(form->IsModified()) << "choosing budgets to show changes nothing";
    EditRow();
    EXPECT_TRUE(form->IsModified()) << "the row edit after a filter choice is not swallowed";
    EXPECT_TRUE(form->ApplyAction->Enabled());
    ChooseFilter({1, 11});
    EXPECT_TRUE(form->IsModified()) << "a filter choice keeps the unsaved change";
    // Executing the action saves, which is the one step in this test that may clear the mark.
    form->ApplyAction->Execute();
    EXPECT_FALSE(form->IsModified());
    EXPECT_FALSE(form->ApplyAction->Enabled());
}

TEST_F(OnlineWindowTracking, RefreshAndCloseAskBeforeUnsavedChangesAreLost)
{
    // One way of losing changes with one answer; keeps tells whether the edited row is expected to
    // survive.
    struct Case {
        const char* what;
        bool close;
        int answer;
        bool keeps;
    };
    const Case cases[] = {
        {"refresh, no", false, vcl::mrNo, true},
        {"refresh, yes", false, vcl::mrYes, false},
        {"close, no", true, vcl::mrNo, true},
        {"close, yes", true, vcl::mrYes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reloading at the start of each pass removes what a refused refresh or close left behind,
        // so the cases do not depend on their order.
        form->LoadSetups();
        EditRow();
        // Earlier dialogs are cleared before the answer is queued, so the count below belongs to
        // this case alone.
        orvtest::dialogs().Clear();
        orvtest::dialogs().Answer(c.answer);
        // Starts as true, so a refusal is seen only if the handler itself sets it to false.
        bool canClose = true;
        if (c.close)
            form->FormCloseQuery(nullptr, canClose);
        else
            form->RefreshActionExecute(nullptr);
        // Fatal, because the next check reads the last dialog and needs one to be there.
        ASSERT_EQ(orvtest::dialogs().Count(), 1);
        EXPECT_EQ(orvtest::dialogs().Last().Text,
            c.close ? QStringLiteral("Выйти без сохранения изменений?")
                    : QStringLiteral("Изменения не были сохранены. Продолжить?"));
        // After yes the mark is gone on both paths, closing included, so the same question would
        // not come up again.
        EXPECT_EQ(form->IsModified(), c.keeps);
        if (c.close)
            EXPECT_EQ(canClose, !c.keeps);
        else
            EXPECT_EQ(Shown(*form).contains(QStringLiteral("25")), c.keeps) << "yes reloads what is stored";
    }
    // Without changes nothing is asked.
    form->LoadSetups();
    // Both actions run before the count is read, so zero covers closing and refreshing alike.
    orvtest::dialogs().Clear();
    bool canClose = false;
    form->FormCloseQuery(nullptr, canClose);
    form->RefreshActionExecute(nullptr);
    EXPECT_EQ(orvtest::dialogs().Count(), 0);
}

// A failed save has to leave everything as the user had it: the added row, the modified mark, the
// filter and the known budget list. Otherwise a second attempt would send something else.
TEST_F(OnlineWindowTracking, ARefusedSaveKeepsTheRowsTheMarkAndTheList)
{
    EditRow();
    // The filter hides the new row for budget 25, so the checks also show that a hidden change is
    // neither lost nor forgotten.
    ChooseFilter({11});
    // Holds for one save: the second Execute below succeeds without the text being cleared here.
    server->refuseSave = QStringLiteral("Параметр изменен другим пользователем");
    form->ApplyAction->Execute();
    EXPECT_EQ(orvtest::dialogs().Last().Text, QStringLiteral("Параметр изменен другим пользователем"));
    EXPECT_TRUE(form->IsModified());
    // The storage is counted, not the grid: three rows are held while the filter shows one.
    EXPECT_EQ(form->str_OnlineSetup.GetRecordCount(), 3);
    // The list still reads 1 and 11, because budget 25 joins it only when a save succeeds.
    EXPECT_EQ(form->BudgetList(), (QStringList{QStringLiteral("1"), QStringLiteral("11")}));
    EXPECT_TRUE(form->cds_OnlineSetup_.Filtered());
    EXPECT_EQ(Shown(*form), QStringList{QStringLiteral("11")});
    // Applying again goes through.
    form->ApplyAction->Execute();
    EXPECT_FALSE(form->IsModified());
    // The stored value shows that the repeated save carried the row for 25 although the filter was
    // still hiding it.
    EXPECT_EQ(server->params[QStringLiteral("planning.online_mode.budget_list")].value, QStringLiteral("1,11,25"));
}

TEST_F(OnlineWindowTracking, ASecondRowForABudgetIsRefused)
{
    xml::Document doc;
    // The inner catch checks the message and throws the exception on, as EXPECT_THROW has to see
    // it to pass.
    EXPECT_THROW(
        {
            try {
                form->fr_OnlineSetup->StoreRow(Row(doc, QStringLiteral("11")), -1);
            } catch (const vcl::Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Настройка для данного бюджета уже существует"));
                throw;
            }
        },
        vcl::Exception);
    // The refusal must come before anything is stored: two rows remain and the window is still
    // unmodified.
    EXPECT_EQ(form->str_OnlineSetup.GetRecordCount(), 2);
    EXPECT_FALSE(form->IsModified());
}

// Stored codes are compared with what the grid displays, through the model's data, so no painting
// is involved. The stored values are chosen so that each one looks different once formatted.
TEST_F(OnlineWindow, GridShowsCaptionsTicksAndFormattedCodes)
{
    server->Put(QStringLiteral("planning.online_mode.budget_list"), QStringLiteral("17"));
    server->Put(QStringLiteral("planning.online_expense_genclass.17"), QStringLiteral("163"));
    // Shorter than the budget's seven positions on purpose. The mask is laid over the groups 2, 1,
    // 2 and 2, and the four missing positions are filled with zeros, which gives ##.*.00.00.
    server->Put(QStringLiteral("planning.online_expense_mask.17"), QStringLiteral("##*"));
    server->Put(QStringLiteral("planning.online_expense_not_send_purchase.17"), QStringLiteral("7"));
    server->Put(QStringLiteral("planning.online_expense_autosend.17"), QStringLiteral("0"));
    // The dot inside a code is dropped and a space follows the comma, so 1.00,200 is shown as 100,
    // 200.
    server->Put(QStringLiteral("planning.expense.KDECodesNoExport.17"), QStringLiteral("1.00,200"));
    auto form = Open<Planning>();
    Ndbgrid::TNDBGrid* grid = form->fr_OnlineSetup->Grid();
    // Finds a column by its field name, so the checks do not depend on column order. The index is
    // in row 0, the only row here.
    auto cell = [&](const char* field) {
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->Column(c).FieldName == QLatin1String(field))
                return grid->Model()->index(0, c);
        // An invalid index stands for a field without a column.
        return QModelIndex();
    };
    EXPECT_EQ(grid->Model()->data(cell("BUDGET_ID")).toString(), QStringLiteral("Бюджет 17"));
    EXPECT_EQ(
        grid->Model()->data(cell("GENCLASS")).toString(), QStringLiteral("Бюджетная заявка на изменение ассигнований"));
    EXPECT_EQ(grid->Model()->data(cell("MASK")).toString(), QStringLiteral("##.*.00.00"))
        << "over the budget's own mask";
    EXPECT_EQ(grid->Model()->data(cell("KDE_CODES_NO_EXPORT")).toString(), QStringLiteral("100, 200"));
    EXPECT_EQ(grid->Model()->data(cell("NOTSENDPURCHASE"), Qt::CheckStateRole).toInt(), Qt::Checked)
        << "any value but 0 is ticked";
    // This column is ticked the other way round: a stored 0 gives a tick. INC_AUTOSEND is not
    // stored, takes its default 1 and therefore stays unticked.
    EXPECT_EQ(grid->Model()->data(cell("AUTOSEND"), Qt::CheckStateRole).toInt(), Qt::Checked) << "ticked for 0";
    EXPECT_EQ(grid->Model()->data(cell("INC_AUTOSEND"), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(
        grid->Model()->headerData(cell("GENCLASS").column(), Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
}

} // namespace
} // namespace onlinetest
