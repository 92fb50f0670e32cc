#pragma once
// Filing slash-separated paths ("Отчеты/Бюджет/Исполнение") in a tree of captions: the
// page tree of the settings window and the report parameter tree share this one rule.
// Plain logic over any tree; treeviewops.h walks a class-library tree view with it.
#include "platform/rtl/classes.h"
#include "platform/rtl/sysutils.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace Treepath {

// Files a path in a tree: each level is looked up among the children of the level
// before (the root nodes first) by caption without letter case, and added as a new
// last child when missing. Answers the node of the last level. A level keeps the
// caption of the path that made it first.
//
// Tree provides: Node (a handle, default-constructed = no node), Children(Node) (the
// root nodes for no node), Caption(Node), AddChild(Node parent, caption).
template <class Tree> typename Tree::Node FilePath(Tree& tree, const QString& path)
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

// One line of a catalogue text: a tree path, "=" and a value.
struct TPathLine {
    QString path;
    QString value;
};

// The lines of a catalogue text that name a path, in text order: the path is what
// stands before the first "=", the value all after it; a line without "=" or with an
// empty path is skipped.
inline std::vector<TPathLine> ParsePathLines(const QString& text)
{
    vcl::TStringList lines;
    lines.SetText(text);
    std::vector<TPathLine> result;
    for (int i = 0; i < lines.Count(); ++i) {
        const QString path = lines.Names(i);
        if (!path.isEmpty())
            result.push_back({path, lines.ValueFromIndex(i)});
    }
    return result;
}

} // namespace Treepath
