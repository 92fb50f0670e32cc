#include "platform/runtime/zuutils.h"

namespace Zuutils {

void TStringValueList::SetValue(const QString& name, const QString& value)
{
    const QString line = name + NameValueSeparator + value;
    const int i = IndexOfName(name);
    if (i >= 0)
        Put(i, line);
    else
        Add(line);
}

} // namespace Zuutils
