// The stored budget list of the online exchange setups: any text reads without a
// crash, and what a save writes reads back to the same rows and kept budgets.
#include "pages/exchange/OnlineSetup_BudgetList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    // The host knows the even budgets.
    const Onlinesetup::TKnownBudget known = [](int64_t id) { return id % 2 == 0; };
    const QStringList items = Onlinesetup::ReadBudgetList(text);
    const Onlinesetup::TListedBudgets listed = Onlinesetup::SplitBudgetList(items, known);
    // Saved with every row kept, nothing is switched off and the list reads back.
    const Onlinesetup::TListSave save = Onlinesetup::PlanListSave(items, listed.Rows, known);
    if (!save.SwitchedOff.isEmpty())
        std::abort();
    const Onlinesetup::TListedBudgets again
        = Onlinesetup::SplitBudgetList(Onlinesetup::ReadBudgetList(save.ListText), known);
    QList<int64_t> rows = listed.Rows, rowsAgain = again.Rows, kept = listed.Kept, keptAgain = again.Kept;
    std::sort(rows.begin(), rows.end());
    std::sort(rowsAgain.begin(), rowsAgain.end());
    std::sort(kept.begin(), kept.end());
    std::sort(keptAgain.begin(), keptAgain.end());
    if (rows != rowsAgain || kept != keptAgain)
        std::abort();
    // Without rows, every known budget is switched off and only the kept ones stay.
    const Onlinesetup::TListSave none = Onlinesetup::PlanListSave(items, {}, known);
    if (none.SwitchedOff.size() != listed.Rows.size())
        std::abort();
    return 0;
}
