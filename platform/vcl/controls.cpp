#include "platform/vcl/controls.h"

#include "platform/rtl/sysutils.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/builderbox.h"
#include "platform/vcl/forms.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace vcl {

namespace {

// The character of the key press being handled, until the control and the form had it.
struct PendingChar {
    QWidget* target = nullptr;
    bool killed = false;
};
thread_local PendingChar* g_pendingChar = nullptr;
// Set while a replaced character is delivered, so it does not run the handlers again.
thread_local bool g_deliveringReplacement = false;
// The key event last handled and its target: an ignored key event climbs to the
// parents, and each parent's hook must not handle it again.
thread_local const QEvent* g_lastKeyEvent = nullptr;
thread_local QPointer<QWidget> g_lastKeyTarget;
// The parent a control being made puts its window into (TCreateIn), and the one a
// window was made in, until the control's constructor has seen it.
thread_local QWidget* g_creationParent = nullptr;
thread_local QWidget* g_createdIn = nullptr;

TMouseButton ButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

TShiftState MouseShift(const QMouseEvent* e)
{
    TShiftState s = ShiftStateOf(e->modifiers());
    if (e->buttons() & Qt::LeftButton)
        s = s | ssLeft;
    if (e->buttons() & Qt::RightButton)
        s = s | ssRight;
    if (e->buttons() & Qt::MiddleButton)
        s = s | ssMiddle;
    return s;
}

// The form around a form that sits inside another window (a page in its host).
TCustomForm* OuterForm(TCustomForm* form)
{
    if (!form || !form->Handle())
        return nullptr;
    QWidget* outer = form->Handle()->parentWidget();
    TControl* c = outer ? TControl::FromWidget(outer) : nullptr;
    return c ? GetParentForm(c) : nullptr;
}

bool HandleKeyPress(TWinControl* control, QWidget* watched, QKeyEvent* e)
{
    if (g_deliveringReplacement)
        return false;
    if (g_lastKeyEvent == e && g_lastKeyTarget && watched != g_lastKeyTarget && watched->isAncestorOf(g_lastKeyTarget))
        return false;
    g_lastKeyEvent = e;
    g_lastKeyTarget = watched;

    const Word vk = VirtualKeyOf(e);
    TShiftState shift = ShiftStateOf(e->modifiers());
    if (e->key() == Qt::Key_Backtab)
        shift = shift | ssShift;
    QPointer<QWidget> guard(watched);
    TCustomForm* form = GetParentForm(control);
    // Tab, Enter in the settings tree and the other keys that move the focus do it
    // here, not through Qt: the window is told that the keyboard moved it, so the style
    // draws the focus frame of check boxes, buttons and tabs, as the class library
    // shows its focus cues once the keyboard is used to move around.
    struct TKeyboardCue {
        QWidget* before;
        ~TKeyboardCue()
        {
            QWidget* after = QApplication::focusWidget();
            if (after && after != before)
                after->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        }
    } cue{QApplication::focusWidget()};

    // 1. Shortcuts of the form's action lists, then of the windows around it.
    if (vk != 0)
        for (TCustomForm* f = form; f; f = OuterForm(f))
            if (f->IsShortCut(vk, shift))
                return true;
    if (!guard)
        return true;

    // 2. Dialog keys the control does not want go to the form.
    if ((vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) && !control->WantsKey(vk, shift) && form
        && form->CMDialogKey(vk, shift))
        return true;
    if (!guard)
        return true;

    // 3. Key down: the form first when it previews keys, then the control.
    PendingChar pending{watched, false};
    struct Restore {
        PendingChar* saved = g_pendingChar;
        ~Restore() { g_pendingChar = saved; }
    } restore;
    g_pendingChar = &pending;
    Word key = vk;
    if (form && form->KeyPreview() && form != control)
        form->DoKeyDown(key, shift);
    if (key != 0 && guard && !control->Destroying())
        control->DoKeyDown(key, shift);
    const bool downSwallowed = vk != 0 && key == 0;

    // 4. The character: the form first when it previews keys, then the control.
    const QString text = e->text();
    QChar ch = text.size() == 1 ? text[0] : QChar();
    bool charChanged = false;
    if (!ch.isNull() && !pending.killed && guard) {
        QChar c = ch;
        if (form && form->KeyPreview() && form != control)
            form->DoKeyPress(c);
        if (!c.isNull() && guard && !control->Destroying())
            control->DoKeyPress(c);
        charChanged = c != ch;
        ch = c;
    }
    if (pending.killed && !ch.isNull()) {
        ch = QChar();
        charChanged = true;
    }
    if (!guard)
        return true;
    if (!downSwallowed && !charChanged)
        return false;
    if (!ch.isNull()) {
        QKeyEvent replacement(QEvent::KeyPress, charChanged ? Qt::Key_unknown : e->key(), e->modifiers(), QString(ch));
        struct Flag {
            Flag() { g_deliveringReplacement = true; }
            ~Flag() { g_deliveringReplacement = false; }
        } flag;
        QCoreApplication::sendEvent(watched, &replacement);
    }
    return true;
}
} // namespace

namespace detail {

// Which control a widget is the window of, and which controls see the events of the
// widgets they hook besides their own; one event filter object serves every control.
// The entries are checked against the control's widget before use: a widget Qt frees
// with a foreign parent leaves its entry behind until its control goes.
//
// A control's own window is watched by the application's filter while controls exist
// (a filter installed on a widget costs Qt a block of extra data for every one of a
// window's thousands of widgets): it comes before the filters of the widget, as the
// filter installed with the control came before any installed by the widget's own
// class. A widget hooked by a control (or its own, hooked again) gets the filter
// installed on it, which then sees its events for the hooks and for its own control,
// in the order the filters of the widget have.
class ControlHook : public QObject {
public:
    static ControlHook& Instance()
    {
        static QPointer<ControlHook> hook;
        if (!hook)
            hook = new ControlHook(QCoreApplication::instance());
        return *hook;
    }

    // The application's filter, installed while any control has a window.
    static ControlHook& Application()
    {
        static QPointer<ControlHook> hook;
        if (!hook) {
            hook = new ControlHook(QCoreApplication::instance());
            hook->application_ = true;
        }
        return *hook;
    }

    static void Watch(bool on)
    {
        ControlHook& app = Application();
        if (app.watching_ == on)
            return;
        app.watching_ = on;
        if (on)
            QCoreApplication::instance()->installEventFilter(&app);
        else
            QCoreApplication::instance()->removeEventFilter(&app);
    }

    // Kept to the end of the process: controls may outlive the statics of this file.
    static QHash<const QObject*, TControl*>& Owners()
    {
        static auto* owners = new QHash<const QObject*, TControl*>;
        return *owners;
    }

    // A widget of another control's window (a viewport, an inner edit) and the control
    // that hooked it.
    struct TExtra {
        TControl* control;
        QPointer<QWidget> widget;
    };
    static QMultiHash<const QObject*, TExtra>& Extras()
    {
        static auto* extras = new QMultiHash<const QObject*, TExtra>;
        return *extras;
    }

    static void Attach(TControl* control, QWidget* widget)
    {
        Owners().insert(widget, control);
        // Hooks of a widget that had the address before are stale.
        Extras().remove(widget);
        Watch(true);
    }

    static void Hook(TControl* control, QWidget* widget)
    {
        QMultiHash<const QObject*, TExtra>& extras = Extras();
        for (auto it = extras.find(widget); it != extras.end() && it.key() == widget;)
            it = it->widget.data() == widget ? std::next(it) : extras.erase(it);
        extras.insert(widget, TExtra{control, widget});
        // Installed again, the filter comes first, as a filter installed last does.
        widget->installEventFilter(&Instance());
    }

    static void Detach(TControl* control, const QWidget* widget, bool hooked)
    {
        auto& owners = Owners();
        if (widget) {
            auto it = owners.find(widget);
            if (it != owners.end() && it.value() == control)
                owners.erase(it);
        } else {
            // The widget went first (a foreign parent freed it): found by its control.
            for (auto it = owners.begin(); it != owners.end();)
                it = it.value() == control ? owners.erase(it) : std::next(it);
        }
        if (owners.isEmpty())
            Watch(false);
        if (!hooked)
            return;
        QMultiHash<const QObject*, TExtra>& extras = Extras();
        for (auto it = extras.begin(); it != extras.end();)
            it = it->control == control ? extras.erase(it) : std::next(it);
    }

    static TControl* OwnerOf(const QWidget* widget)
    {
        TControl* c = Owners().value(widget);
        return c && c->widget_.data() == widget ? c : nullptr;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every event of every object passes here: those no control acts on leave first.
        if (IsBuildNotice(event->type()) || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (application_) {
            TControl* own = OwnerOf(w);
            if (!own || FilteredOnWidget(own, w))
                return false;
            bool result = false;
            SafeCall([&] { result = Filter(own, w, event); });
            return result;
        }
        // The controls that hooked the widget, the latest first, then its own control;
        // taken first, as a handler may free controls.
        TControl* controls[8];
        int count = 0;
        const QMultiHash<const QObject*, TExtra>& extras = Extras();
        if (!extras.isEmpty())
            for (auto it = extras.find(watched); it != extras.end() && it.key() == watched && count < 7; ++it)
                if (it->widget.data() == w)
                    controls[count++] = it->control;
        if (TControl* own = OwnerOf(w); own && (count > 0 || own->hooksOwn_))
            controls[count++] = own;
        if (count == 0)
            return false;
        if (count == 1) {
            bool result = false;
            SafeCall([&] { result = Filter(controls[0], w, event); });
            return result;
        }
        // A handler may free the widget or the controls after it.
        QPointer<QWidget> guard(w);
        for (int i = 0; i < count; ++i) {
            TControl* c = controls[i];
            if (i > 0 && (!guard || !Alive(c, w)))
                return !guard;
            bool result = false;
            SafeCall([&] { result = Filter(c, w, event); });
            if (result)
                return true;
        }
        return false;
    }

private:
    using QObject::QObject;

    // The notices Qt sends by the thousand while a window is made and put together
    // (children added and polished, parents changed, states propagated to children): no
    // control acts on them, and a window opening sends tens of thousands of them.
    static bool IsBuildNotice(QEvent::Type type)
    {
        switch (type) {
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
        case QEvent::ChildRemoved:
        case QEvent::Polish:
        case QEvent::PolishRequest:
        case QEvent::Create:
        case QEvent::Destroy:
        case QEvent::ParentChange:
        case QEvent::ParentAboutToChange:
        case QEvent::ThreadChange:
        case QEvent::DynamicPropertyChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
        case QEvent::MouseTrackingChange:
        case QEvent::AcceptDropsChange:
        case QEvent::ToolTipChange:
        case QEvent::CursorChange:
        case QEvent::ContentsRectChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ZOrderChange:
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
            return true;
        default:
            return false;
        }
    }

    // The widget's own filter sees its events for its control: the control hooked its
    // own window again, or other controls hook it.
    static bool FilteredOnWidget(const TControl* own, const QWidget* widget)
    {
        if (own->hooksOwn_)
            return true;
        const QMultiHash<const QObject*, TExtra>& extras = Extras();
        if (!extras.isEmpty())
            for (auto it = extras.find(widget); it != extras.end() && it.key() == widget; ++it)
                if (it->widget.data() == widget)
                    return true;
        return false;
    }

    bool application_ = false;
    bool watching_ = false;

    // The control still sees the widget (a handler before it may have freed it).
    static bool Alive(TControl* control, const QWidget* widget)
    {
        if (OwnerOf(widget) == control)
            return true;
        const QMultiHash<const QObject*, TExtra>& extras = Extras();
        for (auto it = extras.find(widget); it != extras.end() && it.key() == widget; ++it)
            if (it->control == control)
                return true;
        return false;
    }

    static bool Filter(TControl* c, QWidget* w, QEvent* event)
    {
        if (c->Destroying())
            return false;
        if (c->PreviewEvent(w, event))
            return true;
        auto* wc = c->IsWinControl() ? static_cast<TWinControl*>(c) : nullptr;
        switch (event->type()) {
        case QEvent::FocusIn:
            if (wc) {
                if (TCustomForm* form = GetParentForm(wc))
                    form->FocusChanged(wc);
            }
            break;
        case QEvent::KeyPress:
            if (wc)
                return HandleKeyPress(wc, w, static_cast<QKeyEvent*>(event));
            break;
        case QEvent::KeyRelease:
            if (wc && !g_deliveringReplacement) {
                auto* ke = static_cast<QKeyEvent*>(event);
                Word key = VirtualKeyOf(ke);
                TShiftState shift = ShiftStateOf(ke->modifiers());
                TCustomForm* form = GetParentForm(wc);
                if (form && form->KeyPreview() && form != wc)
                    form->DoKeyUp(key, shift);
                if (key != 0)
                    wc->DoKeyUp(key, shift);
            }
            break;
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            const QPoint p = me->position().toPoint();
            c->DoMouseDown(ButtonOf(me->button()), MouseShift(me), p.x(), p.y());
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            const QPoint p = me->position().toPoint();
            c->DoMouseUp(ButtonOf(me->button()), MouseShift(me), p.x(), p.y());
            // A click on a form's own surface is the form's click.
            if (me->button() == Qt::LeftButton && w == c->Handle() && dynamic_cast<TCustomForm*>(c))
                c->Click();
            break;
        }
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (w == c->Handle())
                if (auto* form = dynamic_cast<TCustomForm*>(c)) {
                    const TNotifyEvent& e
                        = event->type() == QEvent::WindowActivate ? form->OnActivate : form->OnDeactivate;
                    if (e)
                        e(form);
                }
            break;
        case QEvent::Paint:
            if (w == c->Handle())
                if (auto* form = dynamic_cast<TCustomForm*>(c); form && form->OnPaint)
                    form->OnPaint(form);
            break;
        case QEvent::MouseButtonDblClick:
            c->DblClick();
            break;
        case QEvent::Wheel: {
            // The wheel goes to the focused window only: an unfocused list or spin box
            // must not change its value while the user scrolls the page past it.
            QWidget* valueWidget = w;
            if (!qobject_cast<QComboBox*>(valueWidget) && !qobject_cast<QAbstractSpinBox*>(valueWidget))
                valueWidget = w->parentWidget();
            if (valueWidget && (qobject_cast<QComboBox*>(valueWidget) || qobject_cast<QAbstractSpinBox*>(valueWidget))
                && !valueWidget->hasFocus() && !w->hasFocus()) {
                event->ignore(); // the scroll box around takes it
                return true;
            }
            auto* we = static_cast<QWheelEvent*>(event);
            const QPoint p = we->position().toPoint();
            if (c->DoMouseWheel(ShiftStateOf(we->modifiers()), we->angleDelta().y(), p.x(), p.y()))
                return true;
            break;
        }
        case QEvent::ContextMenu:
            if (TPopupMenu* menu = c->PopupMenu()) {
                auto* ce = static_cast<QContextMenuEvent*>(event);
                menu->SetPopupComponent(c);
                menu->Popup(ce->globalPos().x(), ce->globalPos().y());
                return true;
            }
            break;
        case QEvent::Close:
            if (w == c->Handle()) {
                if (auto* form = dynamic_cast<TCustomForm*>(c)) {
                    if (!form->CloseRequested()) {
                        event->ignore();
                        return true;
                    }
                }
            }
            break;
        default:
            if (event->type() == TWindowMessageEvent::Type() && w == c->Handle()) {
                auto* me = static_cast<TWindowMessageEvent*>(event);
                c->WndProc(me->Message);
                return true;
            }
            break;
        }
        return false;
    }
};

} // namespace detail

QEvent::Type TWindowMessageEvent::Type()
{
    static const int type = QEvent::registerEventType();
    return QEvent::Type(type);
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* AOwner, QWidget* widget) : TComponent(AOwner), widget_(widget)
{
    detail::ControlHook::Attach(this, widget);
    bornInParent_ = g_createdIn && widget->parentWidget() == g_createdIn;
    g_createdIn = nullptr;
    g_creationParent = nullptr;
}

TControl::TExtra& TControl::Extra()
{
    if (!extra_)
        extra_ = std::make_unique<TExtra>();
    return *extra_;
}

TFont& TControl::Font()
{
    TExtra& extra = Extra();
    if (!extra.font) {
        extra.font = std::make_unique<TFont>();
        extra.font->OnChange = [this] {
            parentFont_ = false;
            ApplyFont();
        };
    }
    return *extra.font;
}

TControl::~TControl()
{
    BeginDestroy();
    detail::ControlHook::Detach(this, widget_.data(), hooksOthers_);
    if (TCustomForm* form = GetParentForm(this))
        form->ControlDestroyed(this);
    if (TAction* action = Action())
        action->RemoveClient(this);
    if (parent_)
        parent_->RemoveControl(this);
    if (widget_)
        delete widget_.data();
}

TControl* TControl::FromWidget(const QWidget* widget, bool exact)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (TControl* c = detail::ControlHook::OwnerOf(w))
            return c;
        if (exact)
            break;
    }
    return nullptr;
}

void TControl::HookWidget(QWidget* widget)
{
    if (!widget || !widget_)
        return;
    if (widget == widget_.data()) {
        // Its own window: the filter comes first again, as it would installed anew.
        hooksOwn_ = true;
        widget->installEventFilter(&detail::ControlHook::Instance());
        return;
    }
    hooksOthers_ = true;
    detail::ControlHook::Hook(this, widget);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_)
        return;
    const bool bornIn = std::exchange(bornInParent_, false);
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = nullptr;
    if (parent) {
        parent->InsertControl(this);
        parent_ = parent;
        if (widget_) {
            // Made inside it (TCreateIn), it is where Qt would put it.
            QWidget* into = parent->ChildWindowParent(this);
            if (!bornIn || widget_->parentWidget() != into)
                widget_->setParent(into);
            // Put into a parent that is not shown, a widget not hidden on purpose shows
            // with it: telling it now would lay out and polish a page still being built.
            if (widget_->isHidden() == visible_)
                widget_->setVisible(visible_);
        }
    } else if (widget_) {
        widget_->setParent(nullptr);
    }
}

void TControl::SetEnabled(bool value)
{
    enabled_ = value;
    if (widget_)
        widget_->setEnabled(value);
}

void TControl::SetVisible(bool value)
{
    visible_ = value;
    // A control without a parent window is only marked; showing it would open a window.
    // Made inside its coming parent, it is marked too until it gets it.
    if (!widget_ || !((widget_->parentWidget() && !bornInParent_) || dynamic_cast<TCustomForm*>(this)))
        return;
    // A window inside a parent that is not hidden shows with the parent already: telling
    // Qt again would only polish it now, while the parent (a page not on screen) is not
    // shown yet.
    if (value && !widget_->isWindow() && !widget_->isHidden())
        return;
    widget_->setVisible(value);
}

bool TControl::Showing() const { return widget_ && widget_->isVisible(); }

void TControl::SetHint(const QString& hint)
{
    if (extra_ || !hint.isEmpty())
        Extra().hint = hint;
    // The tip it has already is not set again (Qt tells the widget of every change).
    if (widget_)
        if (const QString tip = showHint_ ? hint : QString(); tip != widget_->toolTip())
            widget_->setToolTip(tip);
}

void TControl::SetShowHint(bool value)
{
    showHint_ = value;
    SetHint(Hint());
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    QWidget* w = ColorWidget();
    if (!w)
        return;
    QPalette pal = w->palette();
    const QColor c = ColorToQColor(color);
    if (c.isValid()) {
        pal.setColor(ColorRole(), c);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}

void TControl::SetParentFont(bool value)
{
    parentFont_ = value;
    ApplyFont();
}

void TControl::ApplyFont()
{
    if (!widget_)
        return;
    if (parentFont_) {
        widget_->setFont(QFont());
        widget_->setAttribute(Qt::WA_SetFont, false);
        return;
    }
    const TFont& font = Font();
    widget_->setFont(font.ToQFont());
    if (font.Color() != clWindowText) {
        QPalette pal = widget_->palette();
        pal.setColor(QPalette::WindowText, ColorToQColor(font.Color()));
        pal.setColor(QPalette::Text, ColorToQColor(font.Color()));
        widget_->setPalette(pal);
    }
}

int TControl::Left() const { return widget_ ? widget_->x() : 0; }
int TControl::Top() const { return widget_ ? widget_->y() : 0; }
int TControl::Width() const { return widget_ ? widget_->width() : 0; }
int TControl::Height() const { return widget_ ? widget_->height() : 0; }
int TControl::ClientWidth() const { return widget_ ? widget_->contentsRect().width() : 0; }
int TControl::ClientHeight() const { return widget_ ? widget_->contentsRect().height() : 0; }

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (!widget_)
        return;
    // A window sized from code keeps the place the window system (or its centring)
    // gives it: Qt takes any geometry set on a window as a place the program chose,
    // and a window "placed" at 0,0 that way opens with its title bar off the screen.
    if (widget_->isWindow() && left == widget_->x() && top == widget_->y() && !widget_->testAttribute(Qt::WA_Moved)) {
        widget_->resize(std::max(0, width), std::max(0, height));
        return;
    }
    widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TControl::SetClientWidth(int v)
{
    if (widget_)
        SetWidth(v + widget_->width() - widget_->contentsRect().width());
}

void TControl::SetClientHeight(int v)
{
    if (widget_)
        SetHeight(v + widget_->height() - widget_->contentsRect().height());
}

void TControl::SetConstraints(const TSizeConstraints& c)
{
    Extra().constraints = c;
    if (!widget_)
        return;
    widget_->setMinimumSize(c.MinWidth, c.MinHeight);
    widget_->setMaximumSize(
        c.MaxWidth > 0 ? c.MaxWidth : QWIDGETSIZE_MAX, c.MaxHeight > 0 ? c.MaxHeight : QWIDGETSIZE_MAX);
}

QString TControl::Caption() const { return widget_ ? widget_->windowTitle() : QString(); }

void TControl::SetCaption(const QString& caption)
{
    if (widget_)
        widget_->setWindowTitle(caption);
}

void TControl::SetPopupMenu(TPopupMenu* menu)
{
    if (extra_ || menu)
        Extra().popup = menu;
    if (widget_)
        widget_->setContextMenuPolicy(menu ? Qt::DefaultContextMenu : Qt::DefaultContextMenu);
}

void TControl::SetAction(TAction* action)
{
    TAction* old = Action();
    if (old == action)
        return;
    if (old)
        old->RemoveClient(this);
    if (extra_ || action)
        Extra().action = action;
    if (action) {
        action->AddClient(this);
        ActionChanged();
    }
}

void TControl::ActionChanged()
{
    TAction* action = Action();
    if (!action)
        return;
    SetCaption(action->Caption());
    SetHint(action->Hint());
    SetEnabled(action->Enabled());
    SetVisible(action->Visible());
}

void TControl::Changed() { CMChanged(this); }

void TControl::CMChanged(TControl* changed)
{
    if (parent_ && !Destroying())
        parent_->CMChanged(changed);
}

LRESULT TControl::Perform(UINT msg, WPARAM wparam, LPARAM lparam)
{
    TMessage m{msg, wparam, lparam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& message)
{
    if (!extra_ || extra_->handlers.empty())
        return;
    auto it = extra_->handlers.find(message.Msg);
    if (it != extra_->handlers.end() && it->second)
        it->second(message);
}

void TControl::SetMessageHandler(UINT msg, std::function<void(TMessage&)> handler)
{
    if (handler)
        Extra().handlers[msg] = std::move(handler);
    else if (extra_)
        extra_->handlers.erase(msg);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
    else if (TAction* action = Action())
        action->Execute();
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::DoMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::DoMouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

bool TControl::DoMouseWheel(TShiftState shift, int delta, int x, int y)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, shift, delta, x, y, handled);
    return handled;
}

// ---------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* AOwner, QWidget* widget) : TControl(AOwner, widget) { }

TWinControl::~TWinControl()
{
    BeginDestroy();
    // Children first, while their way up to the form still exists.
    DestroyControls();
    // Then out of the parent's lists while this is still a windowed control: by the
    // time the base destructor runs it no longer is one, and the parent's tab order
    // would keep the freed pointer.
    if (TWinControl* p = Parent())
        p->RemoveControl(this);
}

void TWinControl::DestroyControls()
{
    // A windowed control frees its child controls, whoever owns them.
    while (!controls_.empty()) {
        TControl* c = controls_.back();
        delete c;
    }
}

void TWinControl::InsertControl(TControl* control)
{
    // Room for three from the first: the allocator's smallest block holds three
    // pointers anyway, and most containers hold a few controls.
    if (controls_.empty())
        controls_.reserve(3);
    controls_.push_back(control);
    if (control->IsWinControl()) {
        if (tabList_.empty())
            tabList_.reserve(3);
        tabList_.push_back(static_cast<TWinControl*>(control));
    }
}

void TWinControl::RemoveControl(TControl* control)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    // By address: a control on its way out may no longer answer IsWinControl.
    tabList_.erase(
        std::remove_if(tabList_.begin(), tabList_.end(), [control](const TWinControl* w) { return w == control; }),
        tabList_.end());
    control->parent_ = nullptr;
    if (TCustomForm* form = GetParentForm(this))
        form->ControlDestroyed(control);
}

int TWinControl::TabOrder() const
{
    TWinControl* p = Parent();
    if (!p)
        return -1;
    auto it = std::find(p->tabList_.begin(), p->tabList_.end(), this);
    return it == p->tabList_.end() ? -1 : int(it - p->tabList_.begin());
}

void TWinControl::SetTabOrder(int value)
{
    TWinControl* p = Parent();
    const int cur = TabOrder();
    if (!p || cur < 0)
        return;
    const int count = int(p->tabList_.size());
    value = std::clamp(value, 0, count - 1);
    if (value == cur)
        return;
    p->tabList_.erase(p->tabList_.begin() + cur);
    p->tabList_.insert(p->tabList_.begin() + value, this);
}

void TWinControl::SetTabStop(bool value) { tabStop_ = value; }

bool TWinControl::CanFocus() const
{
    const TCustomForm* form = GetParentForm(this);
    if (!form)
        return false;
    for (const TControl* c = this; c && c != form; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled())
            return false;
        if (c != this && c->IsWinControl() && !static_cast<const TWinControl*>(c)->ShowsControls())
            return false;
    }
    return true;
}

bool TWinControl::Focused() const { return Handle() && Handle()->hasFocus(); }

void TWinControl::SetFocus()
{
    TCustomForm* form = GetParentForm(this);
    if (form == this) {
        if (Handle())
            Handle()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!form || !CanFocus())
        throw Exception(QStringLiteral("Cannot focus a disabled or invisible window"));
    form->SetActiveControl(this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const
{
    for (TWinControl* c : tabList_) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(
    TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    const int count = int(list.size());
    int start = int(std::find(list.begin(), list.end(), current) - list.begin());
    if (start == count)
        start = goForward ? count - 1 : 0;
    int i = start;
    do {
        if (goForward) {
            if (++i == count)
                i = 0;
        } else {
            if (i == 0)
                i = count;
            --i;
        }
        TWinControl* c = list[size_t(i)];
        if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this))
            return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
        next->SetFocus();
}

QBoxLayout* TWinControl::ChildLayout()
{
    QWidget* w = ClientWidget();
    if (!w)
        return nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(w->layout()))
        return box;
    return detail::NewLayout<detail::TBuilderVBox>(w);
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::DoKeyDown(Word& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::DoKeyUp(Word& key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::DoKeyPress(QChar& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

// ---------------------------------------------------------------- TCreateIn

TCreateIn::TCreateIn(TWinControl* parent) : saved_(g_creationParent)
{
    g_creationParent = parent ? parent->ClientWidget() : nullptr;
}

TCreateIn::TCreateIn(QWidget* widget) : saved_(g_creationParent) { g_creationParent = widget; }

TCreateIn::~TCreateIn()
{
    g_creationParent = saved_;
    g_createdIn = nullptr;
}

QWidget* detail::CreationParent()
{
    QWidget* p = std::exchange(g_creationParent, nullptr);
    g_createdIn = p;
    return p;
}

void detail::SetLayoutOf(QWidget* widget, QLayout* layout)
{
    // Invalidated without a parent, the layout counts as waiting to be laid out and
    // posts nothing when the widget takes it, nor when items arrive; it is laid out
    // when the widget is shown or resized, as the request would have had it.
    if (!widget->isVisible())
        layout->invalidate();
    widget->setLayout(layout);
}

// ---------------------------------------------------------------- free functions

TCustomForm* GetParentForm(const TControl* control)
{
    TCustomForm* found = nullptr;
    for (const TControl* c = control; c; c = c->Parent())
        if (auto* f = dynamic_cast<const TCustomForm*>(c))
            found = const_cast<TCustomForm*>(f);
    return found;
}

LRESULT SendMessage(HWND window, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (!window)
        return 0;
    if (TControl* c = TControl::FromWidget(window, true))
        return c->Perform(msg, wparam, lparam);
    TWindowMessageEvent e(TMessage{msg, wparam, lparam, 0});
    QCoreApplication::sendEvent(window, &e);
    return e.Message.Result;
}

bool KillPendingMessage(HWND window, UINT msg)
{
    if (msg != WM_CHAR || !g_pendingChar || g_pendingChar->killed || !window)
        return false;
    QWidget* target = g_pendingChar->target;
    if (target != window && !window->isAncestorOf(target))
        return false;
    g_pendingChar->killed = true;
    return true;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers m)
{
    TShiftState s;
    if (m & Qt::ShiftModifier)
        s = s | ssShift;
    if (m & Qt::ControlModifier)
        s = s | ssCtrl;
    if (m & Qt::AltModifier)
        s = s | ssAlt;
    return s;
}

Word VirtualKeyOf(const QKeyEvent* e)
{
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return Word('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return Word('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return Word(VK_F1 + (k - Qt::Key_F1));
    if (e->modifiers() & Qt::KeypadModifier) {
        if (k == Qt::Key_Plus)
            return VK_ADD;
        if (k == Qt::Key_Minus)
            return VK_SUBTRACT;
    }
    switch (k) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    default:
        break;
    }
    return Word(e->nativeVirtualKey() & 0xFFFF);
}

} // namespace vcl
