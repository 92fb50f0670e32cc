#pragma once
// Every modal box of the system goes through one replaceable dialog service: message
// boxes (the system's MessageBoxW, Utils::ShowMessage, task-modal error boxes), the
// message dialog with details (Msg_dlg::TMsgDlg::ShowDlg, MessageDlg), the font dialog
// and forms shown modally. Tests install a recorder that answers and records them.
#include "platform/vcl/component.h"
#include "platform/vcl/graphics.h"

#include <memory>
#include <vector>

namespace vcl {

class TCustomForm;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : uint16_t {
    mbYes = 1 << 0,
    mbNo = 1 << 1,
    mbOK = 1 << 2,
    mbCancel = 1 << 3,
    mbAbort = 1 << 4,
    mbRetry = 1 << 5,
    mbIgnore = 1 << 6,
    mbAll = 1 << 7,
    mbNoToAll = 1 << 8,
    mbYesToAll = 1 << 9,
    mbHelp = 1 << 10,
    mbClose = 1 << 11,
};
using TMsgDlgButtons = uint16_t;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

enum class TDialogKind { MessageBox, MessageDialog, FontDialog, ModalForm };

struct TDialogRequest {
    TDialogKind Kind = TDialogKind::MessageBox;
    QString Caption;
    QString Text;
    QString Details; // message dialog: text the user can expand
    UINT Flags = 0; // message box: MB_* flags
    TMsgDlgType DlgType = TMsgDlgType::mtInformation;
    TMsgDlgButtons Buttons = 0; // message dialog
    QWidget* Owner = nullptr;
    TFont* Font = nullptr; // font dialog: the font shown, replaced on OK
    TCustomForm* Form = nullptr; // modal form
    bool KeepShown = false; // modal form: left on screen, modal, once its result is set

    // The answers the box can give, in button order: IDOK.. for message boxes, mrOk..
    // for message dialogs; 1/0 (chosen/cancelled) for the font dialog.
    std::vector<int> Answers() const;
    // The answer of the default button (Enter without choosing).
    int DefaultAnswer() const;
};

class TDialogService {
public:
    virtual ~TDialogService() = default;
    // Shows the box and answers: the button's ID (message box), modal result
    // (message dialog, form), 1 or 0 (font dialog).
    virtual int Run(TDialogRequest& request) = 0;
};

TDialogService& DialogService();
// Hides a modal form the Qt service left on screen (a request with KeepShown) and gives
// the keyboard back to the window it was opened from; nothing for any other form.
void EndKeptModalForm(TCustomForm& form);
// Installs a service and gives back the one it replaces; null restores the Qt boxes.
std::shared_ptr<TDialogService> SetDialogService(std::shared_ptr<TDialogService> service);

// The system's message box.
int MessageBoxW(HWND owner, const QString& text, const QString& caption, UINT flags);
// A task-modal error box titled with the application's title.
int ErrorBox(const QString& text);
// The class library's dialogs.
int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
void ShowMessage(const QString& text);

class TFontDialog : public TComponent {
public:
    explicit TFontDialog(TComponent* AOwner) : TComponent(AOwner) { }
    TFont& Font() { return font_; }
    // True when the user chose a font (Font then holds it).
    bool Execute();

private:
    TFont font_;
};

} // namespace vcl

namespace Utils {
// A modal message box titled with the application's title; flags are MB_* values
// (0: one OK button). Answers the ID of the button pressed.
int ShowMessage(const QString& text, vcl::UINT flags = 0);
// Removes the pending messages of one kind (WM_CHAR) meant for the window, so the
// character of the key being handled never reaches a control.
bool KillMessage(vcl::HWND window, vcl::UINT msg);
} // namespace Utils

namespace Msg_dlg {
class TMsgDlg {
public:
    // A message dialog of the type with the buttons; the details text can be expanded.
    // Answers the modal result of the button pressed.
    static int ShowDlg(vcl::TMsgDlgType type, vcl::TComponent* owner, const QString& message, const QString& details,
        vcl::TMsgDlgButtons buttons);
};
} // namespace Msg_dlg
