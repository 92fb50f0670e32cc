/*
 * Sets up the list of payment purpose rules on top of the recipient name rule list: the
 * constructor replaces the inherited row, key and grid columns with its own, and CheckRule picks
 * which inherited check a rule goes through.
 */
#include "pages/paydoc/OutPayOrderDescRule_Form.h"

#include "pages/paydoc/NameRuleRow.h"

#include "platform/kernel/data/ndbgrid.h"

using NameRuleRow::TShow;
using Ndatastore::TNFieldType;

TOutPayOrderDescRuleForm::TOutPayOrderDescRuleForm(vcl::TComponent* AOwner) : Tfrm_OutPayOrderRecNameRuleForm(AOwner)
{
    SetCaption(QStringLiteral("Правило формирования назначения платежа"));
    // The key leaves out RULE and REMARK: two rules that differ only in their text collide, while
    // two that differ only in CARD_FLAG can stand side by side.
    NameRuleRow::Declare(*str_Rules_, *cds_Rules_,
        {{"ACCOUNT", TNFieldType::ftString, 255, "Счет плательщика ПП"},
            {"RULE", TNFieldType::ftString, 255, "Правило формирования назначения платежа"},
            {"ACCTYPE", TNFieldType::ftString, 255, "Тип счета"},
            {"DOCUMENTCLASS", TNFieldType::ftString, 255, "Класс документа"},
            {"ACCOUNT_ID", TNFieldType::ftLargeint, 0, nullptr},
            {"MBT_FLAG", TNFieldType::ftInteger, 0, "МБТ", TShow::YesNo},
            {"OUTBUDGET_FLAG", TNFieldType::ftInteger, 0, "Внебюджет", TShow::YesNo},
            {"REMARK", TNFieldType::ftString, 255, "Примечание"}, {"UFK_ACCTYPE", TNFieldType::ftString, 255, nullptr},
            {"AUBU_FLAG", TNFieldType::ftInteger, 0, "Субсидия БУ/АУ", TShow::YesNo},
            {"UFK_ACC_ID", TNFieldType::ftLargeint, 0, nullptr}, {"FOFKFLAG", TNFieldType::ftInteger, 0, nullptr},
            {"CARD_FLAG", TNFieldType::ftInteger, 0, "Карта", TShow::YesNo},
            {"CREDENTIALS_FLAG", TNFieldType::ftInteger, 0, nullptr}},
        QStringLiteral("DOCUMENTCLASS;ACCOUNT_ID;ACCOUNT;ACCTYPE;MBT_FLAG;OUTBUDGET_FLAG;AUBU_FLAG;CARD_FLAG"));
    // Fields without a column, such as MBT_FLAG and ACCOUNT_ID, stay in the row and are saved. The
    // null title makes OUTBUDGET_FLAG use its field caption.
    NameRuleRow::SetColumns(*fr_Rules_->Grid(),
        {{"ACCTYPE", 130}, {"DOCUMENTCLASS", 182}, {"ACCOUNT", 174}, {"RULE", 436},
            {"OUTBUDGET_FLAG", 70, true, nullptr, true}, {"REMARK", 200}, {"AUBU_FLAG", 149}, {"CARD_FLAG", 50}});
}

void TOutPayOrderDescRuleForm::CheckRule(const xml::Element& element, int64_t rowId)
{
    // Names TStdRuleListForm on purpose: the call goes past the direct base class, so a check
    // added there does not reach this list.
    TStdRuleListForm::CheckRule(element, rowId);
}
