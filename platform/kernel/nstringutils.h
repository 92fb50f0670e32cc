#pragma once
// Dates as texts in requests and stored values: "dd.mm.yyyy".
#include <QDate>
#include <QDateTime>
#include <QString>

namespace Nstringutils {

// "dd.mm.yyyy"; an empty text for no date (a null or invalid date).
QString DateTimeToNString(const QDate& date);
// The date part only.
QString DateTimeToNString(const QDateTime& dateTime);

// Reads "d.m.yyyy" (one or two digits for day and month, four for the year), with an
// optional time after a blank that is ignored. An empty text means no date, and so
// does a text that cannot be read or names no real day: the answer is a null QDate.
QDate NStringToDateTime(const QString& text);

} // namespace Nstringutils
