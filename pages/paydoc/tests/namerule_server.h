#pragma once
// The server as the naming rule pages and editors meet it: reference lists from rows a
// test gives (filtered by nothing), field names of every document class, and a record
// of every request. Caches of reference rows and data modules start and end empty.
#include "pages/base/testing/pagekit.h"

#include "platform/client/refdata.h"
#include "platform/client/std_dm.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/expense_dm.h"
#include "platform/kernel/servintf.h"
#include "platform/rtl/sysutils.h"
#include "platform/xml/dom.h"

#include <QStringList>
#include <initializer_list>
#include <map>
#include <span>

namespace nameruletest {

// A naming rule test says `using namespace nameruletest;` and has the page-test kit,
// Q and the helpers below.
using namespace Pagetesting;
inline QString Q(const char* s) { return QString::fromUtf8(s); }

using TAttrs = std::initializer_list<std::pair<const char*, const char*>>;

// A rule element of the given attributes.
inline xml::Element Element(xml::Document& doc, TAttrs attrs)
{
    xml::Element e = doc.createElement(QStringLiteral("rule"));
    for (const auto& [n, v] : attrs)
        e.setAttribute(QString::fromLatin1(n), QString::fromUtf8(v));
    return e;
}

// What a list page says to a rule taken in as a new row: empty when taken, else the
// message of its refusal.
template <class Host> QString Take(Host& host, TAttrs attrs)
{
    xml::Document doc;
    try {
        host.page->fr_Rules_->StoreRow(Element(doc, attrs), -1);
        return QString();
    } catch (const vcl::Exception& e) {
        return e.Message();
    }
}

struct TServer {
    // Reference name -> rows, each "NAME=value" pairs.
    std::map<QString, std::vector<std::vector<std::pair<QString, QString>>>> refs;
    QStringList requests;
    Servintf::ScopedTransport transport{[this](const QString& r) { return Answer(r); }};

    TServer()
    {
        refs[QStringLiteral("ORGACCOUNT")]
            = {{{"ID", "101"}, {"ACCOUNT_NUMBER", "03231643466010004800"}, {"ACCTYPE", "9"}, {"ORG_ID", "1"}},
                {{"ID", "104"}, {"ACCOUNT_NUMBER", "20483010020"}, {"ACCTYPE", "5"}, {"ORG_ID", "4"}},
                {{"ID", "106"}, {"ACCOUNT_NUMBER", "40702810400000012345"}, {"ACCTYPE", "2"}, {"ORG_ID", "6"}}};
        refs[QStringLiteral("ORGACCTYPE")] = {{{"ID", "1"}, {"CAPTION", "Лицевой счет получателя"}},
            {{"ID", "2"}, {"CAPTION", "Расчетный счет"}}, {{"ID", "5"}, {"CAPTION", "Лицевой счет БУ"}}};
        refs[QStringLiteral("BUDGET")]
            = {{{"ID", "1"}, {"CAPTION", "Бюджет"}, {"FO_ORG_ID", "7"}}, {{"ID", "2"}, {"CAPTION", "Бюджет 2"}}};
        ResetCaches();
    }
    ~TServer() { ResetCaches(); }

    static void ResetCaches()
    {
        Refdata::Invalidate();
        Std_dm::StdDM().Reset();
        Expense_dm::ResetExpenseDM();
    }

    // The requests whose text holds this piece.
    QStringList With(const QString& piece) const { return requests.filter(piece); }

    QString Answer(const QString& request)
    {
        requests << request;
        xml::Document doc;
        doc.loadXML(request);
        const xml::Element root = doc.documentElement();
        if (root.tagName() == QLatin1String("DOCUMENT")) {
            const QString cls = root.getAttribute(QStringLiteral("class"));
            return QStringLiteral("<DOCUMENT action=\"get_description\"><DESCRIPTION><FIELD NAME=\"F%1\"/>"
                                  "<FIELD NAME=\"NAME\"/></DESCRIPTION></DOCUMENT>")
                .arg(cls);
        }
        const QString ref = root.getAttribute(QStringLiteral("ref_name"));
        xml::Document out;
        xml::Element reply = out.createElement(QStringLiteral("REFERENCE"));
        out.appendChild(reply);
        for (const auto& row : refs[ref]) {
            xml::Element e = out.createElement(ref);
            for (const auto& [n, v] : row)
                e.setAttribute(n, v);
            reply.appendChild(e);
        }
        return out.xml();
    }
};

// A rule taken into a fresh list page of class T that holds `stored`, and what the
// page must say to it (empty: taken), one case a line.
struct TTakeCase {
    const char* name;
    TAttrs rule;
    const char* message;
};
template <class T> void ExpectTakes(const char* stored, std::span<const TTakeCase> cases)
{
    for (const TTakeCase& c : cases) {
        TServer server;
        TPageHost<T> host;
        host.SetProps(Q(stored));
        EXPECT_EQ(Take(host, c.rule), Q(c.message)) << c.name;
    }
}

// A rule editor F over the server, initialised under its object name: rules loaded
// from attributes, saved into new elements, and what its Validate refuses.
template <class F> struct TRuleEditor {
    TServer server;
    F form{nullptr};
    xml::Document doc;
    explicit TRuleEditor(const QString& objectName, const QString& params = QString())
    {
        form.Init(objectName, nullptr, params);
    }
    void Load(TAttrs attrs) { form.XMLToForm(Element(doc, attrs)); }
    xml::Element Save()
    {
        xml::Element out = Element(doc, {});
        form.FormToXML(out);
        return out;
    }
    // A refusal of Validate, empty when it passes.
    QString Refusal()
    {
        try {
            form.Validate();
            return QString();
        } catch (const vcl::Exception& e) {
            return e.Message();
        }
    }
};

} // namespace nameruletest
