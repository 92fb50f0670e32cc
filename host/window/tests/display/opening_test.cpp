// The settings window as a person first sees it on a real display: opened over the demo
// store with no remembered layout, it stands in the middle of the screen at the size
// its pages made it, not where its designed size would have been centred; a box shown
// while it loads leaves its tree at its usual width.
#include "host/window/Orvane_Form.h"
#include "host/window/tests/demo_store.h"
#include "host/window/tests/test_host.h"

#include "platform/client/formparams.h"
#include "tests/support/real_dialogs.h"
#include "tests/support/real_display.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <gtest/gtest.h>

static const bool kRealDisplay = orvtest::useRealDisplay();

namespace {

// The demo store served in process, with no remembered place of the window (other
// tests of this run move it).
class WindowOpening : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(Formparams::FileFor(QStringLiteral("frm_Orvane"))); }
    void TearDown() override
    {
        if (host.window)
            host.Close();
    }
    // Opens the window as the host does and waits until it is on the screen.
    QWidget* Open()
    {
        host.Open();
        if (!host.window)
            return nullptr;
        QWidget* window = host.window->Handle();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        QApplication::processEvents();
        return window;
    }
    orvtest::TDemoStore demo;
    orvtest::Host host;
};

TEST_F(WindowOpening, TheWindowWidenedByItsPagesOpensCentredOnTheScreen)
{
    ORVTEST_REQUIRE_REAL_DISPLAY();
    QWidget* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_GT(window->width(), 689 + 40) << "the demo pages widen the window beyond its designed size";
    const QRect avail = window->screen()->availableGeometry();
    const QPoint offset = window->frameGeometry().center() - avail.center();
    EXPECT_LE(std::abs(offset.x()), 4) << "the window is " << offset.x() << " px off the screen's middle";
    EXPECT_LE(std::abs(offset.y()), 4) << "the window is " << offset.y() << " px off the screen's middle";
    EXPECT_TRUE(avail.contains(window->frameGeometry())) << "the window leaves the screen";
}

TEST_F(WindowOpening, TheDuplicateBoxDuringLoadLeavesTheTreeItsWidth)
{
    ORVTEST_REQUIRE_REAL_DISPLAY();
    // The payment-order page listed a second time: its names are held twice and the
    // window reports them while it loads.
    orvtest::EditStoredCatalogue([](const QString& catalogue) {
        return catalogue + QStringLiteral("\r\nЕще раз/Параметры платежных поручений=Orvane.OutPayOrder");
    });
    orvtest::RealDialogs real;
    real.Next([](QWidget* box) { EXPECT_TRUE(orvtest::ClickButton(box, QStringLiteral("OK"))); });
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(real.Pending(), 0) << "the duplicate box did not show";
    EXPECT_EQ(real.Texts().value(0), QStringLiteral("Внимание! Обнаружены повторяющиеся SYSPARAMы."));
    const int tree = host.window->Splitter1->Widget()->sizes().value(0);
    // Designed at 201 px; the splitter's least is 120.
    EXPECT_GE(tree, 190) << "the tree column opened " << tree << " px wide";
}

} // namespace
