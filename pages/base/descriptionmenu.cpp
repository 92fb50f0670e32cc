/*
 * Asks the server for the field names of a document class and puts them into an edit's pop-up
 * menu. The public menu functions make the request text with DescriptionRequestText and hand it to
 * MenuFromRequest, which sends it, finds the DESCRIPTION element in the reply and fills the menu.
 * The text is joined directly when its parts need no escaping, else built by
 * DescriptionRequestTextOfXmlLayer; both ways must give the same text for the same plain
 * arguments, so a change to one needs the same change in the other.
 */
#include "pages/base/descriptionmenu.h"

#include "platform/client/client_utils.h"
#include "platform/kernel/servintf.h"
#include "platform/rtl/classes.h"
#include "platform/vcl/stdctrls.h"
#include "platform/xml/dom.h"

namespace StdOrvane_Form {

namespace {
// A text the XML layer writes as it is in an attribute value: printable ASCII without
// the characters it escapes.
bool Plain(const QString& text)
{
    // An empty text passes, as there is nothing to escape. "a&b" fails on the ampersand and a
    // Cyrillic word on the upper bound 0x7E; both then go through the XML layer.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7E || u == u'&' || u == u'<' || u == u'>' || u == u'"' || u == u'\'')
            return false;
    }
    return true;
}

// An attribute name the request does not have already.
bool PlainName(const QString& name)
{
    // The letter test alone would let letters of other alphabets through; Plain narrows the name
    // to ASCII. The emptiness test comes first because name[0] needs a character.
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == QLatin1Char('_')) || !Plain(name))
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('-')))
            return false;
    // Joining one of these names directly would write the attribute twice in one element, so such
    // a request is left to the XML layer. The comparison is case-sensitive, as XML names are.
    return name != QLatin1String("action") && name != QLatin1String("class") && name != QLatin1String("SPAWN_PAYORDER")
        && name != QLatin1String("FOR_PAYORDERS");
}
} // namespace

QString DescriptionRequestText(int documentClass, const QString& spawnPayOrder, const QString& forPayOrders,
    const QString& extraName, const QString& extraValue)
{
    // Plain words, as every page sends, are joined directly: the text is the one the
    // XML layer writes for them, without a document built and printed per edit.
    if (Plain(spawnPayOrder) && Plain(forPayOrders)
        && (extraName.isEmpty() || (PlainName(extraName) && Plain(extraValue)))) {
        // The order is action, class, the extra attribute, SPAWN_PAYORDER, FOR_PAYORDERS, the same
        // as in the XML layer's version. For class 148 with SPECIFIC_MACROS set to
        // DESCRIPTIONLINE, the extra attribute follows class="148". Without an extra name,
        // extraValue is ignored.
        QString text = QStringLiteral("<DOCUMENT action=\"get_description\" class=\"");
        text += QString::number(documentClass);
        text += QLatin1Char('"');
        if (!extraName.isEmpty()) {
            text += QLatin1Char(' ');
            text += extraName;
            text += QLatin1String("=\"");
            text += extraValue;
            text += QLatin1Char('"');
        }
        text += QLatin1String(" SPAWN_PAYORDER=\"");
        text += spawnPayOrder;
        text += QLatin1String("\" FOR_PAYORDERS=\"");
        text += forPayOrders;
        text += QLatin1String("\" />");
        return text;
    }
    return DescriptionRequestTextOfXmlLayer(documentClass, spawnPayOrder, forPayOrders, extraName, extraValue);
}

QString DescriptionRequestTextOfXmlLayer(int documentClass, const QString& spawnPayOrder, const QString& forPayOrders,
    const QString& extraName, const QString& extraValue)
{
    xml::Document doc;
    xml::Element e = doc.createElement(QStringLiteral("DOCUMENT"));
    e.setAttribute(QStringLiteral("action"), QStringLiteral("get_description"));
    e.setAttribute(QStringLiteral("class"), QString::number(documentClass));
    if (!extraName.isEmpty())
        e.setAttribute(extraName, extraValue);
    e.setAttribute(QStringLiteral("SPAWN_PAYORDER"), spawnPayOrder);
    e.setAttribute(QStringLiteral("FOR_PAYORDERS"), forPayOrders);
    QString text = e.xml();
    // An element without children ends in "/>"; the request has always had one blank
    // before it.
    if (text.endsWith(QLatin1String("/>")))
        text.insert(text.size() - 2, QLatin1Char(' '));
    return text;
}

namespace {
// Nothing is touched until the reply has been read, so an empty reply, or one without DESCRIPTION,
// leaves the edit's menu alone, and an exception from the request passes to the caller.
void MenuFromRequest(vcl::TCustomEdit* edit, const QString& request)
{
    const xml::Document reply = Servintf::ExecXMLDocument(request);
    const xml::Element root = reply.documentElement();
    if (root.isNull())
        return;
    xml::Element description;
    // The walk ends at the first DESCRIPTION. A text or comment node before it raises, other
    // elements before it are skipped, and nodes after it are not looked at.
    for (xml::Node child = root.firstChild(); child; child = child.nextSibling()) {
        if (!child.isElement())
            throw vcl::Exception(QStringLiteral("Ответ сервера на запрос полей документа: неожиданный узел \"%1\"")
                                     .arg(child.nodeName()));
        if (child.nodeName() == QLatin1String("DESCRIPTION")) {
            description = child.toElement();
            break;
        }
    }
    if (description.isNull())
        return;
    vcl::TStringList names;
    Client_utils::FillListFromElement(description, QStringLiteral("NAME"), names);
    Client_utils::AddToMenu(edit, names, QStringLiteral("%"), true, QString());
}
} // namespace

void AddDescriptionMenu(
    vcl::TCustomEdit* edit, int documentClass, const QString& spawnPayOrder, const QString& forPayOrders)
{
    MenuFromRequest(edit, DescriptionRequestText(documentClass, spawnPayOrder, forPayOrders));
}

void AddSpecificDescriptionMenu(vcl::TCustomEdit* edit, int documentClass, const QString& extraName,
    const QString& extraValue, const QString& spawnPayOrder, const QString& forPayOrders)
{
    MenuFromRequest(edit, DescriptionRequestText(documentClass, spawnPayOrder, forPayOrders, extraName, extraValue));
}

void ClassDescriptionMenu(
    vcl::TCustomEdit* edit, int64_t documentClass, const QString& spawnPayOrder, const QString& forPayOrders)
{
    // Class 0 sends no request: the empty list is given to AddToMenu with the same arguments as a
    // real one. Other classes are narrowed to int for the request.
    if (documentClass != 0)
        AddDescriptionMenu(edit, int(documentClass), spawnPayOrder, forPayOrders);
    else
        Client_utils::AddToMenu(edit, vcl::TStringList(), QStringLiteral("%"), true, QString());
}

} // namespace StdOrvane_Form
