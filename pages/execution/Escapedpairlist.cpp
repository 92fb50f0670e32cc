/*
 * Turns the rows of a record store into one line of text and back. PairListText joins the rows
 * while EscapePairValue replaces the separators inside each value, so that ReadPairListText can
 * split at the plain separators before UnescapePairValue restores the rest. WritePairList and
 * ReadPairList tie this to a key of the page's values. The variant has to be the same in both
 * directions, since it picks the fields as well as the tokens.
 */
#include "pages/execution/Escapedpairlist.h"

#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/rtl/sysutils.h"
#include "platform/runtime/zuutils.h"

#include <QStringList>

namespace Escapedpairlist {

namespace {

const QString kGrid = QStringLiteral("%grid%");
const QString kComma = QStringLiteral("%comma%");
const QString kEq = QStringLiteral("%eq%");
// Only read: EscapePairValue writes "=" as "%eq%", so a value that came in with "%dollar%" goes
// out with "%eq%".
const QString kDollar = QStringLiteral("%dollar%");

// The field's value of a text, null when the text is empty or not a value of the
// field's type (a damaged item keeps its other parts).
QVariant FieldValue(const Ndatastore::TNDataStore& store, int field, const QString& text)
{
    if (field < 0 || text.isEmpty())
        return {};
    try {
        return Ndatastore::TextToValue(store.FieldDef(field).DataType, text);
    } catch (const vcl::EConvertError&) {
        return {};
    }
}

} // namespace

// Treasury turns "a#b,c=d" into "a%grid%b%comma%c%eq%d"; Tfo gives "a#b%comma%c%eq%d".
QString EscapePairValue(const QString& text, TPairVariant variant)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('#') && variant == TPairVariant::Treasury)
            out += kGrid;
        else if (c == QLatin1Char(','))
            out += kComma;
        else if (c == QLatin1Char('='))
            out += kEq;
        else
            out += c;
    }
    return out;
}

QString UnescapePairValue(const QString& text, TPairVariant variant)
{
    QString out = text;
    // The order of the passes matters only where two tokens share a "%": "%comma%eq%" becomes
    // ",eq%", because the comma pass takes the middle sign first.
    out.replace(kComma, QStringLiteral(","));
    out.replace(kEq, QStringLiteral("="));
    if (variant == TPairVariant::Treasury) {
        out.replace(kGrid, QStringLiteral("#"));
        out.replace(kDollar, QStringLiteral("="));
    }
    return out;
}

QString PairListText(const Ndatastore::TNDataStore& store, TPairVariant variant)
{
    QString text;
    for (int row = 0; row < store.GetRecordCount(); ++row) {
        // Each row adds at least its "=", so the text is empty here only before the first row.
        if (!text.isEmpty())
            text += QLatin1Char(',');
        if (variant == TPairVariant::Treasury) {
            text += store.GetFieldText(row, QStringLiteral("DOCUMENTCLASS")) + QLatin1Char(';')
                + store.GetFieldText(row, QStringLiteral("ACCTYPE")) + QLatin1Char('=')
                + EscapePairValue(store.GetFieldText(row, QStringLiteral("RULE")), variant);
        } else {
            text += store.GetFieldText(row, QStringLiteral("ESTIMATE_ID")) + QLatin1Char('=')
                + EscapePairValue(store.GetFieldText(row, QStringLiteral("ACCOUNT")), variant);
        }
    }
    return text;
}

void WritePairList(
    Ndataset::TNDataSet& dataSet, const QString& key, Zuutils::TStringValueList& values, TPairVariant variant)
{
    const auto state = dataSet.State();
    // PairListText reads the record store, not the data set, so a row still being edited has to be
    // posted first.
    if (state == Ndataset::TDataSetState::dsEdit || state == Ndataset::TDataSetState::dsInsert)
        dataSet.Post();
    values.SetValue(key, PairListText(*dataSet.DataStore(), variant));
}

void ReadPairListText(const QString& text, Ndatastore::TNDataStore& store, TPairVariant variant)
{
    // Splitting an empty text would give one empty item, and the treasury variant, which does not
    // skip empty items, would go on to make a row of it.
    if (text.isEmpty())
        return;
    // Every item is a quoted item of a comma text once its quotes are doubled; since an
    // escaped value holds no ",", that comes to the items between the commas, quotes
    // and blanks kept as they stand.
    const QStringList items = text.split(QLatin1Char(','));
    const bool treasury = variant == TPairVariant::Treasury;
    const int fName1 = store.GetFieldIndex(treasury ? QStringLiteral("DOCUMENTCLASS") : QStringLiteral("ESTIMATE_ID"));
    const int fName2 = treasury ? store.GetFieldIndex(QStringLiteral("ACCTYPE")) : -1;
    const int fValue = store.GetFieldIndex(treasury ? QStringLiteral("RULE") : QStringLiteral("ACCOUNT"));
    for (const QString& item : items) {
        // The first "=" ends the name: "5;2=a%eq%b" gives the name "5;2" and the value "a=b". An
        // item without "=" counts as an empty name with an empty value.
        const int eq = item.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? QString() : item.left(eq);
        const QString value = eq < 0 ? QString() : UnescapePairValue(item.mid(eq + 1), variant);
        if (!treasury && name.isEmpty() && value.isEmpty())
            continue;
        QVector<QVariant> row(store.FieldCount());
        if (treasury) {
            const int semi = name.indexOf(QLatin1Char(';'));
            const QString docClass = semi < 0 ? QString() : name.left(semi);
            // Without a ";" the whole name is taken as ACCTYPE and DOCUMENTCLASS stays null.
            const QString accType = semi < 0 ? name : name.mid(semi + 1);
            if (fName1 >= 0)
                row[fName1] = FieldValue(store, fName1, docClass);
            if (fName2 >= 0)
                row[fName2] = FieldValue(store, fName2, accType);
        } else if (fName1 >= 0) {
            row[fName1] = FieldValue(store, fName1, name);
        }
        if (fValue >= 0)
            row[fValue] = value;
        // The search covers rows added by earlier items and rows present before the call, so the
        // first of two equal keys wins. A store without key fields keeps repeats.
        if (!store.KeyFields().isEmpty() && store.FindKeyRow(row) >= 0)
            continue;
        store.AddRow(row);
    }
}

void ReadPairList(
    const Zuutils::TStringValueList& values, const QString& key, Ndatastore::TNDataStore& store, TPairVariant variant)
{
    ReadPairListText(values.GetValue(key), store, variant);
}

} // namespace Escapedpairlist
