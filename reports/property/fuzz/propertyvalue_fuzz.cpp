// Stored report property and report parameter values: whatever a row holds, the lists
// read it without failing, name an editor, and a text saved in the flat form reads back
// as the same text.
#include "reports/property/ReportPropertyValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));

    const ReportPropertyValue::TListValue v = ReportPropertyValue::ListValue(text);
    if (v.ClientObject.trimmed().isEmpty())
        std::abort();
    (void)ReportPropertyValue::ParamListText(text);
    (void)ReportPropertyValue::ReadsAsTrue(text);
    const QString number = ReportPropertyValue::IntegerListText(text);
    if (number.isEmpty() || number.contains(QLatin1Char('.')))
        std::abort();

    // (A text of blanks only reads back empty: the reader drops white space alone.)
    bool printable = !text.trimmed().isEmpty();
    for (QChar c : text)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            printable = false;
    if (printable) {
        xml::Document doc;
        if (!doc.loadXML(QStringLiteral("<DATA>") + ReportPropertyValue::EscapeText(text) + QStringLiteral("</DATA>")))
            std::abort();
        if (doc.documentElement().text() != text)
            std::abort();
    }
    return 0;
}
