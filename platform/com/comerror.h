#pragma once
// Errors across COM boundaries. Inside, failures are exceptions; a COM method returns a
// failed HRESULT and leaves the message in the thread's error information; the caller
// turns the result back into an exception carrying that message.
#include "platform/com/comtypes.h"
#include "platform/rtl/sysutils.h"

#include <exception>
#include <type_traits>

namespace com {

// Base of the OLE errors.
class EOleError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

// A failed result without further information (an unregistered class, a missing
// interface); the message is the system's text of the code.
class EOleSysError : public EOleError {
public:
    EOleSysError(QString message, HRESULT code) : EOleError(std::move(message)), code_(code) { }
    HRESULT ErrorCode() const noexcept { return code_; }

private:
    HRESULT code_;
};

// A failed result whose callee left a message (an exception inside the callee).
class EOleException : public EOleSysError {
public:
    EOleException(QString message, HRESULT code, QString source = {})
        : EOleSysError(std::move(message), code), source_(std::move(source))
    { }
    const QString& Source() const noexcept { return source_; }

private:
    QString source_;
};

// The system's text of a result code ("Класс не зарегистрирован", ...).
QString SysErrorMessage(HRESULT code);

// Thread error information: what the last failing COM method of this thread said.
void SetErrorInfo(const QString& description, const QString& source = {});
// Takes the error information (it is cleared); false when none is set.
bool GetErrorInfo(QString* description, QString* source = nullptr);
void ClearErrorInfo();

// The current exception as a failed result: an OLE error keeps its code, any other
// exception is E_UNEXPECTED (E_OUTOFMEMORY for an allocation failure); its message goes
// into the thread's error information. Call only inside a catch block.
HRESULT HandleSafeCallException(const QString& source = {}) noexcept;

// Runs f as the body of a COM method: S_OK (or the HRESULT that f returns) when it
// completes, the failed result of HandleSafeCallException when it throws. Every
// COM-visible method of the system goes through this.
template <class F> HRESULT SafeCall(F&& f) noexcept
{
    try {
        // A failure of this call must never carry the message of an earlier one.
        ClearErrorInfo();
        if constexpr (std::is_same_v<std::invoke_result_t<F>, HRESULT>) {
            return f();
        } else {
            f();
            return S_OK;
        }
    } catch (...) {
        return HandleSafeCallException();
    }
}

// Raises for a failed result: EOleException with the callee's message when error
// information is set, otherwise EOleSysError with the system text of the code.
void OleCheck(HRESULT hr);
// Raises EOleSysError for a failed result, ignoring any error information.
[[noreturn]] void OleError(HRESULT hr);

} // namespace com
