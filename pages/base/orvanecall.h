#pragma once
// Calling a page through IOrvane from C++: each wrapper makes the call and raises the
// page's failure as com::EOleException with its message, so a caller never handles a
// BSTR or an HRESULT by hand.
#include "pages/base/orvaneintf.h"

#include <QString>

namespace Orvaneintf {

QString GetPropNamesStr(IOrvane* page);
QString GetPropsStr(IOrvane* page);
void SetPropsStr(IOrvane* page, const QString& props);
void Init(IOrvane* page, IClientObject* obj);
// The focus to the page's first control, or to its last.
void SetFirst(IOrvane* page);
void SetLast(IOrvane* page);
bool HideProp(IOrvane* page);
// The page's minimum width and height (packed by the page: width in the low 16 bits);
// false when the page does not tell.
bool ControlConstraints(IOrvane* page, int& minWidth, int& minHeight);
// Whether the page lets the user go on; `msg` is its message when it does not.
bool Validate(IOrvane* page, QString& msg);

} // namespace Orvaneintf
