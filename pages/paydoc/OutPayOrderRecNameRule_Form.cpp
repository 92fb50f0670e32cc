/*
 * Lists the recipient naming rules and rejects a new or changed rule that repeats a stored one.
 * The constructor declares the row's fields and the grid columns. CheckRule hands the edited
 * element to the duplicate search, which compares it with the stored rows and throws when a
 * message comes back.
 */
#include "pages/paydoc/OutPayOrderRecNameRule_Form.h"

#include "pages/paydoc/NameRuleRow.h"

#include "platform/kernel/data/ndbgrid.h"
#include "platform/kernel/nerror.h"

using NameRuleRow::TShow;
using Ndatastore::TNFieldType;

Tfrm_OutPayOrderRecNameRuleForm::Tfrm_OutPayOrderRecNameRuleForm(vcl::TComponent* AOwner) : TStdRuleListForm(AOwner)
{
    SetCaption(QStringLiteral("Правило формирования  получателя"));
    NameRuleRow::Declare(*str_Rules_, *cds_Rules_,
        {{"ACCOUNT", TNFieldType::ftString, 255, "Счет получателя"},
            {"RULE", TNFieldType::ftString, 255, "Правило формирования наименования получателя"},
            {"ACCTYPE", TNFieldType::ftString, 255, "Тип счета"},
            {"DOCUMENTCLASS", TNFieldType::ftString, 255, "Класс документа"},
            {"ACCOUNT_ID", TNFieldType::ftLargeint, 0, nullptr},
            {"MBT_FLAG", TNFieldType::ftInteger, 0, "МБТ", TShow::YesNo},
            {"REMARK", TNFieldType::ftString, 255, "Примечание"},
            {"UFK_ACCTYPE", TNFieldType::ftString, 255, "Тип счета УФК"},
            {"UFK_ACC_ID", TNFieldType::ftLargeint, 0, "Счет УФК", TShow::AccountNumber},
            {"FOFKFLAG", TNFieldType::ftInteger, 0, "ЛСФО на р/с ФК", TShow::YesNo},
            {"CREDENTIALS_FLAG", TNFieldType::ftInteger, 0, "Переданные полномочия ПБС", TShow::YesNo}},
        QStringLiteral("DOCUMENTCLASS;ACCOUNT_ID;ACCOUNT;ACCTYPE;UFK_ACCTYPE;UFK_ACC_ID;FOFKFLAG;CREDENTIALS_FLAG"));
    // The columns have an order of their own, different from that of the declared fields.
    // ACCOUNT_ID gets neither a caption nor a column.
    NameRuleRow::SetColumns(*fr_Rules_->Grid(),
        {{"ACCTYPE", 130}, {"DOCUMENTCLASS", 180}, {"MBT_FLAG", 40, false}, {"ACCOUNT", 175}, {"RULE", 435},
            {"REMARK", 200}, {"UFK_ACCTYPE", 50}, {"UFK_ACC_ID", 150}, {"FOFKFLAG", 100}, {"CREDENTIALS_FLAG", 170}});
}

void Tfrm_OutPayOrderRecNameRuleForm::CheckRule(const xml::Element& element, int64_t rowId)
{
    OutPayOrderRecNameRule_Form::FindDuplicateRecNameRule(*cds_Rules_, element, rowId);
}

namespace OutPayOrderRecNameRule_Form {

QString DuplicateRecNameRuleMessage(
    const StdRuleList_Form::TRuleRows& rows, const xml::Element& rule, int64_t skipRowId)
{
    const auto attr = [&](const char* name) { return rule.getAttribute(QString::fromLatin1(name)); };
    // Only rules without an account are compared, on both sides: a new rule with one leaves here,
    // and stored rows with one are passed over in the loop.
    if (!attr("ACCOUNT").isEmpty())
        return QString();
    const QString docClass = attr("DOCUMENTCLASS");
    const QStringList newTypes = StdRuleList_Form::CommaItems(attr("ACCTYPE"));
    // All four values must be equal as texts, so an empty flag and "0" count as different.
    static const char* const ufkFields[] = {"UFK_ACCTYPE", "UFK_ACC_ID", "FOFKFLAG", "CREDENTIALS_FLAG"};
    const int n = rows.count();
    for (int r = 0; r < n; ++r) {
        if (!rows.text(r, QStringLiteral("ACCOUNT")).isEmpty() || rows.rowId(r) == skipRowId)
            continue;
        const QString rowClass = rows.text(r, QStringLiteral("DOCUMENTCLASS"));
        // The class is compared as a whole text: "6,11" and "11" are different classes here,
        // although they share an item.
        if (rowClass != docClass)
            continue;
        bool same = true;
        for (const char* f : ufkFields)
            same = same && rows.text(r, QString::fromLatin1(f)) == attr(f);
        if (!same)
            continue;
        const QStringList rowTypes = StdRuleList_Form::CommaItems(rows.text(r, QStringLiteral("ACCTYPE")));
        // One shared type is enough. New types "1,3" against a row with "3,4" are reported for 3;
        // against "4,5" the search moves on to the next row. The message names the first hit in
        // row order, then in the order of the new rule's types.
        for (const QString& type : newTypes)
            if (rowTypes.contains(type))
                return StdRuleList_Form::DuplicateMessage(docClass, rowClass, type);
    }
    return QString();
}

// Without a store there is nothing to compare with and the rule passes. Otherwise the text is only
// built by the function above, and this one turns it into the error that stops the rule.
void FindDuplicateRecNameRule(const Ndataset::TNDataSet& dataSet, const xml::Element& rule, int64_t rowId)
{
    const Ndatastore::TNDataStore* store = dataSet.DataStore();
    if (!store)
        return;
    const QString message = DuplicateRecNameRuleMessage(StdRuleList_Form::StoreRows(*store), rule, rowId);
    if (!message.isEmpty())
        throw Nerror::ENError(-1, message);
}

} // namespace OutPayOrderRecNameRule_Form
