#pragma once
// The payment-order page's key data turned into the page base's key table. The controls
// are reached through a binder (accessors by component name), so the same table drives
// the page's widgets and, in tests, a plain record of control states.
#include "pages/base/keytable.h"

#include <functional>

namespace OutPayOrderParams_Form {

struct TPayOrderBinder {
    // A check box's Checked.
    std::function<StdOrvane_Form::TBoolAccess(const QString& control)> box;
    // A combo box's ItemIndex (as the class library has it: out of range reads -1).
    std::function<StdOrvane_Form::TIntAccess(const QString& control)> index;
    // A numeric edit's integer value.
    std::function<StdOrvane_Form::TIntAccess(const QString& control)> integer;
    // An edit's text, or a reference edit's value as text.
    std::function<StdOrvane_Form::TTextAccess(const QString& control)> text;
    // The recipient-organisation box: load gets the stored "scanning.check.rec", save
    // answers the text to store.
    std::function<void(const QString&)> recLoad;
    std::function<QString()> recSave;
    // The replacement list: load gets the stored list, save answers it.
    std::function<void(const QString&)> listLoad;
    std::function<QString()> listSave;
};

// Declares every key of the page in `table`, with the names, load and save orders.
// A stored item index outside a combo's items loads the key's default, as text that
// is not a number does.
void BuildPayOrderKeyTable(StdOrvane_Form::TKeyTable& table, const TPayOrderBinder& binder);

} // namespace OutPayOrderParams_Form
