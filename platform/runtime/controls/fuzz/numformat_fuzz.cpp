// The numeric edit's text rules: any stored or typed text either reads as a number or
// not, without a crash; the shown text of a number reads back to the same number and
// shows the same again.
#include "platform/runtime/controls/zunumformat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Zunumedit::TZuNumFormat f;
    f.Type = Zunumedit::TZuNumDataType(data[0] % 3);
    f.Digits = (data[0] >> 2) % 6;
    f.Thousands = (data[0] >> 5) & 1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const std::optional<QString> shown = f.Normalize(text);
    if (!shown)
        return 0;
    const std::optional<QString> again = f.Normalize(*shown);
    if (!again || *again != *shown)
        std::abort();
    if (f.Type != Zunumedit::TZuNumDataType::ndtFloat && f.ParseInteger(*shown) != f.ParseInteger(text))
        std::abort();
    return 0;
}
