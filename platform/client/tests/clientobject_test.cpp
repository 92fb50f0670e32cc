/*
 * Checks how client objects keep their window, children, parent and event sinks, mostly through
 * the Hostintf helpers. An event dispatched by a child goes through its sinks to the parent object
 * and from there to the parent's window, which writes it to a log owned by the test. Other tests
 * check reference counts and the release of the window, and how an exception crosses the interface
 * as a failed result with its message.
 */
#include "platform/client/clientobject.h"

#include "platform/com/comerror.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using com::ComPtr;

// One event as the window saw it. The parameter is kept as text, so an integer 42 is compared as
// "42".
struct Seen {
    QString sender;
    uint32_t eventNo;
    QString param;
};

// A window that records what reaches it.
class TRecordingWindow : public TClientWindow {
public:
    explicit TRecordingWindow(std::vector<Seen>* log, bool* released = nullptr) : log_(log), released_(released) { }
    void ClientShow() override { ++shown; }
    void ClientNotifyEvent(
        IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override
    {
        log_->push_back({sender ? Hostintf::GetName(sender) : QString(), eventNo, params.ToString()});
        // The event is already in the log when this throws, and handled keeps the value the caller
        // gave it.
        if (failWith)
            throw vcl::Exception(QStringLiteral("Данное правило уже существует."));
        handled = true;
    }
    // The window lives on the heap and ends itself here, so a test must create it with new and not
    // touch it once its object is freed.
    void ReleaseWindow() override
    {
        if (released_)
            *released_ = true;
        // Must come last: released_ is a member and cannot be read after the delete.
        delete this;
    }
    int shown = 0;
    bool failWith = false;

private:
    // Both pointers lead to variables of the test and are not owned.
    std::vector<Seen>* log_;
    bool* released_;
};

class TTestObject : public TClientObject {
public:
    int inits = 0;

protected:
    void InternalInit() override
    {
        // The base runs first, so an initialisation that throws there is not counted.
        TClientObject::InternalInit();
        ++inits;
    }
};

// Returns the counted interface and, on request, the bare object behind it. The bare pointer holds
// no count and is good only while some reference to the object lives.
ComPtr<IClientObject> Make(const QString& name, TTestObject** core = nullptr)
{
    auto* obj = new TTestObject;
    obj->SetName(name);
    if (core)
        *core = obj;
    return ComPtr<IClientObject>(obj->Intf());
}

TEST(ClientObject, InitStoresTheParameterTextAndShowShowsTheWindow)
{
    TTestObject* core = nullptr;
    const auto obj = Make(QStringLiteral("SYSPARAMS"), &core);
    std::vector<Seen> log;
    auto* window = new TRecordingWindow(&log);
    core->SetForm(window);
    Hostintf::Init(obj.Get(), QStringLiteral("MULTISELECT=1"));
    EXPECT_EQ(core->Params(), QStringLiteral("MULTISELECT=1"));
    EXPECT_EQ(core->inits, 1);
    Hostintf::Show(obj.Get());
    EXPECT_EQ(window->shown, 1);
    EXPECT_EQ(Hostintf::GetName(obj.Get()), QStringLiteral("SYSPARAMS"));
}

TEST(ClientObject, ChildrenByNameAndDetachingThem)
{
    const auto parent = Make(QStringLiteral("P"));
    const auto a = Make(QStringLiteral("A"));
    const auto b = Make(QStringLiteral("B"));
    Hostintf::SetChild(parent.Get(), QStringLiteral("user_ref"), a.Get());
    Hostintf::SetChild(parent.Get(), QStringLiteral("rule"), b.Get());
    // The names come back in the order the children were attached, not sorted: "user_ref" before
    // "rule".
    EXPECT_EQ(Hostintf::GetChildNames(parent.Get()), (QStringList{"user_ref", "rule"}));
    EXPECT_TRUE(Hostintf::SameObject(Hostintf::GetChild(parent.Get(), QStringLiteral("rule")).Get(), b.Get()));
    EXPECT_FALSE(Hostintf::GetChild(parent.Get(), QStringLiteral("none")));

    // A second child under a name replaces the first; nil detaches.
    Hostintf::SetChild(parent.Get(), QStringLiteral("rule"), a.Get());
    // From here the object a is held under both names, so two detachments are needed to free it
    // from the parent.
    EXPECT_TRUE(Hostintf::SameObject(Hostintf::GetChild(parent.Get(), QStringLiteral("rule")).Get(), a.Get()));
    // The names are asked for before the first child is detached.
    for (const QString& name : Hostintf::GetChildNames(parent.Get()))
        Hostintf::SetChild(parent.Get(), name, nullptr);
    EXPECT_TRUE(Hostintf::GetChildNames(parent.Get()).isEmpty());
    // AddRef answers the new count. One entry left in the parent would make it 3, both would make
    // it 4.
    EXPECT_EQ(a->AddRef(), 2u); // only our own reference (and this one) remain
    // Gives back the reference the check above took; without it the object would never be freed.
    a->Release();
}

TEST(ClientObject, ChildNotificationsReachTheParentsWindowWithTheChildAsSender)
{
    TTestObject* parentCore = nullptr;
    TTestObject* childCore = nullptr;
    const auto parent = Make(QStringLiteral("SysParams"), &parentCore);
    const auto child = Make(QStringLiteral("PAYORDERCONVERTCHARDOC"), &childCore);
    std::vector<Seen> log;
    parentCore->SetForm(new TRecordingWindow(&log));
    Hostintf::SetChild(parent.Get(), QStringLiteral("PAYORDERCONVERTCHARDOC"), child.Get());
    // The child entry, the parent link and the sink are set separately. The sink is what carries
    // events: the failing sink test below sets nothing else.
    childCore->SetParentObject(parent.Get());
    Hostintf::AddNotifySink(child.Get(), parent.Get());
    Hostintf::AddNotifySink(child.Get(), parent.Get()); // registered once

    Hostintf::DispatchEvent(child.Get(), evChildConfirmed, com::OleVariant(int64_t(42)));
    Hostintf::DispatchEvent(child.Get(), evModified);
    // Two events, two entries: a sink registered twice would have logged four. It is an ASSERT
    // because the lines below index the log.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].sender, QStringLiteral("PAYORDERCONVERTCHARDOC"));
    // The event numbers are written out, 0 for evChildConfirmed and 9 for evModified below, so
    // renumbering the constants fails here.
    EXPECT_EQ(log[0].eventNo, 0u);
    EXPECT_EQ(log[0].param, QStringLiteral("42"));
    EXPECT_EQ(log[1].eventNo, 9u);

    // A page telling the window about a change: the object itself is the sender.
    EXPECT_TRUE(Hostintf::NotifyEvent(parent.Get(), parent.Get(), evModified, com::OleVariant(int32_t(0))));
    EXPECT_EQ(log.back().sender, QStringLiteral("SysParams"));
}

TEST(ClientObject, AFailingSinkFailsTheSendersDispatchWithItsMessage)
{
    TTestObject* parentCore = nullptr;
    const auto parent = Make(QStringLiteral("P"), &parentCore);
    const auto child = Make(QStringLiteral("C"));
    std::vector<Seen> log;
    auto* window = new TRecordingWindow(&log);
    window->failWith = true;
    parentCore->SetForm(window);
    Hostintf::AddNotifySink(child.Get(), parent.Get());
    // The window throws a vcl::Exception, but the sender catches com::EOleException: the error
    // crosses the interface as a failed result and is raised again on this side with the same
    // text.
    try {
        Hostintf::DispatchEvent(child.Get(), evChildConfirmed);
        FAIL() << "the refusal must reach the sender";
    } catch (const com::EOleException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Данное правило уже существует."));
    }
}

TEST(ClientObject, ASinkThatIsGoneIsSkippedAndObjectsHoldingEachOtherAreFreed)
{
    // Declared outside the block because the window writes to it when the parent is freed at the
    // block's end.
    bool released = false;
    const auto child = Make(QStringLiteral("C"));
    {
        TTestObject* parentCore = nullptr;
        auto parent = Make(QStringLiteral("P"), &parentCore);
        std::vector<Seen> log;
        // At the block's end the log is destroyed before the parent, being declared after it. The
        // window is thus released when its log is already gone, and ReleaseWindow must not use
        // log_.
        parentCore->SetForm(new TRecordingWindow(&log, &released));
        Hostintf::SetChild(parent.Get(), QStringLiteral("C"), child.Get());
        Hostintf::AddNotifySink(child.Get(), parent.Get());
        // The child holds its parent without a count, so dropping the parent frees it
        // and its window, though the parent holds the child.
    }
    EXPECT_TRUE(released);
    // The sink was never removed from the child, so this dispatch meets the entry of a freed
    // parent and has to pass over it without an error.
    EXPECT_NO_THROW(Hostintf::DispatchEvent(child.Get(), evModified));
}

TEST(ClientObject, DetachFromParentDropsTheParentsReferenceAndTheSinks)
{
    TTestObject* parentCore = nullptr;
    TTestObject* childCore = nullptr;
    const auto parent = Make(QStringLiteral("P"), &parentCore);
    std::vector<Seen> log;
    parentCore->SetForm(new TRecordingWindow(&log));
    auto child = Make(QStringLiteral("C"), &childCore);
    Hostintf::SetChild(parent.Get(), QStringLiteral("doc"), child.Get());
    childCore->SetParentObject(parent.Get());
    Hostintf::AddNotifySink(child.Get(), parent.Get());
    // Shows the link was there, so that its absence after the detachment means something.
    EXPECT_TRUE(Hostintf::SameObject(Hostintf::GetParent(child.Get()).Get(), parent.Get()));

    // Called on the child alone, yet it must also clear the entry the parent holds, here under
    // "doc", which is not the child's own name "C".
    childCore->DetachFromParent();
    EXPECT_TRUE(Hostintf::GetChildNames(parent.Get()).isEmpty());
    EXPECT_FALSE(Hostintf::GetParent(child.Get()));
    // The parent and its window are still alive here, so an empty log proves the sink was removed
    // and not merely skipped as gone.
    Hostintf::DispatchEvent(child.Get(), evModified);
    EXPECT_TRUE(log.empty());
}

TEST(ClientObject, ErrorsLeaveTheInterfaceAsFailedResults)
{
    class TFailing : public TClientObject {
    protected:
        void InternalInit() override { throw vcl::Exception(QStringLiteral("Нет связи с сервером")); }
    };
    const ComPtr<IClientObject> obj((new TFailing)->Intf());
    const com::WideString params(QStringLiteral("x"));
    // Init is called on the interface itself to see the bare result code; the exception must not
    // come through.
    EXPECT_TRUE(com::FAILED(obj->Init(params.Get())));
    QString message;
    // The text travels beside the result code as COM error information and is fetched separately.
    ASSERT_TRUE(com::GetErrorInfo(&message));
    EXPECT_EQ(message, QStringLiteral("Нет связи с сервером"));
    // A null place for the result is answered with an error code, not written through.
    EXPECT_EQ(obj->Get_Name(nullptr), com::E_POINTER);
}

} // namespace
