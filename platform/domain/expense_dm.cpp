/*
 * Answers questions about budgets, estimates and code kinds from reference rows, and offers other
 * domain modules guarded reads that yield nothing while no transport is set. Single values are
 * looked up again on each call, whereas the two data stores are filled at first access and kept
 * until the module is reset. The methods add defaults for missing rows and unreadable numbers. A
 * refusal by the server passes through as an exception, except in GetBudgetMask().
 */
#include "platform/domain/expense_dm.h"

#include "platform/client/refdata.h"
#include "platform/client/sys_dm.h"
#include "platform/kernel/servintf.h"
#include "platform/rtl/sysutils.h"

namespace Expense_dm {

using Ndatastore::TNFieldType;

// The transport is tested on each call, so a connection made later takes effect at the next read.
TRefRows DomainRows(const QString& refName) { return Servintf::GetTransport() ? Refdata::List(refName) : TRefRows(); }

std::optional<TRefRow> DomainRow(const QString& refName, int64_t id)
{
    return Servintf::GetTransport() ? Refdata::Find(refName, id) : std::nullopt;
}

namespace {

std::optional<TRefRow> Row(const QString& ref, int64_t id) { return DomainRow(ref, id); }

QString Caption(const QString& ref, int64_t id)
{
    const auto row = Row(ref, id);
    return row ? row->Field(QStringLiteral("CAPTION")) : QString();
}

} // namespace

// Both stores are set up empty here, without asking the server. The Ensure methods pass row values
// by position, so the order of these fields and of the AddRow() values must change together.
TExpenseDM::TExpenseDM()
{
    estKind_.AddFieldDef(QStringLiteral("ID"), TNFieldType::ftLargeint);
    estKind_.AddFieldDef(QStringLiteral("VERSION"), TNFieldType::ftLargeint);
    estKind_.AddFieldDef(QStringLiteral("CAPTION"), TNFieldType::ftString, 100);
    estKind_.IndexDefs().Add(QStringLiteral("ID"), true);
    estKind_.Activate();
    budgets_.AddFieldDef(QStringLiteral("ID"), TNFieldType::ftLargeint);
    budgets_.AddFieldDef(QStringLiteral("CAPTION"), TNFieldType::ftString, 250);
    budgets_.AddFieldDef(QStringLiteral("FINYEAR"), TNFieldType::ftInteger);
    budgets_.Activate();
}

TExpenseDM::~TExpenseDM() = default;

void TExpenseDM::EnsureEstKinds()
{
    if (estKindsLoaded_)
        return;
    // Reading before clearing matters: if the server refuses, the exception leaves the store as it
    // was and the flag unset, so the next access tries again.
    const TRefRows rows = DomainRows(QStringLiteral("ESTKIND"));
    estKind_.Clear();
    for (const TRefRow& row : rows)
        estKind_.AddRow({QVariant(qlonglong(row.ID)),
            QVariant(qlonglong(vcl::StrToInt64Def(row.Field(QStringLiteral("VERSION")), 0))),
            QVariant(row.Field(QStringLiteral("CAPTION")))});
    // An empty result without a transport does not count as loaded, and the store is filled once a
    // connection exists. An empty reference read over a connection does count.
    estKindsLoaded_ = Servintf::GetTransport() != nullptr;
}

void TExpenseDM::EnsureBudgets()
{
    if (budgetsLoaded_)
        return;
    const TRefRows rows = DomainRows(QStringLiteral("BUDGET"));
    budgets_.Clear();
    // A FINYEAR that is empty or not a number is stored as 0.
    for (const TRefRow& row : rows)
        budgets_.AddRow({QVariant(qlonglong(row.ID)), QVariant(row.Field(QStringLiteral("CAPTION"))),
            QVariant(vcl::StrToIntDef(row.Field(QStringLiteral("FINYEAR")), 0))});
    budgetsLoaded_ = Servintf::GetTransport() != nullptr;
}

Ndatastore::TNDataStore& TExpenseDM::EstKind()
{
    EnsureEstKinds();
    return estKind_;
}

Ndatastore::TNDataStore& TExpenseDM::Budgets()
{
    EnsureBudgets();
    return budgets_;
}

int64_t TExpenseDM::GetFOOrgID(int64_t budgetId)
{
    const auto row = Row(QStringLiteral("BUDGET"), budgetId);
    return row ? vcl::StrToInt64Def(row->Field(QStringLiteral("FO_ORG_ID")).trimmed(), 0) : 0;
}

int TExpenseDM::GetBudgetAccessMode(int64_t budgetId)
{
    const auto row = Row(QStringLiteral("BUDGET"), budgetId);
    return row ? vcl::StrToIntDef(row->Field(QStringLiteral("ACCESS_MODE")), 3) : 3;
}

bool TExpenseDM::IsBudgetOneYear(int64_t budgetId)
{
    const auto row = Row(QStringLiteral("BUDGET"), budgetId);
    return row && row->Field(QStringLiteral("ONE_YEAR")).trimmed() == QLatin1String("1");
}

QString TExpenseDM::GetBudgetCaption(int64_t budgetId) { return Caption(QStringLiteral("BUDGET"), budgetId); }
QString TExpenseDM::GetConTypeCaption(int64_t conTypeId) { return Caption(QStringLiteral("CONTYPE"), conTypeId); }
QString TExpenseDM::GetEstimateCaption(int64_t estimateId) { return Caption(QStringLiteral("ESTIMATE"), estimateId); }

int64_t TExpenseDM::GetEstimateOrg(int64_t estimateId)
{
    const auto row = Row(QStringLiteral("ESTIMATE"), estimateId);
    return row ? vcl::StrToInt64Def(row->Field(QStringLiteral("ORG_ID")), 0) : 0;
}

std::optional<TCodeKind> TExpenseDM::CodeKind(const QString& name)
{
    // The rows are searched in reference order and the first match wins; the returned kind is a
    // copy, independent of the rows.
    for (const TRefRow& row : DomainRows(QStringLiteral("CODETYPE")))
        if (vcl::SameText(row.Field(QStringLiteral("NAME")), name))
            return TCodeKind{row.ID, row.Field(QStringLiteral("NAME")), row.Field(QStringLiteral("CAPTION")),
                row.Field(QStringLiteral("MASK"))};
    return std::nullopt;
}

QString TExpenseDM::GetBudgetMask(int64_t budgetId, const QString& codeKind)
{
    if (budgetId == 0)
        budgetId = Sys_dm::SysDM().CurrentBudgetID();
    try {
        if (const auto row = Row(QStringLiteral("BUDGET"), budgetId)) {
            // The kind is upper-cased to form the field name, so "kcsr" reads "KCSR_MASK". A value
            // of blanks only trims to empty and falls through to the kind's general mask.
            const QString own = row->Field(codeKind.toUpper() + QStringLiteral("_MASK")).trimmed();
            if (!own.isEmpty())
                return own;
        }
        const auto kind = CodeKind(codeKind);
        return kind ? kind->Mask.trimmed() : QString();
    } catch (const vcl::Exception&) {
        // A server without budgets or code kinds: no mask.
        return {};
    }
}

namespace {
// Holding a pointer in the static, not the module itself, lets ResetExpenseDM() destroy the module
// and the next ExpenseDM() call build a new one.
std::unique_ptr<TExpenseDM>& Instance()
{
    static std::unique_ptr<TExpenseDM> dm;
    return dm;
}
} // namespace

TExpenseDM& ExpenseDM()
{
    auto& dm = Instance();
    if (!dm)
        dm = std::make_unique<TExpenseDM>();
    return *dm;
}

// References taken earlier from ExpenseDM(), EstKind() or Budgets() dangle after this and must be
// fetched again.
void ResetExpenseDM() { Instance().reset(); }

} // namespace Expense_dm
