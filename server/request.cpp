#include "server/request.h"

#include <cstring>
#include <vector>

namespace server {

namespace {

constexpr std::string_view kOpen = "<![CDATA[";
constexpr std::string_view kClose = "]]>";

// A CDATA section taken out of the text: where its (now empty) content starts in the
// text handed to the parser, and the content itself in the request.
struct TSection {
    std::size_t at;
    std::string_view content;
};

pugi::xml_parse_result ParseWhole(pugi::xml_document& doc, std::string_view text)
{
    doc.reset();
    return doc.load_buffer(text.data(), text.size(), kRequestParse, pugi::encoding_utf8);
}

// Gives every CDATA node of the document, in document order, its section's content back;
// false when the nodes are not exactly the sections taken out (a "<![CDATA[" that was no
// section start: inside a comment, an attribute or a processing instruction).
bool PutBack(pugi::xml_node root, const std::vector<TSection>& sections)
{
    std::size_t next = 0;
    // Document order without recursion: down first, then along, then up.
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.type() == pugi::node_cdata) {
            // Where the parser found the section's content in the text it was given.
            if (next == sections.size() || node.offset_debug() != std::ptrdiff_t(sections[next].at))
                return false;
            const std::string_view content = sections[next++].content;
            if (!node.set_value(content.data(), content.size()))
                return false;
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling() && node != root)
            node = node.parent();
        if (!node || node == root)
            break;
        node = node.next_sibling();
    }
    return next == sections.size();
}

} // namespace

pugi::xml_parse_result ParseRequest(pugi::xml_document& doc, std::string_view text)
{
    // pugixml looks for the end of a CDATA section one byte at a time, which is most of a
    // large save's parse. The sections are found here with a fast search, parsed empty,
    // and their contents put back into their nodes. Whatever does not come out exactly as
    // the plain parse would (a section start that is none, a parse error, a zero byte,
    // which ends a section's scan) is parsed again as it is.
    std::vector<TSection> sections;
    std::size_t taken = 0;
    std::string buffer;
    std::size_t from = 0;
    for (;;) {
        const std::size_t start = text.find(kOpen, from);
        if (start == std::string_view::npos)
            break;
        const std::size_t content = start + kOpen.size();
        const std::size_t end = text.find(kClose, content);
        if (end == std::string_view::npos)
            break;
        const std::string_view section = text.substr(content, end - content);
        if (std::memchr(section.data(), 0, section.size()))
            return ParseWhole(doc, text);
        if (buffer.empty())
            buffer.reserve(text.size() / 4);
        buffer.append(text.substr(from, content - from));
        sections.push_back({buffer.size(), section});
        taken += section.size();
        from = end;
    }
    // Small sections are not worth a second look.
    if (taken < 4096)
        return ParseWhole(doc, text);
    buffer.append(text.substr(from));
    const pugi::xml_parse_result parsed
        = doc.load_buffer(buffer.data(), buffer.size(), kRequestParse, pugi::encoding_utf8);
    if (parsed && PutBack(doc, sections))
        return parsed;
    return ParseWhole(doc, text);
}

} // namespace server
