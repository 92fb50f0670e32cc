/*
 * Reads number texts and writes numbers in one form, with a decimal comma and optional blanks
 * between thousands. Both parsers strip blanks first, so grouped output can be read again.
 * Normalize joins the two halves: it parses by Type and formats the result, or passes on the
 * parser's empty answer.
 */
#include "platform/runtime/controls/zunumformat.h"

#include <cmath>
#include <limits>

namespace Zunumedit {

namespace {
// Sets the sign and the fraction aside so that only the whole part is grouped: -1234567,891 gives
// -1 234 567,891.
QString Grouped(const QString& text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString body = negative ? text.mid(1) : text;
    const qsizetype comma = body.indexOf(QLatin1Char(','));
    const QString whole = comma >= 0 ? body.left(comma) : body;
    QString out;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A blank goes where a multiple of three digits remains; without i > 0, 123456 would start
        // with one.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(' ');
        out += whole[i];
    }
    return (negative ? QStringLiteral("-") : QString()) + out + (comma >= 0 ? body.mid(comma) : QString());
}
} // namespace

QString TZuNumFormat::Stripped(const QString& text)
{
    QString s;
    for (QChar c : text)
        if (!c.isSpace() && c != QChar(0x00A0))
            s += c;
    return s;
}

std::optional<int64_t> TZuNumFormat::ParseInteger(const QString& text) const
{
    const QString s = Stripped(text);
    if (s.isEmpty())
        return std::nullopt;
    // isDigit also accepts digits of other scripts, hence the ASCII test. A sign may only stand
    // first.
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!(s[i].isDigit() && s[i].unicode() < 128)
            && !(i == 0 && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))))
            return std::nullopt;
    bool ok = false;
    const qlonglong v = s.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    // Parsing in 64 bits comes first, then the narrower range: 3000000000 is valid for ndtInt64
    // but not for ndtInteger.
    if (Type == TZuNumDataType::ndtInteger
        && (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int64_t(v);
}

std::optional<double> TZuNumFormat::ParseFloat(const QString& text) const
{
    if (Type != TZuNumDataType::ndtFloat) {
        const std::optional<int64_t> i = ParseInteger(text);
        return i ? std::optional<double>(double(*i)) : std::nullopt;
    }
    QString s = Stripped(text);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.isEmpty() || s.count(QLatin1Char('.')) > 1)
        return std::nullopt;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!(s[i].isDigit() && s[i].unicode() < 128) && s[i] != QLatin1Char('.')
            && !(i == 0 && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))))
            return std::nullopt;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString TZuNumFormat::FormatInteger(int64_t value) const
{
    const QString text = QString::number(qlonglong(value));
    return Thousands ? Grouped(text) : text;
}

QString TZuNumFormat::FormatFloat(double value) const
{
    if (Type != TZuNumDataType::ndtFloat) {
        // Values beyond 64 bits stop at the nearest end. hi is 2^63 as a double, so r equal to hi
        // must not reach the cast.
        const double r = std::round(value);
        const double lo = double(std::numeric_limits<int64_t>::min());
        const double hi = double(std::numeric_limits<int64_t>::max());
        return FormatInteger(r <= lo ? std::numeric_limits<int64_t>::min()
                : r >= hi            ? std::numeric_limits<int64_t>::max()
                                     : int64_t(r));
    }
    QString text = QString::number(value, 'f', std::clamp(Digits, 0, 15));
    // With two digits -0.001 prints as -0.00 and loses its sign, while -0.01 keeps it.
    if (text == QLatin1String("-0") || (text.startsWith(QLatin1String("-0.")) && text.mid(1).toDouble() == 0))
        text = text.mid(1); // no negative zero
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return Thousands ? Grouped(text) : text;
}

std::optional<QString> TZuNumFormat::Normalize(const QString& text) const
{
    if (Type == TZuNumDataType::ndtFloat) {
        const std::optional<double> v = ParseFloat(text);
        return v ? std::optional<QString>(FormatFloat(*v)) : std::nullopt;
    }
    const std::optional<int64_t> v = ParseInteger(text);
    return v ? std::optional<QString>(FormatInteger(*v)) : std::nullopt;
}

} // namespace Zunumedit
