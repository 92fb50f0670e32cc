/*
 * Looks up code masks through the expense module and turns masks and codes into edit masks or
 * display text, character by character. The text functions keep no state and treat "." as the
 * separator of digit groups.
 */
#include "platform/domain/budgetcodeutils.h"

#include "platform/client/refdata.h"
#include "platform/domain/expense_dm.h"

namespace Budgetcodeutils {

QString GetCodeMask(const QString& codeName)
{
    const auto kind = Expense_dm::ExpenseDM().CodeKind(codeName);
    return kind ? kind->Mask.trimmed() : QString();
}

QString GetCodeMaskFresh(const QString& codeName)
{
    // The cached rows must go first, or the lookup below could answer from the earlier read.
    Refdata::Invalidate(QStringLiteral("CODETYPE"));
    return GetCodeMask(codeName);
}

QString MakeCodeEditMask(const QString& codeMask)
{
    if (codeMask.isEmpty())
        return {};
    QString mask;
    for (const QChar c : codeMask) {
        // In an edit mask "9" is an optional digit, and other letters or digits may be place
        // characters too, so they are escaped as literals: "0A.0" gives "9\A.9;0;_".
        if (c == QLatin1Char('0'))
            mask += QLatin1Char('9');
        else if (c.isLetterOrNumber())
            mask += QLatin1Char('\\') + QString(c);
        else
            mask += c;
    }
    return mask + QStringLiteral(";0;_");
}

QString FormatCodeNoDots(const QString& code)
{
    QString out;
    for (const QChar c : code)
        if (c != QLatin1Char('.') && !c.isSpace())
            out += c;
    return out;
}

QString FormatMultiCodeFieldEx(const QStringList& codes)
{
    QStringList out;
    for (const QString& code : codes) {
        const QString c = FormatCodeNoDots(code);
        // Entries left empty after stripping are dropped: "01.02,,0103" gives "0102, 0103".
        if (!c.isEmpty())
            out << c;
    }
    return out.join(QStringLiteral(", "));
}

QString FormatMultiCodeFieldEx(const QString& commaCodes)
{
    return FormatMultiCodeFieldEx(commaCodes.split(QLatin1Char(',')));
}

int GetMaskLength(const QString& codeMask)
{
    int n = 0;
    for (const QChar c : codeMask)
        if (c != QLatin1Char('.'))
            ++n;
    return n;
}

QString MakeCodeEditMask(const QString& codeMask, QChar place, QChar blank, bool saveLiterals)
{
    if (codeMask.isEmpty())
        return {};
    QString mask;
    // Unlike the one-argument overload, each character other than "." becomes a place, letters
    // included.
    for (const QChar c : codeMask)
        mask += c == QLatin1Char('.') ? c : place;
    return mask + QLatin1Char(';') + (saveLiterals ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(';') + blank;
}

QString RemoveDots(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char('.'));
    return out;
}

QString FormatCode(const QString& codeMask, const QString& value, QChar fill, bool fillUp)
{
    QString out;
    int pos = 0;
    for (const QChar m : codeMask) {
        // Testing this before the dot avoids a trailing separator: mask "00.00" with "01" gives
        // "01", or "01.00" when filled up with "0". The longer value "01023" gives "01.023".
        if (pos >= value.size() && !fillUp)
            break;
        if (m == QLatin1Char('.')) {
            out += m;
            continue;
        }
        out += pos < value.size() ? value[pos] : fill;
        ++pos;
    }
    if (pos < value.size())
        out += value.mid(pos);
    return out;
}

} // namespace Budgetcodeutils
