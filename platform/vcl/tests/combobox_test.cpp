// The combo box's edit line: a drop-down combo shows and answers the same text whether
// it got its edit line yet or not, and a drop-down list never gets one.
#include "platform/vcl/vcl.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vcl;

namespace {

struct ComboForm {
    TForm form{nullptr};
    TComboBox* cmb;
    std::vector<std::string> log;

    ComboForm()
    {
        TLayout lay(&form);
        cmb = lay.Add<TComboBox>("cmb");
        cmb->OnChange = [this](TObject*) { log.push_back("OnChange"); };
        form.SetBounds(0, 0, 300, 100);
    }
    // Widgets of the combo that are windows of their own (its popup).
    int Popups() const
    {
        int n = 0;
        for (QWidget* w : cmb->Handle()->findChildren<QWidget*>())
            n += w->isWindow() ? 1 : 0;
        return n;
    }
};

struct TextCase {
    const char* name;
    std::function<void(TComboBox&)> set;
    const char* text; // Caption before and after the combo is shown, and its edit line's
    int index;
};

// Each case runs twice: set up on a hidden form and then shown, and set up on a shown
// form; both must end with the same text, index and edit line.
TEST(ComboBox, DropDownTextIsTheSameBeforeAndAfterItIsShown)
{
    const std::vector<TextCase> cases = {
        {"nothing set", [](TComboBox&) {}, "", -1},
        {"text from code", [](TComboBox& c) { c.SetText("42"); }, "42", -1},
        {"text that is an item",
            [](TComboBox& c) {
                c.Items().SetCommaText("1,2,3");
                c.SetText("2");
            },
            "2", 1},
        {"item index",
            [](TComboBox& c) {
                c.Items().SetCommaText("1,2,3");
                c.SetItemIndex(2);
            },
            "3", 2},
        {"index out of the items clears the text",
            [](TComboBox& c) {
                c.Items().SetCommaText("1,2");
                c.SetText("x");
                c.SetItemIndex(5);
            },
            "", -1},
        {"text survives new items",
            [](TComboBox& c) {
                c.SetText("свой");
                c.Items().SetCommaText("1,2");
            },
            "свой", -1},
        {"index kept by longer items",
            [](TComboBox& c) {
                c.Items().SetCommaText("a,b");
                c.SetItemIndex(1);
                c.Items().SetCommaText("x,y,z");
            },
            "y", 1},
        {"back from a drop-down list keeps the item",
            [](TComboBox& c) {
                c.Items().SetCommaText("a,b");
                c.SetStyle(TComboBoxStyle::csDropDownList);
                c.SetItemIndex(1);
                c.SetStyle(TComboBoxStyle::csDropDown);
            },
            "b", 1},
    };
    for (const TextCase& tc : cases) {
        for (bool shownFirst : {false, true}) {
            SCOPED_TRACE(std::string(tc.name) + (shownFirst ? " (shown first)" : " (hidden)"));
            ComboForm f;
            if (shownFirst)
                f.form.Show();
            tc.set(*f.cmb);
            EXPECT_EQ(f.cmb->Text(), QString::fromUtf8(tc.text));
            EXPECT_EQ(f.cmb->ItemIndex(), tc.index);
            f.form.Show();
            QApplication::processEvents();
            // (A line dropped by a style change may wait for its deletion: ask the combo.)
            QLineEdit* edit = static_cast<QComboBox*>(f.cmb->Handle())->lineEdit();
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), QString::fromUtf8(tc.text));
            EXPECT_EQ(f.cmb->Text(), QString::fromUtf8(tc.text));
            EXPECT_EQ(f.cmb->ItemIndex(), tc.index);
            EXPECT_TRUE(f.log.empty());
        }
    }
}

TEST(ComboBox, DropDownTakesItsLengthLimitAndTypingOnceShown)
{
    ComboForm f;
    f.cmb->Items().SetCommaText("1,22,333");
    f.cmb->SetMaxLength(2);
    f.form.Show();
    QApplication::processEvents();
    QLineEdit* edit = f.cmb->Handle()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength(), 2);
    QTest::keyClicks(edit, "223");
    EXPECT_EQ(f.cmb->Text(), "22");
    EXPECT_EQ(f.cmb->ItemIndex(), 1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"OnChange", "OnChange"}));
}

// A combo made a drop-down list as it is built never makes an edit line, nor its popup
// before the user opens it.
TEST(ComboBox, DropDownListMakesNoEditLineNorPopupUntilOpened)
{
    ComboForm f;
    f.cmb->SetStyle(TComboBoxStyle::csDropDownList);
    f.cmb->Items().SetCommaText("Мягкий,Жесткий");
    f.cmb->SetItemIndex(1);
    f.form.Show();
    QApplication::processEvents();
    EXPECT_EQ(f.cmb->Handle()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(f.Popups(), 0);
    EXPECT_EQ(f.cmb->Text(), "Жесткий");
}

} // namespace
