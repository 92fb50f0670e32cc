/*
 * Checks how texts turn into integers and booleans, how MulDiv rounds, how TStringList splits,
 * joins, searches and sorts, and how texts compare without case. Tables of literal input and
 * expected result are walked by loops that print the failing text. The comma text cases go both
 * ways: a text is read into items, and the items are written back and compared. The comparison
 * test has no table of results; it takes QString::compare as the reference for fixed and generated
 * texts.
 */
#include "platform/rtl/classes.h"
#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

#include <random>

using namespace vcl;

namespace {

struct IntCase {
    const char* text;
    bool ok;
    int64_t value;
};

TEST(Conversions, IntegersReadAsValDoes)
{
    const IntCase cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-7", true, -7},
        {"+7", true, 7},
        {"  12", true, 12},
        {"12 ", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"abc", false, 0},
        {"1.5", false, 0},
        {"$1A", true, 26},
        {"0x10", true, 16},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-2147483648", true, -2147483648LL},
        {"-2147483649", false, 0},
        {"1e3", false, 0},
    };
    for (const auto& c : cases) {
        int32_t v = -1;
        EXPECT_EQ(TryStrToInt(QString::fromUtf8(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        // No row has -99 as its value, so getting -99 back shows that the default was taken.
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(c.text), -99), c.ok ? c.value : -99) << c.text;
    }
    EXPECT_EQ(StrToInt64Def(QStringLiteral("9223372036854775807"), 0), INT64_MAX);
    EXPECT_EQ(StrToInt64Def(QStringLiteral("9223372036854775808"), 5), 5);
    EXPECT_EQ(StrToInt64Def(QStringLiteral("2147483648"), 0), 2147483648LL);
    EXPECT_THROW(StrToInt(QStringLiteral("1x")), EConvertError);
}

TEST(Conversions, Booleans)
{
    // In the rows that can be read def is the opposite of expected, so a pass proves that the text
    // decided. In the unreadable rows the two agree, and the empty text is tried with both
    // defaults.
    struct {
        const char* text;
        bool def;
        bool expected;
    } cases[] = {
        {"0", true, false},
        {"1", false, true},
        {"-1", false, true},
        {"2", false, true},
        {"true", false, true},
        {"TRUE", false, true},
        {"False", true, false},
        {"", true, true},
        {"", false, false},
        {"да", true, true},
        {"yes", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToBoolDef(QString::fromUtf8(c.text), c.def), c.expected) << c.text;
    EXPECT_EQ(BoolTo01Str(true), QStringLiteral("1"));
    EXPECT_EQ(BoolTo01Str(false), QStringLiteral("0"));
}

TEST(Conversions, MulDivRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(488, 20, 16), 610);
    EXPECT_EQ(MulDiv(400, 20, 16), 500);
    // 5 / 2 is 2.5 and goes up to 3; below, -2.5 goes down to -3, away from zero, while 7 / 3,
    // about 2.33, goes to the nearer 2.
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(7, 1, 3), 2);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

// back differs from text where reading loses the original spelling: a b is read as two items and
// comes back as a,b.
struct DelimitedCase {
    const char* text;
    QStringList items;
    const char* back; // the text written back from the items
};

TEST(StringList, CommaText)
{
    // A blank separates items too, so an item that holds a blank or a comma is written in quotes,
    // with inner quotes doubled. Empty text means no items, so a lone empty item has to be written
    // as a pair of quotes, while one among others needs none. A quote left open takes the rest of
    // the text.
    const DelimitedCase cases[] = {
        {"", {}, ""},
        {"a,b,c", {"a", "b", "c"}, "a,b,c"},
        {"a b", {"a", "b"}, "a,b"},
        {"\"a b\",c", {"a b", "c"}, "\"a b\",c"},
        {"a,,b", {"a", "", "b"}, "a,,b"},
        {"a,\"\",b", {"a", "", "b"}, "a,,b"},
        {"a,", {"a", ""}, "a,"},
        {",a", {"", "a"}, ",a"},
        {"\"\"", {""}, "\"\""},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {"  x ,  y  ", {"x", "y"}, "x,y"},
        {"\"1,2\",3", {"1,2", "3"}, "\"1,2\",3"},
        {"\"open", {"open"}, "open"},
        {"Счет,Тип счета", {"Счет", "Тип", "счета"}, "Счет,Тип,счета"},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetCommaText(QString::fromUtf8(c.text));
        EXPECT_EQ(list.ToStringList(), c.items) << c.text;
        EXPECT_EQ(list.CommaText(), QString::fromUtf8(c.back)) << c.text;
    }
    // A NUL character ends the text.
    TStringList list;
    list.SetCommaText(QStringLiteral("a,b") + QChar(0) + QStringLiteral(",c"));
    EXPECT_EQ(list.ToStringList(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    list.SetCommaText(QString(QChar(0)));
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, DelimitedTextStrictAndOtherDelimiters)
{
    TStringList list;
    list.Delimiter = QLatin1Char(';');
    list.StrictDelimiter = true;
    // Under StrictDelimiter blanks belong to the items: ACCOUNT ID stays whole and x keeps its
    // leading blank, and neither is quoted when written back.
    list.SetDelimitedText(QStringLiteral("DOCUMENTCLASS;ACCOUNT ID; x"));
    EXPECT_EQ(list.ToStringList(), (QStringList{"DOCUMENTCLASS", "ACCOUNT ID", " x"}));
    EXPECT_EQ(list.DelimitedText(), QStringLiteral("DOCUMENTCLASS;ACCOUNT ID; x"));

    list.StrictDelimiter = false;
    list.SetDelimitedText(QStringLiteral("a b;c"));
    EXPECT_EQ(list.ToStringList(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(list.DelimitedText(), QStringLiteral("a;b;c"));
}

TEST(StringList, TextAndNameValues)
{
    TStringList list;
    // Three kinds of line break are mixed, and the doubled one leaves an empty item at index 2.
    // Text() ends each line with CR LF, the last one too.
    list.SetText(QStringLiteral("a=1\r\nB=2\n\nc\rd=x=y"));
    EXPECT_EQ(list.ToStringList(), (QStringList{"a=1", "B=2", "", "c", "d=x=y"}));
    EXPECT_EQ(list.Text(), QStringLiteral("a=1\r\nB=2\r\n\r\nc\r\nd=x=y\r\n"));
    EXPECT_EQ(list.Names(0), QStringLiteral("a"));
    EXPECT_EQ(list.Names(3), QString());
    EXPECT_EQ(list.Values(QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_EQ(list.Values(QStringLiteral("D")), QStringLiteral("x=y"));
    EXPECT_EQ(list.Values(QStringLiteral("zz")), QString());
    EXPECT_EQ(list.IndexOfName(QStringLiteral("C")), -1);
    // Lines of every length around the scan's blocks of eight, under each break.
    for (const QString& brk : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
        QStringList lines;
        // Lengths 0 to 19 put the break before, on and after positions 8 and 16; tail has no break
        // after it, so the end of the text must close the last line.
        for (int len = 0; len <= 19; ++len)
            lines << QString(len, len % 2 ? QLatin1Char('y') : QLatin1Char('x'));
        TStringList split;
        split.SetText(lines.join(brk) + brk + QStringLiteral("tail"));
        EXPECT_EQ(split.ToStringList(), lines + QStringList{QStringLiteral("tail")}) << brk.size();
    }
    // The view reads as Values does, from the line itself.
    for (const char* name : {"a", "b", "D", "zz", "c", ""})
        EXPECT_EQ(list.ValueView(QString::fromLatin1(name)), list.Values(QString::fromLatin1(name))) << name;
    // The line is d=x=y, so its value starts two characters in. The view points into the list's
    // own string and must not outlive that line or a change to it.
    EXPECT_EQ(list.ValueView(QStringLiteral("d")).data(), list[4].constData() + 2);
    EXPECT_TRUE(list.ValueView(QStringLiteral("zz")).isNull());

    // The name is found without regard to case, and the line is rewritten with the spelling of the
    // call: a=1 becomes A=9.
    list.SetValues(QStringLiteral("A"), QStringLiteral("9"));
    EXPECT_EQ(list[0], QStringLiteral("A=9"));
    list.SetValues(QStringLiteral("new"), QStringLiteral("v"));
    EXPECT_EQ(list[list.Count() - 1], QStringLiteral("new=v"));
    list.SetValues(QStringLiteral("new"), QString());
    EXPECT_EQ(list.IndexOfName(QStringLiteral("new")), -1);

    TStringList cyr;
    cyr.SetText(QStringLiteral("Платеж=1"));
    EXPECT_EQ(cyr.IndexOfName(QStringLiteral("ПЛАТЕЖ")), 0);
}

TEST(StringList, NamesMatchWholeAndFirstWins)
{
    TStringList list;
    list.SetText(
        QStringLiteral("payorder.rule=1\npayorder=2\n=empty\npayorder.rule.x=3\nPAYORDER=4\nnoseparator\na=b=c"));
    const struct {
        const char* name;
        int index;
    } cases[] = {
        {"payorder", 1}, // not the longer name before it
        {"payorder.rule", 0}, // not the shorter one after it
        {"PayOrder.Rule.X", 3}, {"", 2}, {"payorder.ru", -1}, {"noseparator", -1}, {"a", 6},
        {"a=b", -1}, // a name ends at the first separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.IndexOfName(QString::fromUtf8(c.name)), c.index) << c.name;
    EXPECT_EQ(list.IndexOf(QStringLiteral("PAYORDER=2")), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("payorder=")), -1);
}

TEST(StringList, SortedListsAndChangeEvents)
{
    TStringList list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.SetSorted(true);
    list.Add(QStringLiteral("b"));
    list.Add(QStringLiteral("A"));
    list.Add(QStringLiteral("c"));
    list.Add(QStringLiteral("a")); // ignored duplicate
    EXPECT_EQ(list.ToStringList(), (QStringList{"A", "b", "c"}));
    EXPECT_EQ(list.IndexOf(QStringLiteral("B")), 1);
    // Four adds give three events, as the duplicate changes nothing.
    EXPECT_EQ(changes, 3);

    changes = 0;
    list.SetText(QStringLiteral("x\ny\nz"));
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(list.Get(7), EListError);
}

// Texts compare without regard to letter case exactly as Qt compares them: the same
// order and the same result, ASCII or not.
TEST(TextCompare, CaseInsensitiveAsQtCompares)
{
    std::vector<QString> texts
        = {QString(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("ab"), QStringLiteral("aB["),
            QStringLiteral("Z"), QStringLiteral("_"), QStringLiteral("@"), QStringLiteral("payorder.X"),
            QStringLiteral("PayOrder.x"), QStringLiteral("Бюджет"), QStringLiteral("бюджет"), QStringLiteral("бюджеТ1"),
            QStringLiteral("aЁ"), QStringLiteral("AЁ"), QStringLiteral("aё"), QStringLiteral("Straße"),
            QStringLiteral("STRASSE"), QString::fromUtf16(u"a\U0001D400"), QString::fromUtf16(u"A\U0001D41A"),
            // The Kelvin sign folds to an ASCII letter.
            QStringLiteral("sKy1"), QString::fromUtf16(u"s\u212Ay1"), QString::fromUtf16(u"s\u212Ay2")};
    // The seed is fixed, so each run compares the same texts and a failure can be repeated.
    std::mt19937 random(16);
    // Beside letters stand the characters just outside the letter ranges. [ and { differ by the
    // same bit as a capital and its small letter, so folding that ignores the range would call
    // them equal.
    const char alphabet[] = "aAbBzZ09_[]@`{~.";
    for (int i = 0; i < 400; ++i) {
        QString t;
        for (int n = int(random() % 5); n > 0; --n)
            t += QLatin1Char(alphabet[random() % (sizeof alphabet - 1)]);
        texts.push_back(t);
    }
    for (const QString& a : texts)
        for (const QString& b : texts) {
            // The loops cover both orders of each pair, and the number itself is compared, not
            // just its sign. ASSERT stops at the first mismatch instead of reporting thousands.
            const int qt = a.compare(b, Qt::CaseInsensitive);
            ASSERT_EQ(CompareText(a, b), qt) << a.toStdString() << " / " << b.toStdString();
            ASSERT_EQ(SameText(a, b), qt == 0) << a.toStdString() << " / " << b.toStdString();
        }
}

} // namespace
