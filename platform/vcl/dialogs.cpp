#include "platform/vcl/dialogs.h"

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFontDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <vector>

namespace vcl {

namespace {

struct ButtonInfo {
    TMsgDlgBtn button;
    int result;
    QMessageBox::StandardButton qt;
};
const ButtonInfo kDlgButtons[] = {
    {mbYes, mrYes, QMessageBox::Yes},
    {mbNo, mrNo, QMessageBox::No},
    {mbOK, mrOk, QMessageBox::Ok},
    {mbCancel, mrCancel, QMessageBox::Cancel},
    {mbAbort, mrAbort, QMessageBox::Abort},
    {mbRetry, mrRetry, QMessageBox::Retry},
    {mbIgnore, mrIgnore, QMessageBox::Ignore},
    {mbAll, mrAll, QMessageBox::SaveAll},
    {mbNoToAll, mrNoToAll, QMessageBox::NoToAll},
    {mbYesToAll, mrYesToAll, QMessageBox::YesToAll},
    {mbHelp, mrHelp, QMessageBox::Help},
    {mbClose, mrClose, QMessageBox::Close},
};

std::vector<int> BoxAnswers(UINT flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

QMessageBox::StandardButton QtButtonOfId(int id)
{
    switch (id) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

// The captions the system's boxes show, whatever language Qt itself was built for.
QString ButtonCaption(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return QStringLiteral("OK");
    case QMessageBox::Cancel:
        return QStringLiteral("Отмена");
    case QMessageBox::Yes:
        return QStringLiteral("Да");
    case QMessageBox::No:
        return QStringLiteral("Нет");
    case QMessageBox::Abort:
        return QStringLiteral("Прервать");
    case QMessageBox::Retry:
        return QStringLiteral("Повторить");
    case QMessageBox::Ignore:
        return QStringLiteral("Пропустить");
    case QMessageBox::SaveAll:
        return QStringLiteral("Все");
    case QMessageBox::NoToAll:
        return QStringLiteral("Нет для всех");
    case QMessageBox::YesToAll:
        return QStringLiteral("Да для всех");
    case QMessageBox::Help:
        return QStringLiteral("Справка");
    case QMessageBox::Close:
        return QStringLiteral("Закрыть");
    default:
        return QString();
    }
}

void AddButton(QMessageBox& box, QMessageBox::StandardButton button)
{
    if (QAbstractButton* b = box.addButton(button); b && !ButtonCaption(button).isEmpty())
        b->setText(ButtonCaption(button));
}

QMessageBox::Icon IconOf(UINT flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

QString DlgCaption(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QStringLiteral("Предупреждение");
    case TMsgDlgType::mtError:
        return QStringLiteral("Ошибка");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("Информация");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("Подтверждение");
    default:
        return Application()->Title();
    }
}

// The window a box or form belongs to: its owner's, else the modal window open at the
// moment (a box refusing an editor's row belongs to the editor), else the window the
// user works in; so it opens over that window and stays above it.
// The window a modal form was opened from, given the keyboard back when the form
// closed: until the window system reports it active again, it is still the one the
// user works in.
QPointer<QWidget>& ReturnedTo()
{
    static QPointer<QWidget> window;
    return window;
}

QWidget* OwnerWindow(QWidget* owner)
{
    if (owner)
        return owner->window();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    QWidget* back = ReturnedTo();
    return back && back->isVisible() ? back : nullptr;
}

// A modal form left on screen once its result was set, with the widget that had the
// keyboard before the form was first shown.
struct TKeptForm {
    QPointer<QWidget> form;
    QPointer<QWidget> restoreFocus;
};

std::vector<TKeptForm>& KeptForms()
{
    static std::vector<TKeptForm> forms;
    return forms;
}

// Takes the form's entry out of the kept ones (forgetting those whose form is gone).
bool TakeKept(QWidget* w, QPointer<QWidget>& restoreFocus)
{
    std::vector<TKeptForm>& kept = KeptForms();
    bool found = false;
    for (auto it = kept.begin(); it != kept.end();) {
        if (!it->form || it->form == w) {
            if (it->form == w && w) {
                restoreFocus = it->restoreFocus;
                found = true;
            }
            it = kept.erase(it);
        } else
            ++it;
    }
    return found;
}

// Hides a form shown modally, then makes it non-modal again, and gives the keyboard
// back to the window it was opened from.
// Qt registers a window as modal when it is shown and forgets it when it is hidden,
// reading the modality at that moment: the form is therefore hidden while it is still
// modal and only then made non-modal again. Made non-modal while visible, it would
// stay registered and every other window would take no key and no click.
void HideModalForm(TCustomForm& form, const QPointer<QWidget>& restoreFocus)
{
    QWidget* w = form.Handle();
    form.SetVisible(false);
    w->hide();
    w->setWindowModality(Qt::NonModal);
    if (w->windowHandle())
        w->windowHandle()->setTransientParent(nullptr);
    // The window that was active before takes the keyboard again.
    if (restoreFocus && restoreFocus->isVisible()) {
        ReturnedTo() = restoreFocus->window();
        restoreFocus->window()->activateWindow();
        restoreFocus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

// Shows the form application-modal until its modal result is set, then hides it (or,
// asked to keep it, leaves it on screen and modal for EndKeptModalForm or another run).
int RunModalForm(TCustomForm& form, bool keepShown)
{
    QWidget* w = form.Handle();
    QPointer<QWidget> guard(w);
    QPointer<QWidget> restoreFocus;
    const bool found = TakeKept(w, restoreFocus);
    const bool kept = found && w->isVisible();
    if (!found)
        restoreFocus = QApplication::focusWidget();
    QEventLoop loop;
    form.OnModalEnd = [&loop] { loop.quit(); };
    if (kept) {
        // Still on screen and modal since its last result: the user goes on in it.
        w->raise();
        w->activateWindow();
    } else {
        // A window of its own stays above the window it was opened from, so the window
        // manager never hides it behind a window that takes no input meanwhile.
        if (QWidget* from = OwnerWindow(nullptr); from && from != w && !w->parentWidget()) {
            w->winId();
            if (w->windowHandle() && from->windowHandle())
                w->windowHandle()->setTransientParent(from->windowHandle());
        }
        w->setWindowModality(Qt::ApplicationModal);
        form.Show();
    }
    if (form.ModalResult() == mrNone)
        loop.exec();
    if (!guard)
        return mrCancel; // the form went away while it was shown
    form.OnModalEnd = nullptr;
    if (keepShown)
        KeptForms().push_back({guard, restoreFocus});
    else
        HideModalForm(form, restoreFocus);
    return form.ModalResult() == mrNone ? mrCancel : form.ModalResult();
}

// The Qt boxes, used outside tests.
class QtDialogService : public TDialogService {
public:
    int Run(TDialogRequest& r) override
    {
        switch (r.Kind) {
        case TDialogKind::MessageBox: {
            QMessageBox box(IconOf(r.Flags), r.Caption, r.Text, QMessageBox::NoButton, OwnerWindow(r.Owner));
            const std::vector<int> answers = r.Answers();
            for (int id : answers)
                AddButton(box, QtButtonOfId(id));
            box.setDefaultButton(QtButtonOfId(r.DefaultAnswer()));
            if (r.Flags & (MB_TASKMODAL | MB_SYSTEMMODAL))
                box.setWindowModality(Qt::ApplicationModal);
            if (r.Flags & MB_TOPMOST)
                box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            box.exec();
            for (int id : answers)
                if (box.clickedButton() == box.button(QtButtonOfId(id)))
                    return id;
            return answers.size() == 1 ? answers[0] : IDCANCEL;
        }
        case TDialogKind::MessageDialog: {
            QMessageBox box(IconOf(r.DlgType), r.Caption, r.Text, QMessageBox::NoButton, OwnerWindow(r.Owner));
            for (const ButtonInfo& b : kDlgButtons)
                if (r.Buttons & b.button)
                    AddButton(box, b.qt);
            if (!r.Details.isEmpty())
                box.setDetailedText(r.Details);
            for (const ButtonInfo& b : kDlgButtons)
                if (b.result == r.DefaultAnswer())
                    box.setDefaultButton(b.qt);
            box.exec();
            for (const ButtonInfo& b : kDlgButtons)
                if ((r.Buttons & b.button) && box.clickedButton() == box.button(b.qt))
                    return b.result;
            return mrCancel;
        }
        case TDialogKind::FontDialog: {
            bool ok = false;
            const QFont chosen = QFontDialog::getFont(&ok, r.Font ? r.Font->ToQFont() : QFont(), OwnerWindow(r.Owner));
            if (ok && r.Font) {
                r.Font->SetName(chosen.family());
                if (chosen.pixelSize() > 0)
                    r.Font->SetHeight(-chosen.pixelSize());
                else
                    r.Font->SetSize(chosen.pointSize());
                r.Font->SetStyle(uint8_t((chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0)
                    | (chosen.underline() ? fsUnderline : 0) | (chosen.strikeOut() ? fsStrikeOut : 0)));
            }
            return ok ? 1 : 0;
        }
        case TDialogKind::ModalForm: {
            TCustomForm* form = r.Form;
            if (!form || !form->Handle())
                return mrCancel;
            return RunModalForm(*form, r.KeepShown);
        }
        }
        return 0;
    }
};

std::shared_ptr<TDialogService>& CurrentService()
{
    static std::shared_ptr<TDialogService> service = std::make_shared<QtDialogService>();
    return service;
}

} // namespace

std::vector<int> TDialogRequest::Answers() const
{
    switch (Kind) {
    case TDialogKind::MessageBox:
        return BoxAnswers(Flags);
    case TDialogKind::MessageDialog: {
        std::vector<int> v;
        for (const ButtonInfo& b : kDlgButtons)
            if (Buttons & b.button)
                v.push_back(b.result);
        return v;
    }
    case TDialogKind::FontDialog:
        return {1, 0};
    case TDialogKind::ModalForm:
        return {mrOk, mrCancel};
    }
    return {};
}

int TDialogRequest::DefaultAnswer() const
{
    switch (Kind) {
    case TDialogKind::MessageBox: {
        const std::vector<int> answers = BoxAnswers(Flags);
        const size_t index = (Flags & MB_DEFMASK) >> 8;
        return answers[index < answers.size() ? index : 0];
    }
    case TDialogKind::MessageDialog:
        // As the class library picks it: OK, else Yes, else Retry, else the first.
        if (Buttons & mbOK)
            return mrOk;
        if (Buttons & mbYes)
            return mrYes;
        if (Buttons & mbRetry)
            return mrRetry;
        for (const ButtonInfo& b : kDlgButtons)
            if (Buttons & b.button)
                return b.result;
        return mrOk;
    case TDialogKind::FontDialog:
        return 0;
    case TDialogKind::ModalForm:
        return mrCancel;
    }
    return 0;
}

TDialogService& DialogService() { return *CurrentService(); }

void EndKeptModalForm(TCustomForm& form)
{
    QPointer<QWidget> restoreFocus;
    if (form.Handle() && TakeKept(form.Handle(), restoreFocus))
        HideModalForm(form, restoreFocus);
}

std::shared_ptr<TDialogService> SetDialogService(std::shared_ptr<TDialogService> service)
{
    auto previous = CurrentService();
    CurrentService() = service ? std::move(service) : std::make_shared<QtDialogService>();
    return previous;
}

int MessageBoxW(HWND owner, const QString& text, const QString& caption, UINT flags)
{
    TDialogRequest r;
    r.Kind = TDialogKind::MessageBox;
    r.Owner = owner;
    r.Text = text;
    r.Caption = caption;
    r.Flags = flags;
    return DialogService().Run(r);
}

int ErrorBox(const QString& text)
{
    return MessageBoxW(nullptr, text, Application()->Title(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    TDialogRequest r;
    r.Kind = TDialogKind::MessageDialog;
    r.Text = text;
    r.DlgType = type;
    r.Buttons = buttons ? buttons : TMsgDlgButtons(mbOK);
    r.Caption = DlgCaption(type);
    return DialogService().Run(r);
}

void ShowMessage(const QString& text)
{
    TDialogRequest r;
    r.Kind = TDialogKind::MessageDialog;
    r.Text = text;
    r.DlgType = TMsgDlgType::mtCustom;
    r.Buttons = mbOK;
    r.Caption = Application()->Title();
    DialogService().Run(r);
}

bool TFontDialog::Execute()
{
    TDialogRequest r;
    r.Kind = TDialogKind::FontDialog;
    r.Font = &font_;
    if (auto* c = dynamic_cast<TControl*>(Owner()))
        r.Owner = c->Handle();
    return DialogService().Run(r) != 0;
}

} // namespace vcl

namespace Utils {

int ShowMessage(const QString& text, vcl::UINT flags)
{
    return vcl::MessageBoxW(nullptr, text, vcl::Application()->Title(), flags);
}

bool KillMessage(vcl::HWND window, vcl::UINT msg) { return vcl::KillPendingMessage(window, msg); }

} // namespace Utils

namespace Msg_dlg {

int TMsgDlg::ShowDlg(vcl::TMsgDlgType type, vcl::TComponent* owner, const QString& message, const QString& details,
    vcl::TMsgDlgButtons buttons)
{
    vcl::TDialogRequest r;
    r.Kind = vcl::TDialogKind::MessageDialog;
    r.DlgType = type;
    r.Text = message;
    r.Details = details;
    r.Buttons = buttons ? buttons : vcl::TMsgDlgButtons(vcl::mbOK);
    r.Caption = vcl::Application()->Title();
    if (auto* c = dynamic_cast<vcl::TControl*>(owner))
        r.Owner = c->Handle();
    return vcl::DialogService().Run(r);
}

} // namespace Msg_dlg
