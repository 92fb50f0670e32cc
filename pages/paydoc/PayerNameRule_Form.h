#pragma once
// The editor of one payer naming rule: the base rule with the mark for delegated powers
// of a budget recipient (classes 11 and 110), which excludes the inter-budget mark, and
// accounts limited to those of the current budget's financial body.
#include "pages/base/StdPayRecRuleDoc_Form.h"

class Tfrm_PayerNameRule : public TStdPayRecRuleDocForm {
public:
    explicit Tfrm_PayerNameRule(vcl::TComponent* AOwner = nullptr);

    void Init(const QString& objectName, IClientObject* obj, const QString& params) override;
    using TStdPayRecRuleDocForm::Init;
    void XMLToForm(const xml::Element& element) override;

    vcl::TCheckBox* cbxCredentials = nullptr;

    void cbxMbtFlagClick(vcl::TObject* Sender);
    void cbxCredentialsClick(vcl::TObject* Sender);
    void edtDocumentClassesChange(vcl::TObject* Sender);

protected:
    void ApplyMbtFlag() override;
    // The account reference's parameters end with ",ORG_ID=" and the organisation of
    // the financial body of the current budget.
    virtual void UpdateAccountRefParams();
};
