#pragma once
// The framework's error: raising it refuses the operation under way (a row check, a
// page's save, a request the server refused) and its message reaches the user.
#include "platform/rtl/sysutils.h"

namespace Nerror {

class ENError : public vcl::Exception {
public:
    explicit ENError(QString message) : vcl::Exception(std::move(message)) {}
    ENError(int code, QString message) : vcl::Exception(std::move(message)), code_(code) {}

    // -1 for the refusals of duplicate scans; the server's code for its errors; 0
    // when none was given.
    int Code() const noexcept { return code_; }

private:
    int code_ = 0;
};

} // namespace Nerror
