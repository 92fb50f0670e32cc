// The organisations exempted from signature checks, driven by the keyboard on a real
// display: Enter on a row opens the class window and Esc closes it, Ins opens the
// organisation window and Esc closes it; each time the keyboard is back on the list,
// so Del asks to delete the row at once.
#include "host/window/Orvane_Form.h"
#include "host/window/tests/demo_store.h"
#include "host/window/tests/test_host.h"
#include "pages/admin/ZebSignProp_Form.h"

#include "platform/client/reflist.h"
#include "platform/kernel/data/ndbgrid.h"
#include "tests/support/real_dialogs.h"
#include "tests/support/real_display.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

static const bool kRealDisplay = orvtest::useRealDisplay();

namespace {

using ZebSignProp_Form::TZebSignPropForm;

class SignatureKeyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo = std::make_unique<orvtest::TDemoStore>();
        page = host.OpenOn<TZebSignPropForm>(QStringLiteral("TZebSignPropForm"));
        ASSERT_NE(page, nullptr);
        page->pcSign->SetActivePage(page->tbUsage);
        QApplication::processEvents();
        grid = page->fr_OrgList->Grid();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.window->Handle()));
        grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), grid);
    }
    void TearDown() override
    {
        if (host.window)
            host.Close();
        demo.reset();
    }

    // The keyboard is on the list again: Del asks about the current row (answered No).
    void ExpectListHasTheKeyboard(orvtest::RealDialogs& real)
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == grid; }, 2000))
            << "the focus went to "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        QString asked;
        real.Next([&asked](QWidget* modal) {
            asked = modal->windowTitle();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        const int rows = page->strOrg.GetRecordCount();
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(real.Pending(), 0) << "Del did not reach the list";
        EXPECT_EQ(page->strOrg.GetRecordCount(), rows);
    }

    std::unique_ptr<orvtest::TDemoStore> demo;
    orvtest::Host host;
    TZebSignPropForm* page = nullptr;
    QWidget* grid = nullptr;
};

TEST_F(SignatureKeyboard, TheClassWindowGivesTheKeyboardBack)
{
    orvtest::RealDialogs real;
    real.Next([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(real.Pending(), 0) << "Enter did not open the class window";
    ExpectListHasTheKeyboard(real);
}

TEST_F(SignatureKeyboard, TheOrganisationWindowClosesByEscAndGivesTheKeyboardBack)
{
    orvtest::RealDialogs real;
    QTest::keyClick(grid, Qt::Key_Insert);
    const auto child = Hostintf::GetChild(host.obj.Get(), QStringLiteral("ORG_Insert"));
    auto* list = dynamic_cast<TRefListObject*>(TCustomClientObject::FromIntf(child.Get()));
    ASSERT_NE(list, nullptr) << "Ins did not open the organisation window";
    QWidget* window = list->ListForm()->Handle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([window] { return !window->isVisible(); }, 2000)) << "Esc left the window open";
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.window->Handle()));
    ExpectListHasTheKeyboard(real);
}

} // namespace
