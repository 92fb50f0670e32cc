// Tab and Shift+Tab against Enter and Ctrl+Enter as a settings page handles them:
// Tab compares absolute tab orders (across group boxes), Enter compares the tab order
// among siblings; at the ends the page hands the focus back to its window.
#include "platform/runtime/controls/taborder.h"
#include "platform/vcl/vcl.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

// The page messages as the page protocol numbers them.
constexpr UINT WM_PAGE_NEXT = WM_APP + 1;
constexpr UINT WM_PAGE_CLOSE = WM_APP + 4;
constexpr UINT WM_PAGE_PREV = WM_APP + 5;

// The window around a page: it records the page's messages.
struct Site {
    TForm form{nullptr};
    std::vector<UINT> got;
    Site()
    {
        for (UINT m : {WM_PAGE_NEXT, WM_PAGE_PREV, WM_PAGE_CLOSE})
            form.SetMessageHandler(m, [this](TMessage& msg) { got.push_back(msg.Msg); });
    }
};

// The page base's key rules, written against the class library's hooks.
class Page : public TForm {
public:
    explicit Page(HWND site) : TForm(nullptr), site_(site)
    {
        // Key preview gives the form each key before the focused edit; without it Enter would not
        // reach PageKeyDown.
        SetKeyPreview(true);
        OnKeyDown = [this](TObject*, Word& key, TShiftState shift) { PageKeyDown(key, shift); };
    }

    bool CMDialogKey(Word key, TShiftState shift) override
    {
        // Tab with Ctrl or Alt is left to the form's ordinary handling; Shift alone turns the
        // direction.
        if (key != VK_TAB || shift.Contains(ssAlt) || shift.Contains(ssCtrl))
            return TForm::CMDialogKey(key, shift);
        const bool forward = !shift.Contains(ssShift);
        // FindNextControl wraps round at the ends, so finding a control does not prove a step in
        // the wanted direction. From b1, at place 5, forward leads back into the first box, at a
        // lower place, and the page sends its message instead of moving.
        TWinControl* next = FindNextControl(ActiveControl(), forward, true, false);
        const int here = Zuutils::GetAbsoluteTabOrder(ActiveControl());
        const int there = next ? Zuutils::GetAbsoluteTabOrder(next) : -1;
        // Both comparisons are strict: with a single control next is the active one itself, the
        // places are equal and the key goes to the site.
        if (next && (forward ? there > here : there < here))
            return TForm::CMDialogKey(key, shift);
        SendMessage(site_, forward ? WM_PAGE_NEXT : WM_PAGE_PREV);
        return true;
    }

private:
    void PageKeyDown(Word key, TShiftState shift)
    {
        if (key != VK_RETURN || shift.Contains(ssShift))
            return;
        const bool forward = !shift.Contains(ssCtrl);
        TWinControl* active = ActiveControl();
        TWinControl* next = FindNextControl(active, forward, true, false);
        // TabOrder() counts within one parent, so it does not rank controls of different boxes:
        // from a1 (1) forward to b0 (0) is no increase, and the site is told although another
        // control follows.
        if (next && active
            && (forward ? next->TabOrder() > active->TabOrder() : next->TabOrder() < active->TabOrder())) {
            next->SetFocus();
            // Drops the character message of the same Enter, which would otherwise go on to an
            // edit.
            Utils::KillMessage(Handle(), WM_CHAR);
        } else {
            SendMessage(site_, forward ? WM_PAGE_NEXT : WM_PAGE_PREV);
        }
    }

    HWND site_;
};

struct TwoBoxes {
    // site stands before page because page is built from its window handle; in reverse order the
    // page is then destroyed while that window still exists.
    Site site;
    Page page{site.form.Handle()};
    TEdit* a0;
    TEdit* a1;
    TEdit* b0;
    TEdit* b1;
    TwoBoxes()
    {
        TLayout lay(&page);
        auto ga = lay.Group("ga", "Первая");
        a0 = ga.Add<TEdit>("a0");
        a1 = ga.Add<TEdit>("a1");
        auto gb = lay.Group("gb", "Вторая");
        b0 = gb.Add<TEdit>("b0");
        b1 = gb.Add<TEdit>("b1");
        // The page has to be shown and active before a test can put the focus into its edits.
        page.Show();
        QApplication::setActiveWindow(page.Handle());
    }
    void Key(TEdit* at, Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        // Focus first, then the clearing, so got holds just what the key itself causes.
        at->SetFocus();
        site.got.clear();
        QTest::keyClick(at->Handle(), key, mods);
    }
};

TEST(PageKeys, AbsoluteOrderRunsAcrossNestedBoxes)
{
    TwoBoxes t;
    // The boxes count too: ga is 0, a0 1, a1 2, gb 3, b0 4.
    EXPECT_EQ(Zuutils::GetAbsoluteTabOrder(t.a0), 1);
    EXPECT_EQ(Zuutils::GetAbsoluteTabOrder(t.b0), 4);
    EXPECT_LT(Zuutils::GetAbsoluteTabOrder(t.a1), Zuutils::GetAbsoluteTabOrder(t.b0));
    EXPECT_EQ(t.a1->TabOrder(), 1);
    EXPECT_EQ(t.b0->TabOrder(), 0); // both boxes number their controls from 0
    TEdit loose(nullptr);
    EXPECT_EQ(Zuutils::GetAbsoluteTabOrder(&loose), -1);
}

TEST(PageKeys, AbsoluteOrderForgetsABoxFreedWithItsParent)
{
    TwoBoxes t;
    t.a1->SetFocus();
    auto* ga = dynamic_cast<TWinControl*>(t.page.FindComponent("ga"));
    ASSERT_NE(ga, nullptr);
    // The box goes while it holds the focused a1. From here on t.a0 and t.a1 must not be used, and
    // gb, b0 and b1 move up to places 0, 1 and 2.
    delete ga; // still on the page, its edits inside it
    EXPECT_EQ(t.page.FindComponent("a0"), nullptr);
    EXPECT_EQ(Zuutils::GetAbsoluteTabOrder(t.b0), 1);
    EXPECT_EQ(Zuutils::GetAbsoluteTabOrder(t.b1), 2);
    // With one box left the search wraps inside it: forward from b1 to b0, backward from b0 to b1.
    EXPECT_EQ(t.page.FindNextControl(t.b1, true, true, false), t.b0);
    EXPECT_EQ(t.page.FindNextControl(t.b0, false, true, false), t.b1);
}

TEST(PageKeys, TabAndEnterDecideTheEndsDifferently)
{
    struct Case {
        const char* what;
        // A pointer to member, since the table is built before the TwoBoxes that each case gets
        // for itself.
        TEdit* TwoBoxes::*at;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        TEdit* TwoBoxes::*focused; // null: the focus stays
        std::vector<UINT> sent;
    };
    const Case cases[] = {
        {"Tab in the last control of the first box moves into the second", &TwoBoxes::a1, Qt::Key_Tab, {},
            &TwoBoxes::b0, {}},
        {"Enter there leaves the page: the next own tab order is not greater", &TwoBoxes::a1, Qt::Key_Return, {},
            nullptr, {WM_PAGE_NEXT}},
        {"Enter inside a box moves on", &TwoBoxes::a0, Qt::Key_Return, {}, &TwoBoxes::a1, {}},
        {"Ctrl+Enter moves back inside a box", &TwoBoxes::b1, Qt::Key_Return, Qt::ControlModifier, &TwoBoxes::b0, {}},
        {"Ctrl+Enter at a box's first control leaves backwards", &TwoBoxes::b0, Qt::Key_Return, Qt::ControlModifier,
            nullptr, {WM_PAGE_PREV}},
        {"Tab in the page's last control sends next", &TwoBoxes::b1, Qt::Key_Tab, {}, nullptr, {WM_PAGE_NEXT}},
        {"Shift+Tab in the first control sends previous", &TwoBoxes::a0, Qt::Key_Backtab, Qt::ShiftModifier, nullptr,
            {WM_PAGE_PREV}},
        {"Shift+Tab moves back across the boxes", &TwoBoxes::b0, Qt::Key_Backtab, Qt::ShiftModifier, &TwoBoxes::a1, {}},
        {"Shift+Enter does nothing special", &TwoBoxes::a0, Qt::Key_Return, Qt::ShiftModifier, nullptr, {}},
        {"Ctrl+Tab gets the ordinary handling", &TwoBoxes::a0, Qt::Key_Tab, Qt::ControlModifier, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoBoxes t;
        TEdit* at = t.*c.at;
        t.Key(at, c.key, c.mods);
        EXPECT_EQ(t.page.ActiveControl(), c.focused ? t.*c.focused : at);
        EXPECT_EQ(t.site.got, c.sent);
        EXPECT_EQ(at->Text(), ""); // no Enter character reached the edit
    }
}

TEST(PageKeys, OneFocusableControlSendsBoth)
{
    Site site;
    Page page(site.form.Handle());
    TLayout lay(&page);
    auto* only = lay.Add<TEdit>("only");
    lay.Add<TLabel>("lbl", "Подпись");
    page.Show();
    // The label takes no focus, so in both directions the edit is its own neighbour.
    only->SetFocus();
    QTest::keyClick(only->Handle(), Qt::Key_Tab);
    QTest::keyClick(only->Handle(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(site.got, (std::vector<UINT>{WM_PAGE_NEXT, WM_PAGE_PREV}));
    // SetLast: one step back from the first control lands on the same control.
    EXPECT_EQ(page.FindNextControl(only, false, true, false), only);
}

} // namespace
