#pragma once
// The page catalogue "sysparam.classlist": lines of a slash-separated tree path, "="
// and the COM name of a page, and how a path is filed in the page tree.
#include "platform/rtl/sysutils.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Orvane_Form {

struct TCatalogueLine {
    QString path;
    QString comName;
};

// The lines that name a page, in catalogue order: a line without "=" or with an empty
// path is skipped; the COM name is everything after the first "=".
std::vector<TCatalogueLine> ParseCatalogue(const QString& text);

// Files a path in a tree: each level is looked up among the children of the level
// before (the root nodes first) by caption without letter case, and added as a new
// last child when missing. Answers the node of the last level.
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

} // namespace Orvane_Form
