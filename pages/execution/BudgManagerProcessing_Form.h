#pragma once
// The budget manager processing page: the financing of budget recipients and the
// disposal requests of budget managers, six switches.
#include "pages/base/page.h"

class Tfrm_BudgManagerProcessingForm : public TStdOrvaneForm {
public:
    explicit Tfrm_BudgManagerProcessingForm(vcl::TComponent* AOwner = nullptr);
};

namespace BudgManagerProcessing_Form {
const StdOrvane_Form::TKeyRows& Rows();
const StdOrvane_Form::TLayoutList& Layout();
} // namespace BudgManagerProcessing_Form
