/*
 * Translates purposeful grants between id and code through the expense module's guarded lookups,
 * while the financing sources are read straight from Refdata, without the check for a transport.
 */
#include "platform/domain/client_dm.h"

#include "platform/client/refdata.h"
#include "platform/domain/expense_dm.h"

namespace Client_dm {

QString PurposefulGrantRef() { return QStringLiteral("ZebPURPOSEFULGRANT"); }

QString TClientDM::GetPurposefulgrantCode(int64_t id)
{
    const auto row = Expense_dm::DomainRow(PurposefulGrantRef(), id);
    return row ? row->Field(QStringLiteral("CODE")) : QString();
}

int64_t TClientDM::GetPurposefulgrantID(const QString& code)
{
    // Just the argument is trimmed; the comparison is exact, and among duplicate codes the first
    // row wins.
    for (const TRefRow& row : Expense_dm::DomainRows(PurposefulGrantRef()))
        if (row.Field(QStringLiteral("CODE")) == code.trimmed())
            return row.ID;
    return 0;
}

QStringList TClientDM::GetFinSourceCodes()
{
    QStringList codes;
    for (const TRefRow& row : Refdata::List(QStringLiteral("FINSOURCE")))
        codes << row.Field(QStringLiteral("CODE")).trimmed();
    return codes;
}

} // namespace Client_dm
