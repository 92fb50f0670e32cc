#pragma once
// The recipient naming rules of asset acts' internal credit documents
// ("assetact.receiverrule", class 11 only): the recipient list without the treasury
// columns, refused as duplicates by the shared scan and the unique key.
#include "pages/paydoc/OutPayOrderRecNameRule_Form.h"

class TAssetActRecNameRuleForm : public Tfrm_OutPayOrderRecNameRuleForm {
public:
    explicit TAssetActRecNameRuleForm(vcl::TComponent* AOwner = nullptr);

protected:
    QString GetRulesParamName() override { return QStringLiteral("assetact.receiverrule"); }
    QString GetRuleDocClass() override { return QStringLiteral("ASSETACTRECNAMERULEDOC"); }
    void CheckRule(const xml::Element& element, int64_t rowId) override;
};
