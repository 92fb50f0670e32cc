#pragma once
// The keys of the payment-order parameters page (Tfrm_PayOrder): one row per key, in the
// order the page reports its names, and the layout list that places their controls on
// the page's three tabs. What rows cannot say (the length warning, the scanning tab, the
// recipient-organisation box, the replacement list) lives in OutPayOrderParams_Rules.h.
#include "pages/base/page.h"

namespace OutPayOrderParams_Form {

// The two item sets of the level combos and the one of the limit edits' hint.
QStringList WarningLevelItems(); // "Нет", "Предупреждающий", "Жесткий"
QStringList IgnoredLevelItems(); // "Нет", "Игнорируемый", "Жесткий"
QString SoftControlHint(); // "Всегдя мягкий контроль"

// Every key, in names order (63 names with the mirrored ones); the replacement list
// is loaded and saved last.
const StdOrvane_Form::TKeyRows& PayOrderRows();

// The page top to bottom: the main tab in a scroll box, the length tab as a grid of
// limit, edit and level, the scanning tab.
const StdOrvane_Form::TLayoutList& PayOrderLayout();

// Names of the page's own constants.
inline constexpr int kPurposeLimit = 210; // the legal limit of the purpose length
inline constexpr int kPurposeWarned = -999'999'999; // edtDesc13's Tag once warned about
QString PurposeLimitMessage(); // "Введенное значение превышает установленное значение НПА (210)"
QString ScanningEnabledName(); // "scanning.enabled", read from the cache, never written
QString CheckExistOrgName(); // "documents.check_exist_org", the domain flag's parameter
QString ConvertCharDocName(); // "PAYORDERCONVERTCHARDOC", the replacement rule document
QString ConvertCharName(); // "payorder.convertchar", the list's key and row element
QString RecControlName(); // "scanning.check.rec", the recipient-organisation box's key
QString ConvertCharDuplicateMessage(); // "Замена для этого символа уже задана."

} // namespace OutPayOrderParams_Form
