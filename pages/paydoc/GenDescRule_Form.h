#pragma once
// The basis templates of twelve kinds of generated document, the longest basis of one
// notice kind, and the template of the notes line of the expense schedule, whose menu
// asks the server for the fields of that line.
#include "pages/paydoc/DescRuleTemplate_Form.h"

namespace GenDescRule_Form {
const DescRuleTemplate_Form::TTable& Table();
// The controls top to bottom (another order than the names).
const StdOrvane_Form::TLayoutList& Layout();
} // namespace GenDescRule_Form

class TfrmGenDescRule : public TDescRuleTemplateForm {
public:
    explicit TfrmGenDescRule(vcl::TComponent* AOwner = nullptr);
};
