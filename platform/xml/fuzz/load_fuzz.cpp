// Any text either fails to load softly or loads into a document whose written form
// loads again into the very same text. Each input is also tried inside an element,
// so short inputs reach the element content rules too.
#include "platform/xml/dom.h"

#include <cstdint>
#include <cstdlib>

static void check(const QString& text)
{
    xml::Document doc;
    if (!doc.loadXML(text)) {
        if (!doc.documentElement().isNull() || !doc.xml().isEmpty())
            std::abort();
        return;
    }
    const QString written = doc.xml();
    xml::Document again;
    if (!again.loadXML(written) || again.xml() != written)
        std::abort();
    // Walking and editing the loaded tree never breaks it.
    for (const xml::Element& e : doc.getElementsByTagName(QStringLiteral("*")))
        (void)e.text();
    xml::Element root = doc.documentElement();
    while (root.hasChildNodes())
        root.removeChild(root.firstChild());
    if (!root.xml().endsWith(QLatin1String("/>")))
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    check(text);
    check(QLatin1String("<r a=\"1\">") + text + QLatin1String("</r>"));
    return 0;
}
