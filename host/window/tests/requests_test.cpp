/*
 * Checks the text of the requests that read, load and save system parameters, and the reading of
 * the replies to them. Requests are compared as exact strings, so attribute order and escaping
 * count as well as content. Where escaping is delicate, the text is also held against the XML
 * document class, either by building the same request with it or by parsing the result back.
 * Replies are parsed from literals, and malformed ones must raise.
 */
#include "host/window/sysparamrequests.h"
#include "platform/xml/dom.h"

#include <gtest/gtest.h>

using namespace Orvane_Form;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Uses EXPECT because ASSERT needs a function returning void: an unreadable text marks the test
// failed, and the document is still returned.
xml::Document Doc(const char* text)
{
    xml::Document d;
    EXPECT_TRUE(d.loadXML(Q(text))) << text;
    return d;
}

TEST(SysParamRequests, RequestTexts)
{
    EXPECT_EQ(
        CatalogueRequestText(), Q("<REFERENCE ref_name=\"SYSPARAM\" action=\"read\" NAME=\"sysparam.classlist\"/>"));
    EXPECT_EQ(DummyRequestText(), Q("<REFERENCE ref_name=\"SYSPARAM\" action=\"dummy\"/>"));
    EXPECT_EQ(LoadRequestText({"a.b", "c"}),
        Q("<REFERENCE ref_name=\"SYSPARAM\" action=\"load\"><SYSPARAM NAME=\"a.b\"/><SYSPARAM "
          "NAME=\"c\"/></REFERENCE>"));
    // With no names the root is still written, as a self-closed element.
    EXPECT_EQ(LoadRequestText({}), Q("<REFERENCE ref_name=\"SYSPARAM\" action=\"load\"/>"));
    // Names as a page may spell them: as sent (in UTF-8), the text the request's
    // document would give.
    const QStringList names = {Q("a&b<c>\"d'"), Q("tab\tline\r\nend"), Q("\x01\x1f"), Q("имя.параметра"),
        QString::fromUtf16(u"\U0001F600"), QString(QChar(0xD800)), QString(), Q("]]>")};
    xml::Document doc;
    xml::Element root = doc.createElement(Q("REFERENCE"));
    root.setAttribute(Q("ref_name"), Q("SYSPARAM"));
    root.setAttribute(Q("action"), Q("load"));
    doc.appendChild(root);
    for (const QString& name : names) {
        xml::Element p = doc.createElement(Q("SYSPARAM"));
        p.setAttribute(Q("NAME"), name);
        root.appendChild(p);
    }
    // Compared as bytes because the lone surrogate 0xD800 has no valid UTF-8 form: what counts is
    // that both sides send the same thing.
    EXPECT_EQ(LoadRequestText(names).toUtf8(), doc.xml().toUtf8());
}

TEST(SysParamRequests, SaveRequestWritesIdAndVersionOnlyWhenKnown)
{
    // Each row gives name, id, version and value. Row b has neither id nor version and gets
    // neither attribute; row c has an id alone and gets just ID.
    const QString text
        = SaveRequestText({{"a", "10", "3", "x<y"}, {"b", "", "", "line1\r\nline2"}, {"c", "7", "", "]]>"}});
    // A CDATA section ends at the first ]]>, so that value is split over two: the first section
    // holds ]] and the second holds >.
    EXPECT_EQ(text,
        Q("<REFERENCE ref_name=\"SYSPARAM\" action=\"save\">"
          "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"a\" ID=\"10\" "
          "VERSION=\"3\"><PARAM_VALUE><![CDATA[x<y]]></PARAM_VALUE></SYSPARAM>"
          "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"b\"><PARAM_VALUE><![CDATA[line1\r\nline2]]></PARAM_VALUE></SYSPARAM>"
          "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"c\" "
          "ID=\"7\"><PARAM_VALUE><![CDATA[]]]]><![CDATA[>]]></PARAM_VALUE></SYSPARAM>"
          "</REFERENCE>"));
    // What the server reads back is the value given.
    xml::Document d;
    ASSERT_TRUE(d.loadXML(text));
    // Index 2 is row c; text() joins its two sections into ]]> again.
    EXPECT_EQ(d.documentElement().childElements()[2].firstChildElement("PARAM_VALUE").text(), "]]>");
}

TEST(SysParamRequests, ReplyRows)
{
    const auto rows = LoadedRows(Doc(
        "<SYSPARAMS><SYSPARAM NAME=\"a\" ID=\"1\" VERSION=\"2\"><PARAM_VALUE><![CDATA[v\nw]]></PARAM_VALUE></SYSPARAM>"
        "<SYSPARAM NAME=\"b\"/></SYSPARAMS>"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "a");
    EXPECT_EQ(rows[0].id, "1");
    EXPECT_EQ(rows[0].version, "2");
    EXPECT_EQ(rows[0].value, "v\nw");
    // A row without a PARAM_VALUE element is accepted and reads as an empty value.
    EXPECT_EQ(rows[1].value, "");
    // Stray text beside the rows makes the whole reply unreadable, even though a good row follows
    // it; so does a document with no root.
    EXPECT_THROW(LoadedRows(Doc("<R>text<SYSPARAM NAME=\"a\"/></R>")), vcl::Exception);
    EXPECT_THROW(LoadedRows(xml::Document()), vcl::Exception);

    // The element name is not checked here: X counts as a row just as SYSPARAM does, and order is
    // kept.
    const auto versions = SavedVersions(Doc("<R><SYSPARAM NAME=\"a\" ID=\"9\" VERSION=\"5\"/><X NAME=\"b\"/></R>"));
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0].version, "5");
    EXPECT_EQ(versions[0].id, "9");
    EXPECT_EQ(versions[1].name, "b");
}

} // namespace
