#pragma once
// The domain package's small client helpers: the busy indication around a request and
// the yes/no question.
#include <QString>

namespace Zebutils {

// The busy cursor: WaitOn shows it, WaitOff takes one WaitOn back. Calls nest; the
// cursor goes when the last WaitOn is taken back. A WaitOff without WaitOn does
// nothing. Without a GUI application only the count is kept.
void WaitOn();
void WaitOff();
// How many WaitOn calls are not yet taken back.
int WaitLevel();

// Switches the busy cursor on for its life (WaitOn, then WaitOff also on failure).
class TWaitCursor {
public:
    TWaitCursor() { WaitOn(); }
    ~TWaitCursor() { WaitOff(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The question with the buttons "Да" and "Нет" through the dialog service; true for yes.
bool Confirm(const QString& question);

} // namespace Zebutils
