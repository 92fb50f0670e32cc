#pragma once
// Templates of the asset transfer acts generated from notices of financing limits,
// one per notice type.
#include "pages/paydoc/DescRuleTemplate_Form.h"

namespace DescRuleBudgMandate_Form {
const DescRuleTemplate_Form::TTable& Table();
}

class TfrmDescRuleBudgMandate : public TDescRuleTemplateForm {
public:
    explicit TfrmDescRuleBudgMandate(vcl::TComponent* AOwner = nullptr);
};
