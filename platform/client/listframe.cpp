/*
 * Runs a list of records whose rows are edited in separate document windows. A button, a key or a
 * double click runs an action, which turns the current row into XML and opens a document through
 * FRunning, tagged with the row's id. When that document confirms, NotifyEvent reads its XML back
 * and StoreRow adds or replaces the row, moves the grid to it and reports the change. Init and
 * SetDataSet have to come before the row operations are of use. The filter variant adds a panel
 * between the tool bar and the grid.
 */
#include "platform/client/listframe.h"

#include "platform/com/comerror.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/kernel/nerror.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/layout.h"

#include <QBoxLayout>
#include <QKeyEvent>

using Ndataset::TDataSetState;

namespace {
// Names both the empty element of a new row and the filled element of an existing one.
const QString kRowTag = QStringLiteral("ROW");

// The list keys of the grid.
class TGridKeys : public QObject {
public:
    TGridKeys(QObject* parent, Tfr_List* frame) : QObject(parent), frame_(frame) { }
    // Maps the list keys to the frame's actions. Ctrl matters for Insert alone: Ctrl+Ins copies
    // and Ins adds, while Ctrl+Del deletes just as Del does.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool ctrl = ke->modifiers() & Qt::ControlModifier;
        vcl::TAction* action = nullptr;
        switch (ke->key()) {
        case Qt::Key_Insert:
            action = ctrl ? frame_->CopyAction : frame_->NewAction;
            break;
        case Qt::Key_F2:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            action = frame_->EditAction;
            break;
        case Qt::Key_Delete:
            action = frame_->DeleteAction;
            break;
        default:
            // Keys that are not list keys, such as the arrows, go on to the grid.
            return false;
        }
        // A list key is consumed even when its action is hidden or disabled, so Enter in a
        // read-only list does nothing instead of falling through to the grid's own handling.
        if (action->Visible() && action->Enabled())
            action->Execute();
        return true;
    }

private:
    Tfr_List* frame_;
};

} // namespace

Tfr_List::Tfr_List(vcl::TComponent* AOwner) : TStdFrame(AOwner)
{
    FActions = new vcl::TActionList(this);
    // The keys of the grid (Ins, Enter or F2, Ctrl+Ins, Del) run these while the grid
    // has the focus; they are no shortcuts of the whole window, where an edit of the
    // page wants them.
    auto makeAction = [this](const char* name, const QString& caption, std::function<void()> run) {
        return Client_utils::NewAction(
            this, FActions, QString::fromLatin1(name), caption, [run = std::move(run)](vcl::TObject*) { run(); });
    };
    // The hook is looked up when the action runs, not when it is made, so a page may set
    // OnNewRecord or OnEditRecord at any time after construction. Copy and delete have no such
    // replacement.
    NewAction = makeAction("NewAction", QStringLiteral("Добавить"), [this] {
        if (OnNewRecord)
            OnNewRecord(this);
        else
            NewRecord();
    });
    EditAction = makeAction("EditAction", QStringLiteral("Изменить"), [this] {
        if (OnEditRecord)
            OnEditRecord(this);
        else
            EditRecord();
    });
    CopyAction = makeAction("CopyAction", QStringLiteral("Копировать"), [this] { CopyRecord(); });
    DeleteAction = makeAction("DeleteAction", QStringLiteral("Удалить"), [this] { DeleteRecord(); });
    UserAction = new vcl::TAction(this);
    UserAction->SetName(QStringLiteral("UserAction"));
    UserAction->SetActionList(FActions);

    vcl::TLayout lay(this);
    lay.Margins(0, 0, 0, 0);
    vcl::TLayout tools = lay.Panel(QStringLiteral("pnlTools"));
    FToolPanel = static_cast<vcl::TPanel*>(tools.Container());
    vcl::TLayout row = tools.Row();
    auto button = [&](const char* name, vcl::TAction* action) {
        auto* b = row.Add<vcl::TSpeedButton>(QString::fromLatin1(name));
        if (action)
            b->SetAction(action);
        b->SetFlat(true);
        return b;
    };
    btn_New = button("btn_New", NewAction);
    btn_Edit = button("btn_Edit", EditAction);
    btn_Copy = button("btn_Copy", CopyAction);
    btn_Delete = button("btn_Delete", DeleteAction);
    // The page's buttons start without an action; UserAction too has to be attached to btn_User1
    // by the page, which then makes the button visible.
    btn_User1 = button("btn_User1", nullptr);
    btn_User2 = button("btn_User2", nullptr);
    btn_User1->SetVisible(false);
    btn_User2->SetVisible(false);
    row.Stretch();

    FGrid = new Ndbgrid::TNDBGrid(ClientWidget());
    // Rows are edited in their document; a page may open cells for editing itself.
    FGrid->ReadOnly = true;
    // The grid takes the height left over and is the second item of the layout after the tool
    // panel. SetFilterPanel relies on that order when it inserts at index 1.
    ChildLayout()->addWidget(FGrid, 1);
    // The frame is the grid's stop in its window's tab order: Tab reaches the list
    // and leaves it again (the grid does not walk its cells with Tab), and the
    // window's keys (Esc, the shortcuts) work while the grid has the focus.
    FGrid->setTabKeyNavigation(false);
    Handle()->setFocusProxy(FGrid);
    SetTabStop(true);
    HookWidget(FGrid);
    // Double click obeys the same switches as the edit key. With the grid as context object, the
    // connection ends together with the grid.
    QObject::connect(FGrid, &QAbstractItemView::doubleClicked, FGrid, [this](const QModelIndex&) {
        if (EditAction->Enabled() && EditAction->Visible())
            EditAction->Execute();
    });
    FGrid->installEventFilter(new TGridKeys(FGrid, this));
    UpdateActions();
}

Tfr_List::~Tfr_List() = default;

// The unnamed texts are accepted but not used here. An empty key or version field name leaves the
// current one in place, which is "ID" or "VERSION" unless an earlier call changed it.
void Tfr_List::Init(const QString& objectName, IClientObject* obj, const QString& params, const QString& refName,
    const QString&, const QString& keyField, const QString&, const QString& versionField, const QString&,
    const QString&, const QString&, bool localRows)
{
    FObjectName = objectName;
    FObj = obj;
    SetObj(obj);
    FParams = params;
    FRefName = refName;
    if (!keyField.isEmpty())
        FKeyField = keyField;
    if (!versionField.isEmpty())
        FVersionField = versionField;
    FLocalRows = localRows;
    UpdateActions();
}

// The reference name serves as object name too, so InsertChildName() is built from it. The flag is
// set after Init, which does not touch it: a later plain Init leaves the frame in reference mode.
void Tfr_List::InitReference(const QString& refName, IClientObject* obj, const QString& params, const QString& keyField,
    const QString& versionField)
{
    Init(refName, obj, params, refName, {}, keyField, {}, versionField);
    FOverReference = true;
}

// The frame keeps a plain pointer and does not delete the data set, so it has to stay alive for as
// long as the frame uses it.
void Tfr_List::SetDataSet(Ndataset::TNDataSet* dataSet)
{
    FDataSet = dataSet;
    FGrid->SetDataSet(dataSet);
    UpdateActions();
}

vcl::TAction* Tfr_List::ActionOf(TListAction action) const
{
    switch (action) {
    case TListAction::laNew:
        return NewAction;
    case TListAction::laEdit:
        return EditAction;
    case TListAction::laCopy:
        return CopyAction;
    case TListAction::laDelete:
        return DeleteAction;
    }
    return nullptr;
}

void Tfr_List::SetActionVisible(TListAction action, bool visible)
{
    // The enum value is the index into FSwitches, and UpdateActions casts the index back, so
    // TListAction must stay numbered from 0 to 3 in step with the array.
    FSwitches[int(action)].Visible = visible;
    UpdateActions();
}

void Tfr_List::SetActionEnabled(TListAction action, bool enabled)
{
    FSwitches[int(action)].Enabled = enabled;
    UpdateActions();
}

bool Tfr_List::ActionVisible(TListAction action) const { return ActionOf(action)->Visible(); }
bool Tfr_List::ActionEnabled(TListAction action) const { return ActionOf(action)->Enabled(); }

void Tfr_List::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    UpdateActions();
}

// Recomputes the four actions from the stored switches. A state set directly on an action is lost
// at the next call, so pages should use SetActionVisible and SetActionEnabled. Read-only disables
// but does not hide: with Enabled true and FReadOnly true the button stays visible and grey, and
// it comes back when read-only ends.
void Tfr_List::UpdateActions()
{
    for (int i = 0; i < 4; ++i) {
        vcl::TAction* a = ActionOf(TListAction(i));
        a->SetVisible(FSwitches[i].Visible);
        a->SetEnabled(FSwitches[i].Enabled && !FReadOnly);
    }
}

void Tfr_List::Flush()
{
    // The grid hands over its pending edit first; the data set's state is read afterwards, so a
    // record still in edit or insert is then posted as well.
    if (FGrid)
        FGrid->PostPending();
    if (FDataSet && (FDataSet->State() == TDataSetState::dsEdit || FDataSet->State() == TDataSetState::dsInsert))
        FDataSet->Post();
}

void Tfr_List::NewRecord()
{
    if (FOverReference) {
        OpenReference();
        return;
    }
    xml::Document doc;
    OpenDocument(doc.createElement(kRowTag).xml(), -1);
}

// The caller supplies the document because the element belongs to it and has to be usable after
// the return. On false, element and rowId are left as they were.
bool Tfr_List::CurrentRow(xml::Document& doc, xml::Element& element, int64_t& rowId)
{
    if (!FDataSet || !FDataSet->Active() || FDataSet->IsEmpty())
        return false;
    // Posting comes before the row is located and read, so the document receives what was just
    // typed in a cell, and the position is the one valid after the post.
    Flush();
    const int storeRow = FDataSet->CurrentStoreRow();
    if (storeRow < 0)
        return false;
    element = doc.createElement(kRowTag);
    FDataSet->DataStore()->GetXMLRow(storeRow, element);
    // The id, not the position, is what the document is tagged with: positions may shift while the
    // document is open.
    rowId = FDataSet->DataStore()->GetRowID(storeRow);
    return true;
}

void Tfr_List::EditRecord()
{
    xml::Document doc;
    xml::Element e;
    int64_t rowId = -1;
    if (CurrentRow(doc, e, rowId))
        OpenDocument(e.xml(), rowId);
}

void Tfr_List::CopyRecord()
{
    xml::Document doc;
    xml::Element e;
    int64_t rowId = -1;
    if (!CurrentRow(doc, e, rowId))
        return;
    // The copy is a new row: it has no identity of its own yet.
    e.removeAttribute(FKeyField);
    // A row with ID="17", VERSION="3" and NAME="A" is passed on with NAME alone, and the tag -1
    // makes StoreRow add it instead of replacing row 17.
    e.removeAttribute(FVersionField);
    OpenDocument(e.xml(), -1);
}

void Tfr_List::DeleteRecord()
{
    if (!FDataSet || !FDataSet->Active() || FDataSet->IsEmpty())
        return;
    if (vcl::MessageDlg(QStringLiteral("Удалить текущую запись?"), vcl::TMsgDlgType::mtConfirmation, vcl::mbYesNo)
        != vcl::mrYes)
        return;
    const int storeRow = FDataSet->CurrentStoreRow();
    if (storeRow < 0)
        return;
    // An unfinished edit is dropped, not posted, so that no row check or index can refuse it just
    // before a deletion.
    if (FDataSet->State() != TDataSetState::dsBrowse)
        FDataSet->Cancel();
    FDataSet->DataStore()->DeleteRow(storeRow);
    Changed();
    if (OnChange)
        OnChange(this);
}

void Tfr_List::OpenDocument(const QString& rowXml, int64_t rowId)
{
    FRunning.Run(FObj, FObjectName, FParams, rowXml, rowId);
}

// This window is not entered in FRunning, so NotifyEvent finds no tag for its confirmation and
// leaves the event unhandled for the page.
void Tfr_List::OpenReference()
{
    const Hostintf::KernelPtr kernel = ListKernel(FObj, FObjectName, QStringLiteral("Для списка не задан справочник"));
    // The window is the host's once shown: it tells the client object of the choice.
    const Hostintf::ClientPtr list
        = Hostintf::CreateClientObject(kernel.Get(), FObjectName, FObj, InsertChildName(), FParams);
    Hostintf::Show(list.Get());
}

// Other events, a missing sender and documents this frame did not open return with handled
// untouched, so someone else can still take them.
void Tfr_List::NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant&, bool& handled)
{
    if (eventNo != evChildConfirmed || !sender)
        return;
    // Points at the tag kept in FRunning, so the assignment below updates it. A new row's tag goes
    // from -1 to, say, 42, and the next confirmation then replaces row 42. If StoreRow raises, the
    // tag and handled keep their values and the user can confirm again.
    int64_t* rowId = FRunning.Find(sender);
    if (!rowId)
        return;
    {
        xml::Document doc;
        doc.loadXML(Hostintf::GetDocumentXML(sender));
        xml::Element element = doc.documentElement();
        // Text that gives no root element is refused here instead of being stored as a blank row.
        if (element.isNull())
            throw Nerror::ENError(QStringLiteral("Документ \"%1\" вернул пустую запись").arg(FObjectName));
        // Once stored, a further confirmation of the same document (its Apply) changes
        // that row in place.
        *rowId = StoreRow(element, *rowId);
        handled = true;
    }
}

int64_t Tfr_List::StoreRow(const xml::Element& element, int64_t rowId)
{
    if (!FDataSet || !FDataSet->DataStore())
        throw Nerror::ENError(QStringLiteral("У списка нет набора данных"));
    Ndatastore::TNDataStore* store = FDataSet->DataStore();
    // A data set that was never opened is accepted: its store is activated here and the data set
    // itself is opened after the row is in.
    if (!store->Active())
        store->Activate();
    // Any edit under way in the grid is discarded before the store changes beneath it.
    if (FDataSet->State() != TDataSetState::dsBrowse && FDataSet->State() != TDataSetState::dsInactive)
        FDataSet->Cancel();
    int64_t id = rowId;
    int storeRow = rowId < 0 ? -1 : store->FindRowByID(rowId);
    // A row deleted while its document was open is no longer found, so its confirmation adds it
    // again under a new id and runs the check for new rows.
    if (storeRow < 0) {
        if (OnCheckNewRow)
            OnCheckNewRow(element);
        storeRow = store->AddXMLRow(element, false);
        id = store->GetRowID(storeRow);
    } else {
        if (OnCheckRow)
            OnCheckRow(element, rowId);
        // One slot per field, in store order, each starting as an invalid QVariant. A field
        // without an attribute keeps that, so the document has to return the full record and not
        // just its changes. With a text NAME and numeric ID and SUM, ID="5" SUM="abc" gives 5 for
        // ID and nothing for the other two.
        QVector<QVariant> values(store->FieldCount());
        for (int f = 0; f < store->FieldCount(); ++f) {
            const Ndatastore::TNFieldDef& def = store->FieldDef(f);
            if (!element.hasAttribute(def.Name))
                continue;
            try {
                values[f] = Ndatastore::TextToValue(def.DataType, element.getAttribute(def.Name));
            } catch (const vcl::EConvertError&) {
                // Read as the store reads a row: a value that is not of the field's type is null.
            }
        }
        store->UpdateRow(storeRow, values);
    }
    if (!FDataSet->Active())
        FDataSet->Open();
    FDataSet->SoftRefresh();
    // The row is looked up again by id because the refresh may have changed its place. If the data
    // set does not list it, the current record is left alone.
    const int index = FDataSet->IndexOfRowID(id);
    if (index >= 0)
        FDataSet->MoveTo(index);
    // Listeners are told last, when the row is stored and, if listed, already current.
    Changed();
    if (OnChange)
        OnChange(this);
    return id;
}

// ---------------------------------------------------------------------------

Tfr_ListFilter::Tfr_ListFilter(vcl::TComponent* AOwner) : Tfr_List(AOwner)
{
    act_RestoreFilter = new vcl::TAction(this);
    act_RestoreFilter->SetName(QStringLiteral("act_RestoreFilter"));
    act_RestoreFilter->SetCaption(QStringLiteral("Очистить фильтр"));
    act_RestoreFilter->SetHint(QStringLiteral("Очистить фильтр"));
    act_RestoreFilter->OnExecute = [this](vcl::TObject*) {
        vcl::SafeCall([&] {
            if (OnRestoreFilter)
                OnRestoreFilter(this);
        });
    };
    ShowFilterPanel = new vcl::TAction(this);
    ShowFilterPanel->SetName(QStringLiteral("ShowFilterPanel"));
    ShowFilterPanel->SetCaption(QStringLiteral("Фильтр"));
    // The first hint assumes that the panel starts out visible; SetFilterPanel does not adjust it.
    ShowFilterPanel->SetHint(QStringLiteral("Скрыть панель фильтрации"));
    ShowFilterPanel->OnExecute = [this](vcl::TObject*) {
        if (!FFilterPanel)
            return;
        // Pressed with a visible panel, show becomes false: the panel is hidden and the hint
        // changes to the one offering to show it.
        const bool show = !FFilterPanel->Visible();
        FFilterPanel->SetVisible(show);
        ShowFilterPanel->SetHint(
            show ? QStringLiteral("Скрыть панель фильтрации") : QStringLiteral("Показать панель фильтрации"));
    };
}

void Tfr_ListFilter::SetFilterPanel(vcl::TWinControl* panel)
{
    // Null only makes the frame forget the panel, which turns ShowFilterPanel into a no-op; a
    // panel inserted earlier is not taken out of the layout.
    FFilterPanel = panel;
    if (!panel)
        return;
    panel->SetParent(this);
    // Between the tool bar and the grid.
    ChildLayout()->insertWidget(1, panel->Handle());
}

void Tfr_ListFilter::SetReadOnly(bool readOnly)
{
    // The base call switches the four row actions. The panel is then enabled for either value of
    // readOnly, so a page that disabled it has to do so again afterwards.
    Tfr_List::SetReadOnly(readOnly);
    if (FFilterPanel)
        FFilterPanel->SetEnabled(true); // filtering stays possible in a read-only list
}
