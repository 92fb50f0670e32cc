#include "platform/vcl/forms.h"

#include "platform/rtl/sysutils.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/stdctrls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <algorithm>

namespace vcl {

void HandleException(const std::exception& e) { Application()->ShowException(e); }

// ---------------------------------------------------------------- TCustomForm

TCustomForm::TCustomForm(TComponent* AOwner, QWidget* widget) : TWinControl(AOwner, widget ? widget : new QWidget)
{
    visible_ = false;
    Handle()->setAttribute(Qt::WA_DeleteOnClose, false);
}

TCustomForm::~TCustomForm()
{
    BeginDestroy();
    activeControl_ = nullptr;
}

QString TCustomForm::Caption() const { return caption_; }

void TCustomForm::SetCaption(const QString& caption)
{
    caption_ = caption;
    if (Handle())
        Handle()->setWindowTitle(caption);
}

void TCustomForm::ControlDestroyed(TControl* control)
{
    if (Destroying() || !activeControl_)
        return;
    for (const TControl* c = activeControl_; c; c = c->Parent())
        if (c == control) {
            activeControl_ = nullptr;
            return;
        }
}

void TCustomForm::RemoveControl(TControl* control)
{
    TWinControl::RemoveControl(control);
    ControlDestroyed(control);
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (!control) {
        FocusChanged(nullptr);
        return;
    }
    if (GetParentForm(control) != this || !control->CanFocus())
        throw Exception(QStringLiteral("Cannot focus a disabled or invisible window"));
    // The control takes the keyboard first, then the enter handlers run: a handler
    // that moves the focus on (a container that hands it to its first control, as the
    // settings window's page area does) has the last word, as in the class library,
    // where the handlers run from the focus message itself.
    if (control->Handle() && control->Handle() != QApplication::focusWidget())
        control->Handle()->setFocus(Qt::OtherFocusReason);
    FocusChanged(control);
}

void TCustomForm::FocusChanged(TWinControl* control)
{
    if (control == this)
        return;
    if (inFocusChange_ || control == activeControl_ || Destroying())
        return;
    TFlagGuard reset(inFocusChange_);
    TWinControl* old = activeControl_;
    activeControl_ = control;
    auto contains = [](const TControl* outer, const TControl* inner) {
        for (const TControl* c = inner; c; c = c->Parent())
            if (c == outer)
                return true;
        return false;
    };
    // Exit from the old control up to the first container that holds the new one.
    for (TWinControl* c = old; c && c != this && !contains(c, control); c = c->Parent())
        c->DoExit();
    std::vector<TWinControl*> path;
    for (TWinControl* c = control; c && c != this && !contains(c, old); c = c->Parent())
        path.push_back(c);
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        (*it)->DoEnter();
}

void TCustomForm::CMChanged(TControl* changed)
{
    if (OnChangedControl && !Destroying())
        OnChangedControl(this, changed);
}

namespace {
template <class F> TButton* FindButton(const TWinControl* container, F pred)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* c = container->Controls(i);
        if (auto* b = dynamic_cast<TButton*>(c); b && pred(b) && b->CanFocus())
            return b;
        if (c->IsWinControl())
            if (TButton* b = FindButton(static_cast<TWinControl*>(c), pred))
                return b;
    }
    return nullptr;
}

bool ShortCutInComponents(const TComponent* owner, TShortCut sc)
{
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        TComponent* c = owner->Components(i);
        if (auto* list = dynamic_cast<TActionList*>(c); list && list->IsShortCut(sc))
            return true;
        if (dynamic_cast<TCustomForm*>(c) == nullptr && ShortCutInComponents(c, sc))
            return true;
    }
    return false;
}
} // namespace

bool TCustomForm::CMDialogKey(Word key, TShiftState shift)
{
    switch (key) {
    case VK_TAB:
        if (shift.Contains(ssCtrl) || shift.Contains(ssAlt))
            return false;
        SelectNext(activeControl_, !shift.Contains(ssShift), true);
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        // Buttons answer Enter and Esc alone: with Ctrl, Alt or Shift held the key
        // goes on to the form's key handling (Ctrl+Enter steps back in the settings
        // window).
        if (shift.Contains(ssCtrl) || shift.Contains(ssAlt) || shift.Contains(ssShift))
            return false;
        break;
    default:
        break;
    }
    switch (key) {
    case VK_RETURN:
        // The focused button acts as the default one.
        if (auto* focused = dynamic_cast<TButton*>(activeControl_); focused && focused->CanFocus()) {
            focused->Click();
            return true;
        }
        if (TButton* b = FindButton(this, [](TButton* b) { return b->Default(); })) {
            b->Click();
            return true;
        }
        return false;
    case VK_ESCAPE:
        if (TButton* b = FindButton(this, [](TButton* b) { return b->Cancel(); })) {
            b->Click();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TCustomForm::IsShortCut(Word key, TShiftState shift)
{
    bool handled = false;
    if (OnShortCut)
        OnShortCut(key, shift, handled);
    if (handled)
        return true;
    const TShortCut sc = ShortCut(key, shift);
    return ShortCutInComponents(this, sc);
}

void TCustomForm::Show()
{
    QWidget* w = Handle();
    if (w && !w->parentWidget() && !w->isVisible() && position_ != TPosition::poDesigned
        && position_ != TPosition::poDefault) {
        // Centred on the owner's window, else on the window the user works in (a
        // chooser opened from a page), else on the screen.
        QRect area;
        QWidget* active
            = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        if (auto* owner = dynamic_cast<TControl*>(Owner()); owner && owner->Handle() && owner->Handle()->isVisible())
            area = owner->Handle()->window()->frameGeometry();
        else if (active && active != w && active->isVisible())
            area = active->frameGeometry();
        else if (QScreen* screen = w->screen())
            area = screen->availableGeometry();
        // Centred at the size it is shown with: a window nobody sized takes its
        // layout's size when it is shown, so take it now.
        if (!w->testAttribute(Qt::WA_Resized))
            w->adjustSize();
        if (area.isValid()) {
            // The size the window is going to have: a window not shown yet may still
            // be smaller than its layout asks.
            const QSize size = w->size().expandedTo(w->minimumSizeHint());
            QPoint topLeft = area.center() - QPoint(size.width() / 2, size.height() / 2);
            // Kept on the screen: a tall window over a small one would lose its top
            // or its buttons.
            if (const QScreen* screen = w->screen()) {
                const QRect avail = screen->availableGeometry();
                topLeft.setX(
                    std::clamp(topLeft.x(), avail.left(), std::max(avail.left(), avail.right() - size.width())));
                topLeft.setY(
                    std::clamp(topLeft.y(), avail.top(), std::max(avail.top(), avail.bottom() - size.height())));
            }
            w->move(topLeft);
        }
    }
    SetVisible(true);
    if (w)
        w->show();
    // As the class library shows a window of its own: its active control, else the
    // first control in tab order takes the keyboard, not whichever button Qt picks.
    if (w && !w->parentWidget()) {
        TWinControl* first = activeControl_ && activeControl_->CanFocus() ? activeControl_
                                                                          : FindNextControl(nullptr, true, true, false);
        if (first && first->Handle()) {
            first->Handle()->setFocus(Qt::ActiveWindowFocusReason);
            FocusChanged(first);
        }
    }
    DoShow();
}

void TCustomForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

TModalResult TCustomForm::ShowModal() { return RunModal(false); }

TModalResult TCustomForm::ShowModalKept() { return RunModal(true); }

void TCustomForm::HideModal()
{
    EndKeptModalForm(*this);
    SetVisible(false);
}

TModalResult TCustomForm::RunModal(bool keepShown)
{
    if (modal_)
        throw Exception(QStringLiteral("Cannot make a visible window modal"));
    modal_ = true;
    modalResult_ = mrNone;
    struct Reset {
        TCustomForm* f;
        ~Reset() { f->modal_ = false; }
    } reset{this};
    TDialogRequest request;
    request.Kind = TDialogKind::ModalForm;
    request.Form = this;
    request.Caption = Caption();
    request.KeepShown = keepShown;
    const int result = DialogService().Run(request);
    if (modalResult_ == mrNone)
        modalResult_ = result;
    if (!keepShown)
        SetVisible(false);
    return modalResult_;
}

void TCustomForm::SetModalResult(TModalResult value)
{
    modalResult_ = value;
    if (modal_ && value != mrNone && OnModalEnd)
        OnModalEnd();
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close()
{
    if (!CloseQuery())
        return;
    TCloseAction action = TCloseAction::caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == TCloseAction::caNone)
        return;
    if (modal_) {
        SetModalResult(modalResult_ == mrNone ? mrCancel : modalResult_);
        return;
    }
    if (action == TCloseAction::caFree)
        Release();
    else {
        SetVisible(false);
        if (OnHide)
            OnHide(this);
    }
}

bool TCustomForm::CloseRequested()
{
    Close();
    return false; // the form hides or frees itself
}

void TCustomForm::Release()
{
    SetVisible(false);
    QTimer::singleShot(0, QApplication::instance(), [form = QPointer<QWidget>(Handle()), this] {
        if (form)
            delete this;
    });
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    if (!Handle() || Parent())
        return;
    Qt::WindowFlags flags = Qt::Window;
    switch (style) {
    case TFormBorderStyle::bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
    case TFormBorderStyle::bsDialog:
        flags = Qt::Dialog;
        break;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin:
        flags = Qt::Tool;
        break;
    default:
        break;
    }
    if (!Handle()->parentWidget())
        Handle()->setWindowFlags(flags);
}

bool TCustomForm::Active() const
{
    QWidget* w = Handle();
    if (!w)
        return false;
    if (!w->parentWidget())
        return w->isActiveWindow();
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

void TCustomForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TCustomForm::AfterConstruction()
{
    DoCreate();
    Loaded();
}

int TCustomForm::MeasureTextHeight() const
{
    const QFontMetrics fm(Handle() ? Handle()->font() : QApplication::font());
    return fm.height(); // the cell height of "0": ascent plus descent
}

void TCustomForm::ScaleForTextHeight(int textHeight, int designHeight)
{
    if (textHeight <= 0 || designHeight <= 0 || textHeight == designHeight)
        return;
    SetBounds(Left(), Top(), MulDiv(Width(), textHeight, designHeight), MulDiv(Height(), textHeight, designHeight));
}

// ---------------------------------------------------------------- TFrame

TFrame::TFrame(TComponent* AOwner) : TWinControl(AOwner, new QWidget(detail::CreationParent())) { }

// ---------------------------------------------------------------- TApplication

QString TApplication::Title() const
{
    if (!title_.isEmpty())
        return title_;
    const QString display = QApplication::applicationDisplayName();
    return display.isEmpty() ? QApplication::applicationName() : display;
}

void TApplication::SetTitle(const QString& title) { title_ = title; }

bool TApplication::UseRussianQtTexts()
{
    if (qtTexts_)
        return true;
    auto translator = std::make_shared<QTranslator>();
    if (!QCoreApplication::instance()
        || !translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    qtTexts_ = std::move(translator);
    return true;
}

void TApplication::ProcessMessages() { QApplication::processEvents(); }

void TApplication::ShowException(const std::exception& e)
{
    if (dynamic_cast<const EAbort*>(&e))
        return;
    QString message;
    if (auto* ve = dynamic_cast<const Exception*>(&e))
        message = ve->Message();
    else
        message = QString::fromUtf8(e.what());
    ErrorBox(message);
}

TApplication* Application()
{
    static TApplication app;
    return &app;
}

} // namespace vcl
