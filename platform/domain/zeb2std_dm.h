#pragma once
// The domain package's standard data module: what the budget pages share beyond a
// single page. Today it holds the organisation-existence check, the flag that the
// document-processing page keeps in step with its option "documents.check_exist_org"
// and that the payment-order page reads to enable its recipient-organisation box.
#include <QString>

#include <cstdint>
#include <vector>

namespace Zeb2std_dm {

class TZEB2StdDM {
public:
    // The flag starts from the cached system parameter "documents.check_exist_org"
    // (set exactly when the value is "1"), so a page that reads it before the
    // document-processing page has loaded sees the stored state.
    TZEB2StdDM();

    struct TAccType {
        int64_t ID = 0;
        QString Caption;
    };
    // The account types of organisations (reference "ORGACCTYPE"), in reference order.
    // Raises the server's refusal.
    std::vector<TAccType> AccTypes() const;
    // The caption of an account type; empty for a type the reference does not hold.
    QString GetAccTypeCaption(int64_t id) const;

    bool CheckExistOrg() const { return checkExistOrg_; }
    void SetCheckExistOrg(bool value) { checkExistOrg_ = value; }

private:
    bool checkExistOrg_ = false;
};

// The module of the process, created at its first use.
TZEB2StdDM& ZEB2StdDM();
// Forgets the module, so the next use creates it again from the cache (a new
// connection, or a test that starts afresh).
void ResetZEB2StdDM();

// The name of the parameter the flag starts from.
QString CheckExistOrgParamName();

} // namespace Zeb2std_dm
