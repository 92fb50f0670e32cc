#pragma once
// The whole class library: include this in page code.
#include "platform/vcl/actions.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/component.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/types.h"
