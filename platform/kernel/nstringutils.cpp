/*
 * Turns dates into texts and back, with "no date" kept as an empty text one way and a null QDate
 * the other.
 */
#include "platform/kernel/nstringutils.h"

#include <QRegularExpression>

namespace Nstringutils {

QString DateTimeToNString(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString DateTimeToNString(const QDateTime& dateTime) { return DateTimeToNString(dateTime.date()); }

QDate NStringToDateTime(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})(?:\s+\d{1,2}:\d{2}(?::\d{2}(?:\.\d{1,3})?)?)?\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return QDate();
    // The pattern lets 32.01.2024 or 29.02.2023 through; QDate's calendar check turns them down.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return date.isValid() ? date : QDate();
}

} // namespace Nstringutils
