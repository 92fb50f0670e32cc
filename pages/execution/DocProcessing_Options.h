#pragma once
// The document processing page's option table: 46 options of budget document
// processing, each a key and the caption its tree node shows.
#include "platform/domain/docprocconstraint.h"

#include <vector>

namespace DocProcessing_Form {

const std::vector<Docprocconstraint::TDocProcConstraintRec>& OptionTable();

} // namespace DocProcessing_Form
