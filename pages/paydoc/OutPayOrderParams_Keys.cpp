/*
 * Describes the payment-order parameters page as constant data: one table binds each key to a
 * control with its caption, default and limits, and a second list puts those controls on the page.
 * The two meet only through control names, so a renamed control has to change in its row, in a
 * beside entry that points to it and in the layout. Both are built on first use and handed out by
 * reference, and they hold the page's settings, not the values a user enters. The small functions
 * before them supply shared item lists, texts and key names.
 */
#include "pages/paydoc/OutPayOrderParams_Keys.h"

namespace OutPayOrderParams_Form {

using namespace StdOrvane_Form;
using K = TControlKind;
using vcl::TLabelPos;

// Item order is part of the stored format, since the combos are tied to an item index: 0 is "Нет",
// 1 "Предупреждающий", 2 "Жесткий". The three TLimitRow entries and
// paymentinfo.max_pay_name.controltype use this list with default 1, so an absent level starts as
// the warning one. A new level belongs at the end, or numbers already saved will select a
// different item.
QStringList WarningLevelItems() { return {"Нет", "Предупреждающий", "Жесткий"}; }
// Differs from WarningLevelItems only in the middle item, so a stored 1 reads as ignored here and
// as warning there. A row given the wrong list would still load, but show another meaning for the
// same number. Rows that give no def with this list rely on the row type's default, while
// description_length.203.controltype asks for index 1.
QStringList IgnoredLevelItems() { return {"Нет", "Игнорируемый", "Жесткий"}; }
// Shared by the three TLimitRow entries and paymentinfo.max_pay_name, so a change of wording
// reaches all four edits.
QString SoftControlHint() { return QStringLiteral("Всегдя мягкий контроль"); }

// The 210 in this text is typed in, not taken from kPurposeLimit, so the constant and the message
// have to change together. The row of edtDesc13 does not rule such a value out, because its
// maximum is 2000: 210 passes the check in silence, and 211 is the first value that can bring the
// message up.
QString PurposeLimitMessage()
{
    return QStringLiteral("Введенное значение превышает установленное значение НПА (210)");
}
// No row in PayOrderRows has this name, which keeps the value out of the keys the table loads and
// saves. Adding a row for it would turn the input of ScanTabVisible into an editable parameter of
// this page.
QString ScanningEnabledName() { return QStringLiteral("scanning.enabled"); }
// This name has no row either: the flag is an input of RecControlOnLoad and RecControlOnEvent, not
// something the table edits. It is distinct from RecControlName, whose key stores the tick itself;
// the flag decides whether that tick counts at all.
QString CheckExistOrgName() { return QStringLiteral("documents.check_exist_org"); }
// Names the document, while ConvertCharName names the key; the spellings differ in case, dots and
// ending, and one cannot stand in for the other.
QString ConvertCharDocName() { return QStringLiteral("PAYORDERCONVERTCHARDOC"); }
// The row in PayOrderRows repeats this text as a literal, so both places must change together.
// That row uses the Custom rule, which leaves reading and writing to handlers supplied by the
// page, and a handler registered under another spelling would not match the row.
QString ConvertCharName() { return QStringLiteral("payorder.convertchar"); }
// Also spelled out in its row, again with the Custom rule, because the state of cbxRecControl
// depends on a second value: with the organisation flag clear, a stored "1" still gives a
// disabled, unchecked box. A plain flag row would tick it from the key alone.
QString RecControlName() { return QStringLiteral("scanning.check.rec"); }
QString ConvertCharDuplicateMessage() { return QStringLiteral("Замена для этого символа уже задана."); }

// clang-format off
const TKeyRows& PayOrderRows()
{
    // The rows are static, so their initialiser runs on the first call only; these three locals
    // are made again on every call but read just that once. The rows keep what the lists held
    // then, so a text that changed later at run time would not reach them.
    const QStringList warn = WarningLevelItems();
    // cbbControlTypeDesc13Prev offers ignored and hard levels but does not take this list. It
    // drops "Нет", and its offset of 1 keeps the stored numbers in step with the full list: a
    // stored 1 selects index 0, "Игнорируемый", and a stored 2 selects index 1, "Жесткий". Without
    // the offset the same number would mean different levels in different keys.
    const QStringList ign = IgnoredLevelItems();
    // A limit and its level are written in two ways below. A TLimitRow names both the edit and the
    // level combo and counts as two keys, so 57 plain rows and 3 such rows give 57 + 6 = 63 names.
    // Elsewhere the edit's row points to the combo through beside, and the combo has its own row
    // further down. The two strings must match: edtDesc13 points to "cbbControlTypeDesc13", the
    // control of description_length.13.controltype.
    const QString soft = SoftControlHint();
    // Fields in a row must follow the order in which the row type declares them, as C++ requires
    // for designated initialisers; fields left out keep the type's defaults. For combos, def and
    // initialIndex count items from zero, so in scanning.printwight 3 is the item "4" and 4 is the
    // item "5". A row with mirrors has no control: description_length.48 and .65 repeat
    // description_length.13, so one edit stands behind three names. Moving a row changes the order
    // of the names, but not the place of its control.
    static const TKeyRows rows = {
        TKeyRow{.name = "description_length.13", .control = "edtDesc13", .kind = K::NumEdit,
                .caption = "Максимальная длина назначения платежа в ЗОР, ЗСС по счету ЛСФК:", .rule = TKeyRule::Text,
                .min = 1, .max = 2000, .beside = "cbbControlTypeDesc13"},
        TKeyRow{.name = "description_length.13.prev", .control = "edtDesc13Prev", .kind = K::NumEdit,
                .caption = "Максимальная длина назначения платежа в ПП", .rule = TKeyRule::Text, .min = 1, .max = 210,
                .initialText = "210", .beside = "cbbControlTypeDesc13Prev"},
        TKeyRow{.name = "description_length.48", .mirrors = "description_length.13"},
        TKeyRow{.name = "description_length.65", .mirrors = "description_length.13"},
        TKeyRow{.name = "description_length.11", .control = "edtMaxDescLengthInClasses_11_75", .kind = K::NumEdit,
                .caption = "Максимальная длина назначения платежа в ЗОР, ЗСС по счету ЛСФО:", .def = 210, .min = 1,
                .max = 999, .beside = "cbbMaxDescLengthInClasses_11_75"},
        TKeyRow{.name = "description_length.194", .control = "edtMaxDescLengthInClasses_194_195", .kind = K::NumEdit,
                .caption = "Максимальная длина назначения платежа в заявках БУ/АУ по счету ЛСФО:", .def = 210,
                .min = 1, .max = 999, .beside = "cbbMaxDescLengthInClasses_194_195"},
        TKeyRow{.name = "description_length.194.LSFK", .control = "edtDesc194", .kind = K::NumEdit,
                .caption = "Максимальная длина назначения платежа в заявках БУ/АУ по счету ЛСФК:",
                .rule = TKeyRule::Text, .min = 1, .max = 2000, .beside = "cbbControlTypeDesc194"},
        TKeyRow{.name = "digit_number.13", .control = "cbxDigitNumber13", .kind = K::CheckBox,
                .caption = "Номер может быть только числом"},
        TKeyRow{.name = "digit_number.48", .mirrors = "digit_number.13"},
        TKeyRow{.name = "payment.separate_bank_number", .control = "cbSeparateBankNumber", .kind = K::CheckBox,
                .caption = "Отдельный поток номеров для каждого банка (БИК плательщика) "},
        TKeyRow{.name = "payment.outpayorder_expire_time", .control = "edtOutPayorderExpireTime", .kind = K::NumEdit,
                .caption = "Срок действия ПП (дней): ", .rule = TKeyRule::Text, .min = 0, .initialText = "0"},
        TKeyRow{.name = "payment.multiline_payorder", .control = "cb_AllowMultiline", .kind = K::CheckBox,
                .caption = "Разрешить многострочные ПП и Заявки по счетам в УФК"},
        TKeyRow{.name = "outpayorder.innkpp.estorg", .control = "cbINNKPP", .kind = K::CheckBox,
                .caption = "Подставлять ИНН, КПП и код организации-владельца бланка расходов заявки или "
                           "бюджетополучателя без лицевого счета"},
        TKeyRow{.name = "outpayorder.innkpp.estorg40116", .control = "cb40116", .kind = K::CheckBox,
                .caption = "Подставлять ИНН и КПП организации-владельца бланка расходов заявки на оплату "
                           "расходов, распоряжения на выдачу чека в реквизиты получателя, если банковский счет "
                           "получателя начинается на 40116"},
        TLimitRow{.name = "payment.max_receiver_len", .control = "edt_MaxReceiverLen",
                  .caption = "Максимальная длина наименования Получателя в документах:", .def = 160, .min = 1,
                  .max = 2000, .hint = soft, .level = "cbbCTMaxReceiverLen", .levels = warn, .levelDef = 1},
        TLimitRow{.name = "payment.max_payer_lsfo_len", .control = "edt_MaxPayerLsFoLen",
                  .caption = "Максимальная длина наименования Плательщика в документах по счету ЛСФО:", .def = 160,
                  .min = 1, .max = 2000, .hint = soft, .level = "cbbCTMaxPayerLsFoLen", .levels = warn,
                  .levelDef = 1},
        TLimitRow{.name = "payment.max_payer_lsfk_len", .control = "edt_MaxPayerLsFkLen",
                  .caption = "Максимальная длина наименования Плательщика в документах по счету ЛСФК:", .def = 2000,
                  .min = 1, .max = 2000, .hint = soft, .level = "cbbCTMaxPayerLsFkLen", .levels = warn,
                  .levelDef = 1},
        TKeyRow{.name = "payorder.max_payer_len", .control = "edt_MaxPayerNameLengthInPayorder", .kind = K::NumEdit,
                .caption = "Максимальная длина наименования Плательщика в платежном поручении:", .def = 255,
                .min = 1, .max = 2000, .beside = "cbbCTMaxPayerNameLengthInPayorder"},
        TKeyRow{.name = "payorder.max_receiver_name", .control = "edtMaxReceiverNameLengthInPayorder",
                .kind = K::NumEdit, .caption = "Максимальная длина наименования Получателя в платежном поручении:",
                .def = 255, .min = 1, .max = 2000, .beside = "cbbCTReceiverNameLengthInPayorder"},
        TKeyRow{.name = "payorder.use_sign", .control = "cbUsePassedStatus", .kind = K::CheckBox,
                .caption = "Подписывать платежные документы ЭП"},
        TKeyRow{.name = "payorder.cash_site", .control = "edtCashSite", .kind = K::ReferenceEdit,
                .caption = "Сайт областного казначейства:", .label = TLabelPos::Above,
                .reference = {.name = "MSGSITE"}},
        TKeyRow{.name = "payorder.account", .control = "cb_Account", .kind = K::CheckBox,
                .caption = "Счет ФО из карточки Лицевого счета организации"},
        TKeyRow{.name = "payorder.statement.get_chequeorder_info", .control = "cbChequeInfo", .kind = K::CheckBox,
                .caption = "В выписке по лицевому счету передавать Распоряжения на выдачу чека"},
        TKeyRow{.name = "banknamerequest.max_len", .control = "edt_MaxBankNameRequestLength", .kind = K::NumEdit,
                .caption = "Максимальная длина наименования по требованию банка:", .def = 160, .min = 1, .max = 160,
                .beside = "cbbCTMaxBankNameRequestLength"},
        TKeyRow{.name = "bankname.max_len", .control = "edt_MaxBankName", .kind = K::NumEdit,
                .caption = "Максимальная длина наименования банка Плательщика и Получателя:", .def = 50, .min = 1,
                .max = 999, .beside = "cbbCTMaxBankName"},
        TKeyRow{.name = "payorder.max_receiver_name_bank_request", .control = "edtMaxRecipientNameBankRequest",
                .kind = K::NumEdit,
                .caption = "Максимальная длина получателя по требованию банка в платежном поручении:", .def = 160,
                .min = 1, .max = 160, .beside = "cbbCTMaxRecipientNameBankRequest"},
        TKeyRow{.name = "payorder.max_bank_filial_name", .control = "edtMaxBankFilialNameRec", .kind = K::NumEdit,
                .caption = "Максимальная длина поля Наименование филиала банка Получателя:", .def = 160, .min = 1,
                .max = 999, .beside = "cbbCTMaxBankFilialNameRec"},
        TKeyRow{.name = "paymentinfo.max_pay_name", .control = "edtMaxPayNameInPaymentInfo", .kind = K::NumEdit,
                .caption = "Максимальная длина наименования Плательщика в ЭД Сведение о платеже: ", .def = 160,
                .min = 1, .max = 999, .hint = soft, .beside = "cbbMaxPayNameInPaymentInfo"},
        TKeyRow{.name = "scanning.pathdir", .control = "edtDirScanning", .kind = K::Edit,
                .caption = "Каталог библиотек распознавания (полный или относительный путь; также "
                           "просматриваются каталог запуска и все каталоги переменной Path):",
                .label = TLabelPos::Above},
        // Designed showing "4"; an absent key selects "5".
        TKeyRow{.name = "scanning.printwight", .control = "cmbPrintWight", .kind = K::ComboBox,
                .caption = "Качество изображения (среднее = 4, жирное = 5-7, истонченное = 1-3):", .def = 4,
                .items = {"1", "2", "3", "4", "5", "6", "7"}, .initialIndex = 3},
        TKeyRow{.name = "scanning.repeat", .control = "chkRepeatScanning", .kind = K::CheckBox,
                .caption = "Потоковое чтение и обработка"},
        TKeyRow{.name = "scanning.controlmodule", .control = "edtControlModule", .kind = K::Edit,
                .caption = "Класс модуля обработки изображения:", .label = TLabelPos::Above},
        TKeyRow{.name = "scanning.reportfile", .control = "edtReportScanning", .kind = K::Edit,
                .caption = "Шаблон отчёта:", .label = TLabelPos::Above},
        TKeyRow{.name = "scanning.contype", .control = "edtContype", .kind = K::ReferenceEdit,
                .caption = "Типы договоров для исполнительных документов:", .label = TLabelPos::Above,
                .reference = {.name = "CONTYPE", .params = "MULTISELECT=1"}},
        TKeyRow{.name = "payorder.pay_code_lines", .control = "edtPayCodeLines", .kind = K::ComboBox,
                .caption = "Код плательщика в многострочном ПП:",
                .items = {" ", "Финансовый орган", "Владелец бланка расходов", "Исполняющая организация"}},
        TKeyRow{.name = "payorder.ctrl_type", .control = "cmbCntrl", .kind = K::ComboBox,
                .caption = "Контроль на правильность заполнения ключа банковского счета получателя:",
                .label = TLabelPos::Above, .items = {"Мягкий", "Жесткий"}},
        TKeyRow{.name = "payorder.fill_taxcodekpp", .control = "chkFillTaxCodeKpp", .kind = K::CheckBox,
                .caption = "Подставлять ИНН и КПП организации-администратора источников"},
        TKeyRow{.name = "payorder.fill_codebudgetorg", .control = "chkCodeFromBudgetOrg", .kind = K::CheckBox,
                .caption = "Подставлять код организации, осуществляющей исполнение"},
        // The list frame is the page's own; its rows are read after every other key.
        TKeyRow{.name = "payorder.convertchar", .control = "fr_ConvertChars_", .rule = TKeyRule::Custom,
                .last = true},
        TKeyRow{.name = "description_length.13.controltype", .control = "cbbControlTypeDesc13", .kind = K::ComboBox,
                .items = ign},
        // Two items only, stored as the item index plus one; absent selects "Игнорируемый".
        TKeyRow{.name = "description_length.13.prev.controltype", .control = "cbbControlTypeDesc13Prev",
                .kind = K::ComboBox, .offset = 1, .items = {"Игнорируемый", "Жесткий"}},
        TKeyRow{.name = "description_length.11.controltype", .control = "cbbMaxDescLengthInClasses_11_75",
                .kind = K::ComboBox, .items = ign},
        TKeyRow{.name = "description_length.194.controltype", .control = "cbbMaxDescLengthInClasses_194_195",
                .kind = K::ComboBox, .items = ign},
        TKeyRow{.name = "description_length.194.LSFK.controltype", .control = "cbbControlTypeDesc194",
                .kind = K::ComboBox, .items = ign},
        // Never shown; loaded and saved like any flag.
        TKeyRow{.name = "payment.max_payer_receiver_len.controltype", .control = "cbxCTPayerReceiver",
                .kind = K::CheckBox, .caption = "Жесткий контроль", .visible = false},
        TKeyRow{.name = "payorder.max_payer_len.controltype", .control = "cbbCTMaxPayerNameLengthInPayorder",
                .kind = K::ComboBox, .items = ign},
        TKeyRow{.name = "payorder.max_receiver_name.controltype", .control = "cbbCTReceiverNameLengthInPayorder",
                .kind = K::ComboBox, .items = ign},
        TKeyRow{.name = "banknamerequest.max_len.controltype", .control = "cbbCTMaxBankNameRequestLength",
                .kind = K::ComboBox, .items = ign},
        TKeyRow{.name = "bankname.max_len.controltype", .control = "cbbCTMaxBankName", .kind = K::ComboBox,
                .items = ign},
        TKeyRow{.name = "payorder.max_receiver_name_bank_request.controltype",
                .control = "cbbCTMaxRecipientNameBankRequest", .kind = K::ComboBox, .items = ign},
        TKeyRow{.name = "payorder.max_bank_filial_name.controltype", .control = "cbbCTMaxBankFilialNameRec",
                .kind = K::ComboBox, .items = ign},
        TKeyRow{.name = "paymentinfo.max_pay_name.controltype", .control = "cbbMaxPayNameInPaymentInfo",
                .kind = K::ComboBox, .def = 1, .items = warn},
        TKeyRow{.name = "scanning.check.ubp", .control = "chkCheckUBP", .kind = K::CheckBox,
                .caption = "Контролировать наименования УБП на соответствие справочнику"},
        TKeyRow{.name = "scanning.check.bankname", .control = "chkCheckBankName", .kind = K::CheckBox,
                .caption = "Контролировать наименования банков на соответствие справочнику"},
        TKeyRow{.name = "scanning.ignore.symbols", .control = "edtIgnoreSumbols", .kind = K::Edit,
                .caption = "Символы, игнорируемые при сравнении наименований:", .label = TLabelPos::Above,
                .initialText = "^абвгдежзийклмнопрстуфхцчшщьыъэюяАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЬЩЪЫЭЮЯ\\d"},
        // Enabled only while the domain data module's organisation-existence flag is set.
        TKeyRow{.name = "scanning.check.rec", .control = "cbxRecControl", .kind = K::CheckBox,
                .caption = "Добавлять организацию-получателя в справочник", .rule = TKeyRule::Custom},
        TKeyRow{.name = "scanning.check.key", .control = "cbxCheckKey", .kind = K::CheckBox,
                .caption = "Жесткий контроль на корректность ключа счета получателя"},
        TKeyRow{.name = "scanning.check.assignmentgrant", .control = "cbxCheckAssignmentGrant", .kind = K::CheckBox,
                .caption = "Контролировать на наличие Соглашения о предоставлении субсидии",
                .read = TFlagRead::IntIs1, .def = 1, .initialChecked = true},
        // Read as an integer with a default, saved as the edit's text.
        TKeyRow{.name = "description_length.203", .control = "edtDesc203", .kind = K::NumEdit,
                .caption = "Максимальная длина назначения платежа в Распоряжении на подкрепление",
                .rule = TKeyRule::Integer, .def = 210, .savedAsText = true, .min = 0, .max = 210,
                .beside = "cbbControlTypeDesc203"},
        TKeyRow{.name = "description_length.203.controltype", .control = "cbbControlTypeDesc203", .kind = K::ComboBox,
                .def = 1, .items = ign, .initialIndex = 1},
    };
    // clang-format on
    return rows;
}

// clang-format off
const TLayoutList& PayOrderLayout()
{
    // A plain string places the control of that name in the container open at that point. Group,
    // ScrollBox and Grid are closed by End, while a Sheet has none and runs to the next Sheet or
    // the end of the list, so a missing or extra End shifts what follows. Level combos are not
    // listed, because the row of their limit brings them in through beside or level. The order
    // here is independent of the key order: cbINNKPP comes first on the page, but its key is the
    // thirteenth row.
    static const TLayoutList layout = {
        MinSize(700, 505),
        PageControl("PC"),
        Sheet("tsMain", "Основные настройки"),
        ScrollBox("ScrollBoxMain"),
        "cbINNKPP", "chkCodeFromBudgetOrg", "cb40116", "edtOutPayorderExpireTime", "cbxDigitNumber13",
        "cbSeparateBankNumber", "cb_AllowMultiline", "chkFillTaxCodeKpp", "cmbCntrl",
        Group("grbCashSite", "Кассовое обслуживание:"),
        "cbUsePassedStatus", "edtCashSite",
        End(),
        "cb_Account", "cbChequeInfo", "edtPayCodeLines",
        Group("gboxConvert", "Замена символов"),
        PlaceControl("fr_ConvertChars_", 1),
        End(),
        Stretch(),
        End(),

        // One line per limit: its label, its edit, its level. The tab scrolls, so its
        // two-line captions keep their full height at the page's opening size.
        Sheet("tsLength", "Длина полей"),
        ScrollBox("ScrollBoxLength"),
        Grid(),
        ColumnStretch(0, 1),
        "edt_MaxReceiverLen", "edt_MaxPayerLsFoLen", "edt_MaxPayerLsFkLen", "edt_MaxPayerNameLengthInPayorder",
        "edtMaxReceiverNameLengthInPayorder", "edt_MaxBankNameRequestLength", "edt_MaxBankName",
        "edtMaxRecipientNameBankRequest", "edtMaxBankFilialNameRec", "edtMaxDescLengthInClasses_11_75",
        "edtMaxDescLengthInClasses_194_195", "edtDesc13", "edtDesc194", "edtDesc13Prev", "edtDesc203",
        "edtMaxPayNameInPaymentInfo", "cbxCTPayerReceiver",
        End(),
        Stretch(),
        End(),

        Sheet("tsScan", "Сканирование заявок"),
        "edtDirScanning", "cmbPrintWight", "chkRepeatScanning", "edtControlModule", "edtReportScanning",
        "edtContype", "chkCheckUBP", "chkCheckBankName", "edtIgnoreSumbols", "cbxRecControl", "cbxCheckKey",
        "cbxCheckAssignmentGrant",
        Stretch(),
    };
    // clang-format on
    return layout;
}

} // namespace OutPayOrderParams_Form
