#pragma once
// VARIANT handling and OleVariant, an owning VARIANT with the conversions the system
// uses (texts, integers, booleans, interfaces, by-reference texts and booleans).
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/rtl/sysutils.h"

namespace com {

void VariantInit(VARIANT* v);
// Frees what the variant owns (its BSTR, its interface reference) and empties it.
HRESULT VariantClear(VARIANT* v);
// dest := a copy of src (texts copied, interfaces AddRef'd; by-reference pointers copied).
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// dest := src with one level of by-reference resolved (a copy of what it points at).
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src);

// A variant that cannot be read as the asked type ("Could not convert variant ...").
class EVariantError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

class OleVariant {
public:
    OleVariant() { VariantInit(&v_); }
    OleVariant(const OleVariant& o);
    OleVariant(OleVariant&& o) noexcept;
    OleVariant(const VARIANT& v); // copies
    OleVariant(int32_t i);
    OleVariant(int64_t i);
    OleVariant(bool b);
    OleVariant(const QString& s);
    OleVariant(const char16_t* s) : OleVariant(QString::fromUtf16(s)) { }
    OleVariant(const char* s) : OleVariant(QString::fromUtf8(s)) { }
    OleVariant(IDispatch* d);
    OleVariant(IUnknown* u);
    OleVariant& operator=(OleVariant o) noexcept;
    ~OleVariant() { VariantClear(&v_); }

    static OleVariant Null();
    // By-reference arguments: the callee reads and replaces *p; the caller owns it.
    static OleVariant ByRef(BSTR* p);
    static OleVariant ByRef(VARIANT_BOOL* p);
    // A 16-bit integer (VT_I2) by reference; VARIANT_BOOL is the same C++ type.
    static OleVariant ByRefSmallint(int16_t* p);
    static OleVariant ByRef(int32_t* p);
    static OleVariant ByRef(VARIANT* p);

    VARTYPE Type() const { return v_.vt; }
    bool IsEmpty() const { return v_.vt == VT_EMPTY; }
    bool IsNull() const { return v_.vt == VT_NULL; }

    // Conversions through one level of reference. Empty and null read as "" / 0 /
    // false; texts read as numbers by the class library's rules. Raise EVariantError.
    QString ToString() const;
    int32_t ToInt() const;
    int64_t ToInt64() const;
    bool ToBool() const;
    ComPtr<IDispatch> ToDispatch() const;
    ComPtr<IUnknown> ToUnknown() const;

    const VARIANT& Raw() const { return v_; }
    VARIANT* Ptr() { return &v_; }
    // Empties the variant and gives it for an out parameter.
    VARIANT* Put()
    {
        VariantClear(&v_);
        return &v_;
    }
    VARIANT Detach();
    static OleVariant Attach(const VARIANT& v);

    static QString TypeName(VARTYPE vt);

private:
    VARIANT v_;
};

// Reads a variant argument by the same rules, without copying.
QString VariantToString(const VARIANT& v);
int64_t VariantToInt64(const VARIANT& v);
bool VariantToBool(const VARIANT& v);

} // namespace com
