#pragma once
// The purpose templates of the requests of subordinate institutions paid from accounts
// in the financial organ. The edits stand in another order than the names.
#include "pages/paydoc/DescRuleTemplate_Form.h"

namespace ReasonSubordinate_Form {
const DescRuleTemplate_Form::TTable& Table();
// The edits top to bottom: 48, 194, 195, 118.
const StdOrvane_Form::TLayoutList& Layout();
} // namespace ReasonSubordinate_Form

class TTfrmReasonSubordinate : public TDescRuleTemplateForm {
public:
    explicit TTfrmReasonSubordinate(vcl::TComponent* AOwner = nullptr);

protected:
    bool DoValidate(QString& msg) override;
};
