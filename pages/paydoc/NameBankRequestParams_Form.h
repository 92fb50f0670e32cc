#pragma once
// The payer naming rules of documents made at a bank's demand ("bankname.rules_payer"):
// by document class, one account or an account type with account kinds, or the
// default rule of the class. Only the unique key refuses a repeated rule.
#include "pages/base/StdRuleList_Form.h"

class Tfrm_NameBankRequestParams : public TStdRuleListForm {
public:
    explicit Tfrm_NameBankRequestParams(vcl::TComponent* AOwner = nullptr);

protected:
    QString GetRulesParamName() override { return QStringLiteral("bankname.rules_payer"); }
    QString GetRuleDocClass() override { return QStringLiteral("BANKNAMEDOC"); }
    void CheckNewRule(const xml::Element&) override { }
    void CheckRule(const xml::Element&, int64_t) override { }
};
