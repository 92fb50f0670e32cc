/*
 * Drives the settings window through its client object over a fake parameter server, then checks
 * the tree, focus, dialogs and XML requests that result. Opened does the usual setup: it registers
 * the test pages, seeds the server's rows and shows the window, after which a test acts on
 * controls and compares server.rows and server.requests. Pages are created by class name, so their
 * COM servers must be registered before the window opens and must outlive it, including the
 * release still queued after it closes. The dialog recorder is shared between tests, so it is
 * cleared before a count that matters.
 */
#include "host/window/Orvane_Form.h"
#include "tests/support/test_support.h"

#include "host/server/registration.h"
#include "host/window/tests/fake_sysparam.h"
#include "host/window/tests/test_pages.h"
#include "pages/base/Err_Form.h"
#include "pages/base/StdOrvane_Form.h"
#include "pages/base/keybind.h"
#include "tests/support/dialog_recorder.h"

#include "platform/client/hostintf.h"
#include "platform/kernel/servintf.h"
#include "platform/vcl/layout.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vcl;
using namespace StdOrvane_Form;
using orvtest::FakeSysParam;
using namespace orvtest;

namespace {

// One line per page, "folder/caption=class name". The lines cover a folder spelled in two cases, a
// line without "=", a class nobody serves and a page that asks to be hidden. Only the first,
// second and fourth give nodes: two folders and three leaves, five in all.
const char* kCatalogue = "Общие/A=Test.PageA\r\n"
                         "общие/B=Test.PageB\r\n"
                         "no equals sign\r\n"
                         "Ошибки/Нет такой=Orvane.NoSuchPage\r\n"
                         "Hidden=Test.Hidden\r\n";

// Member order matters: destruction runs backwards, so the transport goes before the server its
// lambda calls, and the pages' server is revoked last. The lambda captures this, so an Opened must
// not be copied or moved.
struct Opened {
    TestPages pages;
    FakeSysParam server;
    Servintf::ScopedTransport transport{[this](const QString& r) { return server.Exec(r); }};
    com::ComPtr<IClientObject> obj;
    Tfrm_Orvane* window = nullptr;

    explicit Opened(const char* catalogue = kCatalogue)
    {
        orvtest::dialogs().Clear();
        // A row is ID, version, value, so "a.flag" below has ID 2, version 3 and value "1". The
        // names "a.text" and "b.text" get no row, which leaves the pages to open with keys the
        // server does not hold.
        server.rows["sysparam.classlist"] = {"1", "1", Q(catalogue)};
        server.rows["a.flag"] = {"2", "3", "1"};
        server.rows["shared"] = {"3", "7", "общий"};
        auto* o = new TOrvane;
        // This reference keeps the client object alive; the raw pointer o is used only while obj
        // holds it.
        obj = com::ComPtr<IClientObject>(o->Intf());
        Hostintf::Init(obj.Get(), QString());
        Hostintf::Show(obj.Get());
        window = o->Window();
    }
    ~Opened()
    {
        // Tests that already closed the window by OK, Cancel or Esc skip this second Close.
        if (window && window->Visible())
            window->Close();
        // The client object frees its window through a queued release: let it run now,
        // while the pages' server still exists.
        obj.Reset();
        window = nullptr;
        orvtest::FlushPostedEvents();
    }
    // Finds a page by its C++ class name, such as "TPageA", not by the catalogue's "Test.PageA".
    // Null when the window has no such page.
    Tfrm_Orvane::TPage* Page(const char* cls) const
    {
        for (const auto& p : window->Pages())
            if (p->form && p->form->PageClassName() == QLatin1String(cls))
                return p.get();
        return nullptr;
    }
    // Neither the lookup nor the cast is checked: the page must exist and cls must name the class
    // T.
    template <class T> T* Form(const char* cls) const { return static_cast<T*>(Page(cls)->form); }
    // Descends one level per "/" part: "Общие/A" searches the top-level nodes for "Общие", then
    // that node's children for "A". The match is case-sensitive, so the path needs the spelling
    // the tree shows. Null as soon as one level is missing.
    TTreeNode* Node(const QString& path) const
    {
        TTreeNode* node = nullptr;
        for (const QString& level : path.split('/')) {
            TTreeNode* found = nullptr;
            for (TTreeNode* n = node ? node->GetFirstChild() : window->TreeView->Items().GetFirstNode(); n;
                 n = n->GetNextSibling())
                if (n->Text() == level)
                    found = n;
            node = found;
            if (!node)
                return nullptr;
        }
        return node;
    }
    // Searches from the newest request back, as other requests may follow a save. Empty when
    // nothing was saved.
    QString LastSave() const
    {
        for (int i = server.requests.size() - 1; i >= 0; --i)
            if (server.requests[i].contains("action=\"save\""))
                return server.requests[i];
        return QString();
    }
    int Saves() const
    {
        int n = 0;
        // The bool adds 1 for a save request and 0 for another, so this counts requests, not the
        // parameters inside them.
        for (const auto& r : server.requests)
            n += r.contains("action=\"save\"");
        return n;
    }
};

TEST(SettingsWindow, OpensWithTheCatalogueTreeAndLoadedValues)
{
    Opened w;
    ASSERT_NE(w.window, nullptr);
    EXPECT_EQ(w.window->Caption(), Q("Системные параметры"));
    // The dummy request must come first, before the catalogue is read: it is the one whose failure
    // keeps the window from showing.
    EXPECT_EQ(w.server.requests.value(0), Q("<REFERENCE ref_name=\"SYSPARAM\" action=\"dummy\"/>"));
    EXPECT_TRUE(w.server.requests.value(1).contains("action=\"read\" NAME=\"sysparam.classlist\""));

    // Tree: one "Общие" with A and B (captions merged without case), the error page.
    TTreeNodes& items = w.window->TreeView->Items();
    ASSERT_EQ(items.Count(), 5);
    EXPECT_EQ(items.Item(0)->Text(), Q("Общие"));
    EXPECT_EQ(items.Item(1)->Text(), "A");
    EXPECT_EQ(items.Item(2)->Text(), "B");
    EXPECT_EQ(items.Item(3)->Text(), Q("Ошибки"));
    EXPECT_EQ(items.Item(4)->Text(), Q("Нет такой"));
    ASSERT_EQ(w.window->Pages().size(), 3u); // the hidden page is dropped
    // An unknown class does not drop its line: the node stays and carries an error page that names
    // the class.
    auto* err = dynamic_cast<Tfrm_Err*>(w.window->PageOf(items.Item(4))->form);
    ASSERT_NE(err, nullptr);
    EXPECT_TRUE(err->Label1->Caption().contains("Orvane.NoSuchPage"));

    // The first node (a folder) is selected: no page shows.
    EXPECT_EQ(w.window->TreeView->Selected(), items.Item(0));
    for (const auto& p : w.window->Pages())
        EXPECT_FALSE(p->control->Visible());

    // Values: the duplicate dialog, then each page its own held names.
    ASSERT_EQ(orvtest::dialogs().Count(), 1);
    EXPECT_EQ(orvtest::dialogs().Last().Text, Q("Внимание! Обнаружены повторяющиеся SYSPARAMы."));
    EXPECT_EQ(orvtest::dialogs().Last().Details,
        Q("SYSPARAM: \"shared\" has dupes on:\r\n   PageA_Form - TPageA\r\n   PageB_Form - TPageB\r\n\r\n"));
    EXPECT_TRUE(w.Form<TPageA>("TPageA")->cbxFlag->Checked());
    EXPECT_EQ(w.Form<TPageA>("TPageA")->edtShared->Text(), Q("общий"));
    EXPECT_EQ(w.Form<TPageB>("TPageB")->edtShared->Text(), Q("общий"));
    // Filling the controls with loaded values must not count as an edit.
    EXPECT_FALSE(w.window->IsModified());
    EXPECT_FALSE(w.window->act_Apply->Enabled());
}

TEST(SettingsWindow, ApplySavesEveryValueOnceAndDisablesItself)
{
    Opened w;
    w.window->TreeView->SetSelected(w.Node(Q("Общие/A")));
    EXPECT_TRUE(w.Page("TPageA")->control->Visible());
    EXPECT_EQ(w.window->SelectedObjectName(), "Test.PageA");
    w.Form<TPageA>("TPageA")->edtText->SetText(Q("новое"));
    EXPECT_TRUE(w.window->IsModified());
    EXPECT_TRUE(w.window->act_Apply->Enabled());
    // Now the two pages disagree on "shared": A still holds "общий", B holds "from B". One save
    // may carry the name only once, so one of the values has to give way.
    w.Form<TPageB>("TPageB")->edtShared->SetText("from B");
    w.window->act_Apply->Execute();
    EXPECT_EQ(w.Saves(), 1);
    const QString save = w.LastSave();
    EXPECT_EQ(save.count("NAME=\"shared\""), 1);
    EXPECT_EQ(w.server.rows["shared"].value, Q("общий")); // A's value: the first page wins
    EXPECT_EQ(w.server.rows["a.text"].value, Q("новое"));
    // A save sends back the ID and version that were read with the value.
    EXPECT_TRUE(save.contains("NAME=\"a.flag\" ID=\"2\" VERSION=\"3\""));
    EXPECT_FALSE(w.window->act_Apply->Enabled());
    EXPECT_TRUE(w.window->Visible());

    // F9 is OK: saves and closes.
    w.Form<TPageA>("TPageA")->cbxFlag->SetChecked(false);
    w.window->act_OK->Execute();
    EXPECT_EQ(w.Saves(), 2);
    // The version has gone from 3 to 4 with the first save. The window has to pick up the new one
    // after Apply, or this second save would still send 3.
    EXPECT_TRUE(w.LastSave().contains("NAME=\"a.flag\" ID=\"2\" VERSION=\"4\""));
    EXPECT_FALSE(w.window->Visible());
}

TEST(SettingsWindow, ARefusingPageKeepsTheUserAndStopsOk)
{
    Opened w;
    w.window->TreeView->SetSelected(w.Node(Q("Общие/B")));
    w.Form<TPageB>("TPageB")->edtText->SetText("bad");
    // Drops the duplicate-names dialog of the opening, so that the count below is of the refusal
    // alone.
    orvtest::dialogs().Clear();
    // SetSelected reports the refusal by returning false, and the selection stays on B.
    EXPECT_FALSE(w.window->TreeView->SetSelected(w.Node(Q("Общие/A"))));
    EXPECT_EQ(w.window->TreeView->Selected(), w.Node(Q("Общие/B")));
    ASSERT_EQ(orvtest::dialogs().Count(), 1);
    EXPECT_EQ(orvtest::dialogs().Last().Text, Q("Значение B недопустимо"));
    EXPECT_TRUE(orvtest::dialogs().Last().Flags & MB_ICONERROR);

    // OK and Apply refuse with the page's message; nothing is saved, the window stays.
    EXPECT_THROW(w.window->act_OK->Execute(), Exception);
    EXPECT_THROW(w.window->act_Apply->Execute(), Exception);
    EXPECT_EQ(w.Saves(), 0);
    EXPECT_TRUE(w.window->Visible());
    EXPECT_TRUE(w.window->IsModified());

    // A valid current page and an invalid other page: OK saves all.
    w.Form<TPageB>("TPageB")->edtText->SetText("good");
    // B must hold a valid text while the user leaves it; "bad" is put back only once A is the
    // current page. B's DoValidate therefore does not stop this OK, and "bad" reaches the server.
    ASSERT_TRUE(w.window->TreeView->SetSelected(w.Node(Q("Общие/A"))));
    w.Form<TPageB>("TPageB")->edtText->SetText("bad");
    w.window->act_OK->Execute();
    EXPECT_EQ(w.Saves(), 1);
    EXPECT_EQ(w.server.rows["b.text"].value, "bad");
}

TEST(SettingsWindow, CancelWithChangesClosesWithoutSaving)
{
    Opened w;
    w.Form<TPageA>("TPageA")->edtText->SetText("x");
    ASSERT_TRUE(w.window->IsModified());
    w.window->CloseAction()->Execute();
    EXPECT_FALSE(w.window->Visible());
    EXPECT_EQ(w.Saves(), 0);
}

TEST(SettingsWindow, EscInsideAPageClosesTheWindow)
{
    Opened w;
    w.window->TreeView->SetSelected(w.Node(Q("Общие/A")));
    // The page's own close action has to close the window around it, not just the page.
    w.Form<TPageA>("TPageA")->act_Close->Execute();
    EXPECT_FALSE(w.window->Visible());
}

TEST(SettingsWindow, KeyboardPathTreePageOkAndBack)
{
    Opened w;
    w.window->TreeView->SetSelected(w.Node(Q("Общие/A")));
    TPageA* a = w.Form<TPageA>("TPageA");
    w.window->TreeView->SetFocus();

    // Tab from the tree enters the page at its first control.
    EXPECT_TRUE(w.window->CMDialogKey(VK_TAB, {}));
    EXPECT_EQ(a->ActiveControl(), a->cbxFlag);
    // Tab at the page's last control goes to OK.
    a->edtShared->SetFocus();
    a->CMDialogKey(VK_TAB, {});
    EXPECT_EQ(w.window->ActiveControl(), w.window->btn_OK);
    // Shift+Tab from OK enters the page at its last control.
    w.window->CMDialogKey(VK_TAB, ssShift);
    EXPECT_EQ(a->ActiveControl(), a->edtShared);
    // Shift+Tab at the page's first control goes to the tree.
    a->cbxFlag->SetFocus();
    a->CMDialogKey(VK_TAB, ssShift);
    EXPECT_EQ(w.window->ActiveControl(), w.window->TreeView);
    // Enter in the tree moves into the page; Ctrl+Enter on OK back to its last control.
    Word key = VK_RETURN;
    w.window->OnKeyDown(w.window, key, {});
    EXPECT_EQ(a->ActiveControl(), a->cbxFlag);
    w.window->btn_OK->SetFocus();
    // Set again because OnKeyDown takes the variable itself and the first call may have changed
    // it.
    key = VK_RETURN;
    w.window->OnKeyDown(w.window, key, ssCtrl);
    EXPECT_EQ(a->ActiveControl(), a->edtShared);
}

// A page that counts the notifications the window passes on.
class TListener : public TStdOrvaneForm {
public:
    // Keeps the event numbers in order of arrival, so a test can look at the latest one.
    explicit TListener(TComponent* o) : TStdOrvaneForm(o) { }
    // Declares that this page wants the notifications.
    bool HandlesNotifications() const override { return true; }
    void NotifyEvent(IClientObject*, uint32_t eventNo, const com::OleVariant&, bool&) override
    {
        events.push_back(eventNo);
    }
    std::vector<uint32_t> events;
};

TEST(SettingsWindow, NotificationsReachEveryListeningPageAndChildrenGoOnClose)
{
    TestPages pages;
    com::TComServer extra(QStringLiteral("Test"));
    com::TComClassInfo info;
    info.ClassName = "TListener";
    info.CoClassName = "Listener";
    info.ClassID = com::StringToGUID("{0b2c8a10-1111-4a5b-9c01-000000000005}");
    // A second server under the same name "Test" makes the class reachable as "Test.Listener", the
    // name used in the catalogue below.
    extra.AddFactory(MakePageFactory<TListener>(extra, info));
    extra.RegisterClassObjects();
    {
        // The inner block destroys the window and its listener page before extra is revoked.
        Opened w("A=Test.PageA\r\nL=Test.Listener\r\n");
        TListener* listener = nullptr;
        for (const auto& p : w.window->Pages())
            if (auto* l = dynamic_cast<TListener*>(p->form))
                listener = l;
        ASSERT_NE(listener, nullptr);
        w.Form<TPageA>("TPageA")->edtText->SetText("x");
        ASSERT_FALSE(listener->events.empty());
        // The edit was made in page A, yet the listener, another page, received event 9 for it.
        EXPECT_EQ(listener->events.back(), 9u);

        // Every child opened through the client object is detached when the window
        // closes, a name with a blank in it too.
        auto* child = new TClientObject;
        // The test's own references keep both children alive, so the checks after Close see them
        // detached rather than destroyed.
        com::ComPtr<IClientObject> keep(child->Intf());
        auto* other = new TClientObject;
        com::ComPtr<IClientObject> keepOther(other->Intf());
        Hostintf::SetChild(w.obj.Get(), "RULEDOC", child->Intf());
        Hostintf::SetChild(w.obj.Get(), Q("Правило 2"), other->Intf());
        ASSERT_TRUE(Hostintf::GetChild(w.obj.Get(), "RULEDOC"));
        w.window->Close();
        EXPECT_FALSE(Hostintf::GetChild(w.obj.Get(), "RULEDOC"));
        EXPECT_FALSE(Hostintf::GetChild(w.obj.Get(), Q("Правило 2")));
    }
    extra.RevokeClassObjects();
}

TEST(SettingsWindow, ChangeHistoryOfTheCurrentPageFromTheWindowAndFromThePage)
{
    Opened w;
    w.window->TreeView->SetSelected(w.Node(Q("Общие/A")));
    // VALUES lists the current page's names in the order TPageA binds them; page B's "b.text" must
    // not appear.
    const QString expected
        = Q("<REFERENCE action=\"read_history\" ref_name=\"SYSPARAM\" VALUES=\"a.flag,a.text,shared\"/>");
    w.window->actHistoryModify->Execute();
    EXPECT_EQ(w.server.requests.last(), expected);
    // Without this the page's action could pass on the request the window's action had sent.
    w.server.requests.clear();
    w.Form<TPageA>("TPageA")->actHistoryModify->Execute();
    EXPECT_EQ(w.server.requests.value(0), expected);
    // Closes whatever windows the two history actions left open, so they do not stay for later
    // tests. The settings window is spared for Opened to close.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != w.window->Handle())
            top->close();
}

TEST(SettingsWindow, ThePageAreaFitsTheLargestPage)
{
    // The page's constructor reads this static, so it must be set before Opened builds the pages
    // and reset afterwards, or later tests would get the large page too.
    TPageA::minSize = {700, 505};
    Opened w;
    TPageA::minSize = {};
    EXPECT_GE(w.window->pnl_Prop->Constraints().MinWidth, 700);
    // The height may fall up to 40 short of the page's: 465 is enough for 505.
    EXPECT_GE(w.window->pnl_Prop->Constraints().MinHeight, 505 - 40);
    // The wide page never squeezes the tree away.
    QApplication::processEvents();
    EXPECT_GE(w.window->TreeView->Widget()->width(), 120);
}

TEST(SettingsWindow, TheTreeKeepsItsWidthBesideAnOrdinaryPage)
{
    // A first opening: no layout remembered from earlier tests.
    QDir(orvtest::configDir() + "/orvane/forms").removeRecursively();
    Opened w;
    QApplication::processEvents();
    EXPECT_EQ(w.window->Splitter1->Widget()->sizes().value(0), 201);
    // The tree's levels step in by the window's own indent, not the style's.
    EXPECT_EQ(w.window->TreeView->Widget()->indentation(), 19);
}

TEST(SettingsWindow, LayoutParameters)
{
    Opened w;
    TStringList lines;
    w.window->GetFormParams(lines);
    EXPECT_GE(lines.IndexOfName("TreeView.Width"), 0);
    EXPECT_LT(lines.IndexOfName("VisibleFormGIUD"), 0); // only in expand-all mode

    TStringList restore;
    restore.Add("TreeView.Width=250");
    // The name is not written outside expand-all mode, but it is still obeyed when read: PageB
    // becomes the selected page.
    restore.Add("VisibleFormGIUD=Test.PageB");
    w.window->SetFormParams(restore);
    EXPECT_EQ(w.window->SelectedObjectName(), "Test.PageB");
    TStringList bad;
    // A width that is not a number must be tolerated, since stored text can be damaged.
    bad.Add("TreeView.Width=wide");
    EXPECT_NO_THROW(w.window->SetFormParams(bad));
}

TEST(SettingsWindow, ExpandAllShowsTheRememberedPage)
{
    TestPages pages;
    FakeSysParam server;
    Servintf::ScopedTransport transport([&](const QString& r) { return server.Exec(r); });
    server.rows["sysparam.classlist"] = {"1", "1", Q("X/A=Test.PageA\r\nY/B=Test.PageB\r\nZ=Test.ExpandAll")};
    // The value "1" turns the mode on, as ExpandAll() confirms after Show.
    server.rows["classlist.expandall"] = {"5", "1", "1"};
    // A page that claims the switch.
    class TSwitch : public TStdOrvaneForm {
    public:
        explicit TSwitch(TComponent* o) : TStdOrvaneForm(o) { }
        // Claims the name without binding a control, which is enough for the switch to belong to a
        // page of this window.
        void GetPropNames(TStrings& names) override { names.Add("classlist.expandall"); }
    };
    com::TComServer extra(QStringLiteral("Test"));
    com::TComClassInfo info;
    info.ClassName = "TSwitch";
    info.CoClassName = "ExpandAll";
    info.ClassID = com::StringToGUID("{0b2c8a10-1111-4a5b-9c01-000000000004}");
    extra.AddFactory(MakePageFactory<TSwitch>(extra, info));
    extra.RegisterClassObjects();

    auto* o = new TOrvane;
    com::ComPtr<IClientObject> obj(o->Intf());
    Hostintf::Init(obj.Get(), QString());
    TStringList remembered;
    remembered.Add("VisibleFormGIUD=Test.PageB");
    // Given before Show, so the window has to remember the name until the tree is built and the
    // page can be found.
    o->Window()->SetFormParams(remembered);
    Hostintf::Show(obj.Get());
    Tfrm_Orvane* window = o->Window();
    EXPECT_TRUE(window->ExpandAll());
    ASSERT_NE(window->TreeView->Selected(), nullptr);
    EXPECT_EQ(window->TreeView->Selected()->Text(), "B");
    // Nodes are numbered through the whole tree from 0: X, A, Y, B, Z puts B at 3.
    EXPECT_EQ(window->CurrentAbsoluteIndex(), window->TreeView->Selected()->AbsoluteIndex());
    TStringList lines;
    window->GetFormParams(lines);
    EXPECT_EQ(lines.Values("VisibleFormGIUD"), "Test.PageB");
    // Opened is not used here, so its closing order is repeated by hand: close, release, run the
    // queued release, and only then revoke the page's server.
    window->Close();
    obj.Reset();
    orvtest::FlushPostedEvents();
    extra.RevokeClassObjects();
}

TEST(SettingsWindow, AFailingDummyRequestDoesNotShowTheWindow)
{
    TestPages pages;
    // Every request gets this error reply, so Show fails at its first one.
    Servintf::ScopedTransport transport(
        [](const QString&) -> QString { return "<ERROR message=\"Сервер недоступен\"/>"; });
    auto* o = new TOrvane;
    com::ComPtr<IClientObject> obj(o->Intf());
    Hostintf::Init(obj.Get(), QString());
    try {
        Hostintf::Show(obj.Get());
        FAIL();
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), Q("Сервер недоступен"));
    }
    // The object outlives the failed Show because obj still holds it, so o may be used here.
    EXPECT_FALSE(o->Window()->Visible());
}

TEST(SettingsWindow, Screenshot)
{
    Opened w;
    w.window->TreeView->FullExpand();
    w.window->TreeView->SetSelected(w.Node(Q("Общие/A")));
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    const QImage image = w.window->Handle()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 300);
    // Written to the current directory under a fixed name, so each run replaces the last picture.
    const QString path = QDir::current().absoluteFilePath("settings_window.png");
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

} // namespace
