// The character replacement list: its stored form, the duplicate refusal and the
// tolerance of damaged stored values.
#include "pages/paydoc/OutPayOrderParams_ConvertChars.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace OutPayOrderParams_Form;
using Ndatastore::TNDataStore;

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Writes each row as source, ">" and replacement, in store order, so one comparison checks count,
// order and content. The pair № and N becomes "№>N".
QStringList Rows(const TNDataStore& store)
{
    QStringList rows;
    for (int i = 0; i < store.GetRecordCount(); ++i)
        rows << store.GetFieldText(i, QStringLiteral("SOURCECHAR")) + QLatin1Char('>')
                + store.GetFieldText(i, QStringLiteral("CONVERTEDCHAR"));
    return rows;
}

// Adds through the store's own AddRow, so a refused duplicate leaves this helper as an exception.
// The store must have been through SetupConvertCharsStore first.
void Add(TNDataStore& store, const QString& source, const QString& converted)
{
    store.AddRow({QStringLiteral("SOURCECHAR"), QStringLiteral("CONVERTEDCHAR")}, {source, converted});
}

} // namespace

TEST(ConvertChars, EmptyListIsTheEmptyRootElement)
{
    TNDataStore store;
    SetupConvertCharsStore(store);
    // Empty text is a valid stored value and loads as no rows, without an exception.
    ConvertCharsFromXML(store, QString());
    EXPECT_EQ(store.GetRecordCount(), 0);
    // An empty list is saved as the bare root element, not as an empty string.
    EXPECT_EQ(ConvertCharsToXML(store), QStringLiteral("<payorder.convertchars/>"));
}

TEST(ConvertChars, RoundTripKeepsRowsAndEscapesTheQuote)
{
    TNDataStore store;
    SetupConvertCharsStore(store);
    Add(store, QStringLiteral("№"), QStringLiteral("N"));
    Add(store, QStringLiteral("«"), QStringLiteral("\""));
    Add(store, QStringLiteral("&"), QStringLiteral("&")); // a rule may keep its character
    const QString saved = ConvertCharsToXML(store);
    // Compared as one string, which fixes the row order, the attribute order and the escaping of
    // the quote and the ampersand.
    EXPECT_EQ(saved,
        QStringLiteral("<payorder.convertchars>"
                       "<payorder.convertchar SOURCECHAR=\"№\" CONVERTEDCHAR=\"N\"/>"
                       "<payorder.convertchar SOURCECHAR=\"«\" CONVERTEDCHAR=\"&quot;\"/>"
                       "<payorder.convertchar SOURCECHAR=\"&amp;\" CONVERTEDCHAR=\"&amp;\"/>"
                       "</payorder.convertchars>"));

    // A second store, so its rows can come only from the saved text. Saving it once more has to
    // give the same string.
    TNDataStore again;
    SetupConvertCharsStore(again);
    ConvertCharsFromXML(again, saved);
    EXPECT_EQ(Rows(again), (QStringList{QStringLiteral("№>N"), QStringLiteral("«>\""), QStringLiteral("&>&")}));
    EXPECT_EQ(ConvertCharsToXML(again), saved);
}

TEST(ConvertChars, SecondRuleForACharacterIsRefused)
{
    TNDataStore store;
    SetupConvertCharsStore(store);
    Add(store, QStringLiteral("№"), QStringLiteral("N"));
    // The first pass repeats the rule exactly and the second gives another replacement. Both are
    // refused, so the source character alone decides what counts as a duplicate.
    for (const QString& converted : {QStringLiteral("N"), QStringLiteral("#")}) {
        try {
            Add(store, QStringLiteral("№"), converted);
            ADD_FAILURE() << "duplicate accepted";
        } catch (const vcl::Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Замена для этого символа уже задана."));
        }
    }
    // Changing another row to a listed character is refused the same way.
    Add(store, QStringLiteral("«"), QStringLiteral("\""));
    // Row 1 is the second row, the one for «. Changing its source to № would clash with row 0.
    EXPECT_THROW(store.SetValue(1, QStringLiteral("SOURCECHAR"), QStringLiteral("№")), EConvertCharDuplicate);
    // The refused additions left no row behind, and the refused change left « in place.
    EXPECT_EQ(Rows(store), (QStringList{QStringLiteral("№>N"), QStringLiteral("«>\"")}));
}

TEST(ConvertChars, StoredValuesThatAreOddStillLoad)
{
    // Each case pairs a stored text with the rows it must give. Unreadable text gives none. Rules
    // are found by element name under any root and at any depth, so "a>b" and "c>d" both load from
    // the nested list. In the last case the second rule for "a" is dropped silently, and "e>f"
    // after it still loads.
    const struct {
        const char* title;
        const char* stored;
        QStringList rows;
    } cases[] = {
        {"not XML", "<payorder.convertchars><payorder.convertchar", {}},
        {"plain text", "abc", {}},
        {"rows under another root and deeper",
            "<list><payorder.convertchar SOURCECHAR=\"a\" CONVERTEDCHAR=\"b\"/>"
            "<group><payorder.convertchar SOURCECHAR=\"c\" CONVERTEDCHAR=\"d\"/></group></list>",
            {"a>b", "c>d"}},
        {"other elements are ignored",
            "<payorder.convertchars><rule SOURCECHAR=\"x\" CONVERTEDCHAR=\"y\"/></payorder.convertchars>", {}},
        {"a repeated character keeps its first rule",
            "<payorder.convertchars><payorder.convertchar SOURCECHAR=\"a\" CONVERTEDCHAR=\"b\"/>"
            "<payorder.convertchar SOURCECHAR=\"a\" CONVERTEDCHAR=\"c\"/>"
            "<payorder.convertchar SOURCECHAR=\"e\" CONVERTEDCHAR=\"f\"/></payorder.convertchars>",
            {"a>b", "e>f"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A new store for each case, so rows of one case cannot clash with those of the next.
        TNDataStore store;
        SetupConvertCharsStore(store);
        ConvertCharsFromXML(store, QString::fromUtf8(c.stored));
        EXPECT_EQ(Rows(store), c.rows);
    }
}

TEST(ConvertChars, ALoadReplacesTheRowsOfTheLastOne)
{
    TNDataStore store;
    SetupConvertCharsStore(store);
    ConvertCharsFromXML(store,
        QStringLiteral("<payorder.convertchars><payorder.convertchar SOURCECHAR=\"a\" "
                       "CONVERTEDCHAR=\"b\"/></payorder.convertchars>"));
    // The same source character as in the first load, on purpose: if the old row were still there,
    // the new one would count as a repeat and be dropped, leaving "a>b" instead of "a>c".
    ConvertCharsFromXML(store,
        QStringLiteral("<payorder.convertchars><payorder.convertchar SOURCECHAR=\"a\" "
                       "CONVERTEDCHAR=\"c\"/></payorder.convertchars>"));
    EXPECT_EQ(Rows(store), QStringList{QStringLiteral("a>c")});
    // Loading empty text clears the list too, rather than leaving the last rows.
    ConvertCharsFromXML(store, QString());
    EXPECT_EQ(ConvertCharsToXML(store), QStringLiteral("<payorder.convertchars/>"));
}
