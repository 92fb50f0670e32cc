/*
 * Lists the recipient account rules and rejects a rule that repeats another one. The frame's row
 * checks hand the edited element to CheckRule, which passes its class and account ids to the
 * duplicate search; a message found there is thrown as an error. The search keeps one set of marks
 * per document class, a mark being an account id or the default mark, and a failed insertion means
 * a repetition. RuleText also supplies the item texts of the rule editor's combo.
 */
#include "pages/paydoc/OutPayOrderRecAccountRule_Form.h"

#include "pages/paydoc/NameRuleRow.h"

#include "platform/kernel/nerror.h"

#include <map>
#include <set>

using Ndatastore::TNFieldType;

namespace OutPayOrderRecAccountRule_Form {

namespace {
// Stored in the same sets as the account ids, so it must stay a text that no id can equal.
const QString kDefaultMark = QStringLiteral("По умолчанию");

// Blank items are dropped and the rest trimmed: " 12, ,7" gives "12" and "7". An empty result is
// what the callers take for a default rule.
QStringList AccountIds(const QString& list)
{
    QStringList ids;
    for (const QString& id : list.split(QLatin1Char(',')))
        if (!id.trimmed().isEmpty())
            ids << id.trimmed();
    return ids;
}
} // namespace

// The argument is text because it comes straight from a field. Anything but a whole number gives
// an empty text, and so does an index without a case, such as -1 or 2.
QString RuleText(const QString& value)
{
    bool ok = false;
    const int index = value.trimmed().toInt(&ok);
    if (!ok)
        return QString();
    switch (index) {
    case 0:
        return QStringLiteral("из поля \"Счет УФК\" получателя родительского документа");
    case 1:
        return QStringLiteral("из поля \"Счет получателя\" родительского документа");
    default:
        return QString();
    }
}

QString DuplicateRecAccountRuleMessage(const StdRuleList_Form::TRuleRows& rows, const QString& documentClass,
    const QString& accountIds, int64_t skipRowId, const TAccountNumberOf& accountNumberOf)
{
    // The new rule's marks go in before the stored rows are read, so the stored row that clashes
    // with it is the one that fails to insert. Ids repeated inside the new rule itself merge
    // silently in the set.
    std::map<QString, std::set<QString>> marks;
    const QStringList newIds = AccountIds(accountIds);
    auto& own = marks[documentClass];
    if (newIds.isEmpty())
        own.insert(kDefaultMark);
    else
        own.insert(newIds.begin(), newIds.end());

    const QString classField = QStringLiteral("DOCUMENTCLASS");
    const QString listField = QStringLiteral("ACCOUNT_ID_LIST");
    for (int r = 0, n = rows.count(); r < n; ++r) {
        const QString cls = rows.text(r, classField);
        auto& set = marks[cls];
        // The rule being edited is still among the rows with its old values; without the skip it
        // would clash with itself.
        if (rows.rowId(r) == skipRowId)
            continue;
        const QStringList ids = AccountIds(rows.text(r, listField));
        if (ids.isEmpty()) {
            if (!set.insert(kDefaultMark).second)
                return QStringLiteral("Для класса документа  \"%1\" уже существует правило по умолчанию.").arg(cls);
            continue;
        }
        // With a new rule for class "6" and accounts "12,15", a stored row of class "6" with
        // "15,20" fails on 15 and is reported by that account's number. The same row under class
        // "11" passes, because its marks go into another set.
        for (const QString& id : ids)
            if (!set.insert(id).second)
                return QStringLiteral("Для класса документа  \"%1\" уже существует правило для счета: %2.")
                    .arg(cls, accountNumberOf(id));
    }
    return QString();
}

void FindDuplicateRecAccountRule(
    const Ndataset::TNDataSet& dataSet, const QString& documentClass, const QString& accountIds, int64_t rowId)
{
    // A data set without a store has no rows to compare with, so the rule passes.
    const Ndatastore::TNDataStore* store = dataSet.DataStore();
    if (!store)
        return;
    const QString message
        = DuplicateRecAccountRuleMessage(StdRuleList_Form::StoreRows(*store), documentClass, accountIds, rowId,
            [](const QString& id) { return NameRuleRow::DisplayText(NameRuleRow::TShow::AccountNumber, id); });
    if (!message.isEmpty())
        throw Nerror::ENError(-1, message);
}

} // namespace OutPayOrderRecAccountRule_Form

TOutPayOrderRecAccountRuleForm::TOutPayOrderRecAccountRuleForm(vcl::TComponent* AOwner) : TBaseStdRuleListForm(AOwner)
{
    SetCaption(QStringLiteral("Правило получения счета"));
    // The grid shows the row's fields in this order: no column list of its own.
    NameRuleRow::Declare(*str_Rules_, *cds_Rules_,
        {{"DOCUMENTCLASS", TNFieldType::ftString, 255, "Класс документа"},
            {"ACCOUNT_ID_LIST", TNFieldType::ftString, 255, nullptr},
            {"ACCOUNT", TNFieldType::ftString, 255, "Счета получателя родительского документа"},
            {"DEFAULT", TNFieldType::ftInteger, 0, "По умолчанию"},
            {"RULE", TNFieldType::ftInteger, 0, "Правило получения счета"},
            {"REMARK", TNFieldType::ftString, 255, "Примечание"}},
        QStringLiteral("DOCUMENTCLASS;ACCOUNT_ID_LIST;ACCOUNT;DEFAULT"));
    // The grid takes its columns from the fields: wide enough for their texts.
    for (const auto& [field, width] : {std::pair{"DOCUMENTCLASS", 16}, {"ACCOUNT_ID_LIST", 16}, {"ACCOUNT", 30},
             {"DEFAULT", 13}, {"RULE", 52}, {"REMARK", 40}})
        cds_Rules_->FieldByName(QString::fromLatin1(field)).DisplayWidth = width;
    // Only the display text is replaced; for other uses the text is left as it came. An empty
    // value stays empty, 0 shows "Нет" and any other number "Да".
    cds_Rules_->FieldByName(QStringLiteral("DEFAULT")).OnGetText
        = [](Ndataset::TNField& f, QString& text, bool display) {
              if (display)
                  text = f.AsString().isEmpty() ? QString()
                      : f.AsInteger() != 0      ? QStringLiteral("Да")
                                                : QStringLiteral("Нет");
          };
    cds_Rules_->FieldByName(QStringLiteral("RULE")).OnGetText = [](Ndataset::TNField& f, QString& text, bool display) {
        if (display)
            text = OutPayOrderRecAccountRule_Form::RuleText(f.AsString());
    };
}

void TOutPayOrderRecAccountRuleForm::InternalInit(IClientObject* aObj)
{
    // The handlers are assigned after the base has done its setup, so nothing there can replace
    // them.
    TBaseStdRuleListForm::InternalInit(aObj);
    fr_Rules_->OnCheckNewRow = [this](const xml::Element& e) { CheckNewRule(e); };
    fr_Rules_->OnCheckRow = [this](const xml::Element& e, int64_t rowId) { CheckRule(e, rowId); };
}

// A new rule has no row yet, so -1 is passed as the row to skip. This relies on no stored row
// having that id; every stored row then takes part in the comparison.
void TOutPayOrderRecAccountRuleForm::CheckNewRule(const xml::Element& element) { CheckRule(element, -1); }

void TOutPayOrderRecAccountRuleForm::CheckRule(const xml::Element& element, int64_t rowId)
{
    OutPayOrderRecAccountRule_Form::FindDuplicateRecAccountRule(*cds_Rules_,
        element.getAttribute(QStringLiteral("DOCUMENTCLASS")), element.getAttribute(QStringLiteral("ACCOUNT_ID_LIST")),
        rowId);
}
