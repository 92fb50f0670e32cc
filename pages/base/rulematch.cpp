/*
 * Finds a payment rule that repeats an existing row, and matches filter text against list fields.
 * FindDuplicateRule wraps the data set's store with StoreRows, DuplicateRuleMessage scans it
 * through those callbacks, and a non-empty message becomes the exception. The two splitters are
 * not interchangeable: the scan reads account types with CommaItems, the filter uses StrToList.
 * The key that DefineRuleRow gives a store is a separate check with its own fields.
 */
#include "pages/base/rulematch.h"

#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/kernel/nerror.h"
#include "platform/rtl/classes.h"

namespace StdRuleList_Form {

namespace {
QString Quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
} // namespace

QStringList CommaItems(const QString& text)
{
    vcl::TStringList l;
    l.SetCommaText(text);
    return l.ToStringList();
}

QString DuplicateMessage(const QString& documentClass, const QString& rowDocumentClass, const QString& accType)
{
    if (documentClass.isEmpty())
        return QStringLiteral("Уже существует общее правило для всех документов с типом счета ") + Quoted(accType)
            + QLatin1Char('.');
    return QStringLiteral("Для класса документа  ") + Quoted(rowDocumentClass)
        + QStringLiteral(" уже существует правило с типом счета ") + Quoted(accType) + QLatin1Char('.');
}

QString YesNoText(const QString& value)
{
    return value == QLatin1String("1") ? QStringLiteral("Да") : QStringLiteral("Нет");
}

void ShowYesNo(Ndataset::TNField& field)
{
    // When the text is not asked for display (displayText false), the handler leaves it as it
    // came, so Да/Нет stays out of the value being edited.
    field.OnGetText = [](Ndataset::TNField& f, QString& text, bool displayText) {
        if (displayText)
            text = YesNoText(f.AsString());
    };
}

QString DuplicateRuleMessage(const TRuleRows& rows, const TRuleKey& rule, int64_t skipRowId)
{
    const QStringList newTypes = CommaItems(rule.accTypes);
    const int n = rows.count();
    for (int r = 0; r < n; ++r) {
        // A rule with an account of its own skips every row here, so the scan ends with an empty
        // message.
        if (!rows.text(r, QStringLiteral("ACCOUNT")).isEmpty() || !rule.account.isEmpty() || rows.rowId(r) == skipRowId)
            continue;
        const QString docClass = rows.text(r, QStringLiteral("DOCUMENTCLASS"));
        for (const auto& type : newTypes) {
            if (docClass != rule.documentClass)
                continue;
            for (const auto& rowType : CommaItems(rows.text(r, QStringLiteral("ACCTYPE")))) {
                // With equal classes, new types "A,B" against a row's "B,C" and flags 1, 0, 0 on
                // both sides meet at B, and the message names B. Flags are compared as text, so
                // "01" does not equal "1".
                if (rowType == type && rule.mbtFlag != QLatin1String("-1")
                    && rule.mbtFlag == rows.text(r, QStringLiteral("MBT_FLAG")) && rule.aubuFlag != QLatin1String("-1")
                    && rule.aubuFlag == rows.text(r, QStringLiteral("AUBU_FLAG"))
                    && rule.cardFlag != QLatin1String("-1")
                    && rule.cardFlag == rows.text(r, QStringLiteral("CARD_FLAG"))) {
                    return DuplicateMessage(rule.documentClass, docClass, type);
                }
            }
        }
    }
    return QString();
}

TRuleRows StoreRows(const Ndatastore::TNDataStore& store)
{
    // The callbacks hold the store by reference, so the rows must not outlive it.
    return {[&store] { return store.GetRecordCount(); }, [&store](int r) { return store.GetRowID(r); },
        [&store](int r, const QString& field) {
            const int f = store.GetFieldIndex(field);
            return f < 0 ? QString() : store.GetFieldText(r, f);
        }};
}

void FindDuplicateRule(const Ndataset::TNDataSet& dataSet, const QString& account, const QString& accTypes,
    const QString& documentClass, const QString& mbtFlag, const QString& aubuFlag, const QString& cardFlag,
    int64_t rowId)
{
    const Ndatastore::TNDataStore* store = dataSet.DataStore();
    if (!store)
        return;
    const QString message = DuplicateRuleMessage(
        StoreRows(*store), TRuleKey{account, accTypes, documentClass, mbtFlag, aubuFlag, cardFlag}, rowId);
    if (!message.isEmpty())
        throw Nerror::ENError(-1, message);
}

QStringList StrToList(const QString& text, QChar separator)
{
    QStringList pieces;
    QString piece;
    for (QChar c : text) {
        if (c == separator) {
            pieces << piece;
            piece.clear();
        } else {
            piece += c;
        }
    }
    // "a,,b," gives "a", "" and "b"; "," alone gives one empty piece.
    if (!piece.isEmpty())
        pieces << piece;
    return pieces;
}

bool findStr(const QString& fieldText, const QString& filterText)
{
    const QStringList filter = StrToList(filterText, QLatin1Char(','));
    if (filter.isEmpty())
        return true;
    const QStringList field = StrToList(fieldText, QLatin1Char(','));
    if (field.isEmpty())
        return false;
    // Field "10,20" with filter "20,30" matches on 20; a filter of " 20" would not match it, since
    // pieces are compared exactly, case included.
    for (const auto& f : filter)
        if (field.contains(f))
            return true;
    return false;
}

// RULE is not in the key, so two rows that differ only in RULE count as repeated. The text is
// built during static initialisation, so another file's static initialiser must not depend on it.
const QString kRuleRowKey = QStringLiteral("DOCUMENTCLASS;ACCOUNT_ID;ACCOUNT;ACCTYPE;MBT_FLAG");

void DefineRuleRow(Ndatastore::TNDataStore& store)
{
    using Ndatastore::TNFieldType;
    store.AddFieldDef(QStringLiteral("ACCOUNT"), TNFieldType::ftString, 255);
    store.AddFieldDef(QStringLiteral("RULE"), TNFieldType::ftString, 255);
    store.AddFieldDef(QStringLiteral("ACCTYPE"), TNFieldType::ftString, 255);
    store.AddFieldDef(QStringLiteral("DOCUMENTCLASS"), TNFieldType::ftString, 255);
    store.AddFieldDef(QStringLiteral("ACCOUNT_ID"), TNFieldType::ftInteger);
    store.AddFieldDef(QStringLiteral("MBT_FLAG"), TNFieldType::ftInteger);
    store.SetKeyFields(kRuleRowKey);
}

} // namespace StdRuleList_Form
