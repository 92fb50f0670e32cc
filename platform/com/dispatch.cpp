/*
 * Late-bound calls are answered and made here. On the server side an incoming call is matched to a
 * table entry by dispid and kind, its argument list is checked, and the handler runs with a
 * TDispCall that converts arguments and stores the result; what the handler throws is turned into
 * an HRESULT. On the client side a name is resolved to a dispid, the arguments are packed for
 * IDispatch::Invoke, and failure codes become exceptions. Both sides clear the COM error
 * information before the call runs, so that an older error is not taken for its own.
 */
#include "platform/com/dispatch.h"

#include "platform/rtl/sysutils.h"

namespace com {

// ---------------------------------------------------------------------------
// TDispCall

const VARIANT& TDispCall::Arg(UINT i) const
{
    if (i >= ArgCount())
        throw EDispArgError(QStringLiteral("Нет аргумента %1").arg(i + 1), i);
    // With three arguments, i = 0 reads rgvarg[2] and i = 2 reads rgvarg[0]. The check above also
    // keeps the unsigned subtraction from wrapping.
    return params_->rgvarg[params_->cArgs - 1 - i];
}

namespace {
// Adds the argument's index to a conversion failure, since Invoke needs it to report the position.
// An EDispArgError thrown by Arg is not an EVariantError and passes through unchanged.
template <class F> auto readArg(UINT i, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const EVariantError& e) {
        throw EDispArgError(e.Message(), i);
    }
}
} // namespace

QString TDispCall::ArgString(UINT i) const
{
    return readArg(i, [&] { return VariantToString(Arg(i)); });
}

int32_t TDispCall::ArgInt(UINT i) const
{
    return readArg(i, [&] { return OleVariant(Arg(i)).ToInt(); });
}

int64_t TDispCall::ArgInt64(UINT i) const
{
    return readArg(i, [&] { return VariantToInt64(Arg(i)); });
}

bool TDispCall::ArgBool(UINT i) const
{
    return readArg(i, [&] { return VariantToBool(Arg(i)); });
}

ComPtr<IDispatch> TDispCall::ArgDispatch(UINT i) const
{
    return readArg(i, [&] { return OleVariant(Arg(i)).ToDispatch(); });
}

ComPtr<IUnknown> TDispCall::ArgUnknown(UINT i) const
{
    return readArg(i, [&] { return OleVariant(Arg(i)).ToUnknown(); });
}

void TDispCall::SetRefString(UINT i, const QString& s)
{
    VARIANT& a = const_cast<VARIANT&>(Arg(i));
    if (a.vt == (VT_BYREF | VT_BSTR) && a.pbstrVal) {
        SysFreeString(*a.pbstrVal);
        *a.pbstrVal = BstrFromQString(s);
    } else if (a.vt == (VT_BYREF | VT_VARIANT) && a.pvarVal) {
        OleVariant v(s);
        VariantClear(a.pvarVal);
        *a.pvarVal = v.Detach();
    } else {
        throw EDispArgError(QStringLiteral("Аргумент %1 должен передаваться по ссылке на строку").arg(i + 1), i);
    }
}

void TDispCall::SetRefBool(UINT i, bool b)
{
    VARIANT& a = const_cast<VARIANT&>(Arg(i));
    if (a.vt == (VT_BYREF | VT_BOOL) && a.pboolVal) {
        *a.pboolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (a.vt == (VT_BYREF | VT_VARIANT) && a.pvarVal) {
        VariantClear(a.pvarVal);
        *a.pvarVal = OleVariant(b).Detach();
    } else {
        throw EDispArgError(
            QStringLiteral("Аргумент %1 должен передаваться по ссылке на логическое значение").arg(i + 1), i);
    }
}

void TDispCall::SetResult(const OleVariant& v)
{
    if (!result_)
        return;
    // The copy is made before the old result is released, so a throw while copying leaves *result_
    // as it was.
    OleVariant copy(v);
    VariantClear(result_);
    *result_ = copy.Detach();
}

// ---------------------------------------------------------------------------
// TDispatchTableBase

DISPID TDispatchTableBase::FindName(const QString& name) const
{
    for (const Entry& e : entries_)
        if (vcl::SameText(e.name, name))
            return e.dispid;
    return DISPID_UNKNOWN;
}

HRESULT TDispatchTableBase::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const
{
    if (count == 0)
        return S_OK;
    if (!names || !ids)
        return E_POINTER;
    // Only the member name is looked up; names of parameters are not known.
    HRESULT hr = S_OK;
    // Each slot of ids is filled even after a failure. For a known member followed by one
    // parameter name, ids becomes {dispid, DISPID_UNKNOWN} and the answer is DISP_E_UNKNOWNNAME.
    for (UINT i = 0; i < count; ++i) {
        ids[i] = i == 0 && names[0] ? FindName(QString::fromUtf16(names[0])) : DISPID_UNKNOWN;
        if (ids[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

// A property's getter and setter can share one dispid, so the kind takes part in the match. The
// pointer leads into entries_ and may dangle once another entry is added.
const TDispatchTableBase::Entry* TDispatchTableBase::Find(DISPID id, Kind kind) const
{
    for (const Entry& e : entries_)
        if (e.dispid == id && e.kind == kind)
            return &e;
    return nullptr;
}

HRESULT TDispatchTableBase::Invoke(
    void* self, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) const
{
    const Entry* entry = nullptr;
    // A put flag outranks the others. Otherwise a method is tried before a getter, so the METHOD |
    // PROPERTYGET pair that DispCall sends reaches either kind of member.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        entry = Find(id, kPut);
    } else {
        if (flags & DISPATCH_METHOD)
            entry = Find(id, kMethod);
        if (!entry && (flags & DISPATCH_PROPERTYGET))
            entry = Find(id, kGet);
    }
    if (!entry)
        return DISP_E_MEMBERNOTFOUND;

    // Stands in for null params, so the checks below and the handler can read the counts. It lives
    // at function scope because call keeps the pointer.
    DISPPARAMS empty{nullptr, nullptr, 0, 0};
    if (!params)
        params = &empty;
    if (params->cArgs > 0 && !params->rgvarg)
        return E_INVALIDARG;
    // The value of a property put travels as the one named argument DISPID_PROPERTYPUT.
    const UINT allowedNamed = entry->kind == kPut ? 1 : 0;
    if (params->cNamedArgs > allowedNamed
        || (params->cNamedArgs == 1
            && (!params->rgdispidNamedArgs || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)))
        return DISP_E_NONAMEDARGS;
    if (entry->argCount != kAnyArgs && params->cArgs != UINT(entry->argCount))
        return DISP_E_BADPARAMCOUNT;

    // The caller's variant may hold garbage, so it is initialised rather than cleared. SetResult
    // later calls VariantClear on it, which needs a valid type tag.
    if (result)
        VariantInit(result);
    TDispCall call(params, result);
    try {
        ClearErrorInfo();
        entry->handler(self, call);
        return S_OK;
    } catch (const EDispArgError& e) {
        // Turns the declared index back into a place in rgvarg: the first of three arguments gives
        // 3 - 1 - 0 = 2.
        if (argErr)
            *argErr = params->cArgs - 1 - e.Index();
        SetErrorInfo(e.Message());
        return DISP_E_TYPEMISMATCH;
    } catch (...) {
        const HRESULT hr = HandleSafeCallException();
        // Without an EXCEPINFO the error code itself is returned; with one it moves to scode, and
        // DISP_E_EXCEPTION tells the caller to look there.
        if (!excepInfo)
            return hr;
        QString description;
        QString source;
        GetErrorInfo(&description, &source);
        SetErrorInfo(description, source); // leave it for callers that read the error information
        *excepInfo = EXCEPINFO{};
        excepInfo->bstrDescription = BstrFromQString(description);
        excepInfo->bstrSource = BstrFromQString(source);
        excepInfo->scode = hr;
        return DISP_E_EXCEPTION;
    }
}

// ---------------------------------------------------------------------------
// Client side

DISPID DispGetID(IDispatch* disp, const QString& name)
{
    if (!disp)
        OleError(E_POINTER);
    WideString w(name);
    LPOLESTR names[1] = {w.Get()};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = disp->GetIDsOfNames(GUID_NULL, names, 1, 0, &id);
    if (FAILED(hr)) {
        ClearErrorInfo();
        throw EOleSysError(QStringLiteral("%1: «%2»").arg(SysErrorMessage(hr), name), hr);
    }
    return id;
}

OleVariant DispInvoke(IDispatch* disp, DISPID id, WORD flags, const std::vector<OleVariant>& args)
{
    if (!disp)
        OleError(E_POINTER);
    // DISPPARAMS holds the arguments last first; the variants are shallow copies of
    // ours, which keep owning what they hold.
    std::vector<VARIANT> raw;
    raw.reserve(args.size());
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        raw.push_back(it->Raw());
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params{raw.empty() ? nullptr : raw.data(), nullptr, UINT(raw.size()), 0};
    // The value of a put is its named argument, and named arguments come first in rgvarg. The
    // reversal above puts the last element of args there: {index, value} becomes {value, index}.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    OleVariant result;
    EXCEPINFO info{};
    UINT argErr = 0;
    ClearErrorInfo();
    const HRESULT hr = disp->Invoke(id, GUID_NULL, 0, flags, &params, result.Put(), &info, &argErr);
    if (hr == DISP_E_EXCEPTION) {
        // A callee may postpone filling in the structure, so its callback must run before the
        // strings are read.
        if (info.pfnDeferredFillIn)
            info.pfnDeferredFillIn(&info);
        // The BSTRs now belong to this side. Attach takes them over so that they are freed when
        // the throw below leaves; help is taken only for that.
        WideString description = WideString::Attach(info.bstrDescription);
        WideString source = WideString::Attach(info.bstrSource);
        WideString help = WideString::Attach(info.bstrHelpFile);
        ClearErrorInfo();
        const HRESULT code = info.scode ? info.scode : DISP_E_EXCEPTION;
        throw EOleException(description.ToQString(), code, source.ToQString());
    }
    OleCheck(hr);
    return result;
}

OleVariant DispCall(IDispatch* disp, const QString& name, const std::vector<OleVariant>& args)
{
    return DispInvoke(disp, DispGetID(disp, name), DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
}

OleVariant DispGet(IDispatch* disp, const QString& name, const std::vector<OleVariant>& args)
{
    return DispInvoke(disp, DispGetID(disp, name), DISPATCH_PROPERTYGET, args);
}

void DispPut(IDispatch* disp, const QString& name, const OleVariant& value)
{
    // The one-element list puts value into rgvarg[0], where the named argument belongs. Whatever
    // the setter returns is dropped.
    DispInvoke(disp, DispGetID(disp, name), DISPATCH_PROPERTYPUT, {value});
}

} // namespace com
