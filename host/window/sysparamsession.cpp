#include "host/window/sysparamsession.h"

#include "host/window/sysparamrequests.h"
#include "platform/kernel/servintf.h"
#include "platform/rtl/classes.h"
#include "platform/runtime/xmlutils.h"

namespace Orvane_Form {

namespace {
// The lines of a page's names text as TStrings::SetText reads them, each a view into
// the text, not a copy: every page's names stay while the values are on the way.
QStringList NamesOf(const QString& text)
{
    QStringList names;
    const QChar* s = text.constData();
    vcl::ForEachTextLine(
        text, [&](qsizetype start, qsizetype length) { names.append(QString::fromRawData(s + start, length)); });
    return names;
}
} // namespace

TSessionServices KernelServices()
{
    TSessionServices s;
    s.execXML = [](const QString& r) { return Servintf::ExecXML(r); };
    s.parseResult = [](const QString& r) { return Servintf::ParseResult(r); };
    s.execDocument = [](const QString& r) { return Servintf::ExecXMLDocument(r); };
    s.toOneLine = [](const QString& v) { return Xmlutils::StrToXMLStr(v); };
    s.fromOneLine = [](const QString& v) { return Xmlutils::XMLStrToStr(v, true); };
    return s;
}

TSysParamSession::TSysParamSession(TSessionServices services) : services_(std::move(services)) { }

xml::Document TSysParamSession::Exec(const QString& request)
{
    return services_.execDocument ? services_.execDocument(request) : services_.parseResult(services_.execXML(request));
}

void TSysParamSession::Load(const std::vector<TPageLink*>& pages)
{
    // Each page's names are views into its names text, which outlives them.
    std::vector<QString> namesTexts;
    namesTexts.reserve(pages.size());
    std::vector<TPageNames> names;
    names.reserve(pages.size());
    for (TPageLink* p : pages) {
        TPageNames& page = names.emplace_back();
        page.owner = p->Owner();
        page.names = NamesOf(namesTexts.emplace_back(p->GetPropNamesStr()));
    }
    TLoadPlan plan = exchange_.PlanLoad(names);
    if (!plan.duplicated.isEmpty() && services_.showDuplicates)
        services_.showDuplicates(DuplicateNamesMessage(), plan.details);
    plan.details.clear();

    {
        // The request, the reply and its document are gone before any page is handed its
        // values: what the pages keep of them takes up the memory those held. The rows go
        // straight into the dictionary, which replaces the old one once the whole reply
        // has been read.
        const qsizetype expected = plan.names.size();
        xml::Document reply;
        {
            const QString request = LoadRequestText(plan.names);
            plan = TLoadPlan();
            reply = Exec(request);
        }
        TLoadedParams loaded(expected);
        ReadLoadedRows(reply, [&](TLoadedRow& r) {
            if (services_.toOneLine)
                r.value = services_.toOneLine(r.value);
            loaded.Add(r);
        });
        reply = xml::Document();
        exchange_.TakeLoaded(std::move(loaded));
    }

    // A page's names do not change while its values are on the way: each page gets
    // the names it claimed, without being asked again.
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i]->SetPropsStr(exchange_.PagePropsText(names[i].names));
}

void TSysParamSession::Save(const std::vector<TPageLink*>& pages, bool withRemark)
{
    std::vector<QString> props;
    props.reserve(pages.size());
    for (TPageLink* p : pages)
        props.push_back(p->GetPropsStr());
    const std::vector<TSaveRow> planned = exchange_.PlanSave(props);
    std::vector<TSaveRow> rows = planned;
    if (services_.fromOneLine)
        for (auto& r : rows)
            r.value = services_.fromOneLine(r.value);
    const QString request = SaveRequestText(rows);

    if (withRemark && services_.historyRemark)
        services_.historyRemark(false);
    try {
        const xml::Document reply = Exec(request);
        exchange_.TakeSaved(SavedVersions(reply), planned);
    } catch (...) {
        if (withRemark && services_.historyRemark)
            services_.historyRemark(true);
        throw;
    }
    if (withRemark && services_.historyRemark)
        services_.historyRemark(true);
    if (services_.refreshCache)
        services_.refreshCache();
}

} // namespace Orvane_Form
