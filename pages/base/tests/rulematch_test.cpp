/*
 * Checks how a new or changed rule is compared with the existing ones and how the account-type
 * filter decides on a row. DuplicateRuleMessage sees its rows only through the three functions of
 * a TRuleRows, so most duplicate cases run over plain maps; FindDuplicateRule is checked over a
 * data set, where it raises the message as an error. StrToList and findStr split and match the
 * comma lists.
 */
#include "pages/base/rulematch.h"

#include <QMap>
#include <gtest/gtest.h>

#include <vector>

using namespace StdRuleList_Form;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

struct Rows {
    std::vector<std::pair<int64_t, QMap<QString, QString>>> rows;
    // The functions capture this, so the view may not outlive the Rows object or survive a move of
    // it. A field missing from the map reads as empty text.
    TRuleRows View() const
    {
        return {[this] { return int(rows.size()); }, [this](int r) { return rows[size_t(r)].first; },
            [this](int r, const QString& f) { return rows[size_t(r)].second.value(f); }};
    }
};

Rows Sample()
{
    Rows s;
    auto row = [](const char* acc, const char* types, const char* cls, const char* mbt) {
        return QMap<QString, QString>{{"ACCOUNT", Q(acc)}, {"ACCTYPE", Q(types)}, {"DOCUMENTCLASS", Q(cls)},
            {"MBT_FLAG", Q(mbt)}, {"AUBU_FLAG", "0"}, {"CARD_FLAG", "0"}};
    };
    // The IDs 100 to 102 differ from the positions 0 to 2, so code that skipped by position would
    // fail the second case below.
    s.rows.push_back({100, row("", "2", "11", "0")});
    s.rows.push_back({101, row("", "5,7", "", "1")});
    s.rows.push_back({102, row("40101", "3", "11", "0")});
    return s;
}

TEST(FindDuplicateRule, ScanCases)
{
    const Rows rows = Sample();
    struct {
        const char *account, *types, *cls, *mbt, *aubu, *card;
        int64_t skip;
        // Empty means no duplicate. Otherwise the message quotes only the shared type: 1,2 against
        // row 100 gives 2. In the last case the quotes are dropped and the space ends the item, so
        // it gives 2 as well.
        const char* message;
    } cases[] = {
        {"", "1,2", "11", "0", "0", "0", -1,
            "Для класса документа  \"11\" уже существует правило с типом счета \"2\"."},
        {"", "1,2", "11", "0", "0", "0", 100, ""}, // the row being changed is skipped
        {"40101", "2", "11", "0", "0", "0", -1, ""}, // a rule with an account is never reported
        {"", "3", "11", "0", "0", "0", -1, ""}, // the row with an account is not compared
        {"", "7", "", "1", "0", "0", -1, "Уже существует общее правило для всех документов с типом счета \"7\"."},
        {"", "2", "11", "-1", "0", "0", -1, ""}, // no MBT_FLAG on the element
        {"", "2", "11", "0", "-1", "-1", -1, ""}, // no AUBU_FLAG, CARD_FLAG
        {"", "2", "11", "1", "0", "0", -1, ""}, // another flag
        {"", "2", "13", "0", "0", "0", -1, ""}, // another class
        {"", "2", "", "0", "0", "0", -1, ""}, // common rule against a class rule
        {"", "", "11", "0", "0", "0", -1, ""}, // no account type
        {"", "\"2\" 9", "11", "0", "0", "0", -1,
            "Для класса документа  \"11\" уже существует правило с типом счета \"2\"."},
    };
    for (const auto& c : cases) {
        TRuleKey k{Q(c.account), Q(c.types), Q(c.cls), Q(c.mbt), Q(c.aubu), Q(c.card)};
        EXPECT_EQ(DuplicateRuleMessage(rows.View(), k, c.skip), Q(c.message)) << c.types << " " << c.cls;
    }
}

TEST(RuleFilter, StrToListAndItemMatch)
{
    // Each separator closes an item, and text after the last one is added only if it is not empty:
    // a,,b, gives a, an empty item and b. Spaces are kept.
    EXPECT_EQ(StrToList("", ','), QStringList());
    EXPECT_EQ(StrToList("a,,b,", ','), QStringList({"a", "", "b"}));
    EXPECT_EQ(StrToList(",", ','), QStringList({""}));
    EXPECT_EQ(StrToList(" a , b", ','), QStringList({" a ", " b"}));

    // One shared whole item is enough, so 12 does not match 1, and an empty filter accepts every
    // field.
    struct {
        const char *field, *filter;
        bool match;
    } cases[] = {
        {"1,7", "3,7", true},
        {"", "3", false},
        {"anything", "", true},
        {"", "", true},
        {"1,2", "3", false},
        {"12", "1", false},
        {" 7", "7", false},
        {"5", "5", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findStr(Q(c.field), Q(c.filter)), c.match) << c.field << " / " << c.filter;
}

} // namespace

#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/kernel/nerror.h"

namespace {

TEST(FindDuplicateRule, RaisesTheFrameworkErrorOverARecordStore)
{
    using Ndatastore::TNFieldType;
    Ndatastore::TNDataStore store;
    for (const char* f : {"ACCOUNT", "RULE", "ACCTYPE", "DOCUMENTCLASS"})
        store.AddFieldDef(f, TNFieldType::ftString, 255);
    store.AddFieldDef("ACCOUNT_ID", TNFieldType::ftInteger);
    store.AddFieldDef("MBT_FLAG", TNFieldType::ftInteger);
    store.AddFieldDef("AUBU_FLAG", TNFieldType::ftInteger);
    store.AddFieldDef("CARD_FLAG", TNFieldType::ftInteger);
    store.Activate();
    // Without a class this is a common rule; its numeric flags 0 are compared with the text 0 of
    // the calls below.
    store.AddRow({"", "r", "2", "", QVariant(), 0, 0, 0});
    Ndataset::TNDataSet ds;
    ds.SetDataStore(&store);
    try {
        FindDuplicateRule(ds, "", "2", "", "0", "0", "0", -1);
        FAIL();
    } catch (const Nerror::ENError& e) {
        EXPECT_EQ(e.Code(), -1);
        EXPECT_EQ(e.Message(), Q("Уже существует общее правило для всех документов с типом счета \"2\"."));
    }
    EXPECT_NO_THROW(FindDuplicateRule(ds, "", "2", "", "0", "0", "0", store.GetRowID(0)));
    EXPECT_NO_THROW(FindDuplicateRule(ds, "", "2", "", "1", "0", "0", -1));
}

} // namespace
