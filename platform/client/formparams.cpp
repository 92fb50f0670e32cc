/*
 * Turns a window key into a file name under the user's configuration directory and reads or
 * replaces that file as a UTF-8 list of lines. Load and Save both get the path from FileFor, so a
 * key finds the same file in both.
 */
#include "platform/client/formparams.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace Formparams {

namespace {
QString Directory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/orvane/forms");
}
} // namespace

QString FileFor(const QString& windowKey)
{
    QString safe;
    for (const QChar c : windowKey) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
        safe += ok ? c : QLatin1Char('_');
    }
    // An empty key gives "_.txt", and ".." gives "_...txt", so the name never starts with a dot.
    if (safe.isEmpty() || safe.startsWith(QLatin1Char('.')))
        safe.prepend(QLatin1Char('_'));
    return Directory() + QLatin1Char('/') + safe + QStringLiteral(".txt");
}

QStringList Load(const QString& windowKey)
{
    QFile f(FileFor(windowKey));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        QString l = line;
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        // Save ends each line with a newline, so the split leaves an empty last piece, which is
        // dropped here.
        if (!l.isEmpty())
            lines << l;
    }
    return lines;
}

bool Save(const QString& windowKey, const QStringList& lines)
{
    if (!QDir().mkpath(Directory()))
        return false;
    QSaveFile f(FileFor(windowKey));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray data;
    for (const QString& line : lines) {
        // A value may not break the one-line-per-name form.
        QString l = line;
        l.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        data += l.toUtf8() + '\n';
    }
    // A failed write makes commit return false, so its result covers both steps.
    f.write(data);
    return f.commit();
}

} // namespace Formparams
