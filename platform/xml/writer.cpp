#include "platform/xml/writer.h"

#include "platform/xml/dom.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace xml {

Writer::Writer(qsizetype reserve)
{
    if (reserve > 0)
        out_.resize(reserve);
}

// The text grows in one string written through a pointer: appending to a QString a
// piece at a time costs more than the characters themselves.
inline char16_t* Writer::room(qsizetype n)
{
    if (used_ + n > out_.size())
        out_.resize(std::max(out_.size() * 2, used_ + n + 256));
    return reinterpret_cast<char16_t*>(out_.data()) + used_;
}

inline void Writer::put(const char16_t* s, qsizetype n)
{
    std::copy(s, s + n, room(n));
    used_ += n;
}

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
    // The characters below 64 written as references: controls, '"', '&', '<', '>'.
    constexpr quint64 kEscaped = 0xFFFFFFFFull | (1ull << '"') | (1ull << '&') | (1ull << '<') | (1ull << '>');
    const char16_t* data = s.utf16();
    const qsizetype n = s.size();
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        // Letters, Cyrillic included, lie above every character escaped.
        if (c >= 64 || !((kEscaped >> c) & 1))
            continue;
        put(data + run, i - run);
        run = i + 1;
        switch (c) {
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
            char ref[8];
            std::snprintf(ref, sizeof ref, "&#%d;", int(c));
            put(ref);
            break;
        }
        }
    }
    put(data + run, n - run);
}

inline void Writer::checkName(const QString& name)
{
    // A list repeats a few names many times, usually the very same strings.
    for (const QString& known : names_)
        if (known.constData() == name.constData() || known == name)
            return;
    if (!IsValidName(name))
        throw EXMLError(QStringLiteral("Недопустимое имя XML: \"%1\"").arg(name));
    if (names_.size() < 32)
        names_.push_back(name);
}

void Writer::startElement(const QString& name)
{
    checkName(name);
    put(tagOpen_ ? "><" : "<");
    put(name);
    open_.push_back(name);
    tagOpen_ = true;
}

inline void Writer::beginAttribute(const QString& name)
{
    if (!tagOpen_)
        throw EXMLError(QStringLiteral("Атрибут XML \"%1\" пишется вне начала элемента").arg(name));
    checkName(name);
    put(u" ", 1);
    put(name);
    put(u"=\"", 2);
}

void Writer::attribute(const QString& name, QStringView value)
{
    beginAttribute(name);
    escape(value);
    put(u"\"", 1);
}

void Writer::attribute(const QString& name, qint64 value)
{
    beginAttribute(name);
    char digits[24];
    int at = sizeof digits - 1; // room for the end of the text
    // The magnitude as unsigned, so the most negative value has one too.
    quint64 v = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[--at] = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0)
        digits[--at] = '-';
    digits[sizeof digits - 1] = '\0';
    put(digits + at);
    put(u"\"", 1);
}

void Writer::endElement()
{
    if (open_.empty())
        throw EXMLError(QStringLiteral("Нет открытого элемента XML"));
    if (tagOpen_) {
        put(u"/>", 2);
    } else {
        put(u"</", 2);
        put(open_.back());
        put(u">", 1);
    }
    open_.pop_back();
    tagOpen_ = false;
}

QString Writer::text()
{
    while (!open_.empty())
        endElement();
    out_.resize(used_);
    return out_;
}

} // namespace xml
