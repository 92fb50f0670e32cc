#pragma once
// The editor of one payment purpose rule and its rule document
// ("OUTPAYORDERDESCRULEDOC"): the base rule with the boxes "Внебюджетные средства",
// "Субсидия БУ/АУ" and "Карта", each offered only for the classes it applies to.
#include "pages/base/StdPayRecRuleDoc_Form.h"

class TOutPayOrderDescRuleEditForm : public TStdPayRecRuleDocForm {
public:
    explicit TOutPayOrderDescRuleEditForm(vcl::TComponent* AOwner = nullptr);

    void XMLToForm(const xml::Element& element) override;

    vcl::TCheckBox* cbx_OutBudget = nullptr;
    vcl::TCheckBox* cbxAUBUFlag = nullptr;
    vcl::TCheckBox* cbxCardFlag = nullptr;

    void edtDocumentClassesRefToEdit(vcl::TObject* Sender, bool& Handled);
    // Only accounts of the chosen account types are offered.
    void edtAccountEnter(vcl::TObject* Sender);
    void edtDocumentClassesChange(vcl::TObject* Sender);
    void cbxAUBUFlagClick(vcl::TObject* Sender) { }

protected:
    void CheckRequiredFields() override;
    void ApplyMbtFlag() override;

private:
    // The boxes' rules for the chosen class.
    void ApplyBoxRules();
};

class TOutPayOrderDescRuleDoc : public TStdDocument {
protected:
    void InternalInit() override;
};
