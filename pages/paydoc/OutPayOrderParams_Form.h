#pragma once
// Tfrm_PayOrder: the settings page of outgoing payment orders and the requests that feed
// them (numbering, taxpayer codes, the treasury site and signing, the maximum lengths of
// names and purposes with their control levels, the scanning of paper requests, and the
// list of character replacements).
#include "pages/base/page.h"
#include "pages/base/rulelistxml.h"
#include "platform/com/variant.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"

#include <memory>

namespace vcl {
class TCheckBox;
class TPageControl;
class TScrollBox;
class TTabSheet;
class TGroupBox;
} // namespace vcl
namespace Zunumedit {
class TZuNumEdit;
}
class Tfr_List;

class Tfrm_PayOrder : public TStdOrvaneForm {
public:
    explicit Tfrm_PayOrder(vcl::TComponent* AOwner = nullptr);
    ~Tfrm_PayOrder() override;

    vcl::TPageControl* PC = nullptr;
    vcl::TTabSheet* tsMain = nullptr;
    vcl::TTabSheet* tsLength = nullptr;
    vcl::TTabSheet* tsScan = nullptr;
    vcl::TScrollBox* ScrollBoxMain = nullptr;
    vcl::TGroupBox* grbCashSite = nullptr;
    vcl::TGroupBox* gboxConvert = nullptr;
    Zunumedit::TZuNumEdit* edtDesc13 = nullptr;
    Zunumedit::TZuNumEdit* edtDesc194 = nullptr;
    Zunumedit::TZuNumEdit* edtDesc13Prev = nullptr;
    vcl::TCheckBox* cbxRecControl = nullptr;
    Tfr_List* fr_ConvertChars_ = nullptr;
    Ndatastore::TNDataStore str_ConvertChars_;
    // The stored list as loaded: kept while unreadable, and what it left out.
    BaseStdRuleList_Form::TRuleListKeeper FConvertCharsKeeper;
    std::unique_ptr<Ndataset::TNDataSet> cds_ConvertChars_;

    // The object name of the replacement rule document.
    virtual QString GetConvertCharDocName() const;

protected:
    void InternalInit(IClientObject* aObj) override;
    void GetPropNames(vcl::TStrings& names) override;
    void SetProps(Zuutils::TStringValueList& values) override;
    bool DoValidate(QString& msg) override;
    void ActiveFormCreate(vcl::TObject* Sender) override;

public:
    // The page listens to notifications: those of the replacement rule document go to
    // the list frame; Event 9 of any page re-applies the recipient-organisation rule.
    bool HandlesNotifications() const override { return true; }
    void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override;

private:
    void BuildControls();
    void PCChanging(vcl::TObject* Sender, bool& AllowChange);
    void edtDesc13Enter(vcl::TObject* Sender);
    void edtDesc13Exit(vcl::TObject* Sender);
    void CheckPurposeLength();
    void ApplyRecControlEnabled();
};
