/*
 * Sets up the list of recipient naming rules on top of the payer page. The payer constructor runs
 * first and declares its own fields and columns; this one then replaces the caption, the fields,
 * the key and the columns with the recipient's set.
 */
#include "pages/paydoc/NameBankRequestRecParams_Form.h"

#include "pages/paydoc/NameRuleRow.h"

#include "platform/kernel/data/ndbgrid.h"

using NameRuleRow::TShow;
using Ndatastore::TNFieldType;

Tfrm_NameBankRequestRecParams::Tfrm_NameBankRequestRecParams(vcl::TComponent* AOwner)
    : Tfrm_NameBankRequestParams(AOwner)
{
    SetCaption(QStringLiteral("Правило формирования наименования получателя по требованию банка"));
    // A second declaration on the same store, which works because Declare closes the data set and
    // clears the old fields first. The key gains UFK_ACCTYPE, UFK_ACC_ID and FOFKFLAG, so rules
    // that differ only in the treasury account can stand side by side.
    NameRuleRow::Declare(*str_Rules_, *cds_Rules_,
        {{"ACCOUNT", TNFieldType::ftString, 255, "Счет получателя"},
            {"RULE", TNFieldType::ftString, 255, "Правило формирования получателя по требованию банка"},
            {"ACCTYPE", TNFieldType::ftString, 255, "Тип счета", TShow::AccTypeCaption},
            {"DOCUMENTCLASS", TNFieldType::ftString, 255, "Класс документа"},
            {"ACCOUNT_ID", TNFieldType::ftLargeint, 0, nullptr},
            {"MBT_FLAG", TNFieldType::ftInteger, 0, "МБТ", TShow::YesNo},
            {"ACCKIND", TNFieldType::ftInteger, 0, "Вид счета", TShow::AccKind},
            {"DEF", TNFieldType::ftString, 1, "По умолчанию", TShow::BankDefault},
            {"REMARK", TNFieldType::ftString, 255, "Примечание"},
            {"UFK_ACCTYPE", TNFieldType::ftString, 255, "Тип счета УФК"},
            {"CREDENTIALS_FLAG", TNFieldType::ftInteger, 0, "Переданные полномочия ПБС"},
            {"UFK_ACC_ID", TNFieldType::ftLargeint, 0, "Счет УФК", TShow::AccountNumber},
            {"FOFKFLAG", TNFieldType::ftInteger, 0, "ЛСФО на р/с ФК", TShow::YesNo}},
        QStringLiteral("DOCUMENTCLASS;DEF;ACCOUNT;ACCOUNT_ID;ACCTYPE;ACCKIND;MBT_FLAG;UFK_ACCTYPE;UFK_ACC_ID;FOFKFLAG;"
                       "CREDENTIALS_FLAG"));
    // MBT_FLAG is given a column that is not visible, though it still counts in the key.
    // CREDENTIALS_FLAG has the yes/no pick list.
    NameRuleRow::SetColumns(*fr_Rules_->Grid(),
        {{"DOCUMENTCLASS", 200}, {"DEF", 120}, {"ACCOUNT", 200}, {"ACCTYPE", 150}, {"ACCKIND", 200}, {"RULE", 400},
            {"MBT_FLAG", 40, false}, {"REMARK", 300}, {"UFK_ACCTYPE", 130}, {"UFK_ACC_ID", 128}, {"FOFKFLAG", 100},
            {"CREDENTIALS_FLAG", 170, true, nullptr, true}});
}
