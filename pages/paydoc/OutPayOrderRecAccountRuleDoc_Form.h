#pragma once
// The editor of one recipient account rule ("OUTPAYORDERRECACCOUNTRULEDOC"): the class
// of the parent document, its recipient accounts (none for the class's default rule),
// where the account of the generated order comes from, and a remark.
#include "platform/client/refedit.h"
#include "platform/client/stddocument.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/vcl/stdctrls.h"

#include <memory>

class TOutPayOrderRecAccountRuleDocForm : public TStdDocumentForm {
public:
    explicit TOutPayOrderRecAccountRuleDocForm(vcl::TComponent* AOwner = nullptr);
    ~TOutPayOrderRecAccountRuleDocForm() override;

    void Init(const QString& objectName, IClientObject* obj, const QString& params) override;
    using TStdDocumentForm::Init;
    void XMLToForm(const xml::Element& element) override;
    void FormToXML(xml::Element& element) override;
    void Validate() override;

    Ndatastore::TNDataStore* str = nullptr;
    Ndataset::TNDataSet* cds_ = nullptr;
    TDBReferenceEdit* edtDocumentClasses = nullptr;
    vcl::TCheckBox* chkDefault = nullptr;
    TDBReferenceEdit* edtAccount = nullptr;
    vcl::TComboBox* cmbRule = nullptr;
    vcl::TMemo* edtRemark = nullptr;

    void chkDefaultClick(vcl::TObject* Sender);
    void cmbRuleChange(vcl::TObject* Sender);

private:
    std::unique_ptr<Ndatastore::TNDataStore> FStore;
    std::unique_ptr<Ndataset::TNDataSet> FDataSet;
    bool FLoading = false;
};

class TOutPayOrderRecAccountRuleDoc : public TStdDocument {
protected:
    void InternalInit() override;
};
