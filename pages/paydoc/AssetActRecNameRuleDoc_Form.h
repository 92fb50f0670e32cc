#pragma once
// The editor of one recipient naming rule of asset acts: the recipient rule editor
// without the treasury fields, always for class 11.
#include "pages/paydoc/RecNameRule_Form.h"

class TAssetActRecNameRuleDocForm : public Tfrm_RecNameRule {
public:
    explicit TAssetActRecNameRuleDocForm(vcl::TComponent* AOwner = nullptr);

    // Every rule of an asset act is one of class 11.
    void XMLToForm(const xml::Element& element) override;
    void edtDocumentClassesRefToEdit(vcl::TObject* Sender, bool& Handled) override;
};
