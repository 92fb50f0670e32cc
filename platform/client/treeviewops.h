#pragma once
// A class-library tree view as Treepath::FilePath walks it, and the path of a node.
#include "platform/client/treepath.h"
#include "platform/vcl/comctrls.h"

#include <QStringList>
#include <vector>

namespace Treepath {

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
