/*
 * Drives the check-list frame on its own, with no page around it. Lines are added by caption and
 * property name, values are loaded by name, and the ticks are saved back as "1" or "0". The
 * caller's list collects the names passed in, while the frame keeps one line per caption.
 */
#include "pages/base/frmCheckList.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckListFrame, LinesNamesAndFlags)
{
    Tfr_CheckList frame(nullptr);
    EXPECT_EQ(frame.CLB->ItemHeight(), 16) << "lines as designed";
    EXPECT_EQ(frame.findPropIndex("a"), -1);
    vcl::TStringList names;
    frame.addCheckBox(QString::fromUtf8("Подписывать"), "ufk.sign", names);
    frame.addCheckBox(QString::fromUtf8("Подписывать"), "ufk.other", names); // same caption: one line
    frame.addCheckBox(QString::fromUtf8("Проверять"), "ufk.check", names);
    EXPECT_EQ(frame.Count(), 2);
    EXPECT_EQ(names.ToStringList(), QStringList({"ufk.sign", "ufk.other", "ufk.check"}));
    EXPECT_EQ(frame.getPropName(0), "ufk.sign");
    EXPECT_EQ(frame.findPropIndex("ufk.check"), 1);
    EXPECT_EQ(frame.findPropIndex("ufk.other"), -1);
    EXPECT_EQ(frame.findPropIndex("nothing"), -1);

    struct {
        const char* sign;
        const char* check;
        bool c0, c1;
    } cases[] = {
        {"1", "1", true, true}, {"True", "yes", false, false}, {"0", nullptr, false, false}, {" 1", "2", false, false}};
    for (const auto& c : cases) {
        Zuutils::TStringValueList values;
        values.SetValue("ufk.sign", c.sign);
        if (c.check)
            values.SetValue("ufk.check", c.check);
        // The frame is reused between cases, so the second one also proves that a load clears the
        // ticks the first one set. Just the exact text "1" ticks here: "True", "yes", "2" and " 1"
        // do not.
        frame.setPropValues(values);
        EXPECT_EQ(frame.getItemChecked(0), c.c0) << c.sign;
        EXPECT_EQ(frame.getItemChecked(1), c.c1) << c.sign;
        Zuutils::TStringValueList saved;
        frame.getPropValues(saved);
        // Every line's name is saved, also one the server did not hold.
        EXPECT_EQ(saved.Text(), QString("ufk.sign=%1\r\nufk.check=%2\r\n").arg(c.c0 ? "1" : "0", c.c1 ? "1" : "0"));
    }
    frame.setItemEnabled(1, false);
    EXPECT_FALSE(frame.getItemEnabled(1));
    // With two lines, index 2 is the first one out of range.
    EXPECT_THROW(frame.getItemChecked(2), vcl::EListError);
    EXPECT_EQ(frame.ItemSelected(), -1);
}

} // namespace
