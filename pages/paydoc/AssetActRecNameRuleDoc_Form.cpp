/*
 * Adapts the general recipient rule editor to asset acts by hiding controls after the base
 * constructor has made them. Each load writes the fixed document class into the row, and the class
 * edit's handler builds the description menu for the rule text.
 */
#include "pages/paydoc/AssetActRecNameRuleDoc_Form.h"

#include "pages/base/descriptionmenu.h"

#include "platform/client/client_utils.h"
#include "platform/rtl/sysutils.h"

using namespace vcl;

TAssetActRecNameRuleDocForm::TAssetActRecNameRuleDocForm(TComponent* AOwner) : Tfrm_RecNameRule(AOwner)
{
    SetName(QStringLiteral("AssetActRecNameRuleDocForm"));
    ShowWithLabel(edtUfkAccType, false);
    ShowWithLabel(edtUFKAcc, false);
    cbxFOonFK->SetVisible(false);
    edtDocumentClasses->SetRefParams(QStringLiteral("ID_LIST=11"));
}

// The class is set after the base load so that it replaces whatever the element held, including an
// empty value.
void TAssetActRecNameRuleDocForm::XMLToForm(const xml::Element& element)
{
    Tfrm_RecNameRule::XMLToForm(element);
    cds_->Edit();
    cds_->FieldByName(QStringLiteral("DOCUMENTCLASS")).SetAsString(QStringLiteral("11"));
}

void TAssetActRecNameRuleDocForm::edtDocumentClassesRefToEdit(TObject*, bool& Handled)
{
    // A request already marked as handled gets no second menu.
    if (Handled)
        return;
    const int64_t cls = StrToInt64Def(edtDocumentClasses->Value().toString(), 0);
    StdOrvane_Form::ClassDescriptionMenu(edtRule, cls, QStringLiteral("AssetAct"), QStringLiteral("0"));
}
