#pragma once
// Basic types of the class library: window handles and messages, key codes and shift
// states, modal results and message-box flags, the events every control offers.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

class QWidget;

namespace vcl {

class TObject {
public:
    virtual ~TObject() = default;
};

// A window handle is the widget itself; a message is sent to it synchronously.
using HWND = QWidget*;
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using Word = uint16_t;

constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
// The first message number free for an application's own messages; the page
// protocol's messages (WM_PAGE_NEXT and the others) are numbered from it.
constexpr UINT WM_APP = 0x8000;

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// Virtual key codes as the pages compare them.
constexpr Word VK_BACK = 0x08;
constexpr Word VK_TAB = 0x09;
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10;
constexpr Word VK_CONTROL = 0x11;
constexpr Word VK_MENU = 0x12;
constexpr Word VK_ESCAPE = 0x1B;
constexpr Word VK_SPACE = 0x20;
constexpr Word VK_PRIOR = 0x21;
constexpr Word VK_NEXT = 0x22;
constexpr Word VK_END = 0x23;
constexpr Word VK_HOME = 0x24;
constexpr Word VK_LEFT = 0x25;
constexpr Word VK_UP = 0x26;
constexpr Word VK_RIGHT = 0x27;
constexpr Word VK_DOWN = 0x28;
constexpr Word VK_INSERT = 0x2D;
constexpr Word VK_DELETE = 0x2E;
constexpr Word VK_ADD = 0x6B; // numeric keypad "+"
constexpr Word VK_SUBTRACT = 0x6D; // numeric keypad "-"
constexpr Word VK_F1 = 0x70;
constexpr Word VK_F6 = 0x75;
constexpr Word VK_F9 = 0x78;
constexpr Word VK_F12 = 0x7B;

// Shift state: a small set of flags.
enum TShiftFlag : uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64
};
struct TShiftState {
    uint8_t bits = 0;
    constexpr TShiftState() = default;
    constexpr TShiftState(TShiftFlag f) : bits(f) { }
    constexpr bool Contains(TShiftFlag f) const { return (bits & f) != 0; }
    constexpr TShiftState operator|(TShiftState o) const
    {
        TShiftState s;
        s.bits = uint8_t(bits | o.bits);
        return s;
    }
    constexpr bool operator==(const TShiftState&) const = default;
};
constexpr TShiftState operator|(TShiftFlag a, TShiftFlag b) { return TShiftState(a) | TShiftState(b); }

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modal results and the buttons of message dialogs.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrClose = 8;
constexpr TModalResult mrHelp = 9;
constexpr TModalResult mrAll = 12;
constexpr TModalResult mrNoToAll = 13;
constexpr TModalResult mrYesToAll = 14;

// Message-box flags and answers, as the system's MessageBox takes and gives them.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;
constexpr UINT MB_TYPEMASK = 0x0F;
constexpr UINT MB_ICONMASK = 0xF0;
constexpr UINT MB_DEFMASK = 0xF00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// An event property: empty, or one handler. It is set, tested, called and copied like a
// std::function, but an empty one is a single pointer: a control offers a dozen events
// and most are never set, and a window holds a few thousand controls.
template <class Sig> class TEvent;
template <class R, class... A> class TEvent<R(A...)> {
public:
    using Function = std::function<R(A...)>;

    TEvent() noexcept = default;
    TEvent(std::nullptr_t) noexcept { }
    template <class F,
        class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TEvent> && std::is_constructible_v<Function, F&&>>>
    TEvent(F&& f)
    {
        Assign(Function(std::forward<F>(f)));
    }
    TEvent(const TEvent& other) : f_(other.f_ ? std::make_unique<Function>(*other.f_) : nullptr) { }
    TEvent(TEvent&&) noexcept = default;
    TEvent& operator=(const TEvent& other)
    {
        if (this != &other)
            f_ = other.f_ ? std::make_unique<Function>(*other.f_) : nullptr;
        return *this;
    }
    TEvent& operator=(TEvent&&) noexcept = default;
    TEvent& operator=(std::nullptr_t) noexcept
    {
        f_.reset();
        return *this;
    }
    template <class F,
        class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TEvent> && std::is_constructible_v<Function, F&&>>>
    TEvent& operator=(F&& f)
    {
        Assign(Function(std::forward<F>(f)));
        return *this;
    }

    explicit operator bool() const noexcept { return f_ != nullptr; }
    friend bool operator==(const TEvent& e, std::nullptr_t) noexcept { return !e.f_; }

    R operator()(A... args) const
    {
        if (!f_)
            throw std::bad_function_call();
        return (*f_)(std::forward<A>(args)...);
    }

private:
    void Assign(Function f)
    {
        if (f)
            f_ = std::make_unique<Function>(std::move(f));
        else
            f_.reset();
    }
    std::unique_ptr<Function> f_;
};

// Event types. Handlers are plain functions; several controls may share one.
using TNotifyEvent = TEvent<void(TObject* Sender)>;
using TKeyEvent = TEvent<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, QChar& Key)>;
using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent = TEvent<void(TObject* Sender, TShiftState Shift, int WheelDelta, int X, int Y, bool& Handled)>;
using TAllowEvent = TEvent<void(TObject* Sender, bool& AllowChange)>;

// Binds a method to an object for an event: cb->OnClick = Method(this, &TPage::cbClick).
template <class C, class R, class... A> auto Method(C* object, R (C::*method)(A...))
{
    return [object, method](A... args) { return (object->*method)(std::forward<A>(args)...); };
}

} // namespace vcl
