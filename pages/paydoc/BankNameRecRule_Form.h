#pragma once
// The editor of one bank naming rule of the recipient side with the treasury (UFK)
// account fields, and its rule document ("BANKNAMERECDOC": class 13, recipient).
#include "pages/paydoc/BankNameRule_Form.h"
#include "pages/paydoc/UfkAccRules.h"

class Tfrm_BankNameRecRule : public Tfrm_BankNameRule {
public:
    explicit Tfrm_BankNameRecRule(vcl::TComponent* AOwner = nullptr);
    ~Tfrm_BankNameRecRule() override;

    void XMLToForm(const xml::Element& element) override;

    TDBReferenceEdit* edtUfkAccType = nullptr;
    TDBReferenceEdit* edtUFKAcc = nullptr;
    vcl::TCheckBox* cbxFOonFK = nullptr;

    void edtDocumentClassesChange(vcl::TObject* Sender) override;
    void edtAccountChange(vcl::TObject* Sender);
    void edtAccTypeChange(vcl::TObject* Sender);
    void cbDefaultClick(vcl::TObject* Sender) override;
    void edtUfkAccTypeChange(vcl::TObject* Sender);

protected:
    void ControlsToFields() override;

private:
    UfkAccRules::TUfkState UfkState() const;
    // U1, U2, U4: the UFK account type, the UFK account, "ЛСФО на р/с ФК".
    void ApplyUfkRules();
    bool FLoading = false;
};

class TBankNameRecRuleDoc : public TStdDocument {
protected:
    void InternalInit() override;
};
