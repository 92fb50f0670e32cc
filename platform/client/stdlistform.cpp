/*
 * Shows a data set in a read-only grid and opens editor documents for its rows. The add, copy and
 * edit actions end in OpenEditor, which hands a row to FEditors as XML text. When one of those
 * editors reports a save or a confirmation, NotifyEvent calls RefreshList, so the grid follows the
 * data without polling. The editor name and parameters are read at each opening, and the data set
 * must be given through SetDataSet before rows can be edited.
 */
#include "platform/client/stdlistform.h"

#include "platform/client/client_utils.h"
#include "platform/client/sys_dm.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/kernel/nerror.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/layout.h"

#include <QBoxLayout>
#include <QKeyEvent>

namespace {

// Enter on a row of the list opens it, as a double click does.
class TEnterEdits : public QObject {
public:
    TEnterEdits(QObject* parent, std::function<bool()> edit) : QObject(parent), edit_(std::move(edit)) { }

protected:
    // The callback is asked last and only for Enter without modifiers. When it returns false, the
    // key goes on to the grid as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier
                && edit_())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> edit_;
};

} // namespace

TStdListForm::TStdListForm(vcl::TComponent* AOwner) : TStdCustomForm(AOwner)
{
    auto makeAction = [this](const char* name, const QString& caption, std::function<void(vcl::TObject*)> run) {
        return Client_utils::NewAction(this, ActionList(), QString::fromLatin1(name), caption, std::move(run));
    };
    NewAction = makeAction("NewAction", QStringLiteral("Добавить"), [this](vcl::TObject* s) { NewActionExecute(s); });
    NewCopyAction = makeAction(
        "NewCopyAction", QStringLiteral("Копировать"), [this](vcl::TObject* s) { NewCopyActionExecute(s); });
    EditAction
        = makeAction("EditAction", QStringLiteral("Изменить"), [this](vcl::TObject* s) { EditActionExecute(s); });
    DeleteAction
        = makeAction("DeleteAction", QStringLiteral("Удалить"), [this](vcl::TObject* s) { DeleteActionExecute(s); });
    act_RestoreFilter = makeAction("act_RestoreFilter", QStringLiteral("Очистить фильтр"), [](vcl::TObject*) {});
    // The panel is created further down; the lambda reads the member when the action runs, not
    // now.
    FilterPnlAction = makeAction("FilterPnlAction", QStringLiteral("Фильтр"),
        [this](vcl::TObject*) { pnl_Filter->SetVisible(!pnl_Filter->Visible()); });

    vcl::TLayout lay(this);
    vcl::TLayout tools = lay.Row();
    for (vcl::TAction* a : {NewAction, NewCopyAction, EditAction, DeleteAction, FilterPnlAction, act_RestoreFilter}) {
        auto* b = tools.Add<vcl::TSpeedButton>(QStringLiteral("btn") + a->Name());
        b->SetAction(a);
        b->SetFlat(true);
        // The first action in the list above gets ToolButton1, so reordering that list changes
        // which button descendants hide.
        if (!ToolButton1)
            ToolButton1 = b;
    }
    tools.Stretch();
    pnl_Filter = static_cast<vcl::TPanel*>(lay.Panel(QStringLiteral("pnl_Filter")).Container());
    pnl_Filter->SetVisible(false);
    Grid = new Ndbgrid::TNDBGrid(ClientWidget());
    Grid->ReadOnly = true;
    ChildLayout()->addWidget(Grid, 1);
    QObject::connect(Grid, &QAbstractItemView::doubleClicked, Grid, [this](const QModelIndex&) {
        if (EditAction->Enabled() && EditAction->Visible())
            EditAction->Execute();
    });
    // Enter opens the editor only while the grid is read-only; in an editable grid the key stays
    // with the grid. The filter is a child of the grid and is destroyed with it.
    Grid->installEventFilter(new TEnterEdits(Grid, [this] {
        if (!Grid->ReadOnly || !EditAction->Enabled() || !EditAction->Visible())
            return false;
        EditAction->Execute();
        return true;
    }));
}

TStdListForm::~TStdListForm() = default;

void TStdListForm::Init(const QString& editorName, IClientObject* obj, const QString& editParams, bool isReference)
{
    // Set before the base Init, so that code it reaches already sees these values.
    FEditorName = editorName;
    FEditParams = editParams;
    FIsReference = isReference;
    TStdCustomForm::Init(obj, editParams);
}

void TStdListForm::SetDataSet(Ndataset::TNDataSet* dataSet)
{
    FDataSet = dataSet;
    Grid->SetDataSet(dataSet);
}

IClientObject* TStdListForm::GetEditorParentObject() { return GetObj(); }

// Without a current row the result is an empty ROW element, which an editor takes for a new
// record.
QString TStdListForm::CurrentRowXML() const
{
    xml::Document doc;
    xml::Element e = doc.createElement(QStringLiteral("ROW"));
    if (FDataSet && FDataSet->Active() && !FDataSet->IsEmpty() && FDataSet->CurrentStoreRow() >= 0)
        FDataSet->DataStore()->GetXMLRow(FDataSet->CurrentStoreRow(), e);
    return e.xml();
}

void TStdListForm::OpenEditor(const QString& objectName, const QString& rowXml)
{
    // Editors of the cached system parameters save their row to the server themselves.
    const bool serverRecord = FDataSet && Sys_dm::SysDM().IsSysParamStore(FDataSet->DataStore());
    // The tag is 0 for every editor: this window only needs to know whether a sender is its own.
    FEditors.Run(GetEditorParentObject(), objectName, FEditParams, rowXml, 0, serverRecord);
}

void TStdListForm::NewActionExecute(vcl::TObject*)
{
    xml::Document doc;
    OpenEditor(FEditorName, doc.createElement(QStringLiteral("ROW")).xml());
}

void TStdListForm::NewCopyActionExecute(vcl::TObject*)
{
    xml::Document doc;
    doc.loadXML(CurrentRowXML());
    xml::Element e = doc.documentElement();
    // Without ID and VERSION the editor sees a new record: a row with ID 15, VERSION 3 and NAME
    // "X" is handed over with NAME "X" and its other fields.
    e.removeAttribute(QStringLiteral("ID"));
    e.removeAttribute(QStringLiteral("VERSION"));
    OpenEditor(FEditorName, e.xml());
}

void TStdListForm::EditActionExecute(vcl::TObject*)
{
    if (!FDataSet || !FDataSet->Active() || FDataSet->IsEmpty())
        return;
    EditRecord();
}

// Does not check for a current row; EditActionExecute does that first. Called directly on an empty
// list, it opens an empty record.
void TStdListForm::EditRecord() { OpenEditor(FEditorName, CurrentRowXML()); }

void TStdListForm::DeleteActionExecute(vcl::TObject*)
{
    if (!FDataSet || !FDataSet->Active() || FDataSet->IsEmpty())
        return;
    if (vcl::MessageDlg(QStringLiteral("Удалить текущую запись?"), vcl::TMsgDlgType::mtConfirmation, vcl::mbYesNo)
        != vcl::mrYes)
        return;
    // Takes the store's row number, not a position in the grid. Nothing is sent to the server from
    // here.
    FDataSet->DataStore()->DeleteRow(FDataSet->CurrentStoreRow());
}

void TStdListForm::RefreshList()
{
    if (!FDataSet)
        return;
    // The cache is reloaded before the data set is refreshed, otherwise the grid would show the
    // old rows again.
    if (Sys_dm::SysDM().IsSysParamStore(FDataSet->DataStore()))
        Sys_dm::SysDM().RefreshSysParams();
    if (FDataSet->Active())
        FDataSet->SoftRefresh();
}

void TStdListForm::NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled)
{
    TStdCustomForm::NotifyEvent(sender, eventNo, params, handled);
    if (eventNo != evRecordSaved && eventNo != evChildConfirmed)
        return;
    // Find returns a pointer to the tag, so the test is for a known sender. Testing the tag itself
    // would fail, as it is 0.
    if (FEditors.Find(sender))
        RefreshList();
}
