#include "platform/client/refdata.h"

#include "platform/kernel/servintf.h"
#include "platform/rtl/sysutils.h"
#include "platform/xml/dom.h"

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
    xml::Document doc;
    xml::Element e = doc.createElement(QStringLiteral("REFERENCE"));
    e.setAttribute(QStringLiteral("ref_name"), refName);
    e.setAttribute(QStringLiteral("action"), QStringLiteral("list"));
    for (const char* f : kFilters) {
        const QString name = QString::fromLatin1(f);
        if (params.Has(name))
            e.setAttribute(name, params.List(name).join(QLatin1Char(',')));
    }
    return e.xml();
}

TRefRows ReadRows(const QString& reply) { return ReadRows(Servintf::ParseResult(reply)); }

TRefRows ReadRows(const xml::Document& doc)
{
    TRefRows rows;
    for (const xml::Element& e : doc.documentElement().childElements()) {
        TRefRow row;
        for (const xml::Attribute& a : e.attributes())
            row.Fields.emplace_back(a.name, a.value);
        row.ID = vcl::StrToInt64Def(row.Field(QStringLiteral("ID")), 0);
        rows.push_back(std::move(row));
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
    if (it == Cache().end())
        it = Cache().emplace(key, ReadRows(Servintf::ExecXMLDocument(request))).first;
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
