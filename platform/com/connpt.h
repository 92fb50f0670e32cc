#pragma once
// Connection points: how an object hands its outgoing (event) interfaces to the sinks
// of its clients. IConnectionPointContainer and IConnectionPoint in their standard
// layout; TConnectionPointContainer is the container an object embeds, with one
// TConnectionPoint per outgoing interface. Enumerations are not offered (E_NOTIMPL).
#include "platform/com/comptr.h"
#include "platform/com/comtypes.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace com {

inline constexpr HRESULT CONNECT_E_NOCONNECTION = hr(0x80040200);
inline constexpr HRESULT CONNECT_E_ADVISELIMIT = hr(0x80040201);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = hr(0x80040202);
inline constexpr HRESULT CONNECT_E_OVERRIDDEN = hr(0x80040203);

struct IEnumConnections; // not offered
struct IEnumConnectionPoints; // not offered
struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
    static constexpr GUID kIID = MakeGUID("b196b286-bab4-101a-b69c-00aa00341d07");
    using Base = IUnknown;
    virtual HRESULT GetConnectionInterface(IID* piid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) = 0;
    virtual HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) = 0;
    virtual HRESULT Unadvise(DWORD dwCookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** ppEnum) = 0;

protected:
    ~IConnectionPoint() = default;
};

struct IConnectionPointContainer : IUnknown {
    static constexpr GUID kIID = MakeGUID("b196b284-bab4-101a-b69c-00aa00341d07");
    using Base = IUnknown;
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) = 0;
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

class TConnectionPointContainer;

enum class TConnectionKind {
    Single, // one sink at a time; a second Advise gets CONNECT_E_ADVISELIMIT
    Multiple, // any number of sinks
};

// Runs after a sink was connected (connecting = true, the sink as advised) and after
// one was disconnected (connecting = false, the sink that goes).
using TConnectEvent = std::function<void(IUnknown* sink, bool connecting)>;

// One outgoing interface. Its counts are the owning object's; QueryInterface answers
// the connection point's own IUnknown and IConnectionPoint.
class TConnectionPoint final : public IConnectionPoint {
public:
    HRESULT QueryInterface(REFIID iid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetConnectionInterface(IID* piid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
    // The sink must answer the outgoing interface (else CONNECT_E_CANNOTCONNECT); it is
    // kept as that interface. Cookies start at 1 and are never reused.
    HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
    HRESULT Unadvise(DWORD dwCookie) override;
    HRESULT EnumConnections(IEnumConnections** ppEnum) override;

    const IID& ConnectionInterface() const { return iid_; }
    // The connected sinks (as the outgoing interface), counted: firing over this copy
    // is safe when a sink disconnects itself meanwhile.
    std::vector<ComPtr<IUnknown>> Sinks() const;
    bool HasSinks() const { return !sinks_.empty(); }

private:
    friend class TConnectionPointContainer;
    TConnectionPoint(
        TConnectionPointContainer& container, const IID& iid, TConnectionKind kind, TConnectEvent onConnect);
    TConnectionPointContainer& container_;
    IID iid_;
    TConnectionKind kind_;
    TConnectEvent onConnect_;
    std::vector<std::pair<DWORD, ComPtr<IUnknown>>> sinks_;
    DWORD nextCookie_ = 1;
};

// The container an object embeds and answers IConnectionPointContainer with. All three
// IUnknown methods go to the object (the outer IUnknown that Outer gives); while it
// gives none, counts do nothing and QueryInterface fails with E_UNEXPECTED.
class TConnectionPointContainer final : public IConnectionPointContainer {
public:
    using TOuter = std::function<IUnknown*()>;
    explicit TConnectionPointContainer(TOuter outer);
    ~TConnectionPointContainer();
    TConnectionPointContainer(const TConnectionPointContainer&) = delete;
    TConnectionPointContainer& operator=(const TConnectionPointContainer&) = delete;

    // Adds the connection point of one outgoing interface (one per interface).
    TConnectionPoint& Add(
        const IID& iid, TConnectionKind kind = TConnectionKind::Multiple, TConnectEvent onConnect = {});
    // The connection point of an interface, or null.
    TConnectionPoint* Find(const IID& iid) const;

    HRESULT QueryInterface(REFIID iid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

private:
    friend class TConnectionPoint;
    TOuter outer_;
    std::vector<std::unique_ptr<TConnectionPoint>> points_;
};

} // namespace com
