#pragma once
// Helpers of the client framework that forms and pages call by name.
#include "platform/kernel/data/ndataset.h"
#include "platform/rtl/classes.h"
#include "platform/vcl/component.h"
#include "platform/xml/dom.h"

#include <cstdint>
#include <functional>

namespace vcl {
class TAction;
class TActionList;
class TCustomEdit;
class TEdit;
class TMemo;
} // namespace vcl
namespace Ndbgrid {
class TNDBGrid;
}

// A component that holds pending edits: ComponentFlush asks it to commit them.
class TFlushable {
public:
    virtual ~TFlushable() = default;
    virtual void Flush() = 0;
    // What a form's OK or Apply commits (ComponentFlush): as Flush, but a control that
    // refuses its pending input raises, so that the OK or Apply stops and the input
    // stays for correcting.
    virtual void Commit() { Flush(); }
};

namespace Client_utils {

// A new action of the list, named, with the caption as its hint too; running it shows
// an exception's message to the user instead of passing it on.
vcl::TAction* NewAction(vcl::TComponent* owner, vcl::TActionList* list, const QString& name, const QString& caption,
    std::function<void(vcl::TObject* Sender)> run);

// Commits the pending edits of a form: every owned component (frames included, at
// any depth) that is TFlushable flushes (reference edits take their typed text, list
// frames post their data set), and every data set linked with LinkDataSet posts an
// edit or insert in progress. A refused post raises.
void ComponentFlush(vcl::TComponent* owner);
// Makes ComponentFlush post this data set of the form. The link lives with the form.
void LinkDataSet(vcl::TComponent* owner, Ndataset::TNDataSet* dataSet);

// Appends, for every child element in order, its attribute of that name; a child
// without the attribute gives the text of its child element of that name, if any.
void FillListFromElement(const xml::Element& element, const QString& fieldName, vcl::TStrings& list);

// Gives the edit a pop-up menu with one item per name (items named "ADDEDITEM_0",
// "ADDEDITEM_1", ...). Choosing an item puts the name, with the delimiter on both sides
// when enclose is set, at the caret, replacing a selection. A second call replaces the
// items of the first; other items of the menu stay. With a caption, the items go into a
// submenu of that caption. The items are made when the menu is first asked for its items
// or shown, so an edit whose menu is never opened carries only the names.
void AddToMenu(
    vcl::TCustomEdit* edit, const vcl::TStrings& names, const QString& delimiter, bool enclose, const QString& caption);
// The form most callers use: false for the last argument is no caption (the items go
// straight into the menu).
void AddToMenu(
    vcl::TCustomEdit* edit, const vcl::TStrings& names, const QString& delimiter, bool enclose, bool caption);
// A caption literal would otherwise be taken for the flag.
void AddToMenu(vcl::TCustomEdit*, const vcl::TStrings&, const QString&, bool, const char*) = delete;
// The items AddToMenu put in (their names), in order.
QStringList AddedMenuItems(vcl::TCustomEdit* edit);
// Runs the AddToMenu item of that index as the user's choice would.
void ChooseAddedMenuItem(vcl::TCustomEdit* edit, int index);
// The text after inserting at the selection (start, length); the caret lands after it.
QString InsertAtSelection(const QString& text, int selStart, int selLength, const QString& insert, int* caret);

// Switches the grid's cell editing on or off (a pending edit is posted first).
void SetEditingState(Ndbgrid::TNDBGrid* grid, bool editing);

// Marks a field required (or not); the data set then refuses to post it empty.
void RequireField(Ndataset::TNField& field, bool required);
void RequireField(Ndataset::TNDataSet* dataSet, const QString& fieldName, bool required);

// A reversible masking of a text with a one-byte mask: the UTF-8 bytes xor the mask,
// written as upper-case hexadecimal. Decoding a text that is not such a hexadecimal
// text gives it back unchanged.
// The one mask byte of the mail passwords: the application server unmasks them with
// the same byte, so it is a constant of the format, not a setting. The masked form
// is obfuscation only; the passwords are handled as secrets everywhere else.
inline constexpr uint8_t kMailPasswordMask = 0x5A;

QString EncodeXorMask(const QString& text, uint8_t mask);
QString DecodeXorMask(const QString& text, uint8_t mask);

} // namespace Client_utils
