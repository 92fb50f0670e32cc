/*
 * Narrows the general payer rule editor to asset acts by adjusting the controls and row the base
 * constructor has built. Loading then forces the document class, and the rule edit gets its
 * description menu from that class.
 */
#include "pages/paydoc/AssetActPayerNameRuleDoc_Form.h"

#include "pages/base/descriptionmenu.h"

#include "platform/client/client_utils.h"
#include "platform/rtl/sysutils.h"

using namespace vcl;

TAssetActPayerNameRuleDocForm::TAssetActPayerNameRuleDocForm(TComponent* AOwner) : Tfrm_PayerNameRule(AOwner)
{
    SetName(QStringLiteral("AssetActPayerNameRuleDocForm"));
    // The quotes keep the commas of the account type list from reading as parameter separators.
    edtAccount->SetRefParams(QStringLiteral("FOONLY=1,\"ACC_Types=2,5,7,8,9\""));
    edtDocumentClasses->SetRefParams(QStringLiteral("ID_LIST=11"));
    // Drops any change handler the base editor has put on the class edit.
    edtDocumentClasses->OnChange = nullptr;
    edtDocumentClasses->RefToEdit = [this](TObject* s, bool& h) { edtDocumentClassesRefToEdit(s, h); };
    cbxMbtFlag->SetVisible(false);
    // With the check box hidden the user cannot set the flag, so new rows start from 0.
    cds_->FieldByName(QStringLiteral("MBT_FLAG")).DefaultValue = 0;
}

void TAssetActPayerNameRuleDocForm::XMLToForm(const xml::Element& element)
{
    // The base loads the row first; writing 11 earlier could be overwritten by the loaded value.
    Tfrm_PayerNameRule::XMLToForm(element);
    cds_->Edit();
    cds_->FieldByName(QStringLiteral("DOCUMENTCLASS")).SetAsString(QStringLiteral("11"));
}

void TAssetActPayerNameRuleDocForm::edtDocumentClassesRefToEdit(TObject*, bool& Handled)
{
    if (Handled)
        return;
    // An empty or non-numeric class is passed on as 0.
    const int64_t cls = StrToInt64Def(edtDocumentClasses->Value().toString(), 0);
    StdOrvane_Form::ClassDescriptionMenu(edtRule, cls, QStringLiteral("AssetAct"), QStringLiteral("0"));
}
