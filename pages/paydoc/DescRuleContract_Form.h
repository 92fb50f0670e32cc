#pragma once
// Templates of the budget obligations generated from contracts and subsidy agreements.
#include "pages/paydoc/DescRuleTemplate_Form.h"

namespace DescRuleContract_Form {
const DescRuleTemplate_Form::TTable& Table();
}

class TfrmDescRuleContract : public TDescRuleTemplateForm {
public:
    explicit TfrmDescRuleContract(vcl::TComponent* AOwner = nullptr);
};
