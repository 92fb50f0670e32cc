#include "host/window/sysparamsession.h"

#include "host/window/tests/fake_sysparam.h"
#include "platform/kernel/servintf.h"

#include <gtest/gtest.h>

using namespace Orvane_Form;
using orvtest::FakePage;
using orvtest::FakeSysParam;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Multi-line values travel in a one-line form; this stand-in is enough to see that the
// session applies the form on load and reverses it on save.
QString ToOneLine(const QString& s)
{
    QString r = s;
    r.replace("%", "%25").replace("\r", "%0D").replace("\n", "%0A");
    return r;
}
QString FromOneLine(const QString& s)
{
    QString r = s;
    r.replace("%0A", "\n").replace("%0D", "\r").replace("%25", "%");
    return r;
}

struct Fixture {
    FakeSysParam server;
    QStringList dialogs;
    QStringList remarks;
    int refreshes = 0;
    TSysParamSession session{TSessionServices{
        [this](const QString& r) { return server.Exec(r); },
        [](const QString& t) { return orvtest::ParseOrRaise(t); },
        ToOneLine,
        FromOneLine,
        [this](const QString& m, const QString& d) { dialogs << m << d; },
        [this](bool after) { remarks << (after ? "after" : "before"); },
        [this] { ++refreshes; },
    }};
    QString LastRequest() const { return server.requests.isEmpty() ? QString() : server.requests.last(); }
};

TEST(SysParamSession, DuplicateNamesAreRequestedOnceReportedAndSavedFromTheFirstPage)
{
    Fixture f;
    f.server.rows["a"] = {"1", "3", "A"};
    f.server.rows["shared"] = {"2", "5", "S"};
    FakePage p1("Calc_Form - TfrmCalc", {"a", "shared"});
    FakePage p2("Doc_Form - Tfrm_Doc", {"shared", "absent"});
    f.session.Load({&p1, &p2});

    EXPECT_EQ(f.server.requests.value(0),
        Q("<REFERENCE ref_name=\"SYSPARAM\" action=\"load\"><SYSPARAM NAME=\"a\"/><SYSPARAM NAME=\"shared\"/>"
          "<SYSPARAM NAME=\"absent\"/></REFERENCE>"));
    ASSERT_EQ(f.dialogs.size(), 2);
    EXPECT_EQ(f.dialogs[0], Q("Внимание! Обнаружены повторяющиеся SYSPARAMы."));
    EXPECT_EQ(f.dialogs[1],
        Q("SYSPARAM: \"shared\" has dupes on:\r\n   Calc_Form - TfrmCalc\r\n   Doc_Form - Tfrm_Doc\r\n\r\n"));
    EXPECT_EQ(p1.received, Q("a=A\r\nshared=S\r\n"));
    EXPECT_EQ(p2.received, Q("shared=S\r\n"));

    p1.props = "a=A2\r\nshared=first\r\n";
    p2.props = "shared=second\r\nabsent=new\r\n";
    f.session.Save({&p1, &p2}, true);
    EXPECT_EQ(f.LastRequest(),
        Q("<REFERENCE ref_name=\"SYSPARAM\" action=\"save\">"
          "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"a\" ID=\"1\" "
          "VERSION=\"3\"><PARAM_VALUE><![CDATA[A2]]></PARAM_VALUE></SYSPARAM>"
          "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"shared\" ID=\"2\" "
          "VERSION=\"5\"><PARAM_VALUE><![CDATA[first]]></PARAM_VALUE></SYSPARAM>"
          "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"absent\"><PARAM_VALUE><![CDATA[new]]></PARAM_VALUE></SYSPARAM>"
          "</REFERENCE>"));
    EXPECT_EQ(f.remarks, QStringList({"before", "after"}));
    EXPECT_EQ(f.refreshes, 1);
    EXPECT_EQ(f.server.rows["shared"].value, "first");

    // A second save sends the versions of the first save's reply.
    f.session.Save({&p1, &p2}, false);
    EXPECT_TRUE(f.LastRequest().contains(Q("NAME=\"a\" ID=\"1\" VERSION=\"4\"")));
    EXPECT_TRUE(f.LastRequest().contains(Q("NAME=\"shared\" ID=\"2\" VERSION=\"6\"")));
    // A name that had no row when loaded names the row its first save made: sent as new
    // again, the server would refuse it as made by someone else.
    EXPECT_FALSE(f.LastRequest().contains(Q("<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"absent\"><PARAM_VALUE>")));
    EXPECT_TRUE(f.LastRequest().contains(Q("<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"absent\" ID=\"")));
    EXPECT_EQ(f.remarks.size(), 2); // no remark without unsaved changes
}

TEST(SysParamSession, OddReplyRowsAndVersions)
{
    Fixture f;
    f.server.rows["max"] = {"7", "2147483647", "m"};
    f.server.rows["multi"] = {"8", "1", "line 1\r\nline 2\n%0A"};
    f.server.extraLoadReply
        = "<SYSPARAM NAME=\"max\" ID=\"99\" VERSION=\"1\"><PARAM_VALUE>late</PARAM_VALUE></SYSPARAM>";
    FakePage p("P - TP", {"max", "multi"});
    f.session.Load({&p});
    EXPECT_EQ(p.received, Q("max=m\r\nmulti=line 1%0D%0Aline 2%0A%250A\r\n"));
    p.props = p.received;
    f.session.Save({&p}, false);
    EXPECT_TRUE(f.LastRequest().contains(Q("NAME=\"max\" ID=\"7\"><PARAM_VALUE>")));
    EXPECT_EQ(f.server.rows["multi"].value, Q("line 1\r\nline 2\n%0A"));
}

// The rows of a load reply go into the window's dictionary as they are read; a reply
// that turns out unreadable after some rows leaves the last load's values and versions
// whole, and no page is handed anything.
// A page's names text is read line by line as the string lists read a text: CR, LF and
// CRLF end a line, an empty line is a name, a last line without an end counts.
TEST(SysParamSession, NamesTextsAreReadAsStringListsReadThem)
{
    struct TextPage : FakePage {
        using FakePage::FakePage;
        QString text;
        QString GetPropNamesStr() override { return text; }
    };
    Fixture f;
    f.server.rows["b"] = {"1", "1", "B"};
    f.server.rows["d"] = {"2", "1", "D"};
    TextPage p("P - TP", {});
    p.text = "a\nb\rc\r\n\r\nd";
    TextPage one("Q - TQ", {});
    one.text = "d";
    f.session.Load({&p, &one});
    EXPECT_EQ(f.server.requests.value(0),
        Q("<REFERENCE ref_name=\"SYSPARAM\" action=\"load\"><SYSPARAM NAME=\"a\"/><SYSPARAM NAME=\"b\"/>"
          "<SYSPARAM NAME=\"c\"/><SYSPARAM NAME=\"\"/><SYSPARAM NAME=\"d\"/></REFERENCE>"));
    EXPECT_EQ(p.received, Q("b=B\r\nd=D\r\n"));
    EXPECT_EQ(one.received, Q("d=D\r\n"));
    ASSERT_EQ(f.dialogs.size(), 2);
    EXPECT_EQ(f.dialogs[1], Q("SYSPARAM: \"d\" has dupes on:\r\n   P - TP\r\n   Q - TQ\r\n\r\n"));
}

TEST(SysParamSession, AReplyUnreadableHalfwayKeepsTheLastLoad)
{
    Fixture f;
    f.server.rows["a"] = {"1", "3", "A"};
    f.server.rows["b"] = {"2", "5", "B"};
    FakePage p("P - TP", {"a", "b"});
    f.session.Load({&p});
    f.server.rows["a"] = {"1", "4", "A2"};
    f.server.extraLoadReply = "stray text";
    p.received.clear();
    EXPECT_THROW(f.session.Load({&p}), vcl::Exception);
    EXPECT_TRUE(p.received.isEmpty());
    const auto& params = f.session.Exchange().Params();
    EXPECT_EQ(params.size(), 2);
    EXPECT_EQ(params.value("a").FValue, "A");
    EXPECT_EQ(params.value("a").FVersion, "3");
    EXPECT_EQ(params.value("b").FID, "2");
}

TEST(SysParamSession, APageThatRefusesStopsTheSaveBeforeAnythingIsSent)
{
    Fixture f;
    FakePage p1("P - T1", {"a"}), p2("P - T2", {"b"});
    f.session.Load({&p1, &p2});
    const int sent = f.server.requests.size();
    p2.refuse = Q("Значение не сохранено");
    try {
        f.session.Save({&p1, &p2}, true);
        FAIL();
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), Q("Значение не сохранено"));
    }
    EXPECT_EQ(f.server.requests.size(), sent);
    EXPECT_TRUE(f.remarks.isEmpty());
    EXPECT_EQ(f.refreshes, 0);
}

TEST(SysParamSession, AFailedSaveSwitchesTheRemarkBackAndKeepsTheVersions)
{
    Fixture f;
    f.server.rows["a"] = {"1", "3", "A"};
    FakePage p("P - T", {"a"});
    f.session.Load({&p});
    p.props = "a=changed\r\n";
    f.server.failSave = Q("Запись изменена другим пользователем");
    EXPECT_THROW(f.session.Save({&p}, true), vcl::Exception);
    EXPECT_EQ(f.remarks, QStringList({"before", "after"}));
    EXPECT_EQ(f.refreshes, 0);
    EXPECT_EQ(f.session.Exchange().Params().value("a").FVersion, "3");
    EXPECT_EQ(f.server.rows["a"].value, "A");
}

TEST(SysParamSession, NamesThatDifferInCaseAreTwoRowsOnLoadAndOneOnSave)
{
    Fixture f;
    f.server.rows["Key"] = {"1", "1", "upper"};
    f.server.rows["key"] = {"2", "1", "lower"};
    FakePage p1("P - T1", {"Key"}), p2("P - T2", {"key"});
    f.session.Load({&p1, &p2});
    EXPECT_EQ(p1.received, Q("Key=upper\r\n"));
    EXPECT_EQ(p2.received, Q("key=lower\r\n"));
    f.session.Save({&p1, &p2}, false);
    EXPECT_TRUE(f.LastRequest().contains(Q("NAME=\"Key\"")));
    EXPECT_FALSE(f.LastRequest().contains(Q("NAME=\"key\"")));
}

} // namespace

namespace {

// Over the kernel's request call and the runtime's one-line form: an error reply
// raises with the server's message, a multi-line value comes back exactly.
TEST(SysParamSession, KernelServicesOverAScriptedTransport)
{
    FakeSysParam server;
    server.rows["multi"] = {"1", "1", Q("a\r\nb\nc&#13;")};
    Servintf::ScopedTransport transport([&](const QString& r) -> QString {
        if (r.contains("action=\"save\"") && !server.failSave.isEmpty())
            return "<ERROR message=\"" + server.failSave + "\"/>";
        return server.Exec(r);
    });
    TSysParamSession session(KernelServices());
    FakePage p("P - T", {"multi"});
    session.Load({&p});
    EXPECT_FALSE(p.received.trimmed().contains('\n'));
    p.props = p.received;
    session.Save({&p}, false);
    EXPECT_EQ(server.rows["multi"].value, Q("a\r\nb\nc&#13;"));

    server.failSave = Q("Конфликт версий");
    try {
        session.Save({&p}, false);
        FAIL();
    } catch (const Nerror::ENError& e) {
        EXPECT_EQ(e.Message(), Q("Конфликт версий"));
    }
}

} // namespace
