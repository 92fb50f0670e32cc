// A tree whose OnChanging refuses a click keeps showing the node it stays on: the
// highlight and the current item do not move to the clicked node.
#include "platform/vcl/vcl.h"

#include <QApplication>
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
