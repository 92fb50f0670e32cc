/*
 * Allocates and reads strings that carry their byte length in the four bytes before the text.
 * Callers hold a pointer to the first character, and the length and free functions step back from
 * it to the start of the block. Every string made here therefore has to be released through
 * SysFreeString, not with free.
 */
#include "platform/com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace com {

namespace {
constexpr size_t kPrefix = sizeof(uint32_t);

uint32_t* header(BSTR s) { return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(s) - kPrefix); }
} // namespace

BSTR SysAllocStringLen(LPCOLESTR s, UINT len)
{
    // The byte length must fit the 32-bit prefix.
    if (len > (std::numeric_limits<uint32_t>::max() - kPrefix - sizeof(OLECHAR)) / sizeof(OLECHAR))
        return nullptr;
    const size_t bytes = size_t(len) * sizeof(OLECHAR);
    // Prefix, text and a terminating zero: three characters take 4 + 6 + 2 = 12 bytes, and the
    // prefix says 6.
    auto* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    const uint32_t byteLen = uint32_t(bytes);
    std::memcpy(block, &byteLen, kPrefix);
    auto* text = reinterpret_cast<OLECHAR*>(block + kPrefix);
    // Without a source the text is zero-filled, so a caller can reserve a length and write the
    // characters later.
    if (s)
        std::memcpy(text, s, bytes);
    else
        std::memset(text, 0, bytes);
    text[len] = 0;
    return text;
}

BSTR SysAllocString(LPCOLESTR s)
{
    if (!s)
        return nullptr;
    UINT len = 0;
    while (s[len])
        ++len;
    return SysAllocStringLen(s, len);
}

void SysFreeString(BSTR s)
{
    if (s)
        std::free(header(s));
}

UINT SysStringByteLen(BSTR s)
{
    // A null string counts as length 0, the same as an empty one.
    if (!s)
        return 0;
    uint32_t len;
    std::memcpy(&len, header(s), kPrefix);
    return len;
}

UINT SysStringLen(BSTR s) { return SysStringByteLen(s) / sizeof(OLECHAR); }

BSTR BstrFromQString(const QString& s)
{
    static_assert(sizeof(QChar) == sizeof(OLECHAR));
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s.utf16()), UINT(s.size()));
}

QString BstrToQString(BSTR s)
{
    if (!s)
        return {};
    // The length comes from the prefix, so zero characters inside the text are kept.
    return QString(reinterpret_cast<const QChar*>(s), qsizetype(SysStringLen(s)));
}

} // namespace com
