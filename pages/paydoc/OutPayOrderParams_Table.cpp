#include "pages/paydoc/OutPayOrderParams_Table.h"

#include "pages/paydoc/OutPayOrderParams_Keys.h"

namespace OutPayOrderParams_Form {

using StdOrvane_Form::TBoolAccess;
using StdOrvane_Form::TFlagRead;
using StdOrvane_Form::TIntAccess;
using StdOrvane_Form::TKeyTable;
using StdOrvane_Form::TTextAccess;

namespace {

// A combo's ItemIndex that takes the key's default item for an index outside its items.
TIntAccess BoundedIndex(TIntAccess control, int defIndex, int count)
{
    return {control.get, [control, defIndex, count](int index) {
                control.set(index >= 0 && index < count ? index : defIndex);
            }};
}

} // namespace

void BuildPayOrderKeyTable(TKeyTable& table, const TPayOrderBinder& b)
{
    QStringList mirrors;
    for (const TPayOrderKey& k : PayOrderKeys()) {
        switch (k.read) {
        case TKeyRead::FlagExact1:
            table.Flag(k.name, b.box(k.control), TFlagRead::Only1);
            break;
        case TKeyRead::FlagInt1:
            table.Flag(k.name, b.box(k.control), TFlagRead::IntIs1, k.def == 1);
            break;
        case TKeyRead::FlagIntPositive:
            table.Custom(k.name, b.recLoad, b.recSave);
            break;
        case TKeyRead::ItemIndex:
            table.Index(k.name, BoundedIndex(b.index(k.control), k.def - k.offset, int(k.items.size())),
                        k.def - k.offset, k.offset);
            break;
        case TKeyRead::Integer:
            if (k.write == TKeyWrite::IntegerValue) {
                table.Integer(k.name, b.integer(k.control), k.def);
            } else {
                // Read as a number, saved as the edit shows it.
                const TIntAccess value = b.integer(k.control);
                const TTextAccess text = b.text(k.control);
                const int def = k.def;
                table.Custom(
                    k.name, [value, def](const QString& v) { value.set(StdOrvane_Form::ReadInt(v, def)); },
                    [text] { return text.get(); });
            }
            break;
        case TKeyRead::Text:
            table.Text(k.name, b.text(k.control));
            break;
        case TKeyRead::Reference:
            table.Reference(k.name, b.text(k.control));
            break;
        case TKeyRead::RuleList:
            table.Custom(k.name, b.listLoad, b.listSave);
            break;
        }
        // Mirrored names are entries of their own, so that each is reported at its own
        // place in the names order; they save what the key saves and are never read.
        for (const QString& m : k.alsoWritten) {
            table.Custom(m, {}, [&table, name = k.name] { return table.SavedValue(name); }).WriteOnly();
            mirrors << m;
        }
    }

    table.SetNamesOrder(PayOrderPropNames());
    QStringList load;
    for (const TPayOrderKey* k : PayOrderLoadOrder())
        load << k->name;
    table.SetLoadOrder(load + mirrors);
    table.SetSaveOrder(PayOrderSaveOrder());
}

} // namespace OutPayOrderParams_Form
