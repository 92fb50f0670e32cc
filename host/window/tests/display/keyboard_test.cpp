// The keyboard path between the tree, the page and the buttons, checked against the
// real keyboard focus (QApplication::focusWidget()) on a real X display, with the
// payment-order page of the demo store shown: Tab from the tree lands on the page's
// first control and Tab at its last goes to OK; Shift+Tab at the first goes to the
// tree and from OK to the last; Enter in the tree enters the page at its first
// control and Ctrl+Enter on OK at its last. A walk with Tab visits every control of
// the page once, in its tab order, and never stops on the page's container.
#include "host/server/registration.h"
#include "host/window/Orvane_Form.h"
#include "host/window/tests/test_host.h"
#include "pages/exchange/AuBuParams_Form.h"
#include "pages/paydoc/OutPayOrderParams_Form.h"

#include "app/kernel/embedded.h"
#include "platform/client/refedit.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/zeb2std_dm.h"
#include "platform/kernel/data/ndbgrid.h"
#include "tests/support/real_dialogs.h"
#include "tests/support/real_display.h"

#include "platform/vcl/stdctrls.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

static const bool kRealDisplay = orvtest::useRealDisplay();

namespace {

// Where the focus is, named as a person would point at it.
enum class At { Tree, First, Last, OK, Cancel };

const char* NameOf(At a)
{
    switch (a) {
    case At::Tree:
        return "tree";
    case At::First:
        return "page's first control";
    case At::Last:
        return "page's last control";
    case At::OK:
        return "OK";
    case At::Cancel:
        return "Cancel";
    }
    return "?";
}

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

struct PathCase {
    const char* what;
    At from;
    std::vector<Key> keys;
    At to;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.what; }

// The control that holds the focus widget (the innermost control of the class library).
QString Describe(QWidget* w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    vcl::TControl* c = vcl::TControl::FromWidget(w);
    return c ? c->Name() + QStringLiteral(" (") + QString::fromLatin1(typeid(*c).name()) + QLatin1Char(')')
             : QString::fromLatin1(w->metaObject()->className());
}

class KeyboardPath : public ::testing::TestWithParam<PathCase> {
protected:
    static void SetUpTestSuite()
    {
        if (orvtest::realDisplay().isEmpty())
            return;
        orvane::RegisterInProcessServer();
        dir = new QTemporaryDir;
        embedded = new Hostkernel::TEmbeddedHost(dir->filePath(QStringLiteral("demo.sqlite")));
        Zeb2std_dm::ResetZEB2StdDM();
        host = new orvtest::Host;
        host->Open();
    }
    static void TearDownTestSuite()
    {
        if (!host)
            return;
        host->Close();
        delete host;
        host = nullptr;
        delete embedded;
        delete dir;
        orvane::RevokeInProcessServer();
        Sys_dm::SysDM().Reset();
        Zeb2std_dm::ResetZEB2StdDM();
    }
    void SetUp() override
    {
        ORVTEST_REQUIRE_REAL_DISPLAY();
        ASSERT_NE(host->window, nullptr);
        page = host->PageOf<Tfrm_PayOrder>(QStringLiteral("Tfrm_PayOrder"));
        ASSERT_NE(page, nullptr);
        host->Select(page);
        QWidget* w = host->window->Handle();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << "the settings window did not become active";
        first = page->FindNextControl(nullptr, true, true, false);
        last = page->FindNextControl(nullptr, false, true, false);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(last, nullptr);
    }

    vcl::TWinControl* ControlOf(At a) const
    {
        switch (a) {
        case At::Tree:
            return host->window->TreeView;
        case At::First:
            return first;
        case At::Last:
            return last;
        case At::OK:
            return host->window->btn_OK;
        case At::Cancel:
            return host->window->btn_Cancel;
        }
        return nullptr;
    }
    // The focus is on the control itself or on a part of it (the edit of a combo),
    // never on a container around it.
    static bool FocusIsOn(vcl::TWinControl* c)
    {
        QWidget* fw = QApplication::focusWidget();
        if (!fw || !c)
            return false;
        if (fw == c->Handle() || vcl::TControl::FromWidget(fw) == c)
            return true;
        // A radio group is entered on its checked button.
        const vcl::TControl* owner = vcl::TControl::FromWidget(fw);
        return dynamic_cast<vcl::TRadioGroup*>(c) && owner && owner->Parent() == c;
    }
    void PutFocus(At a)
    {
        if (a == At::First)
            page->SetFirst();
        else if (a == At::Last)
            page->SetLast();
        else
            ControlOf(a)->SetFocus();
        QApplication::processEvents();
    }
    static void Press(const Key& k)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget has the keyboard";
        QTest::keyClick(target, k.key, k.mods);
        QApplication::processEvents();
    }

    void WalkThereAndBack(const std::vector<vcl::TWinControl*>& order);

    static QTemporaryDir* dir;
    static Hostkernel::TEmbeddedHost* embedded;
    static orvtest::Host* host;
    Tfrm_PayOrder* page = nullptr;
    vcl::TWinControl* first = nullptr;
    vcl::TWinControl* last = nullptr;
};

QTemporaryDir* KeyboardPath::dir = nullptr;
Hostkernel::TEmbeddedHost* KeyboardPath::embedded = nullptr;
orvtest::Host* KeyboardPath::host = nullptr;

TEST_P(KeyboardPath, FocusLandsWhereThePathSays)
{
    const PathCase& c = GetParam();
    PutFocus(c.from);
    // On a loaded machine the window system hands the focus over a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return FocusIsOn(ControlOf(c.from)); }, 3000))
        << "could not start on the " << NameOf(c.from) << ": " << Describe(QApplication::focusWidget()).toStdString();
    for (const Key& k : c.keys)
        Press(k);
    EXPECT_TRUE(QTest::qWaitFor([&] { return FocusIsOn(ControlOf(c.to)); }, 3000))
        << c.what << ": expected the " << NameOf(c.to) << ", the focus is on "
        << Describe(QApplication::focusWidget()).toStdString();
}

const Key Tab{Qt::Key_Tab};
const Key BackTab{Qt::Key_Backtab, Qt::ShiftModifier};
const Key Enter{Qt::Key_Return};
const Key CtrlEnter{Qt::Key_Return, Qt::ControlModifier};

INSTANTIATE_TEST_SUITE_P(Path, KeyboardPath,
    ::testing::Values(PathCase{"Tab from the tree", At::Tree, {Tab}, At::First},
        PathCase{"Tab at the last control", At::Last, {Tab}, At::OK},
        PathCase{"Shift+Tab at the first control", At::First, {BackTab}, At::Tree},
        PathCase{"Shift+Tab from OK", At::OK, {BackTab}, At::Last},
        PathCase{"Enter in the tree", At::Tree, {Enter}, At::First},
        PathCase{"Ctrl+Enter on OK", At::OK, {CtrlEnter}, At::Last},
        PathCase{"Tab into the page and Shift+Tab out", At::Tree, {Tab, BackTab}, At::Tree},
        PathCase{"Shift+Tab into the page and Tab out", At::OK, {BackTab, Tab}, At::OK},
        PathCase{"Tab from OK to Cancel", At::OK, {Tab}, At::Cancel}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Tab moves the focus through the class library, which must tell the window that the
// keyboard moved it: without that the style draws no focus frame on check boxes,
// buttons and tabs, and a person walking the page with Tab cannot see where the
// focus is (most stops of a settings page are check boxes).
TEST_F(KeyboardPath, TabAndEnterShowWhereTheFocusIs)
{
    QWidget* window = host->window->Handle()->window();
    for (const Key& key : {Tab, Enter}) {
        PutFocus(At::Tree);
        window->setAttribute(Qt::WA_KeyboardFocusChange, false);
        Press(key);
        ASSERT_TRUE(FocusIsOn(first)) << Describe(QApplication::focusWidget()).toStdString();
        EXPECT_TRUE(QApplication::focusWidget()->window()->testAttribute(Qt::WA_KeyboardFocusChange))
            << "the focus frame of " << Describe(QApplication::focusWidget()).toStdString() << " is not drawn after "
            << (key.key == Qt::Key_Tab ? "Tab" : "Enter");
    }
    // Keys that leave the focus where it is tell nothing.
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    Press(Key{Qt::Key_Space});
    EXPECT_FALSE(window->testAttribute(Qt::WA_KeyboardFocusChange));
}

// A node change refused because an edit of the page holds a text that names no record
// ("zzz" in the treasury site) shows why in a box; once the box is closed the keyboard
// is back in that edit, so the user corrects the text at once. By a click on the next
// node and by the Down key in the tree alike.
TEST_F(KeyboardPath, ARefusedNodeChangeGivesTheKeyboardBackToTheEditHoldingTheBadText)
{
    auto* site = vcl::FindComponentAs<TReferenceEdit>(page, QStringLiteral("edtCashSite"));
    ASSERT_NE(site, nullptr);
    page->PC->SetActivePage(page->tsMain);
    QApplication::processEvents();
    QTreeWidget* tree = host->window->TreeView->Widget();
    QTreeWidgetItem* pageItem = tree->currentItem();
    ASSERT_NE(pageItem, nullptr);
    QTreeWidgetItem* next = tree->itemBelow(pageItem);
    ASSERT_NE(next, nullptr);
    const QString shown = site->Text();
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"a click on the next node",
            [&] { QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(next).center()); }},
        {"the Down key in the tree",
            [&] {
                tree->setFocus(Qt::BacktabFocusReason);
                QTest::keyClick(tree, Qt::Key_Down);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        site->SetFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return FocusIsOn(site); }, 3000));
        QTest::keyClick(site->LineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(site->LineEdit(), QStringLiteral("zzz"));
        {
            orvtest::RealDialogs real;
            real.Next([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
            c.act();
            QApplication::processEvents();
            EXPECT_EQ(real.Pending(), 0);
            EXPECT_EQ(real.Texts(), QStringList{QStringLiteral("Значение \"zzz\" не найдено в справочнике")});
        }
        EXPECT_EQ(tree->currentItem(), pageItem) << "the refused node change went through";
        EXPECT_EQ(site->Text(), QStringLiteral("zzz")) << "the text to correct is kept";
        // The window manager gives the window back its activation once the box is gone;
        // the display of the tests runs none.
        QWidget* window = host->window->Handle()->window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_TRUE(QTest::qWaitFor([&] { return FocusIsOn(site); }, 3000))
            << "the focus is on " << Describe(QApplication::focusWidget()).toStdString();
        // Corrected, for the next case and the tests after.
        site->LineEdit()->setText(shown);
        emit site->LineEdit()->textEdited(shown);
        site->Flush();
        ASSERT_EQ(site->Text(), shown);
    }
}

// The page's controls in tab order, first to last.
std::vector<vcl::TWinControl*> TabStops(const TStdOrvaneForm* page)
{
    std::vector<vcl::TWinControl*> order;
    vcl::TWinControl* first = page->FindNextControl(nullptr, true, true, false);
    for (vcl::TWinControl* c = first; c;) {
        order.push_back(c);
        vcl::TWinControl* next = page->FindNextControl(c, true, true, false);
        if (!next || next == first)
            break;
        c = next;
    }
    return order;
}

// From the tree, Tab walks the stops and reaches OK; Shift+Tab walks them back and
// reaches the tree. Failures are fatal for the caller (ASSERT).
void KeyboardPath::WalkThereAndBack(const std::vector<vcl::TWinControl*>& order)
{
    PutFocus(At::Tree);
    for (size_t i = 0; i < order.size(); ++i) {
        Press(Tab);
        ASSERT_TRUE(FocusIsOn(order[i])) << "stop " << i << ": expected " << order[i]->Name().toStdString()
                                         << ", the focus is on " << Describe(QApplication::focusWidget()).toStdString();
    }
    Press(Tab);
    ASSERT_TRUE(FocusIsOn(host->window->btn_OK)) << Describe(QApplication::focusWidget()).toStdString();
    for (size_t i = order.size(); i-- > 0;) {
        Press(BackTab);
        ASSERT_TRUE(FocusIsOn(order[i])) << "back stop " << i << ": expected " << order[i]->Name().toStdString()
                                         << ", the focus is on " << Describe(QApplication::focusWidget()).toStdString();
    }
    Press(BackTab);
    ASSERT_TRUE(FocusIsOn(host->window->TreeView)) << Describe(QApplication::focusWidget()).toStdString();
}

// Every control of the payment-order page in its tab order, then OK; and back again
// to the tree.
TEST_F(KeyboardPath, TabWalksEveryControlOfThePageAndBack)
{
    const std::vector<vcl::TWinControl*> order = TabStops(page);
    ASSERT_GT(order.size(), 3u);
    WalkThereAndBack(order);
}

// Every page of the demo catalogue: Tab from the tree walks each of its controls in
// tab order and reaches OK; Shift+Tab from OK walks them back and reaches the tree. A
// page with nothing to focus (an error page) is no stop at all.
TEST_F(KeyboardPath, EveryPageIsWalkedThereAndBack)
{
    for (const auto& p : host->window->Pages()) {
        TStdOrvaneForm* form = p->form;
        if (!form)
            continue;
        SCOPED_TRACE(form->PageClassName().toStdString());
        host->Select(form);
        QApplication::processEvents();
        WalkThereAndBack(TabStops(form));
        if (HasFatalFailure())
            return;
    }
}

// The institutions page keeps its level, conformity and classification lists in grids
// on tabs of their own: with each tab shown, Tab reaches the grid and leaves it again.
TEST_F(KeyboardPath, TheGridsOfTheInstitutionsPageAreStopsOfTheWalk)
{
    auto* aubu = host->PageOf<TAuBuParamsForm>(QStringLiteral("TAuBuParamsForm"));
    ASSERT_NE(aubu, nullptr);
    host->Select(aubu);
    QApplication::processEvents();
    const std::pair<vcl::TTabSheet*, Ndbgrid::TNDBGrid*> tabs[] = {
        {aubu->tsBudgetControls, aubu->Grid},
        {aubu->TabSheet1, aubu->Grid2},
        {aubu->tsCrDataRules, aubu->GridCrDataRules},
    };
    for (const auto& [sheet, grid] : tabs) {
        SCOPED_TRACE(sheet->Caption().toStdString());
        aubu->pcMain->SetActivePage(sheet);
        QApplication::processEvents();
        const std::vector<vcl::TWinControl*> order = TabStops(aubu);
        const bool listed = std::any_of(
            order.begin(), order.end(), [grid = grid](vcl::TWinControl* c) { return c->Handle() == grid; });
        EXPECT_TRUE(listed) << "the grid is no stop of the tab order";
        for (vcl::TWinControl* c : order) {
            bool onScreen = c == aubu->pcMain;
            for (const vcl::TControl* p = c; p && !onScreen; p = p->Parent())
                onScreen = p == sheet;
            EXPECT_TRUE(onScreen) << c->Name().toStdString() << " of a sheet not shown is a stop of the tab order";
        }
        WalkThereAndBack(order);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
