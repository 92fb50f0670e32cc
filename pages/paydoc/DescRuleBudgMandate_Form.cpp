/*
 * Defines the page with the templates of asset transfer acts, whose table and plain layout go
 * straight to the shared template form.
 */
#include "pages/paydoc/DescRuleBudgMandate_Form.h"

using DescRuleTemplate_Form::TTemplateRow;

namespace DescRuleBudgMandate_Form {
// clang-format off
const DescRuleTemplate_Form::TTable& Table()
{
    // Both rows have menuClass 12, so their menus offer the same field names; only the key tells
    // notice type 5 from type 6.
    static const DescRuleTemplate_Form::TTable table = {
        TTemplateRow{.key = "descrule.12/5_7", .edit = "edt12_5_7",
                     .label = "Акт передачи актива из Уведомления о ПОФ типа 5:", .menuClass = 12},
        TTemplateRow{.key = "descrule.12/6_7", .edit = "edt12_6_7",
                     .label = "Акт передачи актива из Уведомления о ПОФ типа 6:", .menuClass = 12},
    };
    // clang-format on
    return table;
}
} // namespace DescRuleBudgMandate_Form

// The layout is derived from the same table, so a row added there gets its control without a
// change here.
TfrmDescRuleBudgMandate::TfrmDescRuleBudgMandate(vcl::TComponent* AOwner)
    : TDescRuleTemplateForm(AOwner, DescRuleBudgMandate_Form::Table(),
        DescRuleTemplate_Form::PlainLayout(DescRuleBudgMandate_Form::Table()))
{ }
