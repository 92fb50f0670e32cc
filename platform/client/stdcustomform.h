#pragma once
// TStdCustomForm: the standard window of the client framework. It belongs to a client
// object (GetObj), closes through its close action "CloseAction" (caption "Отмена",
// Esc), receives the notifications that reach its client object (NotifyEvent) and
// keeps its layout between openings as name=value lines (GetFormParams/SetFormParams).
#include "platform/client/clientobject.h"
#include "platform/rtl/classes.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/forms.h"

class TStdCustomForm : public vcl::TForm, public TClientWindow {
public:
    explicit TStdCustomForm(vcl::TComponent* AOwner = nullptr);
    ~TStdCustomForm() override;

    // Binds the window to its client object and parameter text, then restores the
    // layout remembered for the window (SetFormParams).
    virtual void Init(IClientObject* obj, const QString& params);
    // The client object (no reference is added: it owns the window).
    IClientObject* GetObj() const { return FObj; }
    const QString& Params() const { return FParams; }

    // A notification that reached the client object. The framework's handling does
    // nothing; windows override it and call it first.
    virtual void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled);

    // The layout lines: the framework's own are "Left", "Top", "Width", "Height" and
    // "WindowState"; descendants add theirs after calling the base.
    virtual void GetFormParams(vcl::TStrings& lines);
    virtual void SetFormParams(const vcl::TStrings& lines);
    // The name the layout is kept under: the window's Name, else its class.
    virtual QString FormParamsKey() const;
    // Writes the current layout to the user's configuration (done on close).
    void SaveFormParams();
    void RestoreFormParams();

    vcl::TActionList* ActionList() const { return FActionList; }
    vcl::TAction* CloseAction() const { return FCloseAction; }

protected:
    // The close handler (OnClose): keeps the layout and frees the window. Descendants
    // that override it call it last.
    virtual void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    virtual void CloseActionExecute(vcl::TObject* Sender);

    // TClientWindow
    void ClientShow() override;
    void ClientNotifyEvent(
        IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override;
    void ReleaseWindow() override;

private:
    IClientObject* FObj = nullptr;
    QString FParams;
    vcl::TActionList* FActionList = nullptr;
    vcl::TAction* FCloseAction = nullptr;
    bool FReleased = false;
};
