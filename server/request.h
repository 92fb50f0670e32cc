#pragma once
// Parsing a request text into a document, as pugixml does it with the server's options,
// only faster for requests that carry large values in CDATA sections (a save of every
// page's values, rule lists of kilobytes among them).
#include <pugixml.hpp>

#include <string_view>

namespace server {

// The server's parse options: values keep their line ends exactly (no end-of-line
// normalisation), and the text is parsed as a fragment so that text beside the root
// element can be refused.
inline constexpr unsigned kRequestParse = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_fragment;

// Parses `text` into `doc` with kRequestParse. The document, the result and its error
// offset are those of `doc.load_buffer(text, kRequestParse, encoding_utf8)`.
pugi::xml_parse_result ParseRequest(pugi::xml_document& doc, std::string_view text);

} // namespace server
