#pragma once
// Forms, frames and the application: the active control, the change message hook,
// dialog keys, key preview, shortcuts of action lists, modal showing and closing,
// rescaling for the text height.
#include "platform/vcl/controls.h"

#include <memory>

class QTranslator;

namespace vcl {

class TButton;
class TActionList;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TChangedControlEvent = std::function<void(TObject* Sender, TControl* Changed)>;
using TShortCutEvent = std::function<void(Word Key, TShiftState Shift, bool& Handled)>;

class TCustomForm : public TWinControl {
public:
    // A form without a parent is a window of its own.
    explicit TCustomForm(TComponent* AOwner, QWidget* widget = nullptr);
    ~TCustomForm() override;

    QString Caption() const override;
    void SetCaption(const QString& caption) override;

    TWinControl* ActiveControl() const { return activeControl_; }
    // Focuses the control (it must belong to this form).
    void SetActiveControl(TWinControl* control);
    // Focus arrived at a control of the form (user or code): OnExit of the old chain,
    // OnEnter of the new one.
    void FocusChanged(TWinControl* control);

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool value) { keyPreview_ = value; }

    // The change message reached the form: runs OnChangedControl. A page base
    // overrides it to tell its window.
    void CMChanged(TControl* changed) override;
    // Tab, Shift+Tab, Enter and Esc that the focused control does not want. The
    // class library's handling: Tab moves among tab stops, Enter clicks the default
    // button, Esc the cancel button. True when the key was used.
    virtual bool CMDialogKey(Word key, TShiftState shift);
    // Shortcuts of the form's action lists (and OnShortCut). True when one ran.
    virtual bool IsShortCut(Word key, TShiftState shift);

    // Showing and closing.
    void Show();
    TModalResult ShowModal();
    // As ShowModal, but the window stays on screen, and modal, once its result is set:
    // what the result starts (a save that may be refused with a message) happens over
    // it. The caller then shows it modally again or ends it with HideModal.
    TModalResult ShowModalKept();
    // Hides a window ShowModalKept left on screen; the window it was opened from takes
    // the keyboard again.
    void HideModal();
    bool Modal() const { return modal_; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult value);
    void Close();
    void Release();

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }

    // Properties an ActiveX form shows to its container; kept as set.
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool v) { autoScroll_ = v; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v) { autoSize_ = v; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int v) { pixelsPerInch_ = v; }
    bool Scaled() const { return scaled_; }
    void SetScaled(bool v) { scaled_ = v; }
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool v) { doubleBuffered_ = v; }
    QString HelpFile() const { return helpFile_; }
    void SetHelpFile(const QString& v) { helpFile_ = v; }
    // The form's window is active, or (inside a container) the focus is in the form.
    bool Active() const;

    // Runs OnCreate, then Loaded(); whoever creates a form calls it once its
    // constructor has built the controls.
    void AfterConstruction();
    // The height of the text "0" in the form's font.
    virtual int MeasureTextHeight() const;
    // Scales width and height by h/designHeight, rounded as MulDiv rounds, when the
    // text height h differs from the design's.
    void ScaleForTextHeight(int textHeight, int designHeight = 16);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TChangedControlEvent OnChangedControl;
    TShortCutEvent OnShortCut;

    // Called by the window hook: the user asked to close the window.
    bool CloseRequested();
    // Set by the dialog service while the form is shown modally: ends the modal loop.
    std::function<void()> OnModalEnd;

protected:
    virtual void DoCreate();
    virtual void DoShow();
    virtual bool CloseQuery();
    void RemoveControl(TControl* control) override;

private:
    friend class TControl;
    friend class TWinControl;
    void ControlDestroyed(TControl* control);
    TModalResult RunModal(bool keepShown);
    TWinControl* activeControl_ = nullptr;
    bool keyPreview_ = false;
    bool modal_ = false;
    bool inFocusChange_ = false;
    TModalResult modalResult_ = mrNone;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    bool autoScroll_ = false;
    bool autoSize_ = false;
    int pixelsPerInch_ = 96;
    bool scaled_ = true;
    bool doubleBuffered_ = false;
    QString helpFile_;
    TPosition position_ = TPosition::poDesigned;
    QString caption_;
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) { }
};

// A frame: a container with its own components, placed on a form.
class TFrame : public TWinControl {
public:
    explicit TFrame(TComponent* AOwner);
};

// The application object: the title that error boxes carry.
class TApplication {
public:
    QString Title() const;
    void SetTitle(const QString& title);
    // The system speaks Russian: Qt's own texts (an edit's context menu, a box's
    // details button, the font dialog) are taken from Qt's Russian translation when it is
    // installed (Debian's qt6-translations-l10n). Needs the QApplication; returns whether
    // the translation was found.
    bool UseRussianQtTexts();
    void ProcessMessages();
    // Shows an exception's message in an error box titled with the application's title.
    void ShowException(const std::exception& e);
    TCustomForm* MainForm() const { return mainForm_; }
    void SetMainForm(TCustomForm* form) { mainForm_ = form; }

private:
    QString title_;
    TCustomForm* mainForm_ = nullptr;
    std::shared_ptr<QTranslator> qtTexts_;
};

TApplication* Application();

} // namespace vcl
