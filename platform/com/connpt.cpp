#include "platform/com/connpt.h"

#include <algorithm>

namespace com {

// ---------------------------------------------------------------- TConnectionPoint

TConnectionPoint::TConnectionPoint(
    TConnectionPointContainer& container, const IID& iid, TConnectionKind kind, TConnectEvent onConnect)
    : container_(container), iid_(iid), kind_(kind), onConnect_(std::move(onConnect))
{ }

HRESULT TConnectionPoint::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (iid != IUnknown::kIID && iid != IConnectionPoint::kIID)
        return E_NOINTERFACE;
    AddRef();
    *ppv = static_cast<IConnectionPoint*>(this);
    return S_OK;
}

ULONG TConnectionPoint::AddRef() { return container_.AddRef(); }

ULONG TConnectionPoint::Release() { return container_.Release(); }

HRESULT TConnectionPoint::GetConnectionInterface(IID* piid)
{
    if (!piid)
        return E_POINTER;
    *piid = iid_;
    return S_OK;
}

HRESULT TConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC)
{
    if (!ppCPC)
        return E_POINTER;
    *ppCPC = nullptr;
    return container_.QueryInterface(IConnectionPointContainer::kIID, reinterpret_cast<void**>(ppCPC));
}

HRESULT TConnectionPoint::Advise(IUnknown* pUnkSink, DWORD* pdwCookie)
{
    if (!pdwCookie)
        return E_POINTER;
    *pdwCookie = 0;
    if (!pUnkSink)
        return E_POINTER;
    if (kind_ == TConnectionKind::Single && !sinks_.empty())
        return CONNECT_E_ADVISELIMIT;
    ComPtr<IUnknown> sink;
    if (FAILED(pUnkSink->QueryInterface(iid_, sink.PutVoid())) || !sink)
        return CONNECT_E_CANNOTCONNECT;
    const DWORD cookie = nextCookie_++;
    sinks_.emplace_back(cookie, sink);
    *pdwCookie = cookie;
    if (onConnect_)
        onConnect_(sink.Get(), true);
    return S_OK;
}

HRESULT TConnectionPoint::Unadvise(DWORD dwCookie)
{
    auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const auto& s) { return s.first == dwCookie; });
    if (it == sinks_.end())
        return CONNECT_E_NOCONNECTION;
    ComPtr<IUnknown> sink = std::move(it->second);
    sinks_.erase(it);
    if (onConnect_)
        onConnect_(sink.Get(), false);
    return S_OK;
}

HRESULT TConnectionPoint::EnumConnections(IEnumConnections** ppEnum)
{
    if (ppEnum)
        *ppEnum = nullptr;
    return E_NOTIMPL;
}

std::vector<ComPtr<IUnknown>> TConnectionPoint::Sinks() const
{
    std::vector<ComPtr<IUnknown>> list;
    list.reserve(sinks_.size());
    for (const auto& s : sinks_)
        list.push_back(s.second);
    return list;
}

// ---------------------------------------------------------------- TConnectionPointContainer

TConnectionPointContainer::TConnectionPointContainer(TOuter outer) : outer_(std::move(outer)) { }

TConnectionPointContainer::~TConnectionPointContainer() = default;

TConnectionPoint& TConnectionPointContainer::Add(const IID& iid, TConnectionKind kind, TConnectEvent onConnect)
{
    if (TConnectionPoint* existing = Find(iid))
        return *existing;
    points_.push_back(std::unique_ptr<TConnectionPoint>(new TConnectionPoint(*this, iid, kind, std::move(onConnect))));
    return *points_.back();
}

TConnectionPoint* TConnectionPointContainer::Find(const IID& iid) const
{
    for (const auto& p : points_)
        if (p->ConnectionInterface() == iid)
            return p.get();
    return nullptr;
}

HRESULT TConnectionPointContainer::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    IUnknown* outer = outer_ ? outer_() : nullptr;
    return outer ? outer->QueryInterface(iid, ppv) : E_UNEXPECTED;
}

ULONG TConnectionPointContainer::AddRef()
{
    IUnknown* outer = outer_ ? outer_() : nullptr;
    return outer ? outer->AddRef() : 1;
}

ULONG TConnectionPointContainer::Release()
{
    IUnknown* outer = outer_ ? outer_() : nullptr;
    return outer ? outer->Release() : 1;
}

HRESULT TConnectionPointContainer::EnumConnectionPoints(IEnumConnectionPoints** ppEnum)
{
    if (ppEnum)
        *ppEnum = nullptr;
    return E_NOTIMPL;
}

HRESULT TConnectionPointContainer::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP)
{
    if (!ppCP)
        return E_POINTER;
    *ppCP = nullptr;
    TConnectionPoint* p = Find(riid);
    if (!p)
        return CONNECT_E_NOCONNECTION;
    p->AddRef();
    *ppCP = p;
    return S_OK;
}

} // namespace com
