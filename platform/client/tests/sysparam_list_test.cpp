// The parameter cache reads the list as the server writes it straight from the reply's
// text, and any other reply as a document: both readings give the same rows.
#include "platform/client/sys_dm.h"
#include "platform/client/sysparam_list.h"
#include "platform/kernel/servintf.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The cache's rows after a refresh over this reply: each value's type and text.
std::vector<QStringList> CacheRows(Sys_dm::TSysDM& dm, const std::string& reply)
{
    // Stays installed until the function returns, which covers the refresh. The reply is captured
    // by reference and outlives it as the caller's argument.
    Servintf::ScopedTransport transport(
        std::make_shared<Servintf::Utf8FunctionTransport>([&](const QString&) { return reply; }));
    dm.RefreshSysParams();
    Ndatastore::TNDataStore& cache = dm.SysParam();
    std::vector<QStringList> rows;
    for (int row = 0; row < cache.GetRecordCount(); ++row) {
        QStringList values;
        // The type name goes in front of the text, so a number and a string that print alike still
        // differ: "qlonglong:1" is not "QString:1".
        for (const QVariant& v : cache.GetRowValues(row))
            values << QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString();
        rows.push_back(values);
    }
    return rows;
}

// Both arguments go in unescaped. The caller writes the entities and the CDATA section itself,
// which is how the cases below produce forms the direct reading declines.
std::string Row(const std::string& attributes, const std::string& value)
{
    return "<SYSPARAM " + attributes + "><PARAM_VALUE>" + value + "</PARAM_VALUE></SYSPARAM>";
}

std::string List(const std::string& rows)
{
    return R"(<REFERENCE ref_name="SYSPARAM" action="list">)" + rows + "</REFERENCE>";
}

TEST(SysParamList, TheServersListReadsAsItsDocument)
{
    // Follows NAME in most rows, giving the order NAME, ID, VERSION, SYSUSER_ID and then an
    // optional CAPTION. A row that starts with ID is left to the document reading.
    const std::string common = R"(ID="1" VERSION="3" SYSUSER_ID="-99999")";
    // direct is the result expected from ReadParamListText, and rows the number of rows in the
    // cache afterwards, whichever way the reply was read.
    struct TCase {
        const char* what;
        std::string reply;
        bool direct; // read straight from the text
        size_t rows;
    };
    // The first three cases are used again by index after the loop, so new ones belong behind
    // them.
    const std::vector<TCase> cases = {
        {"rows of every kind: a user's, captions, an empty value, Cyrillic",
            List(Row(R"(NAME="payorder.a" )" + common + R"( CAPTION="Подпись")", "<![CDATA[<list a=\"1\"/>]]>")
                + Row(R"(NAME="payorder.a" ID="2" VERSION="1" SYSUSER_ID="7")", "<![CDATA[свой]]>")
                + Row(R"(NAME="ключ" )" + common, "<![CDATA[]]>")),
            true, 3},
        {"entities in names and captions",
            List(Row(R"(NAME="a&amp;b&lt;c&gt;d&quot;e&apos;f" )" + common + R"( CAPTION="&quot;1&quot; &amp; 2")",
                "<![CDATA[v]]>")),
            true, 1},
        {"a value holding the end of a section, in two sections",
            List(Row(R"(NAME="x" )" + common, "<![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]>")), true, 1},
        {"numbers in any form", List(Row(R"(NAME="n" ID="x" VERSION="007" SYSUSER_ID=" 7")", "<![CDATA[v]]>")), true,
            1},
        {"a value starting with a byte order mark, line breaks kept",
            List(Row(R"(NAME="b" )" + common, "<![CDATA[\xEF\xBB\xBFv\r\nw]]>")), true, 1},
        {"a character that is no character", List(Row(R"(NAME="c" )" + common, "<![CDATA[\xEF\xBF\xBF]]>")), true, 1},
        {"no rows", R"(<REFERENCE ref_name="SYSPARAM" action="list"/>)", true, 0},
        {"no rows, closed apart", List(""), true, 0},
        {"bytes that are no UTF-8",
            List(Row(R"(NAME="u\xE2\x82" )" + common + " CAPTION=\"\xD0\"", "<![CDATA[\xED\xA0\x80 \xC3]]>")
                + Row("NAME=\"\xF0\x9F\" ID=\"\xC3\" VERSION=\"1\xFF\" SYSUSER_ID=\"-99999\"",
                    "<![CDATA[\xE0\x80\xAF\xC0\xAF\xF4\x90\x80\x80\xBF]]>")),
            true, 2},
        {"bytes that are no UTF-8 where the document reads an entity",
            List(Row(R"(NAME="u&#233;" )" + common + " CAPTION=\"\xD0\"", "<![CDATA[\xED\xA0\x80 \xC3]]>")), false, 1},
        {"the attributes in another order", List(Row(R"(ID="1" NAME="o" VERSION="3" SYSUSER_ID="-99999")", "v")), false,
            1},
        {"a character reference and a line break in attributes",
            List(Row(R"(NAME="r&#10;" )" + common + " CAPTION=\"a\nb\"", "<![CDATA[v]]>")), false, 1},
        {"a value as plain text", List(Row(R"(NAME="t" )" + common, "a &amp; b")), false, 1},
        {"a row without value", List(R"(<SYSPARAM NAME="w" ID="1" VERSION="1" SYSUSER_ID="-99999"/>)"), false, 1},
        {"a declaration first", "<?xml version=\"1.0\"?>" + List(Row(R"(NAME="d" )" + common, "<![CDATA[v]]>")), false,
            1},
    };
    for (const TCase& c : cases) {
        std::vector<Sys_dm::TParamRowText> rows;
        std::deque<std::string> decoded;
        EXPECT_EQ(Sys_dm::ReadParamListText(c.reply, rows, decoded), c.direct) << c.what;
        // White space after the document makes no difference to its document, and is no
        // list the server writes.
        EXPECT_FALSE(Sys_dm::ReadParamListText(c.reply + "\n", rows, decoded)) << c.what;
        // Two separate caches, so the second reading cannot pass on rows left by the first. The
        // added line break forces the second one through the document.
        Sys_dm::TSysDM direct, document;
        const std::vector<QStringList> read = CacheRows(direct, c.reply);
        EXPECT_EQ(read, CacheRows(document, c.reply + "\n")) << c.what;
        // Equal results alone would also hold if both readings lost the same rows, so the count is
        // checked on its own.
        EXPECT_EQ(read.size(), c.rows) << c.what;
    }

    // What the direct reading holds, spelled out.
    Sys_dm::TSysDM dm;
    const auto rows = CacheRows(dm, cases[1].reply);
    ASSERT_EQ(rows.size(), 1u);
    // The cache has its own column order: ID, VERSION, NAME, value, SYSUSER_ID, CAPTION. The
    // number columns hold integers, and the entities are already decoded.
    EXPECT_EQ(rows[0],
        (QStringList{"qlonglong:1", "qlonglong:3", "QString:a&b<c>d\"e'f", "QString:v", "qlonglong:-99999",
            "QString:\"1\" & 2"}));
    EXPECT_EQ(dm.GetSysParamValue(QStringLiteral("A&B<C>D\"E'F"), false, QString()), QStringLiteral("v"));
    // Index 3 is the value. The text "]]>" cannot stand inside one CDATA section, so the reply
    // cuts it apart: "a]]", ">b]]" and ">" join to "a]]>b]]>".
    EXPECT_EQ(CacheRows(dm, cases[2].reply)[0][3], QStringLiteral("QString:a]]>b]]>"));
    // Names are found in any letter case, Cyrillic ones too.
    CacheRows(dm, cases[0].reply);
    // Two rows share this name. With false as the second argument the row under SYSUSER_ID -99999
    // answers, not the one of user 7 with the value "свой".
    EXPECT_EQ(dm.GetSysParamValue(QStringLiteral("PayOrder.A"), false, QString()), QStringLiteral("<list a=\"1\"/>"));
    // The parameter exists with an empty value, so the empty text is returned and the default
    // "none" is not used.
    EXPECT_EQ(dm.GetSysParamValue(QStringLiteral("КЛЮЧ"), false, QStringLiteral("none")), QString());
    EXPECT_EQ(dm.GetSysParamId(QStringLiteral("PAYORDER.a")), 1);
}

// Whatever is not the server's list is read and refused as a document: an error reply
// raises its message, a damaged text says so, and the cache keeps what it held.
TEST(SysParamList, ARefusedListLeavesTheCacheAsItWas)
{
    Sys_dm::TSysDM dm;
    const std::string held = List(Row(R"(NAME="k" ID="1" VERSION="1" SYSUSER_ID="-99999")", "<![CDATA[v]]>"));
    // The cache must hold a row before the refusals start, or an unchanged cache would prove
    // nothing.
    ASSERT_EQ(CacheRows(dm, held).size(), 1u);
    // An error reply, a list cut inside its closing tag ("</REFEREN"), a zero byte put before the
    // value, and an empty text. The zero byte survives because std::string carries its own length.
    const std::vector<std::pair<std::string, QString>> refused = {
        {R"(<ERROR code="forbidden" message="Нет права"/>)", QStringLiteral("Нет права")},
        {held.substr(0, held.size() - 3), QStringLiteral("не является документом XML")},
        {std::string(held).insert(held.find("v]]>"), 1, '\0'), QStringLiteral("не является документом XML")},
        {"", QStringLiteral("Пустой текст XML")},
    };
    for (const auto& [text, message] : refused) {
        // Older C++ standards do not let a lambda capture a structured binding, so the text gets
        // an ordinary reference to capture.
        const std::string& reply = text;
        Servintf::ScopedTransport transport(
            std::make_shared<Servintf::Utf8FunctionTransport>([&](const QString&) { return reply; }));
        try {
            dm.RefreshSysParams();
            // Reached only when the refresh accepted the reply instead of throwing.
            ADD_FAILURE() << reply;
        } catch (const Nerror::ENError& e) {
            // Only a part of the message is compared, so it may have more text around it.
            EXPECT_TRUE(e.Message().contains(message)) << e.Message().toStdString();
        }
        // Checked after each refusal on the same cache, so a reply that emptied it or replaced its
        // row is caught at once and named.
        EXPECT_EQ(dm.SysParam().GetRecordCount(), 1) << reply;
        EXPECT_EQ(dm.GetSysParamValue(QStringLiteral("k"), false, QString()), QStringLiteral("v")) << reply;
    }
}

} // namespace
