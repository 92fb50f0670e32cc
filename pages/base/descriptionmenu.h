#pragma once
// The field-name menu of text templates: the "get_description" request of a document
// class and the pop-up menu of an edit that offers its field names between "%" signs.
#include <QString>

#include <cstdint>

namespace vcl {
class TCustomEdit;
}

namespace StdOrvane_Form {

// <DOCUMENT action="get_description" class="<class>" SPAWN_PAYORDER="<spawn>"
// FOR_PAYORDERS="<forPayOrders>" />: built with the XML layer, so a quote or "<" in
// the texts is escaped as an attribute value; for plain words the text is exactly the
// one the server has always been sent (one blank before "/>"). An extra attribute
// (a name not empty) goes right after "class".
QString DescriptionRequestText(int documentClass, const QString& spawnPayOrder, const QString& forPayOrders,
    const QString& extraName = {}, const QString& extraValue = {});
// The same request always built and printed by the XML layer: what DescriptionRequestText
// falls back to for texts that are not plain words, and what its direct joining of plain
// words must equal.
QString DescriptionRequestTextOfXmlLayer(int documentClass, const QString& spawnPayOrder, const QString& forPayOrders,
    const QString& extraName = {}, const QString& extraValue = {});

// Gives the edit a pop-up menu with the field names of the document class; choosing
// one puts it into the edit between "%" signs. A reply without a DESCRIPTION element
// leaves the menu as it was; a failing request raises.
void AddDescriptionMenu(
    vcl::TCustomEdit* edit, int documentClass, const QString& spawnPayOrder, const QString& forPayOrders);

// AddDescriptionMenu with one more attribute in the request, after "class": for class
// 148 with SPECIFIC_MACROS="DESCRIPTIONLINE" the server offers the fields of a notes
// line.
void AddSpecificDescriptionMenu(vcl::TCustomEdit* edit, int documentClass, const QString& extraName,
    const QString& extraValue, const QString& spawnPayOrder, const QString& forPayOrders);

// The field-name menu of a chosen document class: the class's names for a class other
// than 0; for 0 (no class) the field names go and the menu's other items stay.
void ClassDescriptionMenu(
    vcl::TCustomEdit* edit, int64_t documentClass, const QString& spawnPayOrder, const QString& forPayOrders);

} // namespace StdOrvane_Form
