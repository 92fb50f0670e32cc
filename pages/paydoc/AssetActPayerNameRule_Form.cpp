/*
 * Reuses the outgoing payment order payer rule list, changing only its captions and grid columns;
 * the overridden names in the class select the parameter and rule document.
 */
#include "pages/paydoc/AssetActPayerNameRule_Form.h"

#include "pages/paydoc/NameRuleRow.h"

#include "platform/kernel/data/ndbgrid.h"

TAssetActPayerNameRuleForm::TAssetActPayerNameRuleForm(vcl::TComponent* AOwner) : TOutPayOrderPayerNameRuleForm(AOwner)
{
    SetCaption(QStringLiteral("Правило формирования  плательщика ВКД"));
    tsClientOrder->SetCaption(QStringLiteral("ВКД"));
    // MBT_FLAG stays in the column set but is the only one passed with false.
    NameRuleRow::SetColumns(*fr_Rules_->Grid(),
        {{"ACCTYPE", 130}, {"DOCUMENTCLASS", 130}, {"MBT_FLAG", 40, false}, {"ACCOUNT", 200}, {"RULE", 300}});
}
