#pragma once
// The kernel's reader of one value of a record as it travels in requests and replies.
#include "platform/xml/dom.h"

namespace Nxmlutils {

// Where a value of a record sits:
enum StoreType {
    stAttribute = 0, // the record element's attribute of that name
    stElement = 1, // the text of the record's child element of that name
    stCDATA = 2, // the CDATA (and text) content of the child element of that name
};

// The value called `name` of the record `node`, by store type. With anyDepth, the
// first element of that name at any depth below the node is read (for stElement and
// stCDATA; for an attribute, the first element at any depth that carries it), so a
// reply can wrap its rows in one more element. Absent: an empty text.
QString GetXMLValue(const xml::Node& node, const QString& name, int storeType, bool anyDepth = false);

} // namespace Nxmlutils
