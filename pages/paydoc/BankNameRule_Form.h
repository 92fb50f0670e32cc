#pragma once
// The editor of one bank naming rule and its rule document: the rule of a document
// class (13, the payment order, or the context class 48 or 65 that its object name
// gives), either for one account, for an account type with account kinds, or the
// default rule of the class; the payer or the recipient side.
#include "platform/client/refedit.h"
#include "platform/client/stddocument.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/vcl/stdctrls.h"

#include <memory>

namespace BankNameRule_Form {

// The context an object name gives: the document class and whether it is the
// recipient side.
struct TBankNameContext {
    int64_t docClass = 13;
    bool receiver = false;
};
TBankNameContext ContextOf(const QString& objectName);

} // namespace BankNameRule_Form

class Tfrm_BankNameRule : public TStdDocumentForm {
public:
    explicit Tfrm_BankNameRule(vcl::TComponent* AOwner = nullptr);
    ~Tfrm_BankNameRule() override;

    // The context, set by the document before Init.
    void SetContext(int64_t docClass, bool receiver);
    int64_t DocClass() const { return FDocClass; }
    bool Receiver() const { return FReceiver; }

    void Init(const QString& objectName, IClientObject* obj, const QString& params) override;
    using TStdDocumentForm::Init;
    void XMLToForm(const xml::Element& element) override;
    void FormToXML(xml::Element& element) override;
    void Validate() override;
    void Paste(xml::Element& element) override;

    Ndatastore::TNDataStore* str = nullptr;
    Ndataset::TNDataSet* cds_ = nullptr;
    vcl::TEdit* edtRule = nullptr;
    TDBReferenceEdit* edtAccount = nullptr;
    vcl::TDBCheckBox* cbDefault = nullptr;
    TReferenceEdit* edtAccType = nullptr;
    TReferenceEdit* edtDocumentClasses = nullptr;
    vcl::TCheckListBox* clbAccKind = nullptr;
    vcl::TCheckBox* cbxMbtFlag = nullptr;
    vcl::TCheckBox* cbxCredentials = nullptr;
    vcl::TMemo* edtRemark = nullptr;

    virtual void cbDefaultClick(vcl::TObject* Sender);
    void cds_ACCOUNT_IDChange();
    void cds_ACCOUNTChange();
    void edtDocumentClassesRefToEdit(vcl::TObject* Sender, bool& Handled);
    void FormShow(vcl::TObject* Sender);
    void cbxMbtFlagClick(vcl::TObject* Sender);
    virtual void edtDocumentClassesChange(vcl::TObject* Sender);
    void cbxCredentialsClick(vcl::TObject* Sender);

protected:
    // The unbound controls into the row: class, account type, kinds.
    virtual void ControlsToFields();
    // Rule A: what the account, the default box and the kinds leave open.
    void ApplyAccountState();
    int64_t ClassOf() const;
    // Adds a field to the row (the store is empty then).
    void AddRowField(const QString& name, Ndatastore::TNFieldType type, int size = 0);
    // Binds the row's field handlers again after its fields changed.
    virtual void BindFields();
    vcl::TLabel* LabelOf(const vcl::TControl* control) const;
    int64_t FDocClass = 13;
    bool FReceiver = false;

private:
    std::unique_ptr<Ndatastore::TNDataStore> FStore;
    std::unique_ptr<Ndataset::TNDataSet> FDataSet;
};

class TBankNameRuleDoc : public TStdDocument {
protected:
    void InternalInit() override;
};
