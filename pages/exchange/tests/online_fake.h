/*
 * Answers the client's XML requests from memory, so that setup windows and pages can be tested
 * without a real server. A request enters FakeServer::Exchange, which logs it, parses it and picks
 * a reply by root tag, reference name and action. Saved parameters go through Put into the same
 * map that the next list reads, so a save followed by a reload shows the new values and versions.
 * OnlineFixture swaps the fake in before each test and puts the former transport back afterwards.
 * It resets the shared data modules both times, since they outlive a single test.
 */
#pragma once
// A scripted server for the online exchange tests: the "SYSPARAM" rows the host's
// cache lists (with ids and versions), the references the windows look budgets, sites,
// classes and code masks up in, the signed-in administrator, and every save request
// kept as sent. Installed as the request call's transport for the life of the fixture.
#include "pages/exchange/OnlineBuSetup_Form.h"
#include "pages/exchange/OnlineSetupEditor_Form.h"
#include "pages/exchange/OnlineSetup_Form.h"
#include "platform/client/std_dm.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/budgetcodeutils.h"
#include "platform/domain/expense_dm.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/kernel/servintf.h"
#include "platform/xml/dom.h"
#include "tests/support/dialog_recorder.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace onlinetest {

// An id of 0 marks a parameter that has not been stored yet, and Put relies on this to tell a new
// one from a change.
struct Param {
    qint64 id = 0;
    qint64 version = 1;
    QString value;
};

class FakeServer : public Servintf::ITransport {
public:
    // The map is sorted by key, so parameters are listed by name and not in the order they were
    // stored.
    QMap<QString, Param> params;
    // Reference name -> rows, each a list of (field, value) with ID first.
    QMap<QString, std::vector<std::vector<std::pair<QString, QString>>>> refs;
    // Refused saves are kept here too, because the request is added before the refusal is decided.
    QStringList saves;
    QStringList requests;
    // The next save is refused with this message.
    QString refuseSave;
    // Parameter ids start at 1000, well above the budget, class and site ids the fixture sets up,
    // so a mix-up of the two shows in a test.
    qint64 nextId = 1000;

    // The first Put of a name gives it the next id and version 1. A second one keeps the id and
    // raises the version to 2, even when the value is the same.
    void Put(const QString& name, const QString& value)
    {
        Param& p = params[name];
        if (p.id == 0)
            p.id = nextId++;
        else
            ++p.version;
        p.value = value;
    }
    // Rows are appended without a check for duplicates, so calling this twice with one id lists
    // that budget twice. An empty mask means the budget has no KCSR mask of its own.
    void Budget(qint64 id, const QString& kcsrMask = QString(), const QString& accessMode = QStringLiteral("3"))
    {
        refs[QStringLiteral("BUDGET")].push_back({{QStringLiteral("ID"), QString::number(id)},
            {QStringLiteral("CAPTION"), QStringLiteral("Бюджет %1").arg(id)},
            {QStringLiteral("ACCESS_MODE"), accessMode}, {QStringLiteral("KCSR_MASK"), kcsrMask}});
    }

    // The order of the branches matters. A session request is known by its tag alone, and SYSPARAM
    // has to be handled before the general list branch, which would look for it in refs and return
    // an empty list.
    QString Exchange(const QString& request) override
    {
        // Logged before anything is decided, so requests answered with an error are kept as well.
        requests << request;
        xml::Document doc;
        doc.loadXML(request);
        const xml::Element root = doc.documentElement();
        const QString action = root.getAttribute(QStringLiteral("action"));
        if (root.tagName() == QLatin1String("SESSION"))
            return QStringLiteral("<SYSUSER ID=\"1\" LOGIN=\"demo\" CAPTION=\"Администратор\" IS_ADMIN=\"1\"/>");
        const QString ref = root.getAttribute(QStringLiteral("ref_name"));
        if (ref == QLatin1String("SYSPARAM") && action == QLatin1String("list")) {
            // The value is filled in last because chained arg calls would replace a "%1" inside
            // text inserted earlier. CDATA lets it hold characters such as "<" and "&".
            QString out = QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"list\">");
            for (auto it = params.constBegin(); it != params.constEnd(); ++it)
                out += QStringLiteral("<SYSPARAM NAME=\"%1\" ID=\"%2\" VERSION=\"%3\" SYSUSER_ID=\"-99999\">"
                                      "<PARAM_VALUE><![CDATA[%4]]></PARAM_VALUE></SYSPARAM>")
                           .arg(it.key())
                           .arg(it->id)
                           .arg(it->version)
                           .arg(it->value);
            return out + QStringLiteral("</REFERENCE>");
        }
        if (ref == QLatin1String("SYSPARAM") && action == QLatin1String("save")) {
            saves << request;
            if (!refuseSave.isEmpty()) {
                // Taking the message also clears it, so one refusal is used up by one save and a
                // retry succeeds. The return comes before the loop, so a refused save changes no
                // value and no version.
                const QString m = std::exchange(refuseSave, QString());
                return QStringLiteral("<ERROR code=\"conflict\" message=\"%1\"/>").arg(m);
            }
            QString out = QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"save\">");
            // The versions sent by the client are not compared with the stored ones; a conflict
            // occurs only when a test sets refuseSave. The reply carries the new ids and versions
            // but no values.
            for (const xml::Element& e : root.childElements()) {
                const QString name = e.getAttribute(QStringLiteral("NAME"));
                Put(name, e.firstChildElement(QStringLiteral("PARAM_VALUE")).text());
                out += QStringLiteral("<SYSPARAM NAME=\"%1\" ID=\"%2\" VERSION=\"%3\" SYSUSER_ID=\"-99999\"/>")
                           .arg(name)
                           .arg(params[name].id)
                           .arg(params[name].version);
            }
            return out + QStringLiteral("</REFERENCE>");
        }
        if (action == QLatin1String("list")) {
            QString out = QStringLiteral("<REFERENCE ref_name=\"%1\" action=\"list\">").arg(ref);
            // All rows of the reference are returned, whatever filter the request carries. An
            // unknown reference gives an empty list, not an error.
            for (const auto& row : refs.value(ref)) {
                xml::Document d;
                xml::Element e = d.createElement(ref);
                for (const auto& [field, value] : row)
                    e.setAttribute(field, value);
                out += e.xml();
            }
            return out + QStringLiteral("</REFERENCE>");
        }
        return QStringLiteral("<ERROR code=\"unknown_request\" message=\"Запрос не поддерживается\"/>");
    }
};

// The fake installed, the process's data modules forgotten before and after.
class OnlineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The former transport has to be read before the fake replaces it, or TearDown would put
        // the fake back. The modules are reset once the fake is in place, so that what they load
        // next comes from it.
        server = std::make_shared<FakeServer>();
        previous = Servintf::GetTransport();
        Servintf::SetTransport(server);
        ResetModules();
        orvtest::dialogs().Clear();
        // The KCSR mask has ten positions. That is the length the editors require for a budget
        // without a mask of its own.
        server->refs[QStringLiteral("CODETYPE")]
            = {{{QStringLiteral("ID"), QStringLiteral("2")}, {QStringLiteral("NAME"), QStringLiteral("KCSR")},
                   {QStringLiteral("CAPTION"), QStringLiteral("Целевая статья расходов")},
                   {QStringLiteral("MASK"), QStringLiteral("0000000000")}},
                {{QStringLiteral("ID"), QStringLiteral("7")}, {QStringLiteral("NAME"), QStringLiteral("KDE")},
                    {QStringLiteral("CAPTION"), QStringLiteral("Дополнительный экономический код")},
                    {QStringLiteral("MASK"), QStringLiteral("000")}}};
        server->refs[QStringLiteral("DOCUMENTCLASS")]
            = {{{QStringLiteral("ID"), QStringLiteral("163")},
                   {QStringLiteral("CAPTION"), QStringLiteral("Бюджетная заявка на изменение ассигнований")}},
                {{QStringLiteral("ID"), QStringLiteral("164")},
                    {QStringLiteral("CAPTION"), QStringLiteral("Справка об изменении бюджетных назначений")}}};
        server->refs[QStringLiteral("MSGSITE")] = {{{QStringLiteral("ID"), QStringLiteral("3")},
            {QStringLiteral("CAPTION"), QStringLiteral("Система планирования")}}};
        for (qint64 id : {1, 2, 5, 8, 9, 11, 25})
            server->Budget(id);
        // Only this budget has its own KCSR mask, with 2 + 1 + 2 + 2 = 7 positions. It is added
        // last, so the list the server sends is not in id order.
        server->Budget(17, QStringLiteral("00.0.00.00"));
    }
    void TearDown() override
    {
        // The transport goes back first and the modules are reset after it, so no data of the fake
        // reaches the next test.
        Servintf::SetTransport(previous);
        ResetModules();
    }
    static void ResetModules()
    {
        Sys_dm::SysDM().Reset();
        Std_dm::StdDM().Reset();
        Expense_dm::ResetExpenseDM();
    }

    // A window of the edition over the fake, loaded as showing it loads it.
    template <class TWindow> std::unique_ptr<TWindow> Open()
    {
        // No window is shown in a test, so the load that showing would trigger is called here. The
        // caller owns the window.
        auto form = std::make_unique<TWindow>(nullptr);
        form->LoadSetups();
        return form;
    }

    // The budget ids of the rows shown, in order.
    static QStringList Shown(TOnlineSetupCustomForm& form)
    {
        // Rows are counted in the dataset and turned into store rows one by one, since the
        // displayed order may differ from the order in the store.
        QStringList ids;
        Ndataset::TNDataSet& ds = form.cds_OnlineSetup_;
        for (int i = 0; i < ds.RecordCount(); ++i)
            ids << form.str_OnlineSetup.GetFieldText(ds.StoreRowAt(i), QStringLiteral("BUDGET_ID"));
        return ids;
    }
    // A field of the row of a budget ("" when the budget has no row, "<null>" for null).
    static QString Field(TOnlineSetupCustomForm& form, qint64 budget, const QString& field)
    {
        // Searches the store itself and not the displayed rows, and returns the first row that has
        // this budget.
        Ndatastore::TNDataStore& s = form.str_OnlineSetup;
        for (int r = 0; r < s.GetRecordCount(); ++r)
            if (s.GetValue(r, QStringLiteral("BUDGET_ID")).toLongLong() == budget)
                return s.IsNull(r, s.GetFieldIndex(field)) ? QStringLiteral("<null>") : s.GetFieldText(r, field);
        return {};
    }
    // NAME=value of every record of a save request, in order; ID and VERSION follow in
    // brackets when the record carries them.
    static QStringList Records(const QString& request, bool withVersions = false)
    {
        // A record of an existing parameter reads like "bu.online_mode.17=1 [1000/1]". One sent
        // without an ID gets no brackets even when versions are asked for, so new and changed
        // parameters can be told apart.
        QStringList out;
        xml::Document doc;
        doc.loadXML(request);
        for (const xml::Element& e : doc.documentElement().childElements()) {
            QString line = e.getAttribute(QStringLiteral("NAME")) + QLatin1Char('=')
                + e.firstChildElement(QStringLiteral("PARAM_VALUE")).text();
            if (withVersions && e.hasAttribute(QStringLiteral("ID")))
                line += QStringLiteral(" [%1/%2]")
                            .arg(e.getAttribute(QStringLiteral("ID")), e.getAttribute(QStringLiteral("VERSION")));
            out << line;
        }
        return out;
    }

    // Kept under its own type so that tests can script it and read its logs while the request call
    // holds it as a transport.
    std::shared_ptr<FakeServer> server;
    std::shared_ptr<Servintf::ITransport> previous;
};

} // namespace onlinetest
