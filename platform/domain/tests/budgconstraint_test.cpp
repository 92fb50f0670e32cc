// The control tree and the group list: what each stored text shows and saves again.
#include "platform/domain/budgconstraint.h"

#include "platform/runtime/zuutils.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

using namespace Budgconstraint;

namespace {

// The flag decides which row takes kinds as children: "x.bykind" gets a node for each AddEstKind
// call, "x.plain" stays a leaf. The order of the rows is the order in which names and checked keys
// are saved.
const std::vector<TBudgConstraintRec> kTable = {
    {"x.bykind", "По видам бланков", true},
    {"x.plain", "Без видов", false},
};

// The list is built on the address of the tree, so the tree has to be declared first; it is then
// also destroyed after the list.
struct Tree {
    vcl::TTreeView tree{nullptr};
    TBudgConstraintList list{&tree, kTable};
    Tree()
    {
        // These ids are what a stored text such as "2,4" names. They are added before any load,
        // and kindImages below follows the same order: index 0 is kind 2, index 1 is kind 4, index
        // 2 is kind 6.
        list.AddEstKind(2, "Вид 2");
        list.AddEstKind(4, "Вид 4");
        list.AddEstKind(6, "Вид 6");
    }
    Zuutils::TStringValueList Saved()
    {
        // Saving into a new list means that the text comes from the state of the nodes and not
        // from what the test loaded.
        Zuutils::TStringValueList out;
        list.SaveToList(out);
        return out;
    }
};

Zuutils::TStringValueList Values(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    Zuutils::TStringValueList v;
    for (const auto& [n, t] : pairs)
        v.SetValue(QString::fromUtf8(n), QString::fromUtf8(t));
    return v;
}

} // namespace

TEST(BudgConstraintList, TablesHaveTheirSizesAndDistinctKeys)
{
    // The sizes are pinned, so adding or removing a row fails here until the number is changed
    // too.
    EXPECT_EQ(BudgConstraints().size(), 24u);
    EXPECT_EQ(LimDocsConstraints().size(), 8u);
    EXPECT_EQ(RecKBK(), (QStringList{"KFSR", "KCSR", "KVR", "KESR", "KADMR", "KDF", "KDE", "KDR"}));
    for (const auto* table : {&BudgConstraints(), &LimDocsConstraints()}) {
        QStringList keys;
        for (const auto& row : *table) {
            EXPECT_FALSE(keys.contains(row.Key)) << row.Key.toStdString();
            keys << row.Key;
        }
    }
}

TEST(BudgConstraintList, StoredTextShowsAndSavesAgain)
{
    // A full set collapses: "2,4,6" saves as "1". A part is saved in the order the kinds were
    // added, so " 4 , 2 " becomes "2,4". With "99" no known kind is on and the parent shows off,
    // yet the text saved is "99" and not "0".
    const struct {
        const char* stored; // null: absent
        int parentImage;
        std::vector<int> kindImages;
        const char* saved;
    } cases[] = {
        {nullptr, kNodeOn, {kNodeOn, kNodeOn, kNodeOn}, "1"},
        {"1", kNodeOn, {kNodeOn, kNodeOn, kNodeOn}, "1"},
        {"0", kNodeOff, {kNodeOff, kNodeOff, kNodeOff}, "0"},
        {"2,4", kNodePartly, {kNodeOn, kNodeOn, kNodeOff}, "2,4"},
        {" 4 , 2 ", kNodePartly, {kNodeOn, kNodeOn, kNodeOff}, "2,4"},
        {"2,4,6", kNodeOn, {kNodeOn, kNodeOn, kNodeOn}, "1"},
        // A kind this installation does not know is kept for the next save.
        {"2,99", kNodePartly, {kNodeOn, kNodeOff, kNodeOff}, "2,99"},
        {"99", kNodeOff, {kNodeOff, kNodeOff, kNodeOff}, "99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        Tree t;
        Zuutils::TStringValueList v;
        if (c.stored)
            v.SetValue("x.bykind", c.stored);
        t.list.LoadFromList(v);
        vcl::TTreeNode* node = t.list.NodeOf("x.bykind");
        // This has to stop the test, because the loop below dereferences children 0 to 2.
        ASSERT_EQ(node->Count(), 3);
        EXPECT_EQ(node->ImageIndex(), c.parentImage);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(node->Item(i)->ImageIndex(), c.kindImages[size_t(i)]) << i;
        EXPECT_EQ(t.Saved().GetValue("x.bykind"), QString::fromUtf8(c.saved));
    }
}

TEST(BudgConstraintList, RowWithoutKindsIsOnUnless0)
{
    // Only "0" turns such a row off. Other texts are not kept, unlike unknown kind ids: "abc" and
    // "" both save as "1".
    for (const auto& [stored, saved] : std::vector<std::pair<const char*, const char*>>{
             {nullptr, "1"}, {"1", "1"}, {"0", "0"}, {"abc", "1"}, {"", "1"}}) {
        SCOPED_TRACE(stored ? stored : "(absent)");
        Tree t;
        Zuutils::TStringValueList v;
        if (stored)
            v.SetValue("x.plain", stored);
        t.list.LoadFromList(v);
        EXPECT_EQ(t.list.NodeOf("x.plain")->Count(), 0);
        EXPECT_EQ(t.Saved().GetValue("x.plain"), QString::fromUtf8(saved));
    }
    // This tree is never loaded, so it shows the starting state: every row is on.
    Tree t;
    EXPECT_EQ(t.list.Names(), (QStringList{"x.bykind", "x.plain"}));
    EXPECT_EQ(t.Saved().Text(), QStringLiteral("x.bykind=1\r\nx.plain=1\r\n"));
}

TEST(BudgConstraintCheckHelper, ChecksTheStoredKeysAndKeepsUnknownOnes)
{
    vcl::TCheckListBox list(nullptr);
    TBudgConstraintCheckHelper helper(&list, kTable);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items()[0], QStringLiteral("По видам бланков"));
    // Here an absent key means nothing is checked, the reverse of the tree. Known keys are saved
    // first in table order and unknown ones after them, so "x.gone,x.bykind" comes back as
    // "x.bykind,x.gone".
    const struct {
        const char* stored;
        bool first, second;
        const char* saved;
    } cases[] = {
        {nullptr, false, false, ""},
        {"", false, false, ""},
        {"x.plain", false, true, "x.plain"},
        {"x.plain,x.bykind", true, true, "x.bykind,x.plain"},
        {"x.gone,x.bykind", true, false, "x.bykind,x.gone"},
    };
    // One helper serves all the cases, so each Load must also clear old ticks: "x.plain" is
    // checked in the fourth case and must be off again in the fifth.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        Zuutils::TStringValueList v;
        if (c.stored)
            v.SetValue("g", c.stored);
        helper.Load(v, "g");
        EXPECT_EQ(list.Checked(0), c.first);
        EXPECT_EQ(list.Checked(1), c.second);
        Zuutils::TStringValueList out;
        helper.Save(out, "g");
        EXPECT_EQ(out.GetValue("g"), QString::fromUtf8(c.saved));
    }
    // Loading one known and one unknown key first shows that Reset drops both; a kept "x.gone"
    // would still appear in SavedText.
    helper.Load(Values({{"g", "x.bykind,x.gone"}}), "g");
    helper.Reset();
    EXPECT_FALSE(list.Checked(0));
    EXPECT_EQ(helper.SavedText(), QString());
}
