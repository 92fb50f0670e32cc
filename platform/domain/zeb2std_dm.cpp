/*
 * Serves the budget pages from one process-wide module: account types come from the "ORGACCTYPE"
 * reference rows, and a flag is read once, in the constructor. A later change of the stored
 * parameter therefore shows only after ResetZEB2StdDM or an explicit SetCheckExistOrg.
 */
#include "platform/domain/zeb2std_dm.h"

#include "platform/client/refdata.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/expense_dm.h"

#include <memory>

namespace Zeb2std_dm {

QString CheckExistOrgParamName() { return QStringLiteral("documents.check_exist_org"); }

TZEB2StdDM::TZEB2StdDM()
    : checkExistOrg_(Sys_dm::SysDM().GetSysParamValue(CheckExistOrgParamName(), false, QString()) == QLatin1String("1"))
{ }

std::vector<TZEB2StdDM::TAccType> TZEB2StdDM::AccTypes() const
{
    std::vector<TAccType> types;
    for (const TRefRow& row : Expense_dm::DomainRows(QStringLiteral("ORGACCTYPE")))
        types.push_back({row.ID, row.Field(QStringLiteral("CAPTION"))});
    return types;
}

QString TZEB2StdDM::GetAccTypeCaption(int64_t id) const
{
    const auto row = Expense_dm::DomainRow(QStringLiteral("ORGACCTYPE"), id);
    return row ? row->Field(QStringLiteral("CAPTION")) : QString();
}

namespace {
std::unique_ptr<TZEB2StdDM>& Instance()
{
    static std::unique_ptr<TZEB2StdDM> dm;
    return dm;
}
} // namespace

TZEB2StdDM& ZEB2StdDM()
{
    auto& dm = Instance();
    if (!dm)
        dm = std::make_unique<TZEB2StdDM>();
    return *dm;
}

// References obtained earlier from ZEB2StdDM dangle after this call, so callers must fetch the
// module again.
void ResetZEB2StdDM() { Instance().reset(); }

} // namespace Zeb2std_dm
