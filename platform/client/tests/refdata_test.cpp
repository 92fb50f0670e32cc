// Reference rows read from the server's list replies: the plain form read straight
// from its text gives the rows the document gives, and every other reply is left to
// the document, which reads or refuses it.
#include "platform/client/refdata.h"
#include "platform/client/refparams.h"
#include "platform/kernel/nerror.h"
#include "platform/kernel/servintf.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The rows the document reading makes of a reply; nullopt when it refuses the reply.
std::optional<TRefRows> DocumentRows(const std::string& reply)
{
    try {
        return Refdata::ReadRows(Servintf::ParseResultUtf8(QByteArrayView(reply.data(), qsizetype(reply.size()))));
    } catch (const Nerror::ENError&) {
        return std::nullopt;
    }
}

void ExpectSameRows(const TRefRows& a, const TRefRows& b, const std::string& reply)
{
    ASSERT_EQ(a.size(), b.size()) << reply;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].ID, b[i].ID) << reply;
        EXPECT_EQ(a[i].Fields, b[i].Fields) << reply;
    }
}

TEST(RefData, ListRepliesReadFromTheirTextAsTheDocumentReadsThem)
{
    const std::string ctl = std::string("<R ref_name=\"A\" action=\"list\"><A ID=\"1\" C=\"x") + char(1) + "\"/></R>";
    const std::string bad
        = "<R ref_name=\"A\" action=\"list\"><A ID=\"1\" C=\"\xD0\"/><A ID=\"2\" C=\"\xE2\x82\"/></R>";
    const std::string overlong = "<R><A ID=\"1\" C=\"\xC0\xAF\"/></R>";
    const std::string surrogate = "<R><A ID=\"1\" C=\"\xED\xA0\x80\"/></R>";
    struct Case {
        std::string reply;
        bool plain; // read from its text
    };
    const Case cases[] = {
        {R"(<REFERENCE ref_name="ORG" action="list"/>)", true},
        {R"(<REFERENCE ref_name="ORG" action="list"><ORG ID="7" CAPTION="Минфин" ROLEMASK="16"/>)"
         R"(<ORG ID="-2" CAPTION="" ROLEMASK="1"/><ORG CAPTION="без кода"/></REFERENCE>)",
            true},
        // Fields in another order from row to row, a row of other names, a text ID.
        {R"(<R><A ID="1" X="a" Y="b"/><A Y="c" ID="2" X="d"/><B Z="e" ID="x"/><A/></R>)", true},
        {R"(<R><A ID="1" C="a&amp;b&lt;c&gt;d&quot;e&apos;f > g'h"/></R>)", true},
        {"<R><A ID=\"1\" C=\"\xF0\x9F\x98\x80 \xE2\x82\xAC \xEF\xBF\xBF\"/></R>", true},
        {R"(<R a.b-c_d="1"><_A ID="3"/></R>)", true},
        // What the text reading leaves to the document, read or refused there.
        {R"(<ERROR code="not_found" message="Справочник &quot;X&quot; не найден"/>)", false},
        {R"(<R><A ID="1" C="&#1055;&#x41;"/></R>)", false},
        {R"(<R><A ID="1" C="a&unknown;"/></R>)", false},
        {"<R><A ID=\"1\" C=\"a\tb\r\nc\"/></R>", false},
        {ctl, false},
        {bad, false},
        {overlong, false},
        {surrogate, false},
        {R"(<R><A ID="1" ID="2"/></R>)", false},
        {R"(<R a="1" a="2"/>)", false},
        {R"(<R><A ID='1'/></R>)", false},
        {R"(<R><A ID="1" /></R>)", false},
        {R"(<R> <A ID="1"/></R>)", false},
        {R"(<R><A ID="1"/></R> )", false},
        {R"(<?xml version="1.0"?><R><A ID="1"/></R>)", false},
        {R"(<R><A ID="1"><B/></A></R>)", false},
        {R"(<R><A ID="1"/>text</R>)", false},
        {R"(<R><!-- c --><A ID="1"/></R>)", false},
        {R"(<R><A ID="1"/></S>)", false},
        {R"(<R><A ID="1"/>)", false},
        {R"(<R><A ID="1"/></R><R/>)", false},
        {R"(<R><p:A ID="1"/></R>)", false},
        {R"(<R><A ID="1"B="2"/></R>)", false},
        {R"(<R><A ID="1 C="2"/></R>)", false},
        {"", false},
        {"not xml", false},
    };
    for (const Case& c : cases) {
        TRefRows fast;
        const bool read = Refdata::ReadListReply(c.reply, fast);
        EXPECT_EQ(read, c.plain) << c.reply;
        const std::optional<TRefRows> document = DocumentRows(c.reply);
        if (read) {
            ASSERT_TRUE(document) << c.reply;
            ExpectSameRows(fast, *document, c.reply);
        } else {
            EXPECT_TRUE(fast.empty()) << c.reply;
        }
    }
    // The rows share one text per field name, and the first ID counts.
    TRefRows rows;
    ASSERT_TRUE(Refdata::ReadListReply(R"(<R><A ID="5" N="a"/><A ID="6" N="b"/></R>)", rows));
    EXPECT_EQ(rows[0].ID, 5);
    EXPECT_EQ(rows[1].ID, 6);
    EXPECT_EQ(rows[0].Fields[1].first.constData(), rows[1].Fields[1].first.constData());
    EXPECT_EQ(rows[1].Field(QStringLiteral("N")), QStringLiteral("b"));
}

TEST(RefData, ListsComeThroughTheTextOrTheDocumentAlike)
{
    // One list in the plain form, one the text reading leaves to the document, one
    // refused: the cache holds the rows of the first two and raises the refusal.
    Servintf::ScopedTransport transport([](const QString& request) {
        if (request.contains(QLatin1String("\"PLAIN\"")))
            return QStringLiteral(R"(<REFERENCE ref_name="PLAIN" action="list"><PLAIN ID="1" C="один"/></REFERENCE>)");
        if (request.contains(QLatin1String("\"SPACED\"")))
            return QStringLiteral(
                "<REFERENCE ref_name=\"SPACED\" action=\"list\">\n  <SPACED ID=\"2\" C=\"a&#10;b\"/>\n"
                "</REFERENCE>");
        return QStringLiteral(R"(<ERROR code="not_found" message="Справочник не найден."/>)");
    });
    Refdata::Invalidate();
    const TRefRows plain = Refdata::List(QStringLiteral("PLAIN"));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].ID, 1);
    EXPECT_EQ(plain[0].Field(QStringLiteral("C")), QStringLiteral("один"));
    const TRefRows spaced = Refdata::List(QStringLiteral("SPACED"));
    ASSERT_EQ(spaced.size(), 1u);
    EXPECT_EQ(spaced[0].ID, 2);
    EXPECT_EQ(spaced[0].Field(QStringLiteral("C")), QStringLiteral("a\nb"));
    try {
        Refdata::List(QStringLiteral("NOSUCH"));
        ADD_FAILURE() << "an error reply was taken for rows";
    } catch (const Nerror::ENError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Справочник не найден."));
    }
    Refdata::Invalidate();
}

TEST(RefData, ListRequestsAreTheTextOfTheirElement)
{
    // The request as an element of a document would print it, whatever the filters hold.
    const char* const texts[] = {"", "ID_LIST=4,5,6", "ACC_Types=1,2,ORG_ID=7,FOONLY=1",
        "LIST_EXCEPT=\"a&b\",ROLEMASK=<3>,DOCUMENTCLASS_ID=\"x\"\"y\"", "ORGROLEMASK=\"\x01\t\"", "MULTISELECT=1"};
    for (const char* text : texts) {
        const TRefParams params{QString::fromUtf8(text)};
        xml::Document doc;
        xml::Element e = doc.createElement(QStringLiteral("REFERENCE"));
        e.setAttribute(QStringLiteral("ref_name"), QStringLiteral("ORG&\"<"));
        e.setAttribute(QStringLiteral("action"), QStringLiteral("list"));
        for (const char* f :
            {"ID_LIST", "LIST_EXCEPT", "ACC_Types", "ORG_ID", "DOCUMENTCLASS_ID", "ROLEMASK", "FOONLY", "ORGROLEMASK"})
            if (params.Has(QString::fromLatin1(f)))
                e.setAttribute(QString::fromLatin1(f), params.List(QString::fromLatin1(f)).join(QLatin1Char(',')));
        EXPECT_EQ(Refdata::ListRequest(QStringLiteral("ORG&\"<"), params), e.xml()) << text;
    }
}

} // namespace
