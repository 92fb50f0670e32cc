// The payment priority page inside the window over the embedded demo store: it opens
// from the demo catalogue with the stored rules, an exception typed by the user
// survives Apply and a new opening, and so does a rule taken from the request.
#include "host/server/registration.h"
#include "host/window/Orvane_Form.h"
#include "host/window/tests/test_host.h"
#include "pages/paydoc/OutPayOrderQueue_Form.h"

#include "app/kernel/embedded.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/zeb2std_dm.h"
#include "tests/support/dialog_recorder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both windows run in turn over one embedded host and one store file; the first is closed before
// the second opens.
TEST(QueueEndToEnd, ExceptionTypedInTheWindowSurvivesApply)
{
    // Declared outside the inner block so that the directory outlives the embedded host whose
    // store lies in it; the destructor then removes both.
    QTemporaryDir dir;
    const QString store = dir.filePath("demo.sqlite");
    orvane::RegisterInProcessServer();
    {
        Hostkernel::TEmbeddedHost embedded(store);
        // The recorder is shared between tests, so it is emptied here and the failure text printed
        // after Apply holds this run's dialogs alone.
        orvtest::dialogs().Clear();

        orvtest::Host first;
        first.Open();
        ASSERT_NE(first.window, nullptr);
        Tfrm_QueueRule* page = first.PageOf<Tfrm_QueueRule>("Tfrm_QueueRule");
        ASSERT_NE(page, nullptr) << "the demo catalogue's entry opens the page";
        const auto& req = page->Row(QStringLiteral("queuerule.11_13"));
        EXPECT_EQ(req.number->GetAsString(), QStringLiteral("5"));
        EXPECT_EQ(req.exceptions->Text(), QStringLiteral("1*=3,2?\?=4"));
        const auto& aubu = page->Row(QStringLiteral("queuerule.195_13"));
        EXPECT_TRUE(aubu.box->Checked());
        EXPECT_EQ(aubu.exceptions->Text(), QStringLiteral("ИП1*=2"));
        EXPECT_TRUE(page->cbxControlAuBuReqQueue195->Checked());

        // SetText replaces the whole list, so the two stored exceptions are repeated before the
        // new one, ИП3*=1.
        req.exceptions->SetText(QStringLiteral("1*=3,2?\?=4,ИП3*=1"));
        page->Row(QStringLiteral("queuerule.118_13")).box->SetChecked(true);
        EXPECT_TRUE(first.window->IsModified()) << "an edit enables Apply";
        first.window->act_Apply->Execute();
        EXPECT_FALSE(first.window->IsModified()) << orvtest::dialogs().Texts().join(QLatin1Char('|')).toStdString();
        first.Close();

        orvtest::Host again;
        again.Open();
        // The rows are looked up again on the new page, as req and aubu refer to the page of the
        // closed window.
        Tfrm_QueueRule* reopened = again.PageOf<Tfrm_QueueRule>("Tfrm_QueueRule");
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(
            reopened->Row(QStringLiteral("queuerule.11_13")).exceptions->Text(), QStringLiteral("1*=3,2?\?=4,ИП3*=1"));
        EXPECT_TRUE(reopened->Row(QStringLiteral("queuerule.118_13")).box->Checked());
        // This row was not edited: its box and its exceptions must come through an Apply that
        // changed other rows.
        EXPECT_TRUE(reopened->Row(QStringLiteral("queuerule.195_13")).box->Checked());
        EXPECT_EQ(reopened->Row(QStringLiteral("queuerule.195_13")).exceptions->Text(), QStringLiteral("ИП1*=2"));
        again.Close();
    }
    // Runs after the block has destroyed the embedded host; the resets keep later tests from
    // starting with what these shared modules held here.
    orvane::RevokeInProcessServer();
    Sys_dm::SysDM().Reset();
    Zeb2std_dm::ResetZEB2StdDM();
}

} // namespace
