#include "pages/paydoc/DescParams_Form.h"

using DescRuleTemplate_Form::TTemplateRow;

namespace DescParams_Form {
// clang-format off
const DescRuleTemplate_Form::TTable& Table()
{
    static const DescRuleTemplate_Form::TTable table = {
        // The fields offered are those of the statement annex (class 24).
        TTemplateRow{.key = "gendescrule.43", .edit = "edt43",
                     .label = "Заявка на возврат по доходам из Приложения к выписке кредитового:", .menuClass = 24,
                     .spawnPayOrder = "gendescrule.43"},
    };
    // clang-format on
    return table;
}
} // namespace DescParams_Form

TTfrmDescParams::TTfrmDescParams(vcl::TComponent* AOwner)
    : TDescRuleTemplateForm(
        AOwner, DescParams_Form::Table(), DescRuleTemplate_Form::PlainLayout(DescParams_Form::Table()))
{ }
