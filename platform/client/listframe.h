#pragma once
// Tfr_List: the list frame. A grid over a data set with new, edit, copy and delete.
// New and edit open the document of the frame's object name through the host kernel
// (as a child of the frame's client object, with the frame's parameter text), hand it
// the row as an XML element (an empty element for a new row) and take the edited
// element back when the document confirms (event 0 of a document the frame opened,
// passed on by the page through NotifyEvent): as a new row, or in place of the row it
// was opened for. The two row checks refuse a row by raising Nerror::ENError; the
// store's unique index refuses a repeated key. A refusal reaches the document, which
// shows the message and stays open. After every add, change and delete the frame sends
// the change message, so the window's Apply enables.
//
// Tfr_ListFilter: a list frame with a filter panel that the page supplies and its own
// restore-filter action.
#include "platform/client/client_utils.h"
#include "platform/client/hostintf.h"
#include "platform/client/stddocument.h"
#include "platform/client/stdframe.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/xml/dom.h"

#include <functional>
#include <vector>

namespace Ndbgrid {
class TNDBGrid;
}

enum class TListAction { laNew, laEdit, laCopy, laDelete };

class Tfr_List : public TStdFrame, public TFlushable {
public:
    explicit Tfr_List(vcl::TComponent* AOwner);
    ~Tfr_List() override;

    // The object name of the row document, the client object the documents are
    // opened under, their parameter text, the key and version field names. The other
    // texts are kept for the pages that pass them; localRows (the final flag, true for
    // every rule list) keeps the rows in the frame's data set only.
    void Init(const QString& objectName, IClientObject* obj, const QString& params, const QString& refName = {},
        const QString& filter = {}, const QString& keyField = QStringLiteral("ID"), const QString& parentField = {},
        const QString& versionField = QStringLiteral("VERSION"), const QString& nameField = {},
        const QString& orderField = {}, const QString& extra = {}, bool localRows = true);
    // A frame over a reference (a list of organisations, say) rather than a document:
    // its new action opens the reference's list window through the kernel, as the
    // child InsertChildName() of the frame's client object and with the frame's
    // parameter text ("MULTISELECT=1", "LIST_EXCEPT=..."), and leaves the rows to the
    // page, which takes the choice from that child's notification (event 0, read with
    // GetSelectedValues). Editing a row is the page's own (OnEditRecord).
    void InitReference(const QString& refName, IClientObject* obj, const QString& params,
        const QString& keyField = QStringLiteral("ID"), const QString& versionField = QStringLiteral("VERSION"));
    bool OverReference() const { return FOverReference; }
    // "<reference>_Insert": the name the reference's list window answers to.
    QString InsertChildName() const { return FObjectName + QStringLiteral("_Insert"); }
    // The parameter text the next document or list window is opened with.
    void SetParams(const QString& params) { FParams = params; }
    const QString& ObjectName() const { return FObjectName; }
    IClientObject* ClientObject() const { return FObj; }
    const QString& Params() const { return FParams; }
    const QString& KeyField() const { return FKeyField; }
    const QString& VersionField() const { return FVersionField; }

    // The rows: the grid shows the data set; rows are kept in its store.
    void SetDataSet(Ndataset::TNDataSet* dataSet);
    Ndataset::TNDataSet* DataSet() const { return FDataSet; }
    Ndbgrid::TNDBGrid* Grid() const { return FGrid; }

    vcl::TAction* NewAction = nullptr;
    vcl::TAction* EditAction = nullptr;
    vcl::TAction* CopyAction = nullptr;
    vcl::TAction* DeleteAction = nullptr;
    // An action of the page's own for btn_User1 (a refresh, say): the page gives it
    // its caption, hint, short cut and OnExecute; it does nothing until then.
    vcl::TAction* UserAction = nullptr;
    vcl::TSpeedButton* btn_New = nullptr;
    vcl::TSpeedButton* btn_Edit = nullptr;
    vcl::TSpeedButton* btn_Copy = nullptr;
    vcl::TSpeedButton* btn_Delete = nullptr;
    // Extra tool buttons a page gives actions of its own; hidden until it shows them.
    vcl::TSpeedButton* btn_User1 = nullptr;
    vcl::TSpeedButton* btn_User2 = nullptr;
    vcl::TPanel* ToolPanel() const { return FToolPanel; }

    void SetActionVisible(TListAction action, bool visible);
    void SetActionEnabled(TListAction action, bool enabled);
    bool ActionVisible(TListAction action) const;
    bool ActionEnabled(TListAction action) const;
    // No new, copy, edit or delete while read-only.
    virtual void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return FReadOnly; }

    // Row checks: a new row's element; a changed row's element with the store row id.
    std::function<void(const xml::Element& element)> OnCheckNewRow;
    std::function<void(const xml::Element& element, int64_t rowId)> OnCheckRow;
    // Replace the frame's own new and edit actions (the page opens its own document,
    // or edits the row itself).
    vcl::TNotifyEvent OnNewRecord;
    vcl::TNotifyEvent OnEditRecord;
    // After every add, change and delete.
    vcl::TNotifyEvent OnChange;

    // The operations of the actions.
    void NewRecord();
    void EditRecord();
    void CopyRecord();
    void DeleteRecord();

    // A notification the page passes on. A confirmation of a document this frame
    // opened stores its row; a refusal raises.
    void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override;

    // TFlushable: posts a pending grid edit.
    void Flush() override;

    // Takes a confirmed row into the store: a new row (rowId -1) or in place of the
    // row of that id. Answers the row id. Raises the row checks' and the index's
    // refusals; the store is then unchanged.
    int64_t StoreRow(const xml::Element& element, int64_t rowId);

protected:
    // Opens the document for a row (rowId -1: a new row) and shows it.
    virtual void OpenDocument(const QString& rowXml, int64_t rowId);
    // Opens the reference's list window for choosing (OverReference).
    virtual void OpenReference();
    void UpdateActions();
    vcl::TAction* ActionOf(TListAction action) const;

private:
    // The row element of the current record; false when there is none.
    bool CurrentRow(xml::Document& doc, xml::Element& element, int64_t& rowId);
    QString FObjectName;
    IClientObject* FObj = nullptr;
    QString FParams;
    QString FKeyField = QStringLiteral("ID");
    QString FVersionField = QStringLiteral("VERSION");
    QString FRefName;
    bool FLocalRows = true;
    bool FOverReference = false;
    bool FReadOnly = false;
    Ndataset::TNDataSet* FDataSet = nullptr;
    Ndbgrid::TNDBGrid* FGrid = nullptr;
    vcl::TPanel* FToolPanel = nullptr;
    vcl::TActionList* FActions = nullptr;
    // The documents this frame runs, each tagged with the row it edits (-1: a new row).
    TRunningDocuments FRunning;
    struct Switch {
        bool Visible = true;
        bool Enabled = true;
    };
    Switch FSwitches[4];
};

class Tfr_ListFilter : public Tfr_List {
public:
    explicit Tfr_ListFilter(vcl::TComponent* AOwner);

    // The page's filter panel, shown between the tool bar and the grid.
    void SetFilterPanel(vcl::TWinControl* panel);
    vcl::TWinControl* FilterPanel() const { return FFilterPanel; }
    void SetReadOnly(bool readOnly) override;

    vcl::TAction* act_RestoreFilter = nullptr;
    // Shows or hides the filter panel ("Фильтр"; its hint says what the next press does).
    vcl::TAction* ShowFilterPanel = nullptr;
    // The page clears its filter here.
    vcl::TNotifyEvent OnRestoreFilter;

private:
    vcl::TWinControl* FFilterPanel = nullptr;
};
