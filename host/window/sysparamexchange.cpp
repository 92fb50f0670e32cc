#include "host/window/sysparamexchange.h"

#include "platform/rtl/classes.h"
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
    QHash<QString, QStringList> claims; // name -> claimants, in catalogue order
    for (const auto& page : pages) {
        for (const auto& name : page.names) {
            auto it = claims.find(name);
            if (it == claims.end()) {
                claims.insert(name, QStringList{page.owner});
                plan.names << name;
            } else {
                it->append(page.owner);
                if (!plan.duplicated.contains(name))
                    plan.duplicated << name;
            }
        }
    }
    const QString crlf = QStringLiteral("\r\n");
    for (const auto& name : plan.duplicated) {
        plan.details += QStringLiteral("SYSPARAM: \"") + name + QStringLiteral("\" has dupes on:") + crlf;
        for (const auto& owner : claims.value(name))
            plan.details += QStringLiteral("   ") + owner + crlf;
        plan.details += crlf;
    }
    return plan;
}

void TSysParamExchange::TakeLoaded(const std::vector<TLoadedRow>& rows)
{
    FSysParamList.clear();
    FSysParamList.reserve(1000);
    for (const auto& r : rows)
        if (!FSysParamList.contains(r.name))
            FSysParamList.insert(r.name, TSysParamValues(r.id, r.version, r.value));
}

QString TSysParamExchange::PagePropsText(const QStringList& pageNames)
{
    Zuutils::TStringValueList values;
    for (const auto& name : pageNames) {
        auto it = FSysParamList.constFind(name);
        if (it == FSysParamList.constEnd())
            continue;
        values.SetValue(name, it->FValue);
        if (name == kExpandAll) {
            bool b = false;
            if (!vcl::TryStrToBool(it->FValue, b))
                throw vcl::EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(it->FValue));
            FExpandAll = b;
        }
    }
    return values.Text();
}

std::vector<TSaveRow> TSysParamExchange::PlanSave(const std::vector<QString>& pagePropsTexts) const
{
    std::vector<TSaveRow> rows;
    vcl::TStringList sent;
    sent.SetSorted(true);
    sent.SetCaseSensitive(false);
    for (const auto& text : pagePropsTexts) {
        vcl::TStringList props;
        props.SetText(text);
        for (int i = 0; i < props.Count(); ++i) {
            const QString name = props.Names(i);
            if (name.isEmpty())
                continue; // a line without "=" is no pair
            int at = 0;
            if (sent.Find(name, at))
                continue;
            sent.Add(name);
            TSaveRow row;
            row.name = name;
            row.value = props.Values(name);
            auto it = FSysParamList.constFind(name);
            if (it != FSysParamList.constEnd()) {
                row.id = it->FID;
                if (UsableVersion(it->FVersion))
                    row.version = it->FVersion;
            }
            rows.push_back(std::move(row));
        }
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
