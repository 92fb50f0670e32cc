#pragma once
// TStdPayRecRuleDocForm: the editor window of one payer or recipient naming rule: the
// document class and account types it applies to, optionally one account, the
// template text (field names between "%" from the class's pop-up menu), the
// inter-budget mark and a remark. The rule documents of the payment-rule lists derive
// their windows from it.
#include "platform/client/refedit.h"
#include "platform/client/stddocument.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/stdctrls.h"

#include <memory>

class TStdPayRecRuleDocForm : public TStdDocumentForm {
public:
    explicit TStdPayRecRuleDocForm(vcl::TComponent* AOwner = nullptr);
    ~TStdPayRecRuleDocForm() override;

    void XMLToForm(const xml::Element& element) override;
    void FormToXML(xml::Element& element) override;
    void Validate() override;

    Ndatastore::TNDataStore* str = nullptr;
    Ndataset::TNDataSet* cds_ = nullptr;
    TDBReferenceEdit* edtAccType = nullptr;
    TDBReferenceEdit* edtDocumentClasses = nullptr;
    vcl::TCheckBox* cbxMbtFlag = nullptr;
    TDBReferenceEdit* edtAccount = nullptr;
    vcl::TEdit* edtRule = nullptr;
    // The pop-up menu of edtRule: the field names of the chosen document class.
    vcl::TPopupMenu* PM = nullptr;
    vcl::TMemo* edtRemark = nullptr;

    // The document class edit's events and the account fields' change handlers.
    void edtDocumentClassesRefToEdit(vcl::TObject* Sender, bool& Handled);
    void edtDocumentClassesChange(vcl::TObject* Sender);
    void cds_ACCOUNT_IDChange();
    void cds_ACCOUNTChange();

protected:
    virtual void CheckRequiredFields();
    virtual void ApplyMbtFlag();

private:
    std::unique_ptr<Ndatastore::TNDataStore> FStore;
    std::unique_ptr<Ndataset::TNDataSet> FDataSet;
};
