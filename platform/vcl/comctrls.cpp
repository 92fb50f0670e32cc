#include "platform/vcl/comctrls.h"

#include "platform/rtl/sysutils.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <functional>

namespace vcl {

namespace detail {
// The Qt item owns its node, so the node lives exactly as long as the item.
class NodeItem : public QTreeWidgetItem {
public:
    NodeItem() : QTreeWidgetItem(QTreeWidgetItem::UserType + 1) { node.item_ = this; }
    ~NodeItem() override
    {
        if (node.tree_)
            node.tree_->NodeRemoved(&node);
    }
    // Tells the views once that the item changed.
    void Changed() { emitDataChanged(); }
    TTreeNode node;
};
} // namespace detail

namespace {
using detail::NodeItem;

template <class F> void ForEachItem(QTreeWidgetItem* item, F&& f)
{
    f(item);
    for (int i = 0; i < item->childCount(); ++i)
        ForEachItem(item->child(i), f);
}

using Guard = TFlagGuard;

} // namespace

// ---------------------------------------------------------------- TTreeNode

TTreeNode* TTreeNode::FromItem(QTreeWidgetItem* item)
{
    if (!item || item->type() != QTreeWidgetItem::UserType + 1)
        return nullptr;
    return &static_cast<NodeItem*>(item)->node;
}

QString TTreeNode::Text() const { return item_->text(0); }
void TTreeNode::SetText(const QString& text) { item_->setText(0, text); }

void TTreeNode::SetImageIndex(int v)
{
    if (v == imageIndex_)
        return;
    imageIndex_ = v;
    if (tree_)
        tree_->NodeChanged(this);
}

void TTreeNode::SetSelectedIndex(int v)
{
    if (v == selectedIndex_)
        return;
    selectedIndex_ = v;
    if (tree_)
        tree_->NodeChanged(this);
}

void TTreeNode::SetChecked(bool v)
{
    checked_ = v;
    if (tree_)
        tree_->NodeChanged(this);
}

int TTreeNode::Count() const { return item_->childCount(); }

TTreeNode* TTreeNode::Item(int i) const
{
    if (i < 0 || i >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
    return FromItem(item_->child(i));
}

TTreeNode* TTreeNode::Parent() const { return FromItem(item_->parent()); }

int TTreeNode::Index() const
{
    if (QTreeWidgetItem* p = item_->parent())
        return p->indexOfChild(item_);
    QTreeWidget* w = item_->treeWidget();
    return w ? w->indexOfTopLevelItem(item_) : -1;
}

int TTreeNode::Level() const
{
    int level = 0;
    for (QTreeWidgetItem* p = item_->parent(); p; p = p->parent())
        ++level;
    return level;
}

int TTreeNode::AbsoluteIndex() const
{
    int index = -1;
    int n = 0;
    QTreeWidget* w = item_->treeWidget();
    if (!w)
        return -1;
    for (int i = 0; i < w->topLevelItemCount() && index < 0; ++i)
        ForEachItem(w->topLevelItem(i), [&](QTreeWidgetItem* it) {
            if (it == item_)
                index = n;
            ++n;
        });
    return index;
}

TTreeNode* TTreeNode::GetNextSibling() const
{
    const int i = Index();
    QTreeWidgetItem* p = item_->parent();
    if (p)
        return i + 1 < p->childCount() ? FromItem(p->child(i + 1)) : nullptr;
    QTreeWidget* w = item_->treeWidget();
    return w && i + 1 < w->topLevelItemCount() ? FromItem(w->topLevelItem(i + 1)) : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const
{
    const int i = Index();
    if (i <= 0)
        return nullptr;
    QTreeWidgetItem* p = item_->parent();
    if (p)
        return FromItem(p->child(i - 1));
    QTreeWidget* w = item_->treeWidget();
    return w ? FromItem(w->topLevelItem(i - 1)) : nullptr;
}

TTreeNode* TTreeNode::GetNext() const
{
    if (Count() > 0)
        return Item(0);
    for (const TTreeNode* n = this; n; n = n->Parent())
        if (TTreeNode* s = n->GetNextSibling())
            return s;
    return nullptr;
}

bool TTreeNode::Expanded() const { return item_->isExpanded(); }
void TTreeNode::SetExpanded(bool v) { item_->setExpanded(v); }

void TTreeNode::Expand(bool recurse)
{
    item_->setExpanded(true);
    if (recurse)
        for (int i = 0; i < Count(); ++i)
            Item(i)->Expand(true);
}

void TTreeNode::Collapse(bool recurse)
{
    item_->setExpanded(false);
    if (recurse)
        for (int i = 0; i < Count(); ++i)
            Item(i)->Collapse(true);
}

bool TTreeNode::Selected() const { return tree_ && tree_->Selected() == this; }

void TTreeNode::MakeVisible()
{
    for (QTreeWidgetItem* p = item_->parent(); p; p = p->parent())
        p->setExpanded(true);
    if (QTreeWidget* w = item_->treeWidget())
        w->scrollToItem(item_);
}

void TTreeNode::Delete()
{
    if (tree_)
        tree_->Items().Delete(this);
}

void TTreeNode::DeleteChildren()
{
    while (Count() > 0)
        Item(Count() - 1)->Delete();
}

// ---------------------------------------------------------------- TTreeNodes

TTreeNode* TTreeNodes::Make(QTreeWidgetItem* parent, int index, const QString& text, void* data)
{
    auto* item = new NodeItem;
    item->node.tree_ = tree_;
    item->node.data_ = data;
    item->setText(0, text);
    Guard g(tree_->syncing_);
    // Its flags, image and check set before it joins the tree: a change to an item in a
    // view makes the view look the item up and measure its row again.
    tree_->NodeChanged(&item->node);
    if (parent)
        parent->insertChild(index < 0 ? parent->childCount() : index, item);
    else
        tree_->Widget()->insertTopLevelItem(index < 0 ? tree_->Widget()->topLevelItemCount() : index, item);
    return &item->node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const QString& text) { return AddObject(sibling, text, nullptr); }

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const QString& text, void* data)
{
    return Make(sibling ? sibling->item_->parent() : nullptr, -1, text, data);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const QString& text)
{
    return AddChildObject(parent, text, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const QString& text, void* data)
{
    return Make(parent ? parent->item_ : nullptr, -1, text, data);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const QString& text)
{
    return Make(parent ? parent->item_ : nullptr, 0, text, nullptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const QString& text)
{
    if (!sibling)
        return Add(nullptr, text);
    return Make(sibling->item_->parent(), sibling->Index(), text, nullptr);
}

void TTreeNodes::Delete(TTreeNode* node)
{
    if (!node)
        return;
    Guard g(tree_->syncing_);
    delete node->item_;
}

void TTreeNodes::Clear()
{
    Guard g(tree_->syncing_);
    tree_->Widget()->clear();
    tree_->selected_ = nullptr;
}

int TTreeNodes::Count() const
{
    int n = 0;
    QTreeWidget* w = tree_->Widget();
    for (int i = 0; i < w->topLevelItemCount(); ++i)
        ForEachItem(w->topLevelItem(i), [&](QTreeWidgetItem*) { ++n; });
    return n;
}

TTreeNode* TTreeNodes::Item(int absoluteIndex) const
{
    int n = 0;
    QTreeWidgetItem* found = nullptr;
    QTreeWidget* w = tree_->Widget();
    for (int i = 0; i < w->topLevelItemCount() && !found; ++i)
        ForEachItem(w->topLevelItem(i), [&](QTreeWidgetItem* it) {
            if (n++ == absoluteIndex && !found)
                found = it;
        });
    if (!found)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(absoluteIndex));
    return TTreeNode::FromItem(found);
}

TTreeNode* TTreeNodes::GetFirstNode() const
{
    QTreeWidget* w = tree_->Widget();
    return w->topLevelItemCount() ? TTreeNode::FromItem(w->topLevelItem(0)) : nullptr;
}

void TTreeNodes::BeginUpdate() { tree_->Widget()->setUpdatesEnabled(false); }
void TTreeNodes::EndUpdate() { tree_->Widget()->setUpdatesEnabled(true); }

// ---------------------------------------------------------------- TTreeView

TTreeView::TTreeView(TComponent* AOwner) : TWinControl(AOwner, new QTreeWidget(detail::CreationParent())), nodes_(this)
{
    SetTabStop(true);
    QTreeWidget* w = Widget();
    w->setHeaderHidden(true);
    w->setColumnCount(1);
    // The header is hidden, so its caption has no part in the column's width: with no
    // size of its own, sizing the column to its captions would measure the header's
    // caption in a bold copy of the font, a font loaded at start-up for nothing.
    w->headerItem()->setData(0, Qt::SizeHintRole, QSize(0, 0));
    // As the class library's tree: a caption wider than the tree is reached with the
    // horizontal scroll bar, never cut short with an ellipsis. The column is sized to
    // its captions while the tree is on screen (see PreviewEvent): a tree on a page not
    // shown is not measured again at every change of its nodes.
    w->header()->setStretchLastSection(false);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    HookWidget(w->viewport());
    QObject::connect(w, &QTreeWidget::currentItemChanged, w, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
        if (syncing_)
            return;
        const QPointer<QTreeWidget> view(Widget());
        try {
            SetSelected(TTreeNode::FromItem(current));
        } catch (const std::exception& e) {
            HandleException(e);
            // The error box ran an event loop of its own, in which the view may not
            // have finished the click yet: put the selection back after it again.
            if (view)
                RefuseSelection();
        }
    });
    QObject::connect(w, &QTreeWidget::itemClicked, w, [this](QTreeWidgetItem*, int) { SafeCall([this] { Click(); }); });
    QObject::connect(w, &QTreeWidget::itemChanged, w, [this](QTreeWidgetItem* item, int) {
        if (syncing_)
            return;
        SafeCall([this, item] { ItemCheckChanged(item); });
    });
    QObject::connect(w, &QTreeWidget::itemExpanded, w, [this](QTreeWidgetItem* item) {
        if (OnExpanded && !syncing_)
            SafeCall([this, item] { OnExpanded(this, TTreeNode::FromItem(item)); });
    });
    QObject::connect(w, &QTreeWidget::itemCollapsed, w, [this](QTreeWidgetItem* item) {
        if (OnCollapsed && !syncing_)
            SafeCall([this, item] { OnCollapsed(this, TTreeNode::FromItem(item)); });
    });
}

TTreeView::~TTreeView()
{
    BeginDestroy();
    syncing_ = true;
    if (Widget()) {
        // Nodes must not call back into a tree that is going away.
        for (int i = 0; i < Widget()->topLevelItemCount(); ++i)
            ForEachItem(Widget()->topLevelItem(i), [](QTreeWidgetItem* it) {
                if (TTreeNode* n = TTreeNode::FromItem(it))
                    n->tree_ = nullptr;
            });
    }
}

void TTreeView::NodeRemoved(TTreeNode* node)
{
    if (!selected_)
        return;
    for (TTreeNode* n = selected_; n; n = n->Parent())
        if (n == node) {
            selected_ = nullptr;
            return;
        }
}

void TTreeView::NodeChanged(TTreeNode* node)
{
    Guard g(syncing_);
    auto* item = static_cast<NodeItem*>(node->item_);
    // Only what differs, and the view told once: every change of an item makes the view
    // measure its row again (its text laid out anew), and a page that loads a tree sets
    // each node's image, selected image and check one after another.
    bool changed = false;
    {
        const QSignalBlocker quiet(item->treeWidget() ? item->treeWidget()->model() : nullptr);
        if (images_) {
            const int index
                = (node == selected_ && node->selectedIndex_ >= 0) ? node->selectedIndex_ : node->imageIndex_;
            const QIcon icon = images_->Icon(index);
            if (icon.cacheKey() != item->icon(0).cacheKey()) {
                item->setIcon(0, icon);
                changed = true;
            }
        }
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (checkboxes_)
            flags |= Qt::ItemIsUserCheckable;
        if (item->flags() != flags) {
            item->setFlags(flags);
            changed = true;
        }
        const QVariant check = checkboxes_ ? QVariant(int(node->checked_ ? Qt::Checked : Qt::Unchecked)) : QVariant();
        const QVariant shown = item->data(0, Qt::CheckStateRole);
        if (shown.isValid() != check.isValid() || (check.isValid() && shown.toInt() != check.toInt())) {
            if (checkboxes_)
                item->setCheckState(0, node->checked_ ? Qt::Checked : Qt::Unchecked);
            else
                item->setData(0, Qt::CheckStateRole, QVariant());
            changed = true;
        }
    }
    if (changed && item->treeWidget())
        item->Changed();
}

void TTreeView::RestoreSelection()
{
    Guard g(syncing_);
    QTreeWidget* view = Widget();
    view->setCurrentItem(selected_ ? selected_->item_ : nullptr);
    if (!selected_)
        view->clearSelection();
}

void TTreeView::RefuseSelection()
{
    RestoreSelection();
    // A click changes the current item first and selects the clicked item after
    // this handler returned: put the selection back once the view is done with it.
    QPointer<QTreeWidget> view(Widget());
    QTimer::singleShot(0, view, [this, view] {
        if (view)
            RestoreSelection();
    });
}

bool TTreeView::SetSelected(TTreeNode* node)
{
    if (node == selected_) {
        Guard g(syncing_);
        Widget()->setCurrentItem(node ? node->item_ : nullptr);
        return true;
    }
    bool allow = true;
    if (OnChanging) {
        try {
            OnChanging(this, node, allow);
        } catch (...) {
            // A handler that fails refuses the change as one that says no; its error
            // goes on to whoever shows it.
            RefuseSelection();
            throw;
        }
    }
    if (!allow) {
        RefuseSelection();
        return false;
    }
    TTreeNode* old = selected_;
    selected_ = node;
    {
        Guard g(syncing_);
        Widget()->setCurrentItem(node ? node->item_ : nullptr);
        if (!node)
            Widget()->clearSelection();
    }
    if (images_) {
        if (old)
            NodeChanged(old);
        if (node)
            NodeChanged(node);
    }
    if (OnChange)
        OnChange(this, node);
    return true;
}

void TTreeView::ItemCheckChanged(QTreeWidgetItem* item)
{
    TTreeNode* node = TTreeNode::FromItem(item);
    if (!node || !checkboxes_)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    if (checked == node->checked_)
        return;
    bool allow = true;
    if (OnBeforeClickCheck)
        OnBeforeClickCheck(this, node, allow);
    if (!allow) {
        NodeChanged(node); // back to the stored state
        return;
    }
    node->checked_ = checked;
    if (OnClickCheck)
        OnClickCheck(this, node);
    Changed();
}

bool TTreeView::PreviewEvent(QWidget* widget, QEvent* event)
{
    if (widget == Widget()) {
        // Sizing to the contents measures every row's caption; shown, the column fits
        // them before the tree is first painted, hidden it keeps its width.
        if (event->type() == QEvent::Show) {
            Widget()->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
            Widget()->header()->resizeSections(QHeaderView::ResizeToContents);
        } else if (event->type() == QEvent::Hide)
            Widget()->header()->setSectionResizeMode(0, QHeaderView::Interactive);
        return false;
    }
    if (widget != Widget()->viewport())
        return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            if (rightClickSelect_) {
                if (TTreeNode* n = GetNodeAt(int(me->position().x()), int(me->position().y())))
                    SetSelected(n);
            }
            const QPoint p = me->position().toPoint();
            DoMouseDown(TMouseButton::mbRight, ShiftStateOf(me->modifiers()), p.x(), p.y());
            return true; // Qt would move the current item on any button
        }
    }
    return false;
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const { return TTreeNode::FromItem(Widget()->itemAt(x, y)); }

namespace {
// The view's own deferral of its item layout (a protected member of the view).
struct ViewLayout : QTreeWidget {
    using QAbstractItemView::scheduleDelayedItemsLayout;
};
} // namespace

void TTreeView::FullExpand()
{
    Guard g(syncing_);
    QTreeWidget* w = Widget();
    if (w->isVisible()) {
        w->expandAll();
        return;
    }
    // A tree not on screen (on a page not shown yet) is expanded item by item behind
    // one layout to come: expanding all at once lays every row out now, and each later
    // change of a node would measure its row again.
    (w->*(&ViewLayout::scheduleDelayedItemsLayout))();
    for (int i = 0; i < w->topLevelItemCount(); ++i)
        ForEachItem(w->topLevelItem(i), [](QTreeWidgetItem* it) {
            if (it->childCount() > 0)
                it->setExpanded(true);
        });
}

void TTreeView::FullCollapse()
{
    Guard g(syncing_);
    Widget()->collapseAll();
}

void TTreeView::SetShowLines(bool v) { Widget()->setRootIsDecorated(v || Widget()->rootIsDecorated()); }
void TTreeView::SetShowRoot(bool v) { Widget()->setRootIsDecorated(v); }
void TTreeView::SetHideSelection(bool) { }

void TTreeView::SetMultiSelect(bool v)
{
    Widget()->setSelectionMode(v ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TTreeView::SetCheckboxes(bool v)
{
    checkboxes_ = v;
    QTreeWidget* w = Widget();
    for (int i = 0; i < w->topLevelItemCount(); ++i)
        ForEachItem(w->topLevelItem(i), [this](QTreeWidgetItem* it) {
            if (TTreeNode* n = TTreeNode::FromItem(it))
                NodeChanged(n);
        });
}

void TTreeView::SetImages(TImageList* images)
{
    images_ = images;
    QTreeWidget* w = Widget();
    for (int i = 0; i < w->topLevelItemCount(); ++i)
        ForEachItem(w->topLevelItem(i), [this](QTreeWidgetItem* it) {
            if (TTreeNode* n = TTreeNode::FromItem(it))
                NodeChanged(n);
        });
}

} // namespace vcl
