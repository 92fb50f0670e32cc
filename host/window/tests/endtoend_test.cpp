// The window over the embedded server and a fresh demo store, as orvane-host opens it:
// a value changed on a page survives Apply and a new opening, and a second host saving
// the same value meanwhile gets the server's conflict message and loses nothing.
#include "host/window/Orvane_Form.h"
#include "host/window/tests/test_host.h"
#include "host/window/tests/test_pages.h"

#include "app/kernel/embedded.h"
#include "platform/client/hostintf.h"
#include "platform/com/create.h"
#include "platform/kernel/servintf.h"
#include "tests/support/dialog_recorder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvtest;

namespace {

// Adds the test page to the stored catalogue (a page that every store has).
void AddTestPageToCatalogue()
{
    EditStoredCatalogue([](const QString& catalogue) { return Q("Тест/Страница А=Test.PageA\r\n") + catalogue; });
}

// A fresh demo store in a private directory, served by the embedded host, with the test
// page in its catalogue.
struct DemoStore {
    QTemporaryDir dir;
    QString store = dir.filePath("demo.sqlite");
    TestPages pages;
    Hostkernel::TEmbeddedHost embedded{store};
    DemoStore()
    {
        orvtest::dialogs().Clear();
        AddTestPageToCatalogue();
    }
};

TEST(EndToEnd, AValueSurvivesApplyAndReopeningAndAConflictLosesNothing)
{
    DemoStore demo;
    const QString& store = demo.store;

    Host first;
    first.Open();
    ASSERT_NE(first.window, nullptr);
    // The demo catalogue: pages not built yet show the error page naming them.
    EXPECT_GT(first.window->Pages().size(), 10u);
    ASSERT_NE(first.PageOf<TPageA>("TPageA"), nullptr);
    first.PageOf<TPageA>("TPageA")->edtText->SetText(Q("значение первого"));
    ASSERT_TRUE(first.window->act_Apply->Enabled());
    first.window->act_Apply->Execute();
    EXPECT_FALSE(first.window->IsModified());
    first.Close();

    Host again;
    again.Open();
    ASSERT_NE(again.PageOf<TPageA>("TPageA"), nullptr);
    EXPECT_EQ(again.PageOf<TPageA>("TPageA")->edtText->Text(), Q("значение первого"));

    // A second host on the same store saves the value meanwhile.
    {
        Hostkernel::TEmbeddedTransport second(store);
        const QString reply = second.Exchange(
            "<REFERENCE ref_name=\"SYSPARAM\" action=\"load\"><SYSPARAM NAME=\"a.text\"/></REFERENCE>");
        xml::Document d;
        ASSERT_TRUE(d.loadXML(reply));
        const xml::Element row = d.documentElement().firstChildElement();
        const QString saved = second.Exchange(QStringLiteral(
            "<REFERENCE ref_name=\"SYSPARAM\" action=\"save\"><SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"a.text\" "
            "ID=\"%1\" VERSION=\"%2\"><PARAM_VALUE><![CDATA[второй]]></PARAM_VALUE></SYSPARAM></REFERENCE>")
                                                  .arg(row.getAttribute("ID"), row.getAttribute("VERSION")));
        ASSERT_FALSE(saved.startsWith("<ERROR")) << saved.toStdString();
    }
    again.PageOf<TPageA>("TPageA")->edtText->SetText(Q("значение третьего"));
    try {
        again.window->act_Apply->Execute();
        FAIL() << "the stale version must be refused";
    } catch (const vcl::Exception& e) {
        EXPECT_TRUE(e.Message().contains(Q("a.text"))) << e.Message().toStdString();
    }
    // Nothing is lost: the window keeps the user's text and stays modified, the store
    // keeps the second host's value.
    EXPECT_TRUE(again.window->IsModified());
    EXPECT_EQ(again.PageOf<TPageA>("TPageA")->edtText->Text(), Q("значение третьего"));
    const QString now = Servintf::ExecXML("<REFERENCE ref_name=\"SYSPARAM\" action=\"read\" NAME=\"a.text\"/>");
    EXPECT_TRUE(now.contains(Q("второй"))) << now.toStdString();
    again.Close();
}

// Two windows open while the store does not hold "a.text": the first Apply makes the
// row, a second Apply of the same window saves over it, and the other window's Apply is
// refused naming the value, so the first window's value is not lost without a word.
TEST(EndToEnd, FirstSavesOfOneValueFromTwoWindowsKeepTheFirst)
{
    DemoStore demo;

    Host a;
    a.Open();
    Host b;
    b.Open();
    ASSERT_NE(a.PageOf<TPageA>("TPageA"), nullptr);
    ASSERT_NE(b.PageOf<TPageA>("TPageA"), nullptr);

    a.PageOf<TPageA>("TPageA")->edtText->SetText(Q("111"));
    a.window->act_Apply->Execute();
    a.PageOf<TPageA>("TPageA")->edtText->SetText(Q("112"));
    ASSERT_TRUE(a.window->act_Apply->Enabled());
    EXPECT_NO_THROW(a.window->act_Apply->Execute()) << "the window names the row its first save made";

    b.PageOf<TPageA>("TPageA")->edtText->SetText(Q("222"));
    try {
        b.window->act_Apply->Execute();
        FAIL() << "the second window's first save must be refused";
    } catch (const vcl::Exception& e) {
        // Both windows sent all of page A's names as new; those whose values agree lose
        // nothing, the text is the one named.
        EXPECT_TRUE(e.Message().contains(Q("\"a.text\""))) << e.Message().toStdString();
    }
    EXPECT_TRUE(b.window->IsModified());
    const QString now = Servintf::ExecXML("<REFERENCE ref_name=\"SYSPARAM\" action=\"read\" NAME=\"a.text\"/>");
    EXPECT_TRUE(now.contains(Q("112"))) << now.toStdString();
    b.Close();
    a.Close();
}

} // namespace
