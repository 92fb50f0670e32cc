/*
 * Turns the stored budget text into a sorted list, splits it into rows and kept ids for a load,
 * and rebuilds the text for a save from the rows left plus the kept ids.
 */
#include "pages/exchange/OnlineSetup_BudgetList.h"

#include "platform/rtl/classes.h"
#include "platform/rtl/sysutils.h"

namespace Onlinesetup {

QStringList ReadBudgetList(const QString& stored)
{
    vcl::TStringList list;
    list.SetSorted(true);
    list.Duplicates = vcl::TDuplicates::dupIgnore;
    list.SetCommaText(stored);
    return list.ToStringList();
}

bool BudgetIdOf(const QString& item, int64_t& id) { return vcl::TryStrToInt64(item.trimmed(), id) && id != -1; }

TListedBudgets SplitBudgetList(const QStringList& items, const TKnownBudget& known)
{
    TListedBudgets out;
    for (const QString& item : items) {
        int64_t id = 0;
        // Distinct texts such as 7 and 07 give one id, so repeats are caught here on the number.
        if (!BudgetIdOf(item, id) || out.Rows.contains(id) || out.Kept.contains(id))
            continue;
        (known(id) ? out.Rows : out.Kept) << id;
    }
    return out;
}

// With 17, 25 and 99 remembered, 17 as the only row and 99 unknown, 25 is switched off and the
// text becomes 17,99.
TListSave PlanListSave(const QStringList& remembered, const QList<int64_t>& rowIds, const TKnownBudget& known)
{
    TListSave out;
    QStringList list;
    for (const int64_t id : rowIds)
        list << QString::number(id);
    QList<int64_t> seen;
    for (const QString& item : remembered) {
        int64_t id = 0;
        if (!BudgetIdOf(item, id) || rowIds.contains(id) || seen.contains(id))
            continue;
        seen << id;
        if (known(id))
            out.SwitchedOff << id;
        else
            list << QString::number(id);
    }
    out.ListText = list.join(QLatin1Char(','));
    return out;
}

} // namespace Onlinesetup
