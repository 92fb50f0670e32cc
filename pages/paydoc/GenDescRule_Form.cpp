/*
 * Defines the general page of basis templates, along with one numeric length setting and one
 * template for a notes line. The table fixes the order of the keys and of the menu requests, while
 * a separate layout fixes the order on screen. The shared template form joins the two by control
 * name, so a control renamed in one list must be renamed in the other.
 */
#include "pages/paydoc/GenDescRule_Form.h"

using DescRuleTemplate_Form::TTemplateRow;
using namespace StdOrvane_Form;

namespace GenDescRule_Form {

// clang-format off
const DescRuleTemplate_Form::TTable& Table()
{
    // Most rows differ only in class and label. The row of class 65 is hidden and is the only one
    // here that sends spawnPayOrder "1" rather than the default "0". The length row is no
    // template: it gets no menu, and TemplateEdit raises for its key. Its limits are 1 and 2000.
    static const DescRuleTemplate_Form::TTable table = {
        TTemplateRow{.key = "gendescrule.21", .edit = "edt21", .label = "Реестр на исполнение группы заявок:",
                     .menuClass = 21},
        TTemplateRow{.key = "gendescrule.12", .edit = "edt12",
                     .label = "Уведомление о предельных объемах финансирования:", .menuClass = 12},
        TTemplateRow{.key = "gendescrule.23", .edit = "edt23", .label = "Распоряжение на финансирование:",
                     .menuClass = 23},
        TTemplateRow{.key = "gendescrule.22", .edit = "edt22",
                     .label = "Распоряжение на перечисление средств с текущего счета:", .menuClass = 22},
        TTemplateRow{.key = "gendescrule.18", .edit = "edt18", .label = "Распорядительная заявка:", .menuClass = 18},
        TTemplateRow{.key = "gendescrule.110", .edit = "edt110", .label = "Распоряжение на выдачу чека:",
                     .menuClass = 110},
        TTemplateRow{.key = "gendescrule.111", .edit = "edt111", .label = "Реестр распоряжений на выдачу чека:",
                     .menuClass = 111},
        TTemplateRow{.key = "gendescrule.136", .edit = "edt136", .label = "Распоряжение на акцепт:", .menuClass = 136},
        TTemplateRow{.key = "gendescrule.65", .edit = "edt65", .label = "Правило формирования основания в ППНВ:",
                     .hidden = true, .menuClass = 65, .spawnPayOrder = "1"},
        TTemplateRow{.key = "gendescrule.66", .edit = "edt66", .label = "Распоряжение на возврат финансирования:",
                     .menuClass = 66},
        TTemplateRow{.key = "gendescrule.233", .edit = "edt233",
                     .label = "Распоряжение на перечисление средств на карты:", .menuClass = 233},
        // The edit's text as it stands: an absent key shows empty, not the designed 1000.
        TKeyRow{.name = "description_length._12", .control = "edtDesc12", .kind = TControlKind::NumEdit,
                .caption = "Максимальная длина Основания в Уведомлении о предельных объемах финансирования 15, 16 типов: ",
                .rule = TKeyRule::Text, .min = 1, .max = 2000, .initialText = "1000"},
        TTemplateRow{.key = "gendesclinerule.148", .edit = "edt148",
                     .label = "Расходное расписание (примечание расшифровки):", .menuClass = 148,
                     .extraName = "SPECIFIC_MACROS", .extraValue = "DESCRIPTIONLINE"},
    };
    // clang-format on
    return table;
}

// clang-format off
const TLayoutList& Layout()
{
    // The order differs from the table: edt66 stands third here but follows edt65 there. The
    // numeric edit sits in a grid of its own whose column 0 takes the stretch, and the hidden
    // edt65 is placed after it. A new table row needs an entry here as well, since this page does
    // not use PlainLayout.
    static const TLayoutList layout = {
        "edt21", "edt12", "edt66", "edt23", "edt22", "edt18", "edt110", "edt111", "edt136", "edt233",
        Grid(), ColumnStretch(0, 1), "edtDesc12", End(),
        "edt65", "edt148",
        Stretch(),
    };
    // clang-format on
    return layout;
}

} // namespace GenDescRule_Form

// Only the constructor is needed: the base builds the controls and the menus from the two lists.
TfrmGenDescRule::TfrmGenDescRule(vcl::TComponent* AOwner)
    : TDescRuleTemplateForm(AOwner, GenDescRule_Form::Table(), GenDescRule_Form::Layout())
{ }
