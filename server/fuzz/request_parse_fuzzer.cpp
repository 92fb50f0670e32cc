// The request parse against pugixml's own: any text, with a large CDATA section put
// before or after it so that the section search is taken, must give the same result,
// the same error offset and the same document.
#include "server/request.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

std::string Dump(const pugi::xml_document& doc)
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

void Check(const std::string& text)
{
    pugi::xml_document plain;
    const auto expected = plain.load_buffer(text.data(), text.size(), server::kRequestParse, pugi::encoding_utf8);
    pugi::xml_document doc;
    const auto parsed = server::ParseRequest(doc, text);
    if (parsed.status != expected.status || parsed.offset != expected.offset || (expected && Dump(doc) != Dump(plain)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    static const std::string big = "<V><![CDATA[" + std::string(5000, 'v') + "]]></V>";
    Check(input);
    Check(big + input);
    Check(input + big);
    Check("<R>" + big + input + "</R>");
    return 0;
}
