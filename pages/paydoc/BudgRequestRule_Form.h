#pragma once
// The editor of one basis rule of budget requests ("BUDGREQUESTRULE"): the template of
// the basis (field names of the payment request between "%") and the financial-organ
// accounts it applies to. The host's list of these rules opens it; OK hands the row
// back as the attributes RULE and ACCOUNT.
#include "platform/client/refedit.h"
#include "platform/client/stddocument.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/runtime/controls/zucontrols.h"
#include "platform/vcl/stdctrls.h"

#include <memory>

class Tfrm_BudgRequestRule : public TStdDocumentForm {
public:
    explicit Tfrm_BudgRequestRule(vcl::TComponent* AOwner = nullptr);
    ~Tfrm_BudgRequestRule() override;

    void Init(const QString& objectName, IClientObject* obj, const QString& params) override;
    using TStdDocumentForm::Init;
    void XMLToForm(const xml::Element& element) override;
    void FormToXML(xml::Element& element) override;
    void Validate() override;

    Ndatastore::TNDataStore* str = nullptr;
    Ndataset::TNDataSet* cds_ = nullptr;
    Zucontrols::TZuFieldLabel* ZuFieldLabel1 = nullptr;
    TExDBReferenceEdit* edtAccount = nullptr;
    Zucontrols::TZuFieldLabel* ZuFieldLabel2 = nullptr;
    vcl::TEdit* edtRule = nullptr;

private:
    std::unique_ptr<Ndatastore::TNDataStore> FStore;
    std::unique_ptr<Ndataset::TNDataSet> FDataSet;
};

class TBudgRequestRuleDoc : public TStdDocument {
protected:
    void InternalInit() override;
};
