#pragma once
// The domain package's client data module.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace Client_dm {

class TClientDM {
public:
    // The code of a purposeful grant (reference "ZebPURPOSEFULGRANT", field CODE);
    // empty for an id the reference does not hold.
    static QString GetPurposefulgrantCode(int64_t id);
    // The id of a grant code; 0 when no row has it.
    static int64_t GetPurposefulgrantID(const QString& code);
    // The financing sources (reference "FINSOURCE"), first to last: their codes as
    // text (field CODE). Raises the server's refusal.
    static QStringList GetFinSourceCodes();
};

// The reference of purposeful grants.
QString PurposefulGrantRef();

} // namespace Client_dm
