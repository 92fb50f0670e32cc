/*
 * Copies, frees and converts VARIANT values, and wraps one in an object that frees it on
 * destruction. The plain functions carry the ownership rules: a BSTR or interface pointer held
 * directly belongs to the variant, while one reached through VT_BYREF stays with whoever supplied
 * the pointer. OleVariant builds on them, so its constructors either duplicate or AddRef what they
 * are given, and its moves, Attach and Detach pass the bits on without touching counts. Reading
 * uses deref, a borrowed view whose resolved type the conversions switch on, raising EVariantError
 * when no rule fits.
 */
#include "platform/com/variant.h"

#include <cstring>

namespace com {

// Overwrites without releasing, so it is for raw storage or for contents already handed on; an
// owning variant would leak.
void VariantInit(VARIANT* v)
{
    std::memset(v, 0, sizeof(VARIANT));
    v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v)
{
    if (!v)
        return E_INVALIDARG;
    // A by-reference variant holds a pointer into the caller's storage. Freeing through it would
    // take away a text or reference the caller still owns, so VT_BYREF skips the whole switch.
    if (!(v->vt & VT_BYREF)) {
        switch (v->vt) {
        case VT_BSTR:
            SysFreeString(v->bstrVal);
            break;
        case VT_DISPATCH:
            if (v->pdispVal)
                v->pdispVal->Release();
            break;
        case VT_UNKNOWN:
            if (v->punkVal)
                v->punkVal->Release();
            break;
        default:
            break;
        }
    }
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src)
{
    if (!dest || !src)
        return E_INVALIDARG;
    if (dest == src)
        return S_OK;
    // The duplicate is built in tmp before dest is touched. If the text allocation fails, dest
    // keeps its value, and AddRef runs before dest's Release, so an object held by both sides
    // cannot drop to zero references.
    VARIANT tmp;
    std::memcpy(&tmp, src, sizeof(VARIANT));
    if (!(src->vt & VT_BYREF)) {
        switch (src->vt) {
        case VT_BSTR:
            if (src->bstrVal) {
                // The explicit length keeps embedded zero characters, which a copy up to the first
                // terminator would cut off. A null BSTR skips this and stays null in the copy.
                tmp.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
                if (!tmp.bstrVal)
                    return E_OUTOFMEMORY;
            }
            break;
        case VT_DISPATCH:
            if (src->pdispVal)
                src->pdispVal->AddRef();
            break;
        case VT_UNKNOWN:
            if (src->punkVal)
                src->punkVal->AddRef();
            break;
        default:
            break;
        }
    }
    VariantClear(dest);
    std::memcpy(dest, &tmp, sizeof(VARIANT));
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src)
{
    if (!dest || !src)
        return E_INVALIDARG;
    if (!(src->vt & VT_BYREF))
        return VariantCopy(dest, src);
    if (!src->byref)
        return E_INVALIDARG;
    VARIANT tmp;
    VariantInit(&tmp);
    const VARTYPE base = VARTYPE(src->vt & ~VT_BYREF);
    switch (base) {
    case VT_VARIANT:
        // A reference to a variant is followed by recursion, so a VARIANT that itself holds
        // VT_BYREF | VT_I4 still ends as a plain VT_I4.
        return VariantCopyInd(dest, src->pvarVal);
    case VT_BSTR:
        tmp.vt = VT_BSTR;
        tmp.bstrVal = *src->pbstrVal;
        break;
    case VT_BOOL:
        tmp.vt = VT_BOOL;
        tmp.boolVal = *src->pboolVal;
        break;
    case VT_I2:
        tmp.vt = VT_I2;
        tmp.iVal = *src->piVal;
        break;
    case VT_I4:
    case VT_INT:
        tmp.vt = base;
        tmp.lVal = *src->plVal;
        break;
    case VT_I8:
        tmp.vt = VT_I8;
        tmp.llVal = *src->pllVal;
        break;
    case VT_DISPATCH:
        tmp.vt = VT_DISPATCH;
        tmp.pdispVal = *src->ppdispVal;
        break;
    case VT_UNKNOWN:
        tmp.vt = VT_UNKNOWN;
        tmp.punkVal = *src->ppunkVal;
        break;
    default:
        return DISP_E_BADVARTYPE;
    }
    // tmp merely borrows the pointer it read, so it must not be cleared here; VariantCopy makes
    // the owned duplicate and frees what dest held.
    return VariantCopy(dest, &tmp);
}

// ---------------------------------------------------------------------------

namespace {

[[noreturn]] void cannotConvert(VARTYPE from, const char* to)
{
    throw EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(OleVariant::TypeName(from), QString::fromLatin1(to)));
}

// The variant with one level of reference resolved, without copying.
struct Deref {
    // The resolved type. It is kept beside val because val.vt still shows the type of the variant
    // that was read, VT_BYREF included.
    VARTYPE vt;
    VARIANT val;
};

// Starts from a bitwise copy and, for a reference, overwrites just the value field. Nothing is
// duplicated or AddRef'd, so the result must not be cleared and is valid only as long as v and
// what it points at. Example: VT_BYREF | VT_I4 pointing at 7 gives vt VT_I4 and lVal 7.
Deref deref(const VARIANT& v)
{
    Deref d{v.vt, v};
    if (!(v.vt & VT_BYREF))
        return d;
    const VARTYPE base = VARTYPE(v.vt & ~VT_BYREF);
    if (!v.byref)
        cannotConvert(v.vt, "dereference");
    if (base == VT_VARIANT)
        return deref(*v.pvarVal);
    d.vt = base;
    switch (base) {
    case VT_BSTR:
        d.val.bstrVal = *v.pbstrVal;
        break;
    case VT_BOOL:
        d.val.boolVal = *v.pboolVal;
        break;
    case VT_I2:
        d.val.iVal = *v.piVal;
        break;
    case VT_I4:
    case VT_INT:
        d.val.lVal = *v.plVal;
        break;
    case VT_I8:
        d.val.llVal = *v.pllVal;
        break;
    case VT_DISPATCH:
        d.val.pdispVal = *v.ppdispVal;
        break;
    case VT_UNKNOWN:
        d.val.punkVal = *v.ppunkVal;
        break;
    default:
        cannotConvert(v.vt, "value");
    }
    return d;
}

} // namespace

QString VariantToString(const VARIANT& v)
{
    const Deref d = deref(v);
    switch (d.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return {};
    case VT_BSTR:
        return BstrToQString(d.val.bstrVal);
    case VT_BOOL:
        return d.val.boolVal ? QStringLiteral("True") : QStringLiteral("False");
    case VT_I2:
        return QString::number(d.val.iVal);
    case VT_I4:
    case VT_INT:
        return QString::number(d.val.lVal);
    case VT_I8:
        return QString::number(d.val.llVal);
    case VT_UI1:
        return QString::number(d.val.bVal);
    case VT_R8:
        return QString::number(d.val.dblVal);
    default:
        cannotConvert(v.vt, "String");
    }
}

int64_t VariantToInt64(const VARIANT& v)
{
    const Deref d = deref(v);
    switch (d.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return 0;
    // True becomes -1 because VARIANT_TRUE is the 16-bit value -1; a boolean and the same bits
    // read as VT_I2 give equal numbers.
    case VT_BOOL:
        return d.val.boolVal ? -1 : 0;
    case VT_I2:
        return d.val.iVal;
    case VT_I4:
    case VT_INT:
        return d.val.lVal;
    case VT_I8:
        return d.val.llVal;
    case VT_UI1:
        return d.val.bVal;
    case VT_BSTR: {
        int64_t r = 0;
        if (!vcl::TryStrToInt64(BstrToQString(d.val.bstrVal), r))
            cannotConvert(VT_BSTR, "Int64");
        return r;
    }
    default:
        cannotConvert(v.vt, "Int64");
    }
}

bool VariantToBool(const VARIANT& v)
{
    const Deref d = deref(v);
    switch (d.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return false;
    case VT_BOOL:
        // Tests against VARIANT_FALSE and not for equality with VARIANT_TRUE, so a boolean field
        // holding 1 still counts as true.
        return d.val.boolVal != VARIANT_FALSE;
    case VT_BSTR: {
        bool r = false;
        if (!vcl::TryStrToBool(BstrToQString(d.val.bstrVal), r))
            cannotConvert(VT_BSTR, "Boolean");
        return r;
    }
    default:
        return VariantToInt64(v) != 0;
    }
}

OleVariant::OleVariant(const OleVariant& o) : OleVariant(o.v_) { }

OleVariant::OleVariant(OleVariant&& o) noexcept
{
    std::memcpy(&v_, &o.v_, sizeof(VARIANT));
    // The bits have changed owner: emptying o stops its destructor from freeing the BSTR or
    // releasing the interface that this variant now holds.
    VariantInit(&o.v_);
}

OleVariant::OleVariant(const VARIANT& v)
{
    VariantInit(&v_);
    const HRESULT hr = VariantCopy(&v_, &v);
    if (FAILED(hr))
        throw EVariantError(QStringLiteral("Не удалось скопировать значение variant"));
}

OleVariant::OleVariant(int32_t i)
{
    VariantInit(&v_);
    v_.vt = VT_I4;
    v_.lVal = i;
}

OleVariant::OleVariant(int64_t i)
{
    VariantInit(&v_);
    v_.vt = VT_I8;
    v_.llVal = i;
}

OleVariant::OleVariant(bool b)
{
    VariantInit(&v_);
    v_.vt = VT_BOOL;
    v_.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
}

OleVariant::OleVariant(const QString& s)
{
    VariantInit(&v_);
    v_.vt = VT_BSTR;
    v_.bstrVal = BstrFromQString(s);
}

// The AddRef pairs with the Release in VariantClear, so the caller keeps its own reference. A null
// d still gives VT_DISPATCH, not an empty variant.
OleVariant::OleVariant(IDispatch* d)
{
    VariantInit(&v_);
    v_.vt = VT_DISPATCH;
    v_.pdispVal = d;
    if (d)
        d->AddRef();
}

OleVariant::OleVariant(IUnknown* u)
{
    VariantInit(&v_);
    v_.vt = VT_UNKNOWN;
    v_.punkVal = u;
    if (u)
        u->AddRef();
}

// o arrives by value, already copied or moved, and the bits are swapped with it. The old contents
// are freed when o is destroyed, so self-assignment needs no test.
OleVariant& OleVariant::operator=(OleVariant o) noexcept
{
    VARIANT tmp;
    std::memcpy(&tmp, &v_, sizeof(VARIANT));
    std::memcpy(&v_, &o.v_, sizeof(VARIANT));
    std::memcpy(&o.v_, &tmp, sizeof(VARIANT));
    return *this;
}

OleVariant OleVariant::Null()
{
    OleVariant r;
    r.v_.vt = VT_NULL;
    return r;
}

OleVariant OleVariant::ByRef(BSTR* p)
{
    OleVariant r;
    r.v_.vt = VT_BYREF | VT_BSTR;
    r.v_.pbstrVal = p;
    return r;
}

OleVariant OleVariant::ByRef(VARIANT_BOOL* p)
{
    OleVariant r;
    r.v_.vt = VT_BYREF | VT_BOOL;
    r.v_.pboolVal = p;
    return r;
}

OleVariant OleVariant::ByRefSmallint(int16_t* p)
{
    OleVariant r;
    r.v_.vt = VT_BYREF | VT_I2;
    r.v_.piVal = p;
    return r;
}

OleVariant OleVariant::ByRef(int32_t* p)
{
    OleVariant r;
    r.v_.vt = VT_BYREF | VT_I4;
    r.v_.plVal = p;
    return r;
}

OleVariant OleVariant::ByRef(VARIANT* p)
{
    OleVariant r;
    r.v_.vt = VT_BYREF | VT_VARIANT;
    r.v_.pvarVal = p;
    return r;
}

QString OleVariant::ToString() const { return VariantToString(v_); }
int64_t OleVariant::ToInt64() const { return VariantToInt64(v_); }
bool OleVariant::ToBool() const { return VariantToBool(v_); }

int32_t OleVariant::ToInt() const
{
    const int64_t r = VariantToInt64(v_);
    // Checked on the 64-bit value before narrowing: 2147483648 raises, where a plain cast would
    // wrap to a negative number.
    if (r < INT32_MIN || r > INT32_MAX)
        cannotConvert(v_.vt, "Integer");
    return int32_t(r);
}

ComPtr<IUnknown> OleVariant::ToUnknown() const
{
    const Deref d = deref(v_);
    switch (d.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return {};
    case VT_UNKNOWN:
        return ComPtr<IUnknown>(d.val.punkVal);
    case VT_DISPATCH:
        return ComPtr<IUnknown>(d.val.pdispVal);
    default:
        cannotConvert(v_.vt, "Unknown");
    }
}

ComPtr<IDispatch> OleVariant::ToDispatch() const
{
    const Deref d = deref(v_);
    switch (d.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return {};
    case VT_DISPATCH:
        return ComPtr<IDispatch>(d.val.pdispVal);
    case VT_UNKNOWN: {
        ComPtr<IUnknown> u(d.val.punkVal);
        auto disp = u.As<IDispatch>();
        // A null interface gives a null result without an error; a live object that does not offer
        // IDispatch raises.
        if (u && !disp)
            cannotConvert(v_.vt, "Dispatch");
        return disp;
    }
    default:
        cannotConvert(v_.vt, "Dispatch");
    }
}

// Hands the contents to the caller, who must VariantClear them; v_ is emptied so the destructor
// has nothing left to free.
VARIANT OleVariant::Detach()
{
    VARIANT r;
    std::memcpy(&r, &v_, sizeof(VARIANT));
    VariantInit(&v_);
    return r;
}

// Counterpart of Detach: takes over the bits of v without copying, so v must not be cleared
// afterwards, or an owned text would be freed twice.
OleVariant OleVariant::Attach(const VARIANT& v)
{
    OleVariant r;
    std::memcpy(&r.v_, &v, sizeof(VARIANT));
    return r;
}

QString OleVariant::TypeName(VARTYPE vt)
{
    QString name;
    switch (vt & VT_TYPEMASK) {
    case VT_EMPTY:
        name = QStringLiteral("Empty");
        break;
    case VT_NULL:
        name = QStringLiteral("Null");
        break;
    case VT_I2:
        name = QStringLiteral("Smallint");
        break;
    case VT_I4:
        name = QStringLiteral("Integer");
        break;
    case VT_R8:
        name = QStringLiteral("Double");
        break;
    case VT_BSTR:
        name = QStringLiteral("OleStr");
        break;
    case VT_DISPATCH:
        name = QStringLiteral("Dispatch");
        break;
    case VT_BOOL:
        name = QStringLiteral("Boolean");
        break;
    case VT_VARIANT:
        name = QStringLiteral("Variant");
        break;
    case VT_UNKNOWN:
        name = QStringLiteral("Unknown");
        break;
    case VT_I8:
        name = QStringLiteral("Int64");
        break;
    default:
        // A type with no name above shows as four hex digits: VT_INT is 22, hence "$0016".
        name = QStringLiteral("$%1").arg(vt & VT_TYPEMASK, 4, 16, QLatin1Char('0'));
        break;
    }
    if (vt & VT_BYREF)
        name += QStringLiteral(" ByRef");
    return name;
}

} // namespace com
