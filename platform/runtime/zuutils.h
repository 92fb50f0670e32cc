#pragma once
// Name and value lists: the Props text every page and the settings window exchange.
#include "platform/rtl/classes.h"

namespace Zuutils {

// Lines "name=value", the name being the part before the first "=". Names compare
// without letter case. Its Text() is the Props text: lines ended by carriage return
// and line feed.
class TStringValueList : public vcl::TStringList {
public:
    TStringValueList() = default;

    // Replaces the first line of that name, or appends "name=value". Unlike
    // SetValues, an empty value keeps the line ("name=").
    void SetValue(const QString& name, const QString& value);
    // Text(), for a list that is done with: the lines are given up for it and the list
    // is left empty. A long value set by SetValue (a list of thousands of rules) stays
    // where its line holds it, the other lines written around it, instead of being
    // copied once more.
    QString TakeText();
    // The value of the first line of that name; an empty text when absent.
    QString GetValue(const QString& name) const { return Values(name); }
    bool HasName(const QString& name) const { return IndexOfName(name) >= 0; }
};

} // namespace Zuutils
