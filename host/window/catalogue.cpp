#include "host/window/catalogue.h"

#include "platform/rtl/classes.h"

namespace Orvane_Form {

std::vector<TCatalogueLine> ParseCatalogue(const QString& text)
{
    vcl::TStringList lines;
    lines.SetText(text);
    std::vector<TCatalogueLine> result;
    for (int i = 0; i < lines.Count(); ++i) {
        const QString path = lines.Names(i);
        if (path.isEmpty())
            continue;
        result.push_back({path, lines.ValueFromIndex(i)});
    }
    return result;
}

} // namespace Orvane_Form
