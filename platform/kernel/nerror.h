#pragma once
// The framework's error: raising it refuses the operation under way (a row check, a
// page's save, a request the server refused) and its message reaches the user.
#include "platform/rtl/sysutils.h"

namespace Nerror {

class ENError : public vcl::Exception {
public:
    explicit ENError(QString message) : vcl::Exception(std::move(message)) { }
    ENError(int code, QString message, QString serverCode = QString())
        : vcl::Exception(std::move(message)), code_(code), serverCode_(std::move(serverCode))
    { }

    // -1 for the refusals of duplicate scans and for the server's errors; 0 when none
    // was given.
    int Code() const noexcept { return code_; }
    // For an error reply of the server: its word for the failure ("conflict",
    // "not_found", …); empty otherwise. For programs, never shown.
    const QString& ServerCode() const noexcept { return serverCode_; }

private:
    int code_ = 0;
    QString serverCode_;
};

} // namespace Nerror
