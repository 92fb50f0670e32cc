// The settings window as a person first sees it on a real display: opened over the demo
// store with no remembered layout, it stands in the middle of the screen at the size
// its pages made it, not where its designed size would have been centred.
#include "host/server/registration.h"
#include "host/window/Orvane_Form.h"
#include "host/window/tests/test_host.h"

#include "app/kernel/embedded.h"
#include "platform/client/formparams.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/zeb2std_dm.h"
#include "tests/support/real_display.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

static const bool kRealDisplay = orvtest::useRealDisplay();

namespace {

TEST(WindowOpening, TheWindowWidenedByItsPagesOpensCentredOnTheScreen)
{
    ORVTEST_REQUIRE_REAL_DISPLAY();
    QTemporaryDir dir;
    orvane::RegisterInProcessServer();
    {
        Hostkernel::TEmbeddedHost embedded(dir.filePath(QStringLiteral("demo.sqlite")));
        Zeb2std_dm::ResetZEB2StdDM();
        // No remembered place (other tests of this run move the window).
        QFile::remove(Formparams::FileFor(QStringLiteral("frm_Orvane")));
        orvtest::Host host;
        host.Open();
        ASSERT_NE(host.window, nullptr);
        QWidget* window = host.window->Handle();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        EXPECT_GT(window->width(), 689 + 40) << "the demo pages widen the window beyond its designed size";
        const QRect avail = window->screen()->availableGeometry();
        const QPoint offset = window->frameGeometry().center() - avail.center();
        EXPECT_LE(std::abs(offset.x()), 4) << "the window is " << offset.x() << " px off the screen's middle";
        EXPECT_LE(std::abs(offset.y()), 4) << "the window is " << offset.y() << " px off the screen's middle";
        EXPECT_TRUE(avail.contains(window->frameGeometry())) << "the window leaves the screen";
        host.Close();
    }
    orvane::RevokeInProcessServer();
    Sys_dm::SysDM().Reset();
    Zeb2std_dm::ResetZEB2StdDM();
}

} // namespace
