// The stored forms of the institutions page: level lists, the unclassified receipts rule,
// the conformity and classification values, the KVFO list rows.
#include "pages/exchange/AuBuParams_Rules.h"

#include "platform/domain/budgconstraint.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace AuBuParams_Form;

// The level lists are stored by position with no ids in them, so the table has to keep its 51
// rows. Ids and captions are collected in sets, where a repeated one would make the set smaller
// than the table.
TEST(AuBuLevels, ConstraintTableIsFixedAndUnique)
{
    const auto& table = Budgconstraint::AuBuBudgConstraints();
    ASSERT_EQ(table.size(), 51u);
    std::set<int> ids;
    std::set<QString> captions;
    for (const auto& row : table) {
        EXPECT_FALSE(row.Caption.isEmpty());
        ids.insert(row.ID);
        captions.insert(row.Caption);
    }
    EXPECT_EQ(ids.size(), 51u);
    EXPECT_EQ(captions.size(), 51u);
}

// Reading gives exactly as many cells as asked for. A short list is filled up with empty cells, a
// long one is cut, and a list of 29 items is taken for the older form, from which items 13 to 16
// are dropped.
TEST(AuBuLevels, StoredListsReadIntoColumnCells)
{
    struct Case {
        const char* stored;
        QStringList head; // the first cells
        int filled; // cells that are not empty
    };
    QStringList list29, list60;
    for (int i = 0; i < 29; ++i)
        list29 << QString::number(i % 3);
    for (int i = 0; i < 60; ++i)
        list60 << QStringLiteral("2");
    // positions 13..16 of the 29 items are "1","2","0","1": dropped, item 17 ("2") moves to row 13
    const Case cases[] = {
        {"2,1,0", {"2", "1", "0", ""}, 3},
        {"0,,2", {"0", "", "2", ""}, 2},
        {"", {"", "", ""}, 0},
    };
    for (const Case& c : cases) {
        const QStringList cells = ReadLevelList(QString::fromUtf8(c.stored), 51);
        ASSERT_EQ(cells.size(), 51) << c.stored;
        for (int i = 0; i < c.head.size(); ++i)
            EXPECT_EQ(cells[i], c.head[i]) << c.stored << " row " << i;
        // Counts the filled cells over the whole column, so that a stray value beyond the listed
        // first cells is found too.
        EXPECT_EQ(51 - cells.count(QString()), c.filled) << c.stored;
    }

    const QStringList cells29 = ReadLevelList(list29.join(','), 51);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(cells29[i], list29[i]);
    // Rows after the dropped items are shifted by four: row 13 takes item 17 and row 24 takes item
    // 28, the last one. Row 25 then has nothing left to take.
    for (int i = 13; i < 25; ++i)
        EXPECT_EQ(cells29[i], list29[i + 4]) << "row " << i;
    EXPECT_EQ(cells29[25], QString());

    // 28 and 30 items are not the older form: nothing is dropped
    QStringList list30 = list29;
    // With 30 items row 13 must keep item 13, which is "1". If the older form were assumed, item
    // 17 would land there, which is "2".
    list30 << QStringLiteral("1");
    EXPECT_EQ(ReadLevelList(list30.join(','), 51)[13], list30[13]);

    // Sixty items into 51 rows: the last nine are ignored.
    const QStringList cells60 = ReadLevelList(list60.join(','), 51);
    EXPECT_EQ(cells60.size(), 51);
    EXPECT_EQ(cells60.count(QStringLiteral("2")), 51);
}

// Writing keeps the empty cells, so three stored items read into 51 rows come out with 50 commas.
// Read into three rows, the same kind of list comes back unchanged, with its gap.
TEST(AuBuLevels, SaveWritesAnItemPerRow)
{
    const QString saved = WriteLevelList(ReadLevelList(QStringLiteral("2,1,0"), 51));
    EXPECT_EQ(saved.count(','), 50);
    EXPECT_TRUE(saved.startsWith(QStringLiteral("2,1,0,,")));
    EXPECT_EQ(WriteLevelList(ReadLevelList(QStringLiteral("0,,2"), 3)), QStringLiteral("0,,2"));
}

// An empty rule is still written as an element with all three attributes, so the saved value is
// never an empty text.
TEST(AuBuUnclassified, RuleRoundTripAndDamagedValues)
{
    const TUnclassifiedRule rule{QStringLiteral("180"), QStringLiteral("7"), QStringLiteral("4")};
    const QString xml = WriteUnclassifiedRule(rule);
    EXPECT_EQ(xml, QStringLiteral(R"(<RULE KESR_CODE="180" INDUSTRYCODE_ID="7" FSR_ID="4"/>)"));
    const TUnclassifiedRule back = ReadUnclassifiedRule(xml);
    EXPECT_EQ(back.KesrCode, rule.KesrCode);
    EXPECT_EQ(back.IndustryCodeId, rule.IndustryCodeId);
    EXPECT_EQ(back.FsrId, rule.FsrId);

    EXPECT_EQ(WriteUnclassifiedRule({}), QStringLiteral(R"(<RULE KESR_CODE="" INDUSTRYCODE_ID="" FSR_ID=""/>)"));
    // a value with a quote or an ampersand stays one attribute
    EXPECT_EQ(ReadUnclassifiedRule(WriteUnclassifiedRule({QStringLiteral("1\"&2"), {}, {}})).KesrCode,
        QStringLiteral("1\"&2"));
    // The last of these texts has a readable FSR_ID before the error. The result must be empty all
    // the same, so a half-read rule is not passed on.
    for (const char* damaged : {"", "<RULE", "not xml", "<RULE FSR_ID=\"4\"><x></RULE>"})
        EXPECT_TRUE(ReadUnclassifiedRule(QString::fromUtf8(damaged)).IsEmpty()) << damaged;
    // A missing attribute is not damage: the element is well formed, so the field that is there is
    // kept and the others are empty.
    const TUnclassifiedRule partial = ReadUnclassifiedRule(QStringLiteral(R"(<RULE FSR_ID="4"/>)"));
    EXPECT_EQ(partial.FsrId, QStringLiteral("4"));
    EXPECT_TRUE(partial.KesrCode.isEmpty());
}

// Only the two even states pass, all empty or all filled. One or two filled fields give the same
// refusal, whichever they are.
TEST(AuBuUnclassified, AllOrNoneOfTheThreeFields)
{
    const QString refusal = QStringLiteral(
        "Все поля настройки \"Невыясненные поступления\" должны быть либо заполенены либо не заполнены");
    EXPECT_EQ(CheckUnclassifiedRule({}), QString());
    EXPECT_EQ(CheckUnclassifiedRule({"180", "7", "4"}), QString());
    EXPECT_EQ(CheckUnclassifiedRule({"180", "", ""}), refusal);
    EXPECT_EQ(CheckUnclassifiedRule({"", "7", "4"}), refusal);
    EXPECT_EQ(CheckUnclassifiedRule({"180", "7", ""}), refusal);
}

// An empty text or one that is not a number gives conformity level 0. For classification the
// default depends on the class: 5 and 24 start from 2 and 1, while 193 and 214 start from 1 and 2.
TEST(AuBuClassTables, ConformityAndClassificationDefaults)
{
    EXPECT_EQ(ConformityClasses().size(), 7);
    EXPECT_EQ(ClassificationClasses().size(), 12);
    EXPECT_EQ(ReadConformityLevel(QString()), 0);
    EXPECT_EQ(ReadConformityLevel(QStringLiteral("2")), 2);
    EXPECT_EQ(ReadConformityLevel(QStringLiteral("x")), 0);

    struct Case {
        const char* stored;
        int cls;
        int kind, direction;
    };
    // Each half is judged alone. "3" gives 3 and 1 for class 5 but 3 and 2 for class 214, "1,y"
    // keeps the 1 and takes the default 2 for class 196, and spaces around the numbers do no harm.
    const Case cases[] = {
        {"", 214, 1, 2},
        {"", 5, 2, 1},
        {"", 193, 1, 2},
        {"", 24, 2, 1},
        {"3,5", 24, 3, 5},
        {"3", 5, 3, 1},
        {"3", 214, 3, 2},
        {"x,1", 5, 2, 1},
        {"x,1", 222, 1, 1},
        {"1,y", 196, 1, 2},
        {" 2 , 4 ", 5, 2, 4},
    };
    for (const Case& c : cases) {
        const auto [kind, direction] = ReadClassification(QString::fromUtf8(c.stored), c.cls);
        EXPECT_EQ(kind, c.kind) << c.stored << " class " << c.cls;
        EXPECT_EQ(direction, c.direction) << c.stored << " class " << c.cls;
    }
    EXPECT_EQ(WriteClassification(1, 2), QStringLiteral("1,2"));
}

TEST(AuBuFsrList, FilterAndRowRules)
{
    // An empty filter lets every budget through. Otherwise the id has to equal one of the listed
    // ids, with spaces after the comma allowed.
    EXPECT_TRUE(BudgetFilterAccepts(1, QString()));
    EXPECT_TRUE(BudgetFilterAccepts(11, QStringLiteral("11,25")));
    EXPECT_TRUE(BudgetFilterAccepts(25, QStringLiteral("11, 25")));
    EXPECT_FALSE(BudgetFilterAccepts(1, QStringLiteral("11,25")));
    EXPECT_FALSE(BudgetFilterAccepts(2, QStringLiteral("25"))); // whole ids, not digits

    // The argument is the uncontrolled flag, so "1" means that there is no control. An empty flag
    // counts as controlled.
    EXPECT_EQ(ControlDesc(QStringLiteral("1")), QStringLiteral("Нет"));
    EXPECT_EQ(ControlDesc(QStringLiteral("0")), QStringLiteral("Да"));
    EXPECT_EQ(ControlDesc(QString()), QStringLiteral("Да"));

    const QString fsr = QStringLiteral("Поле КВФО обязательное для заполнения при активном контроле!");
    const QString budget = QStringLiteral("Поле Бюджет обязательное для заполнения!");
    // The row holds the budget, the KVFO codes and the uncontrolled flag. Codes may be missing
    // only when the flag is set, while the budget is always required. If both are missing in a
    // controlled row, the KVFO refusal comes first, as the last case shows.
    EXPECT_EQ(CheckFsrRow({"1", "", true}), QString());
    EXPECT_EQ(CheckFsrRow({"1", "4,5", false}), QString());
    EXPECT_EQ(CheckFsrRow({"", "", true}), budget);
    EXPECT_EQ(CheckFsrRow({"", "4", false}), budget);
    EXPECT_EQ(CheckFsrRow({"", "", false}), fsr);
}

} // namespace
