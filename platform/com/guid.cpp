/*
 * Converts GUIDs to and from their text form and hashes them for Qt containers. Parsing comes as a
 * function that answers false on bad text and, built on it, one that throws.
 */
#include "platform/com/comerror.h"

#include <QHashFunctions>

#include <cstdio>

namespace com {

QString GUIDToString(const GUID& g)
{
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case digits: every class key of the
    // registry is built from one, so it is written out directly.
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    // Two braces, 32 digits and four hyphens make 38. The buffer starts uninitialised, so the
    // writes below must fill every place.
    QString text(38, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto hex = [&out](uint32_t value, int digits) {
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
            *out++ = kDigits[(value >> shift) & 0xF];
    };
    *out++ = u'{';
    hex(g.Data1, 8);
    *out++ = u'-';
    hex(g.Data2, 4);
    *out++ = u'-';
    hex(g.Data3, 4);
    *out++ = u'-';
    hex(g.Data4[0], 2);
    hex(g.Data4[1], 2);
    *out++ = u'-';
    for (int i = 2; i < 8; ++i)
        hex(g.Data4[i], 2);
    *out++ = u'}';
    return text;
}

bool TryStringToGUID(const QString& text, GUID& g)
{
    QString s = text.trimmed();
    // Braces come as a pair or not at all; text with just one of them is rejected.
    if (s.startsWith(QLatin1Char('{')) != s.endsWith(QLatin1Char('}')))
        return false;
    if (s.startsWith(QLatin1Char('{')))
        s = s.mid(1, s.size() - 2);
    // The exact length keeps all the fixed positions below in range, up to s[35].
    if (s.size() != 36)
        return false;
    auto digit = [](QChar c) -> int {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return u - u'0';
        if (u >= u'a' && u <= u'f')
            return u - u'a' + 10;
        if (u >= u'A' && u <= u'F')
            return u - u'A' + 10;
        return -1;
    };
    // At most eight digits are read at once, which just fills a uint32_t. "1F" gives 1, then 1 *
    // 16 + 15 = 31.
    auto hex = [&](int pos, int count, uint32_t& out) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            const int d = digit(s[pos + i]);
            if (d < 0)
                return false;
            out = out * 16 + uint32_t(d);
        }
        return true;
    };
    if (s[8] != QLatin1Char('-') || s[13] != QLatin1Char('-') || s[18] != QLatin1Char('-') || s[23] != QLatin1Char('-'))
        return false;
    uint32_t d1, d2, d3, b;
    GUID r{};
    if (!hex(0, 8, d1) || !hex(9, 4, d2) || !hex(14, 4, d3))
        return false;
    r.Data1 = d1;
    r.Data2 = uint16_t(d2);
    r.Data3 = uint16_t(d3);
    for (int i = 0; i < 2; ++i) {
        if (!hex(19 + 2 * i, 2, b))
            return false;
        r.Data4[i] = uint8_t(b);
    }
    // These six pairs start at 24, 26 and so on to 34, after the hyphen at 23.
    for (int i = 0; i < 6; ++i) {
        if (!hex(24 + 2 * i, 2, b))
            return false;
        r.Data4[2 + i] = uint8_t(b);
    }
    // Assigned only when everything has parsed, so a failed call leaves the caller's GUID
    // untouched.
    g = r;
    return true;
}

GUID StringToGUID(const QString& text)
{
    GUID g;
    if (!TryStringToGUID(text, g))
        throw EOleSysError(QStringLiteral("%1: «%2»").arg(SysErrorMessage(CO_E_CLASSSTRING), text), CO_E_CLASSSTRING);
    return g;
}

// Hashes the raw bytes of the structure, so GUIDs with the same bytes hash alike under one seed.
size_t qHash(const GUID& g, size_t seed) noexcept { return qHashBits(&g, sizeof(GUID), seed); }

} // namespace com
