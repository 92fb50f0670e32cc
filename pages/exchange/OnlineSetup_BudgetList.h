#pragma once
// The list of budgets with an online exchange setup ("planning.online_mode.budget_list",
// "bu.online_mode.budget_list"): what a load makes of the stored text and what a save
// writes back. Pure logic: which budgets the host knows is asked of the caller.
//
// The stored text is comma items, read as the host's sorted string list reads them
// (sorted as texts, each item once). An item that is a whole number other than -1 is a
// budget id: a budget the host knows gets a row; one it does not know is kept as it
// is, so a budget this client cannot see keeps its setup. Anything else is dropped.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace Onlinesetup {

using TKnownBudget = std::function<bool(int64_t)>;

// The stored text as the window remembers it: sorted, each item once.
QStringList ReadBudgetList(const QString& stored);
// An item that names a budget: a whole number other than -1.
bool BudgetIdOf(const QString& item, int64_t& id);

struct TListedBudgets {
    QList<int64_t> Rows; // budgets of the host, in the list's order, each once
    QList<int64_t> Kept; // budget ids the host does not know, in the list's order
};
TListedBudgets SplitBudgetList(const QStringList& items, const TKnownBudget& known);

struct TListSave {
    // Budgets of the host that the remembered list named and no row holds any more;
    // each is switched off, in the list's order.
    QList<int64_t> SwitchedOff;
    // The list written: the rows' ids in the order given, then the kept ids.
    QString ListText;
};
TListSave PlanListSave(const QStringList& remembered, const QList<int64_t>& rowIds, const TKnownBudget& known);

} // namespace Onlinesetup
