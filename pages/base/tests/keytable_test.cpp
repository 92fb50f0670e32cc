/*
 * Checks how a TKeyTable carries stored texts into controls and back, including the texts a
 * control cannot show. Most tests bind keys to small structs through accessor lambdas, call Load
 * with name=value lines, look at the struct, then call Save and compare the resulting lines. The
 * table reaches the structs by pointer, so they are declared before it and stay in place while it
 * is used. A save can depend on the load before it, because a text that could not be shown is
 * remembered until the control changes. The last test repeats this on real controls, where ranges
 * and item lists apply.
 */
#include "pages/base/keybind.h"
#include "pages/base/keytable.h"
#include "platform/runtime/controls/zunumedit.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

#include "platform/rtl/classes.h"
#include "platform/rtl/sysutils.h"
#include "platform/runtime/zuutils.h"

#include <gtest/gtest.h>

using namespace StdOrvane_Form;

namespace {

// Plain stand-ins for controls: a box that logs its click handler, a combo with three
// items that reads -1 for an index out of range, as the class library's combo does.
struct Box {
    bool checked = false;
    // Optional and not owned. Several boxes may share one log, which then records the order in
    // which they changed.
    std::vector<QString>* log = nullptr;
    QString name;
    // The lambdas capture this, so the box must neither move nor be destroyed while a table holds
    // the access. The same goes for the structs below.
    TBoolAccess Access()
    {
        // Only a real change is logged: setting a box to the state it already has adds no entry.
        // Tests that compare the log must therefore start from unticked boxes and load "1".
        return {[this] { return checked; },
            [this](bool b) {
                if (b != checked && log)
                    log->push_back(name);
                checked = b;
            }};
    }
};

struct Combo {
    int index = 0;
    int count = 3;
    // With three items, 0 to 2 are kept and 7 reads back as -1, so the value read can differ from
    // the value just set.
    TIntAccess Access()
    {
        return {[this] { return index; }, [this](int i) { index = (i < 0 || i >= count) ? -1 : i; }};
    }
};

// Accepts each int unchanged, so for an Integer key only texts that are no number are left to the
// default.
struct Value {
    int value = 0;
    TIntAccess Access()
    {
        return {[this] { return value; }, [this](int i) { value = i; }};
    }
};

struct Edit {
    QString text;
    TTextAccess Access()
    {
        return {[this] { return text; }, [this](const QString& t) { text = t; }};
    }
};

struct Bits {
    std::vector<bool> items = std::vector<bool>(5);
    // Gives the table the item count, a getter and a setter. The index is not checked, so callers
    // must stay below the count. The cast to bool turns the proxy object of vector<bool> into a
    // plain value.
    TBitsAccess Access()
    {
        return {[this] { return int(items.size()); }, [this](int i) { return bool(items[size_t(i)]); },
            [this](int i, bool b) { items[size_t(i)] = b; }};
    }
};

QString Q(const char* s) { return QString::fromUtf8(s); }

vcl::TStringList Lines(std::initializer_list<const char*> lines)
{
    vcl::TStringList l;
    for (auto s : lines)
        l.Add(Q(s));
    return l;
}

TEST(KeyTable, FlagReadRules)
{
    // Only1 and Unless0 compare the text itself, while the others parse a number first. That is
    // why " 1" and "01" fail Only1 yet pass IntIs1. The row of twenty nines does not fit an
    // integer and counts as no number, so it yields the default in the last two columns and false
    // for NonZeroInt and PositiveInt.
    struct {
        const char* stored;
        bool only1, unless0, nonZero, positive, int1def0, int1def1;
    } cases[] = {
        {"", false, true, false, false, false, true},
        {"1", true, true, true, true, true, true},
        {"0", false, false, false, false, false, false},
        {"2", false, true, true, true, false, false},
        {"-1", false, true, true, false, false, false},
        {"True", false, true, false, false, false, true},
        {"yes", false, true, false, false, false, true},
        {" 1", false, true, true, true, true, true},
        {"01", false, true, true, true, true, true},
        {"99999999999999999999", false, true, false, false, false, true},
    };
    for (const auto& c : cases) {
        const QString s = Q(c.stored);
        EXPECT_EQ(ReadFlag(s, TFlagRead::Only1), c.only1) << c.stored;
        EXPECT_EQ(ReadFlag(s, TFlagRead::Unless0), c.unless0) << c.stored;
        EXPECT_EQ(ReadFlag(s, TFlagRead::NonZeroInt), c.nonZero) << c.stored;
        EXPECT_EQ(ReadFlag(s, TFlagRead::PositiveInt), c.positive) << c.stored;
        EXPECT_EQ(ReadFlag(s, TFlagRead::IntIs1, false), c.int1def0) << c.stored;
        EXPECT_EQ(ReadFlag(s, TFlagRead::IntIs1, true), c.int1def1) << c.stored;
    }
}

// One row per kind of key: the stored text, what the control shows, what is saved.
TEST(KeyTable, EveryKindLoadsAndSaves)
{
    // The offset column shows the stored number less one: "2" selects index 1 and is saved as 1 +
    // 1. Its default is an index, not a stored number, so the absent row shows 0 and saves "1". A
    // stored "0" leaves the combo at -1, and -1 + 1 gives "0" again.
    struct {
        const char* stored; // nullptr: absent
        bool box, inverse;
        int index, offsetIndex, integer;
        const char* text;
        const char* savedIndex;
        const char* savedOffset;
    } cases[] = {
        {nullptr, true, false, 1, 0, 160, "def", "1", "1"},
        {"0", false, true, 0, -1, 0, "0", "0", "0"},
        {"1", true, false, 1, 0, 1, "1", "1", "1"},
        {"2", true, false, 2, 1, 2, "2", "2", "2"},
        // Texts the combo cannot show are saved back as stored (see the next test).
        {"7", true, false, -1, -1, 7, "7", "7", "7"},
        {"abc", true, false, 1, 0, 160, "abc", "abc", "abc"},
        {"-5", true, false, -1, -1, -5, "-5", "-5", "-5"},
    };
    for (const auto& c : cases) {
        // New controls and a new table for each row keep a remembered text from reaching the next
        // one.
        Box box, inv;
        Combo combo, offset;
        Value number;
        Edit edit;
        TKeyTable keys;
        keys.Flag("a.box", box.Access(), TFlagRead::Unless0);
        keys.InverseFlag("a.inverse", inv.Access(), TFlagRead::Unless0);
        keys.Index("a.index", combo.Access(), 1);
        keys.Index("a.offset", offset.Access(), 0, 1);
        keys.Integer("a.int", number.Access(), 160);
        keys.Text("a.text", edit.Access(), Q("def"));
        vcl::TStringList values;
        // A null row adds no line at all, which makes the names absent rather than empty.
        if (c.stored)
            for (auto n : {"a.box", "a.inverse", "a.index", "a.offset", "a.int", "a.text"})
                values.Add(Q(n) + "=" + Q(c.stored));
        keys.Load(values);
        const char* label = c.stored ? c.stored : "(absent)";
        EXPECT_EQ(box.checked, c.box) << label;
        EXPECT_EQ(inv.checked, c.inverse) << label;
        EXPECT_EQ(combo.index, c.index) << label;
        EXPECT_EQ(offset.index, c.offsetIndex) << label;
        EXPECT_EQ(number.value, c.integer) << label;
        EXPECT_EQ(edit.text, Q(c.text)) << label;

        Zuutils::TStringValueList saved;
        keys.Save(saved);
        // Flags are written from the box, so a stored "7" or "abc" comes back as "1". The inverse
        // flag writes "0" for a ticked box.
        EXPECT_EQ(saved.GetValue("a.box"), c.box ? "1" : "0") << label;
        EXPECT_EQ(saved.GetValue("a.inverse"), c.inverse ? "0" : "1") << label;
        EXPECT_EQ(saved.GetValue("a.index"), Q(c.savedIndex)) << label;
        EXPECT_EQ(saved.GetValue("a.offset"), Q(c.savedOffset)) << label;
        // Six keys give six lines: each name is written once, also when nothing was stored for it.
        EXPECT_EQ(saved.Count(), 6) << label;
    }
}

TEST(KeyTable, BitMaskOverACheckList)
{
    // Item i stands for bit i: "19" is 16 + 2 + 1 and ticks items 0, 1 and 4. "37" is 32 + 4 + 1,
    // and with five items bit 5 has no place, so only items 0 and 2 are ticked while the save
    // still gives "37". "x" shows the default 5, which looks the same, and is saved as "x".
    struct {
        const char* stored;
        std::vector<bool> items;
        const char* saved;
    } cases[] = {
        {"", {true, false, true, false, false}, "5"}, // default 5
        {"0", {false, false, false, false, false}, "0"},
        {"19", {true, true, false, false, true}, "19"},
        // A text the list cannot show (a bit beyond its items, not a number, all bits)
        // is saved back as stored while the items are left alone.
        {"32", {false, false, false, false, false}, "32"},
        {"x", {true, false, true, false, false}, "x"},
        {"-1", {true, true, true, true, true}, "-1"},
        {"37", {true, false, true, false, false}, "37"},
    };
    for (const auto& c : cases) {
        Bits bits;
        TKeyTable keys;
        keys.BitMask("mask", bits.Access(), 5);
        // The temporary std::string lives until the end of the full statement, so the pointer from
        // c_str() is valid while Lines copies the text.
        keys.Load(Lines({(std::string("mask=") + c.stored).c_str()}));
        EXPECT_EQ(bits.items, c.items) << c.stored;
        Zuutils::TStringValueList saved;
        keys.Save(saved);
        EXPECT_EQ(saved.Text(), Q("mask=") + Q(c.saved) + "\r\n") << c.stored;
        // A tick of the user's is saved from the items.
        bits.items[3] = !bits.items[3];
        // Rebuilds the expected mask from the items alone. After "32" the flipped item 3 gives 8:
        // the bit that had no item is gone once the user has changed the list. After "19" it gives
        // 27.
        uint64_t mask = 0;
        for (size_t i = 0; i < bits.items.size(); ++i)
            if (bits.items[i])
                mask |= uint64_t(1) << i;
        Zuutils::TStringValueList ticked;
        keys.Save(ticked);
        EXPECT_EQ(ticked.GetValue("mask"), QString::number(mask)) << c.stored;
    }
}

TEST(KeyTable, OrdersAlsoNamesAndHooks)
{
    std::vector<QString> log;
    Box master{false, &log, "master"}, slave{false, &log, "slave"};
    Edit len;
    TKeyTable keys;
    keys.Flag("b.slave", slave.Access());
    // Also adds names that are written with the same value but not read. They count as names of
    // the table, so the names order has to list them.
    keys.Text("b.len", len.Access()).Also("b.len48").Also("b.len65");
    keys.Flag("b.master", master.Access());
    keys.Hook(
        "enable", [&](const TKeyTable::Lookup& v) { log.push_back("hook:" + v("b.master")); },
        [&](const TKeyTable::Store& s) { s("b.extra", "x"); }, {"b.extra"});
    // Lists stored names, including the extra ones and the one the hook declares. The load and
    // save orders below instead list keys by their own name and the hook by its label "enable".
    keys.SetNamesOrder({"b.len", "b.master", "b.len48", "b.slave", "b.extra", "b.len65"});
    // The master and the hook come before the slave although the slave was declared first. The log
    // checked below proves that this order is followed.
    keys.SetLoadOrder({"b.master", "enable", "b.slave", "b.len"});
    keys.SetSaveOrder({"enable", "b.len", "b.slave", "b.master"});

    EXPECT_EQ(keys.Names(), QStringList({"b.len", "b.master", "b.len48", "b.slave", "b.extra", "b.len65"}));
    // The first list leaves out b.len48 and the next one repeats b.len. An order is accepted only
    // if it holds each name exactly once.
    EXPECT_THROW(keys.SetNamesOrder({"b.len", "b.master", "b.slave", "b.extra", "b.len65"}), vcl::Exception);
    EXPECT_THROW(
        keys.SetNamesOrder({"b.len", "b.len", "b.master", "b.len48", "b.slave", "b.extra", "b.len65"}), vcl::Exception);

    keys.Load(Lines({"b.slave=1", "b.master=1", "b.len=300", "b.len48=999"}));
    // The hook sees the stored text of b.master through its lookup, hence "hook:1". The edit has
    // no log and leaves no entry.
    EXPECT_EQ(log, (std::vector<QString>{"master", "hook:1", "slave"}));
    EXPECT_EQ(len.text, "300"); // only the key's own name is read

    Zuutils::TStringValueList saved;
    keys.Save(saved);
    // Lines follow the save order, with the extra names directly after their key. The names order
    // has no effect here, or b.len would come first.
    EXPECT_EQ(saved.ToStringList(),
        QStringList({"b.extra=x", "b.len=300", "b.len48=300", "b.len65=300", "b.slave=1", "b.master=1"}));
}

TEST(KeyTable, StoredTextsReadOnlyAndWriteOnly)
{
    Box attach, shown, hidden;
    TKeyTable keys;
    // Stored sets the texts written for ticked and unticked. The reading rule must accept them
    // too: "-1" counts as true for NonZeroInt, while Only1 would read it as false and lose the
    // tick on the next load.
    keys.Flag("c.attach", attach.Access(), TFlagRead::NonZeroInt).Stored("-1", "0");
    keys.Flag("c.shown", shown.Access()).ReadOnly();
    // The stored "1" is skipped on load, so the box stays unticked and "0" is saved. The read-only
    // key above is the reverse: loaded, but without a line in the save.
    keys.Flag("c.hidden", hidden.Access()).WriteOnly();
    EXPECT_EQ(keys.Names(), QStringList({"c.attach", "c.shown", "c.hidden"}));
    keys.Load(Lines({"c.attach=-1", "c.shown=1", "c.hidden=1"}));
    EXPECT_TRUE(attach.checked);
    EXPECT_TRUE(shown.checked);
    EXPECT_FALSE(hidden.checked);
    Zuutils::TStringValueList saved;
    keys.Save(saved);
    EXPECT_EQ(saved.ToStringList(), QStringList({"c.attach=-1", "c.hidden=0"}));
}

TEST(KeyTable, SaveReplacesTheFirstLineOfANameAndKeepsEmptyValues)
{
    Edit e;
    TKeyTable keys;
    keys.Text("d.text", e.Access());
    Zuutils::TStringValueList values;
    values.Add("D.TEXT=old");
    values.Add("other=1");
    // The old line is found without regard to case and replaced in its place, taking over the
    // key's own spelling. The empty value still leaves a line "d.text=".
    keys.Save(values);
    EXPECT_EQ(values.ToStringList(), QStringList({"d.text=", "other=1"}));
}

// A load finds each name as the list's own Values does: the first line of the name,
// ASCII letters without case, a name holding the separator nowhere; lists with names
// beyond ASCII, or that compare with case, the same way.
TEST(KeyTable, LoadFindsEveryNameAsTheListDoes)
{
    // "x=y" contains the separator and so must find nothing, although a line starts with it. The
    // empty name is looked up as well and matches the line that begins with "=".
    const QStringList names{"a.b", "A.B", "x=y", "x", "", "e", "k", "\u041A\u043B\u044E\u0447", "s", "Key", "missing"};
    // The second list starts with the Kelvin sign, which full Unicode case folding equates with
    // the letter k. The third holds one Cyrillic word in two cases. They would expose a lookup
    // that folds letters differently from the list.
    const std::vector<QStringList> lists{
        {"A.b=first", "a.B=second", "x=y=sep", "=empty name", "e=", "no separator", "k=1=2"},
        {"\u212Aey=kelvin", "k=plain", "s=1"},
        {"\u043A\u043B\u044E\u0447=lower", "\u041A\u041B\u042E\u0427=upper", "a.b=1"},
    };
    // What a table's load reads for every name from a list of those lines.
    const auto readAll = [&names](const QStringList& lines, bool caseSensitive) {
        Zuutils::TStringValueList values;
        values.SetCaseSensitive(caseSensitive);
        for (const QString& l : lines)
            values.Add(l);
        TKeyTable keys;
        QStringList read;
        // A hook receives the lookup itself, so names can be read that no key declares.
        keys.Hook(QStringLiteral("read"), [&](const TKeyTable::Lookup& lookup) {
            for (const QString& n : names)
                read << lookup(n);
        });
        keys.Load(values);
        // The expected values come from the list's own Values, so this comparison tests agreement
        // in both case modes. The results for the plain list are written out further down:
        // "x=y=sep" is split at its first separator and gives "y=sep" for x.
        QStringList expected;
        for (const QString& n : names)
            expected << values.Values(n);
        return std::make_pair(read, expected);
    };
    for (const QStringList& lines : lists)
        for (const bool caseSensitive : {false, true}) {
            const auto [read, expected] = readAll(lines, caseSensitive);
            EXPECT_EQ(read, expected) << lines.join(QLatin1Char('|')).toStdString() << caseSensitive;
        }
    // The plain list, spelled out.
    EXPECT_EQ(readAll(lists[0], false).first,
        QStringList({"first", "first", "", "y=sep", "empty name", "", "1=2", "", "", "", ""}));
}

TEST(KeyTable, MisdeclaredTablesAreRefused)
{
    Box a, b;
    TKeyTable keys;
    keys.Flag("e.a", a.Access());
    // The second use of a name is refused at the declaration, even though it is bound to another
    // box.
    EXPECT_THROW(keys.Flag("e.a", b.Access()), vcl::Exception);
    keys.Flag("e.b", b.Access());
    // A load order must name each key once: the first list misses e.b, the next repeats e.a, and
    // the third has the undeclared e.c in place of e.b.
    EXPECT_THROW(keys.SetLoadOrder({"e.a"}), vcl::Exception);
    EXPECT_THROW(keys.SetLoadOrder({"e.a", "e.b", "e.a"}), vcl::Exception);
    EXPECT_THROW(keys.SetLoadOrder({"e.a", "e.c"}), vcl::Exception);
    // The refused lists above do not stop a correct one from being accepted. From here on the set
    // of keys is closed, since a key added later would have no place in the order.
    keys.SetLoadOrder({"e.b", "e.a"});
    EXPECT_THROW(keys.Flag("e.c", a.Access()), vcl::Exception);
}

TEST(KeyTable, GarbageNeverThrows)
{
    Box box;
    Combo combo;
    Value number;
    Edit edit;
    Bits bits;
    TKeyTable keys;
    keys.Flag("f.box", box.Access(), TFlagRead::IntIs1, true);
    keys.Index("f.index", combo.Access(), 2, 1);
    keys.Integer("f.int", number.Access(), 7);
    keys.Text("f.text", edit.Access());
    keys.BitMask("f.mask", bits.Access());
    // 200000 digits test the number parsing with a length as well as a value that does not fit.
    const QString huge(200000, QLatin1Char('9'));
    // Includes a sign and hex prefixes without digits, 2147483648 as the first value past a 32-bit
    // int, and the lowest 64-bit number, whose negation overflows.
    for (const QString& g : {huge, Q("<a><b"), Q("-"), Q("$"), Q("0x"), Q("\x01\x02"), Q("2147483648"),
             Q("-9223372036854775808"), Q("1e10")}) {
        vcl::TStringList values;
        for (const auto& n : keys.Names())
            values.Add(n + "=" + g);
        EXPECT_NO_THROW(keys.Load(values));
        Zuutils::TStringValueList saved;
        EXPECT_NO_THROW(keys.Save(saved));
        // Even for garbage each of the five keys still writes its line.
        EXPECT_EQ(saved.Count(), 5);
    }
}

} // namespace

// Item-index and integer keys on real controls: a stored text the control cannot show
// ("7" for a combo of two items, "abc", "-1" for an edit from 1 to 2000) is saved back
// exactly as stored while the user leaves the control alone, and replaced once the
// user picks a value. A key marked Converts() saves what the control shows.
TEST(KeyTable, StoredTextTheControlCannotShowSurvivesUntilTheUserPicks)
{
    // "7" lies outside the two combo items but inside the edit's range of 1 to 2000, so there it
    // is simply shown. "abc" fits neither control, and "-1" is no item and lies below the minimum.
    for (const char* stored : {"7", "abc", "-1"}) {
        SCOPED_TRACE(stored);
        // The form owns the controls created with its address and, declared before the table, is
        // destroyed after it.
        vcl::TForm form(nullptr);
        auto* combo = new vcl::TComboBox(&form);
        combo->SetParent(&form);
        combo->SetStyle(vcl::TComboBoxStyle::csDropDownList);
        combo->Items().SetCommaText(Q("Мягкий,Жесткий"));
        auto* converted = new vcl::TComboBox(&form);
        converted->SetParent(&form);
        converted->SetStyle(vcl::TComboBoxStyle::csDropDownList);
        converted->Items().SetCommaText(Q("Мягкий,Жесткий"));
        auto* edit = new Zunumedit::TZuNumEdit(&form);
        edit->SetParent(&form);
        edit->SetDataType(Zunumedit::TZuNumDataType::ndtInteger);
        edit->SetMinValue(1);
        edit->SetMaxValue(2000);
        TKeyTable keys;
        keys.Index("k.index", StdOrvane_Form::BindItemIndex(combo), 0);
        keys.Index("k.converted", StdOrvane_Form::BindItemIndex(converted), 0).Converts();
        keys.Integer("k.int", StdOrvane_Form::BindInteger(edit), 160);
        vcl::TStringList values;
        for (auto n : {"k.index", "k.converted", "k.int"})
            values.Add(Q(n) + "=" + Q(stored));
        keys.Load(values);

        Zuutils::TStringValueList saved;
        keys.Save(saved);
        EXPECT_EQ(saved.GetValue("k.index").toStdString(), stored);
        EXPECT_EQ(saved.GetValue("k.int").toStdString(), stored);
        // Compared with what the combo reports rather than a fixed number, since Converts()
        // promises just that: the stored text is not brought back.
        EXPECT_EQ(saved.GetValue("k.converted"), vcl::IntToStr(converted->ItemIndex())) << "the control's reading";
        Zuutils::TStringValueList again;
        keys.Save(again);
        // Saving must not use up the remembered text, so a second save without any change gives
        // the same lines.
        EXPECT_EQ(again.Text(), saved.Text()) << "every save keeps it";

        // The user picks a value: it is the one saved from now on.
        combo->SetItemIndex(1);
        edit->SetAsInteger(300);
        Zuutils::TStringValueList picked;
        // Both controls now differ from what the load left in them, so their own values replace
        // the remembered texts.
        keys.Save(picked);
        EXPECT_EQ(picked.GetValue("k.index"), "1");
        EXPECT_EQ(picked.GetValue("k.int"), "300");

        // A new load starts afresh: a showable text is saved as shown.
        vcl::TStringList plain;
        plain.Add("k.index=0");
        plain.Add("k.int=42");
        // The same table is loaded again, and neither the text remembered from the first load nor
        // the picked 1 and 300 may show up in the save that follows.
        keys.Load(plain);
        Zuutils::TStringValueList after;
        keys.Save(after);
        EXPECT_EQ(after.GetValue("k.index"), "0");
        EXPECT_EQ(after.GetValue("k.int"), "42");
    }
}
