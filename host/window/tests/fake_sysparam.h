#pragma once
// A scripted "SYSPARAM" reference for the window's tests: rows with ids and versions,
// load and save as the server answers them, every request kept.
#include "host/window/sysparamsession.h"

#include "platform/rtl/sysutils.h"
#include "platform/xml/dom.h"

#include <QMap>
#include <QStringList>

#include <functional>

namespace orvtest {

struct FakeRow {
    QString id, version, value;
};

class FakeSysParam {
public:
    QMap<QString, FakeRow> rows;
    QStringList requests;
    int nextId = 100;
    // Set to make the next save fail with this message.
    QString failSave;
    // Extra rows appended to every load reply (repeated names, odd versions).
    QString extraLoadReply;

    QString Exec(const QString& request)
    {
        requests << request;
        xml::Document doc;
        if (!doc.loadXML(request))
            throw vcl::Exception(QStringLiteral("bad request"));
        const xml::Element root = doc.documentElement();
        const QString action = root.getAttribute("action");
        xml::Document reply;
        xml::Element out = reply.createElement("SYSPARAMS");
        reply.appendChild(out);
        if (action == "load" || action == "read") {
            QStringList names;
            if (action == "read")
                names << root.getAttribute("NAME");
            for (const auto& e : root.childElements())
                names << e.getAttribute("NAME");
            QString inner;
            for (const auto& n : names) {
                if (!rows.contains(n))
                    continue;
                xml::Element r = reply.createElement("SYSPARAM");
                r.setAttribute("NAME", n);
                r.setAttribute("ID", rows[n].id);
                r.setAttribute("VERSION", rows[n].version);
                xml::Element v = reply.createElement("PARAM_VALUE");
                v.appendChild(reply.createCDATASection(rows[n].value));
                r.appendChild(v);
                if (action == "read")
                    return r.xml();
                inner += r.xml();
            }
            return "<SYSPARAMS>" + inner + extraLoadReply + "</SYSPARAMS>";
        }
        if (action == "save") {
            if (!failSave.isEmpty()) {
                const QString m = failSave;
                failSave.clear();
                throw vcl::Exception(m);
            }
            // As the server: a row sent without ID whose name is held was made by someone
            // else since the load; nothing of the save is kept then.
            for (const auto& e : root.childElements())
                if (!e.hasAttribute("ID") && rows.contains(e.getAttribute("NAME")))
                    throw vcl::Exception(
                        QStringLiteral("Параметр \"%1\" создан другим пользователем").arg(e.getAttribute("NAME")));
            for (const auto& e : root.childElements()) {
                const QString n = e.getAttribute("NAME");
                FakeRow& row = rows[n];
                if (row.id.isEmpty())
                    row.id = QString::number(nextId++);
                row.version = QString::number(vcl::StrToInt64Def(row.version, 0) % 2147483647 + 1);
                row.value = e.firstChildElement("PARAM_VALUE").text();
                xml::Element r = reply.createElement("SYSPARAM");
                r.setAttribute("NAME", n);
                r.setAttribute("ID", row.id);
                r.setAttribute("VERSION", row.version);
                out.appendChild(r);
            }
            return out.xml();
        }
        return out.xml();
    }
};

// A page that owns a fixed list of names and keeps what it was given.
class FakePage : public Orvane_Form::TPageLink {
public:
    FakePage(QString owner, QStringList names) : owner_(std::move(owner)), names_(std::move(names)) { }
    QString Owner() const override { return owner_; }
    QString GetPropNamesStr() override { return names_.isEmpty() ? QString() : names_.join("\r\n") + "\r\n"; }
    QString GetPropsStr() override
    {
        if (!refuse.isEmpty())
            throw vcl::Exception(refuse);
        return props;
    }
    void SetPropsStr(const QString& p) override
    {
        received = p;
        props = p;
    }
    QString received;
    QString props;
    QString refuse;

private:
    QString owner_;
    QStringList names_;
};

inline xml::Document ParseOrRaise(const QString& text)
{
    xml::Document d;
    if (!d.loadXML(text))
        throw vcl::Exception(QStringLiteral("Ответ сервера не является XML"));
    return d;
}

} // namespace orvtest
