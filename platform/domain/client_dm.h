#pragma once
// The domain package's client data module.
#include <QString>
#include <cstdint>

namespace Client_dm {

class TClientDM {
public:
    // The code of a purposeful grant (reference "ZebPURPOSEFULGRANT", field CODE);
    // empty for an id the reference does not hold.
    static QString GetPurposefulgrantCode(int64_t id);
    // The id of a grant code; 0 when no row has it.
    static int64_t GetPurposefulgrantID(const QString& code);
};

// The reference of purposeful grants.
QString PurposefulGrantRef();

} // namespace Client_dm
