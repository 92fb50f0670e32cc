// A request is parsed into the very document pugixml makes of it with the server's
// options, whatever the text holds where a CDATA section might start.
#include "server/request.h"
#include "server/tests/document_dump.h"

#include <gtest/gtest.h>

#include <string>

namespace server::testing {
namespace {

// A value large enough that the section search is taken.
const std::string kBig = std::string(6000, 'x') + "<rule a=\"1\"/>\r\n";

// Puts the given text, unescaped, after a first record that already holds kBig, so even a tiny or
// malformed fragment is tested inside a large request. An empty argument gives a well-formed save
// of that one record.
std::string Save(const std::string& values)
{
    return "<REFERENCE ref_name=\"SYSPARAM\" action=\"save\"><SYSPARAM NAME=\"a\"><PARAM_VALUE><![CDATA[" + kBig
        + "]]></PARAM_VALUE></SYSPARAM>" + values + "</REFERENCE>";
}

// The plain pugixml parse supplies the expected result, so a new case needs only a label and a
// text, and malformed texts can stand in the same table as good ones.
TEST(RequestParse, MatchesThePlainParseWhereverASectionMightStart)
{
    static const char nulText[] = "<SYSPARAM NAME=\"n\"><PARAM_VALUE><![CDATA[a\0b]]></PARAM_VALUE></SYSPARAM>";
    // The length is passed because building the string from the pointer alone would stop at the
    // zero byte after "a"; the 1 taken off is the literal's own terminator.
    const std::string nul(nulText, sizeof nulText - 1);
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"sections only", Save("<SYSPARAM NAME=\"b\"><PARAM_VALUE><![CDATA[" + kBig + "]]></PARAM_VALUE></SYSPARAM>")},
        {"no section at all", "<REFERENCE ref_name=\"SYSPARAM\" action=\"load\"><SYSPARAM NAME=\"a\"/></REFERENCE>"},
        {"empty and adjacent sections",
            Save("<SYSPARAM NAME=\"b\"><PARAM_VALUE><![CDATA[]]><![CDATA[]]]]><![CDATA[>]]>"
                 "</PARAM_VALUE></SYSPARAM>")},
        {"a section start inside a section", Save("<X><![CDATA[ <![CDATA[ inner ]]></X>")},
        {"in a comment", Save("<!-- <![CDATA[ not a section ]]> -->")},
        {"in a comment before the sections", "<!-- <![CDATA[ x ]]> -->" + Save("")},
        {"in an attribute", Save("<SYSPARAM NAME=\"&lt;![CDATA[\" CAPTION=\"<![CDATA[ x ]]>\"/>")},
        {"in a processing instruction", Save("<?pi <![CDATA[ x ]]> ?>")},
        {"in a doctype", "<!DOCTYPE r [ <!ENTITY e \"<![CDATA[ x ]]>\"> ]>" + Save("")},
        {"beside the root", Save("") + "<![CDATA[" + kBig + "]]>"},
        {"unterminated at the end", Save("<X><![CDATA[" + kBig + "</X>")},
        {"a zero byte in a section", Save(nul)},
        {"malformed after a section", Save("<SYSPARAM NAME=\"b\"><PARAM_VALUE><![CDATA[" + kBig + "]]></PARAM_VALUE>")},
        {"malformed before a section", "<A><B></A>" + Save("")},
        {"markup and entities around sections",
            Save("<SYSPARAM NAME=\"b\"><PARAM_VALUE>&lt;a&gt;<![CDATA[" + kBig
                + "]]>tail<b/></PARAM_VALUE></SYSPARAM>")},
    };
    for (const auto& c : cases) {
        pugi::xml_document plain;
        // load_buffer parses a copy, so c.text is unchanged when ParseRequest gets it. Passing the
        // size keeps the text behind a zero byte in play.
        const auto expected = plain.load_buffer(c.text.data(), c.text.size(), kRequestParse, pugi::encoding_utf8);
        pugi::xml_document doc;
        const auto parsed = ParseRequest(doc, c.text);
        EXPECT_EQ(parsed.status, expected.status) << c.what;
        // Compared for failed parses too: an error has to be reported at its position in the text
        // as sent.
        EXPECT_EQ(parsed.offset, expected.offset) << c.what;
        // After a failed parse only status and offset count; the partly built trees are not
        // compared.
        if (expected) {
            EXPECT_EQ(DumpDocument(doc), DumpDocument(plain)) << c.what;
        }
    }
}

TEST(RequestParse, KeepsTheValuesOfSectionsExactly)
{
    // Holds what a parser might alter or stop at: CR LF, a bare ampersand, a tag-like word, and
    // "]]" and "]>" that do not together form the end of a section.
    const std::string value = kBig + "\r\n\ttab & <amp> \"quote\" ]] > ]>";
    const std::string text
        = Save("<SYSPARAM NAME=\"b\"><PARAM_VALUE><![CDATA[" + value + "]]></PARAM_VALUE></SYSPARAM>");
    pugi::xml_document doc;
    ASSERT_TRUE(ParseRequest(doc, text));
    const auto root = doc.document_element();
    // The two records hold different values, the second beginning with the first, so swapped or
    // cut contents would show. Reading just the first child also requires each section to be one
    // node.
    EXPECT_EQ(std::string(root.first_child().child("PARAM_VALUE").first_child().value()), kBig);
    EXPECT_EQ(std::string(root.last_child().child("PARAM_VALUE").first_child().value()), value);
    // The section search was taken: the content was put back into the node rather than
    // left where the parser found it.
    EXPECT_EQ(root.last_child().child("PARAM_VALUE").first_child().offset_debug(), -1);
}

} // namespace
} // namespace server::testing
