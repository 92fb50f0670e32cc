#include "pages/base/descriptionmenu.h"

#include "platform/xml/dom.h"

namespace StdOrvane_Form {

QString DescriptionRequestText(int documentClass, const QString& spawnPayOrder, const QString& forPayOrders)
{
    xml::Document doc;
    xml::Element e = doc.createElement(QStringLiteral("DOCUMENT"));
    e.setAttribute(QStringLiteral("action"), QStringLiteral("get_description"));
    e.setAttribute(QStringLiteral("class"), QString::number(documentClass));
    e.setAttribute(QStringLiteral("SPAWN_PAYORDER"), spawnPayOrder);
    e.setAttribute(QStringLiteral("FOR_PAYORDERS"), forPayOrders);
    QString text = e.xml();
    // An element without children ends in "/>"; the request has always had one blank
    // before it.
    if (text.endsWith(QLatin1String("/>")))
        text.insert(text.size() - 2, QLatin1Char(' '));
    return text;
}

} // namespace StdOrvane_Form
