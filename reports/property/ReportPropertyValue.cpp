/*
 * Interprets stored report property texts for the lists and the editors. ListValue parses a text
 * once and sorts it into plain, flat or structured, and for the structured form the TYPE of PARAMS
 * selects both the formatting and the editor. FirstElement underlies these lookups, so the first
 * match at any depth decides. ReadsAsTrue and IntegerListText share ParseDecimal, which keeps the
 * two in agreement on what counts as a number. Nothing is kept between calls except the constant
 * token list.
 */
#include "reports/property/ReportPropertyValue.h"

#include "platform/rtl/sysutils.h"
#include "platform/runtime/xmlutils.h"

#include <cmath>
#include <optional>

namespace ReportPropertyValue {

const QStringList& NameTokens()
{
    static const QStringList tokens{QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество"),
        QStringLiteral("ИмяКратко"), QStringLiteral("ОтчествоКратко")};
    return tokens;
}

xml::Element FirstElement(const xml::Node& node, const QString& name)
{
    // A null node gives a null element, so lookups can be chained without a check at each step.
    if (node.isNull())
        return {};
    const xml::ElementList all = node.getElementsByTagName(name);
    return all.empty() ? xml::Element() : all.front();
}

QString RecordValueText(const xml::Element& record)
{
    if (record.isNull())
        return QString();
    // The caller may pass the PARAM_VALUE element itself, which a search among its descendants
    // would not find.
    if (record.tagName() == QLatin1String("PARAM_VALUE"))
        return Xmlutils::GetTextCDATA(record);
    return Xmlutils::GetTextCDATA(FirstElement(record, QStringLiteral("PARAM_VALUE")));
}

void RemoveParamValues(xml::Element& record)
{
    // Walks a list collected beforehand and skips elements that no longer have a parent.
    for (const xml::Element& e : record.getElementsByTagName(QStringLiteral("PARAM_VALUE")))
        if (xml::Node parent = e.parentNode(); !parent.isNull())
            parent.removeChild(e);
}

void RemoveValues(const xml::Element& root)
{
    // A snapshot in document order: an outer VALUE goes with whatever VALUE it holds.
    for (const xml::Element& e : root.getElementsByTagName(QStringLiteral("VALUE")))
        if (xml::Node parent = e.parentNode(); !parent.isNull())
            parent.removeChild(e);
}

bool IsFlat(const xml::Document& doc)
{
    const xml::Element root = doc.documentElement();
    // A document without a root is not flat: that is the plain form, which ListValue handles
    // apart.
    return !root.isNull() && FirstElement(root, QStringLiteral("PARAMS")).isNull()
        && FirstElement(root, QStringLiteral("VALUE")).isNull();
}

namespace {

// A decimal number with "," or "." before the decimals; nothing when not one.
std::optional<double> ParseDecimal(const QString& text)
{
    QString t = text.trimmed();
    // Both separators become a point, so "1,234.5" turns into "1.234.5" and fails to convert:
    // grouped thousands are not accepted.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+')
                || c == QLatin1Char('e') || c == QLatin1Char('E')))
            return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

bool ReadsAsTrue(const QString& text)
{
    if (text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    const std::optional<double> v = ParseDecimal(text);
    // "-1" and "0,5" count as true, "0,0" as false, and a text that is neither a number nor "true"
    // as false.
    return v && *v != 0.0;
}

QString IntegerListText(const QString& text)
{
    const std::optional<double> v = ParseDecimal(text);
    // The list reads the value as a money-like number of four decimals: beyond its
    // range it is no number either.
    if (!v || std::fabs(*v) >= 922337203685477.0)
        return QStringLiteral("-1");
    // 12.34567 becomes 123456.7, rounds to 123457 and comes back as 12.3457.
    const double rounded = std::round(*v * 10000.0) / 10000.0;
    QString s = QString::number(rounded, 'f', 4);
    // Four decimals are always present here, so the loop stops at the point at the latest:
    // "100.0000" becomes "100." and then "100", keeping its own zeros.
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // A tiny negative such as -0.00001 rounds to negative zero and would otherwise be listed as
    // "-0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

TListValue ListValue(const QString& paramValue)
{
    TListValue out;
    // The string editor is the fallback for plain, flat, text and unknown types; the cases below
    // replace it where needed.
    out.ClientObject = kStringEditor;
    xml::Document doc;
    doc.loadXML(paramValue);
    const xml::Element root = doc.documentElement();
    if (root.isNull()) {
        out.StrValue = paramValue;
        return out;
    }
    const xml::Element params = FirstElement(root, QStringLiteral("PARAMS"));
    const xml::Element value = FirstElement(root, QStringLiteral("VALUE"));
    if (params.isNull()) {
        // Without PARAMS the whole text of the root is shown, even if a VALUE element is present,
        // and Params stays empty.
        out.StrValue = root.text();
        return out;
    }
    out.Params = params.xml();
    // A missing or non-numeric TYPE reads as 0, the text type. A number outside the enumeration
    // leaves StrValue empty and keeps the string editor.
    switch (vcl::StrToIntDef(params.getAttribute(QStringLiteral("TYPE")), 0)) {
    case int(TPropertyType::ptText):
    case int(TPropertyType::ptString):
        out.StrValue = value.isNull() ? QString() : value.text();
        break;
    case int(TPropertyType::ptInteger):
        out.StrValue = value.isNull() ? QStringLiteral("-1") : IntegerListText(value.text());
        out.ClientObject = kIntegerEditor;
        break;
    case int(TPropertyType::ptBoolean):
        // A missing VALUE leaves the text empty, so an unset property can be told from one set to
        // false.
        if (!value.isNull())
            out.StrValue = ReadsAsTrue(value.text()) ? QStringLiteral("ДА") : QStringLiteral("НЕТ");
        out.ClientObject = kBooleanEditor;
        break;
    case int(TPropertyType::ptXML):
        out.StrValue = value.isNull() ? QString() : value.xml();
        out.ClientObject = kXMLEditor;
        break;
    default:
        break;
    }
    // An editor named in the value itself wins over the one chosen by type, so this has to follow
    // the switch.
    const QString clientObject = params.getAttribute(QStringLiteral("CLIENTOBJECT"));
    if (!clientObject.trimmed().isEmpty())
        out.ClientObject = clientObject;
    return out;
}

QString ParamListText(const QString& paramValue)
{
    xml::Document doc;
    doc.loadXML(paramValue);
    const xml::Element root = doc.documentElement();
    return root.isNull() ? paramValue : root.text();
}

QString TrimValue(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    // Works on character codes up to 0x20, so a no-break space (0xA0) is kept, unlike with
    // QString::trimmed. A text made up only of such codes ends with from equal to to and gives an
    // empty result.
    while (from < to && text.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 0x20)
        --to;
    return text.mid(from, to - from);
}

QString EscapeText(const QString& text)
{
    // Serialising a text node leaves the escaping to the XML library; the node is never attached
    // to the document.
    xml::Document doc;
    return doc.createTextNode(text).xml();
}

} // namespace ReportPropertyValue
