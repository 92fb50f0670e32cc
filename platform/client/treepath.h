#pragma once
// Filing slash-separated paths ("Отчеты/Бюджет/Исполнение") in a tree of captions: the
// page tree of the settings window and the report parameter tree share this one rule.
#include "platform/rtl/sysutils.h"
#include "platform/vcl/comctrls.h"

#include <QString>
#include <vector>

namespace Treepath {

// Files a path in a tree: each level is looked up among the children of the level
// before (the root nodes first) by caption without letter case, and added as a new
// last child when missing. Answers the node of the last level. A level keeps the
// caption of the path that made it first.
//
// Tree provides: Node (a handle, default-constructed = no node), Children(Node) (the
// root nodes for no node), Caption(Node), AddChild(Node parent, caption).
template <class Tree>
typename Tree::Node FilePath(Tree& tree, const QString& path)
{
    typename Tree::Node parent{};
    for (const QString& level : path.split(QLatin1Char('/'))) {
        typename Tree::Node found{};
        bool have = false;
        for (const auto& child : tree.Children(parent)) {
            if (vcl::SameText(tree.Caption(child), level)) {
                found = child;
                have = true;
                break;
            }
        }
        parent = have ? found : tree.AddChild(parent, level);
    }
    return parent;
}

// A class-library tree view as FilePath walks it.
struct TTreeViewOps {
    vcl::TTreeView* tree;
    using Node = vcl::TTreeNode*;
    std::vector<vcl::TTreeNode*> Children(vcl::TTreeNode* parent) const
    {
        std::vector<vcl::TTreeNode*> nodes;
        if (parent) {
            for (int i = 0; i < parent->Count(); ++i)
                nodes.push_back(parent->Item(i));
        } else {
            for (vcl::TTreeNode* n = tree->Items().GetFirstNode(); n; n = n->GetNextSibling())
                nodes.push_back(n);
        }
        return nodes;
    }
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
