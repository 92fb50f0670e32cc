/*
 * Drives a TSysParamExchange directly, with no server or window behind it. Pages' name lists go in
 * and come back as one load plan, loaded rows become the text a page receives, and the pages'
 * texts are merged into one save plan. Page text and save plans draw on the rows held since
 * TakeLoaded, so the tests that need them load first. A save's reply is taken together with the
 * plan it answers, because reply rows bring a version and an identifier but no value.
 */
#include "host/window/sysparamexchange.h"

#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

using namespace Orvane_Form;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

TEST(SysParamExchange, LoadPlanNamesEachNameOnceAndReportsEveryClaimant)
{
    TSysParamExchange x;
    const auto plan = x.PlanLoad({
        {"Calc_Form - TfrmCalc", {"a", "b", "c"}},
        {"Err_Form - Tfrm_Err", {}},
        {"Doc_Form - Tfrm_Doc", {"c", "d", "d"}},
        {"Third_Form - Tfrm_Third", {"c", "A"}},
    });
    // Names keep the order of their first appearance and are told apart by letter case, so "A"
    // stands beside "a" and is not reported as a duplicate of it.
    EXPECT_EQ(plan.names, QStringList({"a", "b", "c", "d", "A"}));
    EXPECT_EQ(plan.duplicated, QStringList({"c", "d"}));
    // A page counts as a claimant once for every time it lists a name: Doc_Form holds "d" twice
    // and so stands twice under "d", although no other page wants it.
    EXPECT_EQ(plan.details,
        Q("SYSPARAM: \"c\" has dupes on:\r\n"
          "   Calc_Form - TfrmCalc\r\n"
          "   Doc_Form - Tfrm_Doc\r\n"
          "   Third_Form - Tfrm_Third\r\n"
          "\r\n"
          "SYSPARAM: \"d\" has dupes on:\r\n"
          "   Doc_Form - Tfrm_Doc\r\n"
          "   Doc_Form - Tfrm_Doc\r\n"
          "\r\n"));
    EXPECT_TRUE(x.PlanLoad({{"X - Y", {"a"}}, {"X - Z", {"b"}}}).details.isEmpty());
}

TEST(SysParamExchange, EachPageGetsExactlyItsHeldNamesAndTheFirstRowWins)
{
    TSysParamExchange x;
    // The fields are name, identifier, version and value. The second "a" is dropped whole, so
    // neither its identifier "2" nor its value replaces the first row's.
    x.TakeLoaded({{"a", "1", "3", "first"}, {"a", "2", "4", "second"}, {"b", "5", "2147483647", "b-value"},
        {"B", "6", "1", "upper"}, {"empty", "7", "1", ""}});
    EXPECT_EQ(x.Params().value("a").FValue, "first");
    EXPECT_EQ(x.Params().value("a").FID, "1");
    // A name that was not loaded gives no line, while a name loaded with an empty value still
    // gives "empty=".
    EXPECT_EQ(x.PagePropsText({"a", "absent", "b", "empty"}), Q("a=first\r\nb=b-value\r\nempty=\r\n"));
    EXPECT_EQ(x.PagePropsText({"absent"}), QString());
    EXPECT_EQ(x.PagePropsText({"B"}), Q("B=upper\r\n"));
    // Names alike but for letter case share one line, the last value written into the
    // first one's place; a name holding the separator gives its line to the name before it.
    EXPECT_EQ(x.PagePropsText({"b", "a", "B", "a"}), Q("B=upper\r\na=first\r\n"));
    x.TakeLoaded({{"x=y", "1", "1", "v1"}, {"x", "2", "1", "v2"}, {"X", "3", "1", "v3"}});
    // The first name writes "x=y=v1", whose name part ends at the first separator and so reads as
    // "x". The plain "x" then finds that line and replaces it with "x=v2".
    EXPECT_EQ(x.PagePropsText({"x=y", "x"}), Q("x=v2\r\n"));
    // In this order "x=y" matches no line's name part and is appended; "X" then rewrites the first
    // line, the one "x" made.
    EXPECT_EQ(x.PagePropsText({"x", "x=y", "X"}), Q("X=v3\r\nx=y=v1\r\n"));
    // A reload starts over.
    x.TakeLoaded({{"c", "9", "1", "c"}});
    EXPECT_FALSE(x.Params().contains("a"));
}

TEST(SysParamExchange, ExpandAllReadsABooleanText)
{
    struct {
        const char* stored;
        bool ok, expandAll;
    } cases[] = {{"1", true, true}, {"0", true, false}, {"-3", true, true}, {"TRUE", true, true},
        {"false", true, false}, {"", false, false}, {"да", false, false}};
    for (const auto& c : cases) {
        TSysParamExchange x;
        x.TakeLoaded({{"classlist.expandall", "1", "1", Q(c.stored)}});
        if (c.ok) {
            // The page gets the text as stored, "TRUE" staying "TRUE". The conversion happens
            // while the page text is built, which is why ExpandAll is asked afterwards and why the
            // failing texts raise from PagePropsText.
            EXPECT_EQ(x.PagePropsText({"classlist.expandall"}), Q("classlist.expandall=") + Q(c.stored) + "\r\n");
            EXPECT_EQ(x.ExpandAll(), c.expandAll) << c.stored;
        } else {
            EXPECT_THROW(x.PagePropsText({"classlist.expandall"}), vcl::EConvertError) << c.stored;
        }
    }
}

TEST(SysParamExchange, SaveSendsEveryReportedNameOnceWithUsableIdsAndVersions)
{
    TSysParamExchange x;
    x.TakeLoaded({{"a", "10", "3", "old"}, {"b", "11", "2147483647", "old"}, {"c", "", "x", "old"},
        {"d", "13", "2147483646", "old"}, {"Mixed", "14", "5", "old"}});
    const auto rows = x.PlanSave({
        Q("a=new a\r\nnot a pair\r\nb=\r\nmixed=first\r\na=again\r\n"),
        Q(""),
        Q("A=second page\r\nc=c1\r\nd=d1\r\nMIXED=late\r\nnew=n\r\n=nameless\r\n"),
    });
    // Letter case is ignored between the pages' names but not against the loaded ones: "mixed"
    // shuts out "MIXED", yet does not find the loaded "Mixed" and goes without its identifier 14.
    // A version of 2147483647 is left blank while 2147483646 is still sent, and "x" is no version
    // at all.
    struct {
        const char *name, *id, *version, *value;
    } expected[] = {
        {"a", "10", "3", "new a"},
        {"b", "11", "", ""},
        {"mixed", "", "", "first"},
        {"c", "", "", "c1"},
        {"d", "13", "2147483646", "d1"},
        {"new", "", "", "n"},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, Q(expected[i].name)) << i;
        EXPECT_EQ(rows[i].id, Q(expected[i].id)) << i;
        EXPECT_EQ(rows[i].version, Q(expected[i].version)) << i;
        EXPECT_EQ(rows[i].value, Q(expected[i].value)) << i;
    }
    // Names beyond ASCII are compared without letter case as the class library compares
    // them, a Kelvin sign matching a k.
    const auto wide = x.PlanSave({Q("Ключ=1\r\nключ=2\r\nkey=3\r\n"), Q("\u212Aey=4\r\nKEY=5\r\nb=6\r\n")});
    std::vector<std::pair<QString, QString>> sent;
    for (const auto& r : wide)
        sent.emplace_back(r.name, r.value);
    EXPECT_EQ(sent, (std::vector<std::pair<QString, QString>>{{Q("Ключ"), "1"}, {"key", "3"}, {"b", "6"}}));
}

TEST(SysParamExchange, SavedVersionsAreKeptAndAFirstSaveNamesItsRowNextTime)
{
    TSysParamExchange x;
    x.TakeLoaded({{"a", "10", "3", "v"}, {"b", "11", "4", "v"}, {"c", "12", "5", "v"}});
    const auto first = x.PlanSave({Q("a=v\r\nb=v\r\nc=v\r\nz=new\r\n")});
    ASSERT_EQ(first.size(), 4u);
    EXPECT_TRUE(first[3].id.isEmpty()) << "a name the store did not hold goes as new";
    // Reply rows are ordered name, version, identifier, unlike the loaded rows. The plan is passed
    // along because the value "new" of "z" can come from nowhere else.
    x.TakeSaved(
        {{"a", "7", "10"}, {"b", "2147483647", "11"}, {"c", "oops", "12"}, {"z", "1", "40"}, {"y", "1", ""}}, first);
    EXPECT_EQ(x.Params().value("a").FVersion, "7");
    // Neither 2147483647 nor "oops" is taken as a version, so "b" and "c" keep the 4 and 5 they
    // were loaded with.
    EXPECT_EQ(x.Params().value("b").FVersion, "4");
    EXPECT_EQ(x.Params().value("c").FVersion, "5");
    EXPECT_EQ(x.Params().value("z").FID, "40");
    EXPECT_EQ(x.Params().value("z").FValue, "new");
    EXPECT_FALSE(x.Params().contains("y")) << "a reply row without an identifier names no row";
    // A second save sends the versions of the first save's reply, and the row the first
    // save made with its identifier: sent as new again it would be refused as a conflict.
    const auto rows = x.PlanSave({Q("a=v\r\nz=newer\r\n")});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].version, "7");
    EXPECT_EQ(rows[1].id, "40");
    EXPECT_EQ(rows[1].version, "1");
}

} // namespace
