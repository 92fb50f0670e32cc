#pragma once
// Budget classification codes: their masks and display forms.
//
// A code mask ("CODETYPE" field MASK) has a "0" per digit and "." between digit groups:
// "00.00" for a function section and subsection, "0000000000" for a target article.
// Codes are stored without the dots.
#include <QString>
#include <QStringList>

namespace Budgetcodeutils {

// The mask of a code kind ("KCSR"); empty when the kind has none or is unknown.
QString GetCodeMask(const QString& codeName);
// The same, read anew from the server (the kinds' masks may have been changed since
// they were first read).
QString GetCodeMaskFresh(const QString& codeName);
// The edit mask of the class library for a code mask: a digit place per "0", the dots
// shown but not saved ("99.99;0;_"); empty for an empty mask.
QString MakeCodeEditMask(const QString& codeMask);
// The code without group dots and blanks.
QString FormatCodeNoDots(const QString& code);
// Several codes for a list field: each without dots, joined by ", ".
QString FormatMultiCodeFieldEx(const QStringList& codes);
// The same over a stored comma list ("0102,0103" gives "0102, 0103").
QString FormatMultiCodeFieldEx(const QString& commaCodes);

// The number of code positions a mask describes (its characters other than "."); 0
// for no mask.
int GetMaskLength(const QString& codeMask);
// An edit mask with one `place` character of the class library per code position and
// the dots kept, `blank` for unfilled positions, saving the literals in the text when
// saveLiterals ("cc.c;1;*" for "00.0" with "c", "*" and true); empty for an empty mask.
QString MakeCodeEditMask(const QString& codeMask, QChar place, QChar blank, bool saveLiterals);
// The text without its points.
QString RemoveDots(const QString& text);
// A value (without dots) laid over a mask: its characters in the mask's positions, the
// dots between; a value shorter than the mask is filled up with `fill` when fillUp,
// else the positions stop where the value does. Characters beyond the mask follow
// unchanged.
QString FormatCode(const QString& codeMask, const QString& value, QChar fill, bool fillUp);

} // namespace Budgetcodeutils
