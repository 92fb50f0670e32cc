#pragma once
// The payment purpose rules of payment orders ("payorder.descrule"): how the server
// forms the purpose text, by document class, payer account types or account and four
// flags (inter-budget transfer, off-budget funds, subsidy of an institution, card).
#include "pages/paydoc/OutPayOrderRecNameRule_Form.h"

class TOutPayOrderDescRuleForm : public Tfrm_OutPayOrderRecNameRuleForm {
public:
    explicit TOutPayOrderDescRuleForm(vcl::TComponent* AOwner = nullptr);

protected:
    QString GetRulesParamName() override { return QStringLiteral("payorder.descrule"); }
    QString GetRuleDocClass() override { return QStringLiteral("OUTPAYORDERDESCRULEDOC"); }
    // The shared scan: class, account types and the МБТ, subsidy and card flags (the
    // off-budget flag takes no part).
    void CheckRule(const xml::Element& element, int64_t rowId) override;
};
