// The stored budget list: what a load makes of it and what a save writes back.
#include "pages/exchange/OnlineSetup_BudgetList.h"

#include <gtest/gtest.h>

namespace {

using namespace Onlinesetup;

const TKnownBudget kKnown = [](int64_t id) { return id != 99 && id != 7; };

QString Ids(const QList<int64_t>& ids)
{
    QStringList out;
    for (int64_t id : ids)
        out << QString::number(id);
    return out.join(QLatin1Char(','));
}

TEST(OnlineBudgetList, LoadAndSaveOfStoredLists)
{
    struct Case {
        const char* stored;
        const char* rows; // rows loaded
        const char* kept; // unknown budgets kept
        const char* saved; // the list written when every row stays
    };
    const Case cases[] = {
        {"", "", "", ""}, {"17", "17", "", "17"}, {"5,5,9", "5,9", "", "5,9"}, {"1,abc,-1,99", "1", "99", "1,99"},
        {"5,05, 5", "5", "", "5"}, {"\"1,2\",3", "3", "", "3"}, // a quoted item is one text, no number
        {"25,17,7,3", "17,25,3", "7", "17,25,3,7"}, // sorted as texts, as the host sorts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const QStringList items = ReadBudgetList(QString::fromLatin1(c.stored));
        const TListedBudgets listed = SplitBudgetList(items, kKnown);
        EXPECT_EQ(Ids(listed.Rows), QString::fromLatin1(c.rows));
        EXPECT_EQ(Ids(listed.Kept), QString::fromLatin1(c.kept));
        const TListSave save = PlanListSave(items, listed.Rows, kKnown);
        EXPECT_TRUE(save.SwitchedOff.isEmpty());
        EXPECT_EQ(save.ListText, QString::fromLatin1(c.saved));
    }
}

TEST(OnlineBudgetList, ABudgetWithoutItsRowIsSwitchedOffUnlessTheHostLacksIt)
{
    const QStringList remembered = ReadBudgetList(QStringLiteral("17,25,99,x"));
    const TListSave save = PlanListSave(remembered, {17, 40}, kKnown);
    EXPECT_EQ(Ids(save.SwitchedOff), QStringLiteral("25"));
    EXPECT_EQ(save.ListText, QStringLiteral("17,40,99"));
}

} // namespace
