#pragma once
// The one error reply of the stand-in server.
//
// Every failure of a request (text that is not XML, an unknown root or action, a
// missing or unreadable attribute, a version conflict, a refused right, a store
// failure) is answered with exactly this reply and nothing else:
//
//     <ERROR code="conflict" message="Параметр &quot;payorder.x&quot; изменен ..."/>
//
// Rule for callers: a reply is an error exactly when its document element is named
// "ERROR"; its attribute "message" is the text to raise and show (Russian, says what
// to do); "code" is one of the words of ErrorCode below, for programs, never shown.
// No successful reply ever has a document element named "ERROR".
#include <stdexcept>
#include <string>

namespace server {

enum class ErrorCode {
    Malformed, // "malformed": the request text is not a well-formed XML document
    UnknownRequest, // "unknown_request": root element or action the server does not answer
    MissingAttribute, // "missing_attribute": a required attribute or child is absent or empty
    BadValue, // "bad_value": an attribute that must be a number is not, a value too large
    NotFound, // "not_found": the named row does not exist (deleted, never created)
    Conflict, // "conflict": the row changed since it was read; nothing was written
    Forbidden, // "forbidden": the user lacks the right
    UnknownUser, // "unknown_user": the session's user is not (or no longer) registered
    Busy, // "busy": another host held the store longer than the wait allows
    Store, // "store": the store file failed (disk, corruption, newer schema)
};

const char* ErrorCodeName(ErrorCode code);

class Error : public std::runtime_error {
public:
    Error(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) { }
    ErrorCode Code() const { return code_; }

private:
    ErrorCode code_;
};

// The reply text for an error.
std::string ErrorReply(ErrorCode code, const std::string& message);

// True when a reply text is the error reply; fills the message when given.
bool IsErrorReply(const std::string& reply, std::string* message = nullptr, std::string* code = nullptr);

} // namespace server
