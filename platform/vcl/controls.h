#pragma once
// Controls: a component with a widget, a parent, its own Enabled and Visible, hint,
// colour, font, bounds and constraints; windowed controls with children, tab order,
// focus, keyboard events and synchronous messages; the change message that tells the
// form which control changed.
#include "platform/vcl/component.h"
#include "platform/vcl/graphics.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class QKeyEvent;
class QBoxLayout;
class QLayout;

namespace vcl {

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TAction;
namespace detail {
class ControlHook;
}

struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0; // 0: no limit
    int MaxHeight = 0;
};

class TControl : public TComponent {
public:
    TControl(TComponent* AOwner, QWidget* widget);
    ~TControl() override;

    // The window handle: the control's widget.
    QWidget* Handle() const { return widget_; }
    template <class W> W* WidgetAs() const { return static_cast<W*>(widget_.data()); }

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    // Own properties, as set; a control inside a disabled or hidden parent keeps them.
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible together with every parent, and the top window shown.
    bool Showing() const;

    QString Hint() const { return extra_ ? extra_->hint : QString(); }
    void SetHint(const QString& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);

    TColor Color() const { return color_; }
    virtual void SetColor(TColor color);
    // Assigning the font's properties makes the control use its own font.
    TFont& Font();
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    virtual void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int v);
    void SetClientHeight(int v);
    TSizeConstraints Constraints() const { return extra_ ? extra_->constraints : TSizeConstraints(); }
    void SetConstraints(const TSizeConstraints& c);

    // The caption of labels, buttons, boxes and forms; the text of edits.
    virtual QString Caption() const;
    virtual void SetCaption(const QString& caption);
    QString Text() const { return Caption(); }
    void SetText(const QString& text) { SetCaption(text); }

    TPopupMenu* PopupMenu() const { return extra_ ? extra_->popup : nullptr; }
    void SetPopupMenu(TPopupMenu* menu);
    TAction* Action() const { return extra_ ? extra_->action : nullptr; }
    virtual void SetAction(TAction* action);
    // The action changed its caption, hint, enabled or visible state.
    virtual void ActionChanged();

    // Sends the change message with this control to its parents; the form gets it.
    void Changed();
    // The change message: windowed controls pass it to their parent, the form acts.
    virtual void CMChanged(TControl* changed);

    // Synchronous messages.
    LRESULT Perform(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0);
    virtual void WndProc(TMessage& message);
    void SetMessageHandler(UINT msg, std::function<void(TMessage&)> handler);

    // Runs OnClick (or the action's OnExecute when an action is linked).
    virtual void Click();
    void DblClick();

    virtual bool IsWinControl() const { return false; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;

    // The control of a widget (the nearest one up the widget's parents).
    static TControl* FromWidget(const QWidget* widget, bool exact = false);

protected:
    // Also routes this widget's events (mouse, keys, focus) through the control,
    // for controls built of several widgets.
    void HookWidget(QWidget* widget);
    // Sees the events of the hooked widgets first; true eats the event. The notices Qt
    // sends while widgets are made and put together (a child added, removed or
    // polished, a parent changed, a palette, enabled state, cursor, tip or title
    // propagated, shown or hidden to the parent) do not come here.
    virtual bool PreviewEvent(QWidget* widget, QEvent* event) { return false; }
    virtual void DoMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DoMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual bool DoMouseWheel(TShiftState shift, int delta, int x, int y);
    void ApplyFont();
    // The widget in which the control's background colour is painted.
    virtual QWidget* ColorWidget() const { return widget_; }
    virtual QPalette::ColorRole ColorRole() const { return QPalette::Window; }

private:
    friend class detail::ControlHook;
    friend class TWinControl;
    friend class TCustomForm;
    // Qt may free the widget when a foreign parent goes.
    QPointer<QWidget> widget_;
    TWinControl* parent_ = nullptr;
    bool hooksOthers_ = false; // HookWidget was given widgets besides its own
    bool hooksOwn_ = false; // HookWidget was given its own window
    bool bornInParent_ = false; // made inside its coming parent (TCreateIn), not yet set
    bool enabled_ = true;
    bool visible_ = true;
    bool showHint_ = true;
    bool parentFont_ = true;
    TColor color_ = clDefault;
    // What most controls never get (a window holds a few thousand controls): made when
    // first set.
    struct TExtra {
        QString hint;
        TSizeConstraints constraints;
        TPopupMenu* popup = nullptr;
        TAction* action = nullptr;
        // Made when first asked for: most controls keep their parent's font.
        std::unique_ptr<TFont> font;
        std::map<UINT, std::function<void(TMessage&)>> handlers;
    };
    TExtra& Extra();
    std::unique_ptr<TExtra> extra_;
};

// A control that is not a window: never focused, not in the tab order.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};

class TWinControl : public TControl {
public:
    TWinControl(TComponent* AOwner, QWidget* widget);
    ~TWinControl() override;
    bool IsWinControl() const override { return true; }

    int ControlCount() const { return int(controls_.size()); }
    TControl* Controls(int i) const { return controls_.at(size_t(i)); }
    // The widget into which child controls go (the inner area of scroll boxes, sheets).
    virtual QWidget* ClientWidget() const { return Handle(); }

    // Position among the siblings' tab order; setting clamps to the list.
    int TabOrder() const;
    void SetTabOrder(int value);
    bool TabStop() const { return tabStop_; }
    virtual void SetTabStop(bool value);

    // Visible and enabled up to the form (the form itself need not be shown), and in
    // no container that keeps its controls off screen (a sheet that is not its page
    // control's active one).
    bool CanFocus() const;
    // Whether the controls inside can be on screen while this one is visible; a tab
    // sheet answers whether it is its page control's active sheet.
    virtual bool ShowsControls() const { return true; }
    bool Focused() const;
    // Makes the control the form's active control; raises when it cannot be focused.
    virtual void SetFocus();

    // The class library's focus walk over GetTabOrderList, wrapping around.
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
    // Depth-first: each child in tab order followed by its own list.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;

    // Keys the control keeps for itself instead of the form's dialog-key handling.
    virtual bool WantsKey(Word key, TShiftState shift) const { return false; }

    // The builder's Qt layout for children (created on first use).
    QBoxLayout* ChildLayout();

    // The widget the window of a child control goes into: the client area, unless the
    // container keeps some of its children elsewhere (a page control's sheets).
    virtual QWidget* ChildWindowParent(const TControl* child) const { return ClientWidget(); }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    virtual void DoEnter();
    virtual void DoExit();
    virtual void DoKeyDown(Word& key, TShiftState shift);
    virtual void DoKeyUp(Word& key, TShiftState shift);
    virtual void DoKeyPress(QChar& key);

protected:
    virtual void InsertControl(TControl* control);
    virtual void RemoveControl(TControl* control);
    // Frees the child controls now; containers that keep lists of their children call
    // it first in their destructor, while those lists still exist.
    void DestroyControls();

private:
    friend class TControl;
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;
};

// A windowed control over any widget (a grid, a view of another layer): it takes part
// in focus, tab order and keys; call Changed() when the user edits in it.
class TWidgetControl : public TWinControl {
public:
    TWidgetControl(TComponent* AOwner, QWidget* widget, bool tabStop = true) : TWinControl(AOwner, widget)
    {
        SetTabStop(tabStop);
    }
};

// Controls made while it lives make their window inside the parent's client area at
// once, for code that gives them that parent next (SetParent) before anything else
// places them: a window made without a parent costs Qt a top-level window's data and a
// second change of parent. Only the first control made takes it; the controls its
// constructor makes are made as usual.
class TCreateIn {
public:
    explicit TCreateIn(TWinControl* parent);
    // Into that widget itself (a container's inner widget that is no client area).
    explicit TCreateIn(QWidget* widget);
    ~TCreateIn();
    TCreateIn(const TCreateIn&) = delete;
    TCreateIn& operator=(const TCreateIn&) = delete;

private:
    QWidget* saved_;
};

namespace detail {
// The widget the control being made puts its window into (see TCreateIn), or null;
// a control's constructor passes it to the widget it makes for its window.
QWidget* CreationParent();

// Gives the widget its layout (one made without a parent). A widget not on screen gets
// it without the layout request Qt posts for every new layout: such a request lays out
// a widget only when it is shown by then, and showing a widget lays its layout out
// first anyway. Qt checks every request it posts against all events still pending (a
// polish request of every widget made so far), so a window of thousands of widgets
// built with one request per layout took time growing with the square of its size.
void SetLayoutOf(QWidget* widget, QLayout* layout);
template <class L> L* NewLayout(QWidget* widget)
{
    auto* layout = new L;
    SetLayoutOf(widget, layout);
    return layout;
}
} // namespace detail

// The form of a control: the topmost form up the parents (null when there is none).
TCustomForm* GetParentForm(const TControl* control);

// Sends a message to a window and waits for the answer: a control's Perform, or for a
// plain widget a TWindowMessageEvent delivered through Qt.
LRESULT SendMessage(HWND window, UINT msg, WPARAM wparam = 0, LPARAM lparam = 0);

// A message delivered to a widget that is not a control's; the receiver sets Result.
class TWindowMessageEvent : public QEvent {
public:
    explicit TWindowMessageEvent(const TMessage& m) : QEvent(Type()), Message(m) { }
    static QEvent::Type Type();
    TMessage Message;
};

// Removes the pending character of the key being handled when it was meant for the
// window (or a window inside it): the character never reaches a control. True when a
// character was removed.
bool KillPendingMessage(HWND window, UINT msg);

// Runs a handler on behalf of the user (a click, a key): an exception is shown to the
// user in an error box instead of climbing into Qt, as the application object does it.
void HandleException(const std::exception& e);
template <class F> void SafeCall(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        HandleException(e);
    }
}

// Sets a flag for a scope and puts back what it was (re-entrancy guards of setters).
class TFlagGuard {
public:
    explicit TFlagGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~TFlagGuard() { flag_ = old_; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& flag_;
    bool old_;
};

// Key codes of Qt key events.
Word VirtualKeyOf(const QKeyEvent* event);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);

} // namespace vcl
