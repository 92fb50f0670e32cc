#pragma once
// Row editors: TStdDocument, a client object that edits one record given as an XML
// element, and its window TStdDocumentForm.
//
// A list frame opens the document by object name through the host kernel, hands it
// the row (an empty element for a new row), shows it; when the user confirms, the
// window writes the row back (FormToXML) and the document tells its sinks with event 0
// (evChildConfirmed), so the frame takes the element back. A sink that refuses the row
// raises; its message is shown and the window stays open.
//
// A document over a server reference (ReferenceName not empty) sends the record through
// the request call instead: <REFERENCE ref_name=... action="insert"|"update" ...record/>
// (the record's own "action" when it sets one), takes ID and VERSION from the reply and
// tells its sinks with event 5 (evRecordSaved, the record's id).
//
// A server-record document (the option a list window over the cached system parameters
// sets when it opens one) edits the server's row itself: its window's processor names
// the reference (ReferenceOfProcessor), the row is read again by the handed row's ID
//   <REFERENCE ref_name="SYSPARAM" action="read" ID="…"/>
// and the reply's element goes to XMLToForm. Every save hands FormToXML a fresh record
// carrying the row's NAME, SYSUSER_ID, CAPTION and the ID and VERSION of the last save,
// so Apply followed by OK sends two records, each with one value. Its window shows Apply,
// enabled by any change and disabled after the load and after each save. Documents a
// list frame opens, or a caller creates on its own, stay local (event 0).
#include "platform/client/clientobject.h"
#include "platform/client/stdcustomform.h"
#include "platform/xml/dom.h"

#include <vector>

namespace vcl {
class TButton;
class TPanel;
} // namespace vcl

class TStdDocumentForm;

// The row documents an opener (a list frame, a list window) runs, so it knows their
// notifications from those of others.
// The kernel through which a list opens an object for its client object `parent`: the
// parent's. Raises what is missing: the client object, the object's name (`noName`
// says which), the kernel.
Hostintf::KernelPtr ListKernel(IClientObject* parent, const QString& objectName, const QString& noName);

class TRunningDocuments {
public:
    // Opens the document of an object name through the parent's kernel (as the child
    // of that name, with the parameter text), hands it the row and shows it; a modal
    // document returns when it is done. While it runs, Find answers its tag.
    // With serverRecord the document, when it is one of ours, is opened as a server
    // record (TStdDocument::SetServerRecord).
    void Run(IClientObject* parent, const QString& objectName, const QString& params, const QString& rowXml,
        int64_t tag, bool serverRecord = false);
    // The tag of a running document (it may be changed), or null for any other sender.
    int64_t* Find(IClientObject* sender);

private:
    std::vector<std::pair<com::IUnknown*, int64_t>> running_; // identities: compared only
};

class TStdDocument : public TClientObjectT<IDocumentObject> {
public:
    TStdDocument();
    ~TStdDocument() override;

    // IDocumentObject
    com::HRESULT GetDocumentXML(com::BSTR* xmlText) override;
    com::HRESULT SetDocumentXML(com::BSTR xmlText) override;

    // The record: what was handed over, then what the window wrote back.
    xml::Element Element() const { return FElement; }
    // Takes a record text; a text that is not XML gives an empty "ROW" element.
    void SetElementXML(const QString& xmlText);

    TStdDocumentForm* DocumentForm() const;
    // Whether Show runs the window modally (the default) or just shows it.
    bool ShowModally() const { return FModal; }
    void SetShowModally(bool modal) { FModal = modal; }
    // Whether the record is the server's row (see the top of this file); set before the
    // first showing.
    bool ServerRecord() const { return FServerRecord; }
    void SetServerRecord(bool value) { FServerRecord = value; }

    // The window confirmed: takes its record back and hands it on (to the sinks, or to
    // the server). Raises a refusal; the record then stays as the window holds it.
    void Commit();

protected:
    // Loads the record into the window at the first showing, then shows it. Modally:
    // the record of an OK is handed on with the window still on screen; a refusal's
    // message stands over it and the window goes on; once the window is done it hides
    // and the document leaves its parent.
    void DoShow() override;
    // The window was closed without being shown modally.
    friend class TStdDocumentForm;
    void WindowClosed();

private:
    void LoadForm();
    // Server-record mode with a reference to send to.
    bool SavesToServer() const;
    xml::Document FDoc;
    xml::Element FElement;
    bool FLoaded = false;
    bool FModal = true;
    bool FServerRecord = false;
};

class TStdDocumentForm : public TStdCustomForm {
public:
    explicit TStdDocumentForm(vcl::TComponent* AOwner = nullptr);
    ~TStdDocumentForm() override;

    // The object (processor) name, the client object and its parameter text.
    virtual void Init(const QString& objectName, IClientObject* obj, const QString& params);
    using TStdCustomForm::Init;
    const QString& ObjectName() const { return FObjectName; }
    // The server reference a processor name stands for: "SYSPARAM" for "SYSPARAM" and
    // "SYSPARAM_BUDGET_ID" (the per-budget editors read and write the same rows); empty
    // for a name that is no reference (a rule document's own object name).
    static QString ReferenceOfProcessor(const QString& processor);

    // Controls from the record's attributes; an override calls this first.
    virtual void XMLToForm(const xml::Element& element);
    // Controls into the record; an override calls this first.
    virtual void FormToXML(xml::Element& element);
    // Refuses the record by raising; the framework's part commits pending edits.
    virtual void Validate();

    // The record loaded last was new: an element without attributes, or one whose
    // "ID" is not above 0.
    bool IsNewDocument() const { return FIsNew; }
    void SetNewDocument(bool value) { FIsNew = value; }
    // Whether descendants empty their store before loading a record (default true).
    bool ClearBeforeLoad() const { return FClearBeforeLoad; }
    void SetClearBeforeLoad(bool value) { FClearBeforeLoad = value; }

    // The server reference the record belongs to; empty for a row of a list frame.
    const QString& ReferenceName() const { return FReferenceName; }
    void SetReferenceName(const QString& name) { FReferenceName = name; }

    // The window's body: descendants lay their controls out here.
    vcl::TPanel* ClientPanel() const { return FClientPanel; }
    vcl::TPanel* ButtonPanel() const { return FButtonPanel; }

    vcl::TButton* OKButton = nullptr;
    vcl::TButton* CancelButton = nullptr;
    vcl::TButton* ApplyButton = nullptr;
    vcl::TButton* ActionButton = nullptr;
    vcl::TButton* btnSign = nullptr;
    vcl::TAction* OKAction = nullptr;
    vcl::TAction* ApplyAction = nullptr;

    TStdDocument* Document() const;

    // OK: CheckBeforeCommit (a refusal keeps the window open with its message), result 0, close,
    // result 1 when the window is still shown (modal).
    virtual void OKActionExecute(vcl::TObject* Sender);
    // Apply: Validate and commit without closing.
    virtual void ApplyActionExecute(vcl::TObject* Sender);

    // A record pasted into the window: the paste action (Ctrl+Shift+V) reads the
    // clipboard text as a record element and hands it here; the base loads it
    // (XMLToForm). A descendant may change the element first and then calls the base.
    virtual void Paste(xml::Element& element);
    // The paste action's work on a text: a text that is not a record element is
    // refused with a message, the window keeping what it shows.
    void PasteText(const QString& text);
    vcl::TAction* PasteAction = nullptr;

    // Shows Apply, enabled by the change message of any control and disabled by
    // ApplyDone (a server-record document does both).
    void SetApplyByChanges(bool value);
    bool ApplyByChanges() const { return FApplyByChanges; }
    void ApplyDone();
    void CMChanged(vcl::TControl* changed) override;

protected:
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action) override;
    // What OK and Apply run before the record is handed on: Validate.
    virtual void CheckBeforeCommit();

private:
    QString FObjectName;
    QString FReferenceName;
    bool FIsNew = true;
    bool FClearBeforeLoad = true;
    bool FApplyByChanges = false;
    vcl::TPanel* FClientPanel = nullptr;
    vcl::TPanel* FButtonPanel = nullptr;
};

// The server object whose change journal a window shows: the reference ("SYSPARAM")
// and the ids of its records, separated by ";".
struct TServerDataObjectInfo {
    QString ObjectName;
    QString ObjectID;
};

// The window of a document that edits an object of a class (the online exchange setup
// editors). OK and Apply run Validate, then Save, then hand the record on; the action
// "Журнал изменений объекта системы" (Ctrl+F10) opens the change journal of the records
// GetServerDataObjectInfo names.
class TStdObjectForm : public TStdDocumentForm {
public:
    explicit TStdObjectForm(vcl::TComponent* AOwner = nullptr);
    ~TStdObjectForm() override;

    // The save step between the check and the hand-over; the framework's does nothing
    // (the record reaches its owner by the commit). Refuses by raising.
    virtual void Save();
    // The server object of the journal; the framework's leaves both texts empty (no
    // journal).
    virtual void GetServerDataObjectInfo(TServerDataObjectInfo& info);

    // The journal: the child "DATAOBJECTCHANGELOG" of the window's client object is
    // shown again when there is one; otherwise, when GetServerDataObjectInfo names an
    // object, the kernel opens it as that child with the parameter text
    // "obj_name=<ObjectName>,obj_id_list=<ObjectID>" and shows it.
    virtual void actDataObjectChangeLogExecute(vcl::TObject* Sender);
    vcl::TAction* actDataObjectChangeLog = nullptr;

protected:
    void CheckBeforeCommit() override;
};
