#pragma once
// The template of the budget code clarification notices generated from expense
// statements.
#include "pages/paydoc/DescRuleTemplate_Form.h"

namespace DescRuleOrders_Form {
const DescRuleTemplate_Form::TTable& Table();
}

class TfrmDescRuleOrders : public TDescRuleTemplateForm {
public:
    explicit TfrmDescRuleOrders(vcl::TComponent* AOwner = nullptr);
};
