#include "platform/xml/writer.h"

#include "platform/xml/dom.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xml {

Writer::Writer(qsizetype reserve)
{
    if (reserve > 0)
        out_.resize(reserve);
}

// The text grows in one string written through a pointer: appending to a QString a
// piece at a time costs more than the characters themselves. The string is the
// writer's own until text() hands it out, so the pointer stays valid until it grows.
inline char16_t* Writer::room(qsizetype n)
{
    if (used_ + n > out_.size()) {
        out_.resize(std::max(out_.size() * 2, used_ + n + 256));
        buf_ = nullptr;
    }
    if (!buf_)
        buf_ = reinterpret_cast<char16_t*>(out_.data());
    return buf_ + used_;
}

inline void Writer::put(const char16_t* s, qsizetype n)
{
    if (n > 0)
        std::memcpy(room(n), s, size_t(n) * sizeof(char16_t));
    used_ += n;
}

namespace {
// How many characters from the start need no reference, at most n: eight at a time
// while none of the eight is a control character, '"', '&', '<' or '>'.
inline qsizetype PlainRun(const char16_t* s, qsizetype n)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi16(0x20);
    const __m128i quot = _mm_set1_epi16('"'), amp = _mm_set1_epi16('&'), lt = _mm_set1_epi16('<'),
                  gt = _mm_set1_epi16('>');
    const auto block = [&](qsizetype at) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
        // c < 0x20 (unsigned): 0x20 - c does not saturate to zero.
        __m128i hit = _mm_xor_si128(_mm_cmpeq_epi16(_mm_subs_epu16(below, c), _mm_setzero_si128()), _mm_set1_epi16(-1));
        hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi16(c, quot), _mm_cmpeq_epi16(c, amp)));
        hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi16(c, lt), _mm_cmpeq_epi16(c, gt)));
        return _mm_movemask_epi8(hit);
    };
    for (; i + 8 <= n; i += 8)
        if (const int mask = block(i))
            return i + (__builtin_ctz(unsigned(mask)) >> 1);
    // The last few characters as the last eight, when the text has eight.
    if (i < n && n >= 8) {
        const int mask = block(n - 8) >> (2 * (i - (n - 8)));
        return mask ? i + (__builtin_ctz(unsigned(mask)) >> 1) : n;
    }
#endif
    // The characters below 64 that take a reference: controls, '"', '&', '<', '>'.
    constexpr quint64 kEscaped = 0xFFFFFFFFull | (1ull << '"') | (1ull << '&') | (1ull << '<') | (1ull << '>');
    for (; i < n; ++i)
        if (s[i] < 64 && ((kEscaped >> s[i]) & 1))
            return i;
    return n;
}
} // namespace

inline void Writer::put(const char* latin1)
{
    const qsizetype n = qsizetype(std::strlen(latin1));
    char16_t* to = room(n);
    for (qsizetype i = 0; i < n; ++i)
        to[i] = char16_t(static_cast<unsigned char>(latin1[i]));
    used_ += n;
}

// Markup and control characters as references, the same ones Node::xml() writes in an
// attribute value; the rest is copied a run at a time.
inline void Writer::escape(QStringView s)
{
    const char16_t* data = s.utf16();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (true) {
        const qsizetype run = PlainRun(data + i, n - i);
        put(data + i, run);
        i += run;
        if (i >= n)
            return;
        switch (data[i]) {
        case '&':
            put(u"&amp;", 5);
            break;
        case '<':
            put(u"&lt;", 4);
            break;
        case '>':
            put(u"&gt;", 4);
            break;
        case '"':
            put(u"&quot;", 6);
            break;
        default: {
            char ref[12];
            std::snprintf(ref, sizeof ref, "&#%d;", int(data[i]));
            put(ref);
            break;
        }
        }
        ++i;
    }
}

inline int Writer::checkName(const QString& name)
{
    // A list repeats a few names many times, usually the very same strings and in the
    // same order: the name after the last one met is tried first.
    if (nextName_ < names_.size() && names_[nextName_].constData() == name.constData())
        return int(nextName_++);
    return checkNewName(name);
}

int Writer::checkNewName(const QString& name)
{
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i].constData() == name.constData() || names_[i] == name) {
            nextName_ = i + 1;
            return int(i);
        }
    if (!IsValidName(name))
        throw EXMLError(QStringLiteral("Недопустимое имя XML: \"%1\"").arg(name));
    if (names_.size() >= 32)
        return -1;
    names_.push_back(name);
    nextName_ = names_.size();
    return int(names_.size()) - 1;
}

void Writer::startElement(const QString& name)
{
    // Rows repeat one element name between their attributes' names: it is tried first.
    int known = -1;
    if (elementName_ < names_.size() && names_[elementName_].constData() == name.constData()) {
        known = int(elementName_);
        nextName_ = elementName_ + 1;
    } else if ((known = checkName(name)) >= 0) {
        elementName_ = size_t(known);
    }
    if (tagOpen_)
        put(u"><", 2);
    else
        put(u"<", 1);
    put(name);
    if (known < 0)
        unkept_.push_back(name);
    open_.push_back(known);
    tagOpen_ = true;
}

inline char16_t* Writer::beginAttribute(const QString& name, qsizetype valueRoom)
{
    if (!tagOpen_)
        throw EXMLError(QStringLiteral("Атрибут XML \"%1\" пишется вне начала элемента").arg(name));
    checkName(name);
    char16_t* to = room(name.size() + 3 + valueRoom);
    *to++ = u' ';
    std::memcpy(to, name.constData(), size_t(name.size()) * sizeof(char16_t));
    to += name.size();
    *to++ = u'=';
    *to++ = u'"';
    used_ += name.size() + 3;
    return to;
}

void Writer::attribute(const QString& name, QStringView value)
{
    // For a value that needs no reference (most of them), the value and its closing
    // quote go into the room taken with the name, in one piece.
    const char16_t* data = value.utf16();
    const qsizetype n = value.size();
    char16_t* to = beginAttribute(name, n + 1);
    if (PlainRun(data, n) < n) {
        escape(value);
        put(u"\"", 1);
        return;
    }
    if (n <= 2) {
        for (qsizetype i = 0; i < n; ++i)
            to[i] = data[i];
    } else {
        std::memcpy(to, data, size_t(n) * sizeof(char16_t));
    }
    to[n] = u'"';
    used_ += n + 1;
}

void Writer::attribute(const QString& name, qint64 value)
{
    beginAttribute(name, 0);
    char16_t digits[24];
    int at = sizeof digits / sizeof digits[0];
    // The magnitude as unsigned, so the most negative value has one too.
    quint64 v = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[--at] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0)
        digits[--at] = u'-';
    const qsizetype count = qsizetype(sizeof digits / sizeof digits[0]) - at;
    char16_t* to = room(count + 1);
    std::memcpy(to, digits + at, size_t(count) * sizeof(char16_t));
    to[count] = u'"';
    used_ += count + 1;
}

void Writer::endElement()
{
    if (open_.empty())
        throw EXMLError(QStringLiteral("Нет открытого элемента XML"));
    const int known = open_.back();
    if (tagOpen_) {
        put(u"/>", 2);
    } else {
        put(u"</", 2);
        put(known >= 0 ? names_[size_t(known)] : unkept_.back());
        put(u">", 1);
    }
    open_.pop_back();
    if (known < 0)
        unkept_.pop_back();
    tagOpen_ = false;
}

QString Writer::text()
{
    while (!open_.empty())
        endElement();
    out_.resize(used_);
    // The text may be shared from here on: the next write takes the pointer anew.
    buf_ = nullptr;
    return out_;
}

} // namespace xml
