#pragma once
// The template of the income refund requests generated from statement annexes.
#include "pages/paydoc/DescRuleTemplate_Form.h"

namespace DescParams_Form {
const DescRuleTemplate_Form::TTable& Table();
}

class TTfrmDescParams : public TDescRuleTemplateForm {
public:
    explicit TTfrmDescParams(vcl::TComponent* AOwner = nullptr);
};
