#pragma once
// The stored forms of the institutions page that are not single controls: the level
// lists of the control grid, the rule for unclassified receipts, the conformity and
// classification-type values per document class, and the per-budget KVFO list with its
// row rules. Plain functions, so the page and its row editor only move values between
// these and their controls.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>

namespace AuBuParams_Form {

// ----- control levels -----
// Items of every control-level choice ("0", "1", "2").
QStringList ControlLevelItems();
// The cells of one KVFO column from its stored level list: one text per row ("0", "1",
// "2" or empty), `rows` of them. A list of exactly 29 items is an older form that
// carried four more controls at positions 13 to 16: they are dropped. Missing items
// leave their cells empty, surplus items are ignored.
QStringList ReadLevelList(const QString& stored, int rows);
// Whether a stored level list is of that older form.
bool IsOldLevelList(const QString& stored);
// The stored level list of a column: its cells joined by "," (an empty cell gives an
// empty item).
QString WriteLevelList(const QStringList& cells);

// ----- unclassified receipts -----
struct TUnclassifiedRule {
    QString KesrCode; // KOSGU code (KESR_CODE)
    QString IndustryCodeId; // industry code id (INDUSTRYCODE_ID)
    QString FsrId; // financing source id (FSR_ID)
    bool IsEmpty() const { return KesrCode.isEmpty() && IndustryCodeId.isEmpty() && FsrId.isEmpty(); }
    bool IsComplete() const { return !KesrCode.isEmpty() && !IndustryCodeId.isEmpty() && !FsrId.isEmpty(); }
};
// The rule of a stored element; a value that is empty or not XML gives an empty rule.
TUnclassifiedRule ReadUnclassifiedRule(const QString& stored);
// The element RULE with KESR_CODE, INDUSTRYCODE_ID and FSR_ID, in that order.
QString WriteUnclassifiedRule(const TUnclassifiedRule& rule);
// The refusal of a rule that is neither complete nor empty; empty when it passes.
QString CheckUnclassifiedRule(const TUnclassifiedRule& rule);

// ----- conformity and classification types per document class -----
QStringList ConformityClasses(); // 193, 194, 195, 196, 198, 199, 210
QStringList ClassificationClasses(); // 5, 24, 193, 194, 195, 196, 210, 211, 214, 222, 225, 244
QString ConformityKey(const QString& docClass); // "aubu.conformity_rules_<class>"
QString ClassificationKey(const QString& docClass); // "aubu.cr_data_rules_<class>"
QStringList AnalKindItems(); // "Не указано", "Доходы", "Расходы", "Источники"
QStringList DirectionItems(); // "Не указано", "Выплаты", ... "Отражение остатков"
// The class defaults of a classification row: type 1 and direction 2 for 193, 196, 214
// and 222, type 2 and direction 1 for every other class.
QString DefaultAnalKind(int docClass);
QString DefaultDirection(int docClass);
// A stored conformity level: the level, or 0 when absent or not a number.
int ReadConformityLevel(const QString& stored);
// A stored classification value "kind,direction": each part a number; a part that is
// missing or not a number takes the class default.
std::pair<int, int> ReadClassification(const QString& stored, int docClass);
QString WriteClassification(int kind, int direction);

// ----- the KVFO list -----
QString FsrListKey(); // "aubu.expense.fsr_list"
QString FsrListDocName(); // "FSRLISTDOC"
// "Нет" for an uncontrolled budget, "Да" otherwise.
QString ControlDesc(const QString& uncontrolled);
// Whether a row of the budget `id` passes a budget filter (the chosen ids, a comma
// text); an empty filter passes every row.
bool BudgetFilterAccepts(int64_t id, const QString& filter);

// One row of the list as its editor holds it.
struct TFsrRow {
    QString BudgetId;
    QString FsrList;
    bool Uncontrolled = false;
};
// The refusal of a row, in the editor's order (the KVFO first, then the budget); empty
// when it passes.
QString CheckFsrRow(const TFsrRow& row);

} // namespace AuBuParams_Form
