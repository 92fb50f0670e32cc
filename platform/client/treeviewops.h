#pragma once
// A class-library tree view as Treepath::FilePath walks it, and the path of a node.
#include "platform/client/treepath.h"
#include "platform/vcl/comctrls.h"

#include <QStringList>
#include <QTreeWidget>
#include <vector>

namespace Treepath {

// A class-library tree view as FilePath walks it.
struct TTreeViewOps {
    vcl::TTreeView* tree;
    using Node = vcl::TTreeNode*;
    // The children of a node (the root nodes for none) by their position, read where
    // they are: the window files its ninety pages a level at a time.
    struct TChildren {
        QTreeWidget* view;
        QTreeWidgetItem* parent;
        struct iterator {
            const TChildren* list;
            int i;
            vcl::TTreeNode* operator*() const
            {
                return vcl::TTreeNode::FromItem(list->parent ? list->parent->child(i) : list->view->topLevelItem(i));
            }
            iterator& operator++()
            {
                ++i;
                return *this;
            }
            bool operator!=(const iterator& other) const { return i != other.i; }
        };
        iterator begin() const { return {this, 0}; }
        iterator end() const { return {this, parent ? parent->childCount() : view->topLevelItemCount()}; }
    };
    TChildren Children(vcl::TTreeNode* parent) const { return {tree->Widget(), parent ? parent->QtItem() : nullptr}; }
    QString Caption(vcl::TTreeNode* node) const { return node->Text(); }
    vcl::TTreeNode* AddChild(vcl::TTreeNode* parent, const QString& caption) const
    {
        return parent ? tree->Items().AddChild(parent, caption) : tree->Items().Add(nullptr, caption);
    }
};

// The captions from the top level down to the node, joined by "/"; empty for no node.
inline QString NodePath(const vcl::TTreeNode* node)
{
    QStringList parts;
    for (const vcl::TTreeNode* n = node; n; n = n->Parent())
        parts.prepend(n->Text());
    return parts.join(QLatin1Char('/'));
}

} // namespace Treepath
