#include "platform/com/registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string_view>
#include <sys/stat.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace com {

namespace {

QString& overridePath()
{
    static QString path;
    return path;
}

QMutex& registryMutex()
{
    static QMutex m;
    return m;
}

qint64 g_writeFault = -1;
bool g_quickReader = true;

constexpr auto kFormatKey = "orvane-registry";
constexpr int kFormatVersion = 1;

// Key and value names are nearly always ASCII: lowered without Qt's Unicode tables, and
// not copied at all when there is nothing to lower.
QString lower(const QString& s)
{
    const char16_t* const begin = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype size = s.size();
    // Two passes without an early exit, which the compiler turns into vector code: one
    // tells whether anything is to be lowered and whether it is all ASCII, one copies.
    char16_t any = 0, upper = 0;
    for (qsizetype i = 0; i < size; ++i) {
        any |= begin[i];
        upper |= char16_t(char16_t(begin[i] - u'A') < 26);
    }
    if (any >= 0x80)
        return s.toLower();
    if (!upper)
        return s;
    QString out(size, Qt::Uninitialized);
    char16_t* const o = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < size; ++i)
        o[i] = char16_t(begin[i] + (char16_t(begin[i] - u'A') < 26 ? u'a' - u'A' : 0));
    return out;
}

// What one pass over a name tells: whether it is all ASCII, has a capital letter, and is
// a key in normal form (see isNormalKey).
struct TNameScan {
    bool ascii, upper, normalKey;
};

// Lowers the ASCII capitals of s into out (s.size() chars) while it looks at the name,
// eight chars a step where the machine has vector registers.
TNameScan scanAndFold(QStringView s, char16_t* out)
{
    const char16_t* const c = s.utf16();
    const qsizetype size = s.size();
    if (size == 0)
        return {true, false, false};
#if defined(__SSE2__)
    if (size >= 9) {
        const __m128i a = _mm_set1_epi16(u'A'), letters = _mm_set1_epi16(25), zero = _mm_setzero_si128(),
                      toLower = _mm_set1_epi16(u'a' - u'A'), slash = _mm_set1_epi16(u'/'),
                      backslash = _mm_set1_epi16(u'\\'), notAscii = _mm_set1_epi16(short(0xFF80));
        __m128i vAny = zero, vUpper = zero, vOdd = zero;
        const auto step = [&](qsizetype at, __m128i v, __m128i next) {
            const __m128i up = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, a), letters), zero);
            vAny = _mm_or_si128(vAny, v);
            vUpper = _mm_or_si128(vUpper, up);
            vOdd = _mm_or_si128(vOdd,
                _mm_or_si128(_mm_cmpeq_epi16(v, slash),
                    _mm_and_si128(_mm_cmpeq_epi16(v, backslash), _mm_cmpeq_epi16(next, backslash))));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_add_epi16(v, _mm_and_si128(up, toLower)));
        };
        // A step also looks at the char after its eight (a backslash after a backslash).
        qsizetype i = 0;
        for (; i + 9 <= size; i += 8)
            step(i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i + 1)));
        if (i < size) {
            // The last eight, over some already seen; the pair before them was seen.
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + size - 8));
            step(size - 8, v, _mm_srli_si128(v, 2));
        }
        const bool ascii = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(vAny, notAscii), zero)) == 0xFFFF;
        const bool odd = _mm_movemask_epi8(vOdd) != 0;
        const bool normal = c[0] != u'\\' && c[size - 1] != u'\\' && !odd;
        return {ascii, _mm_movemask_epi8(vUpper) != 0, normal};
    }
#endif
    char16_t any = 0, upper = 0, odd = 0;
    for (qsizetype j = 0; j < size; ++j) {
        const char16_t x = c[j];
        const char16_t up = char16_t(char16_t(x - u'A') < 26);
        any |= x;
        upper |= up;
        odd |= char16_t(x == u'/');
        if (j > 0)
            odd |= char16_t(x == u'\\') & char16_t(c[j - 1] == u'\\');
        out[j] = char16_t(x + up * (u'a' - u'A'));
    }
    const bool normal = size != 0 && c[0] != u'\\' && c[size - 1] != u'\\' && !odd;
    return {any < 0x80, upper != 0, normal};
}

// A name made ready for a lookup: a key put in normal form (NormalizeKey), then lowered,
// on the stack unless it is long or not ASCII. Views the name itself (held here) when
// there is nothing to lower.
class TLowered {
public:
    enum TKind { Key, ValueName };
    TLowered(const QString& name, TKind kind) : name_(&name)
    {
        const qsizetype size = name.size();
        if (size == 0)
            return;
        if (size > qsizetype(std::size(stack_)))
            heap_ = std::make_unique_for_overwrite<char16_t[]>(size_t(size));
        char16_t* const out = heap_ ? heap_.get() : stack_;
        TNameScan scan = scanAndFold(name, out);
        if (kind == Key && !scan.normalKey) {
            normal_ = TRegistry::NormalizeKey(name); // never longer
            name_ = &normal_;
            scan = scanAndFold(normal_, out);
        }
        if (!scan.ascii) {
            slow_ = name_->toLower();
            view_ = slow_;
        } else if (!scan.upper) {
            view_ = *name_;
        } else {
            view_ = QStringView(out, name_->size());
        }
    }
    TLowered(const TLowered&) = delete;
    TLowered& operator=(const TLowered&) = delete;
    // The name as it is kept (a key in normal form) and lowered.
    const QString& Name() const { return *name_; }
    QStringView View() const { return view_; }

private:
    const QString* name_;
    QString normal_;
    char16_t stack_[96];
    std::unique_ptr<char16_t[]> heap_;
    QString slow_;
    QStringView view_;
};

// a < b in the order of their UTF-16 units (QString's), eight a step where the machine
// has vector registers: names share long beginnings.
bool lessChars(QStringView a, QStringView b)
{
    const char16_t* const x = a.utf16();
    const char16_t* const y = b.utf16();
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8) {
        const __m128i same = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x + i)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + i)));
        if (const unsigned mask = unsigned(_mm_movemask_epi8(same)); mask != 0xFFFF) {
            i += __builtin_ctz(~mask) / 2;
            return x[i] < y[i];
        }
    }
#endif
    for (; i < n; ++i)
        if (x[i] != y[i])
            return x[i] < y[i];
    return a.size() < b.size();
}

bool sameChars(QStringView a, QStringView b)
{
    // (An empty view may have no chars at all, which memcmp must not be given.)
    return a.size() == b.size()
        && (a.isEmpty() || std::memcmp(a.utf16(), b.utf16(), size_t(a.size()) * sizeof(char16_t)) == 0);
}

// The index's hash of a lower name: its length and, eight bytes a step, its first and
// last 32 bytes (names share long beginnings: "clsid\{" and a class's identifier, then
// its subkey's name; no seed is needed for a file only this user's programs write).
size_t hashOf(QStringView s)
{
    const char* const begin = reinterpret_cast<const char*>(s.utf16());
    const size_t n = size_t(s.size()) * sizeof(char16_t);
    constexpr uint64_t kMul = 0xff51afd7ed558ccdULL;
    uint64_t h = 0x9e3779b97f4a7c15ULL ^ n;
    const auto mix = [&](const char* p) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * kMul;
        h ^= h >> 32;
    };
    if (n <= 64) {
        size_t i = 0;
        for (; i + 8 <= n; i += 8)
            mix(begin + i);
        if (i < n) {
            uint64_t w = 0;
            std::memcpy(&w, begin + i, n - i);
            h = (h ^ w) * kMul;
        }
    } else {
        for (size_t i = 0; i < 32; i += 8)
            mix(begin + i);
        for (size_t i = n - 32; i < n; i += 8)
            mix(begin + i);
    }
    h ^= h >> 29;
    return size_t(h);
}

// Whether NormalizeKey leaves the key as it is: no slash, no backslash at either end or
// after another one (one pass without an early exit: vector code).
bool isNormalKey(QStringView key)
{
    const char16_t* const c = key.utf16();
    const qsizetype size = key.size();
    if (size == 0 || c[0] == u'\\' || c[size - 1] == u'\\')
        return false;
    char16_t odd = c[0] == u'/';
    for (qsizetype i = 1; i < size; ++i)
        odd |= char16_t(c[i] == u'/') | (char16_t(c[i] == u'\\') & char16_t(c[i - 1] == u'\\'));
    return !odd;
}

// The registry text as Serialize writes it: one object holding the format number and an
// object of keys, each an object of text values. Reads exactly that much JSON; anything
// else (another kind of value, a surrogate escape, a name given twice, bytes that are
// not UTF-8) makes it answer false and the text goes to the JSON document reader, whose
// messages a damaged file then gets. Reads the file's bytes when they are all ASCII, else
// the file decoded; every string goes, unescaped, into one UTF-16 text one after the
// other (never ahead of where it was read, so the decoded file can be that text) and is
// a view of it.
template <class C> class TWrittenRegistryReader {
public:
    TWrittenRegistryReader(const C* begin, const C* end, char16_t* text) : p_(begin), end_(end), out_(text) { }

    [[gnu::always_inline]] bool Take(char16_t c)
    {
        SkipSpace();
        if (p_ == end_ || char16_t(*p_) != c)
            return false;
        ++p_;
        return true;
    }
    bool AtEnd()
    {
        SkipSpace();
        return p_ == end_;
    }
    // A JSON string.
    bool String(QStringView& out)
    {
        if (!Take(u'"'))
            return false;
        const C* const end = end_;
        const C* p = p_;
        char16_t* const start = out_;
        char16_t* o = start;
        for (;;) {
            if constexpr (sizeof(C) == 1) {
                p = WidenPlain(p, end, o);
            } else {
                const C* const run = p;
                p = PlainEnd(p, end);
                o = Copy(run, p, o);
            }
            if (p == end)
                return false;
            const char16_t c = char16_t(*p);
            if (c == u'"')
                break;
            if (c < 0x20)
                return false;
            // A backslash: JSON's one-letter escapes and what they stand for; "\u" and
            // four hex digits for any other character but a surrogate.
            if (++p == end)
                return false;
            static constexpr std::u16string_view letters = u"\"\\/bfnrt", meant = u"\"\\/\b\f\n\r\t";
            if (*p == u'\\') { // the separator of every key path
                *o++ = u'\\';
                ++p;
                continue;
            }
            if (const size_t k = letters.find(char16_t(*p)); k != std::u16string_view::npos) {
                *o++ = meant[k];
                ++p;
                continue;
            }
            if (*p != u'u' || end - p < 5)
                return false;
            uint code = 0;
            for (int i = 1; i <= 4; ++i) {
                const char16_t h = char16_t(p[i]);
                const int digit = h >= u'0' && h <= u'9' ? h - u'0'
                    : h >= u'a' && h <= u'f'             ? h - u'a' + 10
                    : h >= u'A' && h <= u'F'             ? h - u'A' + 10
                                                         : -1;
                if (digit < 0)
                    return false;
                code = code * 16 + uint(digit);
            }
            if (code >= 0xD800 && code <= 0xDFFF)
                return false;
            *o++ = char16_t(code);
            p += 5;
        }
        p_ = p + 1;
        out_ = o;
        out = QStringView(start, o - start);
        return true;
    }
    // The format number: digits only.
    bool Integer(int& out)
    {
        SkipSpace();
        const C* start = p_;
        qint64 v = 0;
        for (; p_ != end_ && *p_ >= u'0' && *p_ <= u'9' && p_ - start < 9; ++p_)
            v = v * 10 + (*p_ - u'0');
        if (p_ == start || (p_ != end_ && (*p_ == u'.' || *p_ == u'e' || *p_ == u'E' || (*p_ >= u'0' && *p_ <= u'9')))
            || (*start == u'0' && p_ - start > 1))
            return false;
        out = int(v);
        return true;
    }

private:
    // Moves a run of plain text into the text (the bytes widened; chars only when the
    // text is behind).
    static char16_t* Copy(const C* from, const C* to, char16_t* o)
    {
        const size_t n = size_t(to - from);
        if constexpr (sizeof(C) == 1) {
            for (size_t i = 0; i < n; ++i)
                o[i] = static_cast<unsigned char>(from[i]);
        } else if (o != from) {
            std::memmove(o, from, n * sizeof(char16_t));
        }
        return o + n;
    }

    // Widens the run of plain text from p into o, both moved past it: sixteen bytes a
    // step where the machine has vector registers, each step written whole (the text is
    // never ahead of the bytes read, so there is room) and o moved by what was plain.
    static const char* WidenPlain(const char* p, const char* const end, char16_t*& o)
    {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), control = _mm_set1_epi8(0x1F),
                      zero = _mm_setzero_si128();
        for (; end - p >= 16; p += 16, o += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(v, zero));
            const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                _mm_cmpeq_epi8(_mm_subs_epu8(v, control), zero));
            if (const int mask = _mm_movemask_epi8(stop)) {
                const int n = __builtin_ctz(unsigned(mask));
                o += n;
                return p + n;
            }
        }
#endif
        for (; p != end && static_cast<unsigned char>(*p) >= 0x20 && *p != '"' && *p != '\\'; ++p)
            *o++ = static_cast<unsigned char>(*p);
        return p;
    }

    // The first char from p on that ends a run of plain text: a quote, a backslash or a
    // control char (a vector register of them a step where the machine has them).
    static const C* PlainEnd(const C* p, const C* const end)
    {
#if defined(__SSE2__)
        if constexpr (sizeof(C) == 1) {
            const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), control = _mm_set1_epi8(0x1F),
                          zero = _mm_setzero_si128();
            for (; end - p >= 16; p += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                    _mm_cmpeq_epi8(_mm_subs_epu8(v, control), zero));
                if (const int mask = _mm_movemask_epi8(stop))
                    return p + __builtin_ctz(unsigned(mask));
            }
        } else {
            const __m128i quote = _mm_set1_epi16(u'"'), backslash = _mm_set1_epi16(u'\\'),
                          control = _mm_set1_epi16(0x1F), zero = _mm_setzero_si128();
            for (; end - p >= 8; p += 8) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                const __m128i stop
                    = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, quote), _mm_cmpeq_epi16(v, backslash)),
                        _mm_cmpeq_epi16(_mm_subs_epu16(v, control), zero));
                if (const int mask = _mm_movemask_epi8(stop))
                    return p + __builtin_ctz(unsigned(mask)) / 2;
            }
        }
#endif
        while (p != end && char16_t(*p) >= 0x20 && *p != u'"' && *p != u'\\')
            ++p;
        return p;
    }

    [[gnu::always_inline]] void SkipSpace()
    {
        const C* p = p_;
#if defined(__SSE2__)
        // A written file's line breaks and indents: sixteen bytes a step.
        if constexpr (sizeof(C) == 1) {
            while (end_ - p >= 16 && static_cast<unsigned char>(*p) <= ' ') {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                const __m128i white = _mm_or_si128(
                    _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
                    _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))));
                const unsigned mask = unsigned(_mm_movemask_epi8(white));
                if (mask != 0xFFFF) {
                    p += __builtin_ctz(~mask);
                    break;
                }
                p += 16;
            }
        }
#endif
        while (p != end_ && (*p == u' ' || *p == u'\n' || *p == u'\r' || *p == u'\t'))
            ++p;
        p_ = p;
    }
    const C* p_;
    const C* const end_;
    char16_t* out_;
};

} // namespace

namespace detail {
void SetRegistryWriteFault(qint64 failAfterBytes)
{
    QMutexLocker lock(&registryMutex());
    g_writeFault = failAfterBytes;
}

void SetQuickRegistryReader(bool on)
{
    QMutexLocker lock(&registryMutex());
    g_quickReader = on;
}
} // namespace detail

TRegistry::TRegistry(QString path) : path_(std::move(path)) { }

QString TRegistry::DefaultPath()
{
    {
        QMutexLocker lock(&registryMutex());
        if (!overridePath().isEmpty())
            return overridePath();
    }
    const QString env = qEnvironmentVariable("ORVANE_REGISTRY");
    if (!env.isEmpty())
        return env;
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/orvane/registry");
}

void TRegistry::SetDefaultPath(const QString& path)
{
    QMutexLocker lock(&registryMutex());
    overridePath() = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

QString TRegistry::NormalizeKey(const QString& key)
{
    // Most keys are written in their normal form already.
    if (key.isEmpty() || isNormalKey(key))
        return key;
    const QStringList parts
        = QString(key).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

struct TRegistry::Texts {
    QString text; // the file's text, its strings unescaped in place
    std::vector<std::unique_ptr<char16_t[]>> blocks; // lowered names, many a block
    std::vector<QString> strings; // names lowered with Qt's tables, keys put in normal form
};

void TRegistry::Load()
{
    QFile f(path_);
    if (!f.exists()) {
        keys_.clear();
        index_.clear();
        texts_.reset();
        modified_ = false;
        return;
    }
    if (!f.open(QIODevice::ReadOnly))
        throw ERegistryError(
            QStringLiteral("Не удалось прочитать реестр классов «%1»: %2").arg(path_, f.errorString()));
    Parse(f.readAll());
}

void TRegistry::Parse(const QByteArray& data)
{
    bool quick;
    {
        QMutexLocker lock(&registryMutex());
        quick = g_quickReader;
    }
    if (!quick || !ParseWritten(data))
        ParseGeneral(data);
}

namespace {
// Keeps lowered names in blocks that never move: a view of one stays valid.
class TLowerBlocks {
public:
    TLowerBlocks(std::vector<std::unique_ptr<char16_t[]>>& blocks, std::vector<QString>& strings)
        : blocks_(blocks), strings_(strings)
    { }
    TLowerBlocks(const TLowerBlocks&) = delete;
    TLowerBlocks& operator=(const TLowerBlocks&) = delete;

    QStringView Lower(QStringView name, bool* normalKey = nullptr)
    {
        const qsizetype size = name.size();
        if (left_ < size) {
            const qsizetype capacity = std::max<qsizetype>(kBlock, size);
            blocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(capacity)));
            free_ = blocks_.back().get();
            left_ = capacity;
        }
        const TNameScan scan = scanAndFold(name, free_);
        if (normalKey)
            *normalKey = scan.normalKey;
        if (scan.ascii && scan.upper) {
            const QStringView lowered(free_, size);
            free_ += size;
            left_ -= size;
            return lowered;
        }
        if (scan.ascii)
            return name;
        strings_.push_back(name.toString().toLower());
        return strings_.back();
    }

private:
    static constexpr qsizetype kBlock = 8192;
    std::vector<std::unique_ptr<char16_t[]>>& blocks_;
    std::vector<QString>& strings_;
    char16_t* free_ = nullptr;
    qsizetype left_ = 0;
};

template <class Values> auto findValue(Values& values, QStringView lower)
{
    auto it = values.begin();
    while (it != values.end() && lessChars(it->lower, lower))
        ++it;
    return it;
}
// The value of that name in a key, or null.
template <class K> auto findNamed(K& key, const QString& name)
{
    const TLowered n(name, TLowered::ValueName);
    const auto v = findValue(key.values, n.View());
    return v != key.values.end() && sameChars(v->lower, n.View()) ? &*v : nullptr;
}
} // namespace

bool TRegistry::ParseWritten(const QByteArray& data)
{
    auto texts = std::make_shared<Texts>();
    std::vector<Key> keys;
    keys.reserve(size_t(data.size() / 96) + 1);
    const auto read = [&](auto& in) -> bool {
        if (!in.Take(u'{'))
            return false;
        {
            TLowerBlocks lowered(texts->blocks, texts->strings);
            bool haveFormat = false, haveKeys = false;
            QStringView field;
            do {
                if (!in.String(field) || !in.Take(u':'))
                    return false;
                if (field == QLatin1String(kFormatKey)) {
                    int version = 0;
                    if (haveFormat || !in.Integer(version) || version != kFormatVersion)
                        return false;
                    haveFormat = true;
                } else if (field == QLatin1String("keys")) {
                    if (haveKeys || !in.Take(u'{'))
                        return false;
                    haveKeys = true;
                    if (!in.Take(u'}')) {
                        QStringView keyText, valueName, value;
                        do {
                            if (!in.String(keyText) || !in.Take(u':') || !in.Take(u'{'))
                                return false;
                            Key& k = keys.emplace_back();
                            bool normal = false;
                            k.name = keyText;
                            k.lower = lowered.Lower(keyText, &normal);
                            if (!normal) {
                                texts->strings.push_back(NormalizeKey(keyText.toString()));
                                k.name = texts->strings.back();
                                if (k.name.isEmpty())
                                    return false;
                                k.lower = lowered.Lower(k.name);
                            }
                            if (!in.Take(u'}')) {
                                do {
                                    if (!in.String(valueName) || !in.Take(u':') || !in.String(value))
                                        return false;
                                    const QStringView l = lowered.Lower(valueName);
                                    const auto at = findValue(k.values, l);
                                    if (at != k.values.end() && at->lower == l)
                                        return false;
                                    if (at == k.values.end())
                                        k.values.push_back(Value{l, valueName, value});
                                    else
                                        k.values.insert(at, Value{l, valueName, value});
                                } while (in.Take(u','));
                                if (!in.Take(u'}'))
                                    return false;
                            }
                        } while (in.Take(u','));
                        if (!in.Take(u'}'))
                            return false;
                    }
                } else {
                    return false;
                }
            } while (in.Take(u','));
            if (!in.Take(u'}') || !in.AtEnd() || !haveFormat || !haveKeys)
                return false;
        }
        return true;
    };
    {
        // One pass without an early exit (vector code) tells ASCII, by far the commonest:
        // read from the bytes themselves. Any other text is decoded first.
        const char* const b = data.constData();
        char any = 0;
        for (qsizetype i = 0, n = data.size(); i < n; ++i)
            any |= b[i];
        if (!(any & 0x80)) {
            texts->text = QString(data.size(), Qt::Uninitialized);
            TWrittenRegistryReader<char> in(b, b + data.size(), reinterpret_cast<char16_t*>(texts->text.data()));
            if (!read(in))
                return false;
        } else {
            // A byte order mark stays a character, which no registry text begins with.
            QStringDecoder decode(
                QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            texts->text = decode(data);
            if (decode.hasError())
                return false;
            char16_t* const t = reinterpret_cast<char16_t*>(texts->text.data());
            TWrittenRegistryReader<char16_t> in(t, t + texts->text.size(), t);
            if (!read(in))
                return false;
        }
    }
    // The file lists its keys by their names as written, nearly the order of the lower
    // ones: the few out of place are moved in by insertion (a file far out of order is
    // sorted), and the keys themselves moved only when one was out of place.
    const auto less = [&](uint32_t a, uint32_t b) { return lessChars(keys[a].lower, keys[b].lower); };
    std::vector<uint32_t> order;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (lessChars(keys[i - 1].lower, keys[i].lower))
            continue;
        if (order.empty()) {
            order.resize(keys.size());
            std::iota(order.begin(), order.end(), 0u);
        }
        break;
    }
    if (!order.empty()) {
        size_t moves = 0;
        for (size_t i = 1; i < order.size() && moves <= 4 * order.size(); ++i) {
            const uint32_t x = order[i];
            size_t j = i;
            for (; j > 0 && less(x, order[j - 1]); --j, ++moves)
                order[j] = order[j - 1];
            order[j] = x;
        }
        if (moves > 4 * order.size())
            std::sort(order.begin(), order.end(), less);
        for (size_t i = 1; i < order.size(); ++i)
            if (keys[order[i - 1]].lower == keys[order[i]].lower)
                return false;
        std::vector<Key> sorted;
        sorted.reserve(keys.size());
        for (const uint32_t i : order)
            sorted.push_back(std::move(keys[i]));
        keys = std::move(sorted);
    }
    // (When the file was in order, the check above saw no two keys alike either.)
    texts_ = std::move(texts);
    keys_ = std::move(keys);
    BuildIndex();
    modified_ = false;
    return true;
}

void TRegistry::ParseGeneral(const QByteArray& data)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        throw ERegistryDamaged(
            QStringLiteral("Реестр классов «%1» повреждён: %2 (позиция %3)")
                .arg(path_,
                    err.error != QJsonParseError::NoError ? err.errorString() : QStringLiteral("нет корневого объекта"))
                .arg(err.offset));
    const QJsonObject root = doc.object();
    if (root.value(QLatin1String(kFormatKey)).toInt(-1) != kFormatVersion
        || !root.value(QStringLiteral("keys")).isObject())
        throw ERegistryDamaged(QStringLiteral("Файл «%1» не является реестром классов").arg(path_));
    std::vector<Key> keys;
    const QJsonObject jkeys = root.value(QStringLiteral("keys")).toObject();
    for (auto it = jkeys.begin(); it != jkeys.end(); ++it) {
        const QString name = NormalizeKey(it.key());
        if (name.isEmpty() || !it.value().isObject())
            throw ERegistryDamaged(QStringLiteral("Реестр классов «%1» повреждён: ключ «%2»").arg(path_, it.key()));
        Key& k = keys.emplace_back();
        k.own = {name, lower(name)};
        k.name = k.own[0];
        k.lower = k.own[1];
        const QJsonObject jvalues = it.value().toObject();
        for (auto v = jvalues.begin(); v != jvalues.end(); ++v) {
            if (!v.value().isString())
                throw ERegistryDamaged(QStringLiteral("Реестр классов «%1» повреждён: значение «%2» ключа «%3»")
                                           .arg(path_, v.key(), name));
            SetValue(k, v.key(), v.value().toString());
        }
    }
    // Names that differ only in letter case or in separators name one key: the last one read holds it.
    const auto byLower = [](const Key& a, const Key& b) { return lessChars(a.lower, b.lower); };
    std::stable_sort(keys.begin(), keys.end(), byLower);
    std::vector<Key> unique;
    unique.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        if (i + 1 == keys.size() || keys[i + 1].lower != keys[i].lower)
            unique.push_back(std::move(keys[i]));
    texts_.reset();
    keys_ = std::move(unique);
    BuildIndex();
    modified_ = false;
}

QByteArray TRegistry::Serialize() const
{
    QJsonObject jkeys;
    for (const Key& k : keys_) {
        QJsonObject jvalues;
        for (const Value& v : k.values)
            jvalues.insert(v.name.toString(), v.value.toString());
        jkeys.insert(k.name.toString(), jvalues);
    }
    QJsonObject root;
    root.insert(QLatin1String(kFormatKey), kFormatVersion);
    root.insert(QStringLiteral("keys"), jkeys);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void TRegistry::Save() const
{
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        throw ERegistryError(
            QStringLiteral("Не удалось создать каталог реестра классов «%1»").arg(info.absolutePath()));
    const QByteArray data = Serialize();
    qint64 fault;
    {
        QMutexLocker lock(&registryMutex());
        fault = std::exchange(g_writeFault, qint64(-1));
    }
    QSaveFile f(path_);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly))
        throw ERegistryError(QStringLiteral("Не удалось записать реестр классов «%1»: %2").arg(path_, f.errorString()));
    if (fault >= 0) {
        f.write(data.left(fault));
        f.cancelWriting();
        throw ERegistryError(QStringLiteral("Не удалось записать реестр классов «%1»: запись прервана").arg(path_));
    }
    if (f.write(data) != data.size() || !f.commit())
        throw ERegistryError(QStringLiteral("Не удалось записать реестр классов «%1»: %2").arg(path_, f.errorString()));
}

size_t TRegistry::LowerBound(QStringView lower) const
{
    return size_t(std::lower_bound(keys_.begin(), keys_.end(), lower, [](const Key& k, QStringView l) {
        return lessChars(k.lower, l);
    }) - keys_.begin());
}

void TRegistry::BuildIndex()
{
    size_t size = 16;
    while (size < 2 * keys_.size())
        size *= 2;
    index_.assign(size, 0);
    const size_t mask = size - 1;
    for (size_t i = 0; i < keys_.size(); ++i) {
        size_t slot = hashOf(keys_[i].lower) & mask;
        while (index_[slot])
            slot = (slot + 1) & mask;
        index_[slot] = uint32_t(i + 1);
    }
}

const TRegistry::Key* TRegistry::Find(QStringView lower) const
{
    if (!index_.empty()) {
        const size_t mask = index_.size() - 1;
        for (size_t slot = hashOf(lower) & mask; index_[slot]; slot = (slot + 1) & mask)
            if (const Key& k = keys_[index_[slot] - 1]; sameChars(k.lower, lower))
                return &k;
        return nullptr;
    }
    const size_t i = LowerBound(lower);
    return i < keys_.size() && keys_[i].lower == lower ? &keys_[i] : nullptr;
}

TRegistry::Key& TRegistry::Obtain(const QString& name, QStringView lower)
{
    if (Key* found = Find(lower))
        return *found;
    const size_t i = LowerBound(lower);
    index_.clear();
    Key k;
    // Copies of their own: the caller's strings may view storage that goes away.
    k.own = {QString(name.constData(), name.size()), lower.toString()};
    k.name = k.own[0];
    k.lower = k.own[1];
    modified_ = true;
    return *keys_.insert(keys_.begin() + std::ptrdiff_t(i), std::move(k));
}

void TRegistry::SetValue(Key& k, const QString& name, const QString& value)
{
    k.own.push_back(QString(name.constData(), name.size()));
    const QStringView n = k.own.back();
    k.own.push_back(lower(k.own.back()));
    const QStringView l = k.own.back();
    k.own.push_back(QString(value.constData(), value.size()));
    const QStringView v = k.own.back();
    const auto at = findValue(k.values, l);
    if (at != k.values.end() && at->lower == l)
        *at = Value{l, n, v};
    else
        k.values.insert(at, Value{l, n, v});
}

bool TRegistry::KeyExists(const QString& key) const
{
    const TLowered k(key, TLowered::Key);
    if (k.View().isEmpty())
        return true;
    size_t i = LowerBound(k.View());
    if (i == keys_.size())
        return false;
    if (keys_[i].lower == k.View())
        return true;
    // A subkey implies its parent; subkeys sort right after "k\".
    const QString prefix = k.View().toString() + QLatin1Char('\\');
    i = LowerBound(prefix);
    return i != keys_.size() && keys_[i].lower.startsWith(prefix);
}

void TRegistry::CreateKey(const QString& key)
{
    const TLowered k(key, TLowered::Key);
    if (k.Name().isEmpty())
        return;
    Obtain(k.Name(), k.View());
}

void TRegistry::DeleteKey(const QString& key)
{
    const TLowered k(key, TLowered::Key);
    if (k.View().isEmpty())
        return;
    if (const size_t i = LowerBound(k.View()); i < keys_.size() && keys_[i].lower == k.View()) {
        keys_.erase(keys_.begin() + std::ptrdiff_t(i));
        index_.clear();
        modified_ = true;
    }
    const QString prefix = k.View().toString() + QLatin1Char('\\');
    const size_t from = LowerBound(prefix);
    size_t to = from;
    while (to < keys_.size() && keys_[to].lower.startsWith(prefix))
        ++to;
    if (to != from) {
        keys_.erase(keys_.begin() + std::ptrdiff_t(from), keys_.begin() + std::ptrdiff_t(to));
        index_.clear();
        modified_ = true;
    }
}

QStringList TRegistry::SubKeys(const QString& key) const
{
    const TLowered k(key, TLowered::Key);
    const QString prefix = k.View().isEmpty() ? QString() : k.View().toString() + QLatin1Char('\\');
    QStringList result;
    QString lastLower;
    for (size_t i = LowerBound(prefix); i < keys_.size() && keys_[i].lower.startsWith(prefix); ++i) {
        const QStringView rest = keys_[i].name.mid(prefix.size());
        const QString child = rest.left(rest.indexOf(QLatin1Char('\\'))).toString();
        if (lower(child) != lastLower) {
            lastLower = lower(child);
            result.append(child);
        }
    }
    return result;
}

bool TRegistry::ValueExists(const QString& key, const QString& name) const
{
    const Key* found = Find(TLowered(key, TLowered::Key).View());
    return found && findNamed(*found, name);
}

QString TRegistry::ReadString(const QString& key, const QString& name, const QString& def) const
{
    const Key* found = Find(TLowered(key, TLowered::Key).View());
    const auto* v = found ? findNamed(*found, name) : nullptr;
    return v ? v->value.toString() : def;
}

void TRegistry::WriteString(const QString& key, const QString& name, const QString& value)
{
    const TLowered k(key, TLowered::Key);
    if (k.Name().isEmpty())
        throw ERegistryError(QStringLiteral("Пустое имя ключа реестра"));
    Key& found = Obtain(k.Name(), k.View());
    if (const auto* v = findNamed(found, name); v && sameChars(v->name, name) && sameChars(v->value, value))
        return;
    SetValue(found, name, value);
    modified_ = true;
}

void TRegistry::DeleteValue(const QString& key, const QString& name)
{
    Key* found = Find(TLowered(key, TLowered::Key).View());
    if (const auto* v = found ? findNamed(*found, name) : nullptr) {
        found->values.erase(found->values.begin() + (v - found->values.data()));
        modified_ = true;
    }
}

QStringList TRegistry::ValueNames(const QString& key) const
{
    QStringList result;
    if (const Key* found = Find(TLowered(key, TLowered::Key).View()))
        for (const Value& v : found->values)
            result.append(v.name.toString());
    return result;
}

bool TRegistry::SameContent(const TRegistry& other) const
{
    const auto sameValue
        = [](const Value& a, const Value& b) { return a.lower == b.lower && a.name == b.name && a.value == b.value; };
    return std::equal(
        keys_.begin(), keys_.end(), other.keys_.begin(), other.keys_.end(), [&](const Key& a, const Key& b) {
            return a.lower == b.lower && a.name == b.name
                && std::equal(a.values.begin(), a.values.end(), b.values.begin(), b.values.end(), sameValue);
        });
}

namespace {
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

struct CachedRegistry {
    QString path;
    FileStamp stamp;
    std::shared_ptr<const TRegistry> reg;
};
CachedRegistry g_cache;

QStringList& registryNotes()
{
    static QStringList notes;
    return notes;
}

// "registry" -> "registry.damaged-20261229-093319", or "...-2", "...-3" when taken.
QString setAsideName(const QString& path)
{
    const QString base
        = path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

} // namespace

QStringList TakeRegistryNotes()
{
    QMutexLocker lock(&registryMutex());
    return std::exchange(registryNotes(), QStringList());
}

void UpdateRegistryFile(const QString& path, const std::function<void(TRegistry&)>& change, TDamagedRegistry damaged)
{
    // Most updates change nothing (a host registers the same library at every start):
    // they are tried first on the file as it is, without the lock, whose file is written
    // and synced to disk each time it is taken. A save renames a whole file into place,
    // so this read sees one registry or the other, never a part.
    if (const FileStamp before = stampOf(path); before.exists) {
        auto reg = std::make_shared<TRegistry>(path);
        bool read = true;
        try {
            reg->Load();
        } catch (const ERegistryError&) {
            read = false; // damaged or unreadable: the locked update says what happens
        }
        if (read) {
            change(*reg);
            if (!reg->Modified()) {
                QMutexLocker cacheLock(&registryMutex());
                if (stampOf(path) == before)
                    g_cache = CachedRegistry{path, before, std::move(reg)};
                return;
            }
        }
    }
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw ERegistryError(
            QStringLiteral("Не удалось создать каталог реестра классов «%1»").arg(info.absolutePath()));
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(30000))
        throw ERegistryError(QStringLiteral("Реестр классов «%1» занят другим процессом").arg(path));
    TRegistry reg(path);
    QString note;
    const bool existed = stampOf(path).exists;
    try {
        reg.Load();
    } catch (const ERegistryDamaged& e) {
        if (damaged != TDamagedRegistry::SetAside)
            throw;
        // Renamed, not copied: the damaged bytes stay exactly as they were.
        const QString aside = setAsideName(path);
        if (!QFile::rename(path, aside))
            throw ERegistryError(
                QStringLiteral("%1; не удалось сохранить его как «%2», реестр не изменён").arg(e.Message(), aside));
        note = QStringLiteral("%1; файл сохранён как «%2», реестр классов создан заново").arg(e.Message(), aside);
        reg = TRegistry(path);
    }
    change(reg);
    if (!existed || !note.isEmpty() || reg.Modified())
        reg.Save();
    // Under the lock no other update can come between, so the file's stamp now is that of
    // what `reg` holds.
    auto kept = std::make_shared<const TRegistry>(std::move(reg));
    const FileStamp stamp = stampOf(path);
    QMutexLocker cacheLock(&registryMutex());
    g_cache = stamp.exists ? CachedRegistry{path, stamp, std::move(kept)} : CachedRegistry{};
    if (!note.isEmpty())
        registryNotes().append(note);
}

std::shared_ptr<const TRegistry> ReadRegistry(const QString& path)
{
    // Every save renames a new file into place, so the inode and time tell a change.
    const FileStamp stamp = stampOf(path);
    {
        QMutexLocker lock(&registryMutex());
        if (g_cache.reg && g_cache.path == path && g_cache.stamp == stamp)
            return g_cache.reg;
    }
    auto reg = std::make_shared<TRegistry>(path);
    reg->Load();
    QMutexLocker lock(&registryMutex());
    g_cache = CachedRegistry{path, stamp, reg};
    return reg;
}

} // namespace com
