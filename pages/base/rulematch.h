#pragma once
// The text rules of the payment-rule lists: the duplicate scan of a new or changed rule
// and the item match of the filter panel, over any view of the list's rows.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace Ndataset {
class TNDataSet;
class TNField;
} // namespace Ndataset
namespace Ndatastore {
class TNDataStore;
}

namespace StdRuleList_Form {

// The rows of a rule list as the scan reads them: the row count, a row's id and the
// text of one of its fields (empty for a field the list does not have).
struct TRuleRows {
    std::function<int()> count;
    std::function<int64_t(int row)> rowId;
    std::function<QString(int row, const QString& field)> text;
};

// A new or changed rule as its element gives it; the three flags are "-1" when the
// element has no such attribute.
struct TRuleKey {
    QString account;
    QString accTypes;
    QString documentClass;
    QString mbtFlag = QStringLiteral("-1");
    QString aubuFlag = QStringLiteral("-1");
    QString cardFlag = QStringLiteral("-1");
};

// The message for the first row that the rule repeats, or an empty text. Only rules
// without an account are compared; the row `skipRowId` (the row being changed) is
// skipped; a flag "-1" never matches.
QString DuplicateRuleMessage(const TRuleRows& rows, const TRuleKey& rule, int64_t skipRowId);

// The message of a scan that found a rule for the same class and account type: the
// general rule (no class) or the class's rule.
QString DuplicateMessage(const QString& documentClass, const QString& rowDocumentClass, const QString& accType);

// The comma items of a text, as the rule lists split account types.
QStringList CommaItems(const QString& text);

// The rows of a record store as the scan reads them.
TRuleRows StoreRows(const Ndatastore::TNDataStore& store);

// Raises Nerror::ENError (code -1) with the message when the rule repeats a row of the
// data set's store; returns when it repeats nothing.
void FindDuplicateRule(const Ndataset::TNDataSet& dataSet, const QString& account, const QString& accTypes,
    const QString& documentClass, const QString& mbtFlag, const QString& aubuFlag, const QString& cardFlag,
    int64_t rowId);

// Pieces of a text between separators, empty pieces kept, the last one only when not
// empty; an empty text gives no piece. Pieces are not trimmed.
QStringList StrToList(const QString& text, QChar separator);

// The filter's item match: an empty filter matches, an empty field does not, otherwise
// some filter item equals some field item.
bool findStr(const QString& fieldText, const QString& filterText);

// The display text of a flag field of the rule lists: "Да" for 1, "Нет" otherwise.
QString YesNoText(const QString& value);
// Shows the field's flag as "Да"/"Нет" in grids (the stored value is unchanged).
void ShowYesNo(Ndataset::TNField& field);

// The payment-rule row in a record store: ACCOUNT, RULE, ACCTYPE and DOCUMENTCLASS
// (texts of 255), ACCOUNT_ID and MBT_FLAG (integers); the key of DOCUMENTCLASS,
// ACCOUNT_ID, ACCOUNT, ACCTYPE and MBT_FLAG refuses a repeated rule. The store is not
// activated.
extern const QString kRuleRowKey;
void DefineRuleRow(Ndatastore::TNDataStore& store);

} // namespace StdRuleList_Form
