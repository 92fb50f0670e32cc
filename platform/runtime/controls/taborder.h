#pragma once
// Tab order across nested containers.
#include "platform/vcl/controls.h"

namespace Zuutils {

// The control's place in its form's whole tab order: containers and their controls
// depth first, each container's children in their own tab order. Controls of
// different group boxes compare by where their boxes stand. -1 outside a form.
int GetAbsoluteTabOrder(const vcl::TWinControl* control);

} // namespace Zuutils
