/*
 * Builds the request texts the settings window sends and turns reply documents back into plain
 * rows, holding no state between calls. In a load, the names planned by TSysParamExchange go out
 * through LoadRequestText and the reply comes back through ReadLoadedRows, row by row. In a save,
 * SaveRequestText writes the planned rows and SavedVersions picks out what TakeSaved needs. Values
 * pass through unchanged: the session converts to and from the one-line form around these calls.
 */
#include "host/window/sysparamrequests.h"

#include "platform/rtl/classes.h"
#include "platform/runtime/xmlutils.h"
#include "platform/xml/writer.h"

namespace Orvane_Form {

namespace {
const QString kReference = QStringLiteral("REFERENCE");
const QString kSysParam = QStringLiteral("SYSPARAM");

// The root is already in the document when it is returned, so attributes and children a caller
// adds later still show in doc.xml().
xml::Element NewRequest(xml::Document& doc, const QString& action, bool actionFirst = false)
{
    xml::Element root = doc.createElement(kReference);
    if (actionFirst) {
        root.setAttribute(QStringLiteral("action"), action);
        root.setAttribute(QStringLiteral("ref_name"), kSysParam);
    } else {
        root.setAttribute(QStringLiteral("ref_name"), kSysParam);
        root.setAttribute(QStringLiteral("action"), action);
    }
    doc.appendChild(root);
    return root;
}

// A reply without a root raises, so it can't pass for an empty result; a root without children is
// valid and gives no rows.
xml::Element RootOf(const xml::Document& reply)
{
    xml::Element root = reply.documentElement();
    if (root.isNull())
        throw vcl::Exception(QStringLiteral("Ответ сервера не содержит данных"));
    return root;
}
} // namespace

QString CommonUserId() { return QStringLiteral("-99999"); }

QString CatalogueRequestText()
{
    xml::Document doc;
    NewRequest(doc, QStringLiteral("read")).setAttribute(QStringLiteral("NAME"), QStringLiteral("sysparam.classlist"));
    return doc.xml();
}

QString DummyRequestText()
{
    xml::Document doc;
    xml::Element e = doc.createElement(kReference);
    e.setAttribute(QStringLiteral("ref_name"), kSysParam);
    e.setAttribute(QStringLiteral("action"), QStringLiteral("dummy"));
    return e.xml();
}

QString LoadRequestText(const QStringList& names)
{
    // Every name of every page: written straight as the request's text, no document
    // built on the way, into room for its size (names that need escaping grow it).
    qsizetype size = 64;
    // The 20 covers the 19 characters of <SYSPARAM NAME=""/> and one spare: "a.b" counts 23 and
    // takes 22.
    for (const auto& name : names)
        size += name.size() + 20;
    xml::Writer w(size);
    w.startElement(kReference);
    w.attribute(QStringLiteral("ref_name"), kSysParam);
    w.attribute(QStringLiteral("action"), QStringLiteral("load"));
    const QString nameAttribute = QStringLiteral("NAME");
    for (const auto& name : names) {
        w.startElement(kSysParam);
        w.attribute(nameAttribute, name);
        w.endElement();
    }
    return w.text();
}

void ReadLoadedRows(const xml::Document& reply, const std::function<void(TLoadedRow&)>& take)
{
    const QString valueTag = QStringLiteral("PARAM_VALUE");
    std::vector<xml::AttributeView> attributes;
    TLoadedRow r;
    for (xml::Node child = RootOf(reply).firstChild(); child; child = child.nextSibling()) {
        // Rows handed over before the bad node stay with the caller. TSysParamSession::Load
        // therefore collects into a separate TLoadedParams, and a raise here leaves the old
        // dictionary in place.
        if (!child.isElement())
            throw vcl::Exception(QStringLiteral("Ответ сервера: неожиданный узел \"%1\"").arg(child.nodeName()));
        const xml::Element e = child.toElement();
        // The reset keeps a row that lacks an attribute from inheriting the previous row's text,
        // and refills r after `take` has moved its texts away.
        r = TLoadedRow();
        // One pass over the attributes; the first of a name counts.
        bool name = false, id = false, version = false;
        e.attributeViews(attributes);
        for (const xml::AttributeView& a : attributes) {
            const QByteArrayView n(a.name.data(), a.name.size());
            if (!name && n == "NAME") {
                r.name = a.value.toString();
                name = true;
            } else if (!id && n == "ID") {
                r.id = a.value.toString();
                id = true;
            } else if (!version && n == "VERSION") {
                r.version = a.value.toString();
                version = true;
            }
        }
        r.value = Xmlutils::GetTextCDATA(e, valueTag);
        take(r);
    }
}

std::vector<TLoadedRow> LoadedRows(const xml::Document& reply)
{
    std::vector<TLoadedRow> rows;
    ReadLoadedRows(reply, [&](TLoadedRow& r) { rows.push_back(std::move(r)); });
    return rows;
}

QString SaveRequestText(const std::vector<TSaveRow>& rows)
{
    xml::Document doc;
    xml::Element root = NewRequest(doc, QStringLiteral("save"));
    for (const auto& r : rows) {
        xml::Element p = doc.createElement(kSysParam);
        p.setAttribute(QStringLiteral("SYSUSER_ID"), CommonUserId());
        p.setAttribute(QStringLiteral("NAME"), r.name);
        // An empty ID or VERSION leaves the attribute out altogether, as for a name that had no
        // entry at the load.
        if (!r.id.isEmpty())
            p.setAttribute(QStringLiteral("ID"), r.id);
        if (!r.version.isEmpty())
            p.setAttribute(QStringLiteral("VERSION"), r.version);
        xml::Element value = doc.createElement(QStringLiteral("PARAM_VALUE"));
        value.appendChild(doc.createCDATASection(r.value));
        p.appendChild(value);
        root.appendChild(p);
    }
    return doc.xml();
}

std::vector<TSavedVersion> SavedVersions(const xml::Document& reply)
{
    std::vector<TSavedVersion> result;
    // Child elements count whatever their tag, and other nodes are passed over instead of raising
    // as in a load.
    for (const xml::Element& e : RootOf(reply).childElements())
        result.push_back({e.getAttribute(QStringLiteral("NAME")), e.getAttribute(QStringLiteral("VERSION")),
            e.getAttribute(QStringLiteral("ID"))});
    return result;
}

} // namespace Orvane_Form
