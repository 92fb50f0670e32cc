/*
 * Moves rule rows between a record store and the XML text kept under a parameter key, in both
 * directions. RulesToXML writes the rows of a store into a value list, and RulesFromXML fills a
 * store from such a list or from the bare text. DefineRuleRow prepares each store first with a
 * violation handler that throws, so a repeated row skipped by a load can be told from one the
 * store refuses.
 */
#include "pages/base/rulelistxml.h"
#include "pages/base/rulematch.h"

#include "platform/kernel/data/ndatastore.h"
#include "platform/rtl/classes.h"
#include "platform/runtime/zuutils.h"
#include "platform/xml/dom.h"

#include <gtest/gtest.h>

using namespace BaseStdRuleList_Form;
using Ndatastore::TNDataStore;
using Ndatastore::TNFieldType;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// The payment-rule row: the five key fields refuse a repeated rule.
void DefineRuleRow(TNDataStore& s)
{
    // The qualification matters: without it the name would find this function itself and recurse.
    StdRuleList_Form::DefineRuleRow(s);
    s.OnIndexViolation = [](TNDataStore&, const Ndatastore::TNIndexViolation&) {
        throw vcl::Exception(Q("Данное правило уже существует."));
    };
    s.Activate();
}

vcl::TStringList Values(const QString& key, const QString& value)
{
    vcl::TStringList l;
    l.Add(key + "=" + value);
    return l;
}

TEST(RuleListParameter, EmptyListIsTheSelfClosedRootAndLoadsBackAsNoRows)
{
    TNDataStore s;
    DefineRuleRow(s);
    Zuutils::TStringValueList values;
    RulesToXML(values, s, "payorder.receiverrule");
    EXPECT_EQ(values.Text(), Q("payorder.receiverrule=<payorder.receiverrules/>\r\n"));
    TNDataStore back;
    DefineRuleRow(back);
    RulesFromXML(values, back, "payorder.receiverrule");
    EXPECT_EQ(back.GetRecordCount(), 0);
}

TEST(RuleListParameter, RowsRoundTripInOrder)
{
    TNDataStore s;
    DefineRuleRow(s);
    // Values go by position: RULE second, ACCTYPE third, DOCUMENTCLASS fourth. The rows mix empty
    // text, unset values, zero and characters that XML must escape.
    s.AddRow({"", "%NAME% «получатель» & <co>", "1,2", "11", QVariant(), 1});
    s.AddRow({"40101810", "", "", "", 77, 0});
    s.AddRow({QVariant(), "r", "3", "13", QVariant(), QVariant()});
    Zuutils::TStringValueList values;
    RulesToXML(values, s, "udod.ident_class_name_option");
    const QString text = values.GetValue("udod.ident_class_name_option");
    EXPECT_TRUE(text.startsWith(Q("<udod.ident_class_name_options><udod.ident_class_name_option ")));
    // A parameter takes one line of the page's text, so a line break inside the value would cut it
    // off.
    EXPECT_FALSE(text.contains("\n"));

    TNDataStore back;
    DefineRuleRow(back);
    RulesFromXML(values, back, "udod.ident_class_name_option");
    ASSERT_EQ(back.GetRecordCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(back.GetRowValues(r), s.GetRowValues(r)) << r;
    Zuutils::TStringValueList again;
    RulesToXML(again, back, "udod.ident_class_name_option");
    EXPECT_EQ(again.Text(), values.Text());
}

TEST(RuleListParameter, LoadFindsRulesAnywhereAndToleratesBadValues)
{
    // Elements named k count at any depth, the root included, and the name is compared exactly, so
    // K and kk give nothing. The first case reads a, then b inside x, then c inside b; their
    // account types differ, so the index accepts all three.
    struct {
        const char* stored;
        int rows;
    } cases[] = {
        {"<other><k RULE=\"a\" ACCTYPE=\"1\"/><x><k RULE=\"b\" ACCTYPE=\"2\"><k RULE=\"c\" "
         "ACCTYPE=\"3\"/></k></x></other>",
            3},
        {"", 0},
        {"not xml at all", 0},
        {"<ks><k RULE=\"a\"/>", 0},
        {"<ks><K RULE=\"case\"/><kk RULE=\"x\"/></ks>", 0},
        {"<k RULE=\"root itself\"/>", 1},
        // Faults the parser lets through, after rules that read: no row at all.
        {"<ks><k RULE=\"a\"/><k RULE=\"b\" RULE=\"c\"/></ks>", 0},
        {"<ks><k RULE=\"a\"/><k RULE=\"b\"/><1x/></ks>", 0},
    };
    for (const auto& c : cases) {
        TNDataStore s;
        DefineRuleRow(s);
        EXPECT_NO_THROW(RulesFromXML(Values("k", Q(c.stored)), s, "k")) << c.stored;
        EXPECT_EQ(s.GetRecordCount(), c.rows) << c.stored;
    }
    TNDataStore s;
    DefineRuleRow(s);
    EXPECT_NO_THROW(RulesFromXML(vcl::TStringList(), s, "k"));
    EXPECT_EQ(s.GetRecordCount(), 0);

    // Rows the store held stay, and rules read before the fault (a repeated one among
    // them) are neither kept nor reported as skipped: the value is unreadable.
    s.AddRow({"", "held", "1", "11", QVariant(), QVariant()});
    const TRuleListLoad load = RulesFromXML(
        Q("<ks><k RULE=\"a\" ACCTYPE=\"1\"/><k RULE=\"a\" ACCTYPE=\"1\"/><k RULE=\"b\" B=\"1\" B=\"2\"/></ks>"), s,
        "k");
    // The second row repeats the first and would have been skipped, but the doubled attribute B in
    // the third spoils the whole value.
    EXPECT_TRUE(load.unreadable);
    EXPECT_TRUE(load.skipped.isEmpty());
    ASSERT_EQ(s.GetRecordCount(), 1);
    EXPECT_EQ(s.GetFieldText(0, "RULE"), "held");
}

TEST(RuleListParameter, RepeatedStoredRowsKeepTheFirstAndTheListStaysGuarded)
{
    TNDataStore s;
    DefineRuleRow(s);
    // The first two rows share class 11 and type 2, yet the throwing handler does not end the
    // load: the second is passed over and reading goes on to the third.
    RulesFromXML(Values("k",
                     Q("<ks><k DOCUMENTCLASS=\"11\" ACCTYPE=\"2\" RULE=\"first\"/>"
                       "<k DOCUMENTCLASS=\"11\" ACCTYPE=\"2\" RULE=\"second\"/>"
                       "<k DOCUMENTCLASS=\"13\" ACCTYPE=\"2\" RULE=\"third\"/></ks>")),
        s, "k");
    ASSERT_EQ(s.GetRecordCount(), 2);
    EXPECT_EQ(s.GetFieldText(0, "RULE"), "first");
    EXPECT_EQ(s.GetFieldText(1, "RULE"), "third");
    // The page's own handler refuses a repeated rule again once the load is over.
    try {
        // Its empty ACCOUNT counts as equal to the ACCOUNT the stored first row never had, so all
        // key fields match.
        s.AddRow({"", "again", "2", "11", QVariant(), QVariant()});
        FAIL();
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), Q("Данное правило уже существует."));
    }
}

TEST(RuleListParameter, AKeyThatIsNoXmlNameRaisesOnSave)
{
    TNDataStore s;
    DefineRuleRow(s);
    Zuutils::TStringValueList values;
    // The name begins with a digit and holds a space. The store has no rows, so the root element
    // alone is enough to raise.
    EXPECT_THROW(RulesToXML(values, s, "1 bad"), vcl::Exception);
}

} // namespace
