#pragma once
// Tab order across nested containers.
#include "platform/vcl/controls.h"

namespace Zuutils {

// The control's place in its form's whole tab order: containers and their controls
// depth first, each container's children in their own tab order. Controls of
// different group boxes compare by where their boxes stand. -1 outside a form.
int GetAbsoluteTabOrder(const vcl::TWinControl* control);

} // namespace Zuutils

namespace Zuutils {

// Moves the focus to the control when it can take it. A control that cannot (hidden,
// disabled, outside a shown form) raises with raiseOnFail; without it the focus
// simply stays where it is, so a message that follows is still shown.
void SetFocusAlways(vcl::TWinControl* control, bool raiseOnFail);

} // namespace Zuutils
