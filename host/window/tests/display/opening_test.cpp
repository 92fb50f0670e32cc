// The settings window as a person first sees it on a real display: opened over the demo
// store with no remembered layout, it stands in the middle of the screen at the size
// its pages made it, not where its designed size would have been centred; a box shown
// while it loads leaves its tree at its usual width.
#include "host/server/registration.h"
#include "host/window/Orvane_Form.h"
#include "host/window/tests/test_host.h"

#include "app/kernel/embedded.h"
#include "platform/client/formparams.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/zeb2std_dm.h"
#include "platform/kernel/servintf.h"
#include "platform/runtime/nxmlutils.h"
#include "tests/support/real_dialogs.h"
#include "tests/support/real_display.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSplitter>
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

// Lists the payment-order page a second time in the stored catalogue: its names are
// then held twice and the window reports the duplicates while it loads.
void ListThePaymentOrderPageTwice()
{
    const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(
        QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"read\" NAME=\"sysparam.classlist\"/>")));
    const xml::Element row = reply.documentElement();
    const QString catalogue = Nxmlutils::GetXMLValue(row, QStringLiteral("PARAM_VALUE"), Nxmlutils::stCDATA, true);
    const QString twice = catalogue + QStringLiteral("\r\nЕще раз/Параметры платежных поручений=Orvane.OutPayOrder");
    Servintf::ExecXML(
        QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"save\"><SYSPARAM SYSUSER_ID=\"-99999\" "
                       "NAME=\"sysparam.classlist\" ID=\"%1\" VERSION=\"%2\"><PARAM_VALUE><![CDATA[%3]]>"
                       "</PARAM_VALUE></SYSPARAM></REFERENCE>")
            .arg(row.getAttribute(QStringLiteral("ID")), row.getAttribute(QStringLiteral("VERSION")), twice));
}

TEST(WindowOpening, TheDuplicateBoxDuringLoadLeavesTheTreeItsWidth)
{
    ORVTEST_REQUIRE_REAL_DISPLAY();
    QTemporaryDir dir;
    orvane::RegisterInProcessServer();
    {
        Hostkernel::TEmbeddedHost embedded(dir.filePath(QStringLiteral("demo.sqlite")));
        Zeb2std_dm::ResetZEB2StdDM();
        QFile::remove(Formparams::FileFor(QStringLiteral("frm_Orvane")));
        ListThePaymentOrderPageTwice();
        orvtest::RealDialogs real;
        real.Next([](QWidget* box) { EXPECT_TRUE(orvtest::ClickButton(box, QStringLiteral("OK"))); });
        orvtest::Host host;
        host.Open();
        ASSERT_NE(host.window, nullptr);
        QWidget* window = host.window->Handle();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        ASSERT_EQ(real.Pending(), 0) << "the duplicate box did not show";
        EXPECT_EQ(real.Texts().value(0), QStringLiteral("Внимание! Обнаружены повторяющиеся SYSPARAMы."));
        const int tree = host.window->Splitter1->Widget()->sizes().value(0);
        // Designed at 201 px; the splitter's least is 120.
        EXPECT_GE(tree, 190) << "the tree column opened " << tree << " px wide";
        host.Close();
    }
    orvane::RevokeInProcessServer();
    Sys_dm::SysDM().Reset();
    Zeb2std_dm::ResetZEB2StdDM();
}

} // namespace
