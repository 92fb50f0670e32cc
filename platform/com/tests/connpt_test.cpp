// Connection points: finding an outgoing interface, advising and unadvising sinks under
// cookies, the single-sink limit, and the counts of the object and of its sinks.
#include "platform/com/comobj.h"
#include "platform/com/connpt.h"

#include <gtest/gtest.h>

using namespace com;

namespace {

// Drives a clock object's connection points from the client's side. Point() asks the clock for its
// container and finds a point by interface id; the tests then advise sinks on it, fire them with
// Advance() and unadvise them by cookie. TClock keeps its points in a member container, which it
// answers for in QueryInterfaceExtra, and TTickSink records the numbers it receives. Sinks are
// inspected through raw pointers, so a test that makes them also keeps a ComPtr to each, or the
// last release would destroy what it is looking at.
struct ITicks : IUnknown {
    static constexpr GUID kIID = MakeGUID("3c1d2e4f-0000-4000-8000-0000000000a1");
    using Base = IUnknown;
    virtual HRESULT Tick(int32_t n) = 0;

protected:
    ~ITicks() = default;
};

struct IAlarm : IUnknown {
    static constexpr GUID kIID = MakeGUID("3c1d2e4f-0000-4000-8000-0000000000a2");
    using Base = IUnknown;
    virtual HRESULT Ring() = 0;

protected:
    ~IAlarm() = default;
};

struct IClock : IUnknown {
    static constexpr GUID kIID = MakeGUID("3c1d2e4f-0000-4000-8000-0000000000a3");
    using Base = IUnknown;
    virtual HRESULT Advance() = 0;

protected:
    ~IClock() = default;
};

// An object with two outgoing interfaces: ticks for any number of sinks, the alarm for
// one. It fires Tick over the sinks of the moment.
class TClock : public TComObject<IClock> {
public:
    TClock() : points_([this] { return Identity(); })
    {
        // The address is kept while the alarm's point is added next, so Add must return a
        // reference that later additions do not move.
        ticks_ = &points_.Add(ITicks::kIID);
        // The handler notes the sink without taking a reference: entries in connects are for
        // comparing addresses and must not be called through.
        points_.Add(IAlarm::kIID, TConnectionKind::Single, [this](IUnknown* sink, bool connecting) {
            connects.push_back({sink, connecting});
        });
    }
    HRESULT Advance() override
    {
        // Counted up before the loop, so the first Advance sends 1.
        ++now_;
        // The cast does no QueryInterface. It is right only if the point stored the sink's ITicks
        // pointer and not the identity given to Advise, since a sink with several interfaces has a
        // separate IUnknown base for each.
        for (const ComPtr<IUnknown>& s : ticks_->Sinks())
            static_cast<ITicks*>(s.Get())->Tick(now_);
        return S_OK;
    }
    std::vector<std::pair<IUnknown*, bool>> connects;

protected:
    // The container is a member and not a base of TClock, so its id is missing from the TComObject
    // list and has to be answered by hand.
    HRESULT QueryInterfaceExtra(REFIID iid, void** ppv) override
    {
        if (iid != IConnectionPointContainer::kIID)
            return E_NOINTERFACE;
        // The caller will release what it receives, so the reference is taken before the pointer
        // goes out.
        points_.AddRef();
        *ppv = static_cast<IConnectionPointContainer*>(&points_);
        return S_OK;
    }

private:
    TConnectionPointContainer points_;
    TConnectionPoint* ticks_ = nullptr;
    int32_t now_ = 0;
};

// Implements both outgoing interfaces, so one class can connect to either point.
class TTickSink : public TComObject<ITicks, IAlarm> {
public:
    HRESULT Tick(int32_t n) override
    {
        // Recorded before the hook runs, so the number is kept even when the hook disconnects this
        // sink.
        seen.push_back(n);
        if (onTick)
            onTick();
        return S_OK;
    }
    HRESULT Ring() override { return S_OK; }
    std::vector<int32_t> seen;
    std::function<void()> onTick;
};

// Has neither outgoing interface, which makes it a sink that both points must refuse.
class TOtherSink : public TComObject<IClock> {
public:
    HRESULT Advance() override { return S_OK; }
};

// Uses EXPECT because the ASSERT macros return without a value and do not compile in a function
// that returns one.
ComPtr<IConnectionPoint> Point(const ComPtr<IClock>& clock, const IID& iid)
{
    ComPtr<IConnectionPointContainer> cpc = clock.As<IConnectionPointContainer>();
    EXPECT_TRUE(cpc);
    ComPtr<IConnectionPoint> cp;
    EXPECT_EQ(cpc->FindConnectionPoint(iid, cp.Put()), S_OK);
    return cp;
}

TEST(ConnectionPoints, FindAnswersEachOutgoingInterfaceAndItsContainer)
{
    ComPtr<IClock> clock(new TClock);
    ComPtr<IConnectionPointContainer> cpc = clock.As<IConnectionPointContainer>();
    ASSERT_TRUE(cpc);

    ComPtr<IConnectionPoint> none;
    // IClock is what the clock implements, not what it calls, so there is no point for it.
    EXPECT_EQ(cpc->FindConnectionPoint(IClock::kIID, none.Put()), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(none);
    EXPECT_EQ(cpc->FindConnectionPoint(ITicks::kIID, nullptr), E_POINTER);
    // A non-null start value that is never followed: the null seen afterwards must have been
    // written by the call.
    IEnumConnectionPoints* en = reinterpret_cast<IEnumConnectionPoints*>(&cpc);
    EXPECT_EQ(cpc->EnumConnectionPoints(&en), E_NOTIMPL);
    EXPECT_EQ(en, nullptr);

    for (const IID& iid : {ITicks::kIID, IAlarm::kIID}) {
        ComPtr<IConnectionPoint> cp = Point(clock, iid);
        ASSERT_TRUE(cp);
        IID got = GUID_NULL;
        EXPECT_EQ(cp->GetConnectionInterface(&got), S_OK);
        EXPECT_EQ(got, iid);
        ComPtr<IConnectionPointContainer> back;
        EXPECT_EQ(cp->GetConnectionPointContainer(back.Put()), S_OK);
        EXPECT_EQ(back.Get(), cpc.Get());
        EXPECT_TRUE(cp.As<IConnectionPoint>());
        EXPECT_FALSE(cp.As<IClock>()); // the point is not the object
    }
}

TEST(ConnectionPoints, AdviseUnadviseByCookieAndSinkCounts)
{
    ComPtr<IClock> clock(new TClock);
    ComPtr<IConnectionPoint> cp = Point(clock, ITicks::kIID);
    auto* a = new TTickSink;
    auto* b = new TTickSink;
    // A new sink starts with no references; these take the first one, and the raw pointers stay
    // usable only as long as they live.
    ComPtr<IUnknown> ha(a->Identity()), hb(b->Identity());

    DWORD ca = 0, cb = 0;
    ASSERT_EQ(cp->Advise(a->Identity(), &ca), S_OK);
    ASSERT_EQ(cp->Advise(b->Identity(), &cb), S_OK);
    EXPECT_NE(ca, 0u);
    EXPECT_NE(ca, cb);
    EXPECT_EQ(a->RefCount(), 2u); // ours and the connection's
    clock->Advance();
    EXPECT_EQ(a->seen, (std::vector<int32_t>{1}));
    EXPECT_EQ(b->seen, (std::vector<int32_t>{1}));

    EXPECT_EQ(cp->Unadvise(ca), S_OK);
    EXPECT_EQ(a->RefCount(), 1u);
    // A spent cookie and zero get the same answer, so zero can stand for "no connection".
    EXPECT_EQ(cp->Unadvise(ca), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(cp->Unadvise(0), CONNECT_E_NOCONNECTION);
    clock->Advance();
    EXPECT_EQ(a->seen, (std::vector<int32_t>{1}));
    EXPECT_EQ(b->seen, (std::vector<int32_t>{1, 2}));

    // A sink that unadvises itself while it is called: the fire ends safely.
    b->onTick = [&] { EXPECT_EQ(cp->Unadvise(cb), S_OK); };
    // The connection goes away in the middle of the call, which takes b from two references to
    // one, the one held by hb.
    clock->Advance();
    EXPECT_EQ(b->seen, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(b->RefCount(), 1u);

    // A new connection never reuses a cookie.
    DWORD again = 0;
    ASSERT_EQ(cp->Advise(a->Identity(), &again), S_OK);
    EXPECT_NE(again, ca);
    EXPECT_NE(again, cb);

    // Releasing the object releases what it still holds.
    cp.Reset();
    clock.Reset();
    EXPECT_EQ(a->RefCount(), 1u);
}

TEST(ConnectionPoints, RefusedConnections)
{
    ComPtr<IClock> clock(new TClock);
    // Valid because the object was made as a TClock just above. It is not counted and serves only
    // to read connects.
    auto* raw = static_cast<TClock*>(clock.Get());
    ComPtr<IConnectionPoint> ticks = Point(clock, ITicks::kIID);
    ComPtr<IConnectionPoint> alarm = Point(clock, IAlarm::kIID);
    ComPtr<IUnknown> other((new TOtherSink)->Identity());
    auto* s1 = new TTickSink;
    auto* s2 = new TTickSink;
    ComPtr<IUnknown> h1(s1->Identity()), h2(s2->Identity());

    // Starts at a value other than zero to show that a refused Advise clears the cookie.
    DWORD cookie = 77;
    EXPECT_EQ(ticks->Advise(other.Get(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(ticks->Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(ticks->Advise(s1->Identity(), nullptr), E_POINTER);
    IEnumConnections* en = nullptr;
    EXPECT_EQ(ticks->EnumConnections(&en), E_NOTIMPL);

    // One sink at a time on the alarm; the connect handler sees both directions.
    DWORD c1 = 0, c2 = 0;
    ASSERT_EQ(alarm->Advise(s1->Identity(), &c1), S_OK);
    EXPECT_EQ(alarm->Advise(s2->Identity(), &c2), CONNECT_E_ADVISELIMIT);
    EXPECT_EQ(c2, 0u);
    EXPECT_EQ(alarm->Unadvise(c1), S_OK);
    EXPECT_EQ(alarm->Advise(s2->Identity(), &c2), S_OK);
    IUnknown* alarm1 = static_cast<IAlarm*>(s1);
    IUnknown* alarm2 = static_cast<IAlarm*>(s2);
    // The handler receives the sink's IAlarm pointer, hence the casts through IAlarm. The refused
    // attempt of s2 leaves no entry: s1 on, s1 off, s2 on makes three.
    EXPECT_EQ(
        raw->connects, (std::vector<std::pair<IUnknown*, bool>>{{alarm1, true}, {alarm1, false}, {alarm2, true}}));
}

} // namespace
