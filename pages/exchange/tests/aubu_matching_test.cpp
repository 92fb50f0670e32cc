// The matching of budget-line coordinates: what a row setting validates to, what a stored
// document loads as, and what a save writes.
#include "pages/exchange/AuBuParams_Matching.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

using namespace AuBuParams_Form;

// Code lengths of a demo installation: KADM 3, KFSR 4, KCSR 10, KVR 3, KES 3, KDF 3,
// KDE 3, KDR 5, GRANTINVESTMENT 8, no mask for INDUSTRYCODE.
TCodeLength Lengths(QHash<QString, int> overrides = {})
{
    QHash<QString, int> l = {{"KADM", 3}, {"KFSR", 4}, {"KCSR", 10}, {"KVR", 3}, {"KES", 3}, {"KDF", 3}, {"KDE", 3},
        {"KDR", 5}, {"GRANTINVESTMENT", 8}};
    // An entry either replaces a length, as KDR 3 for 5, or adds one, as INDUSTRYCODE 12.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        l[it.key()] = it.value();
    // The table is captured by copy since it dies with this call. An unlisted name has length 0,
    // which stands for a classifier without a mask.
    return [l](const QString& name) { return l.value(name, 0); };
}

// Success becomes an empty text, so a case with an empty message expects no failure.
QString Msg(const TMatchingResult& r) { return r ? r->Message : QString(); }

const QString kOverlap = QStringLiteral(
    "Для координаты аналитической строки БУ/АУ \"Отраслевой код\" недопустимо пересечение масок по разрядам");

TEST(AuBuMatching, ValidationOfRowSettings)
{
    struct Case {
        const char* what;
        // A setting is coordinate code, type, mask. Type 1 goes by mask and 2 by code; coordinates
        // 1, 2 and 3 are the industry code, the subsidy code and KOSGU, as the expected messages
        // show. Rows count from 0 here, while case names and comments count from 1.
        std::vector<std::pair<int, TMatchingSetting>> rows;
        QString message;
        // Compared only when a failure comes back, so -1 is a mere filler in the passing cases.
        int row;
    };
    const QString kCodeColumn
        = QStringLiteral("Для координаты аналитической строки БУ/АУ \"Код субсидии\" недопустимо указание в колонке "
                         "\"Тип соответствия\" значения, отличного от значения \"Не указано\", если хотя бы в одной "
                         "строке колонки \"Тип соответствия\" для данной координаты выбрано значение \"Код\"");
    // Blanks in a mask hold positions. Four blanks before ten signs take 5 to 14 and miss the 1 to
    // 4 of the other row; with three blanks the span starts at 4 and collides, reported on the
    // later row. The total case adds 4 + 10 + 3 + 3 = 20, over 17, and is reported on the first
    // row of the coordinate. KOSGU by code passes on row 5, where KDF and KES are both 3, and
    // fails on row 7, where KDR is 5.
    const Case cases[] = {
        {"nothing set", {}, {}, -1},
        {"two disjoint masks on the industry code",
            {{1, {1, 1, QStringLiteral("####")}}, {2, {1, 1, QStringLiteral("    ##########")}}}, {}, -1},
        {"overlapping masks", {{1, {1, 1, QStringLiteral("####")}}, {2, {1, 1, QStringLiteral("   ##########")}}},
            kOverlap, 2},
        {"code beside a mask on one coordinate", {{0, {2, 2, {}}}, {1, {2, 1, QStringLiteral("####")}}}, kCodeColumn,
            0},
        {"a single row by code", {{0, {2, 2, {}}}}, {}, -1},
        {"no type", {{2, {1, 0, {}}}},
            QStringLiteral(
                "Для координаты бюджетной строки \"КЦСР\" не задан тип соответствия координате аналитической "
                "строки БУ/АУ \"Отраслевой код\""),
            2},
        {"mask type without a mask", {{8, {2, 1, QStringLiteral("   ")}}},
            QStringLiteral("Для координаты бюджетной строки \"Код цели\" не задана маска соответствия координате "
                           "аналитической строки БУ/АУ \"Код субсидии\""),
            8},
        {"a gap inside a mask", {{0, {1, 1, QStringLiteral("## ##")}}},
            QStringLiteral("В маске не должны быть промежуточные интервалы"), 0},
        {"a mask shorter than its classifier", {{1, {1, 1, QStringLiteral("##")}}},
            QStringLiteral("Классификатор КФСР: общая длина маски кода должна быть равна 4"), 1},
        {"the total over the industry code's 17",
            {{1, {1, 1, QStringLiteral("####")}}, {2, {1, 1, QStringLiteral("    ##########")}},
                {3, {1, 1, QStringLiteral("              ###")}}, {4, {1, 1, QStringLiteral("                 ###")}}},
            QStringLiteral("Общая длина маски для координаты аналитической строки БУ/АУ \"Отраслевой код\" не должна "
                           "превышать 17"),
            1},
        {"row 9 has no mask length check", {{8, {1, 1, QStringLiteral("#")}}}, {}, -1},
        {"KOSGU by code with equal lengths", {{5, {3, 2, {}}}}, {}, -1},
        {"KOSGU by code with lengths apart", {{7, {3, 2, {}}}},
            QStringLiteral("Настройка недоступна, т.к. длины кодов КОСГУ, Доп. КР в справочнике \"Виды классификаторов "
                           "бюджета\" не совпадают"),
            7},
        {"KOSGU total over the length of KES",
            {{5, {3, 1, QStringLiteral("###")}}, {6, {3, 1, QStringLiteral("   ###")}}},
            QStringLiteral(
                "Общая длина маски для координаты аналитической строки БУ/АУ \"КОСГУ\" не должна превышать 3"),
            5},
    };
    for (const Case& c : cases) {
        TMatchingSettings s;
        for (const auto& [row, setting] : c.rows)
            s[row] = setting;
        const TMatchingResult r = ValidateMatchingRules(s, Lengths());
        EXPECT_EQ(Msg(r), c.message) << c.what;
        if (r) {
            EXPECT_EQ(r->Row, c.row) << c.what;
        }
    }
}

TEST(AuBuMatching, ChecksRunInOrderAndFocusTheirControl)
{
    // a KOSGU length failure (row 8) comes before a mask failure of row 1
    TMatchingSettings s;
    // One sign for KADM, whose length is 3, fails on its own, as the CheckBudgetMask call below
    // proves; getting row 7 back therefore shows the order.
    s[0] = {1, 1, QStringLiteral("#")};
    s[7] = {3, 2, {}};
    const auto r = ValidateMatchingRules(s, Lengths());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Row, 7);
    EXPECT_EQ(r->Focus, TMatchingFocus::Code);

    // on leaving the type combo the type combo takes the focus back
    const auto left = CheckKosguCodeLength(7, s[7], Lengths(), TMatchingFocus::Type);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->Focus, TMatchingFocus::Type);
    // With KDR at 3 it equals KES, and the code type is allowed.
    EXPECT_FALSE(CheckKosguCodeLength(7, s[7], Lengths({{"KDR", 3}})));
    EXPECT_FALSE(CheckKosguCodeLength(2, {3, 2, {}}, Lengths())); // no KOSGU item on the row

    const auto mask = CheckBudgetMask(0, s[0], Lengths());
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->Focus, TMatchingFocus::Mask);
    // No coordinate is chosen, so the blank mask is no failure.
    EXPECT_FALSE(CheckBudgetMask(0, {0, 0, QStringLiteral("   ")}, Lengths()));
}

TEST(AuBuMatching, MaskEditLengthsAndEditMask)
{
    EXPECT_EQ(MaskEditLength(mcIndustry, Lengths()), 17); // no mask for INDUSTRYCODE
    EXPECT_EQ(MaskEditLength(mcIndustry, Lengths({{"INDUSTRYCODE", 12}})), 12);
    EXPECT_EQ(MaskEditLength(mcGrant, Lengths()), 8);
    EXPECT_EQ(MaskEditLength(mcKosgu, Lengths()), 3);
    EXPECT_EQ(MaskEditLength(0, Lengths()), 0);
    EXPECT_EQ(MatchingEditMask(3), QStringLiteral(">ccc;1;*"));
    // The limit on the total stays 17 although the classifier's own length is 12; the edit length
    // above does follow the classifier.
    EXPECT_EQ(CoordinateLengthLimit(mcIndustry, Lengths({{"INDUSTRYCODE", 12}})), 17);
    // Positions count from 1 and the end is included: 4 blanks and 10 signs give 5 to 14.
    EXPECT_EQ(MaskSpan(QStringLiteral("    ##########")).Start, 5);
    EXPECT_EQ(MaskSpan(QStringLiteral("    ##########")).End, 14);
}

TEST(AuBuMatching, StoredDocumentLoadsWithoutFailing)
{
    TMatchingSettings none;
    const QString saved = WriteMatchingRules(none);
    EXPECT_TRUE(saved.startsWith(QStringLiteral(R"(<matching_rules><KADM AUBU_CODE="0" TYPE="0" MASK=""/><KFSR )")));
    EXPECT_TRUE(saved.endsWith(QStringLiteral(R"(<PGRANT AUBU_CODE="0" TYPE="0" MASK=""/></matching_rules>)")));
    // Unset rows are written too, as zeros, so the document names all nine rows.
    EXPECT_EQ(saved.count(QStringLiteral("AUBU_CODE=\"0\"")), 9);

    const auto rows = ReadMatchingRules(
        QStringLiteral(R"(<matching_rules><KADM AUBU_CODE="1" TYPE="1" MASK="### "/><KFSR AUBU_CODE="x" TYPE="2"/>)"
                       R"(<KCSR AUBU_CODE="3" TYPE="7"/><KDF AUBU_CODE="3" TYPE="2"/><KDF AUBU_CODE="1" TYPE="1"/>)"
                       R"(<PGRANT AUBU_CODE="-1" TYPE="1.5"/></matching_rules>)"));
    ASSERT_TRUE(rows[0]);
    EXPECT_EQ(rows[0]->Code, 1);
    EXPECT_EQ(rows[0]->Type, 1);
    EXPECT_EQ(rows[0]->Mask, QStringLiteral("### "));
    EXPECT_EQ(rows[1]->Code, 0); // not an integer
    // Code and type are read separately: the bad code x becomes 0 while the type 2 beside it
    // stays.
    EXPECT_EQ(rows[1]->Type, 2);
    EXPECT_EQ(rows[2]->Code, 0); // KOSGU is not an item of this row
    EXPECT_EQ(rows[2]->Type, 0);
    EXPECT_EQ(rows[5]->Code, 3); // the first element of a name counts
    // A negative code and a fractional type both fall back to 0.
    EXPECT_EQ(rows[8]->Code, 0);
    EXPECT_EQ(rows[8]->Type, 0);
    // KVR has no element in the text, so its row stays empty instead of holding zeros.
    EXPECT_FALSE(rows[3]);
    // Empty, cut-off and non-XML texts give rows without settings rather than an error.
    for (const char* damaged : {"", "<matching_rules", "garbage"})
        for (const auto& row : ReadMatchingRules(QString::fromUtf8(damaged)))
            EXPECT_FALSE(row) << damaged;

    TMatchingSettings s;
    // The leading blank must survive the round trip: it puts the mask on positions 2 and 3.
    s[5] = {3, 1, QStringLiteral(" ##")};
    const auto back = ReadMatchingRules(WriteMatchingRules(s));
    EXPECT_EQ(back[5]->Mask, QStringLiteral(" ##"));
    EXPECT_EQ(back[5]->Code, 3);
}

} // namespace
