#pragma once
// The host application's client-object interfaces: how the host creates, initialises,
// shows and notifies client objects and documents, and how a client object reaches
// the host kernel. Standard COM layout: every method returns an HRESULT and reports
// failures through the thread's error information.
//
// Event numbers carried by NotifyEvent/DispatchEvent:
//   0  a child confirmed or chose (a document's OK, a list's choice)
//   5  a record was saved (the parameter carries its id)
//   9  something was modified
#include "platform/com/comptr.h"
#include "platform/com/variant.h"

#include <QStringList>

struct ILocalKernel;

enum : uint32_t {
    evChildConfirmed = 0,
    evRecordSaved = 5,
    evModified = 9,
};

struct IClientObject : com::IDispatch {
    static constexpr com::GUID kIID = com::MakeGUID("fcb772d7-a6db-4492-ad72-f520d25aab32");
    using Base = com::IDispatch;

    // Initialises the object with its parameter text (comma items).
    virtual com::HRESULT Init(com::BSTR params) = 0;
    // Shows the object's window.
    virtual com::HRESULT Show() = 0;
    // The name the object answers to: the name it was opened by.
    virtual com::HRESULT Get_Name(com::BSTR* value) = 0;
    virtual com::HRESULT Set_Name(com::BSTR value) = 0;
    // A child object by name (null when there is none).
    virtual com::HRESULT Get_Children(com::BSTR name, IClientObject** value) = 0;
    // Puts a child under a name; null detaches the child of that name.
    virtual com::HRESULT Set_Children(com::BSTR name, IClientObject* value) = 0;
    // The names of the children as comma text.
    virtual com::HRESULT GetChildNames(com::BSTR* names) = 0;
    // The host kernel.
    virtual com::HRESULT Get_Application(ILocalKernel** value) = 0;
    // The object that opened this one (null for a top-level object).
    virtual com::HRESULT Get_Parent(IClientObject** value) = 0;
    // Registers an object that receives this object's notifications (once each).
    virtual com::HRESULT AddNotifySink(IClientObject* sink) = 0;
    virtual com::HRESULT RemoveNotifySink(IClientObject* sink) = 0;
    // A notification that reaches this object (from a child, a page or itself); it is
    // delivered to the object's window.
    virtual com::HRESULT NotifyEvent(
        IClientObject* sender, uint32_t eventNo, com::VARIANT params, com::VARIANT_BOOL* handled)
        = 0;
    // Sends a notification with this object as sender to every registered sink.
    virtual com::HRESULT DispatchEvent(uint32_t eventNo, com::VARIANT params) = 0;

protected:
    ~IClientObject() = default;
};

// A client object that edits one record given as an XML element.
struct IDocumentObject : IClientObject {
    static constexpr com::GUID kIID = com::MakeGUID("797e538f-01e6-4a30-ada9-7c59f042038a");
    using Base = IClientObject;

    // The record as the document holds it now (after its window wrote it back).
    virtual com::HRESULT GetDocumentXML(com::BSTR* xmlText) = 0;
    // Hands the document the record to edit (an empty element for a new record).
    virtual com::HRESULT SetDocumentXML(com::BSTR xmlText) = 0;

protected:
    ~IDocumentObject() = default;
};

// A list window over a reference: the user chooses rows, the opener reads them.
struct IListClientObject : IClientObject {
    static constexpr com::GUID kIID = com::MakeGUID("3e0c9a47-5b1d-4f6e-8a2c-71d94b0e6f15");
    using Base = IClientObject;

    // Makes the row whose field holds the value current (and chosen); found tells
    // whether there was one.
    virtual com::HRESULT LocateValue(com::BSTR field, com::VARIANT value, com::VARIANT_BOOL* found) = 0;
    // The field of the chosen rows: null for none, the value for one, comma text for
    // several.
    virtual com::HRESULT GetSelectedValues(com::BSTR field, com::VARIANT* values) = 0;

protected:
    ~IListClientObject() = default;
};

// The host kernel: creates client objects and documents by object name.
struct ILocalKernel : com::IDispatch {
    static constexpr com::GUID kIID = com::MakeGUID("a7f3c2d1-6e4b-4c8a-9f05-2b8d1e7c3a60");
    using Base = com::IDispatch;

    // Creates the document object registered for the object name, as child childName
    // of parent (no parent: a top-level object), initialised with params (the
    // catalogue's default parameter text when params is empty).
    virtual com::HRESULT CreateDocumentObject(
        com::BSTR objectName, IClientObject* parent, com::BSTR childName, com::BSTR params, IClientObject** result)
        = 0;
    virtual com::HRESULT CreateClientObject(
        com::BSTR objectName, IClientObject* parent, com::BSTR childName, com::BSTR params, IClientObject** result)
        = 0;
    virtual com::HRESULT CurrentBudgetID(int64_t* value) = 0;

protected:
    ~ILocalKernel() = default;
};

// Implemented by pages and windows that want the notifications their window receives.
struct INotifyHandler : com::IUnknown {
    static constexpr com::GUID kIID = com::MakeGUID("baf14e03-9cb6-49db-8111-0e9fdc7e18df");
    using Base = com::IUnknown;

    virtual com::HRESULT NotifyEvent(
        IClientObject* sender, uint32_t eventNo, com::VARIANT params, com::VARIANT_BOOL* handled)
        = 0;

protected:
    ~INotifyHandler() = default;
};

// C++ side of the interfaces: each call raises the callee's error as an exception.
namespace Hostintf {

using ClientPtr = com::ComPtr<IClientObject>;
using KernelPtr = com::ComPtr<ILocalKernel>;

QString GetName(IClientObject* obj);
void SetName(IClientObject* obj, const QString& name);
ClientPtr GetChild(IClientObject* obj, const QString& name);
void SetChild(IClientObject* obj, const QString& name, IClientObject* child);
QStringList GetChildNames(IClientObject* obj);
KernelPtr GetApplication(IClientObject* obj);
ClientPtr GetParent(IClientObject* obj);
void AddNotifySink(IClientObject* obj, IClientObject* sink);
// Returns the handled flag.
bool NotifyEvent(IClientObject* obj, IClientObject* sender, uint32_t eventNo, const com::OleVariant& params = {},
    bool handled = false);
bool NotifyEvent(INotifyHandler* obj, IClientObject* sender, uint32_t eventNo, const com::OleVariant& params = {},
    bool handled = false);
void DispatchEvent(IClientObject* obj, uint32_t eventNo, const com::OleVariant& params = {});
void Init(IClientObject* obj, const QString& params);
void Show(IClientObject* obj);

ClientPtr CreateDocumentObject(ILocalKernel* kernel, const QString& objectName, IClientObject* parent,
    const QString& childName, const QString& params);
ClientPtr CreateClientObject(ILocalKernel* kernel, const QString& objectName, IClientObject* parent,
    const QString& childName, const QString& params);
int64_t CurrentBudgetID(ILocalKernel* kernel);

QString GetDocumentXML(IClientObject* doc); // raises when obj is not a document
void SetDocumentXML(IClientObject* doc, const QString& xmlText);
bool LocateValue(IClientObject* list, const QString& field, const com::OleVariant& value);
com::OleVariant GetSelectedValues(IClientObject* list, const QString& field);

// Two interface pointers name the same object (compared by their IUnknown).
bool SameObject(com::IUnknown* a, com::IUnknown* b);
// The object's identity: the IUnknown every QueryInterface for IUnknown gives.
com::ComPtr<com::IUnknown> Identity(com::IUnknown* obj);

// The process's host kernel, which client objects answer from Get_Application when
// nobody gave them one. The host application installs it at start.
void SetApplication(ILocalKernel* kernel);
KernelPtr Application();

} // namespace Hostintf
