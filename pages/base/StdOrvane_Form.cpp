#include "pages/base/StdOrvane_Form.h"

#include "platform/client/client_utils.h"
#include "platform/client/historymodify_form.h"
#include "platform/client/hostintf.h"
#include "platform/client/refedit.h"
#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/runtime/controls/taborder.h"
#include "platform/xml/dom.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

using namespace vcl;

namespace StdOrvane_Form {

QString HistoryRequestText(const QStringList& names)
{
    xml::Document doc;
    xml::Element root = doc.createElement(QStringLiteral("REFERENCE"));
    root.setAttribute(QStringLiteral("action"), QStringLiteral("read_history"));
    root.setAttribute(QStringLiteral("ref_name"), QStringLiteral("SYSPARAM"));
    TStringList list(names);
    root.setAttribute(QStringLiteral("VALUES"), list.CommaText());
    doc.appendChild(root);
    return doc.xml();
}

} // namespace StdOrvane_Form



TStdOrvaneForm::TStdOrvaneForm(TComponent* AOwner) : TActiveForm(AOwner), FInterfaces(MakeInterfaces(this))
{
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetKeyPreview(true);
    SetBounds(0, 0, 488, 400);

    ActionList = new TActionList(this);
    ActionList->SetName(QStringLiteral("ActionList"));
    actHistoryModify = new TAction(this);
    actHistoryModify->SetName(QStringLiteral("actHistoryModify"));
    actHistoryModify->SetActionList(ActionList);
    actHistoryModify->SetShortCut(ShortCut(VK_F6, ssCtrl));
    actHistoryModify->OnExecute = [this](TObject* s) { actHistoryModifyExecute(s); };

    OnCreate = [this](TObject* s) { ActiveFormCreate(s); };
    OnKeyDown = [this](TObject* s, Word& key, TShiftState shift) { ActiveFormKeyDown(s, key, shift); };
}


void TStdOrvaneForm::ActiveFormCreate(TObject*)
{
    act_List = new TActionList(this);
    act_Close = new TAction(this);
    act_Close->SetShortCut(ShortCut(VK_ESCAPE, TShiftState()));
    act_Close->OnExecute = [this](TObject* s) { EscActionExecute(s); };
    act_Close->SetActionList(act_List);
}

void TStdOrvaneForm::Initialize()
{
    TActiveForm::Initialize();
    // The creation handler has run by now: the event only tells the sink.
    OnCreate = [this](TObject*) { FireEvent(DISPID_OnCreate); };
    auto chain = [this](TNotifyEvent& event, com::DISPID id) {
        event = [this, id, before = std::move(event)](TObject* s) {
            if (before)
                before(s);
            FireEvent(id);
        };
    };
    chain(OnActivate, DISPID_OnActivate);
    chain(OnClick, DISPID_OnClick);
    chain(OnDblClick, DISPID_OnDblClick);
    chain(OnDeactivate, DISPID_OnDeactivate);
    chain(OnPaint, DISPID_OnPaint);
    OnKeyPress = [this, before = std::move(OnKeyPress)](TObject* s, QChar& key) {
        if (before)
            before(s, key);
        if (!FEvents)
            return;
        // The key goes by reference as a 16-bit integer; the sink may replace it
        // (0 swallows it).
        int16_t k = int16_t(key.unicode());
        com::VARIANT arg{};
        arg.vt = com::VARTYPE(com::VT_I2 | com::VT_BYREF);
        arg.byref = &k;
        FireEvent(DISPID_OnKeyPress, &arg, 1);
        key = QChar(char16_t(uint16_t(k)));
    };
}

void TStdOrvaneForm::EventSinkChanged(com::IUnknown* sink)
{
    com::ComPtr<com::IDispatch> events;
    if (sink)
        sink->QueryInterface(IID_IStdOrvaneFormEvents, events.PutVoid());
    FEvents = std::move(events);
}

void TStdOrvaneForm::FireEvent(com::DISPID id, com::VARIANT* args, com::UINT count)
{
    // Counted for the call: the sink may disconnect itself from inside the event.
    com::ComPtr<com::IDispatch> sink = FEvents;
    if (!sink)
        return;
    com::DISPPARAMS params{args, nullptr, count, 0};
    try {
        (void)sink->Invoke(id, com::GUID_NULL, 0, com::DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    } catch (...) {
        // An event is a notice to the host: a sink that fails does not stop the page.
    }
}

bool TStdOrvaneForm::PreviewEvent(QWidget* widget, QEvent* event)
{
    // The form's own surface takes no left press or double-click (as the window of an
    // embedded control would); a control of the page is another widget and unaffected.
    if (widget == Handle() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        return true;
    return TActiveForm::PreviewEvent(widget, event);
}

void TStdOrvaneForm::Loaded()
{
    TActiveForm::Loaded();
    ScaleForTextHeight(MeasureTextHeight(), 16);
}

// ----- values -----

void TStdOrvaneForm::GetPropNames(TStrings& names) { FKeys.AddNames(names); }

void TStdOrvaneForm::GetProps(Zuutils::TStringValueList& values) { FKeys.Save(values); }

void TStdOrvaneForm::SetProps(Zuutils::TStringValueList& values) { FKeys.Load(values); }

bool TStdOrvaneForm::DoValidate(QString& msg)
{
    msg.clear();
    return true;
}

QString TStdOrvaneForm::GetPropNamesStr()
{
    TStringList names;
    GetPropNames(names);
    return names.Text();
}

QString TStdOrvaneForm::GetPropsStr()
{
    Zuutils::TStringValueList values;
    GetProps(values);
    return values.Text();
}

void TStdOrvaneForm::SetPropsStr(const QString& props)
{
    Zuutils::TStringValueList values;
    values.SetText(props);
    SetProps(values);
}

void TStdOrvaneForm::Init(IClientObject* aObj)
{
    FObj = aObj;
    InitReferences(aObj);
    InternalInit(aObj);
}

com::ComPtr<IClientObject> TStdOrvaneForm::GetClientObject() const { return com::ComPtr<IClientObject>(FObj); }

bool TStdOrvaneForm::Validate(QString& msg)
{
    msg.clear();
    FlushEdits();
    return DoValidate(msg);
}

// ----- focus and keys -----

void TStdOrvaneForm::SetFirst()
{
    if (TWinControl* first = FindNextControl(nullptr, true, true, false))
        first->SetFocus();
}

void TStdOrvaneForm::SetLast()
{
    TWinControl* first = FindNextControl(nullptr, true, true, false);
    if (!first)
        return;
    first->SetFocus();
    SelectNext(first, false, true);
}

void TStdOrvaneForm::SendToSite(UINT msg) { vcl::SendMessage(SiteWindow(), msg); }

bool TStdOrvaneForm::CMDialogKey(Word key, TShiftState shift)
{
    if (key != VK_TAB || shift.Contains(ssAlt) || shift.Contains(ssCtrl))
        return TCustomForm::CMDialogKey(key, shift);
    const bool forward = !shift.Contains(ssShift);
    TWinControl* active = ActiveControl();
    TWinControl* next = FindNextControl(active, forward, true, false);
    if (next && active) {
        const int a = Zuutils::GetAbsoluteTabOrder(active);
        const int n = Zuutils::GetAbsoluteTabOrder(next);
        if (forward ? n > a : n < a)
            return TCustomForm::CMDialogKey(key, shift);
    }
    SendToSite(forward ? WM_PAGE_NEXT : WM_PAGE_PREV);
    return true;
}

void TStdOrvaneForm::ActiveFormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key != VK_RETURN || Shift.Contains(ssShift))
        return;
    const bool forward = !Shift.Contains(ssCtrl);
    TWinControl* active = ActiveControl();
    TWinControl* next = FindNextControl(active, forward, true, false);
    if (next && active && (forward ? next->TabOrder() > active->TabOrder() : next->TabOrder() < active->TabOrder())) {
        next->SetFocus();
        KillPendingMessage(Handle(), WM_CHAR);
        return;
    }
    SendToSite(forward ? WM_PAGE_NEXT : WM_PAGE_PREV);
}

void TStdOrvaneForm::EscActionExecute(TObject*) { SendToSite(WM_PAGE_CLOSE); }

// ----- the client framework's services -----

void TStdOrvaneForm::InitReferences(IClientObject* aObj) { Stddoc_form::TStdDocForm::InitAllReferences(this, aObj); }

void TStdOrvaneForm::FlushEdits() { Client_utils::ComponentFlush(this); }

void TStdOrvaneForm::ShowHistory(const QString& objectName, const QString& request)
{
    if (Historymodify_form::HistoryModify(objectName) < 0)
        return;
    Historymodify_form::HistoryModifyFormShow(request, Caption());
}

// ----- edits and history -----

void TStdOrvaneForm::CMChanged(TControl* changed)
{
    TCustomForm::CMChanged(changed);
    com::ComPtr<IClientObject> obj = GetClientObject();
    if (!obj)
        return;
    com::OleVariant param(int32_t(reinterpret_cast<intptr_t>(changed)));
    com::VARIANT_BOOL handled = com::VARIANT_FALSE;
    com::OleCheck(obj->NotifyEvent(obj.Get(), evModified, param.Raw(), &handled));
}

void TStdOrvaneForm::actHistoryModifyExecute(TObject*)
{
    QString name;
    if (com::ComPtr<IClientObject> obj = GetClientObject()) {
        com::BSTR b = nullptr;
        com::OleCheck(obj->Get_Name(&b));
        name = com::BstrToQString(b);
        com::SysFreeString(b);
    }
    TStringList names;
    names.SetText(GetPropNamesStr());
    ShowHistory(name, StdOrvane_Form::HistoryRequestText(names.ToStringList()));
}


// ----- the page interfaces of the control object -----

namespace {

using com::BSTR;
using com::HRESULT;
using com::VARIANT_BOOL;

VARIANT_BOOL VB(bool b) { return b ? com::VARIANT_TRUE : com::VARIANT_FALSE; }

template <class P>
void CheckOut(P* p)
{
    if (!p)
        throw com::EOleSysError(com::SysErrorMessage(com::E_POINTER), com::E_POINTER);
}
template <class P, class F>
HRESULT GetValue(P* out, F&& f)
{
    return com::SafeCall([&] {
        CheckOut(out);
        *out = f();
    });
}
template <class F>
HRESULT GetText(BSTR* out, F&& f)
{
    return com::SafeCall([&] {
        CheckOut(out);
        const QString s = f();
        *out = com::BstrFromQString(s);
    });
}

// Validate of both page interfaces: the message replaces what *msg held.
HRESULT ValidateInto(TStdOrvaneForm* page, BSTR* msg, VARIANT_BOOL* validated)
{
    return com::SafeCall([&] {
        CheckOut(msg);
        CheckOut(validated);
        QString m;
        const bool ok = page->Validate(m);
        com::SysFreeString(*msg);
        *msg = com::BstrFromQString(m);
        *validated = VB(ok);
    });
}

// Late binding of the default interface: what the window calls by name (Validate,
// IsCancel) and the page operations.
const com::TDispatchTableBase& PageDispatchTable();

template <class I>
class TPageDispatch : public vcl::TDelegatingInterface<I> {
public:
    explicit TPageDispatch(TStdOrvaneForm* form) : vcl::TDelegatingInterface<I>(form), page_(form) {}
    HRESULT GetTypeInfoCount(com::UINT* count) override
    {
        if (!count)
            return com::E_POINTER;
        *count = 0;
        return com::S_OK;
    }
    HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo** info) override
    {
        if (info)
            *info = nullptr;
        return com::E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(com::REFIID, com::LPOLESTR* names, com::UINT count, com::LCID, com::DISPID* ids) override
    {
        return PageDispatchTable().GetIDsOfNames(names, count, ids);
    }
    HRESULT Invoke(com::DISPID id, com::REFIID, com::LCID, com::WORD flags, com::DISPPARAMS* params,
                   com::VARIANT* result, com::EXCEPINFO* excepInfo, com::UINT* argErr) override
    {
        return PageDispatchTable().Invoke(page_, id, flags, params, result, excepInfo, argErr);
    }

protected:
    TStdOrvaneForm* page_;
};

class TOrvaneImpl : public TPageDispatch<IOrvane> {
public:
    using TPageDispatch::TPageDispatch;
    HRESULT SetFirst() override
    {
        return com::SafeCall([&] { page_->SetFirst(); });
    }
    HRESULT GetPropNamesStr(BSTR* names) override
    {
        return GetText(names, [&] { return page_->GetPropNamesStr(); });
    }
    HRESULT GetPropsStr(BSTR* props) override
    {
        return GetText(props, [&] { return page_->GetPropsStr(); });
    }
    HRESULT SetPropsStr(BSTR props) override
    {
        return com::SafeCall([&] { page_->SetPropsStr(com::BstrToQString(props)); });
    }
    HRESULT Init(IClientObject* aObj) override
    {
        return com::SafeCall([&] { page_->Init(aObj); });
    }
    HRESULT SetLast() override
    {
        return com::SafeCall([&] { page_->SetLast(); });
    }
    HRESULT Get_ControlConstraints(int32_t* value) override
    {
        return com::SafeCall([&] {
            CheckOut(value);
            // The minimum size packed into the 32 bits: width in the low half, height in
            // the high half (a pointer would not fit in 64-bit processes).
            const vcl::TSizeConstraints c = page_->GetControlConstraints();
            *value = int32_t((uint32_t(std::clamp(c.MinHeight, 0, 0xFFFF)) << 16) |
                             uint32_t(std::clamp(c.MinWidth, 0, 0xFFFF)));
        });
    }
    HRESULT Validate(BSTR* msg, VARIANT_BOOL* validated) override { return ValidateInto(page_, msg, validated); }
    HRESULT Get_HideProp(VARIANT_BOOL* value) override
    {
        return GetValue(value, [&] { return VB(page_->HideProp()); });
    }
    HRESULT Set_HideProp(VARIANT_BOOL value) override
    {
        return com::SafeCall([&] { page_->SetHideProp(value != com::VARIANT_FALSE); });
    }
};

class TStdFormImpl : public TPageDispatch<IStdOrvaneForm> {
public:
    using TPageDispatch::TPageDispatch;
    HRESULT Get_Visible(VARIANT_BOOL* v) override { return GetValue(v, [&] { return VB(page_->Visible()); }); }
    HRESULT Set_Visible(VARIANT_BOOL v) override
    {
        return com::SafeCall([&] { page_->SetVisible(v != com::VARIANT_FALSE); });
    }
    HRESULT Get_AutoScroll(VARIANT_BOOL* v) override { return GetValue(v, [&] { return VB(autoScroll_); }); }
    HRESULT Set_AutoScroll(VARIANT_BOOL v) override { return Keep(autoScroll_, v != com::VARIANT_FALSE); }
    HRESULT Get_AutoSize(VARIANT_BOOL* v) override { return GetValue(v, [&] { return VB(autoSize_); }); }
    HRESULT Set_AutoSize(VARIANT_BOOL v) override { return Keep(autoSize_, v != com::VARIANT_FALSE); }
    HRESULT Get_AxBorderStyle(int32_t* v) override
    {
        return GetValue(v, [&] { return int32_t(page_->AxBorderStyle()); });
    }
    HRESULT Set_AxBorderStyle(int32_t v) override
    {
        return com::SafeCall([&] { page_->SetAxBorderStyle(vcl::TActiveFormBorderStyle(v & 3)); });
    }
    HRESULT Get_Caption(BSTR* v) override
    {
        return GetText(v, [&] { return page_->Caption(); });
    }
    HRESULT Set_Caption(BSTR v) override
    {
        return com::SafeCall([&] { page_->SetCaption(com::BstrToQString(v)); });
    }
    HRESULT Get_Color(uint32_t* v) override { return GetValue(v, [&] { return uint32_t(page_->Color()); }); }
    HRESULT Set_Color(uint32_t v) override
    {
        return com::SafeCall([&] { page_->SetColor(vcl::TColor(v)); });
    }
    HRESULT Get_Font(com::IDispatch** v) override
    {
        return GetValue(v, [] { return static_cast<com::IDispatch*>(nullptr); });
    }
    HRESULT Set_Font(com::IDispatch*) override { return com::S_OK; }
    HRESULT _Set_Font(com::IDispatch**) override { return com::S_OK; }
    HRESULT Get_KeyPreview(VARIANT_BOOL* v) override { return GetValue(v, [&] { return VB(page_->KeyPreview()); }); }
    HRESULT Set_KeyPreview(VARIANT_BOOL v) override
    {
        return com::SafeCall([&] { page_->SetKeyPreview(v != com::VARIANT_FALSE); });
    }
    HRESULT Get_PixelsPerInch(int32_t* v) override { return GetValue(v, [&] { return pixelsPerInch_; }); }
    HRESULT Set_PixelsPerInch(int32_t v) override { return Keep(pixelsPerInch_, v); }
    HRESULT Get_PrintScale(int32_t* v) override { return GetValue(v, [&] { return printScale_; }); }
    HRESULT Set_PrintScale(int32_t v) override { return Keep(printScale_, v); }
    HRESULT Get_Scaled(VARIANT_BOOL* v) override { return GetValue(v, [&] { return VB(scaled_); }); }
    HRESULT Set_Scaled(VARIANT_BOOL v) override { return Keep(scaled_, v != com::VARIANT_FALSE); }
    HRESULT Get_Active(VARIANT_BOOL* v) override
    {
        return GetValue(v, [&] { return VB(page_->Handle() && page_->Handle()->isActiveWindow()); });
    }
    HRESULT Get_DropTarget(VARIANT_BOOL* v) override { return GetValue(v, [&] { return VB(dropTarget_); }); }
    HRESULT Set_DropTarget(VARIANT_BOOL v) override { return Keep(dropTarget_, v != com::VARIANT_FALSE); }
    HRESULT Get_HelpFile(BSTR* v) override
    {
        return GetText(v, [&] { return helpFile_; });
    }
    HRESULT Set_HelpFile(BSTR v) override
    {
        return com::SafeCall([&] { helpFile_ = com::BstrToQString(v); });
    }
    HRESULT Get_ScreenSnap(VARIANT_BOOL* v) override { return GetValue(v, [&] { return VB(screenSnap_); }); }
    HRESULT Set_ScreenSnap(VARIANT_BOOL v) override { return Keep(screenSnap_, v != com::VARIANT_FALSE); }
    HRESULT Get_SnapBuffer(int32_t* v) override { return GetValue(v, [&] { return snapBuffer_; }); }
    HRESULT Set_SnapBuffer(int32_t v) override { return Keep(snapBuffer_, v); }
    HRESULT Get_DoubleBuffered(VARIANT_BOOL* v) override { return GetValue(v, [&] { return VB(doubleBuffered_); }); }
    HRESULT Set_DoubleBuffered(VARIANT_BOOL v) override { return Keep(doubleBuffered_, v != com::VARIANT_FALSE); }
    HRESULT Get_AlignDisabled(VARIANT_BOOL* v) override { return GetValue(v, [] { return com::VARIANT_FALSE; }); }
    HRESULT Get_VisibleDockClientCount(int32_t* v) override { return GetValue(v, [] { return int32_t(0); }); }
    HRESULT Get_Enabled(VARIANT_BOOL* v) override { return GetValue(v, [&] { return VB(page_->Enabled()); }); }
    HRESULT Set_Enabled(VARIANT_BOOL v) override
    {
        return com::SafeCall([&] { page_->SetEnabled(v != com::VARIANT_FALSE); });
    }
    HRESULT Validate(BSTR* msg, VARIANT_BOOL* validated) override { return ValidateInto(page_, msg, validated); }
    HRESULT Get_IsCancel(VARIANT_BOOL* v) override { return GetValue(v, [&] { return VB(page_->IsCancel()); }); }

private:
    template <class V>
    static HRESULT Keep(V& field, V value)
    {
        field = value;
        return com::S_OK;
    }
    bool autoScroll_ = false, autoSize_ = false, scaled_ = true, dropTarget_ = false, screenSnap_ = false,
         doubleBuffered_ = false;
    int32_t pixelsPerInch_ = 120, printScale_ = 1, snapBuffer_ = 10;
    QString helpFile_;
};

class TPageImpl : public vcl::TDelegatingInterface<IStdOrvanePage> {
public:
    explicit TPageImpl(TStdOrvaneForm* form) : vcl::TDelegatingInterface<IStdOrvanePage>(form), page_(form) {}
    TStdOrvaneForm* PageForm() override { return page_; }

private:
    TStdOrvaneForm* page_;
};

const com::TDispatchTableBase& PageDispatchTable()
{
    using T = TStdOrvaneForm;
    using com::TDispCall;
    static const com::TDispatchTable<T> table = [] {
        com::TDispatchTable<T> t;
        t.Method(QStringLiteral("Validate"), 217, 1, [](T& page, TDispCall& call) {
            QString m;
            const bool ok = page.Validate(m);
            call.SetRefString(0, m);
            call.SetResult(com::OleVariant(ok));
        });
        t.Get(QStringLiteral("IsCancel"), 218, [](T& page, TDispCall& call) { call.SetResult(com::OleVariant(page.IsCancel())); });
        t.Get(QStringLiteral("Caption"), -518, [](T& page, TDispCall& call) { call.SetResult(com::OleVariant(page.Caption())); });
        t.Get(QStringLiteral("Visible"), 201, [](T& page, TDispCall& call) { call.SetResult(com::OleVariant(page.Visible())); });
        t.Put(QStringLiteral("Visible"), 201, [](T& page, TDispCall& call) { page.SetVisible(call.ArgBool(0)); });
        t.Get(QStringLiteral("Enabled"), -514, [](T& page, TDispCall& call) { call.SetResult(com::OleVariant(page.Enabled())); });
        t.Method(QStringLiteral("SetFirst"), 1, 0, [](T& page, TDispCall&) { page.SetFirst(); });
        t.Method(QStringLiteral("GetPropNamesStr"), 2, 0,
                 [](T& page, TDispCall& call) { call.SetResult(com::OleVariant(page.GetPropNamesStr())); });
        t.Method(QStringLiteral("GetPropsStr"), 3, 0,
                 [](T& page, TDispCall& call) { call.SetResult(com::OleVariant(page.GetPropsStr())); });
        t.Method(QStringLiteral("SetPropsStr"), 4, 1, [](T& page, TDispCall& call) { page.SetPropsStr(call.ArgString(0)); });
        t.Method(QStringLiteral("SetLast"), 5, 0, [](T& page, TDispCall&) { page.SetLast(); });
        t.Get(QStringLiteral("HideProp"), 10, [](T& page, TDispCall& call) { call.SetResult(com::OleVariant(page.HideProp())); });
        t.Put(QStringLiteral("HideProp"), 10, [](T& page, TDispCall& call) { page.SetHideProp(call.ArgBool(0)); });
        return t;
    }();
    return table;
}

} // namespace

class TNotifyImpl : public vcl::TDelegatingInterface<INotifyHandler> {
public:
    explicit TNotifyImpl(TStdOrvaneForm* form) : vcl::TDelegatingInterface<INotifyHandler>(form), page_(form) {}
    HRESULT NotifyEvent(IClientObject* sender, uint32_t eventNo, com::VARIANT params, VARIANT_BOOL* handled) override
    {
        return com::SafeCall([&] {
            bool h = handled && *handled != com::VARIANT_FALSE;
            page_->NotifyEvent(sender, eventNo, com::OleVariant(params), h);
            if (handled)
                *handled = VB(h);
        });
    }

private:
    TStdOrvaneForm* page_;
};

struct TStdOrvaneForm::TInterfaces {
    explicit TInterfaces(TStdOrvaneForm* form)
        : orvane(form), stdForm(form), page(form), notify(form), points([form] { return form->ControlUnknown(); })
    {
        points.Add(IID_IStdOrvaneFormEvents, com::TConnectionKind::Single,
                   [form](com::IUnknown* sink, bool connecting) { form->EventSinkChanged(connecting ? sink : nullptr); });
    }
    TOrvaneImpl orvane;
    TStdFormImpl stdForm;
    TPageImpl page;
    TNotifyImpl notify;
    com::TConnectionPointContainer points;
};

std::unique_ptr<TStdOrvaneForm::TInterfaces> TStdOrvaneForm::MakeInterfaces(TStdOrvaneForm* form)
{
    return std::make_unique<TInterfaces>(form);
}

TStdOrvaneForm::~TStdOrvaneForm()
{
    FireEvent(DISPID_OnDestroy);
    FEvents.Reset();
}

com::HRESULT TStdOrvaneForm::QueryFormInterface(com::REFIID iid, void** ppv)
{
    if (!ppv)
        return com::E_POINTER;
    *ppv = nullptr;
    com::IUnknown* p = nullptr;
    if (iid == IStdOrvaneForm::kIID || iid == com::IDispatch::kIID)
        p = static_cast<IStdOrvaneForm*>(&FInterfaces->stdForm);
    else if (iid == IOrvane::kIID)
        p = static_cast<IOrvane*>(&FInterfaces->orvane);
    else if (iid == IStdOrvanePage::kIID)
        p = static_cast<IStdOrvanePage*>(&FInterfaces->page);
    else if (iid == com::IConnectionPointContainer::kIID)
        p = static_cast<com::IConnectionPointContainer*>(&FInterfaces->points);
    else if (iid == INotifyHandler::kIID && HandlesNotifications())
        p = static_cast<INotifyHandler*>(&FInterfaces->notify);
    if (!p)
        return com::E_NOINTERFACE;
    p->AddRef();
    *ppv = p;
    return com::S_OK;
}
