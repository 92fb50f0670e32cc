#pragma once
// The expense data module: estimate kinds, budgets, contract types, estimates and the
// kinds of classification codes, read from the server's references when first asked:
//   "ESTKIND"  ID, VERSION, CAPTION
//   "BUDGET"   ID, CAPTION, FINYEAR, ACCESS_MODE, ONE_YEAR, FO_ORG_ID, KCSR_MASK (the
//              budget's own code masks, "<kind>_MASK", where it has one)
//   "CONTYPE"  ID, CAPTION
//   "ESTIMATE" ID, CAPTION, ORG_ID, ESTKIND_ID
//   "CODETYPE" ID, NAME, CAPTION, MASK
// Lookups by id answer a default for an id the reference does not hold; a reference
// the server refuses raises its message. Without a connection (no transport set, as
// when a class is created before the host connects) every reference reads as empty and
// the next use asks again.
#include "platform/client/refdata.h"
#include "platform/kernel/data/ndatastore.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace Expense_dm {

struct TCodeKind {
    int64_t ID = 0;
    QString Name; // "KCSR"
    QString Caption; // "Целевая статья"
    QString Mask; // "0000000000": a digit per "0", "." between groups
};

class TExpenseDM {
public:
    TExpenseDM();
    ~TExpenseDM();

    // Estimate kinds: ID (64-bit), VERSION (64-bit), CAPTION (100), index on ID.
    Ndatastore::TNDataStore& EstKind();
    // Budgets: ID, CAPTION, FINYEAR.
    Ndatastore::TNDataStore& Budgets();

    // The budget's access mode; 3 (full) when the budget has none or is unknown.
    int GetBudgetAccessMode(int64_t budgetId);
    // A budget planned for one year only (ONE_YEAR "1").
    bool IsBudgetOneYear(int64_t budgetId);
    QString GetBudgetCaption(int64_t budgetId);
    // The organisation of the budget's financial body (FO_ORG_ID); 0 when the budget is
    // unknown or names none.
    int64_t GetFOOrgID(int64_t budgetId);
    QString GetConTypeCaption(int64_t conTypeId);
    QString GetEstimateCaption(int64_t estimateId);
    // The organisation of an estimate; 0 when unknown.
    int64_t GetEstimateOrg(int64_t estimateId);

    // The code kind of that name ("KCSR", letter case ignored).
    std::optional<TCodeKind> CodeKind(const QString& name);
    // The code mask of a code kind in a budget: the "BUDGET" row's "<kind>_MASK"
    // ("KCSR_MASK") when it is set, else the kind's mask of "CODETYPE". Budget 0 is the
    // one the user works in. Empty when neither gives one (or the server has neither
    // reference).
    QString GetBudgetMask(int64_t budgetId, const QString& codeKind);

private:
    void EnsureEstKinds();
    void EnsureBudgets();
    Ndatastore::TNDataStore estKind_;
    Ndatastore::TNDataStore budgets_;
    bool estKindsLoaded_ = false;
    bool budgetsLoaded_ = false;
};

// The rows of a reference for the domain modules: empty without a connection.
TRefRows DomainRows(const QString& refName);
std::optional<TRefRow> DomainRow(const QString& refName, int64_t id);

// The module of the process, created at its first use.
TExpenseDM& ExpenseDM();
// Forgets the module (a new connection, a test).
void ResetExpenseDM();

} // namespace Expense_dm
