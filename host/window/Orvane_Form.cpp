#include "host/window/Orvane_Form.h"

#include "pages/base/orvanecall.h"

#include "host/window/catalogue.h"
#include "host/window/sysparamrequests.h"
#include "pages/base/StdOrvane_Form.h"

#include "platform/client/historymodify_form.h"
#include "platform/client/hostintf.h"
#include "platform/client/sys_dm.h"
#include "platform/client/treeviewops.h"
#include "platform/com/bstr.h"
#include "platform/com/create.h"
#include "platform/com/dispatch.h"
#include "platform/kernel/servintf.h"
#include "platform/runtime/nxmlutils.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/layout.h"

#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>

using namespace vcl;

namespace Orvane_Form {
com::CLSID ErrPageClassID() { return com::MakeGUID("20cff384-315e-48e9-ab1f-0f25adaffc47"); }
} // namespace Orvane_Form

namespace {

const QString kSysParamRef = QStringLiteral("SYSPARAM");

// The window's pages as the value exchange sees them.
class TPageLinkOf : public Orvane_Form::TPageLink {
public:
    explicit TPageLinkOf(Tfrm_Orvane::TPage* page) : page_(page) { }
    QString Owner() const override
    {
        // A page of this library by its unit and class; any other by its COM name.
        if (page_->form && !page_->form->PageClassName().isEmpty())
            return page_->form->PageUnitName() + QStringLiteral(" - ") + page_->form->PageClassName();
        return page_->comName;
    }
    QString GetPropNamesStr() override { return Orvaneintf::GetPropNamesStr(page_->orvane.Get()); }
    QString GetPropsStr() override { return Orvaneintf::GetPropsStr(page_->orvane.Get()); }
    void SetPropsStr(const QString& props) override { Orvaneintf::SetPropsStr(page_->orvane.Get(), props); }

private:
    Tfrm_Orvane::TPage* page_;
};

// One link per page of the catalogue, made once for a whole load or save.
struct TPageLinks {
    explicit TPageLinks(const std::vector<std::unique_ptr<Tfrm_Orvane::TPage>>& list)
    {
        owned.reserve(list.size());
        pages.reserve(list.size());
        for (const auto& p : list) {
            owned.push_back(std::make_unique<TPageLinkOf>(p.get()));
            pages.push_back(owned.back().get());
        }
    }
    std::vector<std::unique_ptr<TPageLinkOf>> owned;
    std::vector<Orvane_Form::TPageLink*> pages;
};

Orvane_Form::TSessionServices WindowServices(Tfrm_Orvane* window)
{
    Orvane_Form::TSessionServices s = Orvane_Form::KernelServices();
    s.showDuplicates = [window](const QString& message, const QString& details) {
        Msg_dlg::TMsgDlg::ShowDlg(TMsgDlgType::mtError, window, message, details, 0);
    };
    s.historyRemark = [](bool after) { Historymodify_form::SetHistoryModifyRemark(kSysParamRef, after); };
    s.refreshCache = [] { Sys_dm::SysDM().RefreshSysParams(); };
    return s;
}

} // namespace

Tfrm_Orvane::Tfrm_Orvane(TComponent* AOwner) : TStdCustomForm(AOwner), FSession(WindowServices(this))
{
    SetName(QStringLiteral("frm_Orvane"));
    SetCaption(QStringLiteral("Системные параметры"));
    SetKeyPreview(true);

    act_OK = new TAction(this);
    act_OK->SetName(QStringLiteral("act_OK"));
    act_OK->SetActionList(ActionList());
    act_OK->SetCaption(QStringLiteral("OK"));
    act_OK->SetHint(QStringLiteral("Закрыть окно с сохранением данных"));
    act_OK->SetShortCut(ShortCut(VK_F9, TShiftState()));
    act_OK->OnExecute = [this](TObject* s) { act_OKExecute(s); };
    act_Apply = new TAction(this);
    act_Apply->SetName(QStringLiteral("act_Apply"));
    act_Apply->SetActionList(ActionList());
    act_Apply->SetCaption(QStringLiteral("Применить"));
    act_Apply->OnExecute = [this](TObject* s) { act_ApplyExecute(s); };
    act_Apply->OnUpdate = [this](TObject* s) { act_ApplyUpdate(s); };
    actHistoryModify = new TAction(this);
    actHistoryModify->SetName(QStringLiteral("actHistoryModify"));
    actHistoryModify->SetActionList(ActionList());
    actHistoryModify->SetShortCut(ShortCut(VK_F6, ssCtrl));
    actHistoryModify->OnExecute = [this](TObject* s) { actHistoryModifyExecute(s); };

    TLayout lay(this);
    lay.Margins(0, 0, 0, 0);
    Splitter1 = lay.Add<TSplitter>(QStringLiteral("Splitter1"), QString(), 1);
    TreeView = new Zutreeview::TZuTreeView(this);
    TreeView->SetName(QStringLiteral("TreeView"));
    TreeView->SetParent(Splitter1);
    TreeView->SetHideSelection(false);
    TreeView->SetRightClickSelect(true);
    TreeView->Widget()->setIndentation(19);
    TreeView->SetTabStop(true);
    TreeView->SetTabOrder(0);
    TreeView->OnChanging = [this](TObject* s, TTreeNode* n, bool& allow) { TreeViewChanging(s, n, allow); };
    TreeView->OnChange = [this](TObject* s, TTreeNode* n) { TreeViewChange(s, n); };
    pnl_Prop = new TPanel(this);
    pnl_Prop->SetName(QStringLiteral("pnl_Prop"));
    pnl_Prop->SetParent(Splitter1);
    pnl_Prop->SetBevelOuter(TBevelCut::bvNone);
    pnl_Prop->SetTabOrder(1);
    pnl_Prop->OnEnter = [this](TObject* s) { pnl_PropEnter(s); };
    for (UINT m : {WM_PAGE_NEXT, WM_PAGE_PREV, WM_PAGE_CLOSE})
        pnl_Prop->SetMessageHandler(m, [this](TMessage& msg) { PropPanelWndProc(msg); });
    TLayout(pnl_Prop, this).Margins(0, 0, 0, 0);
    Splitter1->Widget()->setStretchFactor(1, 1);
    Splitter1->Widget()->setCollapsible(0, false);
    TreeView->Widget()->setMinimumWidth(kMinTreeWidth);
    Splitter1->Widget()->setSizes({kTreeWidth, 488});

    TLayout bottom = lay.Panel(QStringLiteral("pnl_Bottom"));
    pnl_Bottom = static_cast<TPanel*>(bottom.Container());
    pnl_Bottom->SetTabOrder(2);
    pnl_Bottom->SetConstraints({0, 48, 0, 48});
    Bevel1 = bottom.Add<TBevel>(QStringLiteral("Bevel1"));
    Bevel1->SetShape(TBevelShape::bsTopLine);
    TLayout row = bottom.Row();
    row.Stretch();
    btn_OK = row.Add<TButton>(QStringLiteral("btn_OK"));
    btn_OK->SetAction(act_OK);
    btn_OK->SetConstraints({80, 0, 0, 0});
    btn_OK->SetTabOrder(0);
    btn_Cancel = row.Add<TButton>(QStringLiteral("btn_Cancel"));
    btn_Cancel->SetAction(CloseAction());
    btn_Cancel->SetCancel(true);
    btn_Cancel->SetConstraints({78, 0, 0, 0});
    btn_Cancel->SetTabOrder(1);
    btn_Apply = row.Add<TButton>(QStringLiteral("btn_Apply"));
    btn_Apply->SetAction(act_Apply);
    btn_Apply->SetConstraints({101, 0, 0, 0});
    btn_Apply->SetTabOrder(2);
    // The buttons keep a margin from the window's right edge, as they keep from each other.
    row.Space(8);

    SetClientWidth(689);
    SetClientHeight(533);
    // Opens centred on the screen unless a remembered place is restored.
    SetPosition(vcl::TPosition::poScreenCenter);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnCloseQuery = [this](TObject* s, bool& can) { FormCloseQuery(s, can); };
    OnKeyDown = [this](TObject* s, Word& key, TShiftState shift) { FormKeyDown(s, key, shift); };
    act_ApplyUpdate(this);
}

Tfrm_Orvane::~Tfrm_Orvane()
{
    // The pages go before the window's controls do.
    doChange = false;
    TreeView->Items().Clear();
    ClearPages();
}

void Tfrm_Orvane::ClearPages()
{
    FGUIDList.Clear();
    for (auto& p : fr_List) {
        p->notify.Reset();
        p->orvane.Reset();
        p->control->DestroyControl();
        delete p->control;
    }
    fr_List.clear();
}

Tfrm_Orvane::TPage* Tfrm_Orvane::PageOf(TTreeNode* node) const
{
    return node ? static_cast<TPage*>(node->Data()) : nullptr;
}

TTreeNode* Tfrm_Orvane::CurrentNode() const
{
    TTreeNodes& items = TreeView->Items();
    return curAbsoluteIndex >= 0 && curAbsoluteIndex < items.Count() ? items.Item(curAbsoluteIndex) : nullptr;
}

Tfrm_Orvane::TPage* Tfrm_Orvane::CurrentPage() const { return PageOf(CurrentNode()); }

// ----- catalogue and tree -----

bool Tfrm_Orvane::AddPage(const QString& comName, const QString& path)
{
    com::CLSID clsid{};
    bool unresolved = false;
    try {
        clsid = Zucomobj::ResolveComObj(comName);
    } catch (const com::EOleSysError&) {
        unresolved = true;
        clsid = Orvane_Form::ErrPageClassID();
    }

    auto page = std::make_unique<TPage>();
    page->comName = comName;
    {
        TCreateIn in(pnl_Prop);
        page->control = new Zuolectrls::TMOleControl(this);
    }
    struct Discard {
        TPage* page;
        bool keep = false;
        ~Discard()
        {
            if (keep)
                return;
            page->notify.Reset();
            page->orvane.Reset();
            page->control->DestroyControl();
            delete page->control;
        }
    } discard{page.get()};

    page->control->SetVisible(false);
    page->control->SetParent(pnl_Prop);
    page->control->CreateControl(clsid);
    page->orvane = page->control->Query<IOrvane>();
    if (!page->orvane)
        throw Exception(QStringLiteral("Объект \"%1\" не является страницей системных параметров").arg(comName));
    if (auto p = page->control->Query<IStdOrvanePage>())
        page->form = p->PageForm();
    page->notify = page->control->Query<INotifyHandler>();
    page->control->SetSiteWindow(pnl_Prop->Handle());

    if (unresolved)
        Orvaneintf::SetPropsStr(page->orvane.Get(), comName);
    else
        Orvaneintf::Init(page->orvane.Get(), GetObj());
    if (Orvaneintf::HideProp(page->orvane.Get()))
        return false;

    // The page area grows to fit the page.
    int minWidth = 0, minHeight = 0;
    if (Orvaneintf::ControlConstraints(page->orvane.Get(), minWidth, minHeight)) {
        TSizeConstraints c = pnl_Prop->Constraints();
        int frame = 0;
        if (QWidget* w = Handle())
            frame = w->geometry().top() - w->frameGeometry().top();
        c.MinWidth = std::max(c.MinWidth, minWidth);
        c.MinHeight = std::max(c.MinHeight, minHeight - frame);
        pnl_Prop->SetConstraints(c);
    }
    TLayout(pnl_Prop, this).Place(page->control, 1);
    page->control->SetTabStop(true);

    Treepath::TTreeViewOps ops{TreeView};
    TTreeNode* node = Orvane_Form::FilePath(ops, path);
    node->SetData(page.get());
    discard.keep = true;
    fr_List.push_back(std::move(page));
    return true;
}

void Tfrm_Orvane::LoadAll()
{
    const xml::Document reply = Servintf::ExecXMLDocument(Orvane_Form::CatalogueRequestText());
    const QString catalogue
        = Nxmlutils::GetXMLValue(reply.documentElement(), QStringLiteral("PARAM_VALUE"), Nxmlutils::stCDATA, true);

    doChange = false;
    TreeView->Items().Clear();
    doChange = true;
    curAbsoluteIndex = 0;
    ClearPages();

    for (const auto& line : Orvane_Form::ParseCatalogue(catalogue)) {
        if (AddPage(line.comName, line.path))
            FGUIDList.AddObject(line.comName, QVariant::fromValue(static_cast<void*>(fr_List.back().get())));
    }

    // The window takes its pages' size before the load can show a box: a modal box lays
    // the window out at its old width, and the splitter would squeeze the tree to its
    // least for the pages.
    FitTreeAndPages();

    TPageLinks links(fr_List);
    FSession.Load(links.pages);
    FExpandAll = FSession.Exchange().ExpandAll();
    FIsModified = false;
    act_ApplyUpdate(this);

    // What the pages could not show of the stored values, once, before the user edits:
    // a save without it is then the user's informed choice.
    QStringList reports;
    for (auto& p : fr_List)
        if (p->form)
            reports += p->form->TakeAfterLoadReports();
    if (!reports.isEmpty())
        Msg_dlg::TMsgDlg::ShowDlg(TMsgDlgType::mtWarning, this, reports.join(QLatin1Char('\n')), QString(), mbOK);
}

void Tfrm_Orvane::FormShow(TObject*)
{
    LoadAll();
    FitTreeAndPages();
    TTreeNodes& items = TreeView->Items();
    if (!FExpandAll && !fr_List.empty()) {
        TreeView->SetSelected(items.GetFirstNode());
    } else if (FSelectedObjectName.isEmpty()) {
        if (TTreeNode* first = items.GetFirstNode())
            TreeView->SetSelected(first);
    }
    if (FExpandAll) {
        TTreeNode* chosen = nullptr;
        for (TTreeNode* n = items.GetFirstNode(); n; n = n->GetNext()) {
            TPage* page = PageOf(n);
            if (!page)
                continue;
            n->MakeVisible();
            if (page->comName == FSelectedObjectName)
                chosen = n;
        }
        if (!chosen)
            chosen = items.GetFirstNode();
        if (chosen) {
            TreeView->SetSelected(chosen);
            curAbsoluteIndex = chosen->AbsoluteIndex();
        }
    }
    if (TreeView->CanFocus())
        TreeView->SetFocus();
}

// ----- values -----

void Tfrm_Orvane::SaveAll()
{
    act_ApplyUpdate(this);
    const bool withRemark = act_Apply->Enabled();
    TPageLinks links(fr_List);
    FSession.Save(links.pages, withRemark);
    FIsModified = false;
    act_ApplyUpdate(this);
}

void Tfrm_Orvane::NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled)
{
    TStdCustomForm::NotifyEvent(sender, eventNo, params, handled);
    if (eventNo == evModified) {
        FIsModified = true;
        act_ApplyUpdate(this);
    }
    // Every page that listens sees every notification, its own included. A page of this
    // library is told by the call its notification interface makes (held meanwhile, as
    // the interface call holds it), without the interface call's copy of the parameters:
    // each edit while the values load comes here, once for every page.
    for (size_t i = 0; i < fr_List.size(); ++i) {
        TPage& page = *fr_List[i];
        com::ComPtr<INotifyHandler> handler = page.notify;
        if (!handler)
            continue;
        if (page.form)
            page.form->NotifyEvent(sender, eventNo, params, handled);
        else
            handled = Hostintf::NotifyEvent(handler.Get(), sender, eventNo, params, handled);
    }
}

// ----- navigation -----

bool Tfrm_Orvane::ValidatePage(TPage* page, QString& msg)
{
    // Late-bound through the page's default interface, as any page of any library.
    com::ComPtr<com::IDispatch> disp = page->control->Query<com::IDispatch>();
    if (!disp)
        return true;
    com::WideString text;
    const bool ok
        = com::DispCall(disp.Get(), QStringLiteral("Validate"), {com::OleVariant::ByRef(text.Ref())}).ToBool();
    msg = text;
    return ok;
}

void Tfrm_Orvane::TreeViewChanging(TObject*, TTreeNode* Node, bool& AllowChange)
{
    AllowChange = true;
    if (!TreeView->Selected()) {
        curAbsoluteIndex = 0;
        return;
    }
    const int next = Node ? Node->AbsoluteIndex() : 0;
    if (next == curAbsoluteIndex)
        return;
    TPage* page = CurrentPage();
    if (!page) {
        curAbsoluteIndex = next;
        return;
    }
    QString msg;
    if (ValidatePage(page, msg)) {
        curAbsoluteIndex = next;
    } else {
        AllowChange = false;
        Utils::ShowMessage(msg, MB_ICONERROR);
    }
}

void Tfrm_Orvane::TreeViewChange(TObject*, TTreeNode* Node)
{
    if (!doChange)
        return;
    TPage* shown = PageOf(Node);
    for (auto& p : fr_List)
        p->control->SetVisible(p.get() == shown);
    if (shown)
        FSelectedObjectName = shown->comName;
}

void Tfrm_Orvane::ValidateCurrent()
{
    TPage* page = CurrentPage();
    if (!page)
        return;
    QString msg;
    if (!ValidatePage(page, msg))
        throw Exception(msg);
}

void Tfrm_Orvane::act_OKExecute(TObject*)
{
    ValidateCurrent();
    SaveAll();
    Close();
}

void Tfrm_Orvane::act_ApplyExecute(TObject*)
{
    ValidateCurrent();
    SaveAll();
}

void Tfrm_Orvane::act_ApplyUpdate(TObject*)
{
    // Every edit of a page comes here: the first node answers without counting the tree.
    act_Apply->SetEnabled(FIsModified && TreeView->Items().GetFirstNode() != nullptr);
}

void Tfrm_Orvane::CloseActionExecute(TObject* Sender)
{
    FCanUndo = true;
    TStdCustomForm::CloseActionExecute(Sender);
}

void Tfrm_Orvane::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    if (!(FIsModified && FCanUndo))
        return;
    FCanUndo = false;
    TPage* page = CurrentPage();
    if (!page)
        return;
    if (com::ComPtr<com::IDispatch> disp = page->control->Query<com::IDispatch>())
        CanClose = com::DispGet(disp.Get(), QStringLiteral("IsCancel")).ToBool();
}

void Tfrm_Orvane::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Every object that pages or list frames opened through the client object is
    // detached from it.
    if (IClientObject* obj = GetObj())
        for (const QString& name : Hostintf::GetChildNames(obj))
            Hostintf::SetChild(obj, name, nullptr);
    TStdCustomForm::FormClose(Sender, Action);
}

bool Tfrm_Orvane::CMDialogKey(Word key, TShiftState shift)
{
    if (key == VK_TAB && !shift.Contains(ssAlt) && !shift.Contains(ssCtrl))
        fl_RevOrder = shift.Contains(ssShift);
    return TStdCustomForm::CMDialogKey(key, shift);
}

void Tfrm_Orvane::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key != VK_RETURN || Shift.Contains(ssShift))
        return;
    fl_RevOrder = Shift.Contains(ssCtrl);
    SelectNext(ActiveControl(), !fl_RevOrder, true);
    Utils::KillMessage(Handle(), WM_CHAR);
}

void Tfrm_Orvane::pnl_PropEnter(TObject*)
{
    const bool backwards = fl_RevOrder;
    for (auto& p : fr_List) {
        if (!p->control->Visible())
            continue;
        if (backwards)
            Orvaneintf::SetLast(p->orvane.Get());
        else
            Orvaneintf::SetFirst(p->orvane.Get());
        // A page with nothing to focus (an error page, an empty one) is no stop of the
        // keyboard: it goes on to the control after (or before) the page area, once
        // this focus change is done.
        if (p->form && !p->form->FindNextControl(nullptr, true, true, false)) {
            Zuolectrls::TMOleControl* from = p->control;
            QTimer::singleShot(0, Handle(), [this, from, backwards] {
                if (from->Visible() && ActiveControl() == from)
                    SelectNext(from, !backwards, true);
            });
        }
    }
    fl_RevOrder = false;
}

void Tfrm_Orvane::PropPanelWndProc(TMessage& Message)
{
    // From the page control: the visible page's container, whatever the window's own
    // active control is (a click into a page does not move it).
    TWinControl* from = ActiveControl();
    for (auto& p : fr_List)
        if (p->control->Visible())
            from = p->control;
    switch (Message.Msg) {
    case WM_PAGE_NEXT:
        SelectNext(from, true, true);
        break;
    case WM_PAGE_PREV:
        SelectNext(from, false, true);
        break;
    case WM_PAGE_CLOSE:
        CloseAction()->Execute();
        break;
    default:
        break;
    }
}

void Tfrm_Orvane::actHistoryModifyExecute(TObject*)
{
    if (Historymodify_form::HistoryModify(kSysParamRef) < 0)
        return;
    TPage* page = CurrentPage();
    if (!page)
        return;
    TPageLinkOf link(page);
    TStringList names;
    names.SetText(link.GetPropNamesStr());
    QString caption;
    if (com::ComPtr<com::IDispatch> disp = page->control->Query<com::IDispatch>())
        caption = com::DispGet(disp.Get(), QStringLiteral("Caption")).ToString();
    Historymodify_form::HistoryModifyFormShow(StdOrvane_Form::HistoryRequestText(names.ToStringList()), caption);
}

// ----- layout -----

// The page area grows with the widest page; the window grows with it (within the
// screen) so the tree keeps its width instead of being squeezed by the splitter.
void Tfrm_Orvane::FitTreeAndPages()
{
    QSplitter* splitter = Splitter1->Widget();
    QWidget* window = Handle();
    if (!splitter || !window)
        return;
    const QList<int> sizes = splitter->sizes();
    const int treeWidth = std::max(kMinTreeWidth, !sizes.isEmpty() && sizes.first() > 0 ? sizes.first() : kTreeWidth);
    const int pageWidth = std::max(pnl_Prop->Constraints().MinWidth, pnl_Prop->Widget()->minimumSizeHint().width());
    const int needed = treeWidth + splitter->handleWidth() + pageWidth + (window->width() - splitter->width());
    int width = std::max(window->width(), needed);
    if (const QScreen* screen = window->screen())
        width = std::min(width, screen->availableGeometry().width());
    if (width != window->width())
        window->resize(width, window->height());
    splitter->setSizes({treeWidth, std::max(1, splitter->width() - treeWidth - splitter->handleWidth())});
    // Shown centred at its designed size, the window grew with its pages to the right
    // and down: centred again at the size it has now, unless a remembered place was
    // restored.
    if (Position() == vcl::TPosition::poScreenCenter)
        if (const QScreen* screen = window->screen()) {
            if (QLayout* layout = window->layout())
                layout->activate();
            const QRect avail = screen->availableGeometry();
            const QSize size = window->frameGeometry().size().expandedTo(window->size());
            QPoint topLeft = avail.center() - QPoint(size.width() / 2, size.height() / 2);
            topLeft.setX(std::clamp(topLeft.x(), avail.left(), std::max(avail.left(), avail.right() - size.width())));
            topLeft.setY(std::clamp(topLeft.y(), avail.top(), std::max(avail.top(), avail.bottom() - size.height())));
            window->move(topLeft);
        }
}

void Tfrm_Orvane::GetFormParams(TStrings& lines)
{
    TStdCustomForm::GetFormParams(lines);
    if (FExpandAll)
        lines.Add(QStringLiteral("VisibleFormGIUD=") + FSelectedObjectName);
    const QList<int> sizes = Splitter1->Widget()->sizes();
    const int width = !sizes.isEmpty() && sizes.first() > 0 ? sizes.first() : TreeView->Width();
    lines.Add(QStringLiteral("TreeView.Width=") + QString::number(width));
}

void Tfrm_Orvane::SetFormParams(const TStrings& lines)
{
    TStdCustomForm::SetFormParams(lines);
    FSelectedObjectName = lines.Values(QStringLiteral("VisibleFormGIUD"));
    // A remembered width that is not a number (a damaged layout file) keeps the tree's
    // own width instead of stopping the window from opening.
    const int width = StrToIntDef(lines.Values(QStringLiteral("TreeView.Width")), -1);
    if (width > 0) {
        const QList<int> sizes = Splitter1->Widget()->sizes();
        int total = 0;
        for (int s : sizes)
            total += s;
        Splitter1->Widget()->setSizes({width, std::max(1, total - width)});
        TreeView->SetWidth(width);
    }
}

// ----- the client object -----

TOrvane::TOrvane() = default;

Tfrm_Orvane* TOrvane::Window() const { return dynamic_cast<Tfrm_Orvane*>(Form()); }

void TOrvane::InternalInit()
{
    TClientObject::InternalInit();
    // The pages' Ctrl+F6 asks the change history by their client object's name: the
    // window's object answers for the reference it edits.
    if (Name().isEmpty())
        SetName(QStringLiteral("SYSPARAM"));
    auto* window = new Tfrm_Orvane(nullptr);
    SetForm(window);
    window->Init(Intf(), Params());
}

void TOrvane::DoShow()
{
    Servintf::ExecXML(Orvane_Form::DummyRequestText());
    try {
        TClientObject::DoShow();
    } catch (...) {
        // A window whose pages or values could not be loaded is not left on screen.
        if (Tfrm_Orvane* w = Window())
            if (w->Handle())
                w->Handle()->hide();
        throw;
    }
}
