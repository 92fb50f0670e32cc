#pragma once
// The escaped pair list: a small list of rows kept in one system parameter as plain
// text, "name=value" items joined by "," with the separators inside a value replaced
// by tokens between "%" signs. Two settings use it:
//
//   "ufk.dstrecnamerulepaydetail"  <DOCUMENTCLASS>;<ACCTYPE>=<RULE>   treasury variant
//   "tfo.estimate_accounts"         <ESTIMATE_ID>=<ACCOUNT>            TFO variant
//
//   treasury: "#" -> "%grid%", "," -> "%comma%", "=" -> "%eq%"
//   TFO:      "," -> "%comma%", "=" -> "%eq%" ("#" stays)
//
// The "%" sign itself is not escaped, so a token typed literally by the user reads back
// replaced; the server keeps the same format and relies on it.
#include <QString>

namespace Ndataset {
class TNDataSet;
}
namespace Ndatastore {
class TNDataStore;
}
namespace Zuutils {
class TStringValueList;
}

namespace Escapedpairlist {

enum class TPairVariant {
    Treasury, // name DOCUMENTCLASS;ACCTYPE, value RULE
    Tfo, // name ESTIMATE_ID, value ACCOUNT
};

// The value with its separators replaced by their tokens, character by character.
QString EscapePairValue(const QString& text, TPairVariant variant);
// The tokens replaced back, whole tokens over the whole text: treasury "%comma%",
// "%eq%", "%grid%", then "%dollar%" (read as "="); TFO "%comma%", then "%eq%".
QString UnescapePairValue(const QString& text, TPairVariant variant);

// The list text of every row of the store, in row order.
QString PairListText(const Ndatastore::TNDataStore& store, TPairVariant variant);
// Posts a pending edit or insert of the data set, then stores the list text of its
// record store under the key.
void WritePairList(
    Ndataset::TNDataSet& dataSet, const QString& key, Zuutils::TStringValueList& values, TPairVariant variant);

// Appends a row to the store per item of the text. A row repeating the store's key of
// an earlier row is skipped, and a part that is not a value of its field's type stays
// empty, so a damaged value never stops the page. TFO: an item with neither a name nor
// a value adds no row.
void ReadPairListText(const QString& text, Ndatastore::TNDataStore& store, TPairVariant variant);
// The same over the key's loaded value (empty when absent).
void ReadPairList(
    const Zuutils::TStringValueList& values, const QString& key, Ndatastore::TNDataStore& store, TPairVariant variant);

} // namespace Escapedpairlist
