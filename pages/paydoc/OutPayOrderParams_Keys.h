#pragma once
// The keys of the payment-order parameters page (Tfrm_PayOrder) as plain data: per key
// the control that shows it, its caption, range and items, how a stored text becomes a
// control state (read rule and default), how the control state is saved (write rule),
// the mirrored names a key is also saved under, the order in which the page reports its
// names, loads and saves them. The page builds its controls and its key table from this
// data; what a table cannot say (the length warning, the scanning tab, the
// recipient-organisation box, the replacement list) lives in OutPayOrderParams_Rules.h.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace OutPayOrderParams_Form {

// The three tabs of the page control PC.
enum class TPayOrderTab { tsMain, tsLength, tsScan };

// What kind of control holds the key.
enum class TKeyControl {
    CheckBox,      // TCheckBox
    ComboBox,      // drop-down list (csDropDownList)
    NumEdit,       // TZuNumEdit of integer data type
    Edit,          // plain one-line edit
    ReferenceEdit, // reference edit of the client framework
    RuleList,      // the character replacement list (list frame over a record store)
};

// How a stored text becomes the control's state. "v" is the stored text, empty when the
// server does not hold the key.
enum class TKeyRead {
    FlagExact1,      // checked exactly when v is "1"
    FlagInt1,        // checked when StrToIntDef(v, def) is 1 (def 1: absent or garbage checks it)
    FlagIntPositive, // checked when StrToIntDef(v, 0) > 0 (and the box is enabled)
    ItemIndex,       // ItemIndex := StrToIntDef(v, def) - offset
    Integer,         // the numeric edit's integer value := StrToIntDef(v, def)
    Text,            // the control's text := v
    Reference,       // the reference edit's value := v (empty: nothing selected)
    RuleList,        // every rule element of v becomes a row
};

// How the control's state is saved.
enum class TKeyWrite {
    Flag01,       // "1" checked, "0" not
    ItemIndex,    // decimal ItemIndex + offset
    IntegerValue, // decimal text of the numeric edit's integer value
    Text,         // the control's text as it stands
    Reference,    // the reference edit's value as text
    RuleList,     // the rule list parameter of the rows
};

// The two item sets of the level combos and the one of the limit edits' hint.
QStringList WarningLevelItems(); // "Нет", "Предупреждающий", "Жесткий"
QStringList IgnoredLevelItems(); // "Нет", "Игнорируемый", "Жесткий"
QString SoftControlHint();       // "Всегдя мягкий контроль"

struct TPayOrderKey {
    QString name;    // the system parameter read (and written) by the control
    QString control; // the control's component name
    TKeyControl kind = TKeyControl::CheckBox;
    TPayOrderTab tab = TPayOrderTab::tsMain;
    QString group;   // the group box that holds the control, empty when none
    QString caption; // the control's own caption or the text of its label
    bool captionAbove = false; // the label stands above the control, not beside it
    std::optional<int> minValue; // range of a numeric edit
    std::optional<int> maxValue;
    QStringList items;           // items of a combo box
    QString hint;
    TKeyRead read = TKeyRead::FlagExact1;
    int def = 0;    // default of the integer reading (value, item index or flag integer)
    int offset = 0; // stored item index = ItemIndex + offset
    TKeyWrite write = TKeyWrite::Flag01;
    QStringList alsoWritten; // names saved with the same value after the key itself
    // The control's state before any load (a design-time text, item index or check).
    QString initialText;
    int initialIndex = -1;
    bool initialChecked = false;
    bool visible = true;
    // Reference edits: the reference, its key and shown field, its parameter text.
    QString reference;
    QString referenceKey;
    QString referenceShown;
    QString referenceParams;
};

// Every key in the order the page's tabs show them, top to bottom (main, length, scan).
const std::vector<TPayOrderKey>& PayOrderKeys();

// The key whose name (or mirrored name) is given; nullptr when the page has none.
const TPayOrderKey* FindPayOrderKey(const QString& name);

// The 63 names, in the order the page reports them (mirrored names included).
const QStringList& PayOrderPropNames();

// Keys in the order SetProps loads them: the controls in names order, then the list.
std::vector<const TPayOrderKey*> PayOrderLoadOrder();

// Names in the order GetProps writes them: the names order with the list moved last.
QStringList PayOrderSaveOrder();

// Names of the page's own constants.
inline constexpr int kPurposeLimit = 210;            // the legal limit of the purpose length
inline constexpr int kPurposeWarned = -999'999'999;  // edtDesc13's Tag once warned about
QString PurposeLimitMessage(); // "Введенное значение превышает установленное значение НПА (210)"
QString ScanningEnabledName(); // "scanning.enabled", read from the cache, never written
QString CheckExistOrgName();   // "documents.check_exist_org", the domain flag's parameter
QString ConvertCharDocName();  // "PAYORDERCONVERTCHARDOC", the replacement rule document
QString ConvertCharName();     // "payorder.convertchar", the list's key and row element
QString ConvertCharDuplicateMessage(); // "Замена для этого символа уже задана."

} // namespace OutPayOrderParams_Form
