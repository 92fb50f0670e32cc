#include "platform/rtl/classes.h"

#include "platform/rtl/sysutils.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vcl {

TStrings::TStrings(const TStrings& other)
    : Delimiter(other.Delimiter), QuoteChar(other.QuoteChar), NameValueSeparator(other.NameValueSeparator),
      StrictDelimiter(other.StrictDelimiter), items_(other.items_)
{ }

TStrings& TStrings::operator=(const TStrings& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

void TStrings::CheckIndex(int i) const
{
    if (i < 0 || i >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
}

const QString& TStrings::Get(int i) const
{
    CheckIndex(i);
    return items_[size_t(i)].text;
}

void TStrings::Put(int i, const QString& s)
{
    CheckIndex(i);
    items_[size_t(i)].text = s;
    Changed();
}

QVariant TStrings::Objects(int i) const
{
    CheckIndex(i);
    return items_[size_t(i)].object;
}

void TStrings::SetObject(int i, const QVariant& object)
{
    CheckIndex(i);
    items_[size_t(i)].object = object;
    Changed();
}

void TStrings::InsertItem(int i, const QString& s, const QVariant& object)
{
    if (i < 0 || i > Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
    items_.insert(items_.begin() + i, Item{s, object});
    Changed();
}

int TStrings::Add(const QString& s)
{
    const int i = Count();
    Insert(i, s);
    return i;
}

int TStrings::AddObject(const QString& s, const QVariant& object)
{
    const int i = Add(s);
    items_[size_t(i)].object = object;
    return i;
}

void TStrings::Insert(int i, const QString& s) { InsertItem(i, s, QVariant()); }

void TStrings::InsertObject(int i, const QString& s, const QVariant& object)
{
    Insert(i, s);
    items_[size_t(i)].object = object;
}

void TStrings::Delete(int i)
{
    CheckIndex(i);
    items_.erase(items_.begin() + i);
    Changed();
}

void TStrings::Clear()
{
    if (items_.empty())
        return;
    items_.clear();
    Changed();
}

void TStrings::Move(int from, int to)
{
    if (from == to)
        return;
    CheckIndex(from);
    CheckIndex(to);
    Item item = items_[size_t(from)];
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, item);
    Changed();
}

void TStrings::Exchange(int a, int b)
{
    CheckIndex(a);
    CheckIndex(b);
    std::swap(items_[size_t(a)], items_[size_t(b)]);
    Changed();
}

void TStrings::AddStrings(const TStrings& other)
{
    BeginUpdate();
    for (const Item& item : other.items_)
        AddObject(item.text, item.object);
    EndUpdate();
}

void TStrings::Assign(const TStrings& other)
{
    if (this == &other)
        return;
    BeginUpdate();
    Clear();
    Delimiter = other.Delimiter;
    QuoteChar = other.QuoteChar;
    NameValueSeparator = other.NameValueSeparator;
    StrictDelimiter = other.StrictDelimiter;
    AddStrings(other);
    EndUpdate();
}

int TStrings::CompareStrings(const QString& a, const QString& b) const { return CompareText(a, b); }

// Texts of different lengths never compare equal, with or without letter case (case is
// folded character by character): the length rules out most lines before a comparison.
int TStrings::IndexOf(const QString& s) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString& text = items_[size_t(i)].text;
        if (text.size() == s.size() && CompareStrings(text, s) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const QVariant& object) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[size_t(i)].object == object)
            return i;
    return -1;
}

void TStrings::Changed()
{
    if (updateCount_ == 0 && OnChange)
        OnChange();
}

namespace detail {
// One pass for both characters, sixteen at a time where the processor allows: a value
// of a few megabytes on one line is read once.
qsizetype LineEnd(const char16_t* s, qsizetype from, qsizetype n)
{
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i cr = _mm_set1_epi16(u'\r');
    // Sixteen at a time, one bit a character, while the line goes on.
    for (; n - i >= 16; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
        const __m128i hitA = _mm_or_si128(_mm_cmpeq_epi16(a, lf), _mm_cmpeq_epi16(a, cr));
        const __m128i hitB = _mm_or_si128(_mm_cmpeq_epi16(b, lf), _mm_cmpeq_epi16(b, cr));
        const unsigned mask = unsigned(_mm_movemask_epi8(_mm_packs_epi16(hitA, hitB)));
        if (mask)
            return i + std::countr_zero(mask);
    }
    for (; n - i >= 8; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr))));
        if (mask)
            return i + std::countr_zero(mask) / 2;
    }
#endif
    for (; i < n; ++i)
        if (s[i] == u'\n' || s[i] == u'\r')
            return i;
    return n;
}
} // namespace detail

QString TStrings::Text() const
{
    QString result;
    for (const Item& item : items_) {
        result += item.text;
        result += QLatin1String("\r\n");
    }
    return result;
}

void TStrings::SetText(const QString& text)
{
    BeginUpdate();
    Clear();
    ForEachTextLine(text, [&](qsizetype start, qsizetype length) {
        // A text of one line is kept as it is, shared, not copied.
        Add(start == 0 && length == text.size() ? text : text.mid(start, length));
    });
    EndUpdate();
}

QString TStrings::Names(int i) const
{
    const QString& s = Get(i);
    const qsizetype p = s.indexOf(NameValueSeparator);
    return p >= 0 ? s.left(p) : QString();
}

QString TStrings::ValueFromIndex(int i) const
{
    const QString& s = Get(i);
    const qsizetype p = s.indexOf(NameValueSeparator);
    return p >= 0 ? s.mid(p + 1) : QString();
}

int TStrings::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString& s = items_[size_t(i)].text;
        if (s.size() <= name.size() || s[name.size()] != NameValueSeparator)
            continue;
        const qsizetype p = s.indexOf(NameValueSeparator);
        // The name part is compared where the line holds it, not copied.
        if (p == name.size() && CompareStrings(QString::fromRawData(s.constData(), p), name) == 0)
            return i;
    }
    return -1;
}

QString TStrings::Values(const QString& name) const
{
    const int i = IndexOfName(name);
    return i >= 0 ? ValueFromIndex(i) : QString();
}

QStringView TStrings::ValueView(const QString& name) const
{
    const int i = IndexOfName(name);
    if (i < 0)
        return {};
    const QString& s = Get(i);
    return QStringView(s).mid(s.indexOf(NameValueSeparator) + 1);
}

void TStrings::SetValues(const QString& name, const QString& value)
{
    int i = IndexOfName(name);
    if (!value.isEmpty()) {
        if (i < 0)
            i = Add(QString());
        Put(i, name + NameValueSeparator + value);
    } else if (i >= 0) {
        Delete(i);
    }
}

namespace {

QString quoted(const QString& s, QChar quote)
{
    QString result;
    result.reserve(s.size() + 2);
    result += quote;
    for (QChar c : s) {
        if (c == quote)
            result += quote;
        result += c;
    }
    result += quote;
    return result;
}

// The quoted item at p (p on the opening quote): doubled quotes give one; the item
// ends after the closing quote. An item without a closing quote keeps all its text.
QString extractQuoted(const QString& text, qsizetype& p, QChar quote)
{
    QString result;
    ++p;
    const qsizetype n = text.size();
    while (p < n) {
        if (text[p] == quote) {
            if (p + 1 < n && text[p + 1] == quote) {
                result += quote;
                p += 2;
                continue;
            }
            ++p;
            return result;
        }
        result += text[p++];
    }
    return result;
}

bool isBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

} // namespace

QString TStrings::DelimitedText() const
{
    if (Count() == 1 && items_[0].text.isEmpty())
        return QString(QuoteChar) + QuoteChar;
    QString result;
    for (int i = 0; i < Count(); ++i) {
        const QString& s = items_[size_t(i)].text;
        bool needsQuotes = false;
        for (QChar c : s) {
            if (c.unicode() == 0 || c == QuoteChar || c == Delimiter || (!StrictDelimiter && isBlank(c))) {
                needsQuotes = true;
                break;
            }
        }
        if (i > 0)
            result += Delimiter;
        result += needsQuotes ? quoted(s, QuoteChar) : s;
    }
    return result;
}

void TStrings::SetDelimitedText(const QString& text)
{
    BeginUpdate();
    Clear();
    // The text ends at its first NUL character, as the class library reads it; past
    // a NUL the reader would otherwise stand still.
    const qsizetype nul = text.indexOf(QChar(0));
    const qsizetype n = nul < 0 ? text.size() : nul;
    qsizetype p = 0;
    if (!StrictDelimiter)
        while (p < n && isBlank(text[p]))
            ++p;
    while (p < n) {
        QString s;
        if (text[p] == QuoteChar) {
            s = extractQuoted(text, p, QuoteChar);
        } else {
            const qsizetype start = p;
            while (p < n && (StrictDelimiter || text[p].unicode() > 32) && text[p] != Delimiter)
                ++p;
            s = text.mid(start, p - start);
        }
        Add(s);
        if (!StrictDelimiter)
            while (p < n && isBlank(text[p]))
                ++p;
        if (p < n && text[p] == Delimiter) {
            if (p + 1 == n)
                Add(QString());
            do {
                ++p;
            } while (p < n && !StrictDelimiter && isBlank(text[p]));
        }
    }
    EndUpdate();
}

QString TStrings::CommaText() const
{
    TStrings copy;
    copy.items_ = items_;
    copy.Delimiter = QLatin1Char(',');
    copy.QuoteChar = QLatin1Char('"');
    copy.StrictDelimiter = false;
    return copy.DelimitedText();
}

void TStrings::SetCommaText(const QString& text)
{
    const QChar d = Delimiter, q = QuoteChar;
    const bool strict = StrictDelimiter;
    Delimiter = QLatin1Char(',');
    QuoteChar = QLatin1Char('"');
    StrictDelimiter = false;
    SetDelimitedText(text);
    Delimiter = d;
    QuoteChar = q;
    StrictDelimiter = strict;
}

QStringList TStrings::ToStringList() const
{
    QStringList list;
    list.reserve(Count());
    for (const Item& item : items_)
        list << item.text;
    return list;
}

void TStrings::SetStrings(const QStringList& list)
{
    BeginUpdate();
    Clear();
    items_.reserve(size_t(list.size())); // one block, not one per doubling
    for (const QString& s : list)
        Add(s);
    EndUpdate();
}

// ---- TStringList

int TStringList::CompareStrings(const QString& a, const QString& b) const
{
    return caseSensitive_ ? a.compare(b, Qt::CaseSensitive) : CompareText(a, b);
}

bool TStringList::Find(const QString& s, int& index) const
{
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareStrings(items_[size_t(mid)].text, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (Duplicates != TDuplicates::dupAccept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TStringList::Add(const QString& s)
{
    if (!sorted_)
        return TStrings::Add(s);
    int index;
    if (Find(s, index)) {
        if (Duplicates == TDuplicates::dupIgnore)
            return index;
        if (Duplicates == TDuplicates::dupError)
            throw EListError(QStringLiteral("String list does not allow duplicates"));
    }
    InsertItem(index, s, QVariant());
    return index;
}

void TStringList::Insert(int i, const QString& s)
{
    if (sorted_)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    InsertItem(i, s, QVariant());
}

int TStringList::IndexOf(const QString& s) const
{
    if (!sorted_)
        return TStrings::IndexOf(s);
    int index;
    return Find(s, index) ? index : -1;
}

void TStringList::Sort()
{
    if (Count() < 2)
        return;
    std::stable_sort(items_.begin(), items_.end(),
        [this](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
    Changed();
}

void TStringList::SetSorted(bool sorted)
{
    if (sorted && !sorted_)
        Sort();
    sorted_ = sorted;
}

} // namespace vcl
