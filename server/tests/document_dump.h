#pragma once
// A parsed document as text with every node's kind and depth, so that two documents
// compare equal only when they hold the same nodes (a CDATA section and the same text
// outside one do not print alike). Used by the request parse test and its fuzzer.
#include <pugixml.hpp>

#include <sstream>
#include <string>

namespace server::testing {

inline std::string DumpDocument(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.print(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    struct Kinds : pugi::xml_tree_walker {
        std::string kinds;
        bool for_each(pugi::xml_node& node) override
        {
            kinds += std::to_string(int(node.type())) + ":" + std::to_string(depth()) + ";";
            return true;
        }
    } kinds;
    const_cast<pugi::xml_document&>(doc).traverse(kinds);
    return out.str() + "\n" + kinds.kinds;
}

} // namespace server::testing
