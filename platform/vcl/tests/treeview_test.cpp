// The tree as a person sees it: a refused click leaves the highlight where it was, and
// a caption wider than the tree is scrolled to, not cut; what a node's change tells the
// view; expanding a tree that is not on screen yet.
#include "platform/rtl/sysutils.h"
#include "platform/vcl/vcl.h"
#include "tests/support/dialog_recorder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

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

// An OnChanging that fails (the page being left cannot read what was typed into it)
// refuses the move as one that says no: the user is told why, and the tree keeps showing
// the node it stays on, never the one asked for while another's page is on screen.
TEST(TreeViewChanging, AFailingCheckLeavesTheSelectionWhereItWasAndSaysWhy)
{
    struct {
        const char* what;
        std::function<void(QTreeWidget*)> act;
    } cases[] = {
        {"a click on the next node",
            [](QTreeWidget* w) {
                QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->topLevelItem(1)).center());
            }},
        {"the Down key", [](QTreeWidget* w) { QTest::keyClick(w, Qt::Key_Down); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::dialogs().Clear();
        TreeForm f;
        TTreeView* tv = f.tv;
        TTreeNode* first = tv->Items().Add(nullptr, "Параметры платежных поручений");
        tv->Items().Add(nullptr, "Очередность платежей");
        tv->SetSelected(first);
        int changed = 0;
        tv->OnChanging = [](TObject*, TTreeNode*, bool&) {
            throw Exception(QStringLiteral("Значение \"zzz\" не найдено в справочнике"));
        };
        tv->OnChange = [&](TObject*, TTreeNode*) { ++changed; };
        QTreeWidget* w = f.Show(300, 200);
        w->setFocus();
        // The error box runs its own event loop while the view is still in its click.
        orvtest::dialogs().AnswerWith([](TDialogRequest&) {
            QApplication::processEvents();
            return IDOK;
        });

        c.act(w);
        QApplication::processEvents();

        EXPECT_EQ(orvtest::dialogs().Texts(), QStringList{QStringLiteral("Значение \"zzz\" не найдено в справочнике")});
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(tv->Selected(), first);
        EXPECT_EQ(w->currentItem(), w->topLevelItem(0));
        ASSERT_EQ(w->selectedItems().size(), 1);
        EXPECT_EQ(w->selectedItems().first(), w->topLevelItem(0));
    }
    orvtest::dialogs().Clear();
}

// A node's image, selected image and check reach the item; the view hears of a change
// once and of a setting that changes nothing not at all.
TEST(TreeNodes, AChangeTellsTheViewOnceAndNoChangeNotAtAll)
{
    TreeForm f;
    auto* images = new TImageList(&f.form);
    QPixmap red(16, 16), green(16, 16);
    red.fill(Qt::red);
    green.fill(Qt::green);
    images->Add(QIcon(red));
    images->Add(QIcon(green));
    TTreeView* tv = f.tv;
    tv->SetImages(images);
    tv->SetCheckboxes(true);
    TTreeNode* node = tv->Items().Add(nullptr, "Бюджет");
    QTreeWidgetItem* item = tv->Widget()->topLevelItem(0);
    int told = 0;
    QObject::connect(tv->Widget()->model(), &QAbstractItemModel::dataChanged, [&] { ++told; });

    node->SetImageIndex(0);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(item->icon(0).cacheKey(), images->Icon(0).cacheKey());
    node->SetImageIndex(0);
    node->SetSelectedIndex(-1);
    node->SetChecked(false);
    EXPECT_EQ(told, 1);
    node->SetChecked(true);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(item->checkState(0), Qt::Checked);
    EXPECT_TRUE(item->flags() & Qt::ItemIsUserCheckable);

    node->SetSelectedIndex(1);
    tv->SetSelected(node);
    EXPECT_EQ(item->icon(0).cacheKey(), images->Icon(1).cacheKey());
    tv->SetCheckboxes(false);
    EXPECT_FALSE(item->data(0, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(item->flags() & Qt::ItemIsUserCheckable);
}

// A tree on a page not shown yet is expanded all the same, and lays its rows out when
// it appears.
TEST(TreeView, FullExpandOfAHiddenTreeExpandsEveryNode)
{
    TreeForm f;
    TTreeView* tv = f.tv;
    TTreeNode* top = tv->Items().Add(nullptr, "Документы");
    TTreeNode* mid = tv->Items().AddChild(top, "Заявки");
    tv->Items().AddChild(mid, "Заявка на кассовый расход");
    tv->Items().Add(nullptr, "Лимиты");
    tv->FullExpand();
    EXPECT_TRUE(top->Expanded());
    EXPECT_TRUE(mid->Expanded());

    QTreeWidget* w = f.Show(300, 200);
    const QRect leaf = w->visualItemRect(w->topLevelItem(0)->child(0)->child(0));
    EXPECT_TRUE(leaf.isValid());
    EXPECT_GT(leaf.top(), w->visualItemRect(w->topLevelItem(0)->child(0)).top());
    EXPECT_GT(w->visualItemRect(w->topLevelItem(1)).top(), leaf.top());

    // Shown, the same call expands what was collapsed since.
    top->Collapse(true);
    tv->FullExpand();
    EXPECT_TRUE(mid->Expanded());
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

// A tree on a page that is not shown (the window's pages but one) fits the captions it
// got meanwhile once its page is shown, also after being hidden again.
TEST(TreeViewCaptions, ATreeShownLaterFitsTheCaptionsItGotWhileHidden)
{
    TForm form(nullptr);
    TLayout lay(&form);
    auto* page = lay.Add<TPanel>("page");
    auto* tv = new TTreeView(&form);
    tv->SetParent(page);
    tv->SetBounds(0, 0, 150, 150);
    page->SetBounds(0, 0, 160, 160);
    page->SetVisible(false);
    form.SetBounds(0, 0, 200, 200);
    form.Show();
    QApplication::processEvents();
    QTreeWidget* w = tv->Widget();
    const auto fits = [&](const char* caption) {
        QTreeWidgetItem* item = w->topLevelItem(w->topLevelItemCount() - 1);
        const int needed = w->fontMetrics().horizontalAdvance(QString::fromUtf8(caption));
        EXPECT_GT(needed, w->viewport()->width()) << caption;
        EXPECT_GE(w->visualItemRect(item).width(), needed) << caption;
        EXPECT_GT(w->horizontalScrollBar()->maximum(), 0) << caption;
    };
    const char* first = "Получатель в заявке на получение средств АУ и БУ";
    tv->Items().Add(nullptr, first);
    page->SetVisible(true);
    QApplication::processEvents();
    fits(first);

    page->SetVisible(false);
    QApplication::processEvents();
    const char* longer = "Наименование получателя в платежном поручении на перечисление средств";
    tv->Items().Add(nullptr, longer);
    page->SetVisible(true);
    QApplication::processEvents();
    fits(longer);
}

// The column sized to its captions is as wide as a plain tree with a hidden header makes
// it, which also measures the header's own caption: not measuring that caption changes
// no width, with no node, a caption narrower than the header's and a long one.
TEST(TreeViewCaptions, TheColumnIsAsWideAsAPlainTreeMakesIt)
{
    for (const char* caption :
        {"", "1", "i", "Платежные документы", "Получатель в заявке на получение средств АУ и БУ"}) {
        TreeForm f;
        QTreeWidget plain(f.form.ClientWidget());
        plain.setHeaderHidden(true);
        plain.setColumnCount(1);
        plain.header()->setStretchLastSection(false);
        plain.setGeometry(0, 0, 160, 200);
        if (*caption) {
            f.tv->Items().Add(nullptr, QString::fromUtf8(caption));
            plain.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(caption)}));
        }
        QTreeWidget* w = f.Show(160, 200);
        plain.show();
        plain.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        plain.header()->resizeSections(QHeaderView::ResizeToContents);
        EXPECT_EQ(w->header()->sectionSize(0), plain.header()->sectionSize(0)) << caption;
    }
}

} // namespace
