/*
 * The edit keeps no date of its own: reading parses the text and writing formats into it, both
 * through Nstringutils.
 */
#include "platform/kernel/data/ndateedit.h"

#include "platform/kernel/nstringutils.h"

namespace Ndateedit {

TNDateEdit::TNDateEdit(vcl::TComponent* AOwner) : vcl::TEdit(AOwner)
{
    SetMaxLength(kMaxLength);
    SetReadOnly(true);
}

QDate TNDateEdit::Date() const { return Nstringutils::NStringToDateTime(Text()); }

void TNDateEdit::SetDate(const QDate& date) { SetText(Nstringutils::DateTimeToNString(date)); }

} // namespace Ndateedit
