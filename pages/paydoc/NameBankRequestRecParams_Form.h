#pragma once
// The recipient naming rules of documents made at a bank's demand ("bankname.rules_rec"):
// the payer list's rule with the treasury (UFK) account fields.
#include "pages/paydoc/NameBankRequestParams_Form.h"

class Tfrm_NameBankRequestRecParams : public Tfrm_NameBankRequestParams {
public:
    explicit Tfrm_NameBankRequestRecParams(vcl::TComponent* AOwner = nullptr);

protected:
    QString GetRulesParamName() override { return QStringLiteral("bankname.rules_rec"); }
    QString GetRuleDocClass() override { return QStringLiteral("BANKNAMERECDOC"); }
};
