#pragma once
// The payer naming rules of payment orders ("outpayorder.payerrule"): how the server
// names the payer, by document class, account types or account, with the marks for
// inter-budget transfers and delegated powers of a budget recipient.
#include "pages/base/StdRuleList_Form.h"

class TOutPayOrderPayerNameRuleForm : public TStdRuleListForm {
public:
    explicit TOutPayOrderPayerNameRuleForm(vcl::TComponent* AOwner = nullptr);

protected:
    QString GetRulesParamName() override { return QStringLiteral("outpayorder.payerrule"); }
    QString GetRuleDocClass() override { return QStringLiteral("PAYERNAMEDOC"); }
};
