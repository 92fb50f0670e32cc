/*
 * Builds two constant tables for the general tab: rows that tie settings to controls, and a flat
 * list that nests those controls into groups. The control name joins the two, so a string such as
 * "cbxClearGUID" has to be spelled the same in both. A row may have a key without a control, or a
 * control without a key; such rows are left to the page's own handling. Both tables are built on
 * the first call and handed out by const reference, so callers share one instance. Several level
 * combos take their items from ControlLevelItems, which ties their stored indexes to that list's
 * order.
 */
#include "pages/exchange/AuBuParams_Keys.h"

#include "pages/exchange/AuBuParams_Rules.h"

namespace AuBuParams_Form {

using namespace StdOrvane_Form;
using K = TControlKind;

namespace {

// Lookup without params, used by edtUnclassifiedFSR alone. That edit feeds the unclassified
// receipts rule, which is stored with a single FSR_ID attribute beside one industry code and one
// KESR code, so it does not ask for MULTISELECT as the KVFO filters do. Keep it apart from
// kFsrMulti even though the other two fields are equal.
const TReferenceSpec kFsr{.name = "FINSOURCE", .shown = "CODE"};
// Shared by the edits that may name several KVFO codes: edtFsrForceList, edtLineExistsFSRFilter
// and edtGrantProvisionFSR, so a change here reaches all three. edtExpenseFsrList does not use it,
// because its params also carry ID_LIST=4,5,6. That row spells out its own reference with the same
// name and shown field, so a change to either of those here has to be repeated there to keep the
// lookups alike.
const TReferenceSpec kFsrMulti{.name = "FINSOURCE", .shown = "CODE", .params = "MULTISELECT=1"};
// Shortens the rows whose long captions would leave little room beside the control. Rows with
// short captions, such as "Тип:" or "КОСГУ:", leave .label unset and keep the default of TKeyRow,
// as the check boxes do.
constexpr auto kAbove = vcl::TLabelPos::Above;

} // namespace

// Designated initializers must follow the order in which TKeyRow declares its fields, and a field
// left out keeps its default, so a new row sets only what differs. The order of .items is part of
// the stored format: for aubu.checkdocdate a stored 1 means "Меньше или равна Дате регистрации",
// and inserting an item before it would change what saved values mean. In the ControlLevelItems
// combos, .def = 1 stands at "Предупреждающий" and .def = 2 at "Жесткий". The name
// "aubu.expense.fsr_list" must stay equal to what FsrListKey returns.
const TKeyRows& GeneralRows()
{
    // Item indexes reach the combos as stored: an index no item has shows none and, as
    // the combos convert, saves "-1".
    // clang-format off
    static const TKeyRows rows = {
        TKeyRow{.name = "aubu.clarify_autoprocess", .control = "cbxAutoprocess", .kind = K::CheckBox,
                .caption = "Автоматически обрабатывать Справки-уведомления об уточнении операций БУ/АУ"},
        TKeyRow{.name = "aubu.fsr_force_list", .control = "edtFsrForceList", .kind = K::ReferenceEdit,
                .caption = "Дополнительный перечень КВФО для которого проверяется заполнение  кода субсидии", .label = kAbove,
                .reference = kFsrMulti},
        TKeyRow{.name = "aubu.line_exists.control", .control = "cbLineExistsControl", .kind = K::ComboBox, .caption = "Тип:",
                .rule = TKeyRule::Custom, .items = ControlLevelItems()},
        TKeyRow{.name = "aubu.line_exists.fsr_filter", .control = "edtLineExistsFSRFilter", .kind = K::ReferenceEdit,
                .caption = "Для КВФО:", .rule = TKeyRule::Custom, .reference = kFsrMulti},
        // the unclassified receipts rule: one per-budget key the page reads itself
        TKeyRow{.control = "edtUnclassifiedFSR", .kind = K::ReferenceEdit, .caption = "КВФО:", .reference = kFsr},
        TKeyRow{.control = "edtUnclassifiedIndustryCode", .kind = K::ReferenceEdit, .caption = "Отраслевой код:",
                .maxLength = 17, .reference = {.name = "INDUSTRYCODE", .shown = "CODE"}},
        TKeyRow{.control = "edtUnclassifiedKesr", .kind = K::ReferenceEdit, .caption = "КОСГУ:",
                .reference = {.name = "KES", .key = "CODE", .shown = "CODE"}},
        TKeyRow{.name = "aubu.clearGUID", .control = "cbxClearGUID", .kind = K::CheckBox,
                .caption = "Не заполнять GUID в уточняемой строке ЭД Справка-уведомление об уточнении операций БУ/АУ"},
        TKeyRow{.name = "aubu.notEditSrcLines", .control = "cbNotEditSrcLines", .kind = K::CheckBox,
                .caption = "Запрещать редактировать уточняемые строки ЭД Справка-Уведомление об уточнении операций БУ/АУ, созданные на основании Платежных документов"},
        TKeyRow{.name = "aubu.cheque_lsfo", .control = "cmbChequeAuBuLsfo", .kind = K::ComboBox,
                .caption = "Указание данных чека в Заявках БУ/АУ на получение наличных денег по ЛСФО", .label = kAbove,
                .def = 1, .converts = true, .rawIndex = true, .items = {"При вводе заявки", "При выдаче чека"}},
        TKeyRow{.name = "aubu.not_need_fill_cheque_lsfo", .control = "cbxNotNeedFillChequeAuBuLsfo", .kind = K::CheckBox,
                .caption = "Не требовать заполнения данных чека при вводе БУ/АУ на получение наличных денег по ЛСФО"},
        TKeyRow{.name = "aubu.checkdocdate", .control = "edtAuBuDocsCheckDate", .kind = K::ComboBox,
                .caption = "В ЭД БУ/АУ дата документа должна быть:", .label = kAbove, .converts = true, .rawIndex = true,
                .items = {"Не контролируема", "Меньше или равна Дате регистрации", "Равна Дате регистрации"}},
        TKeyRow{.name = "aubu.show_aubu_spawn_params_form", .control = "cbxShowAuBuSpawnParamsForm", .kind = K::CheckBox,
                .caption = "Отображать окно аналитической классификации при формировании распоряжения на зачисление средств на л/с"},
        TKeyRow{.name = "aubu.expense.control", .control = "cbxExpenseControl", .kind = K::CheckBox,
                .caption = "Осуществлять контроль расходов учреждений"},
        // the KVFO list: the list frame fr_fsrList the page makes
        TKeyRow{.name = "aubu.expense.fsr_list", .rule = TKeyRule::Custom},
        TKeyRow{.name = "aubu.expense.fsr_list_general", .control = "edtExpenseFsrList", .kind = K::ReferenceEdit,
                .caption = "по КВФО:", .rule = TKeyRule::Custom,
                .reference = {.name = "FINSOURCE", .shown = "CODE", .params = "MULTISELECT=1,ID_LIST=4,5,6"}},
        // the budget filter of the KVFO list
        TKeyRow{.control = "edtBUDGETS", .kind = K::ReferenceEdit, .caption = "Бюджет",
                .reference = {.name = "BUDGET", .params = "MULTISELECT=1"}},
        TKeyRow{.name = "aubu.grantprovision.control", .control = "cbxAUBUGrantProvision", .kind = K::CheckBox,
                .caption = "Планирование расходов бюджета по обеспечению БУ/АУ средствами субсидий"},
        TKeyRow{.name = "aubu.grantprovision.fsr_list", .control = "edtGrantProvisionFSR", .kind = K::ReferenceEdit,
                .caption = "по КВФО:", .rule = TKeyRule::Custom, .reference = kFsrMulti},
        TKeyRow{.name = "aubu.cashorderrest.control", .control = "cbxCashOrderRestCheck", .kind = K::CheckBox,
                .caption = "Контроль остатка нераспределенных кассовых заявок нарастающим итогом", .rule = TKeyRule::Custom},
        TKeyRow{.name = "aubu.forbid_processing_doc_to_integrated_industry_code", .control = "cbxForbidProcessingDocToIntegratedIndustryCode",
                .kind = K::ComboBox, .caption = "Запрещать обработку документа АУ/БУ с укрупненным отраслевым кодом:", .label = kAbove,
                .converts = true, .rawIndex = true, .items = ControlLevelItems()},
        TKeyRow{.name = "aubu.forbid_processing_doc_to_integrated_kes_code", .control = "cbxForbidProcessingDocToIntegratedKesCode",
                .kind = K::ComboBox, .caption = "Запрещать обработку документа АУ/БУ с укрупненным КОСГУ:", .label = kAbove,
                .converts = true, .rawIndex = true, .items = ControlLevelItems()},
        TKeyRow{.name = "fhd.struct_lines_date_control", .control = "cmbNoFhdControl", .kind = K::ComboBox,
                .caption = "Контролировать соответствие даты закрытия строки Плана ФХД строке Структуры плана ФХД:", .label = kAbove,
                .converts = true, .rawIndex = true, .items = ControlLevelItems()},
        TKeyRow{.name = "aubu.tfo.enabled", .control = "chkTFOEnabled", .kind = K::CheckBox, .caption = "Работа с подсистемой ТФО",
                .read = TFlagRead::NonZeroInt},
        TKeyRow{.name = "aubu.fill_payorder_payer_40116", .control = "cbxFillPayorderPayer", .kind = K::CheckBox,
                .caption = "Подставлять ИНН и КПП плательщика Заявки БУ/АУ на получение наличных денег в реквизиты получателя Платёжного поручения, если банковский счёт получателя начинается на 40116",
                .read = TFlagRead::BoolText},
        TKeyRow{.name = "aubu.ControlCrDirection", .control = "cmbControlCrDirection", .kind = K::ComboBox,
                .caption = "Контролировать Направление операции в документах БУ/АУ", .label = kAbove,
                .converts = true, .rawIndex = true, .items = {"Нет", "Мягко", "Жестко"}},
        TKeyRow{.name = "aubu.rec_is_in_org_control", .control = "cmbCheckRecIsInOrg", .kind = K::ComboBox,
                .caption = "Контролировать наличие получателя в справочнике Организации в ЭД Заявка БУ/АУ на выплату средств для внебанковской операции:",
                .label = kAbove, .def = 1, .converts = true, .rawIndex = true, .items = ControlLevelItems()},
        TKeyRow{.name = "aubu.check_PP_included_in_198_multipleTimes", .control = "cmbCheckPPIncludedIn198MultipleTimes", .kind = K::ComboBox,
                .caption = "Контролировать повторное включение платежного документа в ЭД Справка-уведомление об уточнении операций БУ/АУ:",
                .label = kAbove, .def = 2, .converts = true, .rawIndex = true, .items = ControlLevelItems()},
    };
    // clang-format on
    return rows;
}

// The indentation is only for the reader; nesting comes from the order of entries. ScrollBox,
// Group and Panel each open a container and End closes the latest open one, so the six openers
// need six End entries, the last of them closing ScrollBox1. Dropping the End after "edtBUDGETS"
// would pull the following controls into ZuPanel1. Each control named in GeneralRows is placed
// once. The fr_fsrList frame has no control name there, so it comes in through PlaceControl, and
// Stretch stands last inside the scroll box, below the final combo.
const TLayoutList& GeneralLayout()
{
    // clang-format off
    static const TLayoutList layout = {
        ScrollBox("ScrollBox1"),
        "cbxAutoprocess",
        "edtFsrForceList",
        Group("gbLineExists", "Контроль наличия строки БУ/АУ в Показателях поступлений и выплат плана ФХД:"),
            "cbLineExistsControl", "edtLineExistsFSRFilter",
        End(),
        Group("gbUnclassified", "Невыясненные поступления"),
            "edtUnclassifiedFSR", "edtUnclassifiedIndustryCode", "edtUnclassifiedKesr",
        End(),
        "cbxClearGUID",
        "cbNotEditSrcLines",
        "cmbChequeAuBuLsfo",
        "cbxNotNeedFillChequeAuBuLsfo",
        "edtAuBuDocsCheckDate",
        "cbxShowAuBuSpawnParamsForm",
        Group("gbExpenseControl", ""),
            "cbxExpenseControl", "edtExpenseFsrList", PlaceControl("fr_fsrList", 1),
            Panel("ZuPanel1"), "edtBUDGETS", End(),
        End(),
        Group("gbGrantProvision", ""),
            "cbxAUBUGrantProvision", "edtGrantProvisionFSR", "cbxCashOrderRestCheck",
        End(),
        "cbxForbidProcessingDocToIntegratedIndustryCode",
        "cbxForbidProcessingDocToIntegratedKesCode",
        "cmbNoFhdControl",
        "chkTFOEnabled",
        "cbxFillPayorderPayer",
        "cmbControlCrDirection",
        "cmbCheckRecIsInOrg",
        "cmbCheckPPIncludedIn198MultipleTimes",
        Stretch(),
        End(),
    };
    // clang-format on
    return layout;
}

} // namespace AuBuParams_Form
