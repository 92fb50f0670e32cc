// The README's example page: it compiles, keeps the page contract, and its test is its
// table of cases. The README shows this very file.
#include "pages/base/testing/pagekit.h"
#include "pages/base/tests/example_page.h"

#include "tests/support/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Example_Form;

namespace {

// The server answers for the whole life of the fixture. Restart runs on both sides of a test
// because the client caches outlive it: without the first call a test could read parameters cached
// earlier, and without the second it could leave its own to the next test.
struct ExamplePage : ::testing::Test {
    Pagetesting::TScriptedServer server;
    void SetUp() override { server.Restart(); }
    void TearDown() override { server.Restart(); }
};

TEST_F(ExamplePage, KeepsThePageContract)
{
    // The contract compares several fresh pages, so the lambda makes a new one at each call and
    // does not hand out a shared page.
    Pagetesting::CheckPageContract([] { return StdOrvane_Form::CreatePage<TfrmExample>().As<IOrvane>(); });
}

TEST_F(ExamplePage, TableOfStoredStateAndSaved)
{
    // Some values worth tracing: a stored mask of 4 is bit 2, so just the third item is ticked. A
    // level of 9 has no item, so the combo shows item 1, yet 9 is saved, and the mirror key saves
    // 9 as well. The flag is different: "maybe" shows an empty box and is saved as 0, not kept as
    // stored.
    const Pagetesting::TCase cases[] = {
        {"nothing stored", {},
            {"cbxJournal=[x]", "sedJournalDays=30", "cmbLevel=Мягкий", "edtMaxNameLen=160",
                "cbbMaxNameLen=Предупреждающий", "edtPath=", "edtDate=", "clbUnique=ИНН,КПП", "cbxNoMail=[ ]",
                "cbxAllow=[ ]"},
            {"example.journal=1", "example.journal.days=30", "example.level=1", "example.max_name_len=160",
                "example.max_name_len.controltype=1", "example.path=", "example.notice=", "example.site=",
                "example.date=", "example.unique=3", "example.mail.use=1", "example.allow=0", "example.level.copy=1"}},
        {"the journal off disables its days", {"example.journal=0", "example.journal.days=7"},
            {"cbxJournal=[ ]", "sedJournalDays=7"}, {"example.journal=0", "example.journal.days=7"}},
        {"mail off, words for flags, a date and a one-line notice",
            {"example.mail.use=0", "example.allow=TRUE", "example.date=01.02.2026",
                "example.notice=Строка 1&#13;&#10;Строка 2", "example.unique=4"},
            {"cbxNoMail=[x]", "cbxAllow=[x]", "edtDate=01.02.2026", "clbUnique=Наименованию"},
            {"example.mail.use=0", "example.allow=1", "example.date=01.02.2026",
                "example.notice=Строка 1&#13;&#10;Строка 2", "example.unique=4"}},
        {"what the controls cannot show shows the defaults and is kept as stored",
            {"example.journal.days=abc", "example.level=9", "example.max_name_len=-", "example.allow=maybe"},
            {"sedJournalDays=30", "cmbLevel=Мягкий", "edtMaxNameLen=160", "cbxAllow=[ ]"},
            {"example.journal.days=abc", "example.level=9", "example.level.copy=9", "example.max_name_len=-",
                "example.allow=0"}},
    };
    // Runs on the page as the case left it. The three cases that store no journal flag have the
    // box ticked and the days enabled; the case with 0 has both off.
    Pagetesting::RunCases<TfrmExample>(cases, [](Pagetesting::TPageHost<TfrmExample>& host) {
        EXPECT_EQ(host.page->sedJournalDays->Enabled(), host.page->cbxJournal->Checked());
    });
}

TEST_F(ExamplePage, RefusesAQuoteInThePath)
{
    Pagetesting::TPageHost<TfrmExample> host;
    // The escaped literal is the path C:\"x", which holds two quotes; one is enough for a refusal.
    host.page->edtPath->SetText(QStringLiteral("C:\\\"x\""));
    QString msg;
    EXPECT_FALSE(host.page->Validate(msg));
    EXPECT_EQ(msg, QStringLiteral("Каталог выгрузки не может содержать кавычки"));
}

// The README shows the example as it is compiled here.
TEST(ExamplePageReadme, ShowsThisExample)
{
    const QString root = orvtest::sourceDir();
    QFile readme(root + QStringLiteral("/pages/base/README.md"));
    QFile example(root + QStringLiteral("/pages/base/tests/example_page.h"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    // The whole header must occur in the README character for character, so a changed comment or
    // space in example_page.h has to be copied there too. The files are opened without text mode,
    // which makes line endings count as well.
    EXPECT_TRUE(QString::fromUtf8(readme.readAll()).contains(QString::fromUtf8(example.readAll())))
        << "pages/base/README.md no longer shows pages/base/tests/example_page.h";
}

} // namespace

namespace {

// A page that refuses every load, for the raising wrappers.
class TRefusingPage : public TfrmExample {
public:
    using TfrmExample::TfrmExample;

protected:
    // Throws a kernel error from inside the page; the test expects it to arrive on the caller's
    // side of the interface as an EOleException.
    void SetProps(Zuutils::TStringValueList&) override { throw Nerror::ENError(QStringLiteral("Страница отказала")); }
};

// The wrappers raise the page's failure with its message and hand its answers back.
TEST_F(ExamplePage, RaisingWrappersCarryThePagesAnswers)
{
    // Created outside the try block, so a failure while the page is being initialised is not
    // mistaken for the refused load.
    Pagetesting::TPageHost<TRefusingPage> host;
    try {
        Orvaneintf::SetPropsStr(host.orvane.Get(), QStringLiteral("example.path=x"));
        // Reached just when the wrapper returned normally, that is, when it swallowed the page's
        // failure.
        ADD_FAILURE() << "the refusal was lost";
    } catch (const com::EOleException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Страница отказала"));
    }
    // A refused load leaves the page usable: it still lists its names, starting with the first
    // row's.
    EXPECT_TRUE(Orvaneintf::GetPropNamesStr(host.orvane.Get()).startsWith(QStringLiteral("example.journal\r\n")));
    EXPECT_FALSE(Orvaneintf::HideProp(host.orvane.Get()));
    host.page->edtPath->SetText(QStringLiteral("\"C:\\\""));
    QString msg;
    // The quote check is inherited from the example page. A refusal here is an answer, not a
    // failure, so the wrapper returns false with the message and does not raise.
    EXPECT_FALSE(Orvaneintf::Validate(host.orvane.Get(), msg));
    EXPECT_EQ(msg, QStringLiteral("Каталог выгрузки не может содержать кавычки"));
}

} // namespace
