// Any text either fails to load softly or loads into a document whose written form
// loads again into the very same text. Each input is also tried inside an element,
// so short inputs reach the element content rules too.
#include "platform/xml/dom.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

// Reading the elements named "a" while the text is checked gives what loading and then
// listing them gives.
static void checkVisiting(const QString& text, const xml::Document& loaded, bool ok)
{
    xml::Document visited;
    QStringList got;
    const bool visitedOk = visited.loadXMLVisiting(
        text, QStringLiteral("a"), [&](const xml::Element& e, const std::vector<xml::AttributeView>& attributes) {
            if (attributes.size() != e.attributes().size())
                std::abort();
            got << e.xml();
        });
    if (visitedOk != ok || visited.xml() != loaded.xml() || visited.parseError() != loaded.parseError())
        std::abort();
    if (!ok)
        return;
    QStringList want;
    for (const xml::Element& e : loaded.getElementsByTagName(QStringLiteral("a")))
        want << e.xml();
    if (got != want)
        std::abort();
}

static void check(const QString& text)
{
    xml::Document doc;
    const bool ok = doc.loadXML(text);
    checkVisiting(text, doc, ok);
    if (!ok) {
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
