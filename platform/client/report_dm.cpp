#include "platform/client/report_dm.h"

namespace Report_dm {

void TReportDM::NotifyEvent(const QString& paramName, const xml::Element& params)
{
    ++FCount;
    FValues[paramName.toLower()] = params.isNull() ? QString() : params.xml();
}

QString TReportDM::LastValue(const QString& paramName) const
{
    const auto it = FValues.find(paramName.toLower());
    return it == FValues.end() ? QString() : it->second;
}

void TReportDM::Reset()
{
    FValues.clear();
    FCount = 0;
}

TReportDM& ReportDM()
{
    static TReportDM dm;
    return dm;
}

} // namespace Report_dm
