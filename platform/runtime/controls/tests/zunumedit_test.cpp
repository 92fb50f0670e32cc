/*
 * Drives the numeric edit, the checkable group box and the tree view through their public calls
 * and, for the edit, simulated keys. The stored-text test gives an edit its settings and then a
 * text, and compares the shown text, the string and the integer it returns. The typing test needs
 * a shown form and a second edit, since moving the focus away is what brings a typed value within
 * its limits. The last test records events in order and checks how tree nodes are numbered.
 */
#include "platform/runtime/controls/zucontrols.h"
#include "platform/runtime/controls/zunumedit.h"
#include "platform/vcl/vcl.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace vcl;
using namespace Zunumedit;

namespace {

// The members are filled by position in the table below, so their order matters; an empty pair of
// braces means a 32-bit integer edit that may be empty and shows zero.
struct EditSetup {
    TZuNumDataType type = TZuNumDataType::ndtInteger;
    bool thousands = false;
    bool showZero = true;
    bool canEmpty = true;
    int digits = 2;
};

TEST(ZuNumEdit, StoredTextsReadBackAsTheEditShowsThem)
{
    struct Case {
        EditSetup s;
        const char* stored;
        const char* shown;
        const char* asString;
        int64_t asInteger;
    };
    // GetAsString leaves out the thousands separators but keeps the comma and the padded digits.
    // The integer is rounded with halves away from zero: 1.5 gives 2, 1,25 gives 1 and -12345.5
    // gives -12346.
    const Case cases[] = {
        {{}, "160", "160", "160", 160},
        {{}, " 42 ", "42", "42", 42},
        {{}, "-7", "-7", "-7", -7},
        {{}, "", "", "", 0},
        {{}, "abc", "", "", 0}, // not a number: empty, nothing invented
        {{TZuNumDataType::ndtInteger, false, true, false}, "abc", "0", "0", 0}, // may not be empty
        {{}, "2147483648", "", "", 0}, // beyond 32 bits
        {{TZuNumDataType::ndtInt64}, "9223372036854775807", "9223372036854775807", "9223372036854775807", INT64_MAX},
        {{TZuNumDataType::ndtInteger, true}, "1234567", "1 234 567", "1234567", 1234567},
        {{TZuNumDataType::ndtInteger, false, false}, "0", "", "", 0}, // zero not shown
        {{TZuNumDataType::ndtFloat}, "1.5", "1,50", "1,50", 2},
        {{TZuNumDataType::ndtFloat}, "1,25", "1,25", "1,25", 1},
        {{TZuNumDataType::ndtFloat, true, true, true, 3}, "-12345.5", "-12 345,500", "-12345,500", -12346},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TZuNumEdit e(nullptr);
        e.SetDataType(c.s.type);
        e.SetThousandSeparator(c.s.thousands);
        e.SetShowZero(c.s.showZero);
        e.SetCanEmpty(c.s.canEmpty);
        e.SetDigits(c.s.digits);
        e.SetAsString(QString::fromUtf8(c.stored));
        EXPECT_EQ(e.GetDirectText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(e.GetAsString(), QString::fromUtf8(c.asString));
        EXPECT_EQ(e.GetAsInteger(), c.asInteger);
    }
}

TEST(ZuNumEdit, TypingFiltersAndLeavingClampsIntoTheLimits)
{
    TForm form(nullptr);
    TLayout lay(&form);
    auto* e = lay.Add<TZuNumEdit>("edtMax");
    auto* other = lay.Add<TEdit>("other");
    e->SetMinValue(1);
    e->SetMaxValue(2000);
    int changes = 0;
    e->OnChange = [&](TObject*) { ++changes; };
    form.Show();
    QApplication::setActiveWindow(form.Handle());
    e->SetFocus();
    QTest::keyClicks(e->Handle(), "-5x0.0");
    EXPECT_EQ(e->Text(), "500"); // no minus below a minimum of 1, no letters, no point in an integer
    // 5000 is above the maximum and may stand while typing; the move to other brings it down to
    // 2000.
    QTest::keyClicks(e->Handle(), "0");
    other->SetFocus();
    EXPECT_EQ(e->GetAsInteger(), 2000);
    changes = 0;
    e->SetFocus();
    other->SetFocus();
    EXPECT_EQ(changes, 0); // leaving without a change changes nothing

    // Values from code are shown as given: a stored value is never lost on load.
    e->SetAsInteger(5000);
    EXPECT_EQ(e->GetAsString(), "5000");

    auto* money = lay.Add<TZuNumEdit>("edtSum");
    money->SetDataType(TZuNumDataType::ndtFloat);
    money->SetDigits(2);
    money->SetFocus();
    // The third decimal, the second separator and the 6 are refused.
    QTest::keyClicks(money->Handle(), "12.345,6");
    EXPECT_EQ(money->Text(), "12,34"); // the point became the comma, two digits, one comma
}

TEST(ZuControls, GroupBoxCheckFollowsTheCheckBoxRuleAndTreeChecks)
{
    TForm form(nullptr);
    TLayout lay(&form);
    auto* g = lay.Add<Zucontrols::TZuGroupBox>("grp", "Журнал");
    g->SetCheckable(true);
    std::vector<std::string> log;
    g->OnClick = [&](TObject*) { log.push_back("click"); };
    form.OnChangedControl = [&](TObject*, TControl* c) { log.push_back("changed:" + c->Name().toStdString()); };
    // The box is checked once made checkable, so the first call is a change and the second is not.
    // The form hears of it before the box's own OnClick.
    g->SetChecked(false);
    g->SetChecked(false);
    EXPECT_EQ(log, (std::vector<std::string>{"changed:grp", "click"}));
    EXPECT_FALSE(g->Widget()->isChecked());

    auto* tv = lay.Add<Zutreeview::TZuTreeView>("tv");
    tv->SetCheckboxes(true);
    TTreeNode* n = tv->Items().Add(nullptr, "Контролировать наличие организации в справочнике");
    EXPECT_FALSE(tv->GetChecked(n));
    tv->SetChecked(n, true);
    EXPECT_TRUE(tv->GetChecked(n));
    EXPECT_TRUE(tv->RightClickSelect());
    EXPECT_EQ(n->AbsoluteIndex(), 0);
    TTreeNode* c = tv->Items().AddChild(n, "Дочерний");
    TTreeNode* d = tv->Items().Add(nullptr, "Второй");
    // Numbers run depth first, so the second root node gets 2, after the child at 1.
    EXPECT_EQ(c->AbsoluteIndex(), 1);
    EXPECT_EQ(d->AbsoluteIndex(), 2);
    EXPECT_EQ(tv->Items().Item(2), d);
    EXPECT_EQ(tv->Items().Count(), 3);
}

} // namespace
