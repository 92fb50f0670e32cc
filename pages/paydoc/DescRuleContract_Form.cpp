/*
 * Defines the page with the templates of budget obligations, one row per kind of source contract
 * or agreement, shown by the shared template form in table order.
 */
#include "pages/paydoc/DescRuleContract_Form.h"

using DescRuleTemplate_Form::TTemplateRow;

namespace DescRuleContract_Form {
// clang-format off
const DescRuleTemplate_Form::TTable& Table()
{
    // The keys share the target number 10 and differ in the source: descrule.197_10 has menuClass
    // 197, so its menu lists that class's fields. The table is static because the page keeps a
    // reference to it.
    static const DescRuleTemplate_Form::TTable table = {
        TTemplateRow{.key = "descrule.3_10", .edit = "edt3_10",
                     .label = "Бюджетное обязательство из договора с фикс. суммой:", .menuClass = 3},
        TTemplateRow{.key = "descrule.4_10", .edit = "edt4_10",
                     .label = "Бюджетное обязательство из абонентского договора:", .menuClass = 4},
        TTemplateRow{.key = "descrule.197_10", .edit = "edt197_10",
                     .label = "Бюджетное обязательство из соглашения о порядке и условиях предоставления субсидий",
                     .menuClass = 197},
    };
    // clang-format on
    return table;
}
} // namespace DescRuleContract_Form

// Table() returns the same object both times, so the rows and the layout come from one cached set.
TfrmDescRuleContract::TfrmDescRuleContract(vcl::TComponent* AOwner)
    : TDescRuleTemplateForm(
        AOwner, DescRuleContract_Form::Table(), DescRuleTemplate_Form::PlainLayout(DescRuleContract_Form::Table()))
{ }
