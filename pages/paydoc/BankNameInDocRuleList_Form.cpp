/*
 * Lists the bank naming rules and shows their two integer fields as words. The constructor
 * declares the row and its unique key, lays out the grid and hooks the display handlers, which
 * look the stored number up in the same item lists that fill the editor's combo boxes.
 */
#include "pages/paydoc/BankNameInDocRuleList_Form.h"

#include "pages/paydoc/NameRuleRow.h"

#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndbgrid.h"

using NameRuleRow::TShow;
using Ndatastore::TNFieldType;

namespace BankNameInDocRuleList_Form {

namespace {
// The stored number is an index: "1" gives the second item, while "3" in a list of three, "-1" and
// empty text all give an empty string. Testing ok matters because a failed toInt returns 0, which
// would otherwise show the first item.
QString ItemText(const QStringList& items, const QString& value)
{
    bool ok = false;
    const int index = value.trimmed().toInt(&ok);
    return ok && index >= 0 && index < items.size() ? items[index] : QString();
}
} // namespace

// The order is part of the stored data: moving an item changes the meaning of rules already saved,
// so new items belong at the end.
const QStringList& PaydocCodeItems()
{
    static const QStringList items = {QStringLiteral("Платежное поручение"),
        QStringLiteral("Заявка на кассовый расход"), QStringLiteral("Заявка на возврат")};
    return items;
}

const QStringList& RuleItems()
{
    static const QStringList items = {QStringLiteral("Наименование"), QStringLiteral("Наименование и территория")};
    return items;
}

QString PaydocCodeText(const QString& value) { return ItemText(PaydocCodeItems(), value); }
QString RuleText(const QString& value) { return ItemText(RuleItems(), value); }

} // namespace BankNameInDocRuleList_Form

Tfrm_BankNameInDocRuleList::Tfrm_BankNameInDocRuleList(vcl::TComponent* AOwner) : TBaseStdRuleListForm(AOwner)
{
    tsClientOrder->SetCaption(QStringLiteral("Правила наименования банков"));
    // RULE is outside the key, so two rows with the same class, account type and document kind
    // collide even when their naming differs.
    NameRuleRow::Declare(*str_Rules_, *cds_Rules_,
        {{"DOCUMENTCLASS", TNFieldType::ftString, 255, "Класс документа"},
            {"ACCTYPE", TNFieldType::ftString, 255, "Тип счета", TShow::AccTypeCaption},
            {"RULE", TNFieldType::ftInteger, 0, "Порядок заполнения"},
            {"PAYDOC_CODE", TNFieldType::ftInteger, 0, "Тип документа в ФК"}},
        QStringLiteral("DOCUMENTCLASS;ACCTYPE;PAYDOC_CODE"));
    NameRuleRow::SetColumns(
        *fr_Rules_->Grid(), {{"DOCUMENTCLASS", 200}, {"ACCTYPE", 200}, {"PAYDOC_CODE", 150}, {"RULE", 200}});
    cds_Rules_->FieldByName(QStringLiteral("PAYDOC_CODE")).OnGetText = &cds_Rules_PAYDOC_CODEGetText;
    cds_Rules_->FieldByName(QStringLiteral("RULE")).OnGetText = &cds_Rules_RULEGetText;
}

// Only display text is replaced; for other requests Text is left untouched, so the words do not
// stand in for the number.
void Tfrm_BankNameInDocRuleList::cds_Rules_PAYDOC_CODEGetText(
    Ndataset::TNField& Sender, QString& Text, bool DisplayText)
{
    if (DisplayText)
        Text = BankNameInDocRuleList_Form::PaydocCodeText(Sender.AsString());
}

void Tfrm_BankNameInDocRuleList::cds_Rules_RULEGetText(Ndataset::TNField& Sender, QString& Text, bool DisplayText)
{
    if (DisplayText)
        Text = BankNameInDocRuleList_Form::RuleText(Sender.AsString());
}
