/*
 * Defines a page with a single template, for clarification notices, and leaves its building to the
 * shared template form.
 */
#include "pages/paydoc/DescRuleOrders_Form.h"

using DescRuleTemplate_Form::TTemplateRow;

namespace DescRuleOrders_Form {
// clang-format off
const DescRuleTemplate_Form::TTable& Table()
{
    // The menu offers the fields of the source class, 40, not those of the generated class 117.
    static const DescRuleTemplate_Form::TTable table = {
        TTemplateRow{.key = "descrule.40_117", .edit = "edt40_117",
                     .label = "Уведомления об уточнении КБК из Справки по расходам:", .menuClass = 40},
    };
    // clang-format on
    return table;
}
} // namespace DescRuleOrders_Form

TfrmDescRuleOrders::TfrmDescRuleOrders(vcl::TComponent* AOwner)
    : TDescRuleTemplateForm(
        AOwner, DescRuleOrders_Form::Table(), DescRuleTemplate_Form::PlainLayout(DescRuleOrders_Form::Table()))
{ }
