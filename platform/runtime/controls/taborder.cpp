#include "platform/runtime/controls/taborder.h"

#include "platform/vcl/forms.h"

#include <algorithm>

namespace Zuutils {

int GetAbsoluteTabOrder(const vcl::TWinControl* control)
{
    vcl::TCustomForm* form = vcl::GetParentForm(control);
    if (!form || !control)
        return -1;
    std::vector<vcl::TWinControl*> list;
    form->GetTabOrderList(list);
    auto it = std::find(list.begin(), list.end(), control);
    return it == list.end() ? -1 : int(it - list.begin());
}

} // namespace Zuutils
