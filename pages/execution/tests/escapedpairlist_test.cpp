// The escaped pair list through both variants: what a store writes, and what a stored
// text reads back as.
#include "pages/execution/Escapedpairlist.h"

#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/runtime/zuutils.h"

#include <gtest/gtest.h>

using namespace Escapedpairlist;
using Ndatastore::TNFieldType;

namespace {

// Builds the treasury shape: two integer key fields, then the text. Field order matters, because
// Rows prints by position, so "11;2=a" is expected as "11|2|a".
void MakeTreasury(Ndatastore::TNDataStore& s)
{
    s.AddFieldDef("DOCUMENTCLASS", TNFieldType::ftInteger);
    s.AddFieldDef("ACCTYPE", TNFieldType::ftInteger);
    s.AddFieldDef("RULE", TNFieldType::ftString, 1000);
    s.SetKeyFields("DOCUMENTCLASS;ACCTYPE");
    s.Activate();
}

// Here a single number is the whole key, so "7=40201" is expected as "7|40201" with no ';' part.
void MakeTfo(Ndatastore::TNDataStore& s)
{
    s.AddFieldDef("ESTIMATE_ID", TNFieldType::ftLargeint);
    s.AddFieldDef("ACCOUNT", TNFieldType::ftString, 40);
    s.SetKeyFields("ESTIMATE_ID");
    s.Activate();
}

// Rows as "a|b|c" texts, fields in store order.
QStringList Rows(const Ndatastore::TNDataStore& s)
{
    // A field with no value adds an empty text, so a row with three empty fields shows as "||" and
    // can be told from no row at all.
    QStringList rows;
    for (int r = 0; r < s.GetRecordCount(); ++r) {
        QStringList f;
        for (int i = 0; i < s.FieldCount(); ++i)
            f << s.GetFieldText(r, i);
        rows << f.join('|');
    }
    return rows;
}

} // namespace

TEST(EscapedPairList, EscapesPerVariant)
{
    // A lone '%' is left as it is by both variants, while '#' is replaced in the treasury one
    // alone.
    EXPECT_EQ(EscapePairValue("a,b=c#d%e", TPairVariant::Treasury), QStringLiteral("a%comma%b%eq%c%grid%d%e"));
    EXPECT_EQ(EscapePairValue("a,b=c#d%e", TPairVariant::Tfo), QStringLiteral("a%comma%b%eq%c#d%e"));
    // Treasury reading accepts more than its writing produces: %dollar% also becomes '=', though
    // '=' is written as %eq%.
    EXPECT_EQ(UnescapePairValue("%comma%%eq%%grid%%dollar%", TPairVariant::Treasury), QStringLiteral(",=#="));
    EXPECT_EQ(UnescapePairValue("%comma%%eq%%grid%%dollar%", TPairVariant::Tfo), QStringLiteral(",=%grid%%dollar%"));
}

TEST(EscapedPairList, StoredTextsReadAsRows)
{
    // The variants differ on an empty entry between two commas: treasury gives a row of empty
    // fields, Tfo gives no row. A treasury key with one part fills the last key field, so "5=rule"
    // sets ACCTYPE to 5 and leaves DOCUMENTCLASS empty.
    const struct {
        TPairVariant variant;
        const char* text;
        QStringList rows;
    } cases[] = {
        {TPairVariant::Treasury, "", {}},
        {TPairVariant::Treasury, "11;2=%comma%%eq%%grid%", {"11|2|,=#"}},
        {TPairVariant::Treasury, "11;2= \"Кому\" ", {"11|2| \"Кому\" "}},
        {TPairVariant::Treasury, "11;2=", {"11|2|"}},
        {TPairVariant::Treasury, "11;2=a,,12;3=b", {"11|2|a", "||", "12|3|b"}},
        {TPairVariant::Treasury, "11;2=x%comma%y%dollar%z", {"11|2|x,y=z"}},
        {TPairVariant::Treasury, "5=rule", {"|5|rule"}},
        // A row repeating an earlier key is skipped; the first one holds.
        {TPairVariant::Treasury, "11;2=first,11;2=second,11;3=third", {"11|2|first", "11|3|third"}},
        // A part that is not a number stays empty; the rule is kept.
        {TPairVariant::Treasury, "11;x=kept", {"11||kept"}},
        {TPairVariant::Tfo, "", {}},
        {TPairVariant::Tfo, "7=40201,,8=#1", {"7|40201", "8|#1"}},
        {TPairVariant::Tfo, "7=", {"7|"}},
        {TPairVariant::Tfo, "7=a%comma%b", {"7|a,b"}},
        // Quotes read back as they stand (the reader doubles them like the treasury one).
        {TPairVariant::Tfo, "7=\"40\"201", {"7|\"40\"201"}},
        {TPairVariant::Tfo, "7=a,7=b", {"7|a"}},
        {TPairVariant::Tfo, "abc=a", {"|a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new store for each case, as keys left from an earlier one would make later rows look
        // like repeats.
        Ndatastore::TNDataStore s;
        c.variant == TPairVariant::Treasury ? MakeTreasury(s) : MakeTfo(s);
        Zuutils::TStringValueList values;
        values.SetValue("k", QString::fromUtf8(c.text));
        // Key parts that are not numbers must not throw. A failure here ends the test, so later
        // cases do not run.
        ASSERT_NO_THROW(ReadPairList(values, "k", s, c.variant));
        EXPECT_EQ(Rows(s), c.rows);
    }
}

TEST(EscapedPairList, WrittenTextReadsBackUnchanged)
{
    Ndatastore::TNDataStore s;
    MakeTreasury(s);
    s.AddRow({11, 2, QStringLiteral("Получатель: %NAME%, счет=#1")});
    // The empty first key must still write its ';', giving ";3=", so that 3 returns to ACCTYPE.
    // The outer spaces and quotes must survive too.
    s.AddRow({QVariant(), 3, QStringLiteral(" \"в кавычках\" ")});
    Ndataset::TNDataSet ds;
    ds.SetDataStore(&s);
    ds.Open();
    Zuutils::TStringValueList values;
    WritePairList(ds, "ufk.dstrecnamerulepaydetail", values, TPairVariant::Treasury);
    // %NAME% passes through unescaped, since it is none of the known marks.
    EXPECT_EQ(values.GetValue("ufk.dstrecnamerulepaydetail"),
        QStringLiteral("11;2=Получатель: %NAME%%comma% счет%eq%%grid%1,;3= \"в кавычках\" "));
    Ndatastore::TNDataStore back;
    MakeTreasury(back);
    ReadPairList(values, "ufk.dstrecnamerulepaydetail", back, TPairVariant::Treasury);
    EXPECT_EQ(Rows(back), Rows(s));

    Ndatastore::TNDataStore t;
    MakeTfo(t);
    t.AddRow({7, QStringLiteral("40201#1")});
    EXPECT_EQ(PairListText(t, TPairVariant::Tfo), QStringLiteral("7=40201#1"));
}
