#pragma once
// The one header a page writer includes: the page base, its key table and key rows, the
// binders, the layout builder, the page events and the host calls a page makes. The
// headers it pulls in are the page base's own; include them one by one only inside
// pages/base.
#include "pages/base/StdOrvane_Form.h" // IWYU pragma: export
#include "pages/base/keybind.h" // IWYU pragma: export
#include "pages/base/keyrows.h" // IWYU pragma: export
#include "pages/base/keytable.h" // IWYU pragma: export

#include "platform/client/hostintf.h" // IWYU pragma: export (evModified and the other events)
#include "platform/client/refedit.h" // IWYU pragma: export
#include "platform/kernel/data/ndateedit.h" // IWYU pragma: export
#include "platform/rtl/sysutils.h" // IWYU pragma: export
#include "platform/runtime/controls/zunumedit.h" // IWYU pragma: export
#include "platform/runtime/xmlutils.h" // IWYU pragma: export
#include "platform/vcl/component.h" // IWYU pragma: export (RequireComponent)
#include "platform/vcl/extctrls.h" // IWYU pragma: export
#include "platform/vcl/layout.h" // IWYU pragma: export
#include "platform/vcl/stdctrls.h" // IWYU pragma: export
