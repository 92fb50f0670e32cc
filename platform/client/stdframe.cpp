/*
 * Finds the client object a frame works for: its own pointer first, then the owner chain, then the
 * parent window.
 */
#include "platform/client/stdframe.h"

#include "platform/client/stdcustomform.h"

TStdFrame::TStdFrame(vcl::TComponent* AOwner) : vcl::TFrame(AOwner) { }

IClientObject* TStdFrame::GetObj() const
{
    if (FObj)
        return FObj;
    // The nearest owning standard window decides, even when its own object is null.
    for (vcl::TComponent* c = Owner(); c; c = c->Owner())
        if (auto* form = dynamic_cast<TStdCustomForm*>(c))
            return form->GetObj();
    if (auto* form = dynamic_cast<TStdCustomForm*>(vcl::GetParentForm(this)))
        return form->GetObj();
    return nullptr;
}

void TStdFrame::NotifyEvent(IClientObject*, uint32_t, const com::OleVariant&, bool&) { }
