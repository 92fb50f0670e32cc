#pragma once
// The editor of one bank name in document rule ("BANKNAMEINDOCRULE"): the document
// class, the account type, the kind of treasury document (only for class 195 with
// account type 5) and how the bank is named.
#include "platform/client/refedit.h"
#include "platform/client/stddocument.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/vcl/stdctrls.h"

#include <memory>

namespace BankNameInDocRule_Form {
// Whether the kind of treasury document applies: class 195 with account type 5, both
// read as numbers.
bool PaydocCodeApplies(const QString& documentClass, const QString& accType);
} // namespace BankNameInDocRule_Form

class TBankNameInDocRuleForm : public TStdDocumentForm {
public:
    explicit TBankNameInDocRuleForm(vcl::TComponent* AOwner = nullptr);
    ~TBankNameInDocRuleForm() override;

    void XMLToForm(const xml::Element& element) override;
    void FormToXML(xml::Element& element) override;
    void Validate() override;

    Ndatastore::TNDataStore* str = nullptr;
    Ndataset::TNDataSet* cds_ = nullptr;
    TDBReferenceEdit* edtDocumentClasses = nullptr;
    TDBReferenceEdit* edtAccType = nullptr;
    vcl::TComboBox* cmbPaydocCode = nullptr;
    vcl::TComboBox* cmbRule = nullptr;

    void edtDocumentClassesChange(vcl::TObject* Sender);
    void edtAccTypeChange(vcl::TObject* Sender);
    void cmbPaydocCodeChange(vcl::TObject* Sender);
    void cmbRuleChange(vcl::TObject* Sender);

protected:
    virtual void CheckRequiredFields();
    // Called on writing, before the row is posted; nothing here.
    virtual void BeforePost() { }

private:
    // The code list follows the class and the account type.
    void ApplyPaydocCodeRule();
    void ListChanged(vcl::TComboBox* list, const QString& field);
    std::unique_ptr<Ndatastore::TNDataStore> FStore;
    std::unique_ptr<Ndataset::TNDataSet> FDataSet;
};

class TBankNameInDocRuleDoc : public TStdDocument {
protected:
    void InternalInit() override;
};
