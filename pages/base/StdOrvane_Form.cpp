/*
 * Runs a settings page as a form that a COM host drives: the host initialises it, loads and reads
 * its values as text, validates it and receives its events. COM calls arrive at small interface
 * objects owned by the form, which turn C++ exceptions into result codes and forward to the form's
 * ordinary methods. Late-bound calls take a longer way, through a dispatch table back into the
 * same interface methods. Values pass through the virtual GetPropNames, GetProps and SetProps,
 * which a page may override. Moves beyond the first or last control, and Escape, become messages
 * to the window that holds the page.
 */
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
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

using namespace vcl;

namespace StdOrvane_Form {

// The names travel in one attribute as comma text, so the names A and B give VALUES="A,B"; the XML
// document does the escaping when its text is taken.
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

// FInterfaces is built while the form itself is still under construction, so the interface objects
// may keep the pointer here but must not call page methods through it yet.
TStdOrvaneForm::TStdOrvaneForm(TComponent* AOwner) : TActiveForm(AOwner), FInterfaces(MakeInterfaces(this))
{
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetKeyPreview(true);
    SetBounds(0, 0, 488, 400);
    // The design's button-face colour. The design's font ("MS Sans Serif", 13 pixels)
    // is a Windows screen font that the platform replaces by its own sans serif; a
    // page keeps the application's font, so that its controls need no font change
    // (which makes every combo box build its drop-down list at once).
    SetColor(clBtnFace);

    ActionList = new TActionList(this);
    ActionList->SetName(QStringLiteral("ActionList"));
    actHistoryModify = new TAction(this);
    actHistoryModify->SetName(QStringLiteral("actHistoryModify"));
    actHistoryModify->SetActionList(ActionList);
    // Ctrl+F6 runs the history command, which works from the names the page reports and so needs
    // nothing from a derived page.
    actHistoryModify->SetShortCut(ShortCut(VK_F6, ssCtrl));
    actHistoryModify->OnExecute = [this](TObject* s) { actHistoryModifyExecute(s); };

    // This handler does the one-time set-up; Initialize later puts another in its place. A derived
    // page that assigns OnKeyDown itself loses the Enter handling below.
    OnCreate = [this](TObject* s) { ActiveFormCreate(s); };
    OnKeyDown = [this](TObject* s, Word& key, TShiftState shift) { ActiveFormKeyDown(s, key, shift); };
}

// Builds the Escape action in a list of its own, apart from the history action's list. It is meant
// to run once, since each run would create another list and another action for the same key.
void TStdOrvaneForm::ActiveFormCreate(TObject*)
{
    act_List = new TActionList(this);
    act_Close = new TAction(this);
    act_Close->SetShortCut(ShortCut(VK_ESCAPE, TShiftState()));
    act_Close->OnExecute = [this](TObject* s) { EscActionExecute(s); };
    act_Close->SetActionList(act_List);
}

// The base call must come first. Were the handler replaced before it, ActiveFormCreate would not
// run and Escape would have no action.
void TStdOrvaneForm::Initialize()
{
    TActiveForm::Initialize();
    // The creation handler has run by now: the event only tells the sink.
    OnCreate = [this](TObject*) { FireEvent(DISPID_OnCreate); };
}

// Puts each handler the page already has inside a new one that also tells the sink. It must run
// once per form: a second pass would wrap the wrappers and send every event twice, which is what
// FSinkEventsBound prevents.
void TStdOrvaneForm::BindSinkEvents()
{
    // The wrappers hold the event's id and not the sink. FireEvent looks up the current sink at
    // each call, so a later sink needs no new binding, and with none connected only the page's
    // handler has an effect.
    auto chain = [this](TNotifyEvent& event, com::DISPID id) {
        if (!event) {
            event = [this, id](TObject*) { FireEvent(id); };
            return;
        }
        // The old handler is moved into the closure before the event is assigned, so the wrapper
        // calls the former handler and not itself. The page's handler runs first and the sink
        // hears of the event afterwards.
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
    // Key presses need their own wrapper because this event has a different signature and lets the
    // sink change the key. The sink sees the key as the page's handler left it.
    OnKeyPress = [this, before = std::move(OnKeyPress)](TObject* s, QChar& key) {
        if (before)
            before(s, key);
        // With no sink the key is left exactly as it is.
        if (!FEvents)
            return;
        // The key goes by reference as a 16-bit integer; the sink may replace it
        // (0 swallows it).
        int16_t k = int16_t(key.unicode());
        FireEvent(DISPID_OnKeyPress, {com::OleVariant::ByRefSmallint(&k)});
        // The way back goes through uint16_t so that codes above 0x7FFF survive: 0x9000 is 36864,
        // travels as -28672 and becomes 36864 again.
        key = QChar(char16_t(uint16_t(k)));
    };
}

// Called with the new sink on connection and with null on disconnection. The query's result is not
// tested: a sink without the event interface leaves the pointer null, which has the same effect as
// having no sink.
void TStdOrvaneForm::EventSinkChanged(com::IUnknown* sink)
{
    com::ComPtr<com::IDispatch> events;
    if (sink)
        sink->QueryInterface(IID_IStdOrvaneFormEvents, events.PutVoid());
    FEvents = std::move(events);
    // The form's events reach a sink from the first one on (the window connects none:
    // its pages keep their own handlers alone).
    if (FEvents && !FSinkEventsBound) {
        // The flag stays set after a disconnection, because the wrappers stay in place too; a sink
        // connected later uses them as they are.
        FSinkEventsBound = true;
        BindSinkEvents();
    }
}

// Sends one event to the connected sink, if there is one. Arguments are passed on as given, so a
// by-reference argument must point to storage that lives until the call returns, as the local in
// the key press wrapper does.
void TStdOrvaneForm::FireEvent(com::DISPID id, const std::vector<com::OleVariant>& args)
{
    // Counted for the call: the sink may disconnect itself from inside the event.
    com::ComPtr<com::IDispatch> sink = FEvents;
    if (!sink)
        return;
    // The destructor also calls this method, and an exception that escaped from there would end
    // the process.
    try {
        (void)com::DispInvoke(sink.Get(), id, com::DISPATCH_METHOD, args);
    } catch (...) {
        // An event is a notice to the host: a sink that fails does not stop the page.
    }
}

// The event type is tested before the cast, because only for those two types is the event known to
// be a QMouseEvent. Returning true here means the base class does not see the event.
bool TStdOrvaneForm::PreviewEvent(QWidget* widget, QEvent* event)
{
    // The form's own surface takes no left press or double-click (as the window of an
    // embedded control would); a control of the page is another widget and unaffected.
    if (widget == Handle()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        return true;
    return TActiveForm::PreviewEvent(widget, event);
}

void TStdOrvaneForm::Loaded()
{
    // The base class finishes loading first, so that the scaling below works on a form whose
    // loading is complete.
    TActiveForm::Loaded();
    ScaleForTextHeight(MeasureTextHeight(), 16);
}

// ----- values -----

void TStdOrvaneForm::GetPropNames(TStrings& names) { FKeys.AddNames(names); }

// The three default methods share FKeys, so names, saved values and loaded values agree. A page
// that keeps its values elsewhere, as the rule list does, has to override all three together.
void TStdOrvaneForm::GetProps(Zuutils::TStringValueList& values) { FKeys.Save(values); }

void TStdOrvaneForm::SetProps(Zuutils::TStringValueList& values) { FKeys.Load(values); }

// By default every page is valid. An override fills msg and returns false to refuse; it runs from
// Validate, after the edits have been flushed.
bool TStdOrvaneForm::DoValidate(QString& msg)
{
    msg.clear();
    return true;
}

// Gives one name per line. The history command splits the same text again, so a name must not
// contain a line break.
QString TStdOrvaneForm::GetPropNamesStr()
{
    TStringList names;
    GetPropNames(names);
    return names.Text();
}

// Collects the values afresh at each call. FlushEdits is not called here but in Validate, so a
// host that wants pending edits included validates first.
QString TStdOrvaneForm::GetPropsStr()
{
    Zuutils::TStringValueList values;
    GetProps(values);
    return values.TakeText();
}

// Called from within SetProps, once for each notice. Empty text is dropped, so a page can pass its
// load message on without testing it, as the rule list page does.
void TStdOrvaneForm::ReportAfterLoad(const QString& text)
{
    if (!text.isEmpty())
        FAfterLoad << text;
}

// Hands the notices over and leaves the list empty, so a second call without a new load gives
// nothing.
QStringList TStdOrvaneForm::TakeAfterLoadReports() { return std::exchange(FAfterLoad, {}); }

// Notices of an earlier load are cleared before SetProps, not after, because SetProps itself adds
// those of this load. Any that were not taken by then are lost.
void TStdOrvaneForm::SetPropsStr(const QString& props)
{
    FAfterLoad.clear();
    Zuutils::TStringValueList values;
    values.SetText(props);
    SetProps(values);
}

// The order matters: the client object is stored first, so that GetClientObject already answers
// with it in the two later steps, and the references are initialised before a page's InternalInit
// runs.
void TStdOrvaneForm::Init(IClientObject* aObj)
{
    FObj = aObj;
    InitReferences(aObj);
    InternalInit(aObj);
}

// The returned pointer holds a reference of its own, so the object outlives the caller's use of
// it. Callers have to test it for null, as CMChanged and the history command do.
com::ComPtr<IClientObject> TStdOrvaneForm::GetClientObject() const { return com::ComPtr<IClientObject>(FObj); }

// Edits are flushed before the check so that DoValidate judges what the user has entered,
// including in the control that still has the focus. msg starts empty, so text from an earlier
// check cannot remain.
bool TStdOrvaneForm::Validate(QString& msg)
{
    msg.clear();
    FlushEdits();
    return DoValidate(msg);
}

// ----- focus and keys -----

void TStdOrvaneForm::SetFirst()
{
    // A null starting control asks for the first one in tab order. A page without any control that
    // takes the focus leaves the focus where it is.
    if (TWinControl* first = FindNextControl(nullptr, true, true, false))
        first->SetFocus();
}

void TStdOrvaneForm::SetLast()
{
    // The last control is reached by going one step back from the first, where the search wraps
    // round. With controls A, B and C, the focus goes to A and then back to C.
    TWinControl* first = FindNextControl(nullptr, true, true, false);
    if (!first)
        return;
    first->SetFocus();
    SelectNext(first, false, true);
}

// The page cannot turn to another page or close itself; it only tells the window it sits in. The
// message is sent and not posted, so the window has handled it when this returns.
void TStdOrvaneForm::SendToSite(UINT msg) { vcl::SendMessage(SiteWindow(), msg); }

// Tab and Shift+Tab move within the page until the search would wrap, and then turn the page.
// Other keys, and Tab with Ctrl or Alt, keep the base behaviour.
bool TStdOrvaneForm::CMDialogKey(Word key, TShiftState shift)
{
    if (key != VK_TAB || shift.Contains(ssAlt) || shift.Contains(ssCtrl))
        return TCustomForm::CMDialogKey(key, shift);
    const bool forward = !shift.Contains(ssShift);
    TWinControl* active = ActiveControl();
    TWinControl* next = FindNextControl(active, forward, true, false);
    if (next && active) {
        // Wrapping shows as an order that runs the wrong way. Going forward from order 5, a next
        // control at 6 is an ordinary move, while one at 0 means the end was passed. Equal orders,
        // as when the page has a single control, also count as the end.
        const int a = Zuutils::GetAbsoluteTabOrder(active);
        const int n = Zuutils::GetAbsoluteTabOrder(next);
        if (forward ? n > a : n < a)
            return TCustomForm::CMDialogKey(key, shift);
    }
    // Also reached when no control is active or none can be found, so Tab on a page with nothing
    // to focus still goes on to the neighbouring page.
    SendToSite(forward ? WM_PAGE_NEXT : WM_PAGE_PREV);
    return true;
}

// Enter acts as a forward step and Ctrl+Enter as a backward one, turning the page at the ends as
// Tab does. Shift+Enter is left to the control. The form sees the key before the focused control
// because key preview is switched on in the constructor.
void TStdOrvaneForm::ActiveFormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key != VK_RETURN || Shift.Contains(ssShift))
        return;
    const bool forward = !Shift.Contains(ssCtrl);
    TWinControl* active = ActiveControl();
    TWinControl* next = FindNextControl(active, forward, true, false);
    if (next && active && (forward ? next->TabOrder() > active->TabOrder() : next->TabOrder() < active->TabOrder())) {
        next->SetFocus();
        // Enter has also queued a character message. Removing it keeps the newly focused control
        // from receiving a carriage return meant for the one just left.
        KillPendingMessage(Handle(), WM_CHAR);
        return;
    }
    SendToSite(forward ? WM_PAGE_NEXT : WM_PAGE_PREV);
}

void TStdOrvaneForm::EscActionExecute(TObject*) { SendToSite(WM_PAGE_CLOSE); }

// ----- the client framework's services -----

void TStdOrvaneForm::InitReferences(IClientObject* aObj) { Stddoc_form::TStdDocForm::InitAllReferences(this, aObj); }

void TStdOrvaneForm::FlushEdits() { Client_utils::ComponentFlush(this); }

void TStdOrvaneForm::SetPageIdentity(const QString& unitName, const QString& className)
{
    FUnitName = unitName;
    FClassName = className;
}

// ----- edits and history -----

void TStdOrvaneForm::CMChanged(TControl* changed)
{
    // The base class handles the change first. Before Init has supplied a client object there is
    // nobody to tell, so changes made while the page is being built are not reported.
    TCustomForm::CMChanged(changed);
    com::ComPtr<IClientObject> obj = GetClientObject();
    if (!obj)
        return;
    // The handled flag the client object answers is not read.
    (void)Hostintf::NotifyEvent(
        obj.Get(), obj.Get(), evModified, com::OleVariant(int32_t(reinterpret_cast<intptr_t>(changed))));
}

// With no client object the name stays empty and the history check is still made; a negative
// answer ends the command.
void TStdOrvaneForm::actHistoryModifyExecute(TObject*)
{
    QString name;
    if (com::ComPtr<IClientObject> obj = GetClientObject())
        name = Hostintf::GetName(obj.Get());
    // Whether there is a history to show comes first; only then are the names asked.
    if (Historymodify_form::HistoryModify(name) < 0)
        return;
    TStringList names;
    names.SetText(GetPropNamesStr());
    Historymodify_form::HistoryModifyFormShow(StdOrvane_Form::HistoryRequestText(names.ToStringList()), Caption());
}

// ----- the page interfaces of the control object -----

namespace {

using com::BSTR;
using com::HRESULT;
using com::VARIANT_BOOL;

// COM's true is -1 and not 1, so a bool must be translated and cannot simply be cast.
VARIANT_BOOL VB(bool b) { return b ? com::VARIANT_TRUE : com::VARIANT_FALSE; }

// Has to be called inside SafeCall, so that a null out pointer reaches the COM caller as a result
// code and not as a C++ exception.
template <class P> void CheckOut(P* p)
{
    if (!p)
        throw com::EOleSysError(com::SysErrorMessage(com::E_POINTER), com::E_POINTER);
}
// Shared by the simple property getters. The pointer is checked before f runs, and *out is written
// only once f has returned, so a failing getter leaves the caller's variable alone.
template <class P, class F> HRESULT GetValue(P* out, F&& f)
{
    return com::SafeCall([&] {
        CheckOut(out);
        *out = f();
    });
}
// Detach gives the string to the caller, who must free it. What *out held before is overwritten
// without being freed, as is right for a pure out parameter; ValidateInto differs because its
// message goes both ways.
template <class F> HRESULT GetText(BSTR* out, F&& f)
{
    return com::SafeCall([&] {
        CheckOut(out);
        *out = com::WideString(f()).Detach();
    });
}

// Validate of both page interfaces: the message replaces what *msg held.
HRESULT ValidateInto(TStdOrvaneForm* page, BSTR* msg, VARIANT_BOOL* validated)
{
    return com::SafeCall([&] {
        // Both pointers are checked before anything happens, since Validate flushes edits and
        // should not do so for a call that cannot return its answer.
        CheckOut(msg);
        CheckOut(validated);
        QString m;
        const bool ok = page->Validate(m);
        com::WideString text(m);
        // Because the old string is freed here, the caller must pass either null or a valid BSTR
        // in *msg, not an uninitialised variable.
        std::swap(*msg, *text.Ref()); // what *msg held goes with `text`
        *validated = VB(ok);
    });
}

// Late binding. Each dual interface answers by name and by dispid from its own table,
// with the dispids of the type library; every entry calls the interface's own vtable
// method, so a late-bound call reads and writes exactly what an early-bound one does.
template <class I> const com::TDispatchTableBase& DispatchTableOf();
// Declared before TPageDispatch so that its calls bind to these specialisations. The definitions
// come further down, after the helper templates they use.
template <> const com::TDispatchTableBase& DispatchTableOf<IOrvane>();
template <> const com::TDispatchTableBase& DispatchTableOf<IStdOrvaneForm>();

// Gives both dual interfaces their four IDispatch methods, so the derived classes contain only the
// interface's own methods. The type parameter selects the table, which keeps equal dispids of the
// two interfaces apart: 201 is a size in one and visibility in the other.
template <class I> class TPageDispatch : public vcl::TDelegatingInterface<I> {
public:
    explicit TPageDispatch(TStdOrvaneForm* form) : vcl::TDelegatingInterface<I>(form), page_(form) { }
    // A count of zero tells callers that there is no type information to ask for, in agreement
    // with GetTypeInfo, which clears its pointer and answers E_NOTIMPL.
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
        return DispatchTableOf<I>().GetIDsOfNames(names, count, ids);
    }
    HRESULT Invoke(com::DISPID id, com::REFIID, com::LCID, com::WORD flags, com::DISPPARAMS* params,
        com::VARIANT* result, com::EXCEPINFO* excepInfo, com::UINT* argErr) override
    {
        return DispatchTableOf<I>().Invoke(static_cast<I*>(this), id, flags, params, result, excepInfo, argErr);
    }

protected:
    TStdOrvaneForm* page_;
};

// The form's font as an OLE font object: its name, size in points and styles, read
// from and written to the form's own font while the form lives.
class TFormFontDisp : public com::TDispatchObject<TFormFontDisp, com::IDispatch> {
public:
    explicit TFormFontDisp(TStdOrvaneForm* form) : widget_(form->Handle()), form_(form) { }
    static const com::TDispatchTable<TFormFontDisp>& DispatchTable();
    // Every access goes through this method, so a script that keeps the font object after the page
    // has closed gets an error and form_ is not touched.
    vcl::TFont& Font() const
    {
        if (!widget_)
            throw vcl::Exception(QStringLiteral("Страница, которой принадлежит шрифт, уже закрыта"));
        return form_->Font();
    }
    // Changes one style and keeps the others: with styles 5 and bit 4, off gives 5 & ~4 = 1, and
    // on gives 5 again.
    void SetStyleBit(uint8_t bit, bool on) const
    {
        vcl::TFont& f = Font();
        f.SetStyle(uint8_t(on ? (f.Style() | bit) : (f.Style() & ~bit)));
    }

private:
    // Qt sets this pointer to null when the form's widget is destroyed. The plain pointer below
    // cannot show that, so it may be used only after this one has been tested.
    QPointer<QWidget> widget_;
    TStdOrvaneForm* form_;
};

// The standard dispids of an OLE font object.
enum : com::DISPID {
    DISPID_FONT_NAME = 0,
    DISPID_FONT_SIZE = 2,
    DISPID_FONT_BOLD = 3,
    DISPID_FONT_ITALIC = 4,
    DISPID_FONT_UNDER = 5,
    DISPID_FONT_STRIKE = 6
};

const com::TDispatchTable<TFormFontDisp>& TFormFontDisp::DispatchTable()
{
    using T = TFormFontDisp;
    using com::TDispCall;
    // Built at the first call and then shared by all font objects, which is why each entry
    // receives the object as an argument and captures none.
    static const com::TDispatchTable<T> table = [] {
        com::TDispatchTable<T> t;
        t.Get(QStringLiteral("Name"), DISPID_FONT_NAME,
            [](T& f, TDispCall& c) { c.SetResult(com::OleVariant(f.Font().Name())); });
        t.Put(QStringLiteral("Name"), DISPID_FONT_NAME, [](T& f, TDispCall& c) { f.Font().SetName(c.ArgString(0)); });
        t.Get(QStringLiteral("Size"), DISPID_FONT_SIZE, [](T& f, TDispCall& c) {
            // A negative height is a pixel height: -20 gives 20 * 72 / 120 = 12 points. Otherwise
            // the font's own size is used.
            const vcl::TFont& font = f.Font();
            // A height in pixels reads as points at the designed 120 pixels per inch.
            const int points = font.Height() < 0 ? vcl::MulDiv(-font.Height(), 72, 120) : font.Size();
            c.SetResult(com::OleVariant(int32_t(points)));
        });
        t.Put(QStringLiteral("Size"), DISPID_FONT_SIZE, [](T& f, TDispCall& c) { f.Font().SetSize(c.ArgInt(0)); });
        const std::pair<const char*, std::pair<com::DISPID, uint8_t>> styles[]
            = {{"Bold", {DISPID_FONT_BOLD, vcl::fsBold}}, {"Italic", {DISPID_FONT_ITALIC, vcl::fsItalic}},
                {"Underline", {DISPID_FONT_UNDER, vcl::fsUnderline}},
                {"Strikethrough", {DISPID_FONT_STRIKE, vcl::fsStrikeOut}}};
        for (const auto& [name, s] : styles) {
            // Copied into a plain local because the lambdas capture it by value; they live on in
            // the table after the loop and its array are gone.
            const uint8_t bit = s.second;
            t.Get(QString::fromLatin1(name), s.first,
                [bit](T& f, TDispCall& c) { c.SetResult(com::OleVariant((f.Font().Style() & bit) != 0)); });
            t.Put(QString::fromLatin1(name), s.first, [bit](T& f, TDispCall& c) { f.SetStyleBit(bit, c.ArgBool(0)); });
        }
        return t;
    }();
    return table;
}

// Copies an OLE font object (any, through its dispids) into the form's font.
void AssignFont(TStdOrvaneForm* form, com::IDispatch* font)
{
    if (!font)
        throw com::EOleSysError(com::SysErrorMessage(com::E_POINTER), com::E_POINTER);
    // Reads through the dispatch interface only, so the source may be another page's font object
    // or one from a different library.
    auto get = [font](com::DISPID id) { return com::DispInvoke(font, id, com::DISPATCH_PROPERTYGET); };
    vcl::TFont& f = form->Font();
    f.SetName(get(DISPID_FONT_NAME).ToString());
    f.SetSize(get(DISPID_FONT_SIZE).ToInt());
    // The style starts from zero and is set once at the end, so a style the source font lacks is
    // removed from the form's font.
    uint8_t style = 0;
    if (get(DISPID_FONT_BOLD).ToBool())
        style |= vcl::fsBold;
    if (get(DISPID_FONT_ITALIC).ToBool())
        style |= vcl::fsItalic;
    if (get(DISPID_FONT_UNDER).ToBool())
        style |= vcl::fsUnderline;
    if (get(DISPID_FONT_STRIKE).ToBool())
        style |= vcl::fsStrikeOut;
    f.SetStyle(style);
}

// Each method only wraps the page's method of the same purpose in SafeCall, because no C++
// exception may cross a COM boundary. Behaviour belongs in the form, where direct C++ callers get
// it too.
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
    // Both sizes are clamped to 0..65535, so that a large width cannot spill into the height's
    // bits. A minimum of 488 by 400 gives 400 * 65536 + 488 = 26214888.
    HRESULT Get_ControlConstraints(int32_t* value) override
    {
        return com::SafeCall([&] {
            CheckOut(value);
            // The minimum size packed into the 32 bits: width in the low half, height in
            // the high half (a pointer would not fit in 64-bit processes).
            const vcl::TSizeConstraints c = page_->GetControlConstraints();
            *value = int32_t(
                (uint32_t(std::clamp(c.MinHeight, 0, 0xFFFF)) << 16) | uint32_t(std::clamp(c.MinWidth, 0, 0xFFFF)));
        });
    }
    HRESULT Validate(BSTR* msg, VARIANT_BOOL* validated) override { return ValidateInto(page_, msg, validated); }
    HRESULT Get_HideProp(VARIANT_BOOL* value) override
    {
        return GetValue(value, [&] { return VB(page_->HideProp()); });
    }
    // Anything other than VARIANT_FALSE counts as true, so a caller that passes 1 in place of -1
    // is understood. The other boolean setters follow the same rule.
    HRESULT Set_HideProp(VARIANT_BOOL value) override
    {
        return com::SafeCall([&] { page_->SetHideProp(value != com::VARIANT_FALSE); });
    }
};

// Exposes the form's general properties. It is also the object given to a caller that asks for
// plain IDispatch, so scripts that do not name an interface reach this table.
class TStdFormImpl : public TPageDispatch<IStdOrvaneForm> {
public:
    using TPageDispatch::TPageDispatch;
    HRESULT Get_Visible(VARIANT_BOOL* v) override
    {
        return GetValue(v, [&] { return VB(page_->Visible()); });
    }
    HRESULT Set_Visible(VARIANT_BOOL v) override
    {
        return com::SafeCall([&] { page_->SetVisible(v != com::VARIANT_FALSE); });
    }
    HRESULT Get_AutoScroll(VARIANT_BOOL* v) override
    {
        return GetValue(v, [&] { return VB(page_->AutoScroll()); });
    }
    HRESULT Set_AutoScroll(VARIANT_BOOL v) override
    {
        return com::SafeCall([&] { page_->SetAutoScroll(v != com::VARIANT_FALSE); });
    }
    HRESULT Get_AutoSize(VARIANT_BOOL* v) override
    {
        return GetValue(v, [&] { return VB(page_->AutoSize()); });
    }
    HRESULT Set_AutoSize(VARIANT_BOOL v) override
    {
        return com::SafeCall([&] { page_->SetAutoSize(v != com::VARIANT_FALSE); });
    }
    HRESULT Get_AxBorderStyle(int32_t* v) override
    {
        return GetValue(v, [&] { return int32_t(page_->AxBorderStyle()); });
    }
    HRESULT Set_AxBorderStyle(int32_t v) override
    {
        return com::SafeCall([&] {
            // Checked before the cast, since an enum value outside 0..3 would reach the form
            // without any named meaning.
            if (v < 0 || v > 3)
                throw com::EOleSysError(com::SysErrorMessage(com::E_INVALIDARG), com::E_INVALIDARG);
            page_->SetAxBorderStyle(vcl::TActiveFormBorderStyle(v));
        });
    }
    HRESULT Get_Caption(BSTR* v) override
    {
        return GetText(v, [&] { return page_->Caption(); });
    }
    HRESULT Set_Caption(BSTR v) override
    {
        return com::SafeCall([&] { page_->SetCaption(com::BstrToQString(v)); });
    }
    HRESULT Get_Color(uint32_t* v) override
    {
        return GetValue(v, [&] { return uint32_t(page_->Color()); });
    }
    HRESULT Set_Color(uint32_t v) override
    {
        return com::SafeCall([&] { page_->SetColor(vcl::TColor(v)); });
    }
    // Every read creates a new object, but all of them act on the same form font. The reference
    // added here belongs to the caller, who must release it.
    HRESULT Get_Font(com::IDispatch** v) override
    {
        return GetValue(v, [&] {
            auto* font = new TFormFontDisp(page_);
            font->AddRef();
            return static_cast<com::IDispatch*>(font);
        });
    }
    HRESULT Set_Font(com::IDispatch* v) override
    {
        return com::SafeCall([&] { AssignFont(page_, v); });
    }
    // The by-reference form receives a pointer to the interface pointer, so there are two nulls to
    // refuse: the outer one here and the inner one in AssignFont.
    HRESULT _Set_Font(com::IDispatch** v) override
    {
        return com::SafeCall([&] {
            CheckOut(v);
            AssignFont(page_, *v);
        });
    }
    HRESULT Get_KeyPreview(VARIANT_BOOL* v) override
    {
        return GetValue(v, [&] { return VB(page_->KeyPreview()); });
    }
    HRESULT Set_KeyPreview(VARIANT_BOOL v) override
    {
        return com::SafeCall([&] { page_->SetKeyPreview(v != com::VARIANT_FALSE); });
    }
    HRESULT Get_PixelsPerInch(int32_t* v) override
    {
        return GetValue(v, [&] { return int32_t(page_->PixelsPerInch()); });
    }
    HRESULT Set_PixelsPerInch(int32_t v) override
    {
        return com::SafeCall([&] { page_->SetPixelsPerInch(v); });
    }
    HRESULT Get_PrintScale(int32_t* v) override
    {
        return GetValue(v, [&] { return int32_t(page_->PrintScale()); });
    }
    HRESULT Set_PrintScale(int32_t v) override
    {
        return com::SafeCall([&] {
            // The same guard as for the border style, here with 0..2 as the accepted range.
            if (v < 0 || v > 2)
                throw com::EOleSysError(com::SysErrorMessage(com::E_INVALIDARG), com::E_INVALIDARG);
            page_->SetPrintScale(vcl::TPrintScale(v));
        });
    }
    HRESULT Get_Scaled(VARIANT_BOOL* v) override
    {
        return GetValue(v, [&] { return VB(page_->Scaled()); });
    }
    HRESULT Set_Scaled(VARIANT_BOOL v) override
    {
        return com::SafeCall([&] { page_->SetScaled(v != com::VARIANT_FALSE); });
    }
    HRESULT Get_Active(VARIANT_BOOL* v) override
    {
        return GetValue(v, [&] { return VB(page_->Active()); });
    }
    HRESULT Get_DropTarget(VARIANT_BOOL* v) override
    {
        return GetValue(v, [&] { return VB(page_->DropTarget()); });
    }
    HRESULT Set_DropTarget(VARIANT_BOOL v) override
    {
        return com::SafeCall([&] { page_->SetDropTarget(v != com::VARIANT_FALSE); });
    }
    HRESULT Get_HelpFile(BSTR* v) override
    {
        return GetText(v, [&] { return page_->HelpFile(); });
    }
    HRESULT Set_HelpFile(BSTR v) override
    {
        return com::SafeCall([&] { page_->SetHelpFile(com::BstrToQString(v)); });
    }
    HRESULT Get_ScreenSnap(VARIANT_BOOL* v) override
    {
        return GetValue(v, [&] { return VB(page_->ScreenSnap()); });
    }
    HRESULT Set_ScreenSnap(VARIANT_BOOL v) override
    {
        return com::SafeCall([&] { page_->SetScreenSnap(v != com::VARIANT_FALSE); });
    }
    HRESULT Get_SnapBuffer(int32_t* v) override
    {
        return GetValue(v, [&] { return int32_t(page_->SnapBuffer()); });
    }
    HRESULT Set_SnapBuffer(int32_t v) override
    {
        return com::SafeCall([&] { page_->SetSnapBuffer(v); });
    }
    HRESULT Get_DoubleBuffered(VARIANT_BOOL* v) override
    {
        return GetValue(v, [&] { return VB(page_->DoubleBuffered()); });
    }
    HRESULT Set_DoubleBuffered(VARIANT_BOOL v) override
    {
        return com::SafeCall([&] { page_->SetDoubleBuffered(v != com::VARIANT_FALSE); });
    }
    // A page aligns its controls through its layout, never disabled; it docks nothing.
    HRESULT Get_AlignDisabled(VARIANT_BOOL* v) override
    {
        return GetValue(v, [] { return com::VARIANT_FALSE; });
    }
    HRESULT Get_VisibleDockClientCount(int32_t* v) override
    {
        return GetValue(v, [] { return int32_t(0); });
    }
    HRESULT Get_Enabled(VARIANT_BOOL* v) override
    {
        return GetValue(v, [&] { return VB(page_->Enabled()); });
    }
    HRESULT Set_Enabled(VARIANT_BOOL v) override
    {
        return com::SafeCall([&] { page_->SetEnabled(v != com::VARIANT_FALSE); });
    }
    HRESULT Validate(BSTR* msg, VARIANT_BOOL* validated) override { return ValidateInto(page_, msg, validated); }
    HRESULT Get_IsCancel(VARIANT_BOOL* v) override
    {
        return GetValue(v, [&] { return VB(page_->IsCancel()); });
    }
};

// Lets C++ code in the same process get from a COM pointer to the form object itself. The pointer
// returned is not counted, so the caller must hold the page by other means while using it.
class TPageImpl : public vcl::TDelegatingInterface<IStdOrvanePage> {
public:
    explicit TPageImpl(TStdOrvaneForm* form) : vcl::TDelegatingInterface<IStdOrvanePage>(form), page_(form) { }
    TStdOrvaneForm* PageForm() override { return page_; }

private:
    TStdOrvaneForm* page_;
};

// ----- the dispatch tables -----

template <class I, class V, class F> V GetVia(I& i, F method)
{
    // The table entries turn a failed result code back into an exception here. Calling through a
    // member pointer still dispatches virtually, so the implementing class's method runs.
    V value{};
    com::OleCheck((i.*method)(&value));
    return value;
}

template <class I, class F> QString GetTextVia(I& i, F method)
{
    // The wrapper receives the string that the getter detached and frees it after the text has
    // been copied into the result.
    com::WideString text;
    com::OleCheck((i.*method)(text.Put()));
    return text;
}

template <class I, class F> void PutText(I& i, F method, const QString& s)
{
    // The temporary string lives until the whole expression ends, so the BSTR is valid during the
    // call; the method must not keep it.
    com::OleCheck((i.*method)(com::WideString(s).Get()));
}

// Validate by late binding: the message by reference, the flag as the result.
template <class I> void ValidateCall(I& i, com::TDispCall& call)
{
    // Starts as an empty wrapper because ValidateInto frees whatever the message variable held.
    // The caller's argument is written only after the call has succeeded.
    com::WideString msg;
    VARIANT_BOOL ok = com::VARIANT_FALSE;
    com::OleCheck(i.Validate(msg.Put(), &ok));
    call.SetRefString(0, msg);
    call.SetResult(com::OleVariant(ok != com::VARIANT_FALSE));
}

// Registers a getter and, when put is not null, a setter under the same name and dispid. Passing
// null makes the property read-only, as for Active and IsCancel.
template <class I>
void BoolProperty(com::TDispatchTable<I>& t, const QString& name, com::DISPID id, HRESULT (I::*get)(VARIANT_BOOL*),
    HRESULT (I::*put)(VARIANT_BOOL))
{
    t.Get(name, id, [get](I& i, com::TDispCall& c) {
        c.SetResult(com::OleVariant(GetVia<I, VARIANT_BOOL>(i, get) != com::VARIANT_FALSE));
    });
    if (put)
        t.Put(name, id, [put](I& i, com::TDispCall& c) { com::OleCheck((i.*put)(VB(c.ArgBool(0)))); });
}

// Same pattern as BoolProperty. Values leave as 32-bit integers and are cast back to V on the way
// in; range checks are left to the interface's setter.
template <class I, class V>
void IntProperty(
    com::TDispatchTable<I>& t, const QString& name, com::DISPID id, HRESULT (I::*get)(V*), HRESULT (I::*put)(V))
{
    t.Get(name, id, [get](I& i, com::TDispCall& c) { c.SetResult(com::OleVariant(int32_t(GetVia<I, V>(i, get)))); });
    if (put)
        t.Put(name, id, [put](I& i, com::TDispCall& c) { com::OleCheck((i.*put)(V(c.ArgInt(0)))); });
}

// Unlike the two helpers above, this one has no read-only form: both method pointers are required.
template <class I>
void TextProperty(
    com::TDispatchTable<I>& t, const QString& name, com::DISPID id, HRESULT (I::*get)(BSTR*), HRESULT (I::*put)(BSTR))
{
    t.Get(name, id, [get](I& i, com::TDispCall& c) { c.SetResult(com::OleVariant(GetTextVia(i, get))); });
    t.Put(name, id, [put](I& i, com::TDispCall& c) { PutText(i, put, c.ArgString(0)); });
}

template <> const com::TDispatchTableBase& DispatchTableOf<IOrvane>()
{
    using I = IOrvane;
    using com::TDispCall;
    // Built once and shared by all pages. The dispids are a contract with callers that stored
    // them, so an existing number must not change; they follow no order, as Init with 18 shows.
    static const com::TDispatchTable<I> table = [] {
        com::TDispatchTable<I> t;
        t.Method(QStringLiteral("SetFirst"), 1, 0, [](I& i, TDispCall&) { com::OleCheck(i.SetFirst()); });
        t.Method(QStringLiteral("GetPropNamesStr"), 2, 0,
            [](I& i, TDispCall& c) { c.SetResult(com::OleVariant(GetTextVia(i, &I::GetPropNamesStr))); });
        t.Method(QStringLiteral("GetPropsStr"), 3, 0,
            [](I& i, TDispCall& c) { c.SetResult(com::OleVariant(GetTextVia(i, &I::GetPropsStr))); });
        t.Method(QStringLiteral("SetPropsStr"), 4, 1,
            [](I& i, TDispCall& c) { PutText(i, &I::SetPropsStr, c.ArgString(0)); });
        t.Method(QStringLiteral("Init"), 18, 1, [](I& i, TDispCall& c) {
            com::ComPtr<IClientObject> obj;
            // If no object is given, obj stays null and Init is still called, just as an
            // early-bound call with a null pointer would be.
            if (com::ComPtr<com::IUnknown> u = c.ArgUnknown(0))
                obj = u.As<IClientObject>();
            com::OleCheck(i.Init(obj.Get()));
        });
        t.Method(QStringLiteral("SetLast"), 5, 0, [](I& i, TDispCall&) { com::OleCheck(i.SetLast()); });
        IntProperty<I, int32_t>(t, QStringLiteral("ControlConstraints"), 201, &I::Get_ControlConstraints, nullptr);
        t.Method(QStringLiteral("Validate"), 202, 1, [](I& i, TDispCall& c) { ValidateCall(i, c); });
        BoolProperty<I>(t, QStringLiteral("HideProp"), 10, &I::Get_HideProp, &I::Set_HideProp);
        return t;
    }();
    return table;
}

template <> const com::TDispatchTableBase& DispatchTableOf<IStdOrvaneForm>()
{
    using I = IStdOrvaneForm;
    using com::TDispCall;
    // The negative ids are the stock property ids of OLE controls, which hosts look up by number;
    // the positive ones are this interface's own. Validate is 217 here and 202 in the other table,
    // so ids cannot be carried from one to the other.
    static const com::TDispatchTable<I> table = [] {
        com::TDispatchTable<I> t;
        BoolProperty<I>(t, QStringLiteral("Visible"), 201, &I::Get_Visible, &I::Set_Visible);
        BoolProperty<I>(t, QStringLiteral("AutoScroll"), 202, &I::Get_AutoScroll, &I::Set_AutoScroll);
        BoolProperty<I>(t, QStringLiteral("AutoSize"), 203, &I::Get_AutoSize, &I::Set_AutoSize);
        IntProperty<I, int32_t>(t, QStringLiteral("AxBorderStyle"), 204, &I::Get_AxBorderStyle, &I::Set_AxBorderStyle);
        TextProperty<I>(t, QStringLiteral("Caption"), -518, &I::Get_Caption, &I::Set_Caption);
        // The colour is unsigned in the interface but travels as a signed 32-bit value with its
        // bits unchanged: 0xFF00000F goes out as -16777201 and the setter's cast restores it.
        t.Get(QStringLiteral("Color"), -501,
            [](I& i, TDispCall& c) { c.SetResult(com::OleVariant(int32_t(GetVia<I, uint32_t>(i, &I::Get_Color)))); });
        t.Put(QStringLiteral("Color"), -501,
            [](I& i, TDispCall& c) { com::OleCheck(i.Set_Color(uint32_t(c.ArgInt(0)))); });
        t.Get(QStringLiteral("Font"), -512, [](I& i, TDispCall& c) {
            // Takes over the reference that Get_Font added for its caller and releases it when the
            // entry ends.
            com::ComPtr<com::IDispatch> font;
            com::OleCheck(i.Get_Font(font.Put()));
            c.SetResult(com::OleVariant(font.Get()));
        });
        // Put and put-by-reference both copy the font given into the form's.
        t.Put(QStringLiteral("Font"), -512, [](I& i, TDispCall& c) {
            com::ComPtr<com::IDispatch> font = c.ArgDispatch(0);
            com::OleCheck(i.Set_Font(font.Get()));
        });
        BoolProperty<I>(t, QStringLiteral("KeyPreview"), 205, &I::Get_KeyPreview, &I::Set_KeyPreview);
        IntProperty<I, int32_t>(t, QStringLiteral("PixelsPerInch"), 206, &I::Get_PixelsPerInch, &I::Set_PixelsPerInch);
        IntProperty<I, int32_t>(t, QStringLiteral("PrintScale"), 207, &I::Get_PrintScale, &I::Set_PrintScale);
        BoolProperty<I>(t, QStringLiteral("Scaled"), 208, &I::Get_Scaled, &I::Set_Scaled);
        BoolProperty<I>(t, QStringLiteral("Active"), 209, &I::Get_Active, nullptr);
        BoolProperty<I>(t, QStringLiteral("DropTarget"), 210, &I::Get_DropTarget, &I::Set_DropTarget);
        TextProperty<I>(t, QStringLiteral("HelpFile"), 211, &I::Get_HelpFile, &I::Set_HelpFile);
        BoolProperty<I>(t, QStringLiteral("ScreenSnap"), 212, &I::Get_ScreenSnap, &I::Set_ScreenSnap);
        IntProperty<I, int32_t>(t, QStringLiteral("SnapBuffer"), 213, &I::Get_SnapBuffer, &I::Set_SnapBuffer);
        BoolProperty<I>(t, QStringLiteral("DoubleBuffered"), 214, &I::Get_DoubleBuffered, &I::Set_DoubleBuffered);
        BoolProperty<I>(t, QStringLiteral("AlignDisabled"), 215, &I::Get_AlignDisabled, nullptr);
        IntProperty<I, int32_t>(
            t, QStringLiteral("VisibleDockClientCount"), 216, &I::Get_VisibleDockClientCount, nullptr);
        BoolProperty<I>(t, QStringLiteral("Enabled"), -514, &I::Get_Enabled, &I::Set_Enabled);
        t.Method(QStringLiteral("Validate"), 217, 1, [](I& i, TDispCall& c) { ValidateCall(i, c); });
        BoolProperty<I>(t, QStringLiteral("IsCancel"), 218, &I::Get_IsCancel, nullptr);
        return t;
    }();
    return table;
}

} // namespace

// Passes the framework's notifications on to the page's virtual NotifyEvent, where the rule list
// page, for example, picks out the ones for its list.
class TNotifyImpl : public vcl::TDelegatingInterface<INotifyHandler> {
public:
    explicit TNotifyImpl(TStdOrvaneForm* form) : vcl::TDelegatingInterface<INotifyHandler>(form), page_(form) { }
    HRESULT NotifyEvent(IClientObject* sender, uint32_t eventNo, com::VARIANT params, VARIANT_BOOL* handled) override
    {
        return com::SafeCall([&] {
            // The flag goes both ways: it starts from the caller's value, so an earlier handler's
            // answer is kept unless the page changes it. A null pointer is allowed and counts as
            // not handled.
            bool h = handled && *handled != com::VARIANT_FALSE;
            page_->NotifyEvent(sender, eventNo, com::OleVariant(params), h);
            if (handled)
                *handled = VB(h);
        });
    }

private:
    TStdOrvaneForm* page_;
};

// Holds one object for each interface, as members, so they share the form's lifetime and are not
// created per query.
struct TStdOrvaneForm::TInterfaces {
    // The control's outer unknown is passed as a lambda, so that it can be asked for when needed
    // and not while the form is still being constructed.
    explicit TInterfaces(TStdOrvaneForm* form)
        : orvane(form), stdForm(form), page(form), notify(form), points([form] { return form->ControlUnknown(); })
    {
        // Single allows one sink at a time. Disconnection is passed on as null, which makes
        // EventSinkChanged drop the reference it holds.
        points.Add(IID_IStdOrvaneFormEvents, com::TConnectionKind::Single,
            [form](com::IUnknown* sink, bool connecting) { form->EventSinkChanged(connecting ? sink : nullptr); });
    }
    TOrvaneImpl orvane;
    TStdFormImpl stdForm;
    TPageImpl page;
    TNotifyImpl notify;
    com::TConnectionPointContainer points;
};

// Placed after TInterfaces because creating the object needs the complete type; the form's
// destructor, which destroys it, follows for the same reason.
std::unique_ptr<TStdOrvaneForm::TInterfaces> TStdOrvaneForm::MakeInterfaces(TStdOrvaneForm* form)
{
    return std::make_unique<TInterfaces>(form);
}

TStdOrvaneForm::~TStdOrvaneForm()
{
    // By now the derived page's own members are gone and virtual calls reach this class's
    // versions, so a sink must not expect the page's values during this event.
    FireEvent(DISPID_OnDestroy);
    // The sink is released before the base class is torn down, so that nothing raised later
    // reaches the host.
    FEvents.Reset();
}

// Answers for the interfaces the form adds to the control. The result pointer is cleared first, so
// that every refusal leaves null in it, as COM requires.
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
    // Covers unknown ids and also INotifyHandler on a page whose HandlesNotifications is false, so
    // a host can tell from the query alone whether the page wants notifications.
    if (!p)
        return com::E_NOINTERFACE;
    // This reference belongs to the caller, who releases it through the interface pointer
    // received.
    p->AddRef();
    *ppv = p;
    return com::S_OK;
}
