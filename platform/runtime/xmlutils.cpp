/*
 * Folds line breaks in a text into character references and restores them, and wraps the document
 * object model in short calls that read, build and lay out XML. StrToXMLStr and XMLStrToStr are a
 * pair and must change together: both find references through lineBreakReference, and one adds the
 * leading zero that the other takes away. The XML calls share no state; they work on the nodes
 * passed in or on a document made for that call.
 */
#include "platform/runtime/xmlutils.h"

#include "platform/rtl/sysutils.h"

namespace Xmlutils {

namespace {

// At text[i] == '&': the length of a reference "&#" zeros ("13" | "10") ";" starting
// there, with the number of its leading zeros; 0 when there is none.
int lineBreakReference(const QString& text, qsizetype i, int& zeros)
{
    const qsizetype n = text.size();
    qsizetype j = i + 1;
    if (j >= n || text[j] != QLatin1Char('#'))
        return 0;
    ++j;
    // Written only once "#" has been seen, so callers start their own count at 0.
    zeros = 0;
    while (j < n && text[j] == QLatin1Char('0')) {
        ++zeros;
        ++j;
    }
    // The test of j + 2 comes first and keeps the two reads after it inside the text. "&#0013;" at
    // 0 leaves zeros at 2 and j at 4 and answers 7; "&#130;" has a "0" where the ";" must be and
    // answers 0.
    if (j + 2 >= n || text[j] != QLatin1Char('1')
        || (text[j + 1] != QLatin1Char('3') && text[j + 1] != QLatin1Char('0')) || text[j + 2] != QLatin1Char(';'))
        return 0;
    return int(j + 3 - i);
}

// Whether a text has nothing the one-line form changes: no line break, no "&" (a text
// of its own, not a view of another's, so that handing it back keeps nothing alive).
bool OneLineAlready(const QString& text, bool lineBreaks)
{
    if (text.isEmpty() || !text.data_ptr().isMutable())
        return false;
    for (const QChar c : text)
        if (c == QLatin1Char('&') || (lineBreaks && (c == QLatin1Char('\r') || c == QLatin1Char('\n'))))
            return false;
    return true;
}

} // namespace

QString StrToXMLStr(const QString& text)
{
    // Most values are one line without "&": they stay as they are, not copied.
    if (OneLineAlready(text, true))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            out += QLatin1String("&#13;");
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1String("&#10;");
        } else if (c == QLatin1Char('&')) {
            int zeros = 0;
            const int len = lineBreakReference(text, i, zeros);
            if (len > 0) {
                // The added zero marks a reference that was in the text already: "&#13;" has
                // length 5 and becomes "&#013;", so it cannot be confused with the "&#13;" written
                // for a real carriage return.
                out += QLatin1String("&#0");
                out += text.mid(i + 2, len - 2);
                // One less than the length, because the loop's own ++i takes the last step.
                i += len - 1;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

QString XMLStrToStr(const QString& text, bool restoreLineBreaks)
{
    // Only "&" matters here: without one there is no reference to undo, and raw line breaks pass
    // through as they are.
    if (!restoreLineBreaks || OneLineAlready(text, false))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        int zeros = 0;
        const int len = c == QLatin1Char('&') ? lineBreakReference(text, i, zeros) : 0;
        if (len == 0) {
            out += c;
        } else if (zeros == 0) {
            // Without zeros the second digit is at i + 3: "3" is from "&#13;", "0" from "&#10;".
            out += text[i + 3] == QLatin1Char('3') ? QLatin1Char('\r') : QLatin1Char('\n');
            i += len - 1;
        } else {
            out += QLatin1String("&#");
            // Starting at i + 3 drops exactly one zero: "&#013;" goes back to "&#13;" and stays a
            // reference.
            out += text.mid(i + 3, len - 3);
            i += len - 1;
        }
    }
    return out;
}

QString GetTextCDATA(const xml::Node& node)
{
    QString out;
    // Direct children only; text inside nested elements is not gathered.
    for (xml::Node c = node.firstChild(); c; c = c.nextSibling())
        if (c.nodeType() == xml::NodeType::CData || c.nodeType() == xml::NodeType::Text)
            out += c.nodeValue();
    return out;
}

QString GetTextCDATA(const xml::Node& parent, const QString& childName)
{
    return GetTextCDATA(parent.firstChildElement(childName));
}

QString GetStrAttr(const xml::Element& element, const QString& name, const QString& def)
{
    return element.hasAttribute(name) ? element.getAttribute(name) : def;
}

int64_t GetIntAttr(const xml::Element& element, const QString& name) { return GetIntAttrDef(element, name, 0); }

int64_t GetIntAttrDef(const xml::Element& element, const QString& name, int64_t def)
{
    if (!element.hasAttribute(name))
        return def;
    return vcl::StrToInt64Def(element.getAttribute(name), def);
}

void SetTextAttr(xml::Element& element, const QString& name, const QString& value)
{
    element.setAttribute(name, value);
}

xml::Element LoadFromXML(const QString& text, bool raiseOnError)
{
    xml::Document doc;
    if (!doc.loadXML(text)) {
        if (raiseOnError)
            throw xml::EXMLError(doc.parseError());
        return xml::Element();
    }
    return doc.documentElement();
}

xml::Element CreateElement(const QString& name)
{
    xml::Document doc;
    return doc.createElement(name);
}

xml::Element CreateChildElement(xml::Node parent, const QString& name)
{
    xml::Element child = parent.ownerDocument().createElement(name);
    parent.appendChild(child);
    return child;
}

xml::ElementList getChildsByTagName(const xml::Node& parent, const QString& name) { return parent.childElements(name); }

xml::Element GetFirstElement(const xml::Node& parent, const QString& name) { return parent.firstChildElement(name); }

xml::Element GetNextElement(const xml::Node& node, const QString& name)
{
    // Steps over text, comments and other nodes between the elements. The name must match in
    // letter case too.
    for (xml::Node n = node.nextSibling(); n; n = n.nextSibling())
        if (n.isElement() && (name.isEmpty() || n.nodeName() == name))
            return n.toElement();
    return xml::Element();
}

QString FormatXMLData(const QString& text)
{
    xml::Document doc;
    if (!doc.loadXML(text))
        return text;
    QString out;
    auto line = [&](int depth, const QString& s) {
        out += QString(depth * 2, QLatin1Char(' '));
        out += s;
        out += QLatin1String("\r\n");
    };
    // Also true for a node without children, so an empty element is written whole on one line.
    auto textOnly = [](const xml::Node& n) {
        for (xml::Node c = n.firstChild(); c; c = c.nextSibling())
            if (c.nodeType() != xml::NodeType::Text && c.nodeType() != xml::NodeType::CData)
                return false;
        return true;
    };
    // Iterative, so the depth of a stored value never matters.
    int depth = 0;
    xml::Node n = doc.firstChild();
    while (n) {
        if (n.isElement() && !textOnly(n)) {
            // A copy without children is written as an empty element, so its last two characters
            // are "/>"; replacing them with ">" gives the opening tag, attributes included.
            QString open = n.cloneNode(false).xml();
            open.chop(2);
            line(depth, open + QLatin1Char('>'));
            n = n.firstChild();
            ++depth;
            continue;
        }
        line(depth, n.xml());
        // A last sibling closes its parent, and perhaps further ancestors, before the walk moves
        // on. For "<a><b>1</b></a>", "<a>" is written at depth 0 and "<b>1</b>" at depth 1; the
        // climb then writes "</a>" at depth 0 and, meeting the document, returns.
        while (n && n.nextSibling().isNull()) {
            n = n.parentNode();
            if (n.isNull() || n.nodeType() == xml::NodeType::Document)
                return out;
            --depth;
            line(depth, QLatin1String("</") + n.nodeName() + QLatin1Char('>'));
        }
        n = n.nextSibling();
    }
    return out;
}

} // namespace Xmlutils
