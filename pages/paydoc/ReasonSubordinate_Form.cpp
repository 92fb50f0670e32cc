/*
 * Supplies a template form with its fixed data: one table row per document class, and the order in
 * which the edits stand. Both are built on first use and passed by the constructor to the base
 * form, which is given nothing else but the owner.
 */
#include "pages/paydoc/ReasonSubordinate_Form.h"

using DescRuleTemplate_Form::TTemplateRow;

namespace ReasonSubordinate_Form {
// clang-format off
const DescRuleTemplate_Form::TTable& Table()
{
    // A local static lives until the program ends, so the returned reference stays valid for as
    // long as a form may use it.
    static const DescRuleTemplate_Form::TTable table = {
        TTemplateRow{.key = "gendescrule.48", .edit = "edt48",
                     .label = "Правило формирования назначения платежа в Заявке на оплату расходов по счету ЛСФК",
                     .menuClass = 48, .spawnPayOrder = "1"},
        TTemplateRow{.key = "gendescrule.118", .edit = "edt118",
                     .label = "Правило формирования назначения платежа в Заявке на кассовый расход по источникам с ЛС по источникам в ФК",
                     .menuClass = 118, .spawnPayOrder = "gendescrule.118"},
        TTemplateRow{.key = "gendescrule.194", .edit = "edt194",
                     .label = "Правило формирования назначения платежа в Заявке БУ/АУ на получение наличных денег по счету ЛСФК",
                     .menuClass = 194, .spawnPayOrder = "gendescrule.194"},
        TTemplateRow{.key = "gendescrule.195", .edit = "edt195",
                     .label = "Правило формирования назначения платежа в Заявке БУ/АУ на выплату средств по счету ЛСФК",
                     .menuClass = 195, .spawnPayOrder = "gendescrule.195"},
    };
    // clang-format on
    return table;
}

const StdOrvane_Form::TLayoutList& Layout()
{
    // These names must match the edit names in Table(); an edit added there needs its place here
    // too.
    static const StdOrvane_Form::TLayoutList layout
        = {"edt48", "edt194", "edt195", "edt118", StdOrvane_Form::Stretch()};
    return layout;
}
} // namespace ReasonSubordinate_Form

TTfrmReasonSubordinate::TTfrmReasonSubordinate(vcl::TComponent* AOwner)
    : TDescRuleTemplateForm(AOwner, ReasonSubordinate_Form::Table(), ReasonSubordinate_Form::Layout())
{ }

// Accepts any input and leaves the message untouched, without asking the base class.
bool TTfrmReasonSubordinate::DoValidate(QString&) { return true; }
