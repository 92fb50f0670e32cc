#pragma once
// TStdListForm: the list window of the client framework. A grid over a data set whose
// rows live on the server (the cached system parameters, a reference), a tool bar of
// actions, a filter panel, and an editor document it opens by object name for a new or
// the current row. The editor saves its record through the request call; when it tells
// the window (event 5, or 0), the window refreshes its rows.
#include "platform/client/stdcustomform.h"
#include "platform/client/stddocument.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/vcl/extctrls.h"

namespace Ndbgrid {
class TNDBGrid;
}

class TStdListForm : public TStdCustomForm {
public:
    explicit TStdListForm(vcl::TComponent* AOwner = nullptr);
    ~TStdListForm() override;

    // The editor's object name, the client object, the parameter text handed to the
    // editors, and whether the list is opened for choosing a row.
    virtual void Init(const QString& editorName, IClientObject* obj, const QString& editParams, bool isReference);
    using TStdCustomForm::Init;
    // The editor's object name and the parameter text it gets are read at the moment
    // of each edit, so a window may set them per row just before it.
    const QString& EditorName() const { return FEditorName; }
    void SetEditorName(const QString& name) { FEditorName = name; }
    const QString& EditParams() const { return FEditParams; }
    void SetEditParams(const QString& params) { FEditParams = params; }
    bool IsReference() const { return FIsReference; }

    void SetDataSet(Ndataset::TNDataSet* dataSet);
    Ndataset::TNDataSet* DataSet() const { return FDataSet; }
    Ndbgrid::TNDBGrid* Grid = nullptr;
    vcl::TPanel* pnl_Filter = nullptr;

    vcl::TAction* NewAction = nullptr;
    vcl::TAction* NewCopyAction = nullptr;
    vcl::TAction* EditAction = nullptr;
    vcl::TAction* DeleteAction = nullptr;
    vcl::TAction* act_RestoreFilter = nullptr;
    vcl::TAction* FilterPnlAction = nullptr;
    // The first button of the tool bar (the new-row action's); windows that only edit
    // hide it.
    vcl::TSpeedButton* ToolButton1 = nullptr;

    // The parent of the editors the list opens: the window's client object.
    virtual IClientObject* GetEditorParentObject();
    // Opens an editor (object name, its row as XML text; an empty element for a new
    // row) under GetEditorParentObject and shows it. Over the cached system parameters
    // the editor is a server-record document (stddocument.h).
    void OpenEditor(const QString& objectName, const QString& rowXml);
    // The current row as an element text ("ROW").
    QString CurrentRowXML() const;

    virtual void NewActionExecute(vcl::TObject* Sender);
    virtual void NewCopyActionExecute(vcl::TObject* Sender);
    // The edit action: runs EditRecord when there is a current row.
    virtual void EditActionExecute(vcl::TObject* Sender);
    // Opens the editor for the current row (the editor name and parameter text as they
    // are now).
    virtual void EditRecord();
    // The base asks and removes the row from the data set's store.
    virtual void DeleteActionExecute(vcl::TObject* Sender);
    // The rows changed on the server: the cached system parameters are read again when
    // the data set shows them, then the data set is refreshed in place.
    virtual void RefreshList();

    void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override;

private:
    QString FEditorName;
    QString FEditParams;
    bool FIsReference = false;
    Ndataset::TNDataSet* FDataSet = nullptr;
    TRunningDocuments FEditors;
};
