/*
 * Checks the name=value list, the one-line text form, the XML helpers and the reader of record
 * values against fixed results. The subjects meet in places: a list stores a multi-line value in
 * its one-line form, and a one-line text is loaded as XML to show that it keeps its meaning. Each
 * test builds its own lists and documents, so their order does not matter.
 */
#include "platform/runtime/nxmlutils.h"
#include "platform/runtime/xmlutils.h"
#include "platform/runtime/zuutils.h"

#include <gtest/gtest.h>

#include <string>

using namespace Xmlutils;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(StringValueList, SetValueReplacesTheFirstLineOrAppends)
{
    Zuutils::TStringValueList list;
    list.SetText(S("a=1\r\nB=2\r\nb=3\r\n"));
    list.SetValue(S("b"), S("x=y")); // first line of the name, whatever its case
    list.SetValue(S("c"), QString()); // an empty value is kept as "c="
    list.SetValue(S("a"), QString());
    // Only the first b line changes, and its name takes the case given by the caller; the second
    // keeps its value. The new name c goes to the end.
    EXPECT_EQ(list.Text(), S("a=\r\nb=x=y\r\nb=3\r\nc=\r\n"));
    // The value starts after the first equals sign, so x=y comes back whole.
    EXPECT_EQ(list.GetValue(S("B")), S("x=y"));
    EXPECT_EQ(list.GetValue(S("absent")), QString());
    EXPECT_TRUE(list.HasName(S("C")));
    EXPECT_FALSE(list.HasName(S("absent")));
    EXPECT_EQ(list.Values(S("b")), S("x=y"));

    // A value taken from the one-line form keeps the list one line per name.
    list.SetValue(S("memo"), StrToXMLStr(S("line 1\r\nline 2")));
    // A raw line break in memo would make two lines when the text is read again; as references it
    // stays within one.
    Zuutils::TStringValueList back;
    back.SetText(list.Text());
    EXPECT_EQ(XMLStrToStr(back.GetValue(S("memo")), true), S("line 1\r\nline 2"));
}

// TakeText gives what Text() gives, wherever the long value stands, whether the other
// lines fit in the room around it or not, and whoever else holds the long line.
TEST(StringValueList, TakeTextIsTheText)
{
    // The last letter is Cyrillic, so the long value is not plain ASCII.
    const QString longValue = QString(40 * 1024, QLatin1Char('x')) + S("\u044f");
    struct Case {
        int longAt; // the long value's line among five short ones
        int shortLength; // each short value's length
        bool shared; // the long line is also held outside the list
    };
    // Positions 0, 2 and 5 put the long line first, in the middle and last. Short values of 3000
    // characters add about 15000 around it. Position -1 never matches, so that list has no long
    // line.
    const Case cases[] = {
        {0, 3, false}, {2, 3, false}, {5, 3, false}, {2, 3000, false}, {5, 3000, false}, {2, 3, true}, {-1, 3, false}};
    for (const Case& c : cases) {
        Zuutils::TStringValueList list;
        int n = 0;
        // Six turns for five short lines: the extra one lets position 5 place the long line at the
        // end.
        for (int i = 0; i <= 5; ++i) {
            if (i == c.longAt)
                list.SetValue(S("long"), longValue);
            if (i < 5)
                list.SetValue(S("k%1").arg(++n), QString(c.shortLength, QLatin1Char('a' + i)));
        }
        list.SetValue(S("k1"), S("again")); // a line replaced keeps its place
        // Taken first, because TakeText leaves the list empty.
        const QString expected = list.Text();
        const int longLine = list.IndexOfName(S("long"));
        const QString heldLine = c.shared && longLine >= 0 ? list[longLine] : QString();
        EXPECT_EQ(list.TakeText(), expected) << c.longAt << ' ' << c.shortLength;
        EXPECT_EQ(list.Count(), 0);
        if (c.shared) {
            // The copy held outside must read as before, whatever TakeText did with the line
            // inside the list.
            EXPECT_EQ(heldLine, S("long=") + longValue);
        }
    }
    Zuutils::TStringValueList empty;
    EXPECT_EQ(empty.TakeText(), QString());
}

TEST(OneLineForm, RoundTripsEveryText)
{
    struct Case {
        const char* text;
        const char* oneLine;
    };
    // Each row is checked in both directions. The extra zero keeps a reference that was already in
    // the text apart from an encoded break: decoding takes one zero off &#013; and gives &#13;,
    // while &#13; itself becomes a carriage return. Near misses such as &#130;, &#x0D; and an
    // unfinished &#13 stay as they are.
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"a\r\nb", "a&#13;&#10;b"},
        {"a\nb\rc", "a&#10;b&#13;c"},
        {"\r\n\r\n", "&#13;&#10;&#13;&#10;"},
        {"<a b=\"1\">x &amp; y &lt; z</a>", "<a b=\"1\">x &amp; y &lt; z</a>"},
        {"R&D < 5", "R&D < 5"},
        // Texts that already look encoded get one more leading zero.
        {"&#13;", "&#013;"},
        {"&#10;&#010;", "&#010;&#0010;"},
        {"&#0013;\r", "&#00013;&#13;"},
        {"&#130;&#1;&#x0D;&#13", "&#130;&#1;&#x0D;&#13"},
        {"&&#13;", "&&#013;"},
        {"&\r", "&&#13;"},
        {"Имя\r\nЗначение", "Имя&#13;&#10;Значение"},
    };
    for (const auto& c : cases) {
        const QString oneLine = StrToXMLStr(S(c.text));
        EXPECT_EQ(oneLine, S(c.oneLine)) << c.text;
        EXPECT_FALSE(oneLine.contains(QLatin1Char('\r')) || oneLine.contains(QLatin1Char('\n'))) << c.text;
        EXPECT_EQ(XMLStrToStr(oneLine, true), S(c.text)) << c.text;
    }
    // With false as the second argument the references are left undecoded.
    EXPECT_EQ(XMLStrToStr(S("a&#13;b"), false), S("a&#13;b"));
    // A text that is a view into a buffer of its caller comes back as a text of its own.
    for (const char16_t* text : {u"plain", u"a\r\nb", u"x &#13; y"}) {
        std::u16string buffer(text);
        // fromRawData does not copy, so view reads the memory of buffer directly.
        const QString view
            = QString::fromRawData(reinterpret_cast<const QChar*>(buffer.data()), qsizetype(buffer.size()));
        const QString oneLine = StrToXMLStr(view);
        const QString back = XMLStrToStr(view, true);
        // The expected texts come from a real copy of the buffer, so overwriting it cannot change
        // them.
        const QString expectedOneLine = StrToXMLStr(QString::fromStdU16String(buffer));
        const QString expectedBack = XMLStrToStr(QString::fromStdU16String(buffer), true);
        // A result still pointing into the buffer would now read as # signs. The text "plain" is
        // the telling case: nothing in it needs encoding, so handing back the input itself would
        // look right until this line.
        buffer.assign(buffer.size(), u'#');
        EXPECT_EQ(oneLine, expectedOneLine);
        EXPECT_EQ(back, expectedBack);
    }
}

TEST(OneLineForm, AnXmlValueKeepsItsMeaning)
{
    // The attribute's references gain a zero in the one-line form, but XML reads &#013; and &#13;
    // as the same character, so the value is unchanged.
    const QString value = S("<data>\r\n<ini a=\"x&#13;&#10;y\">line1\r\nline2</ini>\r\n</data>\r\n");
    xml::Document doc;
    // The final break becomes references after the root element, and the load must accept them
    // there.
    ASSERT_TRUE(doc.loadXML(StrToXMLStr(value)));
    xml::Element ini = doc.documentElement().firstChildElement(S("ini"));
    EXPECT_EQ(ini.getAttribute(S("a")), S("x\r\ny"));
    EXPECT_EQ(ini.text(), S("line1\r\nline2"));
}

TEST(XmlReaders, AttributesTextAndLoading)
{
    // A CDATA section cannot hold its own end mark, so a]]>b is split over two sections that
    // GetTextCDATA has to join.
    xml::Element row = LoadFromXML(S("<ROW N=\"12\" BAD=\"x\" NEG=\"-5\" BIG=\"9000000000\" EMPTY=\"\">"
                                     "<PARAM_VALUE><![CDATA[a]]]]><![CDATA[>b]]></PARAM_VALUE><T>t</T></ROW>"));
    ASSERT_FALSE(row.isNull());
    struct IntCase {
        const char* name;
        int64_t def;
        int64_t expected;
    };
    // BIG exceeds 32 bits and must come through whole; text that is no number, an empty value and
    // a missing attribute all give the default.
    const IntCase ints[]
        = {{"N", 7, 12}, {"NEG", 7, -5}, {"BIG", 0, 9000000000LL}, {"BAD", 7, 7}, {"EMPTY", 7, 7}, {"ABSENT", 7, 7}};
    for (const auto& c : ints)
        EXPECT_EQ(GetIntAttrDef(row, S(c.name), c.def), c.expected) << c.name;
    EXPECT_EQ(GetIntAttr(row, S("N")), 12);
    EXPECT_EQ(GetIntAttr(row, S("ABSENT")), 0);
    EXPECT_EQ(GetIntAttr(row, S("BAD")), 0);
    EXPECT_EQ(GetStrAttr(row, S("N")), S("12"));
    // For a string an empty attribute is a value of its own and beats the default, unlike in the
    // integer cases above.
    EXPECT_EQ(GetStrAttr(row, S("EMPTY"), S("-1")), QString());
    EXPECT_EQ(GetStrAttr(row, S("ABSENT"), S("-1")), S("-1"));
    EXPECT_EQ(GetStrAttr(xml::Element(), S("N"), S("d")), S("d"));

    EXPECT_EQ(GetTextCDATA(row, S("PARAM_VALUE")), S("a]]>b"));
    EXPECT_EQ(GetTextCDATA(row, S("ABSENT")), QString());
    // Without a name the element's own content is read, and plain text counts as well as CDATA.
    EXPECT_EQ(GetTextCDATA(row.firstChildElement(S("T"))), S("t"));

    EXPECT_TRUE(LoadFromXML(QString()).isNull());
    // Malformed text gives a null element unless the second argument asks for an exception.
    EXPECT_TRUE(LoadFromXML(S("<a>")).isNull());
    EXPECT_THROW(LoadFromXML(S("<a>"), true), xml::EXMLError);
}

TEST(XmlReaders, BuildersAndWalkers)
{
    xml::Element root = CreateElement(S("RTRPL"));
    xml::Element server = CreateChildElement(root, S("SERVER"));
    SetTextAttr(server, S("instance"), S("main"));
    CreateChildElement(server, S("MIRRORS"));
    CreateChildElement(root, S("OTHER"));
    CreateChildElement(root, S("SERVER"));
    EXPECT_EQ(root.xml(), S("<RTRPL><SERVER instance=\"main\"><MIRRORS/></SERVER><OTHER/><SERVER/></RTRPL>"));
    // The root is expected to have no parent, not even a document node.
    EXPECT_TRUE(root.parentNode().isNull());
    EXPECT_EQ(getChildsByTagName(root, S("SERVER")).size(), 2u);
    EXPECT_EQ(GetFirstElement(root, S("SERVER")), server);
    EXPECT_EQ(GetNextElement(server).tagName(), S("OTHER"));
    // The name makes the walk skip OTHER and stop at the second SERVER.
    EXPECT_EQ(GetNextElement(server, S("SERVER")), root.lastChild());
    EXPECT_TRUE(GetNextElement(root.lastChild()).isNull());
}

TEST(XmlReaders, FormatXMLDataIndentsForReading)
{
    // An element holding only text stays on one line; child elements are indented by two spaces a
    // level.
    EXPECT_EQ(FormatXMLData(S("<r a=\"1\"><x>t</x><y><z/></y><!--c--></r>")),
        S("<r a=\"1\">\r\n  <x>t</x>\r\n  <y>\r\n    <z/>\r\n  </y>\r\n  <!--c-->\r\n</r>\r\n"));
    EXPECT_EQ(FormatXMLData(S("<r/>")), S("<r/>\r\n"));
    EXPECT_EQ(FormatXMLData(S("not xml")), S("not xml"));
    xml::Document back;
    // The white space added for reading must not become content: loading and writing again gives
    // the compact text.
    ASSERT_TRUE(back.loadXML(FormatXMLData(S("<r><a><b>1</b></a></r>"))));
    EXPECT_EQ(back.xml(), S("<r><a><b>1</b></a></r>"));
}

TEST(XmlReaders, GetXMLValueByStoreType)
{
    // The reply wraps the record in one more element, and both levels carry NAME, which shows
    // which one is read.
    xml::Element reply = LoadFromXML(S("<REFERENCE NAME=\"top\"><SYSPARAM NAME=\"sysparam.classlist\" ID=\"5\">"
                                       "<PARAM_VALUE><![CDATA[a/b=X\r\nc=Y]]></PARAM_VALUE></SYSPARAM></REFERENCE>"));
    xml::Element row = reply.firstChildElement();
    using namespace Nxmlutils;
    EXPECT_EQ(GetXMLValue(row, S("PARAM_VALUE"), stCDATA), S("a/b=X\r\nc=Y"));
    // PARAM_VALUE is a grandchild of the reply, so it is found only with anyDepth.
    EXPECT_EQ(GetXMLValue(reply, S("PARAM_VALUE"), stCDATA), QString());
    EXPECT_EQ(GetXMLValue(reply, S("PARAM_VALUE"), stCDATA, true), S("a/b=X\r\nc=Y"));
    EXPECT_EQ(GetXMLValue(row, S("PARAM_VALUE"), stElement), S("a/b=X\r\nc=Y"));
    EXPECT_EQ(GetXMLValue(row, S("ID"), stAttribute), S("5"));
    // The reply's own NAME comes before the record's, while ID exists only on the record and is
    // found by going deeper.
    EXPECT_EQ(GetXMLValue(reply, S("NAME"), stAttribute, true), S("top"));
    EXPECT_EQ(GetXMLValue(reply, S("ID"), stAttribute, true), S("5"));
    EXPECT_EQ(GetXMLValue(xml::Node(), S("ID"), stAttribute, true), QString());
}

} // namespace
