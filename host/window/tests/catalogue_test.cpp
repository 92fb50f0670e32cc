/*
 * Checks how catalogue text becomes a tree of pages. ParseCatalogue splits the text into lines of
 * path and name, FilePath finds or adds the nodes of a path in the Tree, and the test puts the
 * name on the node it returns. Dump then writes the whole tree as one string, so that each outcome
 * is compared with a single literal.
 */
#include "host/window/catalogue.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orvane_Form;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// A plain tree: nodes by index, 0 is no node.
struct Tree {
    using Node = int;
    struct Item {
        QString caption;
        int parent;
        QString page;
    };
    // Slot 0 is the unseen root, the parent of top-level nodes. Its own parent of -1 matches no
    // index, so it never appears as a child.
    std::vector<Item> items{{"", -1, ""}};
    std::vector<int> Children(int parent) const
    {
        std::vector<int> c;
        for (size_t i = 1; i < items.size(); ++i)
            if (items[i].parent == parent)
                c.push_back(int(i));
        return c;
    }
    QString Caption(int n) const { return items[size_t(n)].caption; }
    int AddChild(int parent, const QString& caption)
    {
        items.push_back({caption, parent, ""});
        return int(items.size() - 1);
    }
    // "caption[page](children)" depth first.
    QString Dump(int parent = 0) const
    {
        QStringList parts;
        for (int c : Children(parent)) {
            QString s = Caption(c);
            if (!items[size_t(c)].page.isEmpty())
                s += "[" + items[size_t(c)].page + "]";
            const QString sub = Dump(c);
            if (!sub.isEmpty())
                s += "(" + sub + ")";
            parts << s;
        }
        return parts.join(",");
    }
};

TEST(Catalogue, LinesAndTheTreeTheyGive)
{
    struct {
        const char* catalogue;
        const char* tree;
    } cases[] = {
        {"A/B=Orvane.P1\r\nA/C=Orvane.P2\r\na/D=Orvane.P3", "A(B[Orvane.P1],C[Orvane.P2],D[Orvane.P3])"},
        {"A/B=Orvane.P1\r\nA=Orvane.P2", "A[Orvane.P2](B[Orvane.P1])"},
        {"no equals sign\r\n=Orvane.P1\r\nX=Orvane.P2", "X[Orvane.P2]"},
        {"A=Orvane.P1\r\nA=Orvane.P2", "A[Orvane.P2]"},
        {"Платежи/Очередность=Orvane.QueueRule\r\nПЛАТЕЖИ/Банк=Orvane.Bank\r\nплатежи=Orvane.X",
            "Платежи[Orvane.X](Очередность[Orvane.QueueRule],Банк[Orvane.Bank])"},
        {"A/B/C=x=y", "A(B(C[x=y]))"},
        {"A//B=Orvane.P1", "A((B[Orvane.P1]))"},
        {"B=Orvane.P1\n\nA=Orvane.P2\n", "B[Orvane.P1],A[Orvane.P2]"},
        {"A=", "A"},
        {"", ""},
    };
    for (const auto& c : cases) {
        Tree tree;
        for (const auto& line : ParseCatalogue(Q(c.catalogue))) {
            const int node = FilePath(tree, line.path);
            // A plain assignment, so a later line for the same path wins: "A=Orvane.P1" then
            // "A=Orvane.P2" leaves A[Orvane.P2].
            tree.items[size_t(node)].page = line.comName;
        }
        EXPECT_EQ(tree.Dump(), Q(c.tree)) << c.catalogue;
    }
}

TEST(Catalogue, ParseKeepsTheLineOrderAndTheWholeComName)
{
    // Only the first equals sign splits a line, so the last one gives path "B" and name
    // "Orvane.B=1". A line with an empty name is kept.
    const auto lines = ParseCatalogue(Q("Z/Y=Orvane.A\r\nA=\r\nB=Orvane.B=1"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].path, "Z/Y");
    EXPECT_EQ(lines[0].comName, "Orvane.A");
    EXPECT_EQ(lines[1].comName, "");
    EXPECT_EQ(lines[2].comName, "Orvane.B=1");
}

} // namespace
