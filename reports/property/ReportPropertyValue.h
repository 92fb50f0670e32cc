#pragma once
// The report property value: a system parameter text that carries a report setting
// together with its type and, in its older flat form, its allowed values.
//
//   structured  <DATA><PARAMS TYPE="2" CLIENTOBJECT=".."/><VALUE>15</VALUE></DATA>
//               (the first PARAMS and the first VALUE at any depth count; everything
//               else is kept as it stands)
//   flat        <DATA>text<ENABLE_VALUES><ENABLE_VALUE TITLE=".."/>..</ENABLE_VALUES></DATA>
//               (no PARAMS and no VALUE anywhere; the root's text is the value)
//   plain       an empty text or one that is not XML: the text itself
//
// These are the rules both report lists and every property editor share, free of
// widgets and requests.
#include "platform/xml/dom.h"

#include <QString>
#include <QStringList>

namespace ReportPropertyValue {

// The TYPE of PARAMS.
enum class TPropertyType { ptText = 0, ptString = 1, ptInteger = 2, ptBoolean = 3, ptXML = 4 };

// Editor object names the property list opens by type.
inline const QString kStringEditor = QStringLiteral("REPORTPROPERTY_STRING");
inline const QString kIntegerEditor = QStringLiteral("REPORTPROPERTY_INTEGER");
inline const QString kBooleanEditor = QStringLiteral("REPORTPROPERTY_BOOLEAN");
inline const QString kXMLEditor = QStringLiteral("REPORTPROPERTY_XML");

// The report parameter holding the name format of report signatures; its editors offer
// the name tokens.
inline const QString kFioFormatName = QStringLiteral("report.sign.fio_format");
// The name tokens of the signature format, in menu order.
const QStringList& NameTokens();

// The stored value text of a record: the text and CDATA of its first PARAM_VALUE at any
// depth run together (the server splits a value holding "]]>" over several sections).
// A record without PARAM_VALUE, or with an empty one, holds the empty text.
QString RecordValueText(const xml::Element& record);
// Removes every PARAM_VALUE of the record, so a save appends the only one.
void RemoveParamValues(xml::Element& record);
// Removes every VALUE element under the root, each from its own parent (a VALUE may
// stand inside PARAMS or deeper).
void RemoveValues(const xml::Element& root);

// The first element of that name under the node, at any depth; null when none.
xml::Element FirstElement(const xml::Node& node, const QString& name);
// Whether a parsed value is in the flat form (it has a root, but no PARAMS and no VALUE).
bool IsFlat(const xml::Document& doc);

// A yes/no text: true for "True" in any letter case and for any number other than zero.
bool ReadsAsTrue(const QString& text);
// An integer property's list text: the number read with "," or "." as the decimal
// separator, rounded to four places and shown with "," and without trailing zeros
// ("12,5", "7"); "-1" for a text that is not a number.
QString IntegerListText(const QString& text);

// What the property list shows and opens for one stored value.
struct TListValue {
    QString StrValue; // the readable value
    QString ClientObject; // the editor object name
    QString Params; // the PARAMS element's XML text, empty for flat and plain values
};
TListValue ListValue(const QString& paramValue);

// What the report parameter list shows: the text unchanged when it is not XML,
// otherwise all text of the document run together.
QString ParamListText(const QString& paramValue);

// Removes leading and trailing blanks and control characters.
QString TrimValue(const QString& text);

// The text written as XML character data ("&", "<", ">" as entity references).
QString EscapeText(const QString& text);

} // namespace ReportPropertyValue
