#include "pages/paydoc/OutPayOrderPayerNameRule_Form.h"

#include "pages/paydoc/NameRuleRow.h"

#include "platform/kernel/data/ndbgrid.h"

using NameRuleRow::TShow;
using Ndatastore::TNFieldType;

TOutPayOrderPayerNameRuleForm::TOutPayOrderPayerNameRuleForm(vcl::TComponent* AOwner) : TStdRuleListForm(AOwner)
{
    SetCaption(QStringLiteral("Правило формирования  плательщика"));
    NameRuleRow::Declare(*str_Rules_, *cds_Rules_,
        {{"ACCOUNT", TNFieldType::ftString, 255, "Счет"},
            {"RULE", TNFieldType::ftString, 255, "Правило формирования плательщика"},
            {"ACCTYPE", TNFieldType::ftString, 255, "Тип счета"},
            {"DOCUMENTCLASS", TNFieldType::ftString, 255, "Класс документа"},
            {"ACCOUNT_ID", TNFieldType::ftLargeint, 0, nullptr},
            {"MBT_FLAG", TNFieldType::ftInteger, 0, "МБТ", TShow::YesNo},
            {"REMARK", TNFieldType::ftString, 255, "Примечание"},
            {"CREDENTIALS_FLAG", TNFieldType::ftInteger, 0, "Переданные полномочия ПБС", TShow::YesNo}},
        QStringLiteral("DOCUMENTCLASS;ACCOUNT_ID;ACCOUNT;ACCTYPE;MBT_FLAG;CREDENTIALS_FLAG"));
    NameRuleRow::SetColumns(*fr_Rules_->Grid(),
        {{"ACCTYPE", 130}, {"DOCUMENTCLASS", 180}, {"MBT_FLAG", 40}, {"CREDENTIALS_FLAG", 170}, {"ACCOUNT", 175},
            {"RULE", 435}, {"REMARK", 300}});
}
