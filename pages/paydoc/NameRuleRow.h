#pragma once
// The row of a naming rule list as one table: its fields in the order they are stored
// (the attribute order of every saved rule), the unique key of the list, what each
// field shows in the grid, and the grid's columns. A list declares its whole row here,
// also where it repeats fields of the list it derives from.
#include "platform/kernel/data/ndatastore.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace Ndataset {
class TNDataSet;
}
namespace Ndbgrid {
class TNDBGrid;
}

namespace NameRuleRow {

// What a field shows in the grid; the stored value never changes.
enum class TShow {
    Plain,
    YesNo, // "Да" for 1, "Нет" otherwise
    AccKind, // the names of the account kinds of the mask
    BankDefault, // "да" for "T", "нет" for "F", empty otherwise
    AccTypeCaption, // the caption of the account type of that id
    AccountNumber, // the number of the organisation account of that id
};

struct TField {
    const char* name;
    Ndatastore::TNFieldType type;
    int size;
    const char* caption;
    TShow show = TShow::Plain;
};

struct TColumn {
    const char* field;
    int width = 64;
    bool visible = true;
    const char* title = nullptr; // the field's caption when null
    // A pick list of the texts shown for the stored values "0", "1".
    bool yesNoPick = false;
};

// The display text of a stored value. Looking an id up (account types, accounts) asks
// the framework's reference data the first time a row is drawn, never before.
QString DisplayText(TShow show, const QString& value);

// Replaces the store's fields by the row and its unique key (also its order), then
// reopens the data set with the captions and display texts of the row.
void Declare(Ndatastore::TNDataStore& store, Ndataset::TNDataSet& dataSet, std::initializer_list<TField> row,
    const QString& keyFields);

// The grid shows these columns, in this order.
void SetColumns(Ndbgrid::TNDBGrid& grid, std::initializer_list<TColumn> columns);

} // namespace NameRuleRow
