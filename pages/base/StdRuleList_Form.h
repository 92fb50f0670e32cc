#pragma once
// TStdRuleListForm: the rule-list page of the payment-document naming rules. Its row
// names a document class, account types and optionally an account, with the template
// text; it refuses a rule that repeats one for the same class and account type, and
// filters the grid by accounts, account types and document classes.
#include "pages/base/BaseStdRuleList_Form.h"

#include "platform/client/refedit.h"
#include "platform/vcl/stdctrls.h"

class TStdRuleListForm : public TBaseStdRuleListForm {
public:
    explicit TStdRuleListForm(vcl::TComponent* AOwner = nullptr);

    vcl::TPanel* pnl_ListFilter = nullptr;
    TReferenceEdit* edtAccount = nullptr;
    TReferenceEdit* edtDocumentClasses = nullptr;
    TReferenceEdit* edtAccType = nullptr;
    vcl::TButton* btnSearch = nullptr;
    vcl::TAction* actFilterPnlAction = nullptr;
    vcl::TAction* act_RestoreFilter = nullptr;

    // The filter panel's behaviour, as its controls run it.
    void actFilterPnlActionExecute(vcl::TObject* Sender);
    void act_RestoreFilterExecute(vcl::TObject* Sender);
    void btnSearchClick(vcl::TObject* Sender);
    void cds_Rules_FilterRecord(Ndataset::TNDataSet& DataSet, bool& Accept);
    static void setFilter(Ndataset::TNDataSet& dataSet);

protected:
    void InternalInit(IClientObject* aObj) override;
    virtual void CheckNewRule(const xml::Element& element);
    virtual void CheckRule(const xml::Element& element, int64_t rowId);
};
