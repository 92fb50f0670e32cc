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

void TAssetActRecNameRuleDocForm::XMLToForm(const xml::Element& element)
{
    Tfrm_RecNameRule::XMLToForm(element);
    cds_->Edit();
    cds_->FieldByName(QStringLiteral("DOCUMENTCLASS")).SetAsString(QStringLiteral("11"));
}

void TAssetActRecNameRuleDocForm::edtDocumentClassesRefToEdit(TObject*, bool& Handled)
{
    if (Handled)
        return;
    const int64_t cls = StrToInt64Def(edtDocumentClasses->Value().toString(), 0);
    if (cls != 0)
        StdOrvane_Form::AddDescriptionMenu(edtRule, int(cls), QStringLiteral("AssetAct"), QStringLiteral("0"));
    else
        Client_utils::AddToMenu(edtRule, TStringList(), QStringLiteral("%"), true, QString());
}
