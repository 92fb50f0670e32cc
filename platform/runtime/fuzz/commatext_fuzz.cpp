// Comma text and delimited text: any text reads into some list without a crash, and
// writing that list and reading it back gives the same list.
#include "platform/rtl/classes.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    // The first bytes choose the delimiter, the quote character and strictness;
    // both characters are printable, not blank and different.
    const QChar delimiter = QLatin1Char(char(0x21 + data[0] % 94));
    const QChar quote = QLatin1Char(char(0x21 + data[1] % 94));
    const bool strict = data[2] & 1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));

    vcl::TStringList comma;
    comma.SetCommaText(text);
    vcl::TStringList commaBack;
    commaBack.SetCommaText(comma.CommaText());
    if (commaBack.ToStringList() != comma.ToStringList())
        std::abort();

    if (delimiter == quote)
        return 0;
    vcl::TStringList list;
    list.Delimiter = delimiter;
    list.QuoteChar = quote;
    list.StrictDelimiter = strict;
    list.SetDelimitedText(text);
    vcl::TStringList back;
    back.Delimiter = delimiter;
    back.QuoteChar = quote;
    back.StrictDelimiter = strict;
    back.SetDelimitedText(list.DelimitedText());
    if (back.ToStringList() != list.ToStringList())
        std::abort();

    // Name and value access never fails on what was read.
    for (int i = 0; i < list.Count(); ++i)
        (void)list.Values(list.Names(i));
    return 0;
}
