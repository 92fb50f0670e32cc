#pragma once
// The control tree of the calculation rules and cash forecast pages: a node's check
// state is its image (16 on, 17 partly on, 18 off); the user changes states with
// Insert (toggle the selected node), the numeric keypad "+" and "-" (all on, all off)
// and the pop-up menu "Включить", "Выключить", "Включить все", "Выключить все".
// Every node set tells the page, which turns it into a change of its values.
#include <functional>

namespace vcl {
class TComponent;
class TMenuItem;
class TPopupMenu;
class TTreeNode;
class TTreeView;
using Word = unsigned short;
} // namespace vcl

namespace Controltree {

class TControlTree {
public:
    using TChanged = std::function<void(vcl::TTreeNode* node)>;

    // Builds the menu `pmControl` (owned by `owner`) and hooks the tree's keys, menu and
    // selected image.
    TControlTree(vcl::TTreeView* tree, vcl::TComponent* owner, TChanged changed);

    // The node's image 16 (on) or 18 (off); a parent then takes 16 when no child is
    // off, 18 when none is on, else 17; a top node passes its image to its children.
    // A missing node does nothing.
    void SetNodeChecked(vcl::TTreeNode* node, bool on);
    // On when the node is off, off otherwise (a node at 17 goes off).
    void ToggleNode(vcl::TTreeNode* node);
    // Every top node (and so every node) on or off.
    void SetAllNodesChecked(bool on);

    // A key on the tree; answers whether it was the tree's (Insert, keypad "+", "-").
    // A locked tree does nothing.
    bool KeyDown(vcl::Word key);
    // What the menu shows before it opens: "Выключить" for a selected node at 16 or
    // 17, "Включить" at 18 or 17, neither without a selection.
    void MenuPopup();

    // A locked tree takes no keys and its menu items are disabled.
    void SetLocked(bool locked);
    bool Locked() const { return locked_; }

    vcl::TPopupMenu* Menu() const { return pmControl; }
    vcl::TMenuItem* miCheckItem = nullptr;
    vcl::TMenuItem* miUnCheckItem = nullptr;
    vcl::TMenuItem* miCheckAll = nullptr;
    vcl::TMenuItem* miUnCheckAll = nullptr;

private:
    vcl::TTreeView* tree_;
    vcl::TPopupMenu* pmControl = nullptr;
    TChanged changed_;
    bool locked_ = false;
};

} // namespace Controltree
