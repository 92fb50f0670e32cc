#pragma once
// The editor of one recipient naming rule: the base rule (class, account types or
// account, template, remark) and the treasury fields: the UFK account type, the UFK
// account, "ЛСФО на р/с ФК" and the delegated powers of a budget recipient. Which of
// them can be used follows the class, the account types and the accounts (UfkAccRules).
#include "pages/base/StdPayRecRuleDoc_Form.h"
#include "pages/paydoc/UfkAccRules.h"

class Tfrm_RecNameRule : public TStdPayRecRuleDocForm {
public:
    explicit Tfrm_RecNameRule(vcl::TComponent* AOwner = nullptr);

    void XMLToForm(const xml::Element& element) override;

    TDBReferenceEdit* edtUfkAccType = nullptr;
    TDBReferenceEdit* edtUFKAcc = nullptr;
    vcl::TCheckBox* cbxFOonFK = nullptr;
    vcl::TCheckBox* cbxCredentials = nullptr;

    // The field-name menu of the chosen class.
    virtual void edtDocumentClassesRefToEdit(vcl::TObject* Sender, bool& Handled);
    void cds_DOCUMENTCLASSChange();
    void edtAccTypeChange(vcl::TObject* Sender);
    void edtAccountChange(vcl::TObject* Sender);
    void edtUfkAccTypeChange(vcl::TObject* Sender);

protected:
    void ApplyMbtFlag() override;
    UfkAccRules::TUfkState UfkState() const;
    // The control rules, each only while its control is shown.
    void RuleUfkAccType();
    void RuleUfkAccount();
    void RuleAccount();
    void RuleFoOnFk();
    void RuleCredentials();
    // While the base loads a row, the edits' change events run no rule.
    bool FLoading = false;
};
