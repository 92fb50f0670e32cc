#pragma once
// Client objects of the host framework.
//
// TCustomClientObject holds what every client object has: its parameter text, its
// name, its children and notification sinks, its parent, its window. TClientObjectT<I>
// puts it behind a COM interface I derived from IClientObject (IClientObject itself,
// IDocumentObject, IListClientObject), and TClientObject is the plain client object.
// Descendants override InternalInit (create the window), DoShow and DoNotifyEvent.
#include "platform/client/hostintf.h"
#include "platform/com/comobj.h"

#include <QString>
#include <utility>
#include <vector>

class TCustomClientObject;

// What a client object asks of its window. TStdCustomForm implements it; the client
// object owns the window and releases it when the object goes.
class TClientWindow {
public:
    virtual ~TClientWindow();
    // Shows the window (the client object's Show).
    virtual void ClientShow() = 0;
    // A notification that reached the client object.
    virtual void ClientNotifyEvent(
        IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled)
        = 0;
    // The client object lets the window go: close it and free it once its own
    // handlers have returned.
    virtual void ReleaseWindow() = 0;

    TCustomClientObject* ClientObject() const { return FClientObject; }

private:
    friend class TCustomClientObject;
    TCustomClientObject* FClientObject = nullptr;
};

class TCustomClientObject {
public:
    TCustomClientObject(const TCustomClientObject&) = delete;
    TCustomClientObject& operator=(const TCustomClientObject&) = delete;

    // The interface pointer of this object (no reference added).
    virtual IClientObject* Intf() = 0;
    // The object's reference count: 0 once its last reference went (it is being freed).
    virtual com::ULONG References() const = 0;

    // The window: the object owns it. Setting a new one releases the old one.
    TClientWindow* Form() const { return FForm; }
    void SetForm(TClientWindow* form);

    // The parameter text given to Init.
    const QString& Params() const { return FParams; }
    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }

    // The kernel (the process's one when none was set) and the object that opened
    // this one; the kernel sets both when it creates the object.
    com::ComPtr<ILocalKernel> Application() const;
    void SetApplication(ILocalKernel* kernel);
    com::ComPtr<IClientObject> Parent() const;
    void SetParentObject(IClientObject* parent);

    QStringList ChildNames() const;
    com::ComPtr<IClientObject> Child(const QString& name) const;
    // A null child removes the child of that name.
    void SetChild(const QString& name, IClientObject* child);

    void AddSink(IClientObject* sink);
    void RemoveSink(IClientObject* sink);
    // Sends a notification with this object as sender to every sink; a sink that
    // fails raises its error here. Returns the handled flag.
    bool Notify(uint32_t eventNo, const com::OleVariant& params = {});
    // Leaves the parent (which drops its reference) and forgets the sinks.
    void DetachFromParent();

    // Init, Show and NotifyEvent of the interface, as C++ calls that raise.
    void InitObject(const QString& params);
    void ShowObject() { DoShow(); }
    void NotifyObject(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled)
    {
        DoNotifyEvent(sender, eventNo, params, handled);
    }

    // The object behind an interface pointer when it is one of ours and alive, else null.
    static TCustomClientObject* FromIntf(com::IUnknown* obj);

protected:
    TCustomClientObject();
    virtual ~TCustomClientObject();

    // Called by Init after the parameter text is stored; descendants create their
    // window here and call the base first.
    virtual void InternalInit();
    // Show: shows the window.
    virtual void DoShow();
    // NotifyEvent: hands the notification to the window.
    virtual void DoNotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled);

    // The COM methods of IClientObject, shared by every TClientObjectT.
    com::HRESULT ImplInit(com::BSTR params);
    com::HRESULT ImplShow();
    com::HRESULT ImplGetName(com::BSTR* value);
    com::HRESULT ImplSetName(com::BSTR value);
    com::HRESULT ImplGetChildren(com::BSTR name, IClientObject** value);
    com::HRESULT ImplSetChildren(com::BSTR name, IClientObject* value);
    com::HRESULT ImplGetChildNames(com::BSTR* names);
    com::HRESULT ImplGetApplication(ILocalKernel** value);
    com::HRESULT ImplGetParent(IClientObject** value);
    com::HRESULT ImplAddNotifySink(IClientObject* sink);
    com::HRESULT ImplRemoveNotifySink(IClientObject* sink);
    com::HRESULT ImplNotifyEvent(
        IClientObject* sender, uint32_t eventNo, const com::VARIANT& params, com::VARIANT_BOOL* handled);
    com::HRESULT ImplDispatchEvent(uint32_t eventNo, const com::VARIANT& params);

private:
    friend class TClientWindow;
    struct Ref {
        // An object of ours is held without a count (it may well hold us) and checked
        // against the live objects before every use; a foreign one is counted.
        TCustomClientObject* Weak = nullptr;
        com::ComPtr<IClientObject> Strong;
        com::ComPtr<IClientObject> Get() const;
        bool Is(IClientObject* obj) const;
        explicit operator bool() const { return Weak || Strong; }
    };
    static Ref MakeRef(IClientObject* obj);

    QString FParams;
    QString FName;
    TClientWindow* FForm = nullptr;
    com::ComPtr<ILocalKernel> FApplication;
    Ref FParent;
    std::vector<Ref> FSinks;
    std::vector<std::pair<QString, com::ComPtr<IClientObject>>> FChildren;
};

// The COM face of a client object over interface I (IClientObject or one derived from
// it) and any further interfaces.
template <class I, class... More>
class TClientObjectT : public com::TComObject<I, More...>, public TCustomClientObject {
public:
    IClientObject* Intf() override { return static_cast<I*>(this); }
    com::ULONG References() const override { return this->RefCount(); }

    com::HRESULT Init(com::BSTR params) override { return ImplInit(params); }
    com::HRESULT Show() override { return ImplShow(); }
    com::HRESULT Get_Name(com::BSTR* value) override { return ImplGetName(value); }
    com::HRESULT Set_Name(com::BSTR value) override { return ImplSetName(value); }
    com::HRESULT Get_Children(com::BSTR name, IClientObject** value) override { return ImplGetChildren(name, value); }
    com::HRESULT Set_Children(com::BSTR name, IClientObject* value) override { return ImplSetChildren(name, value); }
    com::HRESULT GetChildNames(com::BSTR* names) override { return ImplGetChildNames(names); }
    com::HRESULT Get_Application(ILocalKernel** value) override { return ImplGetApplication(value); }
    com::HRESULT Get_Parent(IClientObject** value) override { return ImplGetParent(value); }
    com::HRESULT AddNotifySink(IClientObject* sink) override { return ImplAddNotifySink(sink); }
    com::HRESULT RemoveNotifySink(IClientObject* sink) override { return ImplRemoveNotifySink(sink); }
    com::HRESULT NotifyEvent(
        IClientObject* sender, uint32_t eventNo, com::VARIANT params, com::VARIANT_BOOL* handled) override
    {
        return ImplNotifyEvent(sender, eventNo, params, handled);
    }
    com::HRESULT DispatchEvent(uint32_t eventNo, com::VARIANT params) override
    {
        return ImplDispatchEvent(eventNo, params);
    }

    // The host drives client objects through their vtables; late-bound calls are not
    // served.
    com::HRESULT GetTypeInfoCount(com::UINT* pctinfo) override
    {
        if (!pctinfo)
            return com::E_POINTER;
        *pctinfo = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo** ppTInfo) override
    {
        if (ppTInfo)
            *ppTInfo = nullptr;
        return com::E_NOTIMPL;
    }
    com::HRESULT GetIDsOfNames(com::REFIID, com::LPOLESTR*, com::UINT, com::LCID, com::DISPID*) override
    {
        return com::DISP_E_UNKNOWNNAME;
    }
    com::HRESULT Invoke(com::DISPID, com::REFIID, com::LCID, com::WORD, com::DISPPARAMS*, com::VARIANT*,
        com::EXCEPINFO*, com::UINT*) override
    {
        return com::DISP_E_MEMBERNOTFOUND;
    }
};

class TClientObject : public TClientObjectT<IClientObject> { };
