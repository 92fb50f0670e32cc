#pragma once
// The recipient naming rules of documents made at a bank's demand ("bankname.rules_rec"):
// the payer list's rule with the treasury (UFK) account fields.
#include "pages/paydoc/NameBankRequestParams_Form.h"

class Tfrm_NameBankRequestRecParams : public Tfrm_NameBankRequestParams {
public:
    explicit Tfrm_NameBankRequestRecParams(vcl::TComponent* AOwner = nullptr);

    QString PageUnitName() const override { return QStringLiteral("NameBankRequestRecParams_Form"); }
    QString PageClassName() const override { return QStringLiteral("Tfrm_NameBankRequestRecParams"); }

protected:
    QString GetRulesParamName() override { return QStringLiteral("bankname.rules_rec"); }
    QString GetRuleDocClass() override { return QStringLiteral("BANKNAMERECDOC"); }
};
