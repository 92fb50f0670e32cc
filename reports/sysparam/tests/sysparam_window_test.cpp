// The report parameters window over the demo store: its catalogue tree, the tabs each
// user's access gives, the record shown and the requests that save it, the questions
// before changes go, Apply and applying to users.
#include "reports/sysparam/tests/sysparam_test.h"

#include "platform/client/xmldocument_form.h"
#include "platform/kernel/nerror.h"
#include "server/server.h"

#include <QLineEdit>
#include <QTest>

using namespace sysparamtest;
using vcl::IDNO;
using vcl::IDYES;

namespace {

TEST(SysParamCatalogue, LinesThatMakeLeaves)
{
    // Each expected string joins the leaves in the order they were read, so order and duplicates
    // count as well as content. A line without an equals sign or with a blank path makes no leaf,
    // while "A=" makes one with an empty name. A path given twice gives two leaves that both carry
    // the first name, trimmed: " x " then "y" yields x and x.
    struct {
        const char* text;
        const char* lines; // path=name;...
    } cases[] = {
        {"A/B=x\r\na/C=y", "A/B=x;a/C=y"},
        {"=x\r\n   =y\r\nA=z", "A=z"},
        {"A/B= x \r\nA/B=y", "A/B=x;A/B=x"},
        {"no equals sign\r\nA=", "A="},
        {"", ""},
    };
    for (const auto& c : cases) {
        QStringList got;
        for (const auto& line : SysParam_Form::ParseCatalogue(Q(c.text)))
            got << line.path + "=" + line.name;
        EXPECT_EQ(got.join(";"), Q(c.lines)) << c.text;
    }
}

// The catalogue is opened with no remembered path, so the first checks see the window before
// anything is selected. The later steps select a folder and then a leaf without a form, and
// neither may leave OK enabled.
TEST_F(Window, TreeOfTheDemoCatalogueMergesLetterCaseAndLeavesFoldersWithoutParameter)
{
    Open("demo");
    vcl::TTreeNodes& items = w->TreeView->Items();
    QStringList top;
    for (vcl::TTreeNode* n = items.GetFirstNode(); n; n = n->GetNextSibling())
        top << n->Text() + "(" + QString::number(n->Count()) + ")";
    // The number in brackets is the Count() of that top node, so one string pins the captions,
    // their order and how many children each holds. Folders whose paths differ only in letter case
    // must show up once here.
    EXPECT_EQ(top.join(","),
        Q("Исполнение бюджета(2),Смета(1),Кассовый план(1),Платежные документы(1),"
          "Казначейство(1),Объекты учета(2)"));
    EXPECT_EQ(w->TreeView->Selected(), nullptr) << "nothing remembered, nothing selected";
    EXPECT_EQ(w->fr_Controls->FieldEditors().size(), 0u);
    EXPECT_FALSE(w->OkAction->Enabled());

    // A folder loads nothing and offers neither the user nor "Использовать".
    ASSERT_TRUE(Select("Смета"));
    EXPECT_TRUE(w->FormName().isEmpty());
    EXPECT_FALSE(w->edtSysUser->Enabled());
    EXPECT_FALSE(w->chkActive->Enabled());
    EXPECT_FALSE(w->OkAction->Enabled());
    EXPECT_EQ(w->Caption(), Q("Отчетные параметры - Смета"));

    // A parameter without a form: an empty right side and no OK.
    ASSERT_TRUE(Select("Платежные документы/Печать платежных поручений"));
    EXPECT_EQ(w->FormName(), Q("payorder.rep.print"));
    // The parameter has a name but no form, and IDForm() reports that as -1. The name alone is not
    // enough to enable OK.
    EXPECT_EQ(w->IDForm(), -1);
    EXPECT_EQ(w->fr_Controls->FieldEditors().size(), 0u);
    EXPECT_FALSE(w->OkAction->Enabled());
}

// The second argument of Open is the remembered path, written with the same slashes as the
// catalogue. The window closes on a different leaf from the one it opened with, so the stored path
// has to be the last selection and not the one read at the start.
TEST_F(Window, RememberedTreePathSelectsItsLeafAndIsKeptOnClose)
{
    Open("demo", Q("Смета/Подписи"));
    ASSERT_NE(w->TreeView->Selected(), nullptr);
    EXPECT_EQ(w->TreeView->Selected()->Text(), Q("Подписи"));
    EXPECT_EQ(w->FormName(), Q("Smeta.Rep.Signers"));
    EXPECT_EQ(Value("CHIEF"), Q("Смирнов А. В."));
    ASSERT_TRUE(Select("Объекты учета/Реестр договоров"));
    CloseWindow();
    EXPECT_TRUE(Formparams::Load("SysParamForm").contains(Q("TreeViewPath=Объекты учета/Реестр договоров")));
}

TEST_F(Window, TabsAndRightsFollowTheUsersAccess)
{
    // Each row holds a login, the tabs expected for it and the state of the window on the tab it
    // opens with. For example, econ sees both tabs but starts on a read-only common one, so OK is
    // off although the arrow exists; oper has only the user tab and may not write even there.
    struct Case {
        const char* login;
        const char* tabs;
        bool userTab, readOnly, userVisible, arrow, ok, byDefault, panel;
    } cases[] = {
        {"demo", "Общие,Пользовательские", false, false, false, true, true, true, true},
        {"oper", "Пользовательские", true, true, false, false, false, false, true},
        {"buh", "Пользовательские", true, false, false, false, true, true, true},
        {"econ", "Общие,Пользовательские", false, true, false, true, false, false, true},
        {"kassa", "", false, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        Open(Q(c.login));
        // A user without any tab, kassa here, gets no selection in this test; the flags below are
        // then checked on the window as it opened.
        if (std::string(c.tabs).empty()) {
            EXPECT_EQ(w->tabSettingsType->Tabs().Count(), 0);
        } else {
            ASSERT_TRUE(Select("Исполнение бюджета/Детализация по КБК"));
        }
        QStringList tabs;
        for (int i = 0; i < w->tabSettingsType->Tabs().Count(); ++i)
            tabs << w->tabSettingsType->Tabs()[i];
        EXPECT_EQ(tabs.join(","), Q(c.tabs));
        EXPECT_EQ(w->ActiveUserTab(), c.userTab);
        EXPECT_EQ(w->fr_Controls->ReadOnly(), c.readOnly);
        EXPECT_EQ(w->edtSysUser->Visible(), c.userVisible);
        EXPECT_EQ(w->MenuDropDown() != nullptr, c.arrow);
        // The menu exists for users who may apply to others, but they start on the common tab, so
        // its button must still be hidden.
        if (w->MenuDropDown()) {
            EXPECT_FALSE(w->MenuDropDown()->Parent()->Visible()) << "the arrow shows on the user tab only";
        }
        EXPECT_EQ(w->OkAction->Enabled(), c.ok);
        EXPECT_EQ(w->DefaultAction->Enabled(), c.byDefault);
        EXPECT_EQ(w->fr_Controls->Ctrls->Visible(), c.panel);
        // Enabled() of an action is only as fresh as its last Update(), so the update is run by
        // hand before the flag is read.
        w->actApplyToUser->Update();
        EXPECT_FALSE(w->actApplyToUser->Enabled()) << "applying to users is offered on the user tab only";
    }

    // The user tab of those who may edit other users' values: the selector and the arrow.
    for (const char* login : {"demo", "econ"}) {
        SCOPED_TRACE(login);
        Open(Q(login));
        ASSERT_TRUE(Select("Исполнение бюджета/Детализация по КБК"));
        UserTab();
        EXPECT_TRUE(w->ActiveUserTab());
        // For econ this is the opposite of the table above: the common tab was read-only, the user
        // tab is not. Read-only therefore has to be worked out again on a tab change, not once for
        // the window.
        EXPECT_FALSE(w->fr_Controls->ReadOnly());
        EXPECT_TRUE(w->edtSysUser->Visible());
        EXPECT_TRUE(w->MenuDropDown()->Parent()->Visible());
        EXPECT_TRUE(w->OkAction->Enabled());
        w->actApplyToUser->Update();
        EXPECT_TRUE(w->actApplyToUser->Enabled());
    }
}

// Walks one user through the four states a parameter can have for him: an own row in use, an own
// row not in use, only a common row, and no row at all. IsNew() decides whether the next save
// inserts or updates, so it is checked along with the values in each state.
TEST_F(Window, RecordShownForOwnRowCommonRowAndNoRow)
{
    Open("buh");
    // His own row, used: his values, "Использовать" ticked.
    ASSERT_TRUE(Select("Исполнение бюджета/Период отчета"));
    EXPECT_FALSE(w->IsNew());
    EXPECT_GT(w->IDField(), 0);
    EXPECT_TRUE(w->chkActive->Checked());
    EXPECT_EQ(Value("DATE_FROM"), Q("01.04.2026"));
    EXPECT_EQ(Value("WITH_TURNOVER"), Q("0"));
    // His own row, not used.
    ASSERT_TRUE(Select("Исполнение бюджета/Детализация по КБК"));
    EXPECT_FALSE(w->IsNew());
    EXPECT_FALSE(w->chkActive->Checked());
    EXPECT_EQ(Value("LEVEL"), Q("7"));
    // Only the common row: its values, as a new record of his.
    ASSERT_TRUE(Select("Смета/Подписи"));
    EXPECT_TRUE(w->IsNew());
    EXPECT_EQ(w->IDField(), -1);
    // ID and version are both -1 although the values came from an existing common row. Keeping
    // that row's ID would make the save of a private value overwrite the common one.
    EXPECT_EQ(w->VersionField(), -1);
    EXPECT_FALSE(w->chkActive->Checked());
    EXPECT_EQ(Value("ACCOUNTANT"), Q("Орлова Е. Н."));
    EXPECT_EQ(Value("ORG_ID"), Q("4"));
    // No row at all for him: the defaults.
    ASSERT_TRUE(Select("Кассовый план/Округление сумм"));
    EXPECT_TRUE(w->IsNew());
    EXPECT_EQ(Value("DIVIDER"), Q("1000.00"));
    EXPECT_EQ(Value("UNITS"), Q("thousand"));
    EXPECT_FALSE(w->IsModified()) << "loading marks nothing modified";

    // The administrator's own used value puts him on the user tab.
    Open("demo");
    ASSERT_TRUE(Select("Кассовый план/Округление сумм"));
    EXPECT_TRUE(w->ActiveUserTab());
    // With both tabs present the common one has index 0 and the user one index 1.
    EXPECT_EQ(w->tabSettingsType->TabIndex(), 1);
    EXPECT_TRUE(w->chkActive->Checked());
    EXPECT_EQ(Value("UNITS"), Q("million"));
}

// Follows one parameter from its first save, which must be an insert, to the second, which must be
// an update of the same record. The last part reads the XML of a common value for comparison.
TEST_F(Window, InsertAndUpdateRequests)
{
    Open("buh");
    ASSERT_TRUE(Select("Смета/Подписи"));
    Type("CHIEF", Q("Новиков П. С."));
    EXPECT_TRUE(w->IsModified());
    EXPECT_TRUE(w->ApplyAction->Enabled());
    // The number of requests so far is handed to Sent as the starting point, so traffic from
    // opening the window and selecting the node is left out of the count.
    const int mark = int(requests.size());
    w->ApplyAction->Execute();
    const QStringList inserts = Sent("action=\"insert\"", mark);
    ASSERT_EQ(inserts.size(), 1);
    xml::Document doc;
    xml::Element insert = Root(doc, inserts[0]);
    EXPECT_FALSE(insert.hasAttribute("ID"));
    EXPECT_FALSE(insert.hasAttribute("VERSION")) << "a new record has no VERSION at all";
    EXPECT_EQ(insert.getAttribute("SYSUSER_ID"), Q("2"));
    EXPECT_EQ(insert.getAttribute("NAME"), Q("Smeta.Rep.Signers")) << "the name as the catalogue gives it";
    EXPECT_EQ(insert.getAttribute("CAPTION"), Q("Подписи"));
    EXPECT_EQ(insert.getAttribute("ref_name"), Q("REPPARAM"));
    xml::Document value;
    // The text of PARAM_VALUE is an XML document of its own, so it is parsed a second time before
    // its attributes can be read.
    ASSERT_TRUE(value.loadXML(insert.firstChildElement("PARAM_VALUE").text()));
    EXPECT_EQ(value.documentElement().getAttribute("ACTIVE"), Q("0"));
    EXPECT_EQ(value.documentElement().getAttribute("CHIEF"), Q("Новиков П. С."));
    EXPECT_FALSE(w->IsNew());
    const int64_t id = w->IDField();
    EXPECT_GT(id, 0);

    // The next save updates that record with its ID and VERSION.
    const int64_t version = w->VersionField();
    EXPECT_GT(version, 0);
    // Ticks "Использовать", which was unticked for the new record. The insert carried ACTIVE 0, so
    // the stored record must show 1 after this save.
    w->chkActive->Toggle();
    EXPECT_TRUE(w->IsModified());
    const int mark2 = int(requests.size());
    w->ApplyAction->Execute();
    const QStringList updates = Sent("action=\"update\"", mark2);
    ASSERT_EQ(updates.size(), 1);
    xml::Element update = Root(doc, updates[0]);
    EXPECT_EQ(update.getAttribute("ID"), QString::number(id));
    // Compared with the version taken before the save, because the request has to carry the
    // version the window read. The server compares it to find out whether the row changed in
    // between.
    EXPECT_EQ(update.getAttribute("VERSION"), QString::number(version));
    EXPECT_EQ(update.getAttribute("SYSUSER_ID"), Q("2"));
    EXPECT_TRUE(Sent("action=\"insert\"", mark2).isEmpty());
    EXPECT_EQ(ParamsOf(Record("Smeta.Rep.Signers", "2")).getAttribute("ACTIVE"), Q("1"));

    // The common value: no SYSUSER_ID, no ACTIVE; the caption is cut to 100.
    Open("demo");
    ASSERT_TRUE(Select("Смета/Подписи"));
    // The caption comes from the text of the selected node. 130 Cyrillic letters must become 100
    // characters; each takes two bytes in UTF-8, so a cut at 100 bytes would leave only 50.
    w->TreeView->Selected()->SetText(QString(130, QChar(0x0416)));
    xml::Element common = Root(doc, w->GetRecordXML());
    EXPECT_EQ(common.getAttribute("CAPTION").size(), 100);
    EXPECT_FALSE(common.hasAttribute("SYSUSER_ID"));
    EXPECT_GT(common.getAttribute("ID").toLongLong(), 0);
    ASSERT_TRUE(value.loadXML(common.firstChildElement("PARAM_VALUE").text()));
    EXPECT_FALSE(value.documentElement().hasAttribute("ACTIVE"));
}

// The user is required only where the selector is shown, so the test first goes to the user tab
// and then empties it. The check has to come before any request, as the empty lists of inserts and
// updates show.
TEST_F(Window, AnEmptyUserSelectorRefusesTheSaveAndSendsNothing)
{
    Open("demo");
    ASSERT_TRUE(Select("Смета/Подписи"));
    UserTab();
    ASSERT_TRUE(w->edtSysUser->Visible());
    w->edtSysUser->Clear();
    Type("CHIEF", Q("Кто-то"));
    const int mark = int(requests.size());
    // ADD_FAILURE is reached only if Save returns, so a save that quietly does nothing fails the
    // test just like one that goes through.
    try {
        w->Save();
        ADD_FAILURE() << "saved without a user";
    } catch (const Nerror::ENError& e) {
        EXPECT_EQ(e.Message(), Q("Пользователь должен быть заполнен"));
    }
    EXPECT_TRUE(Sent("action=\"insert\"", mark).isEmpty());
    EXPECT_TRUE(Sent("action=\"update\"", mark).isEmpty());
    EXPECT_TRUE(w->IsModified());
}

// Takes the same question through four ways out: another node, another tab, another user and
// closing the window. Each is answered No first and Yes afterwards, and after No both the place
// and the typed value must be as before. The answer is set before the step that raises the
// question.
TEST_F(Window, LeavingChangesAsksFirst)
{
    Open("demo");
    ASSERT_TRUE(Select("Смета/Подписи"));
    Type("CHIEF", Q("Другой"));

    // Another node: No keeps the node and the change; Yes discards it.
    orvtest::dialogs().Answer(IDNO);
    EXPECT_FALSE(Select("Исполнение бюджета/Период отчета"));
    EXPECT_EQ(orvtest::dialogs().Last().Text, SysParam_Form::kDiscardQuestion);
    EXPECT_EQ(orvtest::dialogs().Last().Flags, 0x34u);
    EXPECT_EQ(w->TreeView->Selected()->Text(), Q("Подписи"));
    EXPECT_EQ(Value("CHIEF"), Q("Другой"));
    EXPECT_TRUE(w->IsModified());
    orvtest::dialogs().Answer(IDYES);
    EXPECT_TRUE(Select("Исполнение бюджета/Период отчета"));
    EXPECT_FALSE(w->IsModified());
    ASSERT_TRUE(Select("Смета/Подписи"));
    EXPECT_EQ(Value("CHIEF"), Q("Смирнов А. В.")) << "the discarded change is gone";

    // The tab: the same question.
    Type("CHIEF", Q("Другой"));
    orvtest::dialogs().Answer(IDNO);
    UserTab();
    EXPECT_FALSE(w->ActiveUserTab());
    // The tab control has to be put back as well, or it would show the user tab over the values of
    // the common one.
    EXPECT_EQ(w->tabSettingsType->TabIndex(), 0);
    orvtest::dialogs().Answer(IDYES);
    UserTab();
    EXPECT_TRUE(w->ActiveUserTab());
    EXPECT_FALSE(w->IsModified());

    // Another user: No puts the shown user back; Yes loads the other user's value.
    Type("CHIEF", Q("Третий"));
    orvtest::dialogs().Answer(IDNO);
    w->edtSysUser->SetValue(QVariant(qlonglong(2)));
    // The administrator has user ID 1 and buh has 2. The selector must return to 1, since a save
    // takes the user from it and would otherwise write these values to someone else.
    EXPECT_EQ(w->edtSysUser->Value().toString(), Q("1"));
    EXPECT_EQ(Value("CHIEF"), Q("Третий"));
    orvtest::dialogs().Answer(IDYES);
    // Changes the node to discard the typed text and to reach a parameter for which user 2 has a
    // row of his own.
    ASSERT_TRUE(Select("Исполнение бюджета/Период отчета"));
    UserTab();
    ASSERT_TRUE(w->ActiveUserTab());
    w->edtSysUser->SetValue(QVariant(qlonglong(2)));
    EXPECT_EQ(w->edtSysUser->Value().toString(), Q("2"));
    EXPECT_EQ(Value("DATE_FROM"), Q("01.04.2026")) << "buh's own value";
    EXPECT_TRUE(w->chkActive->Checked());

    // Closing: No keeps the window open with its changes.
    Type("DATE_TO", Q("31.05.2026"));
    ASSERT_TRUE(w->IsModified());
    ASSERT_TRUE(w->Handle()->isVisible());
    orvtest::dialogs().Answer(IDNO);
    w->Close();
    EXPECT_TRUE(w->Handle()->isVisible());
    EXPECT_TRUE(w->IsModified());
    // Yes lets the changes go with the window; the next Show makes a new one.
    orvtest::dialogs().Answer(IDYES);
    w->Close();
    // After this close w still holds the old pointer, so it is not used again until it has been
    // taken anew from the module.
    EXPECT_EQ(module->Window(), nullptr);
    orvtest::FlushPostedEvents();
    Hostintf::Show(obj.Get());
    w = module->Window();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->IsModified());
}

TEST_F(Window, ATextThatNamesNoUserRefusesTheMoveWithAnErrorBox)
{
    Open("demo");
    ASSERT_TRUE(Select("Смета/Подписи"));
    UserTab();
    QLineEdit* line = w->edtSysUser->LineEdit();
    line->clear();
    // Goes in as key presses, so the selector holds a text that matches no user, unlike SetValue,
    // which hands it an ID.
    QTest::keyClicks(line, QStringLiteral("nobody at all"));
    // Drops the boxes recorded so far, so that the count of one below belongs to the refused move
    // alone.
    orvtest::dialogs().Clear();
    EXPECT_FALSE(Select("Исполнение бюджета/Период отчета"));
    ASSERT_EQ(orvtest::dialogs().Count(), 1);
    EXPECT_EQ(orvtest::dialogs().Last().Caption, Q("Ошибка:"));
    EXPECT_TRUE(orvtest::dialogs().Last().Text.contains(QStringLiteral("nobody at all")));
    EXPECT_TRUE(orvtest::dialogs().Last().Flags & vcl::MB_SYSTEMMODAL);
    EXPECT_TRUE(orvtest::dialogs().Last().Flags & vcl::MB_TOPMOST);
    EXPECT_EQ(w->TreeView->Selected()->Text(), Q("Подписи"));
}

// A first save gives the object a name made from its new ID, so ID 57 would give Edit_57. A save
// of a record that already exists raises evModified in addition. The second half checks which
// saves reach the report module: those of the common value and of the signed-in user's own.
TEST_F(Window, ApplyRenamesANewRecordAndNotifiesALoadedOne)
{
    Open("buh");
    // The raw pointer is kept to read the events, while sinkObj holds the reference that keeps the
    // sink alive.
    TSink* sink = new TSink;
    com::ComPtr<IClientObject> sinkObj(sink->Intf());
    Hostintf::AddNotifySink(obj.Get(), sinkObj.Get());
    ASSERT_TRUE(Select("Смета/Подписи"));
    Type("ACCOUNTANT", Q("Белова Т. И."));
    w->ApplyAction->Execute();
    EXPECT_EQ(Hostintf::GetName(obj.Get()), Q("Edit_") + QString::number(w->IDField()));
    EXPECT_EQ(sink->events, std::vector<uint32_t>{evRecordSaved});
    // Reports of the signed-in user hear of his own value.
    EXPECT_EQ(Report_dm::ReportDM().NotifyCount(), 1);
    // The name is asked for in lower case although the catalogue writes it with capitals.
    EXPECT_TRUE(Report_dm::ReportDM().LastValue("smeta.rep.signers").contains(Q("Белова Т. И.")));

    Type("ACCOUNTANT", Q("Белова Т. И., и. о."));
    w->ApplyAction->Execute();
    // The list grows over both saves: the first entry is from the insert, the other two from the
    // update. The outer parentheses are needed because the comma between braces would split the
    // macro's arguments.
    EXPECT_EQ(sink->events, (std::vector<uint32_t>{evRecordSaved, evRecordSaved, evModified}));
    EXPECT_FALSE(w->IsModified());
    EXPECT_EQ(Report_dm::ReportDM().NotifyCount(), 2);

    // The administrator: the common value is told, another user's is not.
    Open("demo");
    // Clears what buh's saves left behind, so the count of 1 comes from this save alone.
    Report_dm::ReportDM().Reset();
    ASSERT_TRUE(Select("Исполнение бюджета/Период отчета"));
    Type("DATE_TO", Q("31.07.2026"));
    w->OkAction->Execute();
    EXPECT_EQ(Report_dm::ReportDM().NotifyCount(), 1);
    Open("demo");
    Report_dm::ReportDM().Reset();
    ASSERT_TRUE(Select("Исполнение бюджета/Период отчета"));
    EXPECT_EQ(Value("DATE_TO"), Q("31.07.2026"));
    UserTab();
    // User 2 is not the one signed in, so the save reaches the store but the report module must
    // hear nothing of it.
    w->edtSysUser->SetValue(QVariant(qlonglong(2)));
    Type("DATE_TO", Q("15.04.2026"));
    w->ApplyAction->Execute();
    EXPECT_EQ(Report_dm::ReportDM().NotifyCount(), 0);
    EXPECT_EQ(ParamsOf(Record("budgexec.rep.period", "2")).getAttribute("DATE_TO"), Q("15.04.2026"));
}

// A fake list takes the place of the user list under the child name "user_ref", and the
// confirmation event makes the window apply the shown values to the chosen IDs. The cases run from
// nobody, through others only and a choice with the shown user, to a choice with an ID that is
// refused.
TEST_F(Window, ApplyToUsers)
{
    Open("demo");
    ASSERT_TRUE(Select("Смета/Подписи"));
    UserTab();
    Type("CHIEF", Q("Общий руководитель"));
    auto* list = new TFakeUserList;
    com::ComPtr<IClientObject> listObj(list->Intf());
    Hostintf::SetName(listObj.Get(), "user_ref");
    Hostintf::SetChild(obj.Get(), "user_ref", listObj.Get());
    // Sets the chosen IDs before raising the event, because the window reads them while handling
    // it.
    auto choose = [&](const char* ids) {
        list->chosen = Q(ids);
        Hostintf::NotifyEvent(obj.Get(), listObj.Get(), evChildConfirmed);
    };

    // Nobody chosen: nothing sent.
    int mark = int(requests.size());
    choose("");
    EXPECT_TRUE(Sent("action=\"save\"", mark).isEmpty());
    EXPECT_TRUE(w->IsModified());

    // Others: one save per user, the shown record stays as it was.
    mark = int(requests.size());
    choose("2,3");
    EXPECT_EQ(Sent("action=\"save\"", mark).size(), 2);
    // The shown user is 1 and was not among 2 and 3, so his own changes are still unsaved.
    EXPECT_TRUE(w->IsModified());
    for (const char* user : {"2", "3"}) {
        const xml::Element params = ParamsOf(Record("Smeta.Rep.Signers", Q(user)));
        EXPECT_EQ(params.getAttribute("CHIEF"), Q("Общий руководитель")) << user;
        EXPECT_EQ(params.getAttribute("ACTIVE"), Q("0")) << user;
    }
    // Users who hold a value of their own get the new one in its place.
    Type("CHIEF", Q("Новый общий руководитель"));
    choose("2,3");
    for (const char* user : {"2", "3"})
        EXPECT_EQ(ParamsOf(Record("Smeta.Rep.Signers", Q(user))).getAttribute("CHIEF"), Q("Новый общий руководитель"))
            << user;

    // A choice with the shown user: his record is now the server's, so OK updates it.
    mark = int(requests.size());
    choose("1,6");
    EXPECT_FALSE(w->IsModified());
    EXPECT_FALSE(w->IsNew());
    EXPECT_GT(w->IDField(), 0);
    Type("CHIEF", Q("Исправленный руководитель"));
    w->OkAction->Execute();
    EXPECT_EQ(Sent("action=\"insert\"", mark).size(), 0);
    // The mark was taken before the choice, so this covers both the applying and the OK. Applying
    // sends action "save" and is not counted here, which leaves the one update from OK.
    EXPECT_EQ(Sent("action=\"update\"", mark).size(), 1);
    // A conflict box here would mean that the window kept the version from before the applying.
    EXPECT_TRUE(orvtest::dialogs().Texts().filter(Q("изменен другим")).isEmpty());

    // A refused user stops the rest; the ones before keep their values.
    Open("demo");
    ASSERT_TRUE(Select("Объекты учета/Реестр договоров"));
    UserTab();
    Type("TITLE", Q("Для всех"));
    list = new TFakeUserList;
    listObj = com::ComPtr<IClientObject>(list->Intf());
    Hostintf::SetName(listObj.Get(), "user_ref");
    Hostintf::SetChild(obj.Get(), "user_ref", listObj.Get());
    // The order matters: 2 is written, 999 is refused, and 3 must not be reached. Putting 999 last
    // would not show that the rest is stopped.
    list->chosen = Q("2,999,3");
    EXPECT_THROW(Hostintf::NotifyEvent(obj.Get(), listObj.Get(), evChildConfirmed), vcl::Exception);
    EXPECT_EQ(ParamsOf(Record("contract.rep.columns", "2")).getAttribute("TITLE"), Q("Для всех"));
    EXPECT_TRUE(Record("contract.rep.columns", "3").isNull());
}

TEST_F(Window, ApplyToUsersOpensTheUserListOnlyWhereAllowed)
{
    Open("demo");
    ASSERT_TRUE(Select("Смета/Подписи"));
    UserTab();
    w->actApplyToUser->Update();
    ASSERT_TRUE(w->actApplyToUser->Execute());
    Hostintf::ClientPtr list = Hostintf::GetChild(obj.Get(), "user_ref");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list.As<IListClientObject>());

    Open("buh");
    ASSERT_TRUE(Select("Смета/Подписи"));
    EXPECT_EQ(w->MenuDropDown(), nullptr);
    // buh has a user tab but no right to others' values, so the action must refuse even when it is
    // run directly, without the menu.
    EXPECT_FALSE(w->actApplyToUser->Execute());
    EXPECT_FALSE(Hostintf::GetChild(obj.Get(), "user_ref"));
}

TEST_F(Window, DefaultsHistoryAndXmlView)
{
    Open("demo");
    ASSERT_TRUE(Select("Исполнение бюджета/Детализация по КБК"));
    EXPECT_EQ(Value("LEVEL"), Q("4"));
    // The defaults only fill the controls, LEVEL going from 4 to 3. The window counts as modified
    // until OK stores them.
    w->DefaultAction->Execute();
    EXPECT_EQ(Value("LEVEL"), Q("3"));
    EXPECT_EQ(Value("GROUPING"), Q("2"));
    EXPECT_TRUE(w->IsModified());
    w->OkAction->Execute();

    Open("demo", Q("Исполнение бюджета/Детализация по КБК"));
    EXPECT_EQ(Value("LEVEL"), Q("3"));
    const int mark = int(requests.size());
    ASSERT_TRUE(w->IsShortCut(vcl::VK_F6, vcl::ssCtrl));
    const QStringList history = Sent("read_history", mark);
    ASSERT_EQ(history.size(), 1);
    xml::Document doc;
    xml::Element root = Root(doc, history[0]);
    EXPECT_EQ(root.getAttribute("VALUES"), Q("budgexec.rep.kbk_level"));
    EXPECT_FALSE(root.hasAttribute("ID"));
    // The captured request is sent once more to look at the reply itself. The stored value is XML
    // and sits escaped in the reply, hence the search for &quot; in place of plain quotes.
    const QString reply = inner->Exchange(history[0]);
    EXPECT_TRUE(reply.contains(Q("LEVEL=&quot;3&quot;"))) << reply.toStdString();

    QString shown;
    // The handler runs while the form is up, which is the moment its XML can be read. The cast
    // gives null for any other dialog, and shown then stays empty.
    orvtest::dialogs().AnswerWith([&](vcl::TDialogRequest& r) {
        if (auto* f = dynamic_cast<Xmldocument_form::TXMLDocumentForm*>(r.Form))
            shown = f->XML();
        return int(vcl::mrCancel);
    });
    ASSERT_TRUE(w->IsShortCut(vcl::VK_F12, vcl::ssCtrl));
    EXPECT_TRUE(shown.contains(Q("budgexec.rep.kbk_level")));
    EXPECT_TRUE(shown.contains(Q("\r\n"))) << "indented";
}

TEST_F(Window, StoredValuesTheControlsCannotReadLoseNothing)
{
    Open("demo");
    // A value that is not XML, and one with an attribute no field owns.
    Servintf::ExecXML(
        Q("<REFERENCE ref_name=\"REPPARAM\" action=\"save\">"
          "<REPPARAM NAME=\"payorder.rep.register\"><PARAM_VALUE><![CDATA[не XML]]></PARAM_VALUE></REPPARAM>"
          "<REPPARAM NAME=\"cashplan.rep.rounding\"><PARAM_VALUE><![CDATA[<PARAMS DIVIDER=\"10.00\" "
          "OLD_FIELD=\"сохранить\" ACTIVE=\"1\"/>]]></PARAM_VALUE></REPPARAM></REFERENCE>"));
    // Opened again so that the window loads the two values just written.
    Open("demo");
    ASSERT_TRUE(Select("Объекты учета/Реестр платежных поручений"));
    EXPECT_EQ(Value("COPIES"), Q("2")) << "the default";
    EXPECT_FALSE(w->chkActive->Checked());
    // The defaults stand in for the unreadable text, but that must not count as a change, or
    // leaving the node would ask about an edit nobody made. The stored text stays until the user
    // really saves.
    EXPECT_FALSE(w->IsModified());
    EXPECT_EQ(Record("payorder.rep.register", "-99999").firstChildElement("PARAM_VALUE").text(), Q("не XML"));

    ASSERT_TRUE(Select("Кассовый план/Округление сумм"));
    ASSERT_TRUE(w->ActiveUserTab()) << "the administrator's own used value opens his tab";
    w->tabSettingsType->UserSelects(0);
    ASSERT_FALSE(w->ActiveUserTab());
    Type("DIVIDER", Q("100.00"));
    w->OkAction->Execute();
    const xml::Element params = ParamsOf(Record("cashplan.rep.rounding", "-99999"));
    EXPECT_EQ(params.getAttribute("DIVIDER"), Q("100.00"));
    // The attribute has no field on the form, so it can survive only if the save starts from the
    // stored value and changes what the fields own. ACTIVE, put into the common row above, is the
    // exception and is dropped.
    EXPECT_EQ(params.getAttribute("OLD_FIELD"), Q("сохранить"));
    EXPECT_FALSE(params.hasAttribute("ACTIVE")) << "the common value has none";
}

TEST_F(Window, AValueHoldingTheCdataEndTravelsInSectionsAndReadsWhole)
{
    Open("demo");
    ASSERT_TRUE(Select("Объекты учета/Реестр договоров"));
    // A CDATA section ends at the first ]]>, so this title cannot travel inside a single one. It
    // has to be split over two and joined again on reading.
    Type("TITLE", Q("Реестр ]]> договоров"));
    w->OkAction->Execute();
    Open("demo", Q("Объекты учета/Реестр договоров"));
    EXPECT_EQ(Value("TITLE"), Q("Реестр ]]> договоров"));

    // A record whose value is not in a CDATA section fails the load, as it was.
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(
        Q("<REPPARAM ID=\"1\" NAME=\"contract.rep.columns\"><PARAM_VALUE>&lt;PARAMS/&gt;</PARAM_VALUE></REPPARAM>")));
    EXPECT_THROW(w->XMLToForm(doc.documentElement()), Nerror::ENError);
}

// Both hosts start from the same version of the common record. The second one saves first, so the
// version held by the window is out of date when OK is pressed, and the typed text must outlive
// the refusal.
TEST_F(Window, AConflictWithASecondHostKeepsTheWindowModified)
{
    Open("demo");
    ASSERT_TRUE(Select("Смета/Подписи"));
    Type("CHIEF", Q("Первый хост"));
    // Meanwhile a second host on the same store updates the record.
    {
        server::Server other(storePath.toStdString());
        const server::Session admin = other.Login("demo");
        // Read just before the update, so the second host sends the current ID and VERSION and its
        // save is accepted.
        const xml::Element row = Record("Smeta.Rep.Signers", "-99999");
        const std::string reply = other.Handle(
            QStringLiteral("<REFERENCE ref_name=\"REPPARAM\" action=\"update\" NAME=\"Smeta.Rep.Signers\" ID=\"%1\" "
                           "VERSION=\"%2\"><PARAM_VALUE><![CDATA[<PARAMS CHIEF=\"Второй хост\"/>]]></PARAM_VALUE>"
                           "</REFERENCE>")
                .arg(row.getAttribute("ID"), row.getAttribute("VERSION"))
                .toStdString(),
            admin);
        // Without this save there would be no conflict, and the check for an exception below would
        // prove nothing.
        ASSERT_EQ(reply.find("ERROR"), std::string::npos) << reply;
    }
    EXPECT_THROW(w->OkAction->Execute(), Nerror::ENError);
    EXPECT_TRUE(w->IsModified());
    EXPECT_TRUE(w->ApplyAction->Enabled());
    EXPECT_EQ(Value("CHIEF"), Q("Первый хост"));
    EXPECT_EQ(ParamsOf(Record("Smeta.Rep.Signers", "-99999")).getAttribute("CHIEF"), Q("Второй хост"));
}

// Saves a used value for an administrator, who has both tabs, and for a user with only his own,
// then opens the window afresh and expects the same tab, date and tick.
TEST_F(Window, EndToEndAValueAndItsTabSurviveReopening)
{
    for (const char* login : {"demo", "buh"}) {
        SCOPED_TRACE(login);
        Open(Q(login), Q("Исполнение бюджета/Период отчета"));
        if (!w->ActiveUserTab())
            UserTab();
        ASSERT_TRUE(w->ActiveUserTab());
        // The dates differ so that one login's value cannot pass for the other's.
        const QString date = std::string(login) == "demo" ? Q("10.10.2026") : Q("11.11.2026");
        Type("DATE_TO", date);
        // Set outright and not toggled, since buh's row may already be ticked. Without the tick
        // the administrator's window would not open on his own tab.
        w->chkActive->SetChecked(true);
        w->OkAction->Execute();
        EXPECT_FALSE(w->IsModified());

        Open(Q(login), Q("Исполнение бюджета/Период отчета"));
        EXPECT_TRUE(w->ActiveUserTab()) << "his own used value opens on his tab";
        EXPECT_EQ(Value("DATE_TO"), date);
        EXPECT_TRUE(w->chkActive->Checked());
    }
}

} // namespace
