/*
 * Checks the typed row store by itself: the unique key, row ids, value conversion, change
 * listeners, index searches, and rows read from and written to XML. Many tests run a table of
 * cases against a fresh store per case, with SCOPED_TRACE naming the case that failed, and
 * MessageOf turns an expected exception into text to compare. IndexLookup shares one filled store
 * layout among the index tests, and XmlStore pairs a store with a document. One long test applies
 * the same random changes to the store and to a plain vector and compares the two after each step.
 */
#include "platform/kernel/data/ndataerrors.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/kernel/data/tests/fixtures.h"
#include "platform/kernel/nerror.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

using namespace Ndatastore;
using datatest::DefineRuleRow;
using datatest::MessageOf;

namespace {

// The text expected when the store refuses a repeated key by itself, either because no handler is
// set or because the handler returned without throwing.
const QString kDefaultViolation = QStringLiteral("Запись с такими значениями ключевых полей уже существует.");

// Builds a row in the column order of the rule store: index 0 is the account, 1 the rule, 2
// ACCTYPE, 3 DOCUMENTCLASS, 4 ACCOUNT_ID, 5 MBT_FLAG. Tests below address values by these numbers.
// Arguments left out become invalid variants, which the store keeps as null.
QVector<QVariant> Rule(const QVariant& account, const QString& rule, const QString& acctype, const QString& docclass,
    const QVariant& accountId = {}, const QVariant& mbt = {})
{
    return {account, rule, acctype, docclass, accountId, mbt};
}

} // namespace

// Adding, updating and deleting rows, with and without key fields, with and without a
// violation handler.
TEST(DataStore, RowChangesAgainstTheUniqueKey)
{
    // One change made to a store that already holds two rows. The message is null when the change
    // must be accepted, "default" for the store's own text, and otherwise the text the handler
    // throws.
    struct Case {
        const char* name;
        const char* keyFields;
        bool handler;
        std::function<void(TNDataStore&)> act;
        const char* message; // nullptr: accepted
        int rowsAfter;
    };
    // The seeded rows have ACCTYPE, DOCUMENTCLASS and ACCOUNT_ID 1, 11, 5 and 2, 12, 6, both with
    // rule "r" and no account. The split case compares "r" with "1" against "r1" with "": joined
    // without a boundary, both would read "r1". The text "5" given for ACCOUNT_ID collides with
    // the number 5 because values are converted to the field's type before keys are compared.
    const Case cases[] = {
        {"no key: equal rows accepted", "", false, [](TNDataStore& s) { s.AddRow(Rule({}, "r", "1", "11")); }, nullptr,
            3},
        {"key: a new row repeating a key, no handler", "DOCUMENTCLASS;ACCTYPE", false,
            [](TNDataStore& s) { s.AddRow(Rule({}, "other", "1", "11")); }, "default", 2},
        {"key: a new row repeating a key, handler raises", "DOCUMENTCLASS;ACCTYPE", true,
            [](TNDataStore& s) { s.AddRow(Rule({}, "other", "1", "11")); }, "Данное правило уже существует.", 2},
        {"key: a new row with another key", "DOCUMENTCLASS;ACCTYPE", false,
            [](TNDataStore& s) { s.AddRow(Rule({}, "r", "2", "11")); }, nullptr, 3},
        {"key: updating a row in place with its own key", "DOCUMENTCLASS;ACCTYPE", true,
            [](TNDataStore& s) { s.SetValue(0, "RULE", "changed"); }, nullptr, 2},
        {"key: updating a row onto another row's key", "DOCUMENTCLASS;ACCTYPE", true,
            [](TNDataStore& s) {
                // Each write is checked separately. The first turns row 1's key from 12 and 2 into
                // 12 and 1, which is free; the second would make it 11 and 1, the key of row 0,
                // and is refused.
                s.SetValue(1, "ACCTYPE", "1");
                s.SetValue(1, "DOCUMENTCLASS", "11");
            },
            "Данное правило уже существует.", 2},
        {"key: updating a row onto another row's key, no handler", "DOCUMENTCLASS;ACCTYPE", false,
            [](TNDataStore& s) { s.UpdateRow(1, Rule({}, "x", "1", "11")); }, "default", 2},
        {"key: empty text equals null", "ACCOUNT;DOCUMENTCLASS", false,
            [](TNDataStore& s) { s.AddRow(Rule(QString(""), "x", "9", "11")); }, "default", 2},
        {"key: the same characters split otherwise between the fields are another key", "RULE;ACCTYPE", false,
            [](TNDataStore& s) { s.AddRow(Rule({}, "r1", "", "11")); }, nullptr, 3},
        {"key: a text and a number, both equal", "DOCUMENTCLASS;ACCOUNT_ID", false,
            [](TNDataStore& s) { s.AddRow(Rule({}, "x", "9", "11", QString("5"))); }, "default", 2},
        {"key: integer key, equal number", "ACCOUNT_ID", false,
            [](TNDataStore& s) { s.AddRow(Rule({}, "x", "9", "99", QString("5"))); }, "default", 2},
        {"key: deleting frees the key", "DOCUMENTCLASS;ACCTYPE", false,
            [](TNDataStore& s) {
                // The new row takes the key the deleted row had, so the key entry must go together
                // with the row.
                s.DeleteRow(0);
                s.AddRow(Rule({}, "again", "1", "11"));
            },
            nullptr, 2},
        {"key: clear frees every key", "DOCUMENTCLASS;ACCTYPE", false,
            [](TNDataStore& s) {
                // Both seeded keys are added again, so Clear has to empty the key as well as the
                // rows.
                s.Clear();
                s.AddRow(Rule({}, "again", "1", "11"));
                s.AddRow(Rule({}, "again", "2", "12"));
            },
            nullptr, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TNDataStore s;
        DefineRuleRow(s);
        // The key is set before rows arrive, so the seeded rows go through the same check. An
        // empty list means no key, and equal rows are then allowed.
        s.SetKeyFields(c.keyFields);
        s.AddRow(Rule({}, "r", "1", "11", 5));
        s.AddRow(Rule({}, "r", "2", "12", 6));
        if (c.keyFields[0] == 0)
            s.AddRow(Rule({}, "r", "1", "11", 5)); // no key: a repeat is fine
        const int before = s.GetRecordCount();
        // A copy taken before the change, so the later comparison shows whether a refused change
        // touched the row holding the key.
        const QVector<QVariant> row0 = s.GetRowValues(0);
        // The violation is copied out of the handler because the reference passed in is good only
        // during the call. Later checks read its row number and not its NewValues pointer.
        std::optional<TNIndexViolation> seen;
        if (c.handler)
            s.OnIndexViolation = [&](TNDataStore&, const TNIndexViolation& v) {
                seen = v;
                throw vcl::Exception(QStringLiteral("Данное правило уже существует."));
            };
        const QString msg = MessageOf([&] { c.act(s); });
        if (!c.message) {
            EXPECT_EQ(msg, "<no exception>");
        } else {
            EXPECT_EQ(msg, QString(c.message) == "default" ? kDefaultViolation : QString(c.message));
            EXPECT_EQ(s.GetRecordCount(), before) << "a refused change leaves the rows";
            EXPECT_EQ(s.GetRowValues(0), row0);
            if (c.handler) {
                ASSERT_TRUE(seen.has_value());
                // The colliding changes in the handler cases all aim at key 11 and 1, which
                // belongs to row 0.
                EXPECT_EQ(seen->ExistingRow, 0) << "the handler sees the row holding the key";
            }
        }
        if (c.keyFields[0] != 0 || c.message) {
            EXPECT_EQ(s.GetRecordCount(), c.rowsAfter);
        }
    }
}

TEST(DataStore, HandlerThatReturnsStillRefusesTheRepeat)
{
    TNDataStore s;
    DefineRuleRow(s);
    s.SetKeyFields("DOCUMENTCLASS");
    int calls = 0;
    // A handler can replace the message by throwing, but it cannot permit the repeat: when it
    // returns, the store still throws its own error.
    s.OnIndexViolation = [&](TNDataStore&, const TNIndexViolation& v) {
        ++calls;
        // -1 says that a new row is being added, so there is no existing row under change. The new
        // values are reached through the pointer, where index 1 is the rule text.
        EXPECT_EQ(v.ChangedRow, -1);
        ASSERT_NE(v.NewValues, nullptr);
        EXPECT_EQ((*v.NewValues)[1].toString(), "second");
    };
    s.AddRow(Rule({}, "first", "1", "11"));
    EXPECT_EQ(MessageOf([&] { s.AddRow(Rule({}, "second", "1", "11")); }), kDefaultViolation);
    EXPECT_EQ(calls, 1);
    s.OnIndexViolation = nullptr;
    // With no handler the error type is ENError, which callers can catch apart from the exceptions
    // that handlers throw.
    EXPECT_THROW(s.AddRow(Rule({}, "third", "1", "11")), Nerror::ENError);
    EXPECT_EQ(s.GetRecordCount(), 1);
}

TEST(DataStore, RowIdsStayWithTheirRows)
{
    TNDataStore s;
    DefineRuleRow(s);
    s.AddRow(Rule({}, "a", "1", "1"));
    s.AddRow(Rule({}, "b", "1", "2"));
    s.AddRow(Rule({}, "c", "1", "3"));
    // Ids are read before the deletion. Removing row 0 moves "b" from 1 to 0 and "c" from 2 to 1,
    // and each must keep its id so that a holder of an id can find the row again.
    const int64_t idB = s.GetRowID(1), idC = s.GetRowID(2);
    s.DeleteRow(0);
    EXPECT_EQ(s.GetRowID(0), idB);
    EXPECT_EQ(s.FindRowByID(idC), 1);
    // An id that no row has answers -1, whereas a row number out of range, as in the last check,
    // throws.
    EXPECT_EQ(s.FindRowByID(12345), -1);
    const int d = s.AddRow(Rule({}, "d", "1", "4"));
    EXPECT_NE(s.GetRowID(d), idB);
    EXPECT_NE(s.GetRowID(d), idC);
    EXPECT_THROW(s.GetRowID(7), vcl::EListError);
}

TEST(DataStore, ValuesConvertToTheFieldType)
{
    TNDataStore s;
    s.AddFieldDef("N", TNFieldType::ftInteger);
    s.AddFieldDef("BIG", TNFieldType::ftLargeint);
    s.AddFieldDef("D", TNFieldType::ftDate);
    s.AddFieldDef("T", TNFieldType::ftString, 10);
    // The large number is 2^53 + 1, which a double cannot hold; a conversion through floating
    // point would give 9007199254740992. The text has 20 characters against a declared size of 10,
    // so the size does not cut values.
    const int r = s.AddRow(
        {QString("42"), QString("9007199254740993"), QString("2024-02-29"), QString("текст длиннее десяти")});
    EXPECT_EQ(s.GetValue(r, "N").toInt(), 42);
    EXPECT_EQ(s.GetValue(r, "BIG").toLongLong(), 9007199254740993LL);
    EXPECT_EQ(s.GetValue(r, "D").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(s.GetFieldText(r, "T"), "текст длиннее десяти") << "a longer text is kept whole";
    s.SetValue(r, "N", QString(""));
    EXPECT_TRUE(s.IsNull(r, 0)) << "an empty text makes a number null";
    EXPECT_THROW(s.SetValue(r, "N", QString("abc")), vcl::EConvertError);
    // One above the largest 32-bit integer, 2147483647. It must be refused, not wrapped to a
    // negative number.
    EXPECT_THROW(s.SetValue(r, "N", QString("2147483648")), vcl::EConvertError);
    EXPECT_THROW(s.SetValue(r, "D", QString("31.02.2024")), vcl::EConvertError);
    // The refused 31 February left the earlier date in place. Dates are accepted in ISO form and
    // read back as day, month and year with dots.
    EXPECT_EQ(s.GetFieldText(r, "D"), "29.02.2024");
    s.SetValue(r, "D", QString("2024-03-01"));
    EXPECT_EQ(s.GetFieldText(r, "D"), "01.03.2024");
    EXPECT_THROW(s.GetValue(r, "NOPE"), EDatabaseError);
}

// A row from views holds what AddRow makes of the same values as a qint64 or the
// text's QString::fromUtf8, for every kind of field; a refused one leaves nothing.
TEST(DataStore, RowsFromViewsHoldWhatAddRowMakesOfTheirValues)
{
    // Both stores get their definitions from one lambda, so any difference between them comes from
    // the way the rows were added.
    const auto define = [](TNDataStore& s) {
        s.AddFieldDef("I", TNFieldType::ftInteger);
        s.AddFieldDef("BIG", TNFieldType::ftLargeint);
        s.AddFieldDef("T", TNFieldType::ftString, 5);
        s.AddFieldDef("M", TNFieldType::ftMemo);
        s.AddFieldDef("F", TNFieldType::ftFloat);
        s.AddFieldDef("D", TNFieldType::ftDate);
        s.AddFieldDef("B", TNFieldType::ftBoolean);
        s.SetKeyFields("BIG");
    };
    using V = TNValueView;
    // Not all of these bytes are valid UTF-8, so the two paths must also agree on how they replace
    // what cannot be decoded. The array has to outlive the rows below, since a view does not own
    // its text.
    const QByteArray bad("\xD0 \xED\xA0\x80 \xEF\xBB\xBF");
    // The rows mix kinds on purpose: text for number fields, numbers for text fields, explicit
    // nulls. The last row has two values for seven fields, so the rest must come out the same as
    // in a short AddRow.
    const std::vector<std::vector<V>> rows = {
        {V::Of(qint64(12)), V::Of(qint64(1) << 40), V::Of(QUtf8StringView("длинный текст")), V::Of(QUtf8StringView("")),
            V::Of(QUtf8StringView("1,5")), V::Of(QUtf8StringView("2024-02-29")), V::Of(QUtf8StringView("1"))},
        {V::Of(QUtf8StringView("-7")), V::Of(QUtf8StringView("40")), V::Of(qint64(5)),
            V::Of(QUtf8StringView(bad.constData(), bad.size())), V::Of(qint64(3)), V{}, V::Of(qint64(0))},
        {V{}, V::Of(qint64(-1))},
    };
    TNDataStore views, variants;
    define(views);
    define(variants);
    for (const auto& row : rows) {
        // Rebuilds each view as the variant a caller of AddRow would pass: an invalid one for
        // null, a qint64 for a number, decoded text otherwise.
        QVector<QVariant> values;
        for (const V& v : row)
            values << (v.kind == V::Kind::Null  ? QVariant()
                    : v.kind == V::Kind::Number ? QVariant(qint64(v.number))
                                                : QVariant(QString::fromUtf8(v.text.data(), v.text.size())));
        EXPECT_EQ(views.AddRowOfViews(row.data(), int(row.size())), variants.AddRow(values));
    }
    ASSERT_EQ(views.GetRecordCount(), 3);
    for (int r = 0; r < 3; ++r)
        for (int f = 0; f < views.FieldCount(); ++f) {
            EXPECT_EQ(views.GetValue(r, f), variants.GetValue(r, f)) << r << "/" << f;
            // The stored type is compared separately because variants of different numeric types
            // can compare equal.
            EXPECT_EQ(views.GetValue(r, f).metaType(), variants.GetValue(r, f).metaType()) << r << "/" << f;
        }
    EXPECT_EQ(views.GetFieldText(1, "M"), QString::fromUtf8(bad));
    EXPECT_EQ(views.TextLength(), variants.TextLength());

    // A repeated key and a text that is no number of its field: refused, nothing kept.
    const quint64 text = views.TextLength();
    // The key field BIG already holds 40 from the second row, where it was given as the text "40";
    // the number 40 must be seen as the same key.
    const V repeated[] = {V{}, V::Of(qint64(40)), V::Of(QUtf8StringView("x"))};
    EXPECT_THROW(views.AddRowOfViews(repeated, 3), Nerror::ENError);
    // Key 41 is free, so the refusal can come only from "abc" in the integer field.
    const V notANumber[] = {V::Of(QUtf8StringView("abc")), V::Of(qint64(41)), V::Of(QUtf8StringView("x"))};
    EXPECT_THROW(views.AddRowOfViews(notANumber, 3), vcl::EConvertError);
    // The fault is in the fifth value, "z" for a float field, after the texts "x" and "y" have
    // been given for earlier fields. This is the case where a half-built row could leave something
    // behind.
    const V misplaced[] = {
        V{}, V::Of(qint64(42)), V::Of(QUtf8StringView("x")), V::Of(QUtf8StringView("y")), V::Of(QUtf8StringView("z"))};
    EXPECT_THROW(views.AddRowOfViews(misplaced, 5), vcl::EConvertError);
    EXPECT_EQ(views.GetRecordCount(), 3);
    // The row count alone would miss texts stored for a row that was then refused, so the total
    // text length is compared too.
    EXPECT_EQ(views.TextLength(), text);
}

TEST(DataStore, FieldsDefinedAtRunTime)
{
    TNDataStore s;
    s.AddFieldDef("ID", TNFieldType::ftInteger);
    s.SetKeyFields("ID");
    s.AddRow({1});
    s.AddRow({2});
    EXPECT_EQ(s.GetFieldIndex("id"), 0) << "field names are found without letter case";
    // A shorter name, a longer one, and ones with a stray space or semicolon: the lookup must
    // compare whole names and not prefixes or trimmed ones.
    for (const char* other : {"I", "IDX", " ID", "ID;"})
        EXPECT_EQ(s.GetFieldIndex(other), -1) << other;
    // A rule column added while rows exist: rows gain a null value.
    const int f = s.AddFieldDef("INC_SRC_RULE", TNFieldType::ftString, 2);
    EXPECT_EQ(f, 1);
    EXPECT_TRUE(s.IsNull(0, f));
    s.SetValue(0, f, "1");
    EXPECT_THROW(s.AddFieldDef("inc_src_rule", TNFieldType::ftString, 2), EDatabaseError);
    // Dropping field 0 moves INC_SRC_RULE from index 1 to 0, so field numbers obtained earlier are
    // no longer valid. The value "1" has to move along with its field.
    EXPECT_TRUE(s.DropFieldDef("ID"));
    EXPECT_EQ(s.FieldCount(), 1);
    EXPECT_EQ(s.GetFieldText(0, 0), "1");
    // The key over a dropped field checks nothing.
    s.AddRow({QString("1")});
    // Two rows from the start plus this one. It repeats the text "1", which no key forbids once ID
    // is gone.
    EXPECT_EQ(s.GetRecordCount(), 3);

    // Deactivate drops the rows; the definitions stay and can be rebuilt.
    s.Deactivate();
    EXPECT_FALSE(s.Active());
    EXPECT_EQ(s.GetRecordCount(), 0);
    s.ClearFieldDefs();
    s.AddFieldDef("DOCUMENTCLASS_ID", TNFieldType::ftLargeint);
    s.AddFieldDef("DOCUMENTCLASS_CAPTION", TNFieldType::ftString, 255);
    s.SetKeyFields("DOCUMENTCLASS_ID");
    s.Activate();
    s.AddRow({118, QString("Заявка")});
    // The key named after the rebuild works on the new definitions; nothing of the old key over ID
    // may remain.
    EXPECT_EQ(MessageOf([&] { s.AddRow({118, QString("Другая")}); }), kDefaultViolation);
    s.AddFieldDef("Сумма", TNFieldType::ftString, 20);
    EXPECT_EQ(s.GetFieldIndex("СУММА"), 2) << "Cyrillic names are found without letter case too";
}

TEST(DataStore, ListenersMayComeAndGoWhileTold)
{
    // A listener removed before its turn is not told; one added while the store tells
    // hears the next change only; one removing itself leaves the others told.
    std::string heard; // outlives the store, which tells its end too
    int second = 0, third = 0;
    TNDataStore s;
    s.AddFieldDef("NAME", TNFieldType::ftString, 10);
    // On the first change this listener removes the third and adds a fourth. The exchange sets
    // `third` to 0, so that happens once. Listener 2 then hears the change and removes itself,
    // giving "12"; the next change reaches 1 and 4, giving "14".
    const int first = s.AddListener([&](const TNStoreChange&) {
        heard += '1';
        if (third) {
            s.RemoveListener(std::exchange(third, 0));
            s.AddListener([&](const TNStoreChange&) { heard += '4'; });
        }
    });
    second = s.AddListener([&](const TNStoreChange&) {
        heard += '2';
        s.RemoveListener(second);
    });
    third = s.AddListener([&](const TNStoreChange&) { heard += '3'; });
    s.AddRow({QString("a")});
    EXPECT_EQ(heard, "12");
    heard.clear();
    s.AddRow({QString("b")});
    EXPECT_EQ(heard, "14");
    // The first listener is removed between changes, leaving the fourth as the one still
    // registered.
    s.RemoveListener(first);
    heard.clear();
    s.AddRow({QString("c")});
    EXPECT_EQ(heard, "4");
}

TEST(DataStore, HeadValuesAndChangeNotifications)
{
    TNDataStore s;
    s.UseHeadData = true;
    // The test never writes this head value. The store keeps it in step with its rows, so it reads
    // 2 after two additions.
    s.AddHeadField("RECORD_COUNT", TNFieldType::ftInteger);
    s.AddFieldDef("NAME", TNFieldType::ftString, 255);
    std::vector<TNStoreChange> seen;
    int changed = 0;
    const int h = s.AddListener([&](const TNStoreChange& c) { seen.push_back(c); });
    // This hook stays set to the end, unlike the listener, which is why the two counts differ
    // below.
    s.OnDataStoreChanged = [&](TNDataStore&) { ++changed; };
    s.AddRow({QString("a")});
    s.AddRow({QString("b")});
    EXPECT_EQ(s.HeadValue("RECORD_COUNT").toInt(), 2);
    s.SetValue(1, 0, "c");
    s.DeleteRow(0);
    // Changes between BeginUpdate and EndUpdate are not told one by one. Listeners get a single
    // Reset and must read the rows anew, since they do not learn which were added.
    s.BeginUpdate();
    s.AddRow({QString("x")});
    s.AddRow({QString("y")});
    s.EndUpdate();
    s.RemoveListener(h);
    s.Clear();
    // Two additions, one change, one deletion and the batch reset make 5. Clear comes after the
    // listener is removed, so OnDataStoreChanged alone counts it and reaches 6.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].Kind, TNChangeKind::Added);
    EXPECT_EQ(seen[1].Row, 1);
    EXPECT_EQ(seen[2].Kind, TNChangeKind::Changed);
    EXPECT_EQ(seen[3].Kind, TNChangeKind::Deleted);
    EXPECT_EQ(seen[3].Row, 0);
    EXPECT_EQ(seen[4].Kind, TNChangeKind::Reset) << "a batch ends in one reset";
    EXPECT_EQ(changed, 6);
}

// The index lookups that find a store row by the key attributes of an element. The
// fixture: a store with an index over NUMBER;CODE and rows in an order that differs
// from the index order.
class IndexLookup : public ::testing::Test {
protected:
    // In index order the rows are 1, 2, 0, 3, so a position in the index mistaken for a store row
    // number gives a wrong caption.
    void SetUp() override
    {
        s.AddFieldDef("NUMBER", TNFieldType::ftString, 20);
        s.AddFieldDef("CODE", TNFieldType::ftString, 20);
        s.AddFieldDef("CAPTION", TNFieldType::ftString, 100);
        s.SetIndexFields("NUMBER;CODE");
        s.AddRow({QString("02"), QString("B"), QString("second B")});
        s.AddRow({QString("01"), QString("A"), QString("first A")});
        s.AddRow({QString("02"), QString("A"), QString("second A")});
        // A row whose NUMBER equals another row's CODE: a value compared against the
        // wrong field would find it.
        s.AddRow({QString("A"), QString("Z"), QString("trap")});
    }

    // The lookup a planning page does: the index over the key fields, then the keyed
    // search with the values of the attributes present, each bound to its own field.
    int FindRow(const QString& keyFields, const std::map<QString, QString>& attrs)
    {
        // The second argument ignores letter case in the field names; the third demands the whole
        // field list instead of leading fields.
        TNIndexDef* def = s.IndexDefs().FindKey(keyFields, true, true);
        if (!def)
            return -1;
        QStringList names, values;
        // An attribute that is missing is skipped in both lists together, so names and values stay
        // paired. With CODE alone present, its value is compared with CODE and not with the first
        // index field.
        for (const QString& name : keyFields.split(';')) {
            const auto it = attrs.find(name);
            if (it == attrs.end())
                continue;
            names << name;
            values << it->second;
        }
        int pos = -1;
        // Without a single key attribute there is nothing to search for, and the answer is -1 just
        // as for a key that is not found.
        if (values.isEmpty() || !def->FindByFieldValues(names, values, pos))
            return -1;
        // The search answers a position in index order; Get turns it into the store's row number.
        // Position 2, for instance, is row 0.
        return def->Get(pos);
    }

    TNDataStore s;
};

TEST_F(IndexLookup, FindKeyAnswersTheIndexOverTheFields)
{
    EXPECT_NE(s.IndexDefs().FindKey("NUMBER;CODE", true, true), nullptr);
    EXPECT_NE(s.IndexDefs().FindKey("number;code", true, true), nullptr);
    // Letter case matters here because the second argument is false, so the lower-case names do
    // not match.
    EXPECT_EQ(s.IndexDefs().FindKey("number;code", false, true), nullptr);
    EXPECT_EQ(s.IndexDefs().FindKey("NUMBER", true, true), nullptr) << "exact: the whole field list";
    EXPECT_NE(s.IndexDefs().FindKey("NUMBER", true, false), nullptr) << "leading fields";
    // The order of the fields is part of the index, so the same two fields reversed are a
    // different key.
    EXPECT_EQ(s.IndexDefs().FindKey("CODE;NUMBER", true, true), nullptr);
    EXPECT_EQ(s.IndexDefs().FindKey("CAPTION", true, false), nullptr);
}

TEST_F(IndexLookup, IndexOrderAndKeyedSearch)
{
    TNIndexDef* def = s.IndexDefs().FindKey("NUMBER;CODE", true, true);
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->Count(), 4);
    QStringList order;
    for (int p = 0; p < def->Count(); ++p)
        order << s.GetFieldText(def->Get(p), "CAPTION");
    // Sorted by NUMBER and then CODE: 01 A, 02 A, 02 B, A Z.
    EXPECT_EQ(order, QStringList({"first A", "second A", "second B", "trap"}));

    // A start value that no search answers, so a position that was never written would show.
    int pos = -7;
    EXPECT_TRUE(def->FindByKeyWithCheck({"02", "B"}, 1, pos));
    EXPECT_EQ(s.GetFieldText(def->Get(pos), "CAPTION"), "second B");
    // The second argument is the index of the last key field to compare. With 0 only NUMBER
    // counts, "B" is ignored, and the first of the equal entries is found, 02 A.
    EXPECT_TRUE(def->FindByKeyWithCheck({"02", "B"}, 0, pos)) << "leading field only";
    EXPECT_EQ(s.GetFieldText(def->Get(pos), "CAPTION"), "second A");
    EXPECT_FALSE(def->FindByKeyWithCheck({"02", "C"}, 1, pos));
    EXPECT_EQ(pos, -1);
    // Index 1 needs two values and one is given, so the search answers false instead of reading
    // past the list. An empty list with -1 is refused as well.
    EXPECT_FALSE(def->FindByKeyWithCheck({"02"}, 1, pos)) << "high index beyond the values";
    EXPECT_FALSE(def->FindByKeyWithCheck({}, -1, pos));
    // The index follows changes of the rows.
    s.SetValue(0, "CODE", "0");
    // Row 0 changed from 02 B to 02 0, so its entry moved ahead of 02 A. The same index pointer is
    // used on, and it must see the new order.
    EXPECT_TRUE(def->FindByKey({"02", "0"}, pos));
    EXPECT_EQ(def->Get(pos), 0);
    EXPECT_THROW(def->Get(99), vcl::EListError);
}

TEST_F(IndexLookup, RowByElementKey)
{
    struct Case {
        const char* name;
        const char* keys;
        std::map<QString, QString> attrs;
        const char* expected; // caption of the row found, nullptr for -1
    };
    // Where several rows match, the first in index order wins: NUMBER "02" alone finds "second A",
    // although "second B" comes first in the store. CODE "A" fits two rows and finds "first A".
    const Case cases[] = {
        {"both attributes present", "NUMBER;CODE", {{"NUMBER", "02"}, {"CODE", "A"}}, "second A"},
        {"no such key", "NUMBER;CODE", {{"NUMBER", "03"}, {"CODE", "A"}}, nullptr},
        {"no key attribute at all", "NUMBER;CODE", {{"CAPTION", "x"}}, nullptr},
        {"first attribute missing: CODE searched as CODE", "NUMBER;CODE", {{"CODE", "B"}}, "second B"},
        // With positional matching "A" would be compared with NUMBER and find "trap".
        {"first attribute missing, value that is another row's NUMBER", "NUMBER;CODE", {{"CODE", "A"}}, "first A"},
        {"only the first attribute", "NUMBER;CODE", {{"NUMBER", "02"}}, "second A"},
        {"key fields without an index", "CAPTION", {{"CAPTION", "trap"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = FindRow(c.keys, c.attrs);
        if (!c.expected)
            EXPECT_EQ(row, -1);
        else {
            // A fatal check, because the next line would use a negative row number to read the
            // caption.
            ASSERT_GE(row, 0);
            EXPECT_EQ(s.GetFieldText(row, "CAPTION"), c.expected);
        }
    }
}

TEST_F(IndexLookup, SearchByNameRefusesFieldsOutsideTheIndex)
{
    TNIndexDef* def = s.IndexDefs().FindKey("NUMBER;CODE", true, true);
    int pos = 0;
    EXPECT_FALSE(def->FindByFieldValues({"CAPTION"}, {"trap"}, pos));
    EXPECT_EQ(pos, -1);
    // Two names with one value cannot be paired, so the search is refused instead of matching on
    // NUMBER alone.
    EXPECT_FALSE(def->FindByFieldValues({"NUMBER", "CODE"}, {"02"}, pos));
}

TEST(DataStore, IntegerIndexComparesNumbers)
{
    TNDataStore s;
    s.AddFieldDef("BUDGET_ID", TNFieldType::ftLargeint);
    s.SetKeyFields("BUDGET_ID");
    // As texts these would sort 10, 100, 9. As numbers the order is 9, 10, 100, which the first
    // and last positions confirm.
    for (int v : {10, 9, 100})
        s.AddRow({v});
    TNIndexDef* def = s.IndexDefs().FindKey("BUDGET_ID", true, true);
    ASSERT_NE(def, nullptr);
    // Setting key fields also creates an index that can be found like any other, and this one is
    // unique.
    EXPECT_TRUE(def->Unique());
    EXPECT_EQ(s.GetFieldText(def->Get(0), 0), "9");
    EXPECT_EQ(s.GetFieldText(def->Get(2), 0), "100");
    int pos = 0;
    EXPECT_TRUE(def->FindByKey({"100"}, pos));
    EXPECT_EQ(s.GetFieldText(def->Get(pos), 0), "100");
    EXPECT_FALSE(def->FindByKey({"abc"}, pos)) << "a value not of the field's type finds nothing";
}

// ----- rows as XML elements -----
// A long run of changes against a plain model of the rows: every change the key
// refuses is one the model says repeats a key (an empty text the same as null), every
// row holds what the model says, and a row's values read without a copy follow its
// changes. Small value ranges make repeats, deletions and replaced texts frequent.
// Texts order as QString compares them, short or long: by UTF-16 unit, a prefix first.
TEST(DataStore, TextsOrderAsStringsCompare)
{
    TNDataStore s;
    s.AddFieldDef(QStringLiteral("T"), TNFieldType::ftString, 100);
    // The digit texts lie around eight characters and share prefixes: 1234567, 12345678,
    // 123456789, 12345679 is their ascending order. The surrogate pair begins with the unit D83D
    // and so sorts before FFFD, although its code point is the larger one.
    const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("a"), QStringLiteral("ab"),
        QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("Я"), QStringLiteral("я"), QStringLiteral("12345678"),
        QStringLiteral("123456789"), QStringLiteral("1234567"), QStringLiteral("12345679"),
        QString::fromUtf16(u"\xD83D\xDE00"), QString(QChar(0xFFFD)), QStringLiteral("%Получатель% длинный текст"),
        QStringLiteral("%Получатель%")};
    // A null QString is passed as an invalid variant to keep the first row null, while the second
    // row holds an empty text.
    for (const QString& t : texts)
        s.AddRow({t.isNull() ? QVariant() : QVariant(t)});
    const int n = int(std::size(texts));
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const int got = s.CompareRows(a, b, 0);
            if (texts[a].isNull() || texts[b].isNull())
                continue; // null before any text: the cells' own order
            const int c = QStringView(texts[a]).compare(QStringView(texts[b]));
            // CompareRows must answer exactly -1, 0 or 1, whereas Qt's compare promises only the
            // sign, so its result is reduced first. Pairs with a equal to b check that a text
            // equals itself.
            EXPECT_EQ(got, c < 0 ? -1 : (c > 0 ? 1 : 0)) << a << " " << b;
        }
}

TEST(DataStore, ManyChangesKeepRowsAndKeyAsAPlainListWould)
{
    TNDataStore s;
    DefineRuleRow(s);
    s.SetKeyFields("ACCTYPE;ACCOUNT_ID");
    // What the store should hold for one row. The vector keeps the store's row order, so index i
    // means the same row in both.
    struct ModelRow {
        int64_t id;
        QVector<QVariant> values;
    };
    std::vector<ModelRow> model;
    // The key as text: index 2 is ACCTYPE and 4 is ACCOUNT_ID. An invalid variant and an empty
    // text both give "", which is how null and empty come to count as the same key.
    const auto keyText = [](const QVector<QVariant>& v) {
        return v[2].toString() + QLatin1Char('|') + (v[4].isValid() ? v[4].toString() : QString());
    };
    // `skip` is the row being updated, which must not collide with itself; -1 skips none, as a new
    // row needs.
    const auto repeats = [&](const QVector<QVariant>& v, int skip) {
        for (size_t i = 0; i < model.size(); ++i)
            if (int(i) != skip && keyText(model[i].values) == keyText(v))
                return true;
        return false;
    };
    // A fixed seed gives the same run each time, so a failing step can be reached again. The
    // unsigned arithmetic wraps by definition, and the low 8 bits are dropped because they repeat
    // quickly in such a generator.
    uint32_t seed = 12345;
    const auto next = [&](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    const auto randomRow = [&] {
        // ACCTYPE becomes "0", "1", an empty text or null, and ACCOUNT_ID 0 to 4 or null. With
        // empty and null counted as one that is 3 times 6, or 18 different keys, so the store
        // never holds more than 18 rows and repeats come up often.
        const uint32_t type = next(4);
        const uint32_t id = next(6);
        return QVector<QVariant>{QString("40101%1").arg(next(1000)),
            QString("Правило %1 ").repeated(int(next(5)) + 1).arg(next(100)),
            type == 3 ? QVariant() : QVariant(type == 2 ? QString("") : QString::number(type)), QString("11"),
            id == 5 ? QVariant() : QVariant(int(id)), QVariant(int(next(2)))};
    };
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        // 0 adds a row, 1 replaces a whole row, 2 sets one field, 3 deletes. An empty model forces
        // an addition, since the others need a row.
        const uint32_t op = model.empty() ? 0 : next(4);
        const QVector<QVariant> values = randomRow();
        const int row = model.empty() ? -1 : int(next(uint32_t(model.size())));
        const int field = int(next(6));
        // The row as it would stand after the change, worked out in advance so that the model can
        // predict a refusal. An addition starts from the new values, which also avoids indexing
        // the model with -1 while it is empty.
        QVector<QVariant> changed = op == 0 ? values : model[size_t(row)].values;
        if (op == 1)
            changed = values;
        if (op == 2)
            changed[field] = values[field];
        // Decided before the store is touched, while the model still shows the old rows. A
        // deletion cannot repeat a key and is never expected to fail.
        const bool expectRefused = op != 3 && repeats(changed, op == 0 ? -1 : row);
        bool refused = false;
        try {
            // AddRow runs before push_back gets its argument, so a refused row throws first and
            // the model stays unchanged.
            if (op == 0)
                model.push_back({s.GetRowID(s.AddRow(values)), values});
            else if (op == 1)
                s.UpdateRow(row, values);
            else if (op == 2)
                s.SetValue(row, field, values[field]);
            else
                s.DeleteRow(row);
        } catch (const Nerror::ENError& e) {
            refused = true;
            EXPECT_EQ(e.Message(), kDefaultViolation);
        }
        ASSERT_EQ(refused, expectRefused);
        // A refused update leaves the model as it was, and the comparisons below then prove that
        // the store kept the old row too.
        if (!refused && (op == 1 || op == 2))
            model[size_t(row)].values = changed;
        if (op == 3)
            model.erase(model.begin() + row);
        ASSERT_EQ(s.GetRecordCount(), int(model.size()));
        // Ids are compared for all rows at each step, but values for one random row, and for all
        // rows at every 100th step. This keeps 3000 steps quick.
        const size_t probe = model.empty() ? 0 : next(uint32_t(model.size()));
        for (size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(s.GetRowID(int(i)), model[i].id);
            if (i != probe && step % 100)
                continue;
            // Numbers, texts and nulls as the model holds them.
            const QVector<QVariant>& row = s.RowValues(int(i));
            for (int f = 0; f < 6; ++f) {
                const QVariant& want = model[i].values[f];
                // Validity is compared first because a null and an empty text both read as "" and
                // would pass the text comparison.
                ASSERT_EQ(row[f].isValid(), want.isValid()) << i << " " << f;
                if (want.isValid()) {
                    ASSERT_EQ(row[f].toString(), want.toString()) << i << " " << f;
                }
            }
            ASSERT_EQ(s.FindRowByID(model[i].id), int(i));
        }
    }
    // The key still finds every row by its values.
    for (size_t i = 0; i < model.size(); ++i)
        EXPECT_EQ(s.FindKeyRow(s.GetRowValues(int(i))), int(i));
}

namespace {

// A store with one field of each type used in the XML tests, no key, and a single document that
// both parses the input and creates the output elements.
struct XmlStore {
    TNDataStore s;
    xml::Document doc;
    XmlStore()
    {
        s.AddFieldDef("ACCOUNT", TNFieldType::ftString, 255);
        s.AddFieldDef("RULE", TNFieldType::ftString, 255);
        s.AddFieldDef("ACCOUNT_ID", TNFieldType::ftInteger);
        s.AddFieldDef("BUDGET_ID", TNFieldType::ftLargeint);
        s.AddFieldDef("DATE_FROM", TNFieldType::ftDate);
        s.AddFieldDef("RATE", TNFieldType::ftFloat);
    }
    // Loads the text into the shared document, replacing what was there, so an element is to be
    // used before the next Parse. The check is not a fatal one because a fatal assertion cannot be
    // used in a function that returns a value.
    xml::Element Parse(const QString& text)
    {
        EXPECT_TRUE(doc.loadXML(text)) << text.toStdString();
        return doc.documentElement();
    }
    // Writes one row into a new element named "r", the tag the cases expect. The element is not
    // added to the document tree.
    QString RowXml(int row)
    {
        xml::Element e = doc.createElement("r");
        s.GetXMLRow(row, e);
        return e.xml();
    }
};

} // namespace

TEST(DataStoreXml, RowRoundTrip)
{
    struct Case {
        const char* in;
        const char* out; // what the row writes back
    };
    // An unreadable number is treated differently here than by SetValue, which throws: "12a"
    // leaves ACCOUNT_ID null and the row is still added. An empty BUDGET_ID is null as well, so
    // neither is written back.
    const Case cases[] = {
        {R"(<r ACCOUNT="40101810" RULE="%INN% %NAME%" ACCOUNT_ID="12" BUDGET_ID="9007199254740993"/>)",
            R"(<r ACCOUNT="40101810" RULE="%INN% %NAME%" ACCOUNT_ID="12" BUDGET_ID="9007199254740993"/>)"},
        // A null field writes nothing, an empty text writes "".
        {R"(<r ACCOUNT="" RULE="x"/>)", R"(<r ACCOUNT="" RULE="x"/>)"},
        {R"(<r/>)", R"(<r/>)"},
        // Cyrillic and markup characters travel unchanged.
        {R"(<r RULE="Получатель &quot;ООО&quot; &lt;&amp;&gt;"/>)",
            R"(<r RULE="Получатель &quot;ООО&quot; &lt;&amp;&gt;"/>)"},
        // Attributes in another order or letter case are read by field name, written in
        // field order; an attribute that is no field is ignored.
        {R"(<r ACCOUNT_ID="-5" account="A" UNKNOWN="1"/>)", R"(<r ACCOUNT="A" ACCOUNT_ID="-5"/>)"},
        // Numbers in decimal; dates and floats in their fixed form.
        {R"(<r ACCOUNT_ID="007" DATE_FROM="01.02.2024" RATE="0.1"/>)",
            R"(<r ACCOUNT_ID="7" DATE_FROM="01.02.2024" RATE="0.1"/>)"},
        // A number that cannot be read leaves its field null; the rest of the row stays.
        {R"(<r ACCOUNT_ID="12a" RULE="kept" BUDGET_ID=""/>)", R"(<r RULE="kept"/>)"},
        // Line breaks in a value survive.
        {"<r RULE=\"a&#10;b\"/>", "<r RULE=\"a&#10;b\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // A fresh store for each case. It has no key, so the same row can be added a second time
        // for the comparison below.
        XmlStore x;
        const int row = x.s.AddXMLRow(x.Parse(QString::fromUtf8(c.in)));
        const QString written = x.RowXml(row);
        EXPECT_EQ(written, QString::fromUtf8(c.out));
        // Writing a row and reading it back gives the same row.
        const int again = x.s.AddXMLRow(x.Parse(written));
        // Compares the typed values and not just the written text, so a value that changes type or
        // turns null on the way is noticed.
        EXPECT_EQ(x.s.GetRowValues(again), x.s.GetRowValues(row));
    }
}

// A text value reads as the document itself reads the attribute, whatever the
// characters its references make: a byte order mark, a surrogate written as a
// reference, characters outside the basic plane, Cyrillic beside ASCII.
TEST(DataStoreXml, TextsReadAsTheDocumentReadsThem)
{
    const char* const values[] = {
        "plain ASCII 0123456789",
        "Получатель платежа",
        "ASCII, then Кириллица",
        "&#xFEFF;starts with a byte order mark",
        "a byte order mark &#xFEFF; inside",
        "&#xD800; a surrogate alone",
        "&#x10437; outside the basic plane &#x1F600;",
        "&#xFFFE;&#xFFFF; noncharacters",
        "",
    };
    for (const char* v : values) {
        SCOPED_TRACE(v);
        XmlStore x;
        // The value is placed in the markup unescaped, so its character references are resolved by
        // the parser and not by this test.
        const xml::Element e = x.Parse(QString::fromUtf8("<r RULE=\"%1\"/>").arg(QString::fromUtf8(v)));
        const int row = x.s.AddXMLRow(e);
        EXPECT_EQ(x.s.GetFieldText(row, "RULE"), e.getAttribute("RULE"));
        // An attribute that is present but empty must give an empty text; only a missing attribute
        // gives null. The last value in the list is that case.
        EXPECT_FALSE(x.s.IsNull(row, x.s.GetFieldIndex("RULE")));
    }
}

TEST(DataStoreXml, AllRowsInOrderWithTheirTag)
{
    XmlStore x;
    x.s.UseHeadData = true;
    x.s.AddHeadField("RECORD_COUNT", TNFieldType::ftInteger);
    x.s.SetKeyFields("BUDGET_ID");
    xml::Element root = x.Parse(R"(<ROOT RECORD_COUNT="3"><BUDGET BUDGET_ID="3" RULE="в"/><OTHER BUDGET_ID="9"/>)"
                                R"(<BUDGET BUDGET_ID="1" RULE="а"/><x><BUDGET BUDGET_ID="5"/></x></ROOT>)");
    // OTHER is skipped for its tag and budget 5 because it lies one level deeper, which leaves
    // budgets 3 and 1.
    x.s.AddXMLRows(root, "BUDGET");
    ASSERT_EQ(x.s.GetRecordCount(), 2) << "only direct children of the tag";
    // The head value comes from the root's attribute and stays 3, although only two rows were
    // taken.
    EXPECT_EQ(x.s.HeadValue("RECORD_COUNT").toInt(), 3);
    xml::Document out;
    xml::Element list = out.createElement("cashplan.income.period.budgets");
    x.s.GetXMLData(list, "BUDGET");
    // Rows are written in store order, 3 before 1, not in key order, and attributes in the order
    // of the field definitions. The head value is not written to the element.
    EXPECT_EQ(list.xml(),
        QString::fromUtf8(R"(<cashplan.income.period.budgets><BUDGET RULE="в" BUDGET_ID="3"/>)"
                          R"(<BUDGET RULE="а" BUDGET_ID="1"/></cashplan.income.period.budgets>)"));
    xml::Element empty = out.createElement("emptys");
    TNDataStore none;
    none.GetXMLData(empty, "e");
    EXPECT_EQ(empty.xml(), "<emptys/>");

    // A repeated key refuses the row; the rows before it stay.
    xml::Element dup = x.Parse(R"(<ROOT><BUDGET BUDGET_ID="7"/><BUDGET BUDGET_ID="1"/><BUDGET BUDGET_ID="8"/></ROOT>)");
    // Budget 7 is added, budget 1 repeats a key and throws, and budget 8 is never reached. There
    // is no rollback, so the store goes from 2 rows to 3.
    EXPECT_THROW(x.s.AddXMLRows(dup, "BUDGET"), vcl::Exception);
    EXPECT_EQ(x.s.GetRecordCount(), 3);
    // With updateExisting the row holding the key takes the element's values.
    const int row = x.s.AddXMLRow(x.Parse(R"(<BUDGET BUDGET_ID="1" RULE="new"/>)"), true);
    // The call answers the number of the row that already held budget 1. The count stays 3, so
    // that row was updated and none was added.
    EXPECT_EQ(x.s.GetFieldText(row, "RULE"), "new");
    EXPECT_EQ(x.s.GetRecordCount(), 3);

    // An edited element takes the place of its row; the row keeps its id and its own
    // key is not a repeat.
    const int64_t id = x.s.GetRowID(0);
    // Row 0 holds budget 3 and the element repeats that key, which is allowed since it is the
    // row's own. The element describes the whole row, not a set of changes, so RULE is lost when
    // it is absent.
    x.s.UpdateXMLRow(0, x.Parse(R"(<BUDGET BUDGET_ID="3" ACCOUNT="40702"/>)"));
    EXPECT_EQ(x.s.GetRowID(0), id);
    EXPECT_EQ(x.s.GetFieldText(0, "ACCOUNT"), "40702");
    EXPECT_TRUE(x.s.IsNull(0, x.s.GetFieldIndex("RULE"))) << "a field without attribute becomes null";
    // Budget 1 belongs to another row, so moving row 0 onto it is refused.
    EXPECT_THROW(x.s.UpdateXMLRow(0, x.Parse(R"(<BUDGET BUDGET_ID="1"/>)")), Nerror::ENError);

    // PutXMLData replaces the rows by every child, whatever its name.
    x.s.PutXMLData(x.Parse(R"(<VALUE><LINE BUDGET_ID="4"/><CODE BUDGET_ID="5"/></VALUE>)"));
    ASSERT_EQ(x.s.GetRecordCount(), 2);
    EXPECT_EQ(x.s.GetFieldText(1, "BUDGET_ID"), "5");
    xml::Element root2 = x.Parse(R"(<a><c BUDGET_ID="10"/><c BUDGET_ID="11"/></a>)");
    // The overload for a node list replaces the rows in the same way: budgets 4 and 5 are gone and
    // the count is 2 again, not 4.
    x.s.PutXMLData(root2.getElementsByTagName("c"));
    EXPECT_EQ(x.s.GetRecordCount(), 2);
    EXPECT_EQ(x.s.GetFieldText(0, "BUDGET_ID"), "10");
}
