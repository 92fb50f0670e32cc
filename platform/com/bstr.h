#pragma once
// BSTR allocation and a owning wrapper that converts to and from QString.
#include "platform/com/comtypes.h"

#include <utility>

namespace com {

// A copy of the zero-terminated text s (null for a null s).
BSTR SysAllocString(LPCOLESTR s);
// A BSTR of len code units copied from s; with a null s the units are zero.
// Null when len is too large to allocate.
BSTR SysAllocStringLen(LPCOLESTR s, UINT len);
void SysFreeString(BSTR s);
// Length in code units (0 for null).
UINT SysStringLen(BSTR s);
UINT SysStringByteLen(BSTR s);

BSTR BstrFromQString(const QString& s);
QString BstrToQString(BSTR s);

// Owns one BSTR (or none: the empty text).
class WideString {
public:
    WideString() = default;
    WideString(const QString& s) : b_(BstrFromQString(s)) { }
    WideString(const char16_t* s) : b_(SysAllocString(s)) { }
    WideString(const WideString& o) : b_(o.b_ ? SysAllocStringLen(o.b_, SysStringLen(o.b_)) : nullptr) { }
    WideString(WideString&& o) noexcept : b_(std::exchange(o.b_, nullptr)) { }
    WideString& operator=(WideString o) noexcept
    {
        std::swap(b_, o.b_);
        return *this;
    }
    ~WideString() { SysFreeString(b_); }

    // Takes over a BSTR that the caller owned.
    static WideString Attach(BSTR b)
    {
        WideString w;
        w.b_ = b;
        return w;
    }
    BSTR Detach() { return std::exchange(b_, nullptr); }
    BSTR Get() const { return b_; }
    // Frees the current text and gives the address for an out parameter.
    BSTR* Put()
    {
        SysFreeString(std::exchange(b_, nullptr));
        return &b_;
    }
    // The address itself, for a by-reference argument that may be read and replaced.
    BSTR* Ref() { return &b_; }
    UINT Length() const { return SysStringLen(b_); }
    QString ToQString() const { return BstrToQString(b_); }
    operator QString() const { return ToQString(); }

private:
    BSTR b_ = nullptr;
};

} // namespace com
