#pragma once
// Where windows keep their layout between openings: one small text file of
// name=value lines per window, in the user's configuration directory.
#include <QString>
#include <QStringList>

namespace Formparams {

// The file that holds the lines of a window. The key is reduced to letters, digits,
// "_", "-" and "." so no window name can point outside the directory.
QString FileFor(const QString& windowKey);

// The lines last saved for the window; none when it was never saved or the file
// cannot be read.
QStringList Load(const QString& windowKey);

// Replaces the window's lines. Written to a new file and renamed over the old one,
// so an interrupted write keeps the previous layout. Returns false when the file
// cannot be written (the layout is then simply not remembered).
bool Save(const QString& windowKey, const QStringList& lines);

} // namespace Formparams
