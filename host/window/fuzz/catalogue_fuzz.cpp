// The window's readers of received text: the page catalogue and its tree, the rows of
// a load reply and the Props text a page is handed. No crash; a stored switch that is
// not a boolean may raise (the window reports it), nothing else.
#include "host/window/catalogue.h"
#include "host/window/sysparamrequests.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {
struct Tree {
    using Node = int;
    std::vector<std::pair<QString, int>> items{{QString(), -1}};
    std::vector<int> Children(int parent) const
    {
        std::vector<int> c;
        for (size_t i = 1; i < items.size(); ++i)
            if (items[i].second == parent)
                c.push_back(int(i));
        return c;
    }
    QString Caption(int n) const { return items[size_t(n)].first; }
    int AddChild(int parent, const QString& caption)
    {
        items.push_back({caption, parent});
        return int(items.size() - 1);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    Tree tree;
    const auto lines = Orvane_Form::ParseCatalogue(text);
    for (const auto& line : lines) {
        if (line.path.isEmpty())
            __builtin_trap();
        if (tree.items.size() < 4000)
            Orvane_Form::FilePath(tree, line.path);
    }

    xml::Document reply;
    if (reply.loadXML(text)) {
        try {
            Orvane_Form::TSysParamExchange x;
            x.TakeLoaded(Orvane_Form::LoadedRows(reply));
            QStringList names;
            for (auto it = x.Params().begin(); it != x.Params().end(); ++it)
                names << it.key();
            const auto rows = x.PlanSave({x.PagePropsText(names)});
            (void)Orvane_Form::SaveRequestText(rows);
        } catch (const vcl::Exception&) { }
    }
    return 0;
}
