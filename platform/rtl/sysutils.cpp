#include "platform/rtl/sysutils.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace vcl {

namespace {

// Val: returns false when the text is not a complete integer or does not fit.
template <typename T> bool valInteger(const QString& s, T& out)
{
    using U = std::make_unsigned_t<T>;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && s[i] == QLatin1Char('$')) {
        hex = true;
        ++i;
    } else if (i < n && (s[i] == QLatin1Char('x') || s[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == QLatin1Char('0')
        && (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    if (i >= n)
        return false;
    const U limit = negative ? U(std::numeric_limits<T>::max()) + 1u : U(std::numeric_limits<T>::max());
    U value = 0;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return false;
        const unsigned base = hex ? 16 : 10;
        if (value > (limit - digit) / base)
            return false;
        value = value * base + digit;
    }
    out = negative ? T(U(0) - value) : T(value);
    return true;
}

QString notInteger(const QString& s) { return QStringLiteral("'%1' is not a valid integer value").arg(s); }

} // namespace

bool TryStrToInt(const QString& s, int32_t& value) { return valInteger(s, value); }
bool TryStrToInt64(const QString& s, int64_t& value) { return valInteger(s, value); }

int32_t StrToIntDef(const QString& s, int32_t def)
{
    int32_t v;
    return valInteger(s, v) ? v : def;
}

int64_t StrToInt64Def(const QString& s, int64_t def)
{
    int64_t v;
    return valInteger(s, v) ? v : def;
}

int32_t StrToInt(const QString& s)
{
    int32_t v;
    if (!valInteger(s, v))
        throw EConvertError(notInteger(s));
    return v;
}

int64_t StrToInt64(const QString& s)
{
    int64_t v;
    if (!valInteger(s, v))
        throw EConvertError(notInteger(s));
    return v;
}

bool TryStrToBool(const QString& s, bool& value)
{
    int64_t n;
    if (valInteger(s, n)) {
        value = n != 0;
        return true;
    }
    if (SameText(s, QStringLiteral("true"))) {
        value = true;
        return true;
    }
    if (SameText(s, QStringLiteral("false"))) {
        value = false;
        return true;
    }
    return false;
}

bool StrToBoolDef(const QString& s, bool def)
{
    bool v;
    return TryStrToBool(s, v) ? v : def;
}

QString BoolTo01Str(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

QString IntToStr(int64_t value) { return QString::number(value); }

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t p = int64_t(a) * int64_t(b);
    int64_t q = p / c;
    const int64_t r = p % c;
    // Round half away from zero: compare twice the remainder with the divisor.
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -int64_t(c) : int64_t(c)))
        q += ((p < 0) != (c < 0)) ? -1 : 1;
    if (q > std::numeric_limits<int32_t>::max() || q < std::numeric_limits<int32_t>::min())
        return -1;
    return int32_t(q);
}

namespace {
// An ASCII character without its letter case.
constexpr char16_t FoldAscii(char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c; }

// Case-insensitive comparison of texts that are ASCII, as Qt compares them (the first
// difference of the folded characters, else the shorter text first); nullopt when a
// non-ASCII character is met before the texts differ, for Qt's Unicode folding.
std::optional<int> CompareAsciiText(const QString& a, const QString& b)
{
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if ((pa[i] | pb[i]) >= 0x80)
            return std::nullopt;
        const char16_t ca = FoldAscii(pa[i]), cb = FoldAscii(pb[i]);
        if (ca != cb)
            return int(ca) - int(cb);
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Whether texts of one length are the same without letter case, from their ends:
// names of one owner share their beginnings ("edtDesc13", "edtDesc14") and differ at
// the end. Two ASCII characters that differ folded make the texts differ for Qt too;
// nullopt when a non-ASCII character is met first, for Qt's Unicode folding.
std::optional<bool> SameAsciiText(const QString& a, const QString& b)
{
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    for (qsizetype i = a.size(); i-- > 0;) {
        if (pa[i] == pb[i])
            continue;
        if ((pa[i] | pb[i]) >= 0x80)
            return std::nullopt;
        if (FoldAscii(pa[i]) != FoldAscii(pb[i]))
            return false;
    }
    return true;
}
} // namespace

bool SameText(const QString& a, const QString& b)
{
    // Folding keeps every character's length, so texts of two lengths never match.
    if (a.size() != b.size())
        return false;
    if (const std::optional<bool> r = SameAsciiText(a, b))
        return *r;
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int CompareText(const QString& a, const QString& b)
{
    if (const std::optional<int> r = CompareAsciiText(a, b))
        return *r;
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace vcl
