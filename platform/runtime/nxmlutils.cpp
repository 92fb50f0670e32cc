/*
 * Fetches one named value from a record node, trying the nearest place first and searching deeper
 * only when anyDepth asks for it.
 */
#include "platform/runtime/nxmlutils.h"

#include "platform/runtime/xmlutils.h"

namespace Nxmlutils {

QString GetXMLValue(const xml::Node& node, const QString& name, int storeType, bool anyDepth)
{
    if (node.isNull())
        return QString();
    if (storeType == stAttribute) {
        // Presence decides, not content: an empty attribute here ends the search.
        if (xml::Element e = node.toElement(); e.hasAttribute(name))
            return e.getAttribute(name);
        if (anyDepth)
            for (const xml::Element& e : node.getElementsByTagName(QStringLiteral("*")))
                if (e.hasAttribute(name))
                    return e.getAttribute(name);
        return QString();
    }
    // A direct child wins even over a deeper element that comes earlier in the document.
    xml::Element child = node.firstChildElement(name);
    if (child.isNull() && anyDepth) {
        const xml::ElementList all = node.getElementsByTagName(name);
        if (!all.empty())
            child = all.front();
    }
    if (child.isNull())
        return QString();
    return storeType == stCDATA ? Xmlutils::GetTextCDATA(child) : child.text();
}

} // namespace Nxmlutils
