#include "host/window/sysparamexchange.h"

#include "platform/rtl/classes.h"
#include "platform/rtl/nameindex.h"
#include "platform/rtl/sysutils.h"
#include "platform/runtime/zuutils.h"

namespace Orvane_Form {

namespace {
const QString kExpandAll = QStringLiteral("classlist.expandall");
constexpr int32_t kNoVersion = 2147483647;
} // namespace

QString DuplicateNamesMessage() { return QStringLiteral("Внимание! Обнаружены повторяющиеся SYSPARAMы."); }

bool UsableVersion(const QString& version)
{
    int32_t v = 0;
    return vcl::TryStrToInt(version, v) && v != kNoVersion;
}

TLoadPlan TSysParamExchange::PlanLoad(const std::vector<TPageNames>& pages) const
{
    TLoadPlan plan;
    qsizetype total = 0;
    for (const auto& page : pages)
        total += page.names.size();
    // A name's first claim (the page) and, once claimed again, its place in the report;
    // the later claims in catalogue order, each its name's place and its page. The names
    // are looked up where the pages hold them, not copied.
    struct TFirst {
        int page;
        int duplicate = -1;
    };
    QHash<QStringView, TFirst> first;
    first.reserve(total);
    std::vector<int> firstPage; // of each duplicated name
    std::vector<std::pair<int, int>> later;
    for (size_t p = 0; p < pages.size(); ++p) {
        for (const auto& name : pages[p].names) {
            auto it = first.find(name);
            if (it == first.end()) {
                first.emplace(name, TFirst{int(p)});
                plan.names << name;
                continue;
            }
            if (it->duplicate < 0) {
                it->duplicate = int(firstPage.size());
                firstPage.push_back(it->page);
                plan.duplicated << name;
            }
            later.push_back({it->duplicate, int(p)});
        }
    }
    if (later.empty())
        return plan;
    // The claimants of each duplicated name, the first one included, in catalogue order.
    std::vector<int> from(firstPage.size() + 1, 0);
    for (const auto& claim : later)
        ++from[size_t(claim.first) + 1];
    for (size_t d = 0; d < firstPage.size(); ++d)
        from[d + 1] += from[d];
    std::vector<int> claimants(later.size());
    {
        std::vector<int> at(from.begin(), from.end() - 1);
        for (const auto& claim : later)
            claimants[size_t(at[size_t(claim.first)]++)] = claim.second;
    }
    // The report is written straight into one text of its final size.
    const QLatin1String crlf("\r\n");
    qsizetype size = 0;
    for (size_t d = 0; d < firstPage.size(); ++d) {
        size += plan.duplicated[qsizetype(d)].size() + 32 + pages[size_t(firstPage[d])].owner.size() + 5;
        for (int c = from[d]; c < from[d + 1]; ++c)
            size += pages[size_t(claimants[size_t(c)])].owner.size() + 5;
    }
    plan.details.reserve(size);
    for (size_t d = 0; d < firstPage.size(); ++d) {
        plan.details += QLatin1String("SYSPARAM: \"");
        plan.details += plan.duplicated[qsizetype(d)];
        plan.details += QLatin1String("\" has dupes on:");
        plan.details += crlf;
        const auto claimant = [&](int page) {
            plan.details += QLatin1String("   ");
            plan.details += pages[size_t(page)].owner;
            plan.details += crlf;
        };
        claimant(firstPage[d]);
        for (int c = from[d]; c < from[d + 1]; ++c)
            claimant(claimants[size_t(c)]);
        plan.details += crlf;
    }
    return plan;
}

TLoadedParams::TLoadedParams(qsizetype expected) { list_.reserve(std::max<qsizetype>(expected, 1)); }

void TLoadedParams::Add(TLoadedRow& row)
{
    if (list_.contains(row.name))
        return;
    list_.emplace(std::move(row.name), std::move(row.id), std::move(row.version), std::move(row.value));
}

void TSysParamExchange::TakeLoaded(const std::vector<TLoadedRow>& rows)
{
    TLoadedParams loaded(qsizetype(rows.size()));
    for (TLoadedRow r : rows)
        loaded.Add(r);
    TakeLoaded(std::move(loaded));
}

void TSysParamExchange::TakeLoaded(TLoadedParams&& loaded) { FSysParamList = std::move(loaded.list_); }

void TSysParamExchange::ReadExpandAll(const QString& value)
{
    bool b = false;
    if (!vcl::TryStrToBool(value, b))
        throw vcl::EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(value));
    FExpandAll = b;
}

QString TSysParamExchange::PagePropsText(const QStringList& pageNames)
{
    bool plain = true;
    for (const auto& name : pageNames)
        plain = plain && vcl::TNameIndex::Plain(name);
    if (!plain) {
        // Names the list compares in its own ways: the list itself decides.
        Zuutils::TStringValueList values;
        for (const auto& name : pageNames) {
            auto it = FSysParamList.constFind(name);
            if (it == FSysParamList.constEnd())
                continue;
            values.SetValue(name, it->FValue);
            if (name == kExpandAll)
                ReadExpandAll(it->FValue);
        }
        return values.Text();
    }
    // The lines TStringValueList::SetValue would leave: a name alike but for ASCII
    // letter case takes the earlier line's place with its own spelling and value.
    struct TLine {
        const QString* name;
        const QString* value;
    };
    std::vector<TLine> lines;
    lines.reserve(size_t(pageNames.size()));
    vcl::TNameIndex lineOf(pageNames.size());
    qsizetype size = 0;
    for (const auto& name : pageNames) {
        auto it = FSysParamList.constFind(name);
        if (it == FSysParamList.constEnd())
            continue;
        const int at = lineOf.Insert(name, int(lines.size()));
        if (at < 0) {
            lines.push_back({&name, &it->FValue});
        } else {
            lines[size_t(at)] = {&name, &it->FValue};
        }
        if (name == kExpandAll)
            ReadExpandAll(it->FValue);
    }
    for (const TLine& l : lines)
        size += l.name->size() + l.value->size() + 3;
    QString text;
    text.reserve(size);
    for (const TLine& l : lines) {
        text += *l.name;
        text += QLatin1Char('=');
        text += *l.value;
        text += QLatin1String("\r\n");
    }
    return text;
}

TSaveRow TSysParamExchange::SaveRow(const QString& name, const QString& value) const
{
    TSaveRow row;
    row.name = name;
    row.value = value;
    auto it = FSysParamList.constFind(name);
    if (it != FSysParamList.constEnd()) {
        row.id = it->FID;
        if (UsableVersion(it->FVersion))
            row.version = it->FVersion;
    }
    return row;
}

std::vector<TSaveRow> TSysParamExchange::PlanSave(const std::vector<QString>& pagePropsTexts) const
{
    std::vector<vcl::TStringList> pages(pagePropsTexts.size());
    bool plain = true;
    qsizetype lines = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        vcl::TStringList& props = pages[p];
        props.SetText(pagePropsTexts[p]);
        lines += props.Count();
        for (int i = 0; plain && i < props.Count(); ++i)
            plain = vcl::TNameIndex::Ascii(QStringView(props[i]).left(props[i].indexOf(props.NameValueSeparator)));
    }
    std::vector<TSaveRow> rows;
    rows.reserve(size_t(lines));
    if (!plain) {
        // Names beyond ASCII: the sorted list compares them as the class library does.
        vcl::TStringList sent;
        sent.SetSorted(true);
        sent.SetCaseSensitive(false);
        for (const vcl::TStringList& props : pages)
            for (int i = 0; i < props.Count(); ++i) {
                const QString name = props.Names(i);
                if (name.isEmpty())
                    continue; // a line without "=" is no pair
                int at = 0;
                if (sent.Find(name, at))
                    continue;
                sent.Add(name);
                rows.push_back(SaveRow(name, props.Values(name)));
            }
        return rows;
    }
    // The names sent so far, ASCII letters compared without case, as the sorted list
    // compares them. The line that sends a name is its page's first line of that name
    // (an earlier one would have sent it), so its value is that line's.
    vcl::TNameIndex sent(lines);
    for (const vcl::TStringList& props : pages)
        for (int i = 0; i < props.Count(); ++i) {
            const QString& line = props[i];
            const qsizetype eq = line.indexOf(props.NameValueSeparator);
            if (eq <= 0)
                continue; // a line without "=" is no pair
            if (sent.Insert(QStringView(line).left(eq), 0) >= 0)
                continue;
            rows.push_back(SaveRow(line.left(eq), line.mid(eq + 1)));
        }
    return rows;
}

void TSysParamExchange::TakeSaved(const std::vector<TSavedVersion>& versions, const std::vector<TSaveRow>& sent)
{
    QHash<QString, const TSaveRow*> sentByName;
    for (const auto& v : versions) {
        auto it = FSysParamList.find(v.name);
        if (it != FSysParamList.end()) {
            if (UsableVersion(v.version))
                it->FVersion = v.version;
            continue;
        }
        if (v.id.isEmpty())
            continue;
        if (sentByName.isEmpty())
            for (const auto& row : sent)
                sentByName.insert(row.name, &row);
        const TSaveRow* row = sentByName.value(v.name);
        FSysParamList.insert(v.name,
            TSysParamValues(v.id, UsableVersion(v.version) ? v.version : QString(), row ? row->value : QString()));
    }
}

} // namespace Orvane_Form
