#pragma once
// Late binding. The server side: IDispatch over a table of names and dispids whose
// entries are handlers of the object. The client side: calls by name with variant
// arguments, errors raised as OLE exceptions.
#include "platform/com/comobj.h"
#include "platform/com/variant.h"

#include <vector>

namespace com {

// The arguments and result of one Invoke, as a handler sees them. Arguments are
// numbered in their declared order (0 = first), although DISPPARAMS holds them reversed.
class TDispCall {
public:
    TDispCall(DISPPARAMS* params, VARIANT* result) : params_(params), result_(result) { }

    UINT ArgCount() const { return params_ ? params_->cArgs : 0; }
    const VARIANT& Arg(UINT i) const;
    QString ArgString(UINT i) const;
    int32_t ArgInt(UINT i) const;
    int64_t ArgInt64(UINT i) const;
    bool ArgBool(UINT i) const;
    ComPtr<IDispatch> ArgDispatch(UINT i) const;
    ComPtr<IUnknown> ArgUnknown(UINT i) const;
    OleVariant ArgVariant(UINT i) const { return OleVariant(Arg(i)); }

    // Out arguments: the argument must be passed by reference (a BSTR, a boolean or a
    // variant); the old text is freed.
    void SetRefString(UINT i, const QString& s);
    void SetRefBool(UINT i, bool b);

    bool WantsResult() const { return result_ != nullptr; }
    void SetResult(const OleVariant& v);

private:
    DISPPARAMS* params_;
    VARIANT* result_;
};

// Raised by TDispCall for an argument of the wrong type; Invoke answers
// DISP_E_TYPEMISMATCH with the argument's position.
class EDispArgError : public vcl::Exception {
public:
    EDispArgError(QString message, UINT index) : vcl::Exception(std::move(message)), index_(index) { }
    UINT Index() const { return index_; }

private:
    UINT index_;
};

// The table without the object type.
class TDispatchTableBase {
public:
    using RawHandler = std::function<void(void* self, TDispCall& call)>;
    enum Kind : WORD { kMethod = DISPATCH_METHOD, kGet = DISPATCH_PROPERTYGET, kPut = DISPATCH_PROPERTYPUT };
    static constexpr int kAnyArgs = -1;

    struct Entry {
        QString name;
        DISPID dispid;
        Kind kind;
        int argCount; // kAnyArgs: not checked
        RawHandler handler;
    };

    // Names compare without regard to letter case, as late binding does.
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const;
    HRESULT Invoke(void* self, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
        UINT* argErr) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    // The dispid of a name, or DISPID_UNKNOWN.
    DISPID FindName(const QString& name) const;

protected:
    void AddEntry(Entry e) { entries_.push_back(std::move(e)); }

private:
    const Entry* Find(DISPID id, Kind kind) const;
    std::vector<Entry> entries_;
};

template <class T> class TDispatchTable : public TDispatchTableBase {
public:
    using Handler = std::function<void(T& self, TDispCall& call)>;

    TDispatchTable& Method(const QString& name, DISPID id, int argCount, Handler h)
    {
        return Add(name, id, kMethod, argCount, std::move(h));
    }
    // A readable property; its handler sets the result.
    TDispatchTable& Get(const QString& name, DISPID id, Handler h) { return Add(name, id, kGet, 0, std::move(h)); }
    // A writable property; its handler reads the value as argument 0.
    TDispatchTable& Put(const QString& name, DISPID id, Handler h) { return Add(name, id, kPut, 1, std::move(h)); }

private:
    TDispatchTable& Add(const QString& name, DISPID id, Kind kind, int argCount, Handler h)
    {
        AddEntry(Entry{name, id, kind, argCount,
            [h = std::move(h)](void* self, TDispCall& call) { h(*static_cast<T*>(self), call); }});
        return *this;
    }
};

// An object whose IDispatch answers from T::DispatchTable() (a static TDispatchTable<T>).
// T derives from TDispatchObject<T, IMyDual, ...>. The object has one IDispatch, shared
// by all its dual interfaces: its table holds the members of the default interface, as
// late binding through any of them reaches the default one.
template <class T, class... Interfaces> class TDispatchObject : public TComObject<Interfaces...> {
public:
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return T::DispatchTable().GetIDsOfNames(names, count, ids);
    }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
        UINT* argErr) override
    {
        return T::DispatchTable().Invoke(static_cast<T*>(this), id, flags, params, result, excepInfo, argErr);
    }
};

// ---------------------------------------------------------------------------
// Client side. Arguments in declared order; by-reference arguments through
// OleVariant::ByRef. A failure raises EOleException with the callee's message, or
// EOleSysError (DISP_E_UNKNOWNNAME for a name the object does not know).

DISPID DispGetID(IDispatch* disp, const QString& name);
OleVariant DispInvoke(IDispatch* disp, DISPID id, WORD flags, const std::vector<OleVariant>& args = {});
OleVariant DispCall(IDispatch* disp, const QString& name, const std::vector<OleVariant>& args = {});
OleVariant DispGet(IDispatch* disp, const QString& name, const std::vector<OleVariant>& args = {});
void DispPut(IDispatch* disp, const QString& name, const OleVariant& value);

} // namespace com
