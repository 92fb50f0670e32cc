/*
 * Shows the setups of many budgets in one list, together with a global mode and site, and saves
 * them as system parameters. Loading reads the parameters through the shared cache, fills an
 * in-memory store with a row per budget and remembers the id and version of the common parameters.
 * Saving turns the controls, the rows and the budget list into a single request, then takes over
 * the versions from the reply. The edition passed to the constructor supplies the parameter keys,
 * fields and columns. A modified flag drives the Apply action and the questions asked before a
 * refresh or a close.
 */
#include "pages/exchange/OnlineSetupWindow.h"

#include "pages/exchange/OnlineSetup_BudgetList.h"
#include "platform/client/hostintf.h"
#include "platform/client/std_dm.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/budgetcodeutils.h"
#include "platform/domain/expense_dm.h"
#include "platform/domain/zebutils.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/kernel/nerror.h"
#include "platform/kernel/servintf.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

#include <algorithm>

using Ndatastore::TNFieldType;
using Onlinesetup::TColumnKind;
using Onlinesetup::TReadRule;
using Onlinesetup::TRowField;

namespace {
// One name serves the store's key and index, the grid column and the XML attribute of a row, so
// these have to stay equal.
const QString kBudgetId = QStringLiteral("BUDGET_ID");

// A whole number as the host reads one; false for anything else.
bool WholeNumber(const QString& text, int64_t& value) { return vcl::TryStrToInt64(text.trimmed(), value); }
} // namespace

// The order of the steps matters: the store's fields are defined before the data set is attached
// and opened, and the controls exist before the handlers that use them are connected. The layout
// of the row and of the grid comes from the edition, so a new parameter is mostly a matter of its
// field table.
TOnlineSetupCustomForm::TOnlineSetupCustomForm(vcl::TComponent* AOwner, const Onlinesetup::TEdition& edition)
    : TStdCustomForm(AOwner), FEdition(edition)
{
    SetName(edition.FormName);
    SetCaption(edition.Caption);
    SetPosition(vcl::TPosition::poScreenCenter);

    // The row of one budget.
    str_OnlineSetup.AddFieldDef(kBudgetId, TNFieldType::ftLargeint);
    for (const TRowField& f : edition.Fields)
        str_OnlineSetup.AddFieldDef(f.Field, f.Type, f.Size);
    str_OnlineSetup.AddHeadField(QStringLiteral("RECORD_COUNT"), TNFieldType::ftInteger);
    str_OnlineSetup.SetKeyFields(kBudgetId);
    str_OnlineSetup.SetIndexFields(kBudgetId);
    // A second row for a budget ends in a readable message instead of the store's own report.
    str_OnlineSetup.OnIndexViolation = [this](Ndatastore::TNDataStore& store, const Ndatastore::TNIndexViolation& v) {
        str_OnlineSetupIndexViolation(store, v);
    };
    cds_OnlineSetup_.SetDataStore(&str_OnlineSetup);
    // Fields of its own, so their labels and display texts outlive a reload.
    for (const Ndatastore::TNFieldDef& def : str_OnlineSetup.FieldDefs())
        cds_OnlineSetup_.AddField(def.Name);
    cds_OnlineSetup_.SetIndexFieldNames(kBudgetId);
    cds_OnlineSetup_.OnFilterRecord
        = [this](Ndataset::TNDataSet& ds, bool& accept) { cds_OnlineSetup_FilterRecord(ds, accept); };
    cds_OnlineSetup_.Open();
    cds_OnlineSetup_.SetFiltered(true);
    // BUDGET_ID is not expected among the edition's fields, so its label is set separately after
    // the loop; fields the edition does not list keep their labels.
    for (int i = 0; i < cds_OnlineSetup_.FieldCount(); ++i) {
        Ndataset::TNField& field = cds_OnlineSetup_.Fields(i);
        if (const TRowField* f = edition.FindField(field.FieldName()))
            field.DisplayLabel = Ndbgrid::TNDBGrid::CaptionTitle(f->Title);
    }
    cds_OnlineSetup_.FieldByName(kBudgetId).DisplayLabel = QStringLiteral("Бюджет");
    // The field keeps the id as its value, which filtering and saving need, and only its text
    // becomes the budget's caption.
    cds_OnlineSetup_.FieldByName(kBudgetId).OnGetText
        = [this](Ndataset::TNField& f, QString& text, bool display) { BUDGET_IDGetText(f, text, display); };

    ApplyAction = new vcl::TAction(this);
    ApplyAction->SetName(QStringLiteral("ApplyAction"));
    ApplyAction->SetActionList(ActionList());
    ApplyAction->SetCaption(QStringLiteral("Применить"));
    ApplyAction->SetHint(QStringLiteral("Сохранить изменения"));
    ApplyAction->SetShortCut(vcl::TextToShortCut(QStringLiteral("Ctrl+S")));
    ApplyAction->OnUpdate = [this](vcl::TObject* sender) { ApplyActionUpdate(sender); };
    // SafeCall shows an exception from the save as a message, so a refused save leaves the window
    // open with the changes still in it.
    ApplyAction->OnExecute = [this](vcl::TObject* sender) { vcl::SafeCall([&] { ApplyActionExecute(sender); }); };
    ApplyAction->SetEnabled(false);

    vcl::TLayout lay(this);
    lay.MinSize(edition.MinWidth, edition.MinHeight);
    vcl::TLayout top = lay.Panel(QStringLiteral("pnlTop"));
    pnlTop = static_cast<vcl::TPanel*>(top.Container());
    vcl::TLayout row = top.Row();
    edtOnlineMode = row.Add<vcl::TComboBox>(QStringLiteral("edtOnlineMode"));
    edtOnlineMode->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    // The index of the item is itself the stored value: 0 is off, 1 is on. LoadSetups and
    // SaveRequest convert directly between the two, so the order must not change.
    edtOnlineMode->Items().SetCommaText(QStringLiteral("Выключено,Включено"));
    row.Space(12);
    lblOnlineSite = row.Label(edition.SiteCaption, QStringLiteral("lblOnlineSite"));
    edtOnlineSite = row.Add<TReferenceEdit>(QStringLiteral("edtOnlineSite"), {}, 1);
    edtOnlineSite->SetReference(QStringLiteral("MSGSITE"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    lblOnlineSite->SetFocusControl(edtOnlineSite);
    row.Space(12);
    lblBudget = row.Label(QStringLiteral("Бюджет:"), QStringLiteral("lblBudget"));
    edtBudget = row.Add<TReferenceEdit>(QStringLiteral("edtBudget"), {}, 1);
    edtBudget->SetReference(QStringLiteral("BUDGET"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    edtBudget->SetRefParams(QStringLiteral("MULTISELECT=1"));
    lblBudget->SetFocusControl(edtBudget);

    fr_OnlineSetup = new Tfr_List(this);
    fr_OnlineSetup->SetName(QStringLiteral("fr_OnlineSetup"));
    lay.Place(fr_OnlineSetup, 1);
    fr_OnlineSetup->SetDataSet(&cds_OnlineSetup_);
    Ndbgrid::TNDBGrid* grid = fr_OnlineSetup->Grid();
    grid->ReadOnly = true;
    grid->UseMultiTitle = true;
    grid->AddColumn(kBudgetId, QStringLiteral("Бюджет"), edition.BudgetWidth);
    for (const QString& name : edition.Columns) {
        const TRowField* f = edition.FindField(name);
        // A column name without a field, or a field marked as having no column, is passed over
        // silently.
        if (!f || f->Column == TColumnKind::None)
            continue;
        Ndbgrid::TNColumn& c = grid->AddColumn(f->Field, f->Title, f->Width);
        switch (f->Column) {
        case TColumnKind::Tick1:
            c.CheckBoxes = true;
            break;
        // The reversed flags: a stored "0" is drawn ticked and "1" unticked.
        case TColumnKind::Tick0:
            c.CheckBoxes = true;
            c.CheckedValue = QStringLiteral("0");
            c.UncheckedValue = QStringLiteral("1");
            break;
        // Values outside the checked and unchecked pair are drawn ticked too, so a mode of 2 still
        // shows as switched on.
        case TColumnKind::TickNot0:
            c.CheckBoxes = true;
            c.OtherValuesChecked = true;
            break;
        default:
            break;
        }
        if (c.CheckBoxes)
            c.Alignment = Qt::AlignCenter;
    }
    grid->LayoutChanged();

    vcl::TLayout bottom = lay.Panel(QStringLiteral("pnlBottom"));
    pnlBottom = static_cast<vcl::TPanel*>(bottom.Container());
    vcl::TLayout buttons = bottom.Row();
    buttons.Stretch();
    btnOK = buttons.Add<vcl::TButton>(QStringLiteral("btnOK"));
    btnOK->SetAction(ApplyAction);
    btnOK->SetDefault(true);
    btnCancel = buttons.Add<vcl::TButton>(QStringLiteral("btnCancel"));
    btnCancel->SetAction(CloseAction());
    btnCancel->SetCancel(true);

    // The refresh of the list frame's tool bar.
    fr_OnlineSetup->UserAction->SetCaption(QStringLiteral("Обновить"));
    fr_OnlineSetup->UserAction->SetHint(QStringLiteral("Обновить"));
    fr_OnlineSetup->UserAction->SetShortCut(vcl::TextToShortCut(QStringLiteral("Ctrl+R")));
    fr_OnlineSetup->UserAction->OnExecute
        = [this](vcl::TObject* sender) { vcl::SafeCall([&] { RefreshActionExecute(sender); }); };

    edtOnlineMode->SetEnabled(edition.ModeEditable);
    edtOnlineMode->SetColor(edition.ModeEditable ? vcl::clWindow : vcl::clBtnFace);
    edtOnlineMode->OnChange = [this](vcl::TObject* sender) { edtOnlineModeChange(sender); };
    edtBudget->OnExit = [this](vcl::TObject* sender) { edtBudgetExit(sender); };
    // A choice of budgets filters the list at once.
    edtBudget->OnChange = [this](vcl::TObject*) {
        // LoadSetups closes the data set while it refills the store; a change of the filter in
        // that time must not refresh it.
        if (cds_OnlineSetup_.Active())
            cds_OnlineSetup_.SoftRefresh();
    };
    OnShow = [this](vcl::TObject* sender) { FormShow(sender); };
    OnCloseQuery = [this](vcl::TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    // Sets the starting state of the site field and the list. It has to come after both are
    // created, as the handler uses them.
    edtOnlineModeChange(nullptr);
}

// Members are destroyed before the base class, which owns the frame. Without detaching, the frame
// would for a while point to a data set that no longer exists.
TOnlineSetupCustomForm::~TOnlineSetupCustomForm()
{
    // The grid and the frame go with the components; the data set must not tell them.
    fr_OnlineSetup->SetDataSet(nullptr);
}

// The frame is initialised before its two spare buttons are given the refresh and apply actions.
// The references are set up last, over the controls of the whole window.
void TOnlineSetupCustomForm::Init(IClientObject* obj, const QString& params)
{
    TStdCustomForm::Init(obj, params);
    fr_OnlineSetup->Init(
        FEdition.RowObjectName, obj, QString(), {}, {}, kBudgetId, {}, QStringLiteral("VERSION"), {}, {}, {}, true);
    fr_OnlineSetup->btn_User1->SetAction(fr_OnlineSetup->UserAction);
    fr_OnlineSetup->btn_User1->SetVisible(true);
    fr_OnlineSetup->btn_User2->SetAction(ApplyAction);
    fr_OnlineSetup->btn_User2->SetVisible(true);
    Stddoc_form::TStdDocForm::InitAllReferences(this, obj);
}

void TOnlineSetupCustomForm::NotifyEvent(
    IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled)
{
    // The base class sees every event first. A confirmation from the budget filter then stops
    // here, and the remaining events go on to the list frame.
    TStdCustomForm::NotifyEvent(sender, eventNo, params, handled);
    if (eventNo == evChildConfirmed && sender && Hostintf::GetName(sender) == FEdition.FilterSenderName()) {
        // The filter's choice: its change message follows and marks nothing.
        FIsRefFilter = true;
        handled = true;
        return;
    }
    fr_OnlineSetup->NotifyEvent(sender, eventNo, params, handled);
}

void TOnlineSetupCustomForm::FormShow(vcl::TObject*)
{
    // A server that cannot be read leaves the window open and empty: the message is
    // shown and refresh tries again.
    vcl::SafeCall([&] { LoadSetups(); });
}

// A budget is known when the client's own budget table has its id. Loading, saving and filtering
// all use this one test, so they agree on which budgets belong to the host.
bool TOnlineSetupCustomForm::KnownBudget(int64_t id)
{
    Ndataset::TNDataSet& budgets = Std_dm::StdDM().cds_Budget_();
    return !budgets.Lookup(QStringLiteral("ID"), QVariantList{QVariant(qlonglong(id))}, QStringLiteral("ID")).isNull();
}

// Maps a parameter name to its id and version for AddSysParam. Rows of individual users are
// skipped, because the save request is written for the common user. If a name occurs twice, the
// first row counts.
void TOnlineSetupCustomForm::RememberVersions()
{
    FVersions.clear();
    Ndatastore::TNDataStore& cache = Sys_dm::SysDM().SysParam();
    const int fName = cache.GetFieldIndex(QStringLiteral("NAME"));
    const int fId = cache.GetFieldIndex(QStringLiteral("ID"));
    const int fVersion = cache.GetFieldIndex(QStringLiteral("VERSION"));
    const int fUser = cache.GetFieldIndex(QStringLiteral("SYSUSER_ID"));
    for (int row = 0; row < cache.GetRecordCount(); ++row) {
        if (cache.GetValue(row, fUser).toLongLong() != Sys_dm::kCommonUser)
            continue;
        const QString name = cache.GetFieldText(row, fName);
        if (!FVersions.contains(name))
            FVersions.insert(name, {cache.GetFieldText(row, fId), cache.GetFieldText(row, fVersion)});
    }
}

// Reads through the parameter cache and does not refresh it; RefreshActionExecute does that
// beforehand when current server values are wanted.
void TOnlineSetupCustomForm::LoadSetups()
{
    // Set first and cleared after the last row, so an exception anywhere between leaves it set and
    // SaveSetups refuses to write a half-read list.
    FLoadFailed = true;
    Sys_dm::TSysDM& dm = Sys_dm::SysDM();
    // 1. The global values. A mode that is no whole number reads as off.
    edtOnlineMode->SetItemIndex(
        vcl::StrToIntDef(dm.GetSysParamValue(FEdition.ModeKey, true, QStringLiteral("0")).trimmed(), 0));
    const QString site = dm.GetSysParamValue(FEdition.SiteKey, true, QString());
    edtOnlineSite->SetValue(site.isEmpty() ? QVariant() : QVariant(site));
    // Brings the site field and the list into line with the mode just loaded.
    edtOnlineModeChange(edtOnlineMode);
    RememberVersions();

    // 2.-4. The rows, one per listed budget.
    cds_OnlineSetup_.Close();
    // The guard below closes the update block when the function is left, by an exception as well.
    // On success that is after the data set has been reopened.
    str_OnlineSetup.BeginUpdate();
    struct EndUpdate {
        Ndatastore::TNDataStore& store;
        ~EndUpdate() { store.EndUpdate(); }
    } endUpdate{str_OnlineSetup};
    str_OnlineSetup.Clear();
    // The list is kept as it was read, including budgets that get no row, because PlanListSave
    // later compares it with the rows.
    FBudgetList = Onlinesetup::ReadBudgetList(dm.GetSysParamValue(FEdition.ListKey, true, QString()));
    // "5" and "05" name one budget: its first row stands.
    for (const int64_t id : Onlinesetup::SplitBudgetList(FBudgetList, &KnownBudget).Rows) {
        const QString idText = QString::number(id);
        xml::Document doc;
        xml::Element e = doc.createElement(QStringLiteral("SETUP"));
        doc.appendChild(e);
        e.setAttribute(kBudgetId, idText);
        for (const TRowField& f : FEdition.Fields) {
            QString def = f.Default;
            // The default mask depends on the budget and cannot come from the field table: a KCSR
            // length of 10 gives ten stars, the same text the editor starts with.
            if (f.Read == TReadRule::KcsrMask)
                def = QString(
                    Budgetcodeutils::GetMaskLength(Expense_dm::ExpenseDM().GetBudgetMask(id, QStringLiteral("KCSR"))),
                    QLatin1Char('*'));
            QString value = dm.GetSysParamValue(Onlinesetup::ParamName(f.Key, idText), f.UserValue, def);
            int64_t n = 0;
            // This rule rewrites the text as a plain number: " 07 " becomes "7" and "abc" becomes
            // the default, or 0 if the default is no number either. The other branch keeps valid
            // text as it is and lets an empty value stay empty.
            if (f.Read == TReadRule::WholeNumber)
                value = QString::number(WholeNumber(value, n) ? n : vcl::StrToInt64Def(f.Default, 0));
            else if (f.Type == TNFieldType::ftLargeint && !value.isEmpty() && !WholeNumber(value, n))
                value = f.Default; // a flag or site that is no number reads as its default
            e.setAttribute(f.Field, value);
        }
        str_OnlineSetup.AddXMLRow(e);
    }
    // 5.
    FLoadFailed = false;
    // Filling the mode and site above may have marked the window as changed through CMChanged;
    // values just read are not changes.
    SetModified(false);
    cds_OnlineSetup_.Open();
    cds_OnlineSetup_.First();
}

// An empty budget id makes a global parameter, otherwise the name is built for that budget.
void TOnlineSetupCustomForm::AddSysParam(
    xml::Element& root, const QString& name, const QString& budgetId, const QString& value)
{
    xml::Document doc = root.ownerDocument();
    xml::Element e = doc.createElement(QStringLiteral("SYSPARAM"));
    root.appendChild(e);
    const QString fullName = Onlinesetup::ParamName(name, budgetId);
    e.setAttribute(QStringLiteral("NAME"), fullName);
    // Parameters already on the server carry the id and version last seen; a name not remembered
    // is sent without them.
    if (const auto it = FVersions.constFind(fullName); it != FVersions.constEnd()) {
        e.setAttribute(QStringLiteral("ID"), it->first);
        e.setAttribute(QStringLiteral("VERSION"), it->second);
    }
    xml::Element v = doc.createElement(QStringLiteral("PARAM_VALUE"));
    e.appendChild(v);
    // In a CDATA section characters such as < and & in a value need no escaping.
    v.appendChild(doc.createCDATASection(value));
}

// Only builds the text of the request; SaveSetups sends it. The global mode and site come first,
// then the rows, the budgets switched off and finally the list.
QString TOnlineSetupCustomForm::SaveRequest()
{
    xml::Document doc;
    xml::Element root = doc.createElement(QStringLiteral("REFERENCE"));
    doc.appendChild(root);
    root.setAttribute(QStringLiteral("ref_name"), QStringLiteral("SYSPARAM"));
    root.setAttribute(QStringLiteral("action"), QStringLiteral("save"));
    root.setAttribute(QStringLiteral("SYSUSER_ID"), QString::number(Sys_dm::kCommonUser));
    AddSysParam(root, FEdition.ModeKey, QString(), QString::number(edtOnlineMode->ItemIndex()));
    AddSysParam(root, FEdition.SiteKey, QString(), edtOnlineSite->Keys().join(QLatin1Char(',')));

    // Every row is written, whatever the filter shows.
    fr_OnlineSetup->Flush();
    // The row is remembered by its id, since its position changes when the filter is lifted.
    const int64_t current = cds_OnlineSetup_.CurrentRowID();
    cds_OnlineSetup_.DisableControls();
    cds_OnlineSetup_.SetFiltered(false);
    struct Restore {
        Ndataset::TNDataSet& ds;
        int64_t current;
        ~Restore()
        {
            // Destructors are noexcept by default, so an exception leaving this one would end the
            // program.
            try {
                ds.SetFiltered(true);
            } catch (...) {
                // A filter that fails shows its message on the next refresh.
            }
            // The index is negative when the filter hides the remembered row or it is gone; the
            // cursor then stays where it is.
            const int index = ds.IndexOfRowID(current);
            if (index >= 0)
                ds.MoveTo(index);
            // Comes last, so the controls follow the data set again only once the filter and the
            // position are back.
            ds.EnableControls();
        }
    } restore{cds_OnlineSetup_, current};

    QList<int64_t> rowIds;
    for (int i = 0; i < cds_OnlineSetup_.RecordCount(); ++i) {
        // A position in the data set follows its index, not the order in the store, so it is
        // translated before the store is read.
        const int storeRow = cds_OnlineSetup_.StoreRowAt(i);
        const int64_t id = str_OnlineSetup.GetValue(storeRow, kBudgetId).toLongLong();
        rowIds << id;
        for (const Onlinesetup::TSaveItem& item : FEdition.SaveItems)
            AddSysParam(root, item.Key, QString::number(id), str_OnlineSetup.GetFieldText(storeRow, item.Field));
    }
    // The remembered budgets without a row: a budget of the host was taken out of the
    // list and is switched off; one the host does not know keeps its setup and its
    // place in the list. What is no budget id is dropped.
    const Onlinesetup::TListSave plan = Onlinesetup::PlanListSave(FBudgetList, rowIds, &KnownBudget);
    // If the remembered list is 5,7,9 and only 5 has a row, a known 7 gets its mode written as 0
    // and leaves the list, while an unknown 9 stays in it and nothing is written for its setup.
    for (const int64_t id : plan.SwitchedOff)
        AddSysParam(root, FEdition.ModeKey, QString::number(id), QStringLiteral("0"));
    AddSysParam(root, FEdition.ListKey, QString(), plan.ListText);
    return root.xml();
}

void TOnlineSetupCustomForm::SaveSetups()
{
    // After a failed load the rows may be missing or partial, and saving would replace the stored
    // list with them.
    if (FLoadFailed)
        throw Nerror::ENError(QStringLiteral("Настройки не были прочитаны с сервера. Обновите окно (Ctrl+R) и "
                                             "повторите сохранение."));
    Zebutils::TWaitCursor wait;
    const QString request = SaveRequest();
    // If sending or parsing throws, nothing below runs: the versions, the list and the modified
    // flag stay as they were and the save can be repeated.
    const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(request));
    // Saved: the rows written carry their new versions, the list written is the one
    // the next save compares with.
    for (const xml::Element& row : reply.documentElement().childElements()) {
        const QString name = row.getAttribute(QStringLiteral("NAME"));
        // Without the new versions a second save from the same window would send outdated ones.
        // Reply elements lacking a name or an id are passed over.
        if (!name.isEmpty() && row.hasAttribute(QStringLiteral("ID")))
            FVersions.insert(
                name, {row.getAttribute(QStringLiteral("ID")), row.getAttribute(QStringLiteral("VERSION"))});
    }
    // The list is taken from the request itself, so FBudgetList holds exactly what was sent. The
    // lookup compares with the bare ListKey and so relies on ParamName leaving a name without a
    // budget id unchanged.
    xml::Document sent;
    sent.loadXML(request);
    QString listText;
    for (const xml::Element& e : sent.documentElement().childElements())
        if (e.getAttribute(QStringLiteral("NAME")) == FEdition.ListKey)
            listText = e.firstChildElement(QStringLiteral("PARAM_VALUE")).text();
    FBudgetList = Onlinesetup::ReadBudgetList(listText);
    // Cleared before the cache is refreshed, so a refresh that fails does not present saved data
    // as unsaved.
    SetModified(false);
    Sys_dm::SysDM().RefreshSysParams();
}

// Flag and action change together; ApplyActionUpdate sets the action from the same flag again, so
// enabling it elsewhere does not last.
void TOnlineSetupCustomForm::SetModified(bool value)
{
    FIsModified = value;
    ApplyAction->SetEnabled(value);
}

void TOnlineSetupCustomForm::CMChanged(vcl::TControl* changed)
{
    TStdCustomForm::CMChanged(changed);
    // The budget filter only chooses what the list shows.
    if (changed == edtBudget) {
        FIsRefFilter = false;
        return;
    }
    // Any control other than the budget filter counts as a change, also when code sets its value.
    SetModified(true);
}

void TOnlineSetupCustomForm::ApplyActionUpdate(vcl::TObject*) { ApplyAction->SetEnabled(FIsModified); }

void TOnlineSetupCustomForm::ApplyActionExecute(vcl::TObject*) { SaveSetups(); }

void TOnlineSetupCustomForm::RefreshActionExecute(vcl::TObject*)
{
    // The question appears only with unsaved changes; a refusal leaves both the cache and the rows
    // untouched.
    if (FIsModified && !Zebutils::Confirm(QStringLiteral("Изменения не были сохранены. Продолжить?")))
        return;
    // Refresh reads what the server holds now, not what the cache held.
    Sys_dm::SysDM().RefreshSysParams();
    // Must follow the refresh of the cache, because the values are read from there.
    LoadSetups();
}

void TOnlineSetupCustomForm::FormCloseQuery(vcl::TObject*, bool& CanClose)
{
    if (!FIsModified)
        return;
    if (Zebutils::Confirm(QStringLiteral("Выйти без сохранения изменений?"))) {
        // Clearing the flag keeps a further close query from asking again.
        SetModified(false);
        CanClose = true;
    } else {
        CanClose = false;
    }
}

// Text deleted by hand can leave the old value behind in the edit. It is cleared here, so the
// filter does not keep a choice the user no longer sees.
void TOnlineSetupCustomForm::edtBudgetExit(vcl::TObject*)
{
    if (edtBudget->Caption().trimmed().isEmpty() && edtBudget->Value().isValid())
        edtBudget->Clear();
    if (cds_OnlineSetup_.Active())
        cds_OnlineSetup_.SoftRefresh();
}

void TOnlineSetupCustomForm::edtOnlineModeChange(vcl::TObject*)
{
    // Anything but index 1, including no selection, counts as off. Switching off merely locks the
    // site and the list; SaveRequest still writes their values.
    const bool on = edtOnlineMode->ItemIndex() == 1;
    edtOnlineSite->SetEnabled(on);
    edtOnlineSite->SetColor(on ? vcl::clWindow : vcl::clBtnFace);
    fr_OnlineSetup->SetReadOnly(!on);
}

// Access is decided first and the filter can only narrow it further. With budgets 5 and 7 chosen,
// row 12 is hidden; with nothing chosen, all accessible rows show. Hidden rows are still saved, as
// SaveRequest lifts the filter.
void TOnlineSetupCustomForm::cds_OnlineSetup_FilterRecord(Ndataset::TNDataSet& DataSet, bool& Accept)
{
    const int64_t id = DataSet.FieldByName(kBudgetId).AsLargeInt();
    // Budgets the user may work with.
    Accept = KnownBudget(id) && Expense_dm::ExpenseDM().GetBudgetAccessMode(id) > 0;
    if (!Accept)
        return;
    if (edtBudget->Value().isValid() && !edtBudget->Caption().trimmed().isEmpty())
        Accept = edtBudget->Keys().contains(QString::number(id));
}

void TOnlineSetupCustomForm::str_OnlineSetupIndexViolation(
    Ndatastore::TNDataStore&, const Ndatastore::TNIndexViolation&)
{
    throw Nerror::ENError(QStringLiteral("Настройка для данного бюджета уже существует"));
}

// The display flag is ignored, so the caption is given for display and for editing alike. A null
// id gives an empty text without a lookup.
void TOnlineSetupCustomForm::BUDGET_IDGetText(Ndataset::TNField& Sender, QString& Text, bool)
{
    Text = Sender.IsNull() ? QString() : Std_dm::StdDM().GetBudgetCaption(Sender.AsLargeInt());
}
