#pragma once
// The kernel's small helpers that pages call through the kernel's own unit names.
#include "platform/rtl/sysutils.h"
#include "platform/runtime/xmlutils.h"

namespace Utils {

// "1" or "0", the stored form of a flag.
using vcl::BoolTo01Str;
// Integer attributes of a row element: 0 (or the default) when absent or not a number.
using Xmlutils::GetIntAttr;
using Xmlutils::GetIntAttrDef;

} // namespace Utils
