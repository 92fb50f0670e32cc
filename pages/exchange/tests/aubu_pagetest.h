#pragma once
// Loading and saving a page the way the settings window does: a props text in, the
// saved name=value lines out.
#include "pages/base/StdOrvane_Form.h"
#include "platform/runtime/zuutils.h"

#include <QString>
#include <initializer_list>
#include <utility>

namespace aubutest {

using TProps = std::initializer_list<std::pair<const char*, const char*>>;

inline QString PropsText(TProps props)
{
    QString text;
    for (const auto& [n, v] : props)
        text += QString::fromUtf8(n) + QLatin1Char('=') + QString::fromUtf8(v) + QStringLiteral("\r\n");
    return text;
}

inline void Load(TStdOrvaneForm& page, TProps props) { page.SetPropsStr(PropsText(props)); }

inline Zuutils::TStringValueList Saved(TStdOrvaneForm& page)
{
    Zuutils::TStringValueList saved;
    saved.SetText(page.GetPropsStr());
    return saved;
}

inline QString Validation(TStdOrvaneForm& page)
{
    QString msg;
    return page.Validate(msg) ? QString() : msg;
}

} // namespace aubutest
