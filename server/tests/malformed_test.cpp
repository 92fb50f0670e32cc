// Requests that are not what the protocol says get the error reply, never a crash, and
// change nothing in the store.
#include "server/tests/server_test_support.h"

#include "server/text.h"

namespace server::testing {
namespace {

// Sends texts that break XML, the protocol or the limits of a value, and compares the error code
// of each reply, then loads the names that refused saves tried to write. Further tests hold the
// other side of the line: a declaration, a byte order mark, undeclared markup and very deep
// nesting are accepted and the value kept. Two tests without a store call SplitCommaText and
// ParseInt64 directly.
class Malformed : public SeededStore { };

TEST_F(Malformed, BadRequestsGetTheErrorReply)
{
    // The array keeps the bytes after the NUL. The table builds its string with sizeof(nul) - 1 as
    // the length, because construction from a plain pointer would stop at the NUL and test a
    // different text.
    const char nul[] = "<REFERENCE ref_name=\"SYSPARAM\"\0 action=\"dummy\"/>";
    std::string deep;
    // None of these 20000 elements is closed, so the text must be refused however deep it goes.
    for (int i = 0; i < 20000; ++i)
        deep += "<a>";
    // Well-formedness comes first, then root, attributes and values. A blank action counts as
    // missing, like an empty one. The large value has 16 * 1048576 + 1 = 16777217 bytes, and the
    // long ID exceeds the 64-bit maximum 9223372036854775807.
    const struct {
        const char* title;
        std::string request;
        std::string code;
    } cases[] = {
        {"empty text", "", "malformed"},
        {"not XML", "hello, server", "malformed"},
        {"unclosed element", R"(<REFERENCE ref_name="SYSPARAM" action="load">)", "malformed"},
        {"two root elements", R"(<REFERENCE ref_name="SYSPARAM" action="dummy"/><REFERENCE/>)", "malformed"},
        {"text beside the root", R"(junk<REFERENCE ref_name="SYSPARAM" action="dummy"/>)", "malformed"},
        {"attribute without quotes", R"(<REFERENCE ref_name=SYSPARAM action="dummy"/>)", "malformed"},
        {"unbalanced nesting", deep, "malformed"},
        {"wrong root", R"(<SYSPARAM NAME="x"/>)", "unknown_request"},
        {"empty ref_name", R"(<REFERENCE ref_name="" action="dummy"/>)", "missing_attribute"},
        {"blank action", R"(<REFERENCE ref_name="SYSPARAM" action="  "/>)", "missing_attribute"},
        {"read_history without names", R"(<REFERENCE ref_name="SYSPARAM" action="read_history"/>)",
            "missing_attribute"},
        {"name too long", SaveRequest(std::string(300, 'n'), "1"), "bad_value"},
        {"value too large", SaveRequest("big.value", std::string((16u << 20) + 1, 'v')), "bad_value"},
        {"an end of CDATA inside a CDATA section",
            R"(<REFERENCE ref_name="SYSPARAM" action="save"><SYSPARAM NAME="cdata.end"><PARAM_VALUE><![CDATA[a]]>b]]></PARAM_VALUE></SYSPARAM></REFERENCE>)",
            "malformed"},
        {"text that is not a number for an ID", R"(<REFERENCE ref_name="SYSPARAM" action="read" ID="12abc"/>)",
            "bad_value"},
        {"an ID beyond 64 bits", R"(<REFERENCE ref_name="SYSPARAM" action="read" ID="99999999999999999999"/>)",
            "bad_value"},
        {"SYSUSER_ID not a number", R"(<REFERENCE ref_name="SYSPARAM" action="load" SYSUSER_ID="admin"/>)",
            "bad_value"},
        {"a quote in a field-name request text",
            R"(<DOCUMENT action="get_description" class="24" SPAWN_PAYORDER="a"b" FOR_PAYORDERS="0" />)", "malformed"},
        {"a NUL byte", std::string(nul, sizeof(nul) - 1), "malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string reply = Send(c.request);
        // The printed reply is cut to 300 characters to keep a failure readable.
        EXPECT_EQ(ErrorCodeOf(reply), c.code) << reply.substr(0, 300);
    }
    EXPECT_FALSE(LoadOne(*server, admin, "big.value").held);
    EXPECT_FALSE(LoadOne(*server, admin, "cdata.end").held);
}

// Child elements of PARAM_VALUE are turned back into text without added blanks or line breaks, so
// the value equals what was sent.
TEST_F(Malformed, MarkupInsideValueWithoutCdataIsKeptAsXml)
{
    const std::string request
        = R"(<REFERENCE ref_name="SYSPARAM" action="save"><SYSPARAM NAME="plain.xml"><PARAM_VALUE><rules><rule A="1"/></rules></PARAM_VALUE></SYSPARAM></REFERENCE>)";
    ASSERT_EQ(ErrorCodeOf(Send(request)), "");
    EXPECT_EQ(LoadOne(*server, admin, "plain.xml").value, R"(<rules><rule A="1"/></rules>)");
}

// Blanks separate items as commas do, unless quoted, and a doubled quote inside quotes stands for
// one. Two commas in a row enclose an empty item and a trailing comma adds one, yet an empty text
// gives no items at all.
TEST(CommaText, SplitsAsTheClientWritesIt)
{
    const struct {
        std::string text;
        std::vector<std::string> items;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {R"("a b",c)", {"a b", "c"}},
        {R"("say ""hi""",x)", {R"(say "hi")", "x"}},
        {"a b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"", {}},
        {"  spaced , out ", {"spaced", "out"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommaText(c.text), c.items) << c.text;
}

// Outer blanks and one sign are accepted, but the whole text must be the number: "12 3" fails, and
// so does 9223372036854775808, one more than fits.
TEST(Integers, OnlyWholeNumbersAreRead)
{
    EXPECT_EQ(ParseInt64(" -99999 "), -99999);
    EXPECT_EQ(ParseInt64("+7"), 7);
    for (const char* bad : {"", " ", "1.5", "1e3", "0x10", "9223372036854775808", "--1", "12 3"})
        EXPECT_FALSE(ParseInt64(bad).has_value()) << bad;
}

} // namespace
} // namespace server::testing

namespace server::testing {
namespace {

TEST_F(Malformed, DeclarationByteOrderMarkAndDeepValuesAreFine)
{
    EXPECT_EQ(
        ErrorCodeOf(Send(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<REFERENCE ref_name=\"SYSPARAM\" action=\"dummy\"/>\r\n")),
        "");
    EXPECT_EQ(ErrorCodeOf(Send("\xEF\xBB\xBF<REFERENCE ref_name=\"SYSPARAM\" action=\"dummy\"/>")), "");
    // Entities declared by the request are never expanded: the text stays as written.
    EXPECT_EQ(
        ErrorCodeOf(Send(
            R"(<!DOCTYPE R [<!ENTITY e SYSTEM "file:///etc/passwd">]><REFERENCE ref_name="SYSPARAM" action="save"><SYSPARAM NAME="ent"><PARAM_VALUE>&e;</PARAM_VALUE></SYSPARAM></REFERENCE>)")),
        "");
    // The reference itself is stored, not the content of the file it names.
    EXPECT_EQ(LoadOne(*server, admin, "ent").value, "&e;");
    std::string deep;
    // Unlike the unclosed nesting refused above, these 50000 levels are balanced, so the value
    // must be parsed, stored and printed; one call per level could exhaust the stack.
    for (int i = 0; i < 50000; ++i)
        deep += "<a>";
    for (int i = 0; i < 50000; ++i)
        deep += "</a>";
    ASSERT_EQ(ErrorCodeOf(Send("<REFERENCE ref_name=\"SYSPARAM\" action=\"save\"><SYSPARAM NAME=\"deep\"><PARAM_VALUE>"
                  + deep + "</PARAM_VALUE></SYSPARAM></REFERENCE>")),
        "");
    std::string printed;
    // Both loops start at 1 because the innermost element prints as one empty tag: 49999 opening
    // tags, one <a/> and 49999 closing tags make 50000 elements.
    for (int i = 1; i < 50000; ++i)
        printed += "<a>";
    printed += "<a/>";
    for (int i = 1; i < 50000; ++i)
        printed += "</a>";
    EXPECT_EQ(LoadOne(*server, admin, "deep").value, printed);
}

} // namespace
} // namespace server::testing
