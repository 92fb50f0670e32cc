/*
 * Checks how a parameter text is split into items and how a window's saved lines come back from
 * disk. The RefParams tests build an object straight from text and read it through its accessors.
 * The FormParams tests depend on order: lines are saved under a window name first, then loaded
 * under that name from the test's configuration directory.
 */
#include "platform/client/formparams.h"
#include "platform/client/refparams.h"

#include "tests/support/test_support.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The lists are expected as comma-joined text whatever separator the input uses: LIST_EXCEPT=7;8
// is written here as "7,8". An empty string stands for an item that is absent or has no value.
struct RefParamsCase {
    const char* text;
    bool multi;
    const char* idList;
    const char* disabled;
    const char* accTypes;
    const char* orgId;
    const char* except;
    const char* roleMask;
};

TEST(RefParams, ItemsAsTheCommaTextRulesSplitThem)
{
    const RefParamsCase cases[] = {
        {"", false, "", "", "", "", "", ""},
        {"MULTISELECT=1", true, "", "", "", "", "", ""},
        {"MULTISELECT=0", false, "", "", "", "", "", ""},
        {"multiselect=1,", true, "", "", "", "", "", ""},
        // Unquoted lists: the bare numbers continue the item before them.
        {"ID_LIST=4,5,6", false, "4,5,6", "", "", "", "", ""},
        {"\"ID_LIST=19,25,39\"", false, "19,25,39", "", "", "", "", ""},
        {"MULTISELECT=1,DISABLED_LIST=1;2;3;4;6;7;8;9", true, "", "1,2,3,4,6,7,8,9", "", "", "", ""},
        {"DISABLED_LIST=1,3,4", false, "", "1,3,4", "", "", "", ""},
        {"\"ACC_Types=2,4\",ORG_ID=17", false, "", "", "2,4", "17", "", ""},
        {"ACC_Types=,ORG_ID=", false, "", "", "", "", "", ""},
        {"MULTISELECT=1, LIST_EXCEPT=7;8", true, "", "", "", "", "7,8", ""},
        {"ROLEMASK=32", false, "", "", "", "", "", "32"},
        {"ID_LIST=11 MULTISELECT=1", true, "11", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const TRefParams p(QString::fromUtf8(c.text));
        // A failed EXPECT does not stop the loop, so the input text is attached to each failure to
        // tell the cases apart.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(p.MultiSelect(), c.multi);
        EXPECT_EQ(p.IdList().join(','), QString::fromUtf8(c.idList));
        EXPECT_EQ(p.DisabledList().join(','), QString::fromUtf8(c.disabled));
        EXPECT_EQ(p.AccTypes().join(','), QString::fromUtf8(c.accTypes));
        EXPECT_EQ(p.OrgId(), QString::fromUtf8(c.orgId));
        EXPECT_EQ(p.ListExcept().join(','), QString::fromUtf8(c.except));
        EXPECT_EQ(p.RoleMask(), QString::fromUtf8(c.roleMask));
    }
}

TEST(RefParams, OtherItemsKeepTheirOrderAndText)
{
    const TRefParams p(QStringLiteral("ORGROLEMASK=48,ORGCHANGED=1,ORGROLEMASKREF=1,"));
    // The comma at the end adds no fourth, empty item. It is an ASSERT because the next line
    // indexes the list.
    ASSERT_EQ(p.Items().size(), 3u);
    EXPECT_EQ(p.Items()[0].first, QStringLiteral("ORGROLEMASK"));
    // Lookup by name ignores letter case, while Items() keeps the name as written.
    EXPECT_EQ(p.Value(QStringLiteral("orgchanged")), QStringLiteral("1"));
    EXPECT_TRUE(p.Has(QStringLiteral("ORGROLEMASKREF")));
    EXPECT_FALSE(p.Has(QStringLiteral("ID_LIST")));
}

TEST(FormParams, LinesRoundTripPerWindow)
{
    const QStringList lines{QStringLiteral("Left=10"), QStringLiteral("TreeView.Width=240"),
        QStringLiteral("VisibleFormGIUD={20CFF384-315E-48E9-AB1F-0F25ADAFFC47}")};
    ASSERT_TRUE(Formparams::Save(QStringLiteral("frm_Orvane"), lines));
    EXPECT_EQ(Formparams::Load(QStringLiteral("frm_Orvane")), lines);
    EXPECT_TRUE(Formparams::Load(QStringLiteral("frm_Other")).isEmpty());
    // Saved under the test's own configuration directory, never the user's.
    EXPECT_TRUE(Formparams::FileFor(QStringLiteral("frm_Orvane")).startsWith(orvtest::configDir()));

    // A value with a line break cannot add a line of its own.
    ASSERT_TRUE(Formparams::Save(QStringLiteral("frm_Orvane"), {QStringLiteral("A=1\nB=2")}));
    // The break becomes a space, so one saved line stays one line. The three lines saved earlier
    // are gone too: a save replaces the window's lines.
    EXPECT_EQ(Formparams::Load(QStringLiteral("frm_Orvane")), QStringList{QStringLiteral("A=1 B=2")});
}

TEST(FormParams, WindowNamesStayInsideTheDirectory)
{
    // Separators and dots in a window name must not move the file: its directory is still
    // orvane/forms under the configuration directory.
    const QString f = Formparams::FileFor(QStringLiteral("../../etc/passwd"));
    EXPECT_EQ(QFileInfo(f).absolutePath(), orvtest::configDir() + QStringLiteral("/orvane/forms"));
    EXPECT_FALSE(QFileInfo(f).fileName().contains(QLatin1Char('/')));
    // An empty name still gets a file name, one that differs from the file of a window named "x".
    EXPECT_NE(Formparams::FileFor(QString()), Formparams::FileFor(QStringLiteral("x")));
}

} // namespace
