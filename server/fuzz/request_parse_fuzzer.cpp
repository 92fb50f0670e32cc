// The request parse against pugixml's own: any text, with a large CDATA section put
// before or after it so that the section search is taken, must give the same result,
// the same error offset and the same document.
#include "server/request.h"
#include "server/tests/document_dump.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(const std::string& text)
{
    pugi::xml_document plain;
    const auto expected = plain.load_buffer(text.data(), text.size(), server::kRequestParse, pugi::encoding_utf8);
    pugi::xml_document doc;
    const auto parsed = server::ParseRequest(doc, text);
    if (parsed.status != expected.status || parsed.offset != expected.offset
        || (expected && server::testing::DumpDocument(doc) != server::testing::DumpDocument(plain)))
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
