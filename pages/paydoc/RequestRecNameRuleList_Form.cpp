/*
 * Holds the family of recipient rule lists as one table and builds each list page from its row.
 * The constructor looks the row up by request class and keeps a reference to it; the tab caption,
 * the parameter key and the rule document name all come from there. The columns are the same for
 * every class, and only the account kinds get their own display text.
 */
#include "pages/paydoc/RequestRecNameRuleList_Form.h"

#include "pages/paydoc/AccKind.h"
#include "pages/paydoc/NameRuleRow.h"

#include "platform/kernel/data/ndbgrid.h"
#include "platform/rtl/sysutils.h"

using NameRuleRow::TShow;
using Ndatastore::TNFieldType;

namespace RequestRecNameRuleList_Form {

// clang-format off
const std::vector<TRequestRecList>& Family()
{
    // The class numbers must agree with those given to the page classes in the header, because the
    // number is the only link between a page and its row. The vector is static and constant, so
    // the references that pages keep into it stay valid.
    static const std::vector<TRequestRecList> family = {
        {11, "Tfrm_BudgRequestRecRuleList", "request.11.recnamerule", "BUDGREQUESTRECNAMERULEDOC", "Заявка на оплату расходов"},
        {75, "Tfrm_PayRequestRecRuleList", "request.75.recnamerule", "PAYREQUESTRECNAMERULEDOC", "Заявка на списание спецсредств"},
        {118, "Tfrm_SrcRequestRecRuleList", "request.118.recnamerule", "SRCREQUESTRECNAMERULEDOC", "Заявка на кассовый расход по источникам"},
        {43, "Tfrm_IncOrderRecRuleList", "request.43.recnamerule", "INCORDERRECNAMERULEDOC", "Заявка на возврат по доходам"},
        {80, "Tfrm_SrcDebtRecRuleList", "request.80.recnamerule", "SRCDEBTRECNAMERULEDOC", "Заявка на возврат по источникам "},
        {194, "Tfrm_AuBuCashRequestRecRuleList", "request.194.recnamerule", "AUBUCASHREQUESTRECNAMERULEDOC", "Заявка БУ/АУ на получение наличных денег"},
        {195, "Tfrm_AuBuFundsRequestRecRuleList", "request.195.recnamerule", "AUBUFUNDSREQUESTRECNAMERULEDOC", "Заявка БУ/АУ на выплату средств"},
    };
    // clang-format on
    return family;
}

const TRequestRecList& ListOf(int requestClass)
{
    // ListOf(75) returns the second row. ListOf(12) matches nothing and raises, so a page for an
    // unlisted class fails in its constructor instead of opening with the wrong key.
    for (const TRequestRecList& l : Family())
        if (l.requestClass == requestClass)
            return l;
    throw vcl::Exception(QStringLiteral("Нет списка правил получателя для класса %1").arg(requestClass));
}

} // namespace RequestRecNameRuleList_Form

Tfrm_RequestRecNameRuleList::Tfrm_RequestRecNameRuleList(vcl::TComponent* AOwner, int requestClass)
    : TBaseStdRuleListForm(AOwner), FList(RequestRecNameRuleList_Form::ListOf(requestClass))
{
    // The caption is Cyrillic and needs UTF-8 decoding; the key and document name are plain ASCII,
    // so their getters use Latin-1.
    tsClientOrder->SetCaption(QString::fromUtf8(FList.tab));
    // The last argument names the key fields. RULE and REMARK are not among them, so two rules
    // that differ only in their text count as the same rule.
    NameRuleRow::Declare(*str_Rules_, *cds_Rules_,
        {{"ACCOUNT", TNFieldType::ftString, 255, "Счет получателя"}, {"RULE", TNFieldType::ftString, 255, "Правило"},
            {"ACCTYPE", TNFieldType::ftString, 255, "Тип счета получателя", TShow::AccTypeCaption},
            {"DOCUMENTCLASS", TNFieldType::ftString, 255, "Класс документа"},
            {"ACCOUNT_ID", TNFieldType::ftLargeint, 0, nullptr},
            {"CLASS_DEF", TNFieldType::ftString, 1, "Для всех классов", TShow::YesNo},
            {"ACCTYPE_DEF", TNFieldType::ftString, 1, "Для всех счетов", TShow::YesNo},
            {"PAY_ACCTYPE", TNFieldType::ftString, 255, "Тип счета плательщика"},
            {"REMARK", TNFieldType::ftString, 255, "Примечание"}, {"ACCKIND", TNFieldType::ftInteger, 0, "Вид счета"}},
        QStringLiteral("DOCUMENTCLASS;ACCOUNT_ID;ACCOUNT;ACCTYPE;PAY_ACCTYPE;CLASS_DEF;ACCTYPE_DEF;ACCKIND"));
    NameRuleRow::SetColumns(*fr_Rules_->Grid(),
        {{"PAY_ACCTYPE", 200}, {"DOCUMENTCLASS", 180}, {"ACCTYPE_DEF", 55}, {"CLASS_DEF", 40}, {"ACCTYPE", 130},
            {"ACCOUNT", 175}, {"RULE", 435}, {"REMARK", 300}, {"ACCKIND", 200}});
    // The field exists only after Declare, so the handler is attached here. It is a static method
    // and needs no form instance.
    cds_Rules_->FieldByName(QStringLiteral("ACCKIND")).OnGetText = &cds_Rules_ACCKINDGetText;
}

void Tfrm_RequestRecNameRuleList::cds_Rules_ACCKINDGetText(Ndataset::TNField& Sender, QString& Text, bool DisplayText)
{
    // When the text is not for display, Text is left as it came, so the readable names don't
    // replace the stored value.
    if (DisplayText)
        Text = AccKind::MaskText(Sender.AsString());
}
