#pragma once
// Dates as texts in requests and stored values: "dd.mm.yyyy"; lists of names "A;B;C".
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace Nstringutils {

// Walks a list of names parted by ';' (field lists of keys, indexes and lookups): each
// name trimmed of blanks, empty ones skipped, as views into the list (nothing copied).
//     QStringView name;
//     for (TNameReader r(list); r.Next(name);) ...
class TNameReader {
public:
    explicit TNameReader(QStringView list) : rest_(list) { }
    bool Next(QStringView& name)
    {
        while (!rest_.isEmpty()) {
            const qsizetype sep = rest_.indexOf(QLatin1Char(';'));
            const QStringView part = sep < 0 ? rest_ : rest_.left(sep);
            rest_ = sep < 0 ? QStringView() : rest_.mid(sep + 1);
            name = part.trimmed();
            if (!name.isEmpty())
                return true;
        }
        return false;
    }

private:
    QStringView rest_;
};

// True when the list names at least one name.
inline bool HasNames(QStringView list)
{
    QStringView name;
    return TNameReader(list).Next(name);
}

// The names of the list, each a text of its own.
inline QStringList SplitNames(QStringView list)
{
    QStringList out;
    QStringView name;
    for (TNameReader r(list); r.Next(name);)
        out << name.toString();
    return out;
}

// "dd.mm.yyyy"; an empty text for no date (a null or invalid date).
QString DateTimeToNString(const QDate& date);
// The date part only.
QString DateTimeToNString(const QDateTime& dateTime);

// Reads "d.m.yyyy" (one or two digits for day and month, four for the year), with an
// optional time after a blank that is ignored. An empty text means no date, and so
// does a text that cannot be read or names no real day: the answer is a null QDate.
QDate NStringToDateTime(const QString& text);

} // namespace Nstringutils
