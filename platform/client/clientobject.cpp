/*
 * Keeps the state behind client objects: the tie to a window, named children, notification sinks
 * and the parent, with COM entry points that run the same C++ methods inside SafeCall. Children
 * are counted references. The parent and the sinks are held through Ref, which looks an object of
 * this class up in a process-wide live set at each use, so a child that points back to its parent
 * forms no reference cycle. Notify sends an event out to the sinks; an event coming in passes
 * through DoNotifyEvent to the window. The live set has no lock, so objects have to be created,
 * used and freed on one thread.
 */
#include "platform/client/clientobject.h"

#include "platform/com/comerror.h"

#include <unordered_set>

using com::HRESULT;
using com::SafeCall;
using com::WideString;

namespace {
// Every client object of the process that is alive. Weak references are checked
// against it, so a notification never reaches an object that is gone.
std::unordered_set<const TCustomClientObject*>& Alive()
{
    // Built on first use, so a client object created during static initialization already finds
    // the set ready.
    static std::unordered_set<const TCustomClientObject*> set;
    return set;
}
} // namespace

TClientWindow::~TClientWindow()
{
    // The window may go before its client object. Clearing FForm here keeps the object's
    // destructor from calling ReleaseWindow on a window that no longer exists.
    if (FClientObject && FClientObject->FForm == this)
        FClientObject->FForm = nullptr;
}

TCustomClientObject::TCustomClientObject() { Alive().insert(this); }

TCustomClientObject::~TCustomClientObject()
{
    // Leaving the live set comes first: the children and the window released below may run code
    // that still holds a weak Ref to this object, and that Ref must already give null.
    Alive().erase(this);
    FChildren.clear();
    FSinks.clear();
    // FForm is emptied and the back link cut before ReleaseWindow, so a window destroyed inside
    // that call does not reach back into this object.
    if (TClientWindow* form = std::exchange(FForm, nullptr)) {
        form->FClientObject = nullptr;
        form->ReleaseWindow();
    }
}

TCustomClientObject* TCustomClientObject::FromIntf(com::IUnknown* obj)
{
    if (!obj)
        return nullptr;
    com::ComPtr<IClientObject> client;
    obj->QueryInterface(IClientObject::kIID, client.PutVoid());
    if (!client)
        return nullptr;
    // A cross-cast from the interface to the class beside it, since TClientObjectT derives from
    // both. A foreign implementation gives null here, and one of ours that is already in its
    // destructor fails the live lookup.
    auto* core = dynamic_cast<TCustomClientObject*>(client.Get());
    return core && Alive().count(core) ? core : nullptr;
}

TCustomClientObject::Ref TCustomClientObject::MakeRef(IClientObject* obj)
{
    // For a non-null object exactly one of Weak and Strong gets set. Null gives an empty Ref,
    // whose Get returns null and whose Is returns false.
    Ref r;
    if (!obj)
        return r;
    if (TCustomClientObject* core = FromIntf(obj))
        r.Weak = core;
    else
        r.Strong = com::ComPtr<IClientObject>(obj);
    return r;
}

com::ComPtr<IClientObject> TCustomClientObject::Ref::Get() const
{
    // An object whose last reference went is being freed (its descendants' destructors
    // may still run): it must not be counted again.
    if (Weak)
        return Alive().count(Weak) && Weak->References() > 0 ? com::ComPtr<IClientObject>(Weak->Intf()) : nullptr;
    return Strong;
}

bool TCustomClientObject::Ref::Is(IClientObject* obj) const
{
    // A Ref whose object is gone matches nothing, so it neither blocks AddSink nor is found by
    // RemoveSink; Notify passes over it.
    const com::ComPtr<IClientObject> mine = Get();
    return mine && Hostintf::SameObject(mine.Get(), obj);
}

void TCustomClientObject::SetForm(TClientWindow* form)
{
    // Without this return, setting the current window again would release the very window that is
    // to be kept.
    if (form == FForm)
        return;
    if (TClientWindow* old = std::exchange(FForm, nullptr)) {
        old->FClientObject = nullptr;
        old->ReleaseWindow();
    }
    FForm = form;
    if (form)
        form->FClientObject = this;
}

com::ComPtr<ILocalKernel> TCustomClientObject::Application() const
{
    // The process kernel is asked for at each call and not stored, so FApplication stays null
    // until SetApplication gives it a kernel.
    return FApplication ? FApplication : Hostintf::Application();
}

void TCustomClientObject::SetApplication(ILocalKernel* kernel) { FApplication = com::ComPtr<ILocalKernel>(kernel); }

com::ComPtr<IClientObject> TCustomClientObject::Parent() const { return FParent.Get(); }

void TCustomClientObject::SetParentObject(IClientObject* parent) { FParent = MakeRef(parent); }

QStringList TCustomClientObject::ChildNames() const
{
    QStringList names;
    for (const auto& [name, child] : FChildren)
        names << name;
    return names;
}

com::ComPtr<IClientObject> TCustomClientObject::Child(const QString& name) const
{
    // Names are compared with case. SetChild keeps them unique, so the first match is the only
    // one.
    for (const auto& [n, child] : FChildren)
        if (n == name)
            return child;
    return nullptr;
}

void TCustomClientObject::SetChild(const QString& name, IClientObject* child)
{
    // The reference released here may be the last one; the child goes after the list
    // is consistent again.
    com::ComPtr<IClientObject> dropped;
    // A replaced child keeps its place in the order of ChildNames. A null child under an unknown
    // name changes nothing.
    for (auto it = FChildren.begin(); it != FChildren.end(); ++it) {
        if (it->first != name)
            continue;
        dropped = std::move(it->second);
        if (child)
            it->second = com::ComPtr<IClientObject>(child);
        else
            FChildren.erase(it);
        return;
    }
    if (child)
        FChildren.emplace_back(name, com::ComPtr<IClientObject>(child));
}

void TCustomClientObject::AddSink(IClientObject* sink)
{
    if (!sink)
        return;
    // A sink added twice is kept once, so it hears each notification once.
    for (const Ref& r : FSinks)
        if (r.Is(sink))
            return;
    FSinks.push_back(MakeRef(sink));
}

void TCustomClientObject::RemoveSink(IClientObject* sink)
{
    for (auto it = FSinks.begin(); it != FSinks.end(); ++it)
        if (it->Is(sink)) {
            FSinks.erase(it);
            return;
        }
}

bool TCustomClientObject::Notify(uint32_t eventNo, const com::OleVariant& params)
{
    // Keep this object alive while the sinks run: one of them may drop it.
    const com::ComPtr<IClientObject> self(Intf());
    // The loop runs over a copy because a sink may add or remove sinks. One added meanwhile waits
    // for the next notification; one removed meanwhile still gets this one if it is alive.
    const std::vector<Ref> sinks = FSinks;
    bool handled = false;
    for (const Ref& r : sinks) {
        // The counted reference holds the sink for the length of its call. The handled flag of one
        // sink is passed to the next, and a true flag does not end the loop.
        const com::ComPtr<IClientObject> sink = r.Get();
        if (sink)
            handled = Hostintf::NotifyEvent(sink.Get(), self.Get(), eventNo, params, handled);
    }
    return handled;
}

void TCustomClientObject::DetachFromParent()
{
    // The parent may hold the last reference to this object, so self keeps it alive until the
    // method ends.
    const com::ComPtr<IClientObject> self(Intf());
    FSinks.clear();
    const com::ComPtr<IClientObject> parent = FParent.Get();
    // The link is emptied before the parent is called, so code run by the calls below already sees
    // no parent. The local pointer keeps the parent alive meanwhile.
    FParent = Ref();
    if (!parent)
        return;
    // The parent may keep us under any name; drop every entry that is us.
    const QStringList names = Hostintf::GetChildNames(parent.Get());
    for (const QString& name : names) {
        const com::ComPtr<IClientObject> child = Hostintf::GetChild(parent.Get(), name);
        if (child && Hostintf::SameObject(child.Get(), self.Get()))
            Hostintf::SetChild(parent.Get(), name, nullptr);
    }
}

void TCustomClientObject::InitObject(const QString& params)
{
    FParams = params;
    InternalInit();
}

void TCustomClientObject::InternalInit() { }

void TCustomClientObject::DoShow()
{
    if (FForm)
        FForm->ClientShow();
}

void TCustomClientObject::DoNotifyEvent(
    IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled)
{
    if (FForm)
        FForm->ClientNotifyEvent(sender, eventNo, params, handled);
}

// --- COM methods

HRESULT TCustomClientObject::ImplInit(com::BSTR params)
{
    return SafeCall([&] { InitObject(com::BstrToQString(params)); });
}

HRESULT TCustomClientObject::ImplShow()
{
    return SafeCall([&] { DoShow(); });
}

HRESULT TCustomClientObject::ImplGetName(com::BSTR* value)
{
    // The null check comes before the out value is cleared. Clearing it ahead of SafeCall means a
    // failing call leaves null, not a stray pointer; the other getters follow the same order.
    if (!value)
        return com::E_POINTER;
    *value = nullptr;
    return SafeCall([&] { *value = com::BstrFromQString(FName); });
}

HRESULT TCustomClientObject::ImplSetName(com::BSTR value)
{
    return SafeCall([&] { FName = com::BstrToQString(value); });
}

HRESULT TCustomClientObject::ImplGetChildren(com::BSTR name, IClientObject** value)
{
    if (!value)
        return com::E_POINTER;
    *value = nullptr;
    // Detach hands the counted reference to the caller, who has to release it. An unknown name
    // gives null.
    return SafeCall([&] { *value = Child(com::BstrToQString(name)).Detach(); });
}

HRESULT TCustomClientObject::ImplSetChildren(com::BSTR name, IClientObject* value)
{
    return SafeCall([&] { SetChild(com::BstrToQString(name), value); });
}

HRESULT TCustomClientObject::ImplGetChildNames(com::BSTR* names)
{
    if (!names)
        return com::E_POINTER;
    *names = nullptr;
    // The names travel as one text, so a child name containing a comma cannot be told from two
    // names.
    return SafeCall([&] { *names = com::BstrFromQString(ChildNames().join(QLatin1Char(','))); });
}

HRESULT TCustomClientObject::ImplGetApplication(ILocalKernel** value)
{
    if (!value)
        return com::E_POINTER;
    *value = nullptr;
    return SafeCall([&] { *value = Application().Detach(); });
}

HRESULT TCustomClientObject::ImplGetParent(IClientObject** value)
{
    if (!value)
        return com::E_POINTER;
    *value = nullptr;
    return SafeCall([&] { *value = Parent().Detach(); });
}

HRESULT TCustomClientObject::ImplAddNotifySink(IClientObject* sink)
{
    return SafeCall([&] { AddSink(sink); });
}

HRESULT TCustomClientObject::ImplRemoveNotifySink(IClientObject* sink)
{
    return SafeCall([&] { RemoveSink(sink); });
}

HRESULT TCustomClientObject::ImplNotifyEvent(
    IClientObject* sender, uint32_t eventNo, const com::VARIANT& params, com::VARIANT_BOOL* handled)
{
    return SafeCall([&] {
        // The flag goes both ways: the caller's value is the starting state, and a null pointer
        // counts as false. It is written back after DoNotifyEvent returns, so an exception leaves
        // the caller's flag as it was.
        bool h = handled && *handled != com::VARIANT_FALSE;
        const com::OleVariant p(params);
        DoNotifyEvent(sender, eventNo, p, h);
        if (handled)
            *handled = h ? com::VARIANT_TRUE : com::VARIANT_FALSE;
    });
}

HRESULT TCustomClientObject::ImplDispatchEvent(uint32_t eventNo, const com::VARIANT& params)
{
    return SafeCall([&] { Notify(eventNo, com::OleVariant(params)); });
}
