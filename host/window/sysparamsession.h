#pragma once
// The settings window's load and save of every page's values: one "load" request after
// the tree is built, one "save" request on Apply and OK. The pages are reached through
// TPageLink (the window's page controls answer it through their page interface); the
// services the host provides are passed in, so the protocol runs the same over the
// real request call and over a scripted one.
#include "host/window/sysparamexchange.h"

#include "platform/xml/dom.h"

#include <functional>
#include <vector>

namespace Orvane_Form {

class TPageLink {
public:
    virtual ~TPageLink() = default;
    // "<unit> - <class>", as the duplicate report names the page.
    virtual QString Owner() const = 0;
    virtual QString GetPropNamesStr() = 0;
    virtual QString GetPropsStr() = 0;
    virtual void SetPropsStr(const QString& props) = 0;
};

struct TSessionServices {
    // The request call: request text in, reply text out; raises with the server's message.
    std::function<QString(const QString&)> execXML;
    // Reply text to a document; raises on an error reply.
    std::function<xml::Document(const QString&)> parseResult;
    // The one-line form of a value and its inverse.
    std::function<QString(const QString&)> toOneLine;
    std::function<QString(const QString&)> fromOneLine;
    // The duplicate-name dialog (message and details); the load goes on after it.
    std::function<void(const QString& message, const QString& details)> showDuplicates;
    // The change-history remark brackets of a save with unsaved changes: false before
    // the request, true after it (also when it failed).
    std::function<void(bool after)> historyRemark;
    // Refreshes the framework's cached system parameters after a save.
    std::function<void()> refreshCache;
    // The request call with its reply read as a document (raising as parseResult does),
    // in one step: the reply need not pass through a text first. Empty: parseResult of
    // execXML.
    std::function<xml::Document(const QString&)> execDocument = {};
};

// The host's own services: the request call and reply parser of the kernel, the
// one-line form of the runtime package; no duplicate dialog, remark or cache refresh
// (the window adds those of the client framework).
TSessionServices KernelServices();

class TSysParamSession {
public:
    explicit TSysParamSession(TSessionServices services);

    // Asks every page for its names, reports duplicates, loads all values in one request
    // and hands every page exactly its held names.
    void Load(const std::vector<TPageLink*>& pages);
    // Collects every page's values (a page that raises stops the save before anything
    // is sent), sends one save request and keeps the new versions. `withRemark`: there
    // are unsaved changes, so the history remark brackets the request.
    void Save(const std::vector<TPageLink*>& pages, bool withRemark);

    TSysParamExchange& Exchange() { return exchange_; }
    const TSysParamExchange& Exchange() const { return exchange_; }
    TSessionServices& Services() { return services_; }

private:
    xml::Document Exec(const QString& request);

    TSessionServices services_;
    TSysParamExchange exchange_;
};

} // namespace Orvane_Form
