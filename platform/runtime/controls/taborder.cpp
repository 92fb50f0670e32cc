/*
 * Looks up where a control stands in its form's whole tab order, and moves the focus to a control
 * if it can take it, with the caller choosing whether a refusal raises.
 */
#include "platform/runtime/controls/taborder.h"

#include "platform/rtl/sysutils.h"
#include "platform/vcl/forms.h"

#include <algorithm>

namespace Zuutils {

int GetAbsoluteTabOrder(const vcl::TWinControl* control)
{
    vcl::TCustomForm* form = vcl::GetParentForm(control);
    if (!form || !control)
        return -1;
    // The list is gathered anew on each call, so the result follows controls added, freed or
    // reordered since the last one.
    std::vector<vcl::TWinControl*> list;
    form->GetTabOrderList(list);
    auto it = std::find(list.begin(), list.end(), control);
    return it == list.end() ? -1 : int(it - list.begin());
}

} // namespace Zuutils

namespace Zuutils {

void SetFocusAlways(vcl::TWinControl* control, bool raiseOnFail)
{
    // A null control is ignored even with raiseOnFail.
    if (!control)
        return;
    vcl::TCustomForm* form = vcl::GetParentForm(control);
    if (!form) {
        if (raiseOnFail)
            throw vcl::Exception(
                QStringLiteral("Элемент \"%1\" не принадлежит окну и не может получить фокус").arg(control->Name()));
        return;
    }
    if (control->CanFocus()) {
        control->SetFocus();
        return;
    }
    if (raiseOnFail)
        throw vcl::Exception(
            QStringLiteral("Элемент \"%1\" скрыт или недоступен и не может получить фокус").arg(control->Name()));
}

} // namespace Zuutils
