// The stored-text rules the key rows use, through the key table over real controls:
// each rule against the same inputs, absent and empty included, and a megabyte.
#include "pages/base/page.h"
#include "pages/base/testing/pagekit.h"

#include <gtest/gtest.h>

#include <memory>

using namespace StdOrvane_Form;

namespace {

// Decodes as UTF-8, which the Cyrillic literals below need to reach the controls intact.
QString Q(const char* s) { return QString::fromUtf8(s); }

// 1 << 20 is 1048576 digits, far past what an integer holds. The number rules must therefore fall
// back to their defaults, while the memo has to return the text whole.
const QString kMegabyte(1 << 20, QLatin1Char('7'));

// A form with one control of each class the rules below bind.
struct TControls {
    // Declared first because members are initialised in declaration order and each Make below
    // passes form.get() on. Moved lower, it would hand the controls a pointer that is not yet set.
    std::unique_ptr<vcl::TForm> form{new vcl::TForm(nullptr)};
    vcl::TCheckBox* boolDef0 = Make<vcl::TCheckBox>("cbxBool0");
    vcl::TCheckBox* boolDef1 = Make<vcl::TCheckBox>("cbxBool1");
    vcl::TCheckBox* nonZeroDef1 = Make<vcl::TCheckBox>("cbxNonZero");
    vcl::TCheckBox* positive = Make<vcl::TCheckBox>("cbxPositive");
    Zunumedit::TZuNumEdit* number = Make<Zunumedit::TZuNumEdit>("edtNumber");
    vcl::TSpinEdit* spin = Make<vcl::TSpinEdit>("sedSpin");
    vcl::TMemo* memo = Make<vcl::TMemo>("memText");
    // Declared last, so it is destroyed first, while the controls its keys are bound to still
    // exist.
    TKeyTable keys;

    // The form is passed as owner, so the pointers kept here are not deleted by hand. The name
    // matters as much as the parent: BoolOf, IntOf and TextOf look a control up by it, so it must
    // match the string given in the constructor.
    template <class T> T* Make(const char* name)
    {
        auto* c = new T(form.get());
        c->SetName(Q(name));
        c->SetParent(form.get());
        return c;
    }

    TControls()
    {
        number->SetDataType(Zunumedit::TZuNumDataType::ndtInteger);
        // The range covers each numeric input of the table (-1 to 2) and the default 25. What the
        // spin edit cannot show is then limited to the texts that are no usable number.
        spin->SetMaxValue(100000);
        spin->SetMinValue(-100000);
        keys.Flag("bool0", BoolOf(form.get(), "cbxBool0"), TFlagRead::BoolText, false);
        keys.Flag("bool1", BoolOf(form.get(), "cbxBool1"), TFlagRead::BoolText, true);
        keys.Flag("nonzero", BoolOf(form.get(), "cbxNonZero"), TFlagRead::NonZeroInt, true);
        // No default is passed here, unlike the three flags above. The absent and "abc" rows
        // expect such a flag to end up unticked.
        keys.Flag("positive", BoolOf(form.get(), "cbxPositive"), TFlagRead::PositiveInt);
        // SavedAsText makes the save take the text of the edit. A stored "abc" shows the default
        // and is saved as "160", whereas the spin key below gives "abc" back.
        keys.Integer("number", IntOf(form.get(), "edtNumber"), 160).SavedAsText();
        keys.Integer("spin", BindSpin(spin), 25);
        keys.Text("memo", TextOf(form.get(), "memText"), Q("нет")).OneLine();
    }

    // Hands the same text to each key whatever its name. A null pointer becomes a null QString,
    // which is how a name that is not held looks to the table.
    void Load(const QString* stored)
    {
        keys.Load([&](const QString&) { return stored ? *stored : QString(); });
    }
    // Runs a complete save and picks one name out of it, so it reflects the controls at the moment
    // of the call. A name that is not written gives a null string, which compares equal to an
    // empty one.
    QString Saved(const QString& name) const
    {
        QString v;
        keys.Save([&](const QString& n, const QString& value) {
            if (n == name)
                v = value;
        });
        return v;
    }
};

TEST(KeyRules, EachRuleOverTheSameInputs)
{
    const QString absent, empty(""), zero("0"), one("1"), two("2"), minus("-1"), truth("True"), abc("abc");
    // The two BoolText columns differ only where the text decides nothing: "abc" gives false and
    // true, while "2" and "-1" tick both. "True" is a word to BoolText but no number to the other
    // two rules, so nonZero takes its default true and positive stays false.
    const struct {
        const char* title;
        const QString* stored; // null: the name is not held
        bool bool0, bool1, nonZero, positive;
        const char* number; // what the numeric edit saves (its text)
        int spin;
        bool spinKeeps; // the spin edit cannot show it: saved back as stored
    } cases[] = {
        {"absent", nullptr, false, true, true, false, "160", 25, false},
        {"empty", &empty, false, true, true, false, "160", 25, false},
        {"0", &zero, false, false, false, false, "0", 0, false},
        {"1", &one, true, true, true, true, "1", 1, false},
        {"2", &two, true, true, true, true, "2", 2, false},
        {"-1", &minus, true, true, true, false, "-1", -1, false},
        {"True", &truth, true, true, true, false, "160", 25, true},
        {"abc", &abc, false, true, true, false, "160", 25, true},
        {"a megabyte of digits", &kMegabyte, false, true, true, false, "160", 25, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Built anew for each row, so no tick or remembered text of the row before can make a
        // check pass.
        TControls t;
        t.Load(c.stored);
        EXPECT_EQ(t.boolDef0->Checked(), c.bool0);
        EXPECT_EQ(t.boolDef1->Checked(), c.bool1);
        EXPECT_EQ(t.nonZeroDef1->Checked(), c.nonZero);
        EXPECT_EQ(t.positive->Checked(), c.positive);
        EXPECT_EQ(t.Saved("number").toStdString(), c.number);
        EXPECT_EQ(t.spin->Value(), c.spin);
        // A flag is saved as "1" or "0" from the box, not as it was stored: "2" and "True" both
        // come back as "1".
        EXPECT_EQ(t.Saved("bool0"), c.bool0 ? Q("1") : Q("0"));
        // spinKeeps may be true only in rows with a stored text, since it dereferences the
        // pointer. For "abc" the edit shows 25 and the save still returns "abc".
        EXPECT_EQ(t.Saved("spin"), c.spinKeeps ? *c.stored : QString::number(c.spin));
        // A memo takes the text (its default for an absent or empty one) and saves it
        // back unchanged.
        const QString memo = c.stored && !c.stored->isEmpty() ? *c.stored : Q("нет");
        EXPECT_EQ(t.memo->Text().size(), memo.size());
        EXPECT_EQ(t.Saved("memo"), memo);
    }
}

TEST(KeyRules, BoolTextReadsWordsInAnyLetterCase)
{
    // The default passed is the opposite of the expected result here and in the next loop, so a
    // word that was not recognised would fail the check.
    for (const char* word : {"true", "TRUE", "True", "tRuE"})
        EXPECT_TRUE(ReadFlag(Q(word), TFlagRead::BoolText, false)) << word;
    for (const char* word : {"false", "FALSE", "False"})
        EXPECT_FALSE(ReadFlag(Q(word), TFlagRead::BoolText, true)) << word;
    // With true as default, a true result means the text was not read as false. The leading space
    // in " true" and the fraction in "1.5" belong to this group.
    for (const char* other : {"yes", "1.5", "истина", " true"})
        EXPECT_TRUE(ReadFlag(Q(other), TFlagRead::BoolText, true)) << other << ": the default";
}

TEST(KeyRules, SavedAsTextKeepsWhatTheEditShows)
{
    TControls t;
    const QString stored("300");
    t.Load(&stored);
    EXPECT_EQ(t.Saved("number"), Q("300"));
    t.number->SetAsString(QString());
    EXPECT_EQ(t.Saved("number"), QString()) << "an emptied edit saves empty, not 0";
    // A second table over the same emptied edit, without SavedAsText, saves the number and so
    // writes "0". The 160 plays no part, because a default is applied on load and this table never
    // loads.
    TKeyTable plain;
    plain.Integer("n", IntOf(t.form.get(), "edtNumber"), 160);
    plain.Save([](const QString&, const QString& v) { EXPECT_EQ(v, Q("0")); });
}

TEST(KeyRules, OneLineMemoKeepsItsLines)
{
    TControls t;
    // The third line holds a literal "&#13;" inside an attribute. It has to survive as those
    // characters: decoded once too often it would turn into a line break and change the line count
    // checked below.
    const QString stored = Xmlutils::StrToXMLStr(Q("первая\r\nвторая\r\n<x a=\"&#13;\"/>"));
    ASSERT_FALSE(stored.contains(QLatin1Char('\n')));
    t.Load(&stored);
    EXPECT_EQ(t.memo->Lines().Count(), 3);
    EXPECT_EQ(t.memo->Lines()[1], Q("вторая"));
    EXPECT_EQ(t.Saved("memo"), stored);
    EXPECT_FALSE(t.Saved("memo").contains(QLatin1Char('\n')));
}

TEST(KeyRules, ModifiersFitTheirKindOnly)
{
    TControls t;
    TKeyTable keys;
    // Both controls exist and suit their binders, as the constructor of TControls shows, so the
    // exceptions come from the modifiers.
    EXPECT_THROW(keys.Text("t", TextOf(t.form.get(), "memText")).SavedAsText(), vcl::Exception);
    EXPECT_THROW(keys.Integer("i", IntOf(t.form.get(), "edtNumber")).OneLine(), vcl::Exception);
}

// Bits by place and by the payload each item carries.
TEST(KeyRules, BitMaskByPlaceAndByPayload)
{
    std::unique_ptr<vcl::TForm> form{new vcl::TForm(nullptr)};
    auto* byPlace = new vcl::TCheckListBox(form.get());
    byPlace->SetName(Q("clbPlace"));
    byPlace->SetParent(form.get());
    byPlace->Items().SetStrings({Q("a"), Q("b"), Q("c")});
    auto* byPayload = new vcl::TCheckListBox(form.get());
    byPayload->SetName(Q("clbPayload"));
    byPayload->SetParent(form.get());
    // Shown in another order than their bits.
    byPayload->Items().AddObject(Q("ИНН"), 2);
    byPayload->Items().AddObject(Q("КПП"), 0);
    byPayload->Items().AddObject(Q("Наименование"), 5);
    TKeyTable keys;
    // These items carry no payload, so the position is the bit: a, b and c stand for 1, 2 and 4.
    keys.BitMask("place", BitsOf(form.get(), "clbPlace"), 1);
    // Here the payload is the bit number, giving the items the values 4, 1 and 32 in the order
    // shown. A stored "5" thus ticks the first two.
    keys.BitMask("payload", BitsOf(form.get(), "clbPayload"), 0);
    const struct {
        const char* stored;
        std::vector<bool> place, payload;
        const char* savedPlace;
        const char* savedPayload;
    } cases[] = {
        {"", {true, false, false}, {false, false, false}, "1", "0"},
        {"5", {true, false, true}, {true, true, false}, "5", "5"},
        // What the list cannot show (a bit past its items, not a number, -1) is saved
        // back as stored while the user leaves the list alone.
        {"33", {true, false, false}, {false, true, true}, "33", "33"},
        {"abc", {true, false, false}, {false, false, false}, "abc", "abc"},
        {"-1", {true, true, true}, {true, true, true}, "-1", "-1"},
    };
    // The rows share one table and its lists, so each load must also undo the row before: "33" has
    // to clear the item c that "5" ticked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        keys.Load([&](const QString&) { return Q(c.stored); });
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(byPlace->Checked(i), c.place[size_t(i)]) << i;
            EXPECT_EQ(byPayload->Checked(i), c.payload[size_t(i)]) << i;
        }
        keys.Save([&](const QString& n, const QString& v) {
            EXPECT_EQ(v.toStdString(), n == Q("place") ? c.savedPlace : c.savedPayload) << n.toStdString();
        });
    }
    // A tick the user changes saves the bits the items carry.
    keys.Load([](const QString&) { return Q("33"); });
    // After "33" the payload list shows bits 0 and 5, and ticking the first item adds bit 2: 1 +
    // 32 + 4 = 37. The other list shows only bit 0, so ticking b gives 3 and the bit it could not
    // show is dropped.
    byPayload->SetChecked(0, true);
    byPlace->SetChecked(1, true);
    keys.Save([](const QString& n, const QString& v) {
        EXPECT_EQ(v, n == Q("place") ? Q("3") : Q("37")) << n.toStdString();
    });
}

// A misspelt control name fails where the key is declared, naming the control.
TEST(KeyRules, AMissingControlFailsWithItsName)
{
    TControls t;
    // Each bind is wrapped in a lambda so that it runs inside the try below and not while the
    // table is built.
    const struct {
        const char* title;
        std::function<void()> bind;
        const char* message;
    } cases[] = {
        {"no such control", [&] { BoolOf(t.form.get(), "cbxTypo"); }, "Компонент \"cbxTypo\" не найден"},
        {"a control of another class", [&] { BoolOf(t.form.get(), "edtNumber"); }, "edtNumber"},
        {"RequireComponent", [&] { vcl::RequireComponent<vcl::TEdit>(t.form.get(), "edtMissing"); }, "edtMissing"},
        {"a class without the property", [&] { BitsOf(t.form.get(), "memText"); }, "memText"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        try {
            c.bind();
            // Reached only when bind returns normally. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "no failure";
        } catch (const vcl::Exception& e) {
            EXPECT_TRUE(e.Message().contains(Q(c.message))) << e.Message().toStdString();
        }
    }
}

} // namespace
