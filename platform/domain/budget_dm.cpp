/*
 * Answers caption requests for classification coordinates from the expense module's code kinds,
 * and falls back to the coordinate name when the kind is missing or its caption is empty.
 */
#include "platform/domain/budget_dm.h"

#include "platform/domain/expense_dm.h"

namespace Budget_dm {

QString TBudgetDM::GetProfileCoordCaption(const QString& /*profile*/, const QString& coord) const
{
    return GetReferenceCoordCaption(coord);
}

QString TBudgetDM::GetReferenceCoordCaption(const QString& coord) const
{
    const auto kind = Expense_dm::ExpenseDM().CodeKind(coord);
    return kind && !kind->Caption.isEmpty() ? kind->Caption : coord;
}

TBudgetDM& BudgetDM()
{
    static TBudgetDM dm;
    return dm;
}

} // namespace Budget_dm
