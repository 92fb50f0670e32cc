/*
 * Checks the date and name list helpers, the error class and the request calls, with no server
 * behind them: replies come from small functions or from TUtf8Transport. The transport is one
 * setting for the whole process, so tests install theirs through ScopedTransport, which puts the
 * previous one back when its block ends. Where two ways of calling must agree, Outcome turns each
 * call into one text, document or error, and the texts are compared.
 */
#include "platform/kernel/nerror.h"
#include "platform/kernel/nstringutils.h"
#include "platform/kernel/servintf.h"
#include "platform/kernel/utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(KernelDates, WrittenAndReadAsDayMonthYear)
{
    EXPECT_EQ(Nstringutils::DateTimeToNString(QDate(2024, 3, 5)), S("05.03.2024"));
    // The time is dropped without rounding: one minute before midnight still gives the same day.
    EXPECT_EQ(Nstringutils::DateTimeToNString(QDateTime(QDate(1999, 12, 31), QTime(23, 59))), S("31.12.1999"));
    EXPECT_EQ(Nstringutils::DateTimeToNString(QDate()), QString());

    struct Case {
        const char* text;
        QDate expected; // null: no date
    };
    // The refused texts fail at two different steps. "05.03.24", "05/03/2024" and "05.03.2024x" do
    // not match the pattern at all; "29.02.2023", "00.01.2024" and "01.13.2024" match it but name
    // no real day.
    const Case cases[] = {
        {"05.03.2024", QDate(2024, 3, 5)},
        {"5.3.2024", QDate(2024, 3, 5)},
        {" 01.01.2000 ", QDate(2000, 1, 1)},
        {"29.02.2024", QDate(2024, 2, 29)},
        {"31.12.2023 14:30:00", QDate(2023, 12, 31)},
        {"", QDate()},
        {"   ", QDate()},
        {"29.02.2023", QDate()},
        {"32.01.2024", QDate()},
        {"00.01.2024", QDate()},
        {"2024-03-05", QDate()},
        {"05.03.24", QDate()},
        {"05/03/2024", QDate()},
        {"05.03.2024x", QDate()},
        {"abc", QDate()},
        {"01.13.2024", QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Nstringutils::NStringToDateTime(S(c.text)), c.expected) << c.text;
    const QDate d(2031, 7, 9);
    EXPECT_EQ(Nstringutils::NStringToDateTime(Nstringutils::DateTimeToNString(d)), d);
}

TEST(KernelNames, ListsAreReadNameByNameTrimmedWithoutEmptyOnes)
{
    struct Case {
        const char* list;
        QStringList expected;
    };
    // Only the ends of a name are trimmed, so the blank inside "FIRST NAME" stays. In
    // ";;ID;;;NAME" the first Next call skips two empty parts before it answers ID, and the second
    // skips two more before NAME.
    const Case cases[] = {
        {"", {}},
        {";", {}},
        {" ; ;\t", {}},
        {"ID", {"ID"}},
        {"ID;NAME", {"ID", "NAME"}},
        {" ID ; NAME ;", {"ID", "NAME"}},
        {";;ID;;;NAME", {"ID", "NAME"}},
        {"FIRST NAME;ID", {"FIRST NAME", "ID"}},
        {"Код;Наименование", {S("Код"), S("Наименование")}},
    };
    for (const auto& c : cases) {
        // The reader hands out views into this text, so it needs a variable that outlives the
        // loop; a temporary passed to the reader would leave the views dangling.
        const QString list = S(c.list);
        QStringList got;
        QStringView name;
        for (Nstringutils::TNameReader r(list); r.Next(name);)
            got << name.toString();
        EXPECT_EQ(got, c.expected) << c.list;
        EXPECT_EQ(Nstringutils::HasNames(list), !c.expected.isEmpty()) << c.list;
    }
}

TEST(KernelErrors, ENErrorCarriesCodeAndMessage)
{
    try {
        throw Nerror::ENError(-1, S("Данное правило уже существует."));
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), S("Данное правило уже существует."));
        // ASSERT rather than EXPECT: the next line casts to a reference, which would throw
        // std::bad_cast if the type were wrong.
        ASSERT_NE(dynamic_cast<const Nerror::ENError*>(&e), nullptr);
        EXPECT_EQ(dynamic_cast<const Nerror::ENError&>(e).Code(), -1);
    }
    // The constructor without a code leaves it at 0, which tells such an error from the -1 of a
    // server reply.
    EXPECT_EQ(Nerror::ENError(S("x")).Code(), 0);
    EXPECT_EQ(Utils::BoolTo01Str(true), S("1"));
}

TEST(RequestCall, SendsThroughTheInstalledTransport)
{
    // Declared before the transport that writes to it by reference, so it is destroyed after that
    // transport.
    QString seen;
    Servintf::ScopedTransport scripted([&](const QString& request) {
        seen = request;
        return S("<REFERENCE><SYSPARAM NAME=\"a\" VERSION=\"3\"/></REFERENCE>");
    });
    const QString request = S("<REFERENCE ref_name=\"SYSPARAM\" action=\"dummy\"/>");
    const QString reply = Servintf::ExecXML(request);
    EXPECT_EQ(seen, request);
    xml::Document doc = Servintf::ParseResult(reply);
    EXPECT_EQ(doc.documentElement().firstChildElement().getAttribute(S("VERSION")), S("3"));

    // A reply that is not XML passes the call and is refused by the parser.
    Servintf::ScopedTransport garbage([](const QString&) { return S("not xml"); });
    // The newest scope answers while the earlier one is still alive. They are destroyed in reverse
    // order, so the scripted transport comes back first and then the one from before the test.
    EXPECT_EQ(Servintf::ExecXML(request), S("not xml"));
    EXPECT_THROW(Servintf::ParseResult(S("not xml")), Nerror::ENError);
    EXPECT_THROW(Servintf::ParseResult(QString()), Nerror::ENError);
}

TEST(RequestCall, EveryErrorReplyRaisesWithTheServersMessage)
{
    struct Case {
        const char* reply;
        const char* serverCode;
        const char* message;
    };
    // The first four replies walk down the sources of the message: the attribute, then the trimmed
    // text of the root, then the fixed sentence. The last one shows that the attribute wins when
    // both are present. The replies with a prolog test the quick scan in ExecXML, which steps over
    // the byte order mark, declaration, comment and instruction, and leaves a DOCTYPE to the full
    // parse.
    const Case cases[] = {
        {"<ERROR code=\"conflict\" message=\"Параметр &quot;payorder.x&quot; изменен другим пользователем\"/>",
            "conflict", "Параметр \"payorder.x\" изменен другим пользователем"},
        {"<ERROR message=\"Нет прав на изменение\"/>", "", "Нет прав на изменение"},
        {"<ERROR>  Текст ошибки </ERROR>", "", "Текст ошибки"},
        {"<ERROR/>", "", "Сервер приложений вернул ошибку без описания."},
        // Whatever may stand before the root element.
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- <r/> --><?pi <r/>?>\t<ERROR\tcode=\"c\"/>",
            "c", "Сервер приложений вернул ошибку без описания."},
        {"<!DOCTYPE ERROR [<!ELEMENT ERROR ANY>]><ERROR message=\"m\"/>", "", "m"},
        {"<ERROR\nmessage=\"m\">x</ERROR>", "", "m"},
    };
    for (const auto& c : cases) {
        Servintf::ScopedTransport scripted([&](const QString&) { return S(c.reply); });
        // Pass 0 goes through ExecXML and the scripted transport; pass 1 parses the same text
        // directly. Both must raise the same error.
        for (int parse = 0; parse < 2; ++parse) {
            try {
                if (parse)
                    Servintf::ParseResult(S(c.reply));
                else
                    Servintf::ExecXML(S("<REFERENCE/>"));
                // Reached only when the call returned normally; it records the failure without
                // throwing, so the handler below does not run for it.
                ADD_FAILURE() << "no error for " << c.reply;
            } catch (const Nerror::ENError& e) {
                EXPECT_EQ(e.Code(), -1) << c.reply;
                EXPECT_EQ(e.ServerCode(), S(c.serverCode)) << c.reply;
                EXPECT_EQ(e.Message(), S(c.message)) << c.reply;
            }
        }
    }
    // Other results are not errors.
    for (const char* ok : {"<LIMDOC result=\"1\"/>", "<LIMDOC result=\"0\"/>", "<errors/>", "<r><ERROR/></r>",
             "<error/>", "<?xml version=\"1.0\"?><!-- <ERROR/> --><ERRORS/>", "<x:ERROR xmlns:x=\"u\"/>"}) {
        // Near misses: the name must be exactly ERROR, in capitals and without a prefix, and only
        // the root element counts. An ERROR inside a comment or as a child is ordinary content.
        Servintf::ScopedTransport scripted([&](const QString&) { return S(ok); });
        EXPECT_NO_THROW(Servintf::ParseResult(Servintf::ExecXML(S("<r/>")))) << ok;
    }
}

// What a reply comes to: its document as text, or the error it raises.
QString Outcome(const std::function<xml::Document()>& call)
{
    // Only ENError is turned into text; an exception of another type leaves the function and fails
    // the test that called it.
    try {
        return S("doc: ") + call().xml();
    } catch (const Nerror::ENError& e) {
        // Server code and message go in through a single arg call, so a percent sign followed by a
        // digit in the code is not taken for a place to fill. A conflict reads "error -1
        // [conflict]: ...".
        return S("error %1 [%2]: %3").arg(e.Code()).arg(e.ServerCode(), e.Message());
    }
}

// A transport that has its replies in UTF-8 (as the embedded server writes them).
class TUtf8Transport : public Servintf::ITransport {
public:
    // Raw bytes, which need not be valid UTF-8; Exchange decodes them, while ExchangeUtf8 hands
    // them over untouched.
    std::string reply;
    // Lets a test prove that the UTF-8 path was taken, since the resulting document alone would
    // not show it.
    int utf8Calls = 0;
    QString Exchange(const QString&) override { return QString::fromStdString(reply); }
    std::string ExchangeUtf8(const QString&) override
    {
        ++utf8Calls;
        return reply;
    }
};

// The request call read as a document in one step gives exactly what the reply text
// parsed gives, over a transport of UTF-16 texts and over one of UTF-8 bytes: the same
// document, the same refusals, also for bytes that are no UTF-8.
TEST(RequestCall, DocumentInOneStepIsTheParsedReply)
{
    // The broken bytes stand in an attribute value, in CDATA and in element and attribute names,
    // because the two ways of reading decode at different moments: one before the parse, the other
    // as part of it.
    const char* replies[] = {
        ("<REFERENCE><SYSPARAM NAME=\"a\" VERSION=\"3\"><PARAM_VALUE><![CDATA[Сумма & <b>]]></PARAM_VALUE>"
         "</SYSPARAM></REFERENCE>"),
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DOCUMENT class=\"24\"/>",
        "<r A=\"\xFF\xFEx\xD0\"><![CDATA[\xC3(]]></r>",
        "<r\xFF a\xC3=\"1\"><\xE2\x82/></r\xFF>",
        "<ERROR code=\"conflict\" message=\"Параметр изменен\"/>",
        "<ERROR message=\"\xFF\"/>",
        "not xml",
        "<r><a></r>",
        "",
    };
    const auto transport = std::make_shared<TUtf8Transport>();
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        transport->reply = reply;
        const QString request = S("<REFERENCE ref_name=\"SYSPARAM\" action=\"load\"/>");
        QString expected;
        {
            // A function transport overrides Exchange only, so ExecXMLDocument gets its bytes from
            // the default ExchangeUtf8, which converts the decoded text back to UTF-8.
            Servintf::ScopedTransport text([&](const QString&) { return QString::fromStdString(reply); });
            expected = Outcome([&] { return Servintf::ParseResult(Servintf::ExecXML(request)); });
            EXPECT_EQ(Outcome([&] { return Servintf::ExecXMLDocument(request); }), expected);
        }
        Servintf::ScopedTransport bytes(transport);
        const int before = transport->utf8Calls;
        EXPECT_EQ(Outcome([&] { return Servintf::ExecXMLDocument(request); }), expected);
        // Exactly one more call: the request was sent once and its reply was taken as bytes, not
        // through Exchange.
        EXPECT_EQ(transport->utf8Calls, before + 1);
    }
    {
        Servintf::ScopedTransport failing([](const QString&) -> QString { throw std::runtime_error("socket closed"); });
        // Through wraps the foreign exception in an ENError that keeps its text; otherwise Outcome
        // would not catch it.
        EXPECT_TRUE(Outcome([] { return Servintf::ExecXMLDocument(S("<r/>")); }).contains(S("socket closed")));
    }
    // The pointer type is spelled out because a bare nullptr would fit both constructors, the one
    // for a shared_ptr and the one for a std::function.
    Servintf::ScopedTransport none(std::shared_ptr<Servintf::ITransport>{});
    EXPECT_EQ(Outcome([] { return Servintf::ExecXMLDocument(S("<r/>")); }),
        Outcome([] { return Servintf::ParseResult(Servintf::ExecXML(S("<r/>"))); }));
}

TEST(RequestCall, TransportFailuresReachTheUserAsENError)
{
    {
        Servintf::ScopedTransport none(std::shared_ptr<Servintf::ITransport>{});
        EXPECT_THROW(Servintf::ExecXML(S("<r/>")), Nerror::ENError);
    }
    {
        // The return type must be written: a lambda that only throws is deduced as void and would
        // not convert to the function type expected here.
        Servintf::ScopedTransport failing([](const QString&) -> QString { throw std::runtime_error("socket closed"); });
        try {
            Servintf::ExecXML(S("<r/>"));
            ADD_FAILURE();
        } catch (const Nerror::ENError& e) {
            EXPECT_TRUE(e.Message().contains(S("socket closed")));
        }
    }
    {
        // Through passes a vcl::Exception on unchanged, so the transport's own code 3 survives;
        // wrapping it like the runtime_error above would reset the code to 0.
        Servintf::ScopedTransport refusing(
            [](const QString&) -> QString { throw Nerror::ENError(3, S("Сервер недоступен")); });
        try {
            Servintf::ExecXML(S("<r/>"));
            ADD_FAILURE();
        } catch (const Nerror::ENError& e) {
            EXPECT_EQ(e.Code(), 3);
        }
    }
    // Each scope put the previous transport back.
    EXPECT_EQ(Servintf::GetTransport(), nullptr);
}

} // namespace
