/*
 * Prepares a store in which the settings window has real pages to show, and cleans up after closed
 * windows. The TWindowStore constructor starts the embedded host, registers the page classes,
 * rewrites the stored class list and finally opens and saves one window; each step relies on those
 * before it. Load and Save pass XML requests through Servintf, and the row ID and VERSION that
 * Load reads travel in TStored to Save. Settle drains pending deletions and trims the heap between
 * windows.
 */
#include "bench/windowfixture.h"

#include "host/server/registration.h"
#include "platform/kernel/servintf.h"
#include "platform/xml/dom.h"

#include <QApplication>

#include <malloc.h>
#include <set>

namespace orvbench {

namespace {

// The stored row of a parameter: its value, and the ID and VERSION a save must name.
struct TStored {
    QString value, id, version;
};

TStored Load(const QString& name)
{
    const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(
        QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"load\"><SYSPARAM NAME=\"%1\"/></REFERENCE>")
            .arg(name)));
    const xml::Element row = reply.documentElement().firstChildElement();
    return {row.firstChildElement(QStringLiteral("PARAM_VALUE")).text(), row.getAttribute(QStringLiteral("ID")),
        row.getAttribute(QStringLiteral("VERSION"))};
}

// A row that Load found is named by its ID and VERSION; with an empty ID both attributes are left
// out of the request.
void Save(const QString& name, const TStored& stored, const QString& value)
{
    xml::Document doc;
    xml::Element root = doc.createElement(QStringLiteral("REFERENCE"));
    root.setAttribute(QStringLiteral("ref_name"), QStringLiteral("SYSPARAM"));
    root.setAttribute(QStringLiteral("action"), QStringLiteral("save"));
    xml::Element rec = doc.createElement(QStringLiteral("SYSPARAM"));
    rec.setAttribute(QStringLiteral("SYSUSER_ID"), QStringLiteral("-99999"));
    rec.setAttribute(QStringLiteral("NAME"), name);
    if (!stored.id.isEmpty()) {
        rec.setAttribute(QStringLiteral("ID"), stored.id);
        rec.setAttribute(QStringLiteral("VERSION"), stored.version);
    }
    xml::Element v = doc.createElement(QStringLiteral("PARAM_VALUE"));
    // CDATA carries the markup characters and line breaks of the value as they are.
    v.appendChild(doc.createCDATASection(value));
    rec.appendChild(v);
    root.appendChild(rec);
    Servintf::ParseResult(Servintf::ExecXML(root.xml()));
}

// The demo catalogue with every page that is not built yet replaced by a built one.
// The error page and the empty page stand in for nothing: they have no settings.
int StandInCatalogue(QStringList& standIns)
{
    // A set, because two table rows can share a coclass (System, SignParams): each name then
    // stands in once, in sorted order.
    std::set<QString> built;
    for (const orvane::TRegistrationRow& row : orvane::RegistrationTable())
        if (row.kind == orvane::TRowKind::Page && row.maker)
            built.insert(QStringLiteral("Orvane.") + QString::fromUtf8(row.coClassName));
    for (const QString& name : built)
        if (name != QLatin1String("Orvane.Err") && name != QLatin1String("Orvane.EmptyParams"))
            standIns << name;
    const TStored stored = Load(QStringLiteral("sysparam.classlist"));
    const QString& catalogue = stored.value;
    QStringList lines;
    int replaced = 0, next = 0;
    for (const QString& line : catalogue.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        const int eq = trimmed.lastIndexOf(QLatin1Char('='));
        if (eq < 0 || standIns.isEmpty()) {
            lines << line;
            continue;
        }
        const QString comName = trimmed.mid(eq + 1).trimmed();
        if (built.count(comName)) {
            lines << trimmed;
            continue;
        }
        lines << trimmed.left(eq + 1) + standIns[next++ % standIns.size()];
        ++replaced;
    }
    Save(QStringLiteral("sysparam.classlist"), stored, lines.join(QStringLiteral("\r\n")));
    return replaced;
}

} // namespace

void Settle()
{
    // processEvents alone can leave deferred deletions waiting, so they are sent explicitly;
    // further rounds catch what the destructors themselves post.
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    malloc_trim(0);
}

TWindowStore::TWindowStore(const QString& storePath, bool withStandIns)
{
    host = std::make_unique<Hostkernel::TEmbeddedHost>(storePath);
    orvane::RegisterInProcessServer();
    if (withStandIns)
        replaced = StandInCatalogue(standIns);
    // One open and Apply, so the store holds a value for every name of every page.
    TOpenWindow w;
    w.window->SaveAll();
}

TWindowStore::~TWindowStore()
{
    // Closed windows must finish dying while their classes are still registered; the host, a
    // member, goes after this body.
    Settle();
    orvane::RevokeInProcessServer();
}

} // namespace orvbench
