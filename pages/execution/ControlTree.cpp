/*
 * Keeps the check state of a tree only in its node images and lets the user change it by key or
 * menu. Both routes end in SetNodeChecked, which sets the node, brings its parent or its children
 * into line one level away, and then calls the page back. The lock stops keys and menu items only;
 * direct calls from code still change nodes.
 */
#include "pages/execution/ControlTree.h"

#include "platform/domain/budgconstraint.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/comctrls.h"

namespace Controltree {

using Budgconstraint::kNodeOff;
using Budgconstraint::kNodeOn;
using Budgconstraint::kNodePartly;

namespace {
// A VCL tree draws the selected node with its own index, so both must match or selecting a node
// would appear to change its state.
void SetImage(vcl::TTreeNode* node, int image)
{
    node->SetImageIndex(image);
    node->SetSelectedIndex(image);
}
} // namespace

TControlTree::TControlTree(vcl::TTreeView* tree, vcl::TComponent* owner, TChanged changed)
    : tree_(tree), changed_(std::move(changed))
{
    pmControl = new vcl::TPopupMenu(owner);
    pmControl->SetName(QStringLiteral("pmControl"));
    auto item = [&](const QString& name, const QString& caption, vcl::TNotifyEvent click) {
        vcl::TMenuItem* mi = pmControl->Items()->AddItem(caption, std::move(click));
        mi->SetName(name);
        return mi;
    };
    miCheckItem = item(QStringLiteral("miCheckItem"), QStringLiteral("Включить"),
        [this](vcl::TObject*) { SetNodeChecked(tree_->Selected(), true); });
    miUnCheckItem = item(QStringLiteral("miUnCheckItem"), QStringLiteral("Выключить"),
        [this](vcl::TObject*) { SetNodeChecked(tree_->Selected(), false); });
    item(QStringLiteral("N1"), QStringLiteral("-"), {});
    miCheckAll = item(QStringLiteral("miCheckAll"), QStringLiteral("Включить все"),
        [this](vcl::TObject*) { SetAllNodesChecked(true); });
    miUnCheckAll = item(QStringLiteral("miUnCheckAll"), QStringLiteral("Выключить все"),
        [this](vcl::TObject*) { SetAllNodesChecked(false); });
    pmControl->OnPopup = [this](vcl::TObject*) { MenuPopup(); };
    tree_->SetPopupMenu(pmControl);
    // A right click moves the selection first, so the menu acts on the node under the pointer.
    tree_->SetRightClickSelect(true);
    tree_->OnKeyDown = [this](vcl::TObject*, vcl::Word& key, vcl::TShiftState) {
        // Zeroing the key marks it as handled, so the tree does not act on it as well.
        if (KeyDown(key))
            key = 0;
    };
}

void TControlTree::SetNodeChecked(vcl::TTreeNode* node, bool on)
{
    if (!node)
        return;
    SetImage(node, on ? kNodeOn : kNodeOff);
    if (vcl::TTreeNode* parent = node->Parent()) {
        // Children at 16, 18 and 16 set both flags, so the parent gets 17. A child at 17 would set
        // neither.
        bool anyOn = false, anyOff = false;
        for (int i = 0; i < parent->Count(); ++i) {
            const int img = parent->Item(i)->ImageIndex();
            anyOn = anyOn || img == kNodeOn;
            anyOff = anyOff || img == kNodeOff;
        }
        SetImage(parent, !anyOff ? kNodeOn : !anyOn ? kNodeOff : kNodePartly);
    } else {
        for (int i = 0; i < node->Count(); ++i)
            SetImage(node->Item(i), node->ImageIndex());
    }
    // Called last, when the images have settled. It names only the node that was set, not the
    // parent or children changed with it.
    if (changed_)
        changed_(node);
}

void TControlTree::ToggleNode(vcl::TTreeNode* node)
{
    if (node)
        SetNodeChecked(node, node->ImageIndex() == kNodeOff);
}

void TControlTree::SetAllNodesChecked(bool on)
{
    // The page is called back once per top node, not once per child.
    for (vcl::TTreeNode* node = tree_->Items().GetFirstNode(); node; node = node->GetNextSibling())
        SetNodeChecked(node, on);
}

bool TControlTree::KeyDown(vcl::Word key)
{
    if (key != vcl::VK_INSERT && key != vcl::VK_ADD && key != vcl::VK_SUBTRACT)
        return false;
    // A locked tree still claims its keys, so they are swallowed.
    if (locked_)
        return true;
    if (key == vcl::VK_INSERT)
        ToggleNode(tree_->Selected());
    else
        SetAllNodesChecked(key == vcl::VK_ADD);
    return true;
}

void TControlTree::MenuPopup()
{
    vcl::TTreeNode* node = tree_->Selected();
    const int img = node ? node->ImageIndex() : -1;
    miUnCheckItem->SetVisible(node && (img == kNodeOn || img == kNodePartly));
    miCheckItem->SetVisible(node && (img == kNodeOff || img == kNodePartly));
}

void TControlTree::SetLocked(bool locked)
{
    locked_ = locked;
    for (int i = 0; i < pmControl->Items()->Count(); ++i)
        pmControl->Items()->Items(i)->SetEnabled(!locked);
}

} // namespace Controltree
