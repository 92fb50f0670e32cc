#pragma once
// Rows of the server's references ("ORGACCOUNT", "DOCUMENTCLASS", "BUDGET", ...) as
// the reference edits, the reference window and the data modules see them, fetched
// with the "list" request and kept until someone invalidates them.
//
// Request: <REFERENCE ref_name="ORGACCOUNT" action="list" ID_LIST="..." LIST_EXCEPT="..."
//           ACC_Types="..." ORG_ID="..." DOCUMENTCLASS_ID="..." ROLEMASK="..." FOONLY="1"
//           ORGROLEMASK="..."/> (each
// filter only when the parameter text of the edit names it; lists as comma text). Reply: a root holding one element per
// row, the fields as attributes, "ID" among them.
#include "platform/client/refparams.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace xml {
class Document;
}

struct TRefRow {
    int64_t ID = 0;
    std::vector<std::pair<QString, QString>> Fields; // in reply order
    // The field's text; empty when the row has no such field.
    QString Field(const QString& name) const;
    bool Has(const QString& name) const;
};

using TRefRows = std::vector<TRefRow>;

namespace Refdata {

// The request text for a reference under the filters of a parameter text.
QString ListRequest(const QString& refName, const TRefParams& params);
// Reads the rows of a reply; a child that is not a row element is skipped.
TRefRows ReadRows(const QString& reply);
TRefRows ReadRows(const xml::Document& reply);
// The rows of a list reply read straight from its UTF-8 text, when it has the plain
// form the server writes: one element of rows without text between, no white space,
// attribute values in double quotes with no character references but the five named
// ones and no control characters, names of ASCII letters, digits, "_", "-" and ".".
// Such a reply gives exactly the rows ReadRows gives; for any other (an error reply, a
// text that is not XML, any other form) the answer is false and `rows` is left empty.
bool ReadListReply(std::string_view reply, TRefRows& rows);

// The rows, from the cache or the server. Raises the server's refusal.
TRefRows List(const QString& refName, const TRefParams& params = TRefParams());
// The row of an id among the unfiltered rows.
std::optional<TRefRow> Find(const QString& refName, int64_t id);
// Forgets the rows of one reference (all when the name is empty).
void Invalidate(const QString& refName = QString());

} // namespace Refdata
