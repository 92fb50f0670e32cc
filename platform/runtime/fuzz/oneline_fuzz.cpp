// The one-line form: no line break remains and the inverse gives back exactly the
// text, whatever it holds; the inverse never fails on any text either.
#include "platform/runtime/xmlutils.h"

#include <cstdint>
#include <cstdlib>

static QString squeeze(QString s)
{
    s.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return s;
}

static QString shape(const xml::Document& doc)
{
    QString out;
    for (const xml::Element& e : doc.getElementsByTagName(QStringLiteral("*"))) {
        out += QLatin1Char('<') + e.tagName();
        for (const auto& a : e.attributes())
            out += QLatin1Char(' ') + a.name + QLatin1Char('=') + squeeze(a.value);
        out += QLatin1Char('>');
    }
    return out + squeeze(doc.documentElement().text());
}

// A line break inside markup (between a tag's name and its attributes, say) is white
// space to an XML reader, but its one-line reference is not allowed there: the one-line
// form is reversible text, not always a document. Only breaks in text and attribute
// values keep the document's meaning.
static bool breaksOnlyInTextOrValues(const QString& text)
{
    bool inTag = false;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (inTag) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\''))
                quote = c;
            else if (c == QLatin1Char('>'))
                inTag = false;
            else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                return false;
        } else if (c == QLatin1Char('<')) {
            inTag = true;
        }
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString oneLine = Xmlutils::StrToXMLStr(text);
    if (oneLine.contains(QLatin1Char('\r')) || oneLine.contains(QLatin1Char('\n')))
        std::abort();
    if (Xmlutils::XMLStrToStr(oneLine, true) != text)
        std::abort();
    // Read as an XML value, the one-line form means what the text meant: the same
    // elements, attributes and text, up to white space (an XML reader folds raw line
    // breaks of attribute values and drops blank text between elements). Inside a
    // CDATA section a reference is plain text, so such values are left out here, and
    // so are breaks inside markup (above).
    xml::Document before;
    if (!text.contains(QLatin1String("<![CDATA[")) && breaksOnlyInTextOrValues(text) && before.loadXML(text)) {
        xml::Document after;
        if (!after.loadXML(oneLine) || shape(before) != shape(after))
            std::abort();
    }
    (void)Xmlutils::XMLStrToStr(text, true);
    return 0;
}
