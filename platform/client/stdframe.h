#pragma once
// TStdFrame: the frame base of the client framework. It knows the client object of
// the window it sits in and has a notification entry its page passes notifications to.
#include "platform/client/hostintf.h"
#include "platform/vcl/forms.h"

class TStdFrame : public vcl::TFrame {
public:
    explicit TStdFrame(vcl::TComponent* AOwner);

    // The client object given to Init, else that of the standard window the frame
    // belongs to (no reference added).
    IClientObject* GetObj() const;
    void SetObj(IClientObject* obj) { FObj = obj; }

    // A notification passed on by the page; the base does nothing.
    virtual void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled);

private:
    IClientObject* FObj = nullptr;
};
