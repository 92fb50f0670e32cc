#pragma once
// Text and XML helpers of the runtime package: the reversible one-line form of a
// text, and short readers and builders over the XML document object model.
#include "platform/xml/dom.h"

#include <QString>
#include <cstdint>

namespace Xmlutils {

// The one-line form of a text: every carriage return becomes "&#13;" and every line
// feed "&#10;"; a text that already holds such a reference ("&#13;", "&#010;", …,
// decimal, with any number of leading zeros) gets one more leading zero, so the form
// can be undone exactly. Nothing else changes, and the result means the same to an
// XML reader as the text did: an XML value stays an XML value with the same elements,
// attributes and text (only a line break inside a CDATA section or a comment reads
// as the reference's own characters there).
QString StrToXMLStr(const QString& text);
// The inverse of StrToXMLStr: XMLStrToStr(StrToXMLStr(t), true) == t for every t.
// With restoreLineBreaks false the text is given back as it is (the one-line form is
// then read as it stands).
QString XMLStrToStr(const QString& text, bool restoreLineBreaks = true);

// The text of a node's text and CDATA children, joined (a CDATA section split at
// "]]>" reads whole). Empty for a null node.
QString GetTextCDATA(const xml::Node& node);
// The same for the first child element of that name; empty when there is none.
QString GetTextCDATA(const xml::Node& parent, const QString& childName);

// The attribute's text; the default when the element is null or has no such attribute.
QString GetStrAttr(const xml::Element& element, const QString& name, const QString& def = QString());
// The attribute read as an integer (the class library's rules); 0 when absent or not
// a number, so a damaged stored row still loads.
int64_t GetIntAttr(const xml::Element& element, const QString& name);
// The default when absent or not a number.
int64_t GetIntAttrDef(const xml::Element& element, const QString& name, int64_t def);
// Sets the attribute to the text.
void SetTextAttr(xml::Element& element, const QString& name, const QString& value);

// Loads a text into a new document and answers its document element; null for an
// empty text or one that is not well-formed, or, with raiseOnError, raises
// xml::EXMLError with the reason. The element keeps its document alive.
xml::Element LoadFromXML(const QString& text, bool raiseOnError = false);

// An element of that name in a new document, attached nowhere.
xml::Element CreateElement(const QString& name);
// A new element of that name appended to the parent (in the parent's document).
xml::Element CreateChildElement(xml::Node parent, const QString& name);
// The child elements of that name, in order.
xml::ElementList getChildsByTagName(const xml::Node& parent, const QString& name);
// The first child element of that name (any name when empty), or null.
xml::Element GetFirstElement(const xml::Node& parent, const QString& name = QString());
// The next sibling element (of that name when given), or null.
xml::Element GetNextElement(const xml::Node& node, const QString& name = QString());

// The XML text laid out for reading: one node a line, two blanks of indent per level,
// lines ended by carriage return and line feed; an element holding only text stays on
// one line. A text that is not well-formed XML is given back unchanged.
QString FormatXMLData(const QString& text);

} // namespace Xmlutils
