/*
 * Edits report parameters, either the common value or the value of one user. FormShow sets up the
 * tabs and builds the tree from the catalogue; picking a node runs ShowParam, which fetches the
 * form description, after which RefreshView and LocateParam fill the controls from the stored
 * record. Save sends the controls back as an insert or an update, chosen by FIsNew, with the ID
 * and VERSION last read from the server. FApplyActionBlocked and FInternalCall keep changes made
 * by the code itself from counting as edits of the user.
 */
#include "reports/sysparam/SysParam_Form.h"

#include "platform/client/client_params.h"
#include "platform/client/historymodify_form.h"
#include "platform/client/hostintf.h"
#include "platform/client/report_dm.h"
#include "platform/client/sys_dm.h"
#include "platform/client/treeviewops.h"
#include "platform/client/xmldocument_form.h"
#include "platform/kernel/nerror.h"
#include "platform/kernel/servintf.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/sysutils.h"
#include "platform/runtime/controls/taborder.h"
#include "platform/runtime/nxmlutils.h"
#include "platform/runtime/xmlutils.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/layout.h"

#include <QGuiApplication>
#include <QHash>
#include <QPushButton>
#include <QToolButton>

using namespace vcl;

namespace {

// Names the reference in the record requests, keys the change history, and is the element name of
// the record that ApplyToUsers sends.
const QString kRef = QStringLiteral("REPPARAM");
// Passed to FindRow where a user's ID would stand, to find the common value.
const QString kCommonKey = QStringLiteral("-99999");
const QString kCatalogue = QStringLiteral("reportparam.classlist");
const QString kObjCatalogue = QStringLiteral("reportparamobj.classlist");
const QString kWindowCaption = QStringLiteral("Отчетные параметры");
constexpr int kCaptionLength = 100;
// While the arrow is shown its width is taken out of Apply: 101 - 17 leaves 84 for the button.
constexpr int kArrowWidth = 17;
constexpr int kApplyWidth = 101;

// The hourglass while a request runs.
class TWaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // does it even when a request throws, and copying is forbidden because a copy would restore a
    // second time.
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

QString ReadRequest(const QString& name)
{
    xml::Document doc;
    xml::Element e = doc.createElement(QStringLiteral("REFERENCE"));
    e.setAttribute(QStringLiteral("ref_name"), kRef);
    e.setAttribute(QStringLiteral("action"), QStringLiteral("read"));
    e.setAttribute(QStringLiteral("NAME"), name);
    doc.appendChild(e);
    return e.xml();
}

QString FormRequest(int64_t formId)
{
    xml::Document doc;
    xml::Element e = doc.createElement(QStringLiteral("REPFORM"));
    e.setAttribute(QStringLiteral("action"), QStringLiteral("get_rep_form"));
    e.setAttribute(QStringLiteral("ID"), QString::number(formId));
    doc.appendChild(e);
    return e.xml();
}

// Gives -1 for an attribute that is missing, blank or not a number. FormToXML writes ID and
// VERSION only when they are above zero, so -1 means "not known" and is never sent.
int64_t IntAttr(const xml::Element& e, const QString& name)
{
    const QString text = e.getAttribute(name).trimmed();
    return text.isEmpty() ? -1 : vcl::StrToInt64Def(text, -1);
}

// Text form of a reference value, empty for an invalid or null one, so that callers need just one
// test for "no user chosen".
QString KeyText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toString().trimmed();
}

} // namespace

namespace SysParam_Form {

// Turns the catalogue text into path and parameter name pairs, in the order of the lines, and
// drops lines with a blank path. A repeated path stays in the result but with the first name: path
// A with x and later A with y yields A, x twice.
std::vector<TCatalogueLine> ParseCatalogue(const QString& text)
{
    std::vector<TCatalogueLine> result;
    // A path given twice keeps its first parameter.
    QHash<QString, QString> first;
    for (const Treepath::TPathLine& line : Treepath::ParsePathLines(text)) {
        if (line.path.trimmed().isEmpty())
            continue;
        const auto it = first.constFind(line.path);
        // Inserts only when the path has not been met yet; inserting each time would make the last
        // line win.
        const QString name = it != first.constEnd() ? *it : *first.insert(line.path, line.value.trimmed());
        result.push_back({line.path, name});
    }
    return result;
}

} // namespace SysParam_Form

// ---- creation ---------------------------------------------------------------------

TSysParamForm::TSysParamForm(TComponent* AOwner) : TStdCustomForm(AOwner)
{
    SetName(QStringLiteral("SysParamForm"));
    SetCaption(kWindowCaption);

    // The form owns each action and frees it; joining the form's action list is what ties the
    // action to this window.
    auto action = [this](const char* name, const QString& caption, const QString& hint) {
        auto* a = new TAction(this);
        a->SetName(QString::fromLatin1(name));
        a->SetActionList(ActionList());
        a->SetCaption(caption);
        a->SetHint(hint);
        return a;
    };
    OkAction = action("OkAction", QStringLiteral("ОК"), QStringLiteral("Закрыть окно с сохранением данных"));
    OkAction->OnExecute = [this](TObject* s) { OkActionExecute(s); };
    CloseAction()->SetHint(QStringLiteral("Закрыть окно без сохранения данных"));
    ApplyAction = action("ApplyAction", QStringLiteral("Применить"), QString());
    ApplyAction->SetEnabled(false);
    ApplyAction->OnExecute = [this](TObject* s) { ApplyActionExecute(s); };
    // Keeps the button in step with FIsModified. SetModified also sets it at once, because
    // LeaveCheck and Save read Enabled() without waiting for an update.
    ApplyAction->OnUpdate = [this](TObject*) { ApplyAction->SetEnabled(FIsModified); };
    DefaultAction
        = action("DefaultAction", QStringLiteral("По умолчанию"), QStringLiteral("Установить настройки по умолчанию"));
    DefaultAction->OnExecute = [this](TObject* s) { DefaultActionExecute(s); };
    actShowXMLData = action("actShowXMLData", QStringLiteral("&Просмотр документа в XML..."), QString());
    actShowXMLData->SetShortCut(Client_params::ShortCuts().GetDocShowXML());
    actShowXMLData->SecondaryShortCuts().push_back(ShortCut(VK_F12, ssCtrl));
    actShowXMLData->OnExecute = [this](TObject* s) { actShowXMLDataExecute(s); };
    actHistoryModify = action("actHistoryModify", QStringLiteral("История изменений"), QString());
    actHistoryModify->SetShortCut(ShortCut(VK_F6, ssCtrl));
    actHistoryModify->OnExecute = [this](TObject* s) { actHistoryModifyExecute(s); };
    actApplyToUser = action("actApplyToUser", QStringLiteral("Применить для пользователей"), QString());
    actApplyToUser->OnExecute = [this](TObject* s) { actApplyToUserExecute(s); };
    actApplyToUser->OnUpdate = [this](TObject*) { UpdateApplyToUser(); };
    actPopupMenu = action("actPopupMenu", QString(), QStringLiteral("Применить для пользователей"));
    actPopupMenu->OnExecute = [this](TObject* s) { actPopupMenuExecute(s); };

    ApplyPopupMenu = new TPopupMenu(this);
    ApplyPopupMenu->SetName(QStringLiteral("ApplyPopupMenu"));
    N1 = new TMenuItem(this);
    N1->SetName(QStringLiteral("N1"));
    N1->SetAction(actApplyToUser);
    ApplyPopupMenu->Items()->Add(N1);

    TLayout lay(this);
    lay.Margins(0, 0, 0, 0);
    Splitter = lay.Add<TSplitter>(QStringLiteral("Splitter"), QString(), 1);
    TreeView = new Zutreeview::TZuTreeView(this);
    TreeView->SetName(QStringLiteral("TreeView"));
    TreeView->SetParent(Splitter);
    TreeView->SetHideSelection(false);
    TreeView->SetRightClickSelect(true);
    TreeView->SetTabStop(true);
    TreeView->Widget()->setMinimumWidth(125);
    // OnChanging may refuse the move while there are unsaved edits; OnChange runs after the move
    // and loads the new parameter. The tabs below use the same pair.
    TreeView->OnChanging = [this](TObject* s, TTreeNode* n, bool& allow) { TreeViewChanging(s, n, allow); };
    TreeView->OnChange = [this](TObject* s, TTreeNode* n) { TreeViewChange(s, n); };

    tabSettingsType = new TTabControl(this);
    tabSettingsType->SetName(QStringLiteral("tabSettingsType"));
    tabSettingsType->SetParent(Splitter);
    tabSettingsType->TabBar()->setDrawBase(false);
    tabSettingsType->OnChanging = [this](TObject* s, bool& allow) { tabSettingsTypeChanging(s, allow); };
    tabSettingsType->OnChange = [this](TObject* s) { tabSettingsTypeChange(s); };
    Splitter->Widget()->setStretchFactor(1, 1);
    Splitter->Widget()->setCollapsible(0, false);
    Splitter->Widget()->setCollapsible(1, false);
    Splitter->Widget()->setSizes({257, 547});

    TLayout tab(tabSettingsType, this);
    TLayout top = tab.Row();
    chkActive = top.Add<TCheckBox>(QStringLiteral("chkActive"), QStringLiteral("Использовать"));
    chkActive->SetWordWrap(false);
    chkActive->OnClick = [this](TObject* s) { chkActiveClick(s); };
    edtSysUser = top.Add<TReferenceEdit>(QStringLiteral("edtSysUser"), QString(), 1);
    edtSysUser->SetReference(QStringLiteral("SYSUSER"), QStringLiteral("ID"), QStringLiteral("REALNAME"));
    edtSysUser->OnChange = [this](TObject* s) { edtSysUserChange(s); };
    Bevel1 = tab.Add<TBevel>(QStringLiteral("Bevel1"));
    Bevel1->SetShape(TBevelShape::bsTopLine);
    fr_Controls = new TStdFormedCtrlsFrame(this);
    fr_Controls->SetName(QStringLiteral("fr_Controls"));
    tab.Place(fr_Controls, 1);
    Bevel2 = tab.Add<TBevel>(QStringLiteral("Bevel2"));
    Bevel2->SetShape(TBevelShape::bsTopLine);

    TLayout bottom = lay.Panel(QStringLiteral("pnl_Bottom"));
    pnl_Bottom = static_cast<TPanel*>(bottom.Container());
    pnl_Bottom->SetConstraints({0, 48, 0, 48});
    TLayout row = bottom.Row();
    row.Stretch();
    btn_Default = row.Add<TButton>(QStringLiteral("btn_Default"));
    btn_Default->SetAction(DefaultAction);
    btn_OK = row.Add<TButton>(QStringLiteral("btn_OK"));
    btn_OK->SetAction(OkAction);
    btn_OK->SetConstraints({80, 0, 0, 0});
    btn_Cancel = row.Add<TButton>(QStringLiteral("btn_Cancel"));
    btn_Cancel->SetAction(CloseAction());
    btn_Cancel->SetCancel(true);
    btn_Cancel->SetConstraints({80, 0, 0, 0});
    ApplyButton = row.Add<TButton>(QStringLiteral("ApplyButton"));
    ApplyButton->SetAction(ApplyAction);
    ApplyButton->SetConstraints({kApplyWidth, 0, kApplyWidth, 0});
    // Alt+Down opens the menu from the keyboard, but only where the arrow was created. Setting the
    // key to 0 marks it as handled.
    ApplyButton->OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
        if (key == VK_DOWN && shift.Contains(ssAlt) && Fbtn_MenuDropDown) {
            actPopupMenu->Execute();
            key = 0;
        }
    };

    // The drop-down arrow beside Apply, for those who may apply a value to other users.
    Sys_dm::TSysDM& dm = Sys_dm::SysDM();
    // Read once here and used later by RefreshView and UpdateApplyToUser. Without this right, and
    // for a user who is no administrator, Fbtn_MenuDropDown stays null, so code that touches the
    // arrow has to test it first.
    FUserGroupEdit = dm.HasSysRight(QStringLiteral("SysParam.UserGroupEdit"));
    if (dm.IsAdmin() || FUserGroupEdit) {
        FArrowPanel = row.Add<TPanel>(QStringLiteral("pnl_MenuDropDown"));
        FArrowPanel->SetBevelOuter(TBevelCut::bvNone);
        TLayout arrow(FArrowPanel, this);
        arrow.Margins(0, 0, 0, 0);
        Fbtn_MenuDropDown = arrow.Add<TSpeedButton>(QStringLiteral("btn_MenuDropDown"));
        Fbtn_MenuDropDown->SetAction(actPopupMenu);
        Fbtn_MenuDropDown->Font().SetName(QStringLiteral("Webdings"));
        Fbtn_MenuDropDown->Font().SetSize(10);
        Fbtn_MenuDropDown->SetCaption(QStringLiteral("6"));
        // No such font here: the button draws the down arrow itself.
        Fbtn_MenuDropDown->Widget()->setArrowType(Qt::DownArrow);
        Fbtn_MenuDropDown->Widget()->setToolButtonStyle(Qt::ToolButtonIconOnly);
        Fbtn_MenuDropDown->SetConstraints({kArrowWidth, 0, kArrowWidth, 0});
        FArrowPanel->SetConstraints({kArrowWidth, 0, kArrowWidth, 0});
        QToolButton* button = Fbtn_MenuDropDown->Widget();
        // Apply is drawn pressed together with the arrow, so that the two look like one split
        // button.
        QObject::connect(button, &QToolButton::pressed, button, [this] { ApplyButton->Widget()->setDown(true); });
        QObject::connect(button, &QToolButton::released, button, [this] { ApplyButton->Widget()->setDown(false); });
        // Hidden until PlaceArrow shows it for the user tab.
        FArrowPanel->SetVisible(false);
    }
    // The buttons keep a margin from the window's right edge, as they keep from each other.
    row.Space(8);

    SetClientWidth(804);
    SetClientHeight(590);
    SetConstraints({700, 442, 0, 0});

    OnShow = [this](TObject* s) { FormShow(s); };
    OnCloseQuery = [this](TObject* s, bool& can) { FormCloseQuery(s, can); };
    OnMouseWheel = [this](TObject* s, TShiftState shift, int delta, int x, int y, bool& handled) {
        FormMouseWheel(s, shift, delta, x, y, handled);
    };
}

TSysParamForm::~TSysParamForm()
{
    // Clearing the tree can still raise its change events. With the flag set they neither ask
    // about unsaved edits nor send requests from a window that is going away.
    FApplyActionBlocked = true;
    TreeView->Items().Clear();
}

void TSysParamForm::Init(IClientObject* obj, const QString& params)
{
    // The frame gets its client object and callbacks before the base Init runs, so they are in
    // place for whatever the base class starts.
    fr_Controls->Init(obj, this);
    fr_Controls->OnGetEditorFactory = [this](TStdFormedCtrlsFrame* f) { return GetEditorFactory(f); };
    fr_Controls->OnCreateFieldEditor
        = [this](TStdFormedCtrlsFrame* f, const xml::Element& field) { return CheckField(f, field); };
    fr_Controls->sbxControls->Widget()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fr_Controls->sbxControls->Widget()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Changes in these two must not mark the record through CMChanged: picking another user only
    // loads another record, and the check box reports its clicks through chkActiveClick. The
    // search keeps the list free of duplicates if Init runs again.
    for (TControl* c : {static_cast<TControl*>(edtSysUser), static_cast<TControl*>(chkActive)})
        if (std::find(FIgnoreEditors.begin(), FIgnoreEditors.end(), c) == FIgnoreEditors.end())
            FIgnoreEditors.push_back(c);
    edtSysUser->SetClientObject(obj);
    TStdCustomForm::Init(obj, params);
}

IFieldEditorFactory* TSysParamForm::GetEditorFactory(TStdFormedCtrlsFrame* frame)
{
    return new TEditorFactoryEx(frame->Ctrls, GetObj());
}

TFieldEditor* TSysParamForm::CheckField(TStdFormedCtrlsFrame* frame, const xml::Element& field)
{
    // A field description must begin with an element that gives its type. An empty field, or one
    // that starts with text, stops with a message instead of producing an editor of no known kind.
    const xml::Node first = field.firstChild();
    if (!first || !first.isElement())
        throw Nerror::ENError(TEditorFactoryEx::NoTypeMessage(field));
    // The frame returns an owning pointer and release() passes that ownership on, so whoever
    // receives the editor has to free it.
    return frame->CreateFieldEditor(field).release();
}

// ---- show, catalogue, tabs ------------------------------------------------------------

void TSysParamForm::FormShow(TObject*)
{
    {
        // The block ends before a node is selected below. Inside it tree events load nothing;
        // after it the selection has to get through to ShowParam.
        TFlagGuard loading(FApplyActionBlocked);
        FIsNew = true;
        SetModified(false);
        {
            // Showing the current user is not a choice made by the user, so edtSysUserChange must
            // ignore it. FOldSysUser starts with the same value, to have something to go back to.
            TFlagGuard internal(FInternalCall);
            edtSysUser->SetValue(QVariant(qlonglong(Sys_dm::SysDM().CurrentUserID())));
            FOldSysUser = edtSysUser->Value();
        }
        tabSettingsType->SetTabIndex(0);
        SetupTabs();
        BuildTree();
    }
    TTreeNode* marked = nullptr;
    if (!FTreeViewPath.isEmpty())
        for (int i = 0; i < TreeView->Items().Count(); ++i) {
            TTreeNode* n = TreeView->Items().Item(i);
            // Only nodes that carry a parameter can be restored. There is no early exit, so if two
            // nodes had the same path the last one would win.
            if (n->Data() && Treepath::NodePath(n) == FTreeViewPath)
                marked = n;
        }
    if (TreeView->CanFocus())
        TreeView->SetFocus();
    // Selecting the remembered node loads its parameter through TreeViewChange. With nothing to
    // restore no such event is forced, so the view is refreshed directly.
    if (marked) {
        marked->MakeVisible();
        TreeView->SetSelected(marked);
    } else {
        RefreshView();
    }
}

// Decides from the rights which tabs exist and which can be edited. The common tab needs a level
// above 0 and is editable for administrators only. The user tab also needs a level above 0: level
// 1 only lets a non-administrator read, a higher level lets them edit. With neither right there is
// no tab, the controls are hidden and OK is off.
void TSysParamForm::SetupTabs()
{
    Sys_dm::TSysDM& dm = Sys_dm::SysDM();
    const int common = dm.GetSysRightLevel(QStringLiteral("REPORTPARAMS_COMMON"));
    const int user = dm.GetSysRightLevel(QStringLiteral("REPORTPARAMS_USER"));
    const bool admin = dm.IsAdmin();
    tabSettingsType->Tabs().Clear();
    FActiveUserTab = false;
    if (common > 0) {
        FAccessCommonReadOnly = !admin;
        tabSettingsType->Tabs().Add(QStringLiteral("Общие"));
    }
    if (user > 0) {
        FAccessUserReadOnly = user == 1 && !admin;
        // When the user tab is the only one it sits at index 0, so the index alone does not tell
        // which tab is active; FActiveUserTab does.
        if (tabSettingsType->Tabs().Count() == 0)
            FActiveUserTab = true;
        tabSettingsType->Tabs().Add(QStringLiteral("Пользовательские"));
    }
    const bool anyTab = tabSettingsType->Tabs().Count() > 0;
    tabSettingsType->SetTabIndex(anyTab ? 0 : -1);
    fr_Controls->Ctrls->SetVisible(anyTab);
    OkAction->SetEnabled(anyTab);
}

// Rebuilds the tree from the two catalogue parameters, the second appended to the first. It also
// forgets the current parameter, since the nodes and objects it came from are gone.
void TSysParamForm::BuildTree()
{
    Sys_dm::TSysDM& dm = Sys_dm::SysDM();
    dm.RefreshSysParams();
    // The nodes go before the list: they hold plain pointers into fr_List, which owns the objects,
    // and must not outlive them.
    TreeView->Items().Clear();
    fr_List.clear();
    FFormName.clear();
    FIDForm = -1;

    Ndatastore::TNDataStore& store = dm.SysParam();
    // Looks in the local store first, so no request is sent for a catalogue that does not exist.
    // Unlike FindRow, it compares the name with letter case.
    auto held = [&](const QString& name) {
        for (int row = 0; row < store.GetRecordCount(); ++row)
            if (store.GetFieldText(row, QStringLiteral("NAME")) == name)
                return true;
        return false;
    };
    auto valueOf = [](const QString& request) {
        const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(request));
        return Nxmlutils::GetXMLValue(reply.documentElement(), QStringLiteral("PARAM_VALUE"), Nxmlutils::stCDATA, true);
    };
    vcl::TStringList lines;
    if (held(kCatalogue))
        lines.SetText(valueOf(ReadRequest(kCatalogue)));
    if (held(kObjCatalogue))
        lines.SetText(lines.Text() + valueOf(ReadRequest(kObjCatalogue)));

    Treepath::TTreeViewOps ops{TreeView};
    TreeView->Items().BeginUpdate();
    for (const auto& line : SysParam_Form::ParseCatalogue(lines.Text())) {
        TTreeNode* node = Treepath::FilePath(ops, line.path);
        // A path met before leads to the same node, which already has its parameter. Skipping it
        // keeps one object per node, and the first line decides.
        if (node->Data())
            continue;
        fr_List.push_back(std::make_unique<TParamObject>(line.name));
        node->SetData(fr_List.back().get());
    }
    TreeView->Items().EndUpdate();
}

// Compares paths without letter case and returns the first match, or null. Nodes without a
// parameter can be found too.
TTreeNode* TSysParamForm::FindNode(const QString& path) const
{
    for (int i = 0; i < TreeView->Items().Count(); ++i) {
        TTreeNode* n = TreeView->Items().Item(i);
        if (vcl::SameText(Treepath::NodePath(n), path))
            return n;
    }
    return nullptr;
}

// ---- selection, tabs, view --------------------------------------------------------------

void TSysParamForm::TreeViewChanging(TObject*, TTreeNode*, bool& AllowChange)
{
    // During a load or a rebuild AllowChange stays as it came in, so the code can move the
    // selection without a question to the user.
    if (FApplyActionBlocked)
        return;
    AllowChange = LeaveCheck();
}

// Drops the identity of the previous record first, so a save can never send its ID or VERSION with
// the new parameter. A node without data is a mere folder and leaves FFormName empty.
void TSysParamForm::TreeViewChange(TObject*, TTreeNode* Node)
{
    FIsNew = true;
    FIDField = -1;
    FVersionField = -1;
    auto* obj = Node ? static_cast<TParamObject*>(Node->Data()) : nullptr;
    FFormName = obj ? obj->FormName : QString();
    if (!FApplyActionBlocked)
        ShowParam();
}

// Loads the form of the selected parameter, chooses the tab and then fills in the value. The flag
// stays set to the end, because building and filling the controls raises change events that are
// not edits.
void TSysParamForm::ShowParam()
{
    TFlagGuard loading(FApplyActionBlocked);
    Sys_dm::TSysDM& dm = Sys_dm::SysDM();
    // -1 covers both a folder and a parameter without a form. In either case the frame is emptied
    // and OK stays off.
    FIDForm = FFormName.isEmpty() ? -1 : dm.GetRepFormId(FFormName);
    fr_Controls->Hide();
    const bool anyTab = tabSettingsType->Tabs().Count() > 0;
    if (FIDForm == -1) {
        OkAction->SetEnabled(false);
        // Cleared first, so nothing is read into the controls of the last parameter.
        fr_Controls->Clear();
        RefreshView();
        fr_Controls->Show();
        return;
    }
    OkAction->SetEnabled(anyTab);
    const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(FormRequest(FIDForm)));
    // The form description has to be in the frame before RefreshView runs, because the stored
    // value is pasted into the controls it describes.
    fr_Controls->XMLToForm(reply.documentElement());

    // The tab is chosen anew only while the current user is shown. If an administrator has picked
    // somebody else, the active tab stays as it is from one parameter to the next.
    if (ShownUser() == dm.CurrentUserID()) {
        const bool bothTabs = tabSettingsType->Tabs().Count() > 1;
        dm.RefreshSysParams();
        const auto own = FindRow(FFormName, QString::number(dm.CurrentUserID()));
        bool active = false;
        if (own && bothTabs) {
            xml::Document value;
            // A stored text that does not parse counts as not active, and the first tab is opened.
            active = value.loadXML(own->value)
                && value.documentElement().getAttribute(QStringLiteral("ACTIVE")) == QLatin1String("1");
        }
        if (active) {
            // SetupTabs adds the common tab first, so with both present the user tab has index 1.
            // A value marked ACTIVE opens there because it is the one the user has switched on.
            tabSettingsType->SetTabIndex(1);
            FActiveUserTab = true;
        } else {
            // The first tab: the common one where it exists, else the only, the user's.
            tabSettingsType->SetTabIndex(0);
            FActiveUserTab = tabSettingsType->Tabs().Count() > 0
                && tabSettingsType->Tabs()[0] == QStringLiteral("Пользовательские");
        }
    }
    RefreshView();
    fr_Controls->sbxControls->VertScrollBar().SetPosition(0);
    fr_Controls->sbxControls->HorzScrollBar().SetPosition(0);
    fr_Controls->Show();
}

// The two tabs keep separate flags, so the answer changes with the active tab and must be asked
// again after each switch.
bool TSysParamForm::ReadOnlyNow() const { return FActiveUserTab ? FAccessUserReadOnly : FAccessCommonReadOnly; }

// Brings caption, enabled states and values in line with the selected node and the active tab. It
// reloads the record, so unsaved edits must have been settled by LeaveCheck before it is called.
void TSysParamForm::RefreshView()
{
    TTreeNode* node = TreeView->Selected();
    SetCaption(kWindowCaption + QStringLiteral(" - ") + (node ? node->Text() : QString()));
    // An emptied user field goes back to the last user whose value was shown; otherwise
    // LocateParam would fall back to the common key.
    if (!HasUser()) {
        TFlagGuard internal(FInternalCall);
        edtSysUser->SetValue(FOldSysUser);
    }
    Sys_dm::TSysDM& dm = Sys_dm::SysDM();
    edtSysUser->SetVisible(FActiveUserTab && (dm.IsAdmin() || FUserGroupEdit));
    edtSysUser->SetEnabled(!FFormName.isEmpty());
    const bool readOnly = ReadOnlyNow();
    fr_Controls->SetReadOnly(readOnly);
    const bool anyTab = tabSettingsType->Tabs().Count() > 0;
    // Set before chkActive below, which takes its own state from OkAction. In the opposite order
    // the check box would follow the previous parameter.
    OkAction->SetEnabled(anyTab && !readOnly && FIDForm != -1);
    DefaultAction->SetEnabled(!readOnly && anyTab);
    chkActive->SetVisible(FActiveUserTab);
    chkActive->SetEnabled(!FFormName.isEmpty() && OkAction->Enabled());
    if (!FFormName.isEmpty()) {
        LocateParam(FFormName);
    } else {
        // Changing the box from code may raise its click event, and the guard stops chkActiveClick
        // from taking that for an edit.
        TFlagGuard internal(FInternalCall);
        chkActive->SetChecked(false);
    }
    PlaceArrow(FActiveUserTab);
    UpdateApplyToUser();
}

void TSysParamForm::PlaceArrow(bool visible)
{
    // Does nothing where the arrow was never created or already stands as asked, so repeated
    // refreshes do not lay the row out again.
    if (!Fbtn_MenuDropDown || visible == FArrowShown)
        return;
    FArrowShown = visible;
    // Apply gives the arrow its room, so the row keeps its width.
    const int width = visible ? kApplyWidth - kArrowWidth : kApplyWidth;
    ApplyButton->SetConstraints({width, 0, width, 0});
    FArrowPanel->SetVisible(visible);
}

void TSysParamForm::UpdateApplyToUser()
{
    // Offered only where it can succeed: the user tab, editable, for an administrator
    // or a user who may edit other users' values.
    const bool allowed = FActiveUserTab && !ReadOnlyNow() && (Sys_dm::SysDM().IsAdmin() || FUserGroupEdit);
    actApplyToUser->SetEnabled(allowed && FIDForm != -1);
    actPopupMenu->SetEnabled(allowed && Fbtn_MenuDropDown);
}

// Asked before leaving a node or a tab; false keeps the user where they are. A user name that
// cannot be resolved is reported first, then unsaved edits need a Yes to be dropped.
bool TSysParamForm::LeaveCheck()
{
    try {
        edtSysUser->ValidateText(false);
    } catch (const vcl::Exception& e) {
        vcl::MessageBoxW(
            Handle(), e.Message(), QStringLiteral("Ошибка:"), MB_OK | MB_ICONERROR | MB_SYSTEMMODAL | MB_TOPMOST);
        return false;
    }
    if (ApplyAction->Enabled() && FIsModified) {
        if (Utils::ShowMessage(SysParam_Form::kDiscardQuestion, 0x34) != IDYES)
            return false;
        // The edits are given up here, so the question does not come again when the window closes
        // or the next node is picked.
        SetModified(false);
    }
    return true;
}

void TSysParamForm::tabSettingsTypeChanging(TObject*, bool& AllowChange) { AllowChange = LeaveCheck(); }

void TSysParamForm::tabSettingsTypeChange(TObject*)
{
    // Flipping is enough because there are at most two tabs. ShowParam, which sets the tab from
    // code, assigns the flag itself afterwards.
    FActiveUserTab = !FActiveUserTab;
    RefreshView();
}

void TSysParamForm::edtSysUserChange(TObject*)
{
    if (FInternalCall)
        return;
    // The field already shows the new user at this point, so a refusal has to put the old one
    // back. The guard makes the change event of that step return at the first test.
    if (ApplyAction->Enabled() && FIsModified) {
        if (Utils::ShowMessage(SysParam_Form::kDiscardQuestion, 0x34) != IDYES) {
            TFlagGuard internal(FInternalCall);
            edtSysUser->SetValue(FOldSysUser);
            return;
        }
        SetModified(false);
    }
    if (!FFormName.isEmpty() && HasUser()) {
        LocateParam(FFormName);
        // Moves on only after the new user's value has loaded. An emptied field does not get here,
        // so the last real user is kept for RefreshView.
        FOldSysUser = edtSysUser->Value();
    }
}

void TSysParamForm::chkActiveClick(TObject*)
{
    if (!FInternalCall && !FFormName.isEmpty() && !FApplyActionBlocked)
        SetModified(true);
}

// Receives the change notice of a control and marks the record as modified, unless the change
// comes from loading, from an ignored editor, or from a list box or the tree.
void TSysParamForm::CMChanged(TControl* changed)
{
    TStdCustomForm::CMChanged(changed);
    if (FApplyActionBlocked || !changed || TreeView->Items().Count() == 0)
        return;
    // Walks up from the control to the form, so a change in a part inside an ignored editor is
    // ignored as well.
    for (TControl* c = changed; c; c = c->Parent())
        if (std::find(FIgnoreEditors.begin(), FIgnoreEditors.end(), c) != FIgnoreEditors.end())
            return;
    if (dynamic_cast<TCustomListBox*>(changed) || changed == TreeView)
        return;
    SetModified(true);
}

void TSysParamForm::SetModified(bool value)
{
    FIsModified = value;
    ApplyAction->SetEnabled(value);
}

bool TSysParamForm::HasUser() const { return !KeyText(edtSysUser->Value()).isEmpty(); }

// Gives 0 for an empty or non-numeric field, so no user with ID 0 can be told apart from "none"
// here; HasUser answers that question.
int64_t TSysParamForm::ShownUser() const { return vcl::StrToInt64Def(KeyText(edtSysUser->Value()), 0); }

void TSysParamForm::FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, int X, int Y, bool& Handled)
{
    QWidget* client = tabSettingsType->ClientWidget();
    if (!client || !Handle())
        return;
    // The point is given relative to the window and is turned into the tab's own coordinates. Over
    // the tree or the buttons the frame does not see the wheel, so the controls do not scroll from
    // there.
    const QPoint p = client->mapFrom(Handle(), QPoint(X, Y));
    if (p.x() >= 0 && p.y() >= 0 && p.x() <= client->width() && p.y() <= client->height())
        fr_Controls->sbxControlsMouseWheel(Sender, Shift, WheelDelta, X, Y, Handled);
}

// ---- the record ----------------------------------------------------------------------------

std::optional<TSysParamForm::TRowKey> TSysParamForm::FindRow(const QString& name, const QString& userKey) const
{
    Ndatastore::TNDataStore& store = Sys_dm::SysDM().SysParam();
    // A key that is not a number is looked up as the common user. The result is a copy of the
    // row's values, so it stays usable after the store is refreshed.
    const int64_t user = vcl::StrToInt64Def(userKey, Sys_dm::kCommonUser);
    for (int row = 0; row < store.GetRecordCount(); ++row) {
        // Names are compared without letter case: a parameter the catalogue writes with
        // capitals finds the record it was saved under.
        if (!vcl::SameText(store.GetFieldText(row, QStringLiteral("NAME")), name))
            continue;
        if (store.GetValue(row, QStringLiteral("SYSUSER_ID")).toLongLong() != user)
            continue;
        TRowKey key;
        key.id = store.GetValue(row, QStringLiteral("ID")).toLongLong();
        key.version = store.GetValue(row, QStringLiteral("VERSION")).toLongLong();
        key.value = store.GetFieldText(row, QStringLiteral("PARAM_VALUE"));
        return key;
    }
    return std::nullopt;
}

// Shows the value that applies on the active tab, in this order: the record of the shown user or
// the common one, then the common value as a starting point, then the defaults of the form.
void TSysParamForm::LocateParam(const QString& paramName)
{
    TFlagGuard loading(FApplyActionBlocked);
    Sys_dm::SysDM().RefreshSysParams();
    // On the common tab the user field is disregarded even if it holds a user, so the common
    // record is the one found.
    const QString userKey = FActiveUserTab && HasUser() ? KeyText(edtSysUser->Value()) : kCommonKey;
    if (const auto own = FindRow(paramName.toLower(), userKey)) {
        Load(own->id, own->version);
        return;
    }
    // No record of its own: the controls start from the common value, or the defaults.
    if (const auto common = FindRow(paramName.toLower(), kCommonKey))
        Load(common->id, common->version);
    else
        fr_Controls->SetDefaults();
    // Load has just taken over the common record's ID and cleared FIsNew. If user 7 has no record
    // and the common one has ID 12, keeping 12 would make the next save update the common value;
    // resetting makes it insert a record for user 7. The common record's ACTIVE mark is dropped
    // for the same reason.
    FIsNew = true;
    FIDField = -1;
    FVersionField = -1;
    TFlagGuard internal(FInternalCall);
    chkActive->SetChecked(false);
}

// Reads the record from the server again instead of using the copy in the store, so the VERSION
// sent with the next update is the current one.
void TSysParamForm::Load(int64_t id, int64_t)
{
    const QString request
        = QStringLiteral("<REFERENCE ref_name=\"%1\" action=\"read\" ID=\"%2\" />").arg(kRef, QString::number(id));
    const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(request));
    XMLToForm(reply.documentElement());
    // Comes after XMLToForm, since filling the controls may mark the record as modified when the
    // caller has not set FApplyActionBlocked, as in ApplyActionExecute.
    SetModified(false);
    FIsNew = false;
}

void TSysParamForm::XMLToForm(const xml::Element& record)
{
    // Taken before the value is looked at, so a reply that brings only the new ID and VERSION
    // still updates them.
    FIDField = IntAttr(record, QStringLiteral("ID"));
    FVersionField = IntAttr(record, QStringLiteral("VERSION"));
    xml::Element value = record.firstChildElement(QStringLiteral("PARAM_VALUE"));
    if (value.isNull()) {
        // In some replies the value is not a direct child of the root; the first PARAM_VALUE at
        // any depth is taken then.
        const xml::ElementList below = record.getElementsByTagName(QStringLiteral("PARAM_VALUE"));
        if (!below.empty())
            value = below.front();
    }
    // With no value in the reply the controls and the check box keep what they show.
    if (value.isNull() || !value.hasChildNodes())
        return;
    if (value.firstChild().nodeType() != xml::NodeType::CData)
        throw Nerror::ENError(QStringLiteral("Значение отчетного параметра \"%1\" прочитано с сервера в неверном виде: "
                                             "элемент PARAM_VALUE не содержит раздела CDATA.")
                                  .arg(record.getAttribute(QStringLiteral("NAME"))));
    // A value holding "]]>" comes as several sections in a row.
    QString text;
    // Joins the neighbouring sections back into one text and stops at the first node of another
    // kind.
    for (xml::Node n = value.firstChild(); n && n.nodeType() == xml::NodeType::CData; n = n.nextSibling())
        text += n.nodeValue();
    xml::Document params;
    bool active = false;
    if (params.loadXML(text)) {
        fr_Controls->PasteXMLToForm(params.documentElement());
        active = params.documentElement().getAttribute(QStringLiteral("ACTIVE")) == QLatin1String("1");
    } else {
        // A stored text that is not XML: the controls show their defaults; the text
        // stays on the server until the user saves.
        fr_Controls->PasteXMLToForm(xml::Element());
    }
    TFlagGuard internal(FInternalCall);
    chkActive->SetChecked(active);
}

// Writes the record as the next save sends it. Known ID and VERSION go along; the owner is written
// only on the user tab, so a record saved from the common tab names no user.
void TSysParamForm::FormToXML(xml::Element& record)
{
    if (FIDField > 0)
        record.setAttribute(QStringLiteral("ID"), QString::number(FIDField));
    if (FVersionField > 0)
        record.setAttribute(QStringLiteral("VERSION"), QString::number(FVersionField));
    else
        record.removeAttribute(QStringLiteral("VERSION"));
    if (FActiveUserTab && HasUser())
        record.setAttribute(QStringLiteral("SYSUSER_ID"), KeyText(edtSysUser->Value()));
    WriteParamValue(record);
}

// Writes only name, caption and value, without ID, VERSION or owner. That is why ApplyToUsers can
// use it for records of other users.
void TSysParamForm::WriteParamValue(xml::Element& record)
{
    if (!FFormName.isEmpty())
        record.setAttribute(QStringLiteral("NAME"), FFormName);
    else
        record.removeAttribute(QStringLiteral("NAME"));
    TTreeNode* node = TreeView->Selected();
    // The caption is the text of the node alone, not its path, cut to 100 characters.
    record.setAttribute(QStringLiteral("CAPTION"), (node ? node->Text() : QString()).left(kCaptionLength));
    xml::Element value = Xmlutils::CreateChildElement(record, QStringLiteral("PARAM_VALUE"));
    // A new document each time, so no attribute from an earlier save is left over. It is kept in
    // members because Save passes the element on after the request has gone out.
    FCachedDoc = xml::Document();
    FCachedElem = FCachedDoc.createElement(QStringLiteral("PARAMS"));
    FCachedDoc.appendChild(FCachedElem);
    fr_Controls->FormToXML(FCachedElem);
    // Written after the frame: "Использовать" always has the last word.
    if (chkActive->Visible())
        FCachedElem.setAttribute(
            QStringLiteral("ACTIVE"), chkActive->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The parameters travel as text inside a CDATA section, not as child elements; XMLToForm
    // expects the same form when it reads.
    value.appendChild(record.ownerDocument().createCDATASection(FCachedElem.xml()));
}

// The record as it stands in the controls, unsaved edits included, and without an action. The
// history and the XML view start from it.
QString TSysParamForm::GetRecordXML()
{
    xml::Document doc;
    xml::Element root = doc.createElement(QStringLiteral("REFERENCE"));
    doc.appendChild(root);
    root.setAttribute(QStringLiteral("ref_name"), kRef);
    FormToXML(root);
    return root.xml();
}

// Sends the record and reads the reply back into the form. The reply has to carry the ID and
// VERSION: after an insert they are the only source for both, and the next update is sent with
// them.
void TSysParamForm::ExecAction(const QString& action)
{
    xml::Document doc;
    xml::Element root = doc.createElement(QStringLiteral("REFERENCE"));
    doc.appendChild(root);
    FormToXML(root);
    root.setAttribute(QStringLiteral("action"), action);
    root.setAttribute(QStringLiteral("ref_name"), kRef);
    const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(root.xml()));
    XMLToForm(reply.documentElement());
}

void TSysParamForm::DoInsert()
{
    ExecAction(QStringLiteral("insert"));
    // Reached only if the insert did not throw, so after a failure the next attempt is an insert
    // again.
    FIsNew = false;
}

void TSysParamForm::DoUpdate() { ExecAction(QStringLiteral("update")); }

void TSysParamForm::Save()
{
    // A folder or an empty tree has nothing to save, and OK then simply closes the window.
    if (TreeView->Items().Count() == 0 || FFormName.isEmpty())
        return;
    // Focus moves to the field before the exception leaves, so the user lands where the input is
    // missing. Nothing has been sent yet.
    if (edtSysUser->Visible() && !HasUser()) {
        Zuutils::SetFocusAlways(edtSysUser, false);
        throw Nerror::ENError(QStringLiteral("Пользователь должен быть заполнен"));
    }
    {
        TWaitCursor wait;
        // FIsNew was set by LocateParam: true when the shown values were only borrowed from the
        // common record or the defaults.
        if (FIsNew) {
            DoInsert();
        } else {
            const bool remark = ApplyAction->Enabled();
            if (remark)
                Historymodify_form::SetHistoryModifyRemark(kRef, false);
            struct TAfter {
                bool on;
                // A destructor makes the closing call, so the remark setting is switched back also
                // when the update throws.
                ~TAfter()
                {
                    if (on)
                        Historymodify_form::SetHistoryModifyRemark(kRef, true);
                }
            } after{remark};
            DoUpdate();
        }
    }
    if (FIsModified) {
        // Others are told of a new value when it is the common one or belongs to the current user.
        // A value saved for somebody else does not concern this session and is not announced.
        if (!chkActive->Visible() || ShownUser() == Sys_dm::SysDM().CurrentUserID())
            Report_dm::ReportDM().NotifyEvent(FFormName, FCachedElem);
        SetModified(false);
    }
}

// ---- actions --------------------------------------------------------------------------------

void TSysParamForm::OkActionExecute(TObject*)
{
    // If Save throws, Close is not reached and the window stays open with the input in it. After a
    // good save FIsModified is clear, so closing asks nothing.
    Save();
    SetModalResult(mrNone);
    Close();
    if (Handle() && Handle()->isVisible() && Modal())
        SetModalResult(mrOk);
}

void TSysParamForm::ApplyActionExecute(TObject*)
{
    // Remembered before saving, because DoInsert clears FIsNew and the choice below depends on the
    // earlier state.
    const bool wasNew = FIsNew;
    Save();
    IClientObject* obj = GetObj();
    if (obj)
        Hostintf::DispatchEvent(obj, evRecordSaved, com::OleVariant(int64_t(FIDField)));
    // Shows what the server actually stored and picks up its current VERSION, so Apply can be
    // pressed again.
    Load(FIDField, FVersionField);
    if (!obj)
        return;
    // A first save gives the client object a name by its record, for example Edit_57 for ID 57.
    // Later saves keep the name and only report the change.
    if (wasNew)
        Hostintf::SetName(obj, QStringLiteral("Edit_") + QString::number(FIDField));
    else
        Hostintf::DispatchEvent(obj, evModified, com::OleVariant());
}

void TSysParamForm::DefaultActionExecute(TObject*) { fr_Controls->SetDefaults(); }

void TSysParamForm::actPopupMenuExecute(TObject*)
{
    if (!ApplyButton->Handle())
        return;
    const QPoint p = ApplyButton->Handle()->mapToGlobal(QPoint(0, ApplyButton->Handle()->height()));
    // Opens under the lower left corner of Apply; a position left of 0 is moved to 0.
    ApplyPopupMenu->Popup(std::max(0, p.x()), p.y());
}

void TSysParamForm::actApplyToUserExecute(TObject*)
{
    if (FIDForm == -1)
        return;
    IClientObject* obj = GetObj();
    if (!obj)
        return;
    const QString childName = QStringLiteral("user_ref");
    // The list of users is a child object under a fixed name, so a second call finds the one
    // already made. It is created and subscribed to once, which keeps a confirmation from arriving
    // twice.
    Hostintf::ClientPtr list = Hostintf::GetChild(obj, childName);
    if (!list) {
        Hostintf::KernelPtr kernel = Hostintf::GetApplication(obj);
        list = Hostintf::CreateClientObject(
            kernel.Get(), QStringLiteral("SYSUSER"), obj, childName, QStringLiteral("MULTISELECT=1"));
        // Through this subscription the confirmed choice reaches NotifyEvent; without it the list
        // would close with no effect.
        Hostintf::AddNotifySink(list.Get(), obj);
    }
    Hostintf::LocateValue(list.Get(), QStringLiteral("ID"), com::OleVariant(KeyText(edtSysUser->Value())));
    Hostintf::Show(list.Get());
}

void TSysParamForm::NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled)
{
    TStdCustomForm::NotifyEvent(sender, eventNo, params, handled);
    // Only the confirmation from the user list is of interest. The null test comes first because
    // the name is asked of the sender.
    if (!sender || eventNo != evChildConfirmed || Hostintf::GetName(sender) != QLatin1String("user_ref"))
        return;
    const com::OleVariant chosen = Hostintf::GetSelectedValues(sender, QStringLiteral("ID"));
    ApplyToUsers(chosen.IsNull() || chosen.IsEmpty() ? QString() : chosen.ToString());
}

void TSysParamForm::ApplyToUsers(const QString& ids)
{
    bool shownAmongThem = false;
    // With nothing chosen, no user shown or no form loaded, nothing is sent and only the store is
    // refreshed.
    if (!ids.trimmed().isEmpty() && HasUser() && FIDForm != -1) {
        xml::Document doc;
        xml::Element root = doc.createElement(QStringLiteral("REFERENCE"));
        doc.appendChild(root);
        root.setAttribute(QStringLiteral("ref_name"), kRef);
        root.setAttribute(QStringLiteral("action"), QStringLiteral("save"));
        // The value deliberately replaces what the chosen users hold.
        root.setAttribute(QStringLiteral("OVERWRITE"), QStringLiteral("1"));
        xml::Element record = Xmlutils::CreateChildElement(root, kRef);
        // FormToXML is not used here: it would add the shown record's ID and VERSION, which do not
        // belong to the other users' records.
        WriteParamValue(record);
        const QString shown = KeyText(edtSysUser->Value());
        vcl::TStringList list;
        list.SetCommaText(ids);
        // Sends one request per user and changes only SYSUSER_ID in between. The list "3,5,,8"
        // makes three requests, since the empty item is skipped.
        for (int i = 0; i < list.Count(); ++i) {
            const QString id = list[i].trimmed();
            if (id.isEmpty())
                continue;
            record.setAttribute(QStringLiteral("SYSUSER_ID"), id);
            Servintf::ExecXML(root.xml());
            if (id == shown) {
                // The shown user now has these values on the server, so they no longer count as
                // unsaved.
                SetModified(false);
                shownAmongThem = FActiveUserTab;
            }
        }
    }
    Sys_dm::SysDM().RefreshSysParams();
    // The shown user's record now stands on the server: read it again, so the next OK
    // updates it with its own ID and version.
    if (shownAmongThem && !FFormName.isEmpty())
        LocateParam(FFormName);
}

void TSysParamForm::actHistoryModifyExecute(TObject*)
{
    if (Historymodify_form::HistoryModify(kRef) < 0)
        return;
    xml::Document doc;
    if (!doc.loadXML(GetRecordXML()))
        return;
    xml::Element root = doc.documentElement();
    root.setAttribute(QStringLiteral("action"), QStringLiteral("read_history"));
    // With a name known, the history is asked for by that name and the ID is removed, so it is not
    // limited to the one record on screen. A record without a name keeps its ID.
    if (root.hasAttribute(QStringLiteral("NAME"))) {
        root.setAttribute(QStringLiteral("VALUES"), root.getAttribute(QStringLiteral("NAME")));
        root.removeAttribute(QStringLiteral("ID"));
    }
    Historymodify_form::HistoryModifyFormShow(root.xml(), root.getAttribute(QStringLiteral("CAPTION")));
}

void TSysParamForm::actShowXMLDataExecute(TObject*)
{
    auto form = std::make_unique<Xmldocument_form::TXMLDocumentForm>(nullptr);
    form->Init(nullptr, QString());
    // Shows the record built from the controls at this moment, not the one stored on the server.
    form->SetXML(Xmlutils::FormatXMLData(GetRecordXML()));
    form->ShowModal();
}

// ---- layout parameters and closing --------------------------------------------------------

void TSysParamForm::GetFormParams(TStrings& lines)
{
    TStdCustomForm::GetFormParams(lines);
    // Remembers the path and not the node, because BuildTree replaces the nodes. SetFormParams has
    // to run before FormShow for the path to be found again.
    FTreeViewPath = Treepath::NodePath(TreeView->Selected());
    lines.Add(QStringLiteral("TreeViewPath=") + FTreeViewPath);
}

void TSysParamForm::SetFormParams(const TStrings& lines)
{
    TStdCustomForm::SetFormParams(lines);
    FTreeViewPath = lines.Values(QStringLiteral("TreeViewPath"));
}

void TSysParamForm::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    // Asks only for a visible window with unsaved edits; a hidden one closes without a question
    // nobody could place.
    if (ApplyAction->Enabled() && FIsModified && Handle() && Handle()->isVisible())
        CanClose = Utils::ShowMessage(SysParam_Form::kDiscardQuestion, 0x34) == IDYES;
}

void TSysParamForm::FormClose(TObject* Sender, TCloseAction& Action)
{
    TStdCustomForm::FormClose(Sender, Action);
    // A modal window is left to the code that opened it, which still reads its result after it
    // closes.
    if (Modal())
        return;
    // The window frees itself; the client object makes a new one at its next Show.
    Action = TCloseAction::caFree;
    // Detaches the window before it is freed, so the client object holds no dangling pointer and
    // DoShow sees that a new one is needed.
    if (TCustomClientObject* owner = ClientObject())
        owner->SetForm(nullptr);
}

// ---- the client object ------------------------------------------------------------------------

TSysParamForm* TSysParamModule::Window() const { return dynamic_cast<TSysParamForm*>(Form()); }

// Creates the window when there is none, which is the case at the first show and after a non-modal
// close. An existing window is shown again without another Init.
void TSysParamModule::DoShow()
{
    if (!Form()) {
        auto* window = new TSysParamForm(nullptr);
        // The client object takes the window before Init runs, so Init already works with a window
        // that its object knows.
        SetForm(window);
        window->Init(Intf(), Params());
    }
    TClientObject::DoShow();
}
