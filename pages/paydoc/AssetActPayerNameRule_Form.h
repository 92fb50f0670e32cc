#pragma once
// The payer naming rules of asset acts' internal credit documents
// ("assetact.payerrule", class 11 only).
#include "pages/paydoc/OutPayOrderPayerNameRule_Form.h"

class TAssetActPayerNameRuleForm : public TOutPayOrderPayerNameRuleForm {
public:
    explicit TAssetActPayerNameRuleForm(vcl::TComponent* AOwner = nullptr);

protected:
    QString GetRulesParamName() override { return QStringLiteral("assetact.payerrule"); }
    QString GetRuleDocClass() override { return QStringLiteral("ASSETACTPAYERNAMERULEDOC"); }
};
