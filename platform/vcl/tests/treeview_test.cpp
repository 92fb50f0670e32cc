// The tree as a person sees it: a refused click leaves the highlight where it was, and
// a caption wider than the tree is scrolled to, not cut.
#include "platform/vcl/vcl.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// A form holding one tree, shown at a size once its nodes are added.
struct TreeForm {
    TForm form{nullptr};
    TTreeView* tv = TLayout(&form).Add<TTreeView>("tv");
    QTreeWidget* Show(int width, int height)
    {
        form.SetBounds(0, 0, width, height);
        form.Show();
        QApplication::processEvents();
        return tv->Widget();
    }
};

// A tree whose OnChanging refuses a click keeps showing the node it stays on: the
// highlight and the current item do not move to the clicked node.
TEST(TreeViewChanging, ARefusedClickLeavesTheSelectionWhereItWas)
{
    TreeForm f;
    TTreeView* tv = f.tv;
    TTreeNode* first = tv->Items().Add(nullptr, "Параметры платежных поручений");
    TTreeNode* second = tv->Items().Add(nullptr, "Очередность платежей");
    tv->SetSelected(first);
    int asked = 0;
    tv->OnChanging = [&](TObject*, TTreeNode*, bool& allow) {
        ++asked;
        allow = false;
    };
    QTreeWidget* w = f.Show(300, 200);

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

// A caption wider than the tree is not cut: the column takes the caption's width and
// the tree scrolls to it, as the settings window's tree of long page names needs.
TEST(TreeViewCaptions, ACaptionWiderThanTheTreeIsScrolledToNotCut)
{
    TreeForm f;
    TTreeView* tv = f.tv;
    TTreeNode* root = tv->Items().Add(nullptr, "Платежные документы");
    TTreeNode* leaf = tv->Items().AddChild(root, "Получатель в заявке на получение средств АУ и БУ");
    root->Expand(false);
    QTreeWidget* w = f.Show(160, 200);
    QTreeWidgetItem* item = w->topLevelItem(0)->child(0);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(TTreeNode::FromItem(item), leaf);
    const int needed = w->fontMetrics().horizontalAdvance(item->text(0));
    ASSERT_GT(needed, w->viewport()->width()) << "the caption is wider than the tree";
    EXPECT_GE(w->visualItemRect(item).width(), needed) << "the caption is cut";
    EXPECT_GT(w->horizontalScrollBar()->maximum(), 0) << "the rest of the caption cannot be scrolled to";
}

} // namespace
