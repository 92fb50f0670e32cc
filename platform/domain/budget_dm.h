#pragma once
// The budget data module: captions of classification coordinates, from the reference
// "CODETYPE" (NAME, CAPTION, MASK).
#include <QString>

namespace Budget_dm {

class TBudgetDM {
public:
    // The caption of a coordinate ("KCSR") in a classification profile ("EXPENSE_KBK",
    // "INCOME_LINE"). Every profile names a coordinate alike here, so this is the
    // coordinate's own caption; the name itself when the reference has no such row.
    QString GetProfileCoordCaption(const QString& profile, const QString& coord) const;
    // The coordinate's caption ("CODETYPE" row of that NAME); the name when absent.
    QString GetReferenceCoordCaption(const QString& coord) const;
};

TBudgetDM& BudgetDM();

} // namespace Budget_dm
