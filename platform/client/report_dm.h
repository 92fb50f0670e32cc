#pragma once
// The report data module: the framework's reports read their settings from it. A
// window that saves a report parameter of the signed-in user (his own value or the
// common one) tells it the new value, so reports opened afterwards use it without
// asking the server again.
#include "platform/xml/dom.h"

#include <QString>
#include <map>

namespace Report_dm {

class TReportDM {
public:
    // The value of a report parameter changed for the signed-in user: params is its
    // "PARAMS" element. The module keeps a copy of its text.
    void NotifyEvent(const QString& paramName, const xml::Element& params);
    // The last value notified for the parameter (letter case ignored), empty when none.
    QString LastValue(const QString& paramName) const;
    // How many notifications arrived.
    int NotifyCount() const { return FCount; }
    // Forgets every value (a new sign-in).
    void Reset();

private:
    std::map<QString, QString> FValues; // by lower-case name
    int FCount = 0;
};

// The module of the process.
TReportDM& ReportDM();

} // namespace Report_dm
