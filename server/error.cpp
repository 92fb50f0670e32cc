/*
 * Writes an error code and message as an ERROR element and reads them back from a reply text, so
 * the element and attribute names used in ErrorReply and IsErrorReply must change together.
 */
#include "server/error.h"

#include <pugixml.hpp>

#include <sstream>

namespace server {

const char* ErrorCodeName(ErrorCode code)
{
    switch (code) {
    case ErrorCode::Malformed:
        return "malformed";
    case ErrorCode::UnknownRequest:
        return "unknown_request";
    case ErrorCode::MissingAttribute:
        return "missing_attribute";
    case ErrorCode::BadValue:
        return "bad_value";
    case ErrorCode::NotFound:
        return "not_found";
    case ErrorCode::Conflict:
        return "conflict";
    case ErrorCode::Forbidden:
        return "forbidden";
    case ErrorCode::UnknownUser:
        return "unknown_user";
    case ErrorCode::Busy:
        return "busy";
    case ErrorCode::Store:
        return "store";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast; it gets the
    // same word as Store.
    return "store";
}

std::string ErrorReply(ErrorCode code, const std::string& message)
{
    pugi::xml_document doc;
    auto root = doc.append_child("ERROR");
    root.append_attribute("code").set_value(ErrorCodeName(code));
    root.append_attribute("message").set_value(message.c_str());
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

bool IsErrorReply(const std::string& reply, std::string* message, std::string* code)
{
    pugi::xml_document doc;
    // Text that does not parse as XML, an empty one included, is no error reply; message and code
    // are then left as they were.
    if (!doc.load_buffer(reply.data(), reply.size(), pugi::parse_default, pugi::encoding_utf8))
        return false;
    auto root = doc.document_element();
    if (std::string_view(root.name()) != "ERROR")
        return false;
    if (message)
        *message = root.attribute("message").value();
    if (code)
        *code = root.attribute("code").value();
    return true;
}

} // namespace server
