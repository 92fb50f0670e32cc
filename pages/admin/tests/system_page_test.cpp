// The System page and its extended edition: what a load shows, what a save writes, the
// authentication ways, the masked passwords and the mail test.
#include "pages/admin/System_Form.h"
#include "pages/admin/Zeb2System_Form.h"

#include "pages/admin/tests/admin_cases.h"
#include "pages/base/testing/pagekit.h"
#include "platform/client/client_utils.h"
#include "tests/support/dialog_recorder.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace System_Form;
using namespace Zeb2System_Form;
using Pagetesting::ControlState;

namespace {

QString Mask(const QString& s) { return Client_utils::EncodeXorMask(s, Client_utils::kMailPasswordMask); }

using Admintesting::RunCases;
using Admintesting::TCase;

const std::vector<TCase>& SystemCases()
{
    static const std::vector<TCase> cases = {
        {"an empty server", {},
            {"chk_System_TaskTrans=[ ]", "cbxDocJournal=[x]", "chkDataObjectChangeLogEnable=[ ]",
                "chkSaveAttachBody=[ ]", "cmbConsistencySendtype=отправлять ошибки и предупреждения",
                "cbFilterDateValue=Ничего", "cbxFilterAutorefreshDoc=[ ]", "cbxAutoFetchDoc=[ ], disabled",
                "cbxFilterAutorefreshDict=[ ]", "cbxAutoFetchDict=[ ], disabled", "cbClientCompression=[ ]",
                "cbServerCompression=[ ]", "cbxAutoCleanGeneration=[x]", "cmbMailEncoding=Cp866",
                "CBInBoxProtocol=POP3", "LInboxAddres=Адрес сервера входящей почты (POP3)", "cbSMTPAuthentication=[ ]"},
            {"sysevent.sendtype=1", "filter.autorefresh=1", "filter.autofetch.doc=1", "filter.autorefresh.dict=1",
                "filter.autofetch.dict=1", "generation.autoclean=1", "docjournal.mode=1", "DOC_DATE_FILTER_KIND=0",
                "mail.encoding=Cp866", "mail.inboxprotocol=POP3",
                "mail.smtp.login=", "mail.smtp.password=", "mail.pop3.password="}},
        {"generation clean-up \"0\"", {"generation.autoclean=0"}, {"cbxAutoCleanGeneration=[ ]"},
            {"generation.autoclean=0"}},
        {"generation clean-up \"no\"", {"generation.autoclean=no"}, {"cbxAutoCleanGeneration=[ ]"},
            {"generation.autoclean=0"}},
        {"generation clean-up empty", {"generation.autoclean="}, {"cbxAutoCleanGeneration=[x]"},
            {"generation.autoclean=1"}},
        {"generation clean-up \"1\"", {"generation.autoclean=1"}, {"cbxAutoCleanGeneration=[x]"},
            {"generation.autoclean=1"}},
        {"the fetch box follows the refresh box",
            {"filter.autorefresh=1", "filter.autofetch.doc=0", "filter.autorefresh.dict=0", "filter.autofetch.dict=0"},
            {"cbxFilterAutorefreshDoc=[ ]", "cbxAutoFetchDoc=[ ], disabled", "cbxFilterAutorefreshDict=[x]",
                "cbxAutoFetchDict=[x]"},
            {"filter.autorefresh=1", "filter.autofetch.doc=1", "filter.autorefresh.dict=0", "filter.autofetch.dict=0"}},
        {"an unknown encoding", {"mail.encoding=UTF-8"}, {"cmbMailEncoding=Cp866"}, {"mail.encoding=Cp866"}},
        {"a known encoding and IMAP", {"mail.encoding=KOI8_R", "mail.inboxprotocol=IMAP"},
            {"cmbMailEncoding=KOI8_R", "LInboxAddres=Адрес сервера входящей почты (IMAP)"},
            {"mail.encoding=KOI8_R", "mail.inboxprotocol=IMAP"}},
        {"an unknown protocol", {"mail.inboxprotocol=SMTP"}, {"CBInBoxProtocol=POP3"}, {"mail.inboxprotocol=POP3"}},
        {"send type out of range", {"sysevent.sendtype=5"}, {"cmbConsistencySendtype="}, {"sysevent.sendtype=-1"}},
        {"send type not a number", {"sysevent.sendtype=x"},
            {"cmbConsistencySendtype=отправлять ошибки и предупреждения"}, {"sysevent.sendtype=1"}},
        {"send type -1", {"sysevent.sendtype=-1"}, {"cmbConsistencySendtype=не отправлять"}, {"sysevent.sendtype=-1"}},
        {"date filter negative", {"DOC_DATE_FILTER_KIND=-2"}, {"cbFilterDateValue=Ничего"}, {"DOC_DATE_FILTER_KIND=0"}},
        {"date filter above 3", {"DOC_DATE_FILTER_KIND=4"}, {"cbFilterDateValue="}, {"DOC_DATE_FILTER_KIND=-1"}},
        {"date filter 3", {"DOC_DATE_FILTER_KIND=3"}, {"cbFilterDateValue=Дату операционного дня"},
            {"DOC_DATE_FILTER_KIND=3"}},
    };
    return cases;
}

TEST(SystemPage, StoredShownSaved) { RunCases<TfrmSystem>(SystemCases()); }

// The extended page inherits every case of its parent unchanged.
TEST(Zeb2SystemPage, ParentCasesHold) { RunCases<TfrmZeb2System>(SystemCases()); }

TEST(SystemPage, AuthenticationWays)
{
    const QString pop = Mask(QStringLiteral("s3cret"));
    const QString other = Mask(QStringLiteral("other"));
    const std::vector<TCase> cases = {
        {"off: the SMTP credentials are kept on screen but saved empty",
            {"mail.smtp.authentication=0", "mail.pop3.login=ivan", "mail.pop3.password=" + pop, "mail.smtp.login=petr",
                "mail.smtp.password=" + other},
            {"cbSMTPAuthentication=[ ]", "rbPOP3=[x], disabled", "rbSMTP=[ ], disabled",
                "edtMailSMTPLogin=", "edtMailPOP3Password=s3cret"},
            {"mail.smtp.authentication=0", "mail.smtp.login=", "mail.smtp.password=", "mail.pop3.password=" + pop}},
        {"on with the POP3 credentials",
            {"mail.smtp.authentication=1", "mail.pop3.login=ivan", "mail.pop3.password=" + pop, "mail.smtp.login=ivan",
                "mail.smtp.password=" + pop},
            {"rbPOP3=[x]", "rbSMTP=[ ]", "edtMailSMTPLogin=ivan"},
            {"mail.smtp.login=ivan", "mail.smtp.password=" + pop}},
        {"on with credentials of its own",
            {"mail.smtp.authentication=1", "mail.pop3.login=ivan", "mail.pop3.password=" + pop, "mail.smtp.login=petr",
                "mail.smtp.password=" + other},
            {"rbPOP3=[ ]", "rbSMTP=[x]", "edtMailSMTPLogin=petr", "edtMailSMTPPassword=other"},
            {"mail.smtp.login=petr", "mail.smtp.password=" + other}},
    };
    RunCases<TfrmSystem>(cases);
}

TEST(SystemPage, AuthenticationEnabling)
{
    Pagetesting::TPageHost<TfrmSystem> host;
    TfrmSystem& p = *host.page;
    const auto smtpEnabled = [&p] {
        return p.edtMailSMTPLogin->Enabled() && p.edtMailSMTPPassword->Enabled() && p.lblSMTPLogin->Enabled()
            && p.lblSMTPPassword->Enabled();
    };
    EXPECT_FALSE(smtpEnabled());
    EXPECT_FALSE(p.rbSMTP->Enabled());
    p.cbSMTPAuthentication->SetChecked(true);
    EXPECT_TRUE(p.rbSMTP->Enabled());
    EXPECT_FALSE(smtpEnabled()) << "POP3 login chosen";
    p.rbSMTP->SetChecked(true);
    p.rbSMTP->Click();
    EXPECT_TRUE(smtpEnabled());
    p.rbPOP3->SetChecked(true);
    p.rbPOP3->Click();
    EXPECT_FALSE(smtpEnabled());
    p.cbSMTPAuthentication->SetChecked(false);
    EXPECT_FALSE(p.rbPOP3->Enabled());
}

TEST(SystemPage, PasswordEditsEchoStars)
{
    Pagetesting::TPageHost<TfrmSystem> host;
    EXPECT_EQ(host.page->edtMailPOP3Password->Widget()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(host.page->edtMailSMTPPassword->Widget()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(host.page->pcSystem->ActivePage(), host.page->tsMail);
}

struct MailTest : ::testing::Test {
    Pagetesting::TScriptedServer server;
    Pagetesting::TPageHost<TfrmSystem> host;

    void Load(const QStringList& lines) { host.SetProps(lines.join(QLatin1Char('\n'))); }
    QString Run(const QString& reply)
    {
        server.replies = {{QStringLiteral("test_mail"), reply}};
        orvtest::dialogs().Clear();
        host.page->btnTestClick(host.page->btnTest);
        return server.requests.isEmpty() ? QString() : server.requests.last();
    }
};

TEST_F(MailTest, RequestByAuthentication)
{
    const QString pop = Mask(QStringLiteral("s3cret"));
    const QString base = QStringLiteral(
        "<REFERENCE ref_name=\"MAIL\" action=\"test_mail\" ENCODING=\"Cp1251\" SMTP_HOST=\"smtp.local\" "
        "ADMIN_ADDRESS=\"adm@local\" ADMIN_NAME=\"Адм\" SMTP_AUTHENTICATION=\"%1\" POP3_HOST=\"pop.local\" "
        "POP3_LOGIN=\"ivan\" SSL=\"1\" INBOX_PROTOCOL=\"POP3\" POP3_PASSWORD=\"%2\"%3/>");
    const QStringList common
        = {"mail.encoding=Cp1251", "mail.smtp.host=smtp.local", "mail.admin.address=adm@local", "mail.admin.name=Адм",
            "mail.pop3.host=pop.local", "mail.pop3.login=ivan", "mail.pop3.password=" + pop, "mail.ssl=1"};
    const QString ok = QStringLiteral("<REFERENCE SMTP_SEND=\"1\" POP3_CONNECT=\"1\"/>");

    Load(common + QStringList{"mail.smtp.authentication=0"});
    EXPECT_EQ(Run(ok), base.arg("0", pop, ""));

    Load(common + QStringList{"mail.smtp.authentication=1", "mail.smtp.login=ivan", "mail.smtp.password=" + pop});
    EXPECT_EQ(Run(ok), base.arg("1", pop, QString(" SMTP_LOGIN=\"ivan\" SMTP_PASSWORD=\"%1\"").arg(pop)));

    const QString other = Mask(QStringLiteral("other"));
    Load(common + QStringList{"mail.smtp.authentication=1", "mail.smtp.login=petr", "mail.smtp.password=" + other});
    EXPECT_EQ(Run(ok), base.arg("1", pop, QString(" SMTP_LOGIN=\"petr\" SMTP_PASSWORD=\"%1\"").arg(other)));
    EXPECT_FALSE(server.requests.last().contains(QStringLiteral("s3cret")));
}

TEST_F(MailTest, ReplyBox)
{
    struct Reply {
        const char* reply;
        const char* text;
        vcl::UINT icon;
    };
    const Reply replies[] = {
        {"<REFERENCE SMTP_SEND=\"1\" POP3_CONNECT=\"1\"/>",
            "Отправка тестового электронного сообщения - Ok    \nВход на сервер входящей электронной почты - Ok    ",
            vcl::MB_ICONINFORMATION},
        {"<REFERENCE SMTP_SEND=\"1\" POP3_CONNECT=\"0\"/>",
            "Отправка тестового электронного сообщения - Ok    \nВход на сервер входящей электронной почты - Ошибка",
            vcl::MB_ICONERROR},
        {"<REFERENCE SMTP_SEND=\"true\"/>",
            "Отправка тестового электронного сообщения - Ok    \nВход на сервер входящей электронной почты - Ошибка",
            vcl::MB_ICONERROR},
        {"<REFERENCE/>",
            "Отправка тестового электронного сообщения - Ошибка\nВход на сервер входящей электронной почты - Ошибка",
            vcl::MB_ICONERROR},
    };
    for (const Reply& r : replies) {
        SCOPED_TRACE(r.reply);
        Run(QString::fromUtf8(r.reply));
        ASSERT_EQ(orvtest::dialogs().Count(), 1);
        EXPECT_EQ(orvtest::dialogs().Last().Caption, QStringLiteral("Проверка настройки электронной почты"));
        EXPECT_EQ(orvtest::dialogs().Last().Text, QString::fromUtf8(r.text));
        EXPECT_EQ(orvtest::dialogs().Last().Flags & vcl::MB_ICONMASK, r.icon);
    }
    // Neither a number nor a boolean word: the conversion error, no box of the page.
    server.replies = {{QStringLiteral("test_mail"), QStringLiteral("<REFERENCE SMTP_SEND=\"abc\"/>")}};
    orvtest::dialogs().Clear();
    EXPECT_THROW(host.page->btnTestClick(host.page->btnTest), vcl::EConvertError);
    EXPECT_EQ(orvtest::dialogs().Count(), 0);
}

TEST(Zeb2SystemPage, NamesAndValues)
{
    Pagetesting::TPageHost<TfrmZeb2System> host;
    const QStringList names = host.Names().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    ASSERT_EQ(names.size(), 39);
    EXPECT_EQ(names[25], QStringLiteral("mail.inboxprotocol"));
    EXPECT_EQ(names[26], QStringLiteral("consistency.checkredstorno"));
    EXPECT_EQ(names[38], QStringLiteral("textrel.send.not_smtp"));

    const std::vector<TCase> cases = {
        {"an empty server", {},
            {"edtExpAutoLoadLevel=1", "edtIncAutoLoadLevel=1", "edtSrcAutoLoadLevel=1",
                "cmbAutoCalcSubtotals=только по требованию", "cbxListAutoRefresh=[ ]", "cbxCheckRedStorno=[ ]"},
            {"list.autorefresh=1", "expbudget.autoloadlevel=1", "incbudget.autoloadlevel=1",
                "srcbudget.autoloadlevel=1", "autocalc_subtotals=1", "exchange.initial_number_EPD=1",
                "exchange.initial_number_portion=1", "consistency.checkrsv=0"}},
        {"levels out of range and not a number",
            {"expbudget.autoloadlevel=25", "incbudget.autoloadlevel=-3", "srcbudget.autoloadlevel=abc"},
            {"edtExpAutoLoadLevel=20", "edtIncAutoLoadLevel=0", "edtSrcAutoLoadLevel=1"},
            {"expbudget.autoloadlevel=20", "incbudget.autoloadlevel=0", "srcbudget.autoloadlevel=1"}},
        {"subtotals out of range", {"autocalc_subtotals=7"}, {"cmbAutoCalcSubtotals="}, {"autocalc_subtotals=1"}},
        {"list refresh disabled", {"list.autorefresh=0"}, {"cbxListAutoRefresh=[x]"}, {"list.autorefresh=0"}},
        {"64-bit numbers",
            {"exchange.initial_number_EPD=5000000000", "exchange.initial_number_portion=900719925474099"}, {},
            {"exchange.initial_number_EPD=5000000000", "exchange.initial_number_portion=900719925474099"}},
        {"numbers not a number", {"exchange.initial_number_EPD=abc"}, {}, {"exchange.initial_number_EPD=1"}},
    };
    RunCases<TfrmZeb2System>(cases);
}

TEST(Zeb2SystemPage, FlowOrderAfterConstruction)
{
    Pagetesting::TPageHost<TfrmZeb2System> host;
    QStringList order;
    for (vcl::TControl* c : host.page->panCommon->FlowOrder())
        order << c->Name();
    EXPECT_EQ(order,
        (QStringList{"chk_System_TaskTrans", "cbxDocJournal", "chkDataObjectChangeLogEnable", "chkSaveAttachBody",
            "gbxSysEvents", "cbxCheckRedStorno", "cbxCheckRsv", "lblFilterDateValue", "cbFilterDateValue",
            "AutoloadLevelGroupBox", "cbxListAutoRefresh", "Label3", "cmbAutoCalcSubtotals", "cbxFilterAutorefreshDoc",
            "cbxAutoFetchDoc", "cbxFilterAutorefreshDict", "cbxAutoFetchDict", "cbxFinSourceOption",
            "cbxEstimateActual", "cbClientCompression", "cbServerCompression", "cbxUseExchange",
            "cbxAutoCleanGeneration", "gbxEPD", "cbxTextrelSendNotSmtp"}));
}

TEST(SystemPage, Contract)
{
    // The served edition is checked with every served page; the parent alone here.
    Pagetesting::CheckPageContract([] { return StdOrvane_Form::CreatePage<TfrmSystem>().As<IOrvane>(); });
}

} // namespace
