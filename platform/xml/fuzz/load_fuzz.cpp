// Any text either fails to load softly or loads into a document whose written form
// loads again into the very same text.
#include "platform/xml/dom.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    xml::Document doc;
    if (!doc.loadXML(text)) {
        if (!doc.documentElement().isNull() || !doc.xml().isEmpty())
            std::abort();
        return 0;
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
    if (root.xml() != QLatin1Char('<') + root.tagName() + QLatin1String("/>") &&
        !root.attributes().size())
        std::abort();
    return 0;
}
