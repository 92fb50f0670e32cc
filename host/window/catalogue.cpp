/*
 * Turns catalogue text into pairs of path and COM name, with Treepath::ParsePathLines deciding
 * which lines count.
 */
#include "host/window/catalogue.h"

namespace Orvane_Form {

std::vector<TCatalogueLine> ParseCatalogue(const QString& text)
{
    std::vector<TCatalogueLine> result;
    for (const Treepath::TPathLine& line : Treepath::ParsePathLines(text))
        result.push_back({line.path, line.value});
    return result;
}

} // namespace Orvane_Form
