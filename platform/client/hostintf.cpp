/*
 * Wraps the host's COM interfaces as plain C++ calls: texts go in as WideString and variants as
 * raw values, results are caught in an owning local through Put(), and OleCheck turns a failing
 * HRESULT into an exception. The document and list helpers first pass through Require, which asks
 * the object for its more specific interface. Two groups work differently: object identity is
 * settled by comparing IUnknown pointers, and the process's kernel sits in one shared slot that
 * SetApplication fills and Application reads.
 */
#include "platform/client/hostintf.h"

#include "platform/client/clientobject.h"

#include "platform/com/comerror.h"

using com::OleCheck;
using com::WideString;

namespace Hostintf {

namespace {
// The slot is built on first use, so a call made during static initialisation elsewhere still
// finds it constructed. It is empty until SetApplication runs, and it is returned by reference so
// that SetApplication can assign to it.
KernelPtr& ApplicationSlot()
{
    static KernelPtr kernel;
    return kernel;
}

template <class I> com::ComPtr<I> Require(IClientObject* obj, const char* what)
{
    if (!obj)
        com::OleError(com::E_POINTER);
    com::ComPtr<I> r = com::ComPtr<IClientObject>(obj).As<I>();
    if (!r)
        throw com::EOleSysError(
            QStringLiteral("Объект \"%1\" не поддерживает интерфейс %2").arg(GetName(obj), QString::fromLatin1(what)),
            com::E_NOINTERFACE);
    return r;
}
} // namespace

QString GetName(IClientObject* obj)
{
    // An object of this library answers its name as it holds it, without the two copies
    // of the interface call: pages ask for the sender's name of every notice they see,
    // and the window hands each page every notice of the load.
    if (const auto* core = dynamic_cast<const TCustomClientObject*>(obj))
        return core->Name();
    WideString s;
    OleCheck(obj->Get_Name(s.Put()));
    return s;
}

void SetName(IClientObject* obj, const QString& name) { OleCheck(obj->Set_Name(WideString(name).Get())); }

ClientPtr GetChild(IClientObject* obj, const QString& name)
{
    ClientPtr child;
    OleCheck(obj->Get_Children(WideString(name).Get(), child.Put()));
    return child;
}

void SetChild(IClientObject* obj, const QString& name, IClientObject* child)
{
    OleCheck(obj->Set_Children(WideString(name).Get(), child));
}

QStringList GetChildNames(IClientObject* obj)
{
    WideString s;
    OleCheck(obj->GetChildNames(s.Put()));
    // Splitting an empty text would give a list with one empty name, so an object without children
    // is answered separately. "A,B" gives two names.
    const QString text = s;
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

KernelPtr GetApplication(IClientObject* obj)
{
    KernelPtr k;
    OleCheck(obj->Get_Application(k.Put()));
    return k;
}

ClientPtr GetParent(IClientObject* obj)
{
    ClientPtr p;
    OleCheck(obj->Get_Parent(p.Put()));
    return p;
}

void AddNotifySink(IClientObject* obj, IClientObject* sink) { OleCheck(obj->AddNotifySink(sink)); }

bool NotifyEvent(
    IClientObject* obj, IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool handled)
{
    // The flag travels both ways: it starts as the caller's value, so a callee that leaves it
    // alone returns it unchanged. The result is compared with VARIANT_FALSE because VARIANT_TRUE
    // is -1, and any other nonzero value also counts as handled.
    com::VARIANT_BOOL h = handled ? com::VARIANT_TRUE : com::VARIANT_FALSE;
    OleCheck(obj->NotifyEvent(sender, eventNo, params.Raw(), &h));
    return h != com::VARIANT_FALSE;
}

bool NotifyEvent(
    INotifyHandler* obj, IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool handled)
{
    com::VARIANT_BOOL h = handled ? com::VARIANT_TRUE : com::VARIANT_FALSE;
    OleCheck(obj->NotifyEvent(sender, eventNo, params.Raw(), &h));
    return h != com::VARIANT_FALSE;
}

void DispatchEvent(IClientObject* obj, uint32_t eventNo, const com::OleVariant& params)
{
    OleCheck(obj->DispatchEvent(eventNo, params.Raw()));
}

void Init(IClientObject* obj, const QString& params) { OleCheck(obj->Init(WideString(params).Get())); }

void Show(IClientObject* obj) { OleCheck(obj->Show()); }

ClientPtr CreateDocumentObject(ILocalKernel* kernel, const QString& objectName, IClientObject* parent,
    const QString& childName, const QString& params)
{
    ClientPtr r;
    // The WideString temporaries live until the whole call expression ends, so the raw texts stay
    // valid for the kernel while it creates the object.
    OleCheck(kernel->CreateDocumentObject(
        WideString(objectName).Get(), parent, WideString(childName).Get(), WideString(params).Get(), r.Put()));
    return r;
}

ClientPtr CreateClientObject(ILocalKernel* kernel, const QString& objectName, IClientObject* parent,
    const QString& childName, const QString& params)
{
    ClientPtr r;
    OleCheck(kernel->CreateClientObject(
        WideString(objectName).Get(), parent, WideString(childName).Get(), WideString(params).Get(), r.Put()));
    return r;
}

int64_t CurrentBudgetID(ILocalKernel* kernel)
{
    int64_t id = 0;
    OleCheck(kernel->CurrentBudgetID(&id));
    return id;
}

QString GetDocumentXML(IClientObject* doc)
{
    WideString s;
    // The interface pointer from Require is a temporary as well; it holds its reference until
    // GetDocumentXML has returned.
    OleCheck(Require<IDocumentObject>(doc, "IDocumentObject")->GetDocumentXML(s.Put()));
    return s;
}

void SetDocumentXML(IClientObject* doc, const QString& xmlText)
{
    OleCheck(Require<IDocumentObject>(doc, "IDocumentObject")->SetDocumentXML(WideString(xmlText).Get()));
}

bool LocateValue(IClientObject* list, const QString& field, const com::OleVariant& value)
{
    com::VARIANT_BOOL found = com::VARIANT_FALSE;
    OleCheck(Require<IListClientObject>(list, "IListClientObject")
                 ->LocateValue(WideString(field).Get(), value.Raw(), &found));
    return found != com::VARIANT_FALSE;
}

com::OleVariant GetSelectedValues(IClientObject* list, const QString& field)
{
    com::OleVariant v;
    OleCheck(
        Require<IListClientObject>(list, "IListClientObject")->GetSelectedValues(WideString(field).Get(), v.Put()));
    return v;
}

// Pointers to different interfaces of one object may differ in address, but COM requires a query
// for IUnknown to give the same pointer each time. Null gives an empty result.
com::ComPtr<com::IUnknown> Identity(com::IUnknown* p)
{
    com::ComPtr<com::IUnknown> u;
    if (p)
        p->QueryInterface(com::IUnknown::kIID, u.PutVoid());
    return u;
}

bool SameObject(com::IUnknown* a, com::IUnknown* b)
{
    // Two nulls count as the same object; a null and an object do not.
    if (!a || !b)
        return a == b;
    return Identity(a).Get() == Identity(b).Get();
}

// Replaces the kernel installed before; null empties the slot.
void SetApplication(ILocalKernel* kernel) { ApplicationSlot() = KernelPtr(kernel); }

KernelPtr Application() { return ApplicationSlot(); }

} // namespace Hostintf
