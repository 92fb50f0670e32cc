/*
 * Gives the naming rule pages their common means: declaring a rule's fields in the store and data
 * set, setting the grid columns, and turning stored codes into readable text. Declare hangs
 * DisplayText on the fields that need it, so the stored values stay as they are and only their
 * display changes. Both set-up functions drop what was there before, so a derived page can call
 * them again.
 */
#include "pages/paydoc/NameRuleRow.h"

#include "pages/base/rulematch.h"
#include "pages/paydoc/AccKind.h"

#include "platform/client/refdata.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/rtl/sysutils.h"

#include <vector>

namespace NameRuleRow {

namespace {
// Falls back to the id itself when it is not a number or the reference has no such row, so the
// user sees the raw value rather than a blank.
QString RefField(const char* ref, const QString& id, const char* field)
{
    bool ok = false;
    const qlonglong n = id.trimmed().toLongLong(&ok);
    if (!ok)
        return id;
    const auto row = Refdata::Find(QString::fromLatin1(ref), n);
    return row ? row->Field(QString::fromLatin1(field)) : id;
}
} // namespace

QString DisplayText(TShow show, const QString& value)
{
    switch (show) {
    case TShow::Plain:
        return value;
    case TShow::YesNo:
        return StdRuleList_Form::YesNoText(value);
    case TShow::AccKind:
        return AccKind::MaskText(value);
    case TShow::BankDefault:
        // Anything but "T" or "F", an empty value included, shows as blank.
        if (value == QLatin1String("T"))
            return QStringLiteral("да");
        if (value == QLatin1String("F"))
            return QStringLiteral("нет");
        return QString();
    case TShow::AccTypeCaption:
        return value.isEmpty() ? value : RefField("ORGACCTYPE", value, "CAPTION");
    case TShow::AccountNumber:
        return value.isEmpty() ? value : RefField("ORGACCOUNT", value, "ACCOUNT_NUMBER");
    }
    return value;
}

void Declare(Ndatastore::TNDataStore& store, Ndataset::TNDataSet& dataSet, std::initializer_list<TField> row,
    const QString& keyFields)
{
    // Closed before the store's fields are changed, and opened again only once the store is active
    // with the full row.
    dataSet.Close();
    // The key of the row before is dropped first: every field added would look its
    // names up again, before the row is complete.
    store.SetKeyFields(QString());
    store.ClearFieldDefs();
    // Each name is made once: the store keeps it and the data set's field is found by it.
    std::vector<QString> names;
    names.reserve(row.size());
    for (const TField& f : row) {
        names.push_back(QString::fromLatin1(f.name));
        store.AddFieldDef(names.back(), f.type, f.size);
    }
    store.SetKeyFields(keyFields);
    store.SetIndexFields(keyFields);
    store.Activate();
    dataSet.Open();
    // Walks the names in step with the row: both loops go through the same list in the same order.
    size_t i = 0;
    for (const TField& f : row) {
        Ndataset::TNField& field = dataSet.FieldByName(names[i++]);
        if (f.caption)
            field.DisplayLabel = QString::fromUtf8(f.caption);
        if (f.show == TShow::Plain)
            continue;
        // Copied so that the handler holds the value itself: it outlives this call, while f
        // belongs to the caller's temporary list.
        const TShow show = f.show;
        field.OnGetText = [show](Ndataset::TNField& fld, QString& text, bool displayText) {
            // When the text is not asked for display, it is left as it came, so the caption does
            // not replace the stored code.
            if (displayText)
                text = DisplayText(show, fld.AsString());
        };
    }
}

void SetColumns(Ndbgrid::TNDBGrid& grid, std::initializer_list<TColumn> columns)
{
    grid.ClearColumns();
    for (const TColumn& c : columns) {
        Ndbgrid::TNColumn& col
            = grid.AddColumn(QString::fromLatin1(c.field), c.title ? QString::fromUtf8(c.title) : QString(), c.width);
        col.Visible = c.visible;
        if (c.yesNoPick) {
            // The two lists pair by position: "Да" stands for the stored "1".
            col.PickList = {QStringLiteral("Нет"), QStringLiteral("Да")};
            col.KeyList = {QStringLiteral("0"), QStringLiteral("1")};
        }
    }
    // Called once, after all the columns are in place.
    grid.LayoutChanged();
}

} // namespace NameRuleRow
