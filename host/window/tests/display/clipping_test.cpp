// The payment-order page at the window's opening size, as a person sees it on a real
// display: every tab is shown and photographed (the pictures go to
// $TMPDIR/orvane-clipping-shots, for a look when it fails), and no label's text is cut: each label is given at least
// the height its text needs at the width it has (wrapped labels) and the width and height of its one line (the others).
#include "host/server/registration.h"
#include "host/window/Orvane_Form.h"
#include "host/window/tests/test_host.h"
#include "pages/paydoc/OutPayOrderParams_Form.h"

#include "app/kernel/embedded.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/zeb2std_dm.h"
#include "platform/vcl/extctrls.h"
#include "tests/support/real_display.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

static const bool kRealDisplay = orvtest::useRealDisplay();

namespace {

TEST(PageClipping, NoLabelOfThePaymentOrderPageIsCutAtTheOpeningSize)
{
    ORVTEST_REQUIRE_REAL_DISPLAY();
    QTemporaryDir dir;
    orvane::RegisterInProcessServer();
    {
        Hostkernel::TEmbeddedHost embedded(dir.filePath(QStringLiteral("demo.sqlite")));
        Zeb2std_dm::ResetZEB2StdDM();
        orvtest::Host host;
        host.Open();
        ASSERT_NE(host.window, nullptr);
        auto* page = host.PageOf<Tfrm_PayOrder>(QStringLiteral("Tfrm_PayOrder"));
        ASSERT_NE(page, nullptr);
        host.Select(page);
        QWidget* window = host.window->Handle();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

        const QString shots = QDir::temp().absoluteFilePath(QStringLiteral("orvane-clipping-shots"));
        QDir().mkpath(shots);
        for (int i = 0; i < page->PC->PageCount(); ++i) {
            vcl::TTabSheet* sheet = page->PC->Pages(i);
            if (!sheet->TabVisible())
                continue;
            page->PC->SetActivePage(sheet);
            QApplication::processEvents();
            QTest::qWait(50);
            SCOPED_TRACE(sheet->Caption().toStdString() + ", picture in " + shots.toStdString());
            window->grab().save(QStringLiteral("%1/%2.png").arg(shots, sheet->Name()));
            int checked = 0;
            for (QLabel* label : sheet->Handle()->findChildren<QLabel*>()) {
                if (!label->isVisibleTo(sheet->Handle()) || label->text().isEmpty())
                    continue;
                ++checked;
                const int needed
                    = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
                EXPECT_GE(label->height(), needed) << "cut: \"" << label->text().toStdString() << "\" is "
                                                   << label->height() << " high and needs " << needed;
                if (!label->wordWrap()) {
                    EXPECT_GE(label->width(), label->sizeHint().width())
                        << "cut: \"" << label->text().toStdString() << "\"";
                }
            }
            EXPECT_GT(checked, 0) << "the tab shows labels";
        }
        host.Close();
    }
    orvane::RevokeInProcessServer();
    Sys_dm::SysDM().Reset();
    Zeb2std_dm::ResetZEB2StdDM();
}

} // namespace
