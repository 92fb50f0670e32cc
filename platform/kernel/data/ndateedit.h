#pragma once
// TNDateEdit: the kernel's date edit. A one-line edit of at most 10 characters showing a
// date as "dd.mm.yyyy" (the text Nstringutils writes); read-only until the page says
// otherwise. Its text is what a page stores; Date() reads it, an empty or unreadable
// text being no date. Leaving it runs OnExit, as for any edit.
#include "platform/vcl/stdctrls.h"

#include <QDate>

namespace Ndateedit {

class TNDateEdit : public vcl::TEdit {
public:
    explicit TNDateEdit(vcl::TComponent* AOwner);

    // The shown date; a null QDate when the text is empty or names no day.
    QDate Date() const;
    // Shows the date as "dd.mm.yyyy"; a null or invalid date empties the edit.
    void SetDate(const QDate& date);
    bool IsEmpty() const { return !Date().isValid(); }

    static constexpr int kMaxLength = 10;
};

} // namespace Ndateedit
