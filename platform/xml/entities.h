#pragma once
// The five entities XML predefines, for the readers that take a reply of a known form
// straight from its text: any other reference is theirs to leave to the document.
#include <string_view>

namespace xml {

struct TNamedEntity {
    std::string_view text; // "&amp;" and so on
    char character;
};

inline constexpr TNamedEntity kNamedEntities[]
    = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};

// The predefined entity `text` starts with; nullptr when it starts with none.
inline const TNamedEntity* NamedEntityAt(std::string_view text)
{
    for (const TNamedEntity& e : kNamedEntities)
        if (text.substr(0, e.text.size()) == e.text)
            return &e;
    return nullptr;
}

} // namespace xml
