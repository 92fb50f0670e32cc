#pragma once
// The editor of one payer naming rule of asset acts: always class 11, accounts of
// financial bodies, no inter-budget or delegated powers mark.
#include "pages/paydoc/PayerNameRule_Form.h"

class TAssetActPayerNameRuleDocForm : public Tfrm_PayerNameRule {
public:
    explicit TAssetActPayerNameRuleDocForm(vcl::TComponent* AOwner = nullptr);

    void XMLToForm(const xml::Element& element) override;
    void edtDocumentClassesRefToEdit(vcl::TObject* Sender, bool& Handled);

protected:
    // The accounts are not limited to one organisation.
    void UpdateAccountRefParams() override { }
};
