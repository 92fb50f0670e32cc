/*
 * Reuses the outgoing payment order recipient rule list with its own captions and columns, and
 * takes its rule check straight from the standard rule list.
 */
#include "pages/paydoc/AssetActRecNameRule_Form.h"

#include "pages/paydoc/NameRuleRow.h"

#include "platform/kernel/data/ndbgrid.h"

TAssetActRecNameRuleForm::TAssetActRecNameRuleForm(vcl::TComponent* AOwner) : Tfrm_OutPayOrderRecNameRuleForm(AOwner)
{
    SetCaption(QStringLiteral("Правило формирования  получателя ВКД"));
    tsClientOrder->SetCaption(QStringLiteral("ВКД"));
    NameRuleRow::SetColumns(*fr_Rules_->Grid(),
        {{"ACCTYPE", 130}, {"DOCUMENTCLASS", 180}, {"MBT_FLAG", 40, false}, {"ACCOUNT", 175}, {"RULE", 435},
            {"REMARK", 200}, {"UFK_ACCTYPE", 50, false}});
}

// The qualified call bypasses any check that the classes between this one and TStdRuleListForm
// add.
void TAssetActRecNameRuleForm::CheckRule(const xml::Element& element, int64_t rowId)
{
    TStdRuleListForm::CheckRule(element, rowId);
}
