#pragma once
// The institutions page as rows: the 24 fixed keys in the page's names order, the
// controls of the general tab that no key binds (the unclassified receipts rule, the
// budget filter of the KVFO list), and the general tab's layout.
#include "pages/base/page.h"

namespace AuBuParams_Form {

const StdOrvane_Form::TKeyRows& GeneralRows();
const StdOrvane_Form::TLayoutList& GeneralLayout();

} // namespace AuBuParams_Form
