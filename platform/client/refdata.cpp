#include "platform/client/refdata.h"

#include "platform/kernel/servintf.h"
#include "platform/rtl/sysutils.h"
#include "platform/xml/dom.h"
#include "platform/xml/entities.h"
#include "platform/xml/writer.h"

#include <QHash>
#include <map>

QString TRefRow::Field(const QString& name) const
{
    for (const auto& [n, v] : Fields)
        if (n == name)
            return v;
    return {};
}

bool TRefRow::Has(const QString& name) const
{
    for (const auto& f : Fields)
        if (f.first == name)
            return true;
    return false;
}

namespace Refdata {

namespace {
std::map<std::pair<QString, QString>, TRefRows>& Cache()
{
    static std::map<std::pair<QString, QString>, TRefRows> cache;
    return cache;
}

// The filters the server applies, in a fixed order, so equal filters share a cache entry.
const char* const kFilters[]
    = {"ID_LIST", "LIST_EXCEPT", "ACC_Types", "ORG_ID", "DOCUMENTCLASS_ID", "ROLEMASK", "FOONLY", "ORGROLEMASK"};
} // namespace

QString ListRequest(const QString& refName, const TRefParams& params)
{
    // Written as the element's own text would be, without a document for it.
    xml::Writer w(64 + refName.size());
    w.startElement(QStringLiteral("REFERENCE"));
    w.attribute(QStringLiteral("ref_name"), refName);
    w.attribute(QStringLiteral("action"), QStringLiteral("list"));
    for (const char* f : kFilters) {
        const QString name = QString::fromLatin1(f);
        if (params.Has(name))
            w.attribute(name, params.List(name).join(QLatin1Char(',')));
    }
    w.endElement();
    return w.text();
}

TRefRows ReadRows(const QString& reply) { return ReadRows(Servintf::ParseResult(reply)); }

namespace {
// Rows repeat their field names: each name becomes a text once and the rows share it.
// The names are held in the order of the row that brought them; the views stay valid
// while the reply read does.
class TFieldNames {
public:
    const QString& Of(std::size_t column, QUtf8StringView name)
    {
        if (column < names_.size() && names_[column].first == name)
            return names_[column].second;
        for (const auto& known : names_)
            if (known.first == name)
                return known.second;
        names_.emplace_back(name, name.toString());
        return names_.back().second;
    }

private:
    std::vector<std::pair<QUtf8StringView, QString>> names_;
};

// The ID of a row: its first field of that name, as Field() finds it.
void SetRowId(TRefRow& row)
{
    for (const auto& [name, value] : row.Fields)
        if (name == QLatin1String("ID")) {
            row.ID = vcl::StrToInt64Def(value, 0);
            return;
        }
}

// The bytes a value's scan stops at: its closing quote, markup, references,
// control characters and the start of a multi-byte character.
struct TStops {
    bool stop[256] = {};
    constexpr TStops()
    {
        for (int c = 0; c < 256; ++c)
            stop[c] = c < 0x20 || c >= 0x80 || c == '"' || c == '<' || c == '&';
    }
};
constexpr TStops kStops{};

// Reads the plain form ReadListReply takes, a byte at a time.
class TListReader {
public:
    explicit TListReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) { }

    bool Read(TRefRows& rows)
    {
        std::string_view root;
        if (!Take('<') || !Name(root) || root == "ERROR" || !Attributes(nullptr))
            return false;
        if (Take('/'))
            return Take('>') && p_ == end_;
        if (!Take('>'))
            return false;
        TFieldNames names;
        while (p_ < end_ && *p_ == '<') {
            ++p_;
            if (Take('/')) {
                std::string_view closing;
                return Name(closing) && closing == root && Take('>') && p_ == end_;
            }
            std::string_view element;
            // Rows are alike: room for as many fields as the row before had.
            const std::size_t width = rows.empty() ? 0 : rows.back().Fields.size();
            TRefRow& row = rows.emplace_back();
            row.Fields.reserve(width);
            if (!Name(element) || !Attributes(&row) || !Take('/') || !Take('>'))
                return false;
            for (std::size_t i = 0; i < fields_.size(); ++i)
                row.Fields[i].first = names.Of(i, QUtf8StringView(fields_[i].data(), qsizetype(fields_[i].size())));
            SetRowId(row);
        }
        return false;
    }

private:
    bool Take(char c)
    {
        if (p_ == end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }

    static bool NameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool NameChar(char c) { return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

    bool Name(std::string_view& name)
    {
        const char* start = p_;
        if (p_ == end_ || !NameStart(*p_))
            return false;
        while (++p_ < end_ && NameChar(*p_)) { }
        name = std::string_view(start, std::size_t(p_ - start));
        return true;
    }

    // The attributes of an element, each after one blank; with `row`, the values go
    // there (the names in fields_, in order). No name may come twice.
    bool Attributes(TRefRow* row)
    {
        fields_.clear();
        while (Take(' ')) {
            std::string_view name;
            if (!Name(name) || !Take('=') || !Take('"'))
                return false;
            for (const std::string_view other : fields_)
                if (other == name)
                    return false;
            fields_.push_back(name);
            if (!Value(row))
                return false;
        }
        return true;
    }

    // The length of the well-formed UTF-8 sequence at p (its lead byte at least 0x80),
    // 0 when it is none.
    static std::size_t SequenceAt(const unsigned char* p, const unsigned char* end)
    {
        const unsigned c = *p;
        std::size_t n = 0;
        unsigned lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            n = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            lo = c == 0xE0 ? 0xA0 : 0x80;
            hi = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            lo = c == 0xF0 ? 0x90 : 0x80;
            hi = c == 0xF4 ? 0x8F : 0xBF;
        } else
            return 0;
        if (std::size_t(end - p) < n || p[1] < lo || p[1] > hi)
            return 0;
        for (std::size_t i = 2; i < n; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF)
                return 0;
        return n;
    }

    // A value up to its closing quote, its named references replaced. Text that is not
    // well-formed UTF-8 is left to the document's reading (which reads it as a whole).
    bool Value(TRefRow* row)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(p_);
        const auto* end = reinterpret_cast<const unsigned char*>(end_);
        const unsigned char* run = p;
        std::string decoded;
        bool escaped = false;
        bool ascii = true;
        for (;;) {
            while (p < end && !kStops.stop[*p])
                ++p;
            if (p == end)
                return false;
            const unsigned c = *p;
            if (c == '"')
                break;
            if (c >= 0xC2 && c <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
                // Two bytes (Cyrillic among them), the most frequent by far.
                p += 2;
                ascii = false;
                continue;
            }
            if (c >= 0x80) {
                const std::size_t n = SequenceAt(p, end);
                if (n == 0)
                    return false;
                p += n;
                ascii = false;
                continue;
            }
            if (c != '&')
                return false;
            const xml::TNamedEntity* named
                = xml::NamedEntityAt(std::string_view(reinterpret_cast<const char*>(p), std::size_t(end - p)));
            if (!named)
                return false;
            decoded.append(reinterpret_cast<const char*>(run), std::size_t(p - run));
            decoded += named->character;
            p += named->text.size();
            run = p;
            escaped = true;
        }
        std::string_view text(reinterpret_cast<const char*>(run), std::size_t(p - run));
        if (escaped) {
            decoded.append(text);
            text = decoded;
        }
        p_ = reinterpret_cast<const char*>(p + 1);
        if (row)
            row->Fields.emplace_back(QString(),
                ascii ? QString::fromLatin1(text.data(), qsizetype(text.size()))
                      : QString::fromUtf8(text.data(), qsizetype(text.size())));
        return true;
    }

    const char* p_;
    const char* end_;
    std::vector<std::string_view> fields_;
};
} // namespace

bool ReadListReply(std::string_view reply, TRefRows& rows)
{
    rows.clear();
    if (TListReader(reply).Read(rows))
        return true;
    rows.clear();
    return false;
}

TRefRows ReadRows(const xml::Document& doc)
{
    TRefRows rows;
    TFieldNames names;
    std::vector<xml::AttributeView> views;
    const xml::ElementList elements = doc.documentElement().childElements();
    rows.reserve(elements.size());
    for (const xml::Element& e : elements) {
        e.attributeViews(views);
        TRefRow& row = rows.emplace_back();
        row.Fields.reserve(views.size());
        for (std::size_t i = 0; i < views.size(); ++i)
            row.Fields.emplace_back(names.Of(i, views[i].name), views[i].value.toString());
        SetRowId(row);
    }
    return rows;
}

namespace {
// The request of a reference and its parameter text, made once: the text decides every
// filter, so equal texts ask the same; pages look the same lists up many times.
QHash<QString, QString>& Requests()
{
    static QHash<QString, QString> requests;
    return requests;
}

QString RequestOf(const QString& refName, const TRefParams& params)
{
    QString key = refName;
    key += QChar(0);
    key += params.Text();
    auto it = Requests().constFind(key);
    if (it == Requests().cend())
        it = Requests().insert(key, ListRequest(refName, params));
    return *it;
}

// The cached rows themselves (read once), without a copy.
const TRefRows& CachedList(const QString& refName, const TRefParams& params)
{
    const QString request = RequestOf(refName, params);
    const auto key = std::make_pair(refName, request);
    auto it = Cache().find(key);
    if (it == Cache().end()) {
        const std::string reply = Servintf::ExchangeXMLUtf8(request);
        TRefRows rows;
        if (!ReadListReply(reply, rows))
            rows = ReadRows(Servintf::ParseResultUtf8(QByteArrayView(reply.data(), qsizetype(reply.size()))));
        it = Cache().emplace(key, std::move(rows)).first;
    }
    return it->second;
}
} // namespace

TRefRows List(const QString& refName, const TRefParams& params) { return CachedList(refName, params); }

std::optional<TRefRow> Find(const QString& refName, int64_t id)
{
    for (const TRefRow& row : CachedList(refName, TRefParams()))
        if (row.ID == id)
            return row;
    return std::nullopt;
}

void Invalidate(const QString& refName)
{
    if (refName.isEmpty()) {
        Cache().clear();
        Requests().clear();
        return;
    }
    for (auto it = Cache().begin(); it != Cache().end();)
        it = it->first.first == refName ? Cache().erase(it) : std::next(it);
}

} // namespace Refdata
