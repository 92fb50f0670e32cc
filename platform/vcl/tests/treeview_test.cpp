// A tree whose OnChanging refuses a click keeps showing the node it stays on: the
// highlight and the current item do not move to the clicked node.
#include "platform/vcl/vcl.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

TEST(TreeViewChanging, ARefusedClickLeavesTheSelectionWhereItWas)
{
    TForm form(nullptr);
    TLayout lay(&form);
    auto* tv = lay.Add<TTreeView>("tv");
    TTreeNode* first = tv->Items().Add(nullptr, "Параметры платежных поручений");
    TTreeNode* second = tv->Items().Add(nullptr, "Очередность платежей");
    tv->SetSelected(first);
    int asked = 0;
    tv->OnChanging = [&](TObject*, TTreeNode*, bool& allow) {
        ++asked;
        allow = false;
    };
    form.SetBounds(0, 0, 300, 200);
    form.Show();
    QTreeWidget* w = tv->Widget();
    QApplication::processEvents();

    const QRect rect = w->visualItemRect(w->topLevelItem(1));
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, rect.center());
    QApplication::processEvents();

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tv->Selected(), first);
    EXPECT_EQ(w->currentItem(), w->topLevelItem(0));
    ASSERT_EQ(w->selectedItems().size(), 1);
    EXPECT_EQ(w->selectedItems().first(), w->topLevelItem(0));
    (void)second;

    // Allowed again, the same click moves the selection.
    tv->OnChanging = nullptr;
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, rect.center());
    QApplication::processEvents();
    EXPECT_EQ(tv->Selected(), second);
    ASSERT_EQ(w->selectedItems().size(), 1);
    EXPECT_EQ(w->selectedItems().first(), w->topLevelItem(1));
}

} // namespace

namespace {

// A caption wider than the tree is not cut: the column takes the caption's width and
// the tree scrolls to it, as the settings window's tree of long page names needs.
TEST(TreeViewCaptions, ACaptionWiderThanTheTreeIsScrolledToNotCut)
{
    TForm form(nullptr);
    TLayout lay(&form);
    auto* tv = lay.Add<TTreeView>("tv");
    TTreeNode* root = tv->Items().Add(nullptr, "Платежные документы");
    TTreeNode* leaf = tv->Items().AddChild(root, "Получатель в заявке на получение средств АУ и БУ");
    root->Expand(false);
    form.SetBounds(0, 0, 160, 200);
    form.Show();
    QApplication::processEvents();
    QTreeWidget* w = tv->Widget();
    QTreeWidgetItem* item = w->topLevelItem(0)->child(0);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(TTreeNode::FromItem(item), leaf);
    const int needed = w->fontMetrics().horizontalAdvance(item->text(0));
    ASSERT_GT(needed, w->viewport()->width()) << "the caption is wider than the tree";
    EXPECT_GE(w->visualItemRect(item).width(), needed) << "the caption is cut";
    EXPECT_GT(w->horizontalScrollBar()->maximum(), 0) << "the rest of the caption cannot be scrolled to";
}

} // namespace
