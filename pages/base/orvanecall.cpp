/*
 * Turns IOrvane's COM calls into plain C++ ones: WideString holds the text on its way across,
 * variant flags become bool, and com::OleCheck raises a failed HRESULT; ControlConstraints alone
 * takes a failure as an answer.
 */
#include "pages/base/orvanecall.h"

#include "platform/com/bstr.h"
#include "platform/com/comerror.h"

namespace Orvaneintf {

QString GetPropNamesStr(IOrvane* page)
{
    com::WideString names;
    com::OleCheck(page->GetPropNamesStr(names.Put()));
    return names;
}

QString GetPropsStr(IOrvane* page)
{
    com::WideString props;
    com::OleCheck(page->GetPropsStr(props.Put()));
    return props;
}

void SetPropsStr(IOrvane* page, const QString& props)
{
    const com::WideString text(props);
    com::OleCheck(page->SetPropsStr(text.Get()));
}

void Init(IOrvane* page, IClientObject* obj) { com::OleCheck(page->Init(obj)); }

void SetFirst(IOrvane* page) { com::OleCheck(page->SetFirst()); }

void SetLast(IOrvane* page) { com::OleCheck(page->SetLast()); }

bool HideProp(IOrvane* page)
{
    com::VARIANT_BOOL hide = com::VARIANT_FALSE;
    com::OleCheck(page->Get_HideProp(&hide));
    return hide != com::VARIANT_FALSE;
}

bool ControlConstraints(IOrvane* page, int& minWidth, int& minHeight)
{
    int32_t packed = 0;
    // On failure both outputs keep the values the caller put in them.
    if (com::FAILED(page->Get_ControlConstraints(&packed)))
        return false;
    // A packed 0x012C0190 gives width 0x0190 = 400 and height 0x012C = 300. The unsigned cast
    // keeps a height from 32768 up from shifting down as a negative number.
    minWidth = int(uint32_t(packed) & 0xFFFF);
    minHeight = int(uint32_t(packed) >> 16);
    return true;
}

bool Validate(IOrvane* page, QString& msg)
{
    com::WideString text;
    com::VARIANT_BOOL ok = com::VARIANT_FALSE;
    com::OleCheck(page->Validate(text.Put(), &ok));
    msg = text;
    return ok != com::VARIANT_FALSE;
}

} // namespace Orvaneintf
