#pragma once
// TBaseStdRuleListForm: the base of every rule-list page. The whole list lives in one
// system parameter (the rule list parameter, rulelistxml.h) and is edited row by row
// in the framework's list frame, which opens the rule document named by
// GetRuleDocClass. A concrete list names its parameter key and its rule document and
// defines its row as the fields (and key fields) of str_Rules_.
#include "pages/base/StdOrvane_Form.h"
#include "pages/base/rulelistxml.h"

#include "platform/client/listframe.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/vcl/extctrls.h"

#include <memory>

class TBaseStdRuleListForm : public TStdOrvaneForm {
public:
    explicit TBaseStdRuleListForm(vcl::TComponent* AOwner = nullptr);
    ~TBaseStdRuleListForm() override;

    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* tsClientOrder = nullptr;
    Tfr_List* fr_Rules_ = nullptr;
    Ndatastore::TNDataStore* str_Rules_ = nullptr;
    Ndataset::TNDataSet* cds_Rules_ = nullptr;

    // The list frame's rule document sends its notifications through the window.
    bool HandlesNotifications() const override { return true; }
    // Passes on to the list frame only the notifications of the rule document (the
    // sender's name equal to GetRuleDocClass, letter case counting).
    void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override;

protected:
    // The store's index violation: "Данное правило уже существует.".
    virtual void str_Rules_IndexViolation(Ndatastore::TNDataStore& store, const Ndatastore::TNIndexViolation& v);
    // The key of the system parameter that holds the list.
    virtual QString GetRulesParamName() { return QString(); }
    // The object name of the rule document.
    virtual QString GetRuleDocClass() { return QString(); }
    // Fills FParams, the list frame's parameter text.
    virtual void GetListParams() { FParams.clear(); }

    void InternalInit(IClientObject* aObj) override;
    void GetPropNames(vcl::TStrings& names) override;
    void GetProps(Zuutils::TStringValueList& values) override;
    void SetProps(Zuutils::TStringValueList& values) override;

    QString FParams;

private:
    BaseStdRuleList_Form::TRuleListKeeper FKeeper;
    std::unique_ptr<Ndatastore::TNDataStore> FStore;
    std::unique_ptr<Ndataset::TNDataSet> FDataSet;
};
