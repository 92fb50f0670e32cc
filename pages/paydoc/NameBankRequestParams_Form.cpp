/*
 * Sets up the list of payer naming rules: the constructor declares the fields of a rule with its
 * unique key, then the grid columns that show them.
 */
#include "pages/paydoc/NameBankRequestParams_Form.h"

#include "pages/paydoc/NameRuleRow.h"

#include "platform/kernel/data/ndbgrid.h"

using NameRuleRow::TShow;
using Ndatastore::TNFieldType;

Tfrm_NameBankRequestParams::Tfrm_NameBankRequestParams(vcl::TComponent* AOwner) : TStdRuleListForm(AOwner)
{
    SetCaption(QStringLiteral("Правило формирования наименования плательщика по требованию банка"));
    // RULE and REMARK are outside the key, so two rules with equal conditions but different texts
    // count as the same rule. ACCOUNT_ID is part of the key but has neither caption nor column.
    NameRuleRow::Declare(*str_Rules_, *cds_Rules_,
        {{"ACCOUNT", TNFieldType::ftString, 255, "Счет плательщика"},
            {"RULE", TNFieldType::ftString, 255, "Правило формирования плательщика по требованию банка"},
            {"ACCTYPE", TNFieldType::ftString, 255, "Тип счета", TShow::AccTypeCaption},
            {"DOCUMENTCLASS", TNFieldType::ftString, 255, "Класс документа"},
            {"ACCOUNT_ID", TNFieldType::ftLargeint, 0, nullptr},
            {"MBT_FLAG", TNFieldType::ftInteger, 0, "МБТ", TShow::YesNo},
            {"ACCKIND", TNFieldType::ftInteger, 0, "Вид счета", TShow::AccKind},
            {"DEF", TNFieldType::ftString, 1, "По умолчанию", TShow::BankDefault},
            {"REMARK", TNFieldType::ftString, 255, "Примечание"},
            {"CREDENTIALS_FLAG", TNFieldType::ftInteger, 0, "Переданные полномочия ПБС", TShow::YesNo}},
        QStringLiteral("DOCUMENTCLASS;DEF;ACCOUNT;ACCOUNT_ID;ACCTYPE;ACCKIND;MBT_FLAG;CREDENTIALS_FLAG"));
    // Columns follow their own order, conditions first and the rule's text after them; they refer
    // to the fields declared above by name.
    NameRuleRow::SetColumns(*fr_Rules_->Grid(),
        {{"DOCUMENTCLASS", 180}, {"DEF", 120}, {"ACCOUNT", 175}, {"ACCTYPE", 130}, {"ACCKIND", 200}, {"MBT_FLAG", 40},
            {"CREDENTIALS_FLAG", 170}, {"RULE", 435}, {"REMARK", 300}});
}
