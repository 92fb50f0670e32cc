// The mask rule list as stored: any text reads, both checks answer, and what a save
// writes reads back into the same controls, so a second save writes the same text.
#include "pages/paydoc/OutPayOrderQueue_Rules.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace OutPayOrderQueue_Form;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    for (bool box : {false, true}) {
        const TQueueRuleState read = ReadQueueRule(text, box);
        (void)CheckQueueRule(read.number, read.exceptions, read.fromSource, TQueueFormat::WithIP);
        const QString once = WriteQueueRule(read);
        const QString twice = WriteQueueRule(ReadQueueRule(once, box));
        if (WriteQueueRule(ReadQueueRule(twice, box)) != twice)
            std::abort();

        const QString saved = WriteBankOperRule(ReadBankOperRule(text, box));
        if (WriteBankOperRule(ReadBankOperRule(saved, box)) != saved)
            std::abort();
    }
    return 0;
}
