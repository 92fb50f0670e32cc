#pragma once
// Key rows: a page as data. Each row is one parameter and the control that shows it,
// written with designated initialisers in the order of the fields below:
//
//     {.name = "payorder.use_sign", .control = "cbUsePassedStatus", .kind = TControlKind::CheckBox,
//      .caption = "Подписывать платежные документы ЭП"},
//     {.name = "payment.max_receiver_len", .control = "edt_MaxReceiverLen", .kind = TControlKind::NumEdit,
//      .caption = "Максимальная длина ...", .def = 160, .min = 1, .max = 2000},
//
// From the rows the page base makes the controls (the factory), places them where the
// page's layout list says (the placer) and declares one key per row in the page's key
// table, reaching each control through the binder of its class. The names order, the
// load order and the save order are the rows' order; a row marked `.last` goes after
// all others. A row names its control; a typo in a control name raises at page
// creation with the name in the message.
//
// The repeated "limit edit and its control level" shape is one TLimitRow, which stands
// for the two rows (the limit, then its level under the limit's name + ".controltype").
#include "pages/base/keytable.h"

#include "platform/vcl/layout.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vcl {
class TComponent;
class TControl;
class TWinControl;
} // namespace vcl

namespace StdOrvane_Form {

// The control a row's factory makes. None: the page makes the control itself (a
// frame, a grid) or the row has none (a mirrored name, a key with code of its own).
enum class TControlKind {
    None,
    CheckBox, // vcl::TCheckBox, its caption the row's
    ComboBox, // vcl::TComboBox, a drop-down list of the row's items
    RadioGroup, // vcl::TRadioGroup, captioned, of the row's items
    NumEdit, // Zunumedit::TZuNumEdit of integers, in the row's range
    Edit, // vcl::TEdit
    Memo, // vcl::TMemo
    ReferenceEdit, // TReferenceEdit over the row's reference
    SpinEdit, // vcl::TSpinEdit in the row's range
    DateEdit, // Ndateedit::TNDateEdit: "dd.mm.yyyy", at most 10 characters, read-only
    CheckList, // vcl::TCheckListBox of the row's items
};

// How the row's stored text is read into the control and saved from it (the key
// table's method of that name). ByControl takes the rule of the control's class: a
// box is a Flag, a combo or radio group an Index, a numeric or spin edit an Integer,
// an edit, memo or date edit a Text, a reference edit a Reference, a check list a
// BitMask.
enum class TKeyRule {
    ByControl,
    Flag, // `read` with default `def` (0 or 1); saved as `stored`
    InverseFlag, // the box shows the negation of the stored flag ("Отключить ...")
    Index, // item index + `offset`; absent, not a number or no such item: item `def`
    Integer, // absent or not a number: `def`; `savedAsText` saves the edit's text
    Integer64, // a numeric edit of 64-bit integers; absent or not a number: `def`
    Text, // absent or empty: `defText`; `oneLine` keeps a memo's lines in one line
    Reference, // a reference edit's value; empty is nothing chosen
    BitMask, // a decimal number, bit i for item i (or for the item's payload `bits`)
    Custom, // the page's code: load and save handed to BuildPage by the row's name
    Mirror, // saved with the value the key `mirrors` saves, never read
};

// The texts a flag saves for a ticked and a clear box.
struct TStoredFlag {
    QString ticked = QStringLiteral("1");
    QString clear = QStringLiteral("0");
};

// A reference edit's reference: its name, key field, shown field and parameter text.
struct TReferenceSpec {
    QString name;
    QString key = QStringLiteral("ID");
    QString shown = QStringLiteral("CAPTION");
    QString params;
};

struct TKeyRow {
    QString name; // the parameter; empty for a control the table does not bind
    QString control; // the control's component name
    TControlKind kind = TControlKind::None;
    QString caption; // a box's own caption, or the label that names the control
    vcl::TLabelPos label = vcl::TLabelPos::Left;
    TKeyRule rule = TKeyRule::ByControl;
    TFlagRead read = TFlagRead::Only1;
    int64_t def = 0; // a flag's (0/1), an item index, an integer, a bit mask
    QString defText; // a text's default
    int offset = 0; // stored index = item index + offset
    bool savedAsText = false;
    bool oneLine = false;
    bool converts = false; // an Index or Integer key saves what its control shows
    // An Index key hands the stored index to its control as it is: a combo shows no item
    // for an index it has none of, a radio group its nearest item (instead of item `def`).
    bool rawIndex = false;
    TStoredFlag stored = {};
    std::optional<int> min = {}; // a numeric or spin edit's range
    std::optional<int> max = {};
    QStringList items = {};
    QList<int> bits = {}; // a check list: the bit each item carries (its payload)
    QString hint = {};
    QStringList also = {}; // names saved with the same value right after this one
    QString mirrors = {}; // Mirror: the key whose saved value this name repeats
    bool last = false; // loaded and saved after every other row
    bool readOnlyKey = false; // read but never saved
    bool writeOnlyKey = false; // saved but never read
    // The control as designed, before any load.
    QString initialText = {};
    int initialIndex = -1;
    bool initialChecked = false;
    bool visible = true;
    bool readOnlyLook = false; // read-only, no tab stop, greyed
    int width = 0; // a fixed width; 0: the kind's own (80 for a numeric edit)
    int maxLength = 0;
    TReferenceSpec reference = {};
    // Placed in the same line right after this control (a limit's level combo).
    QString beside = {};
};

// A limit edit with its control-level combo: two rows, the limit then its level.
struct TLimitRow {
    QString name;
    QString control;
    QString caption;
    int64_t def = 0;
    std::optional<int> min = {};
    std::optional<int> max = {};
    QString hint = {};
    QString level; // the level combo's component name
    QStringList levels = {}; // its items
    int levelDef = 0; // its default item
    int levelInitial = -1; // its item as designed
    QString levelName = {}; // empty: name + ".controltype"
};

// A check box row, the commonest: its key, box and caption, how the stored flag reads
// and its default.
//   Box("budget.control.limit", "cbxControlLimit", "Контроль лимитов", TFlagRead::Unless0)
TKeyRow Box(const QString& name, const QString& control, const QString& caption, TFlagRead read = TFlagRead::Only1,
    int64_t def = 0);

// Rows as a page declares them: plain rows and limit rows in one list.
class TKeyRows {
public:
    struct TEntry {
        TEntry(TKeyRow row) : rows{std::move(row)} { }
        TEntry(const TLimitRow& limit);
        std::vector<TKeyRow> rows;
    };
    TKeyRows() = default;
    TKeyRows(std::initializer_list<TEntry> entries);
    // A page's rows after its parent's: the parent's, then these.
    TKeyRows(const TKeyRows& parent, std::initializer_list<TEntry> entries);
    // Rows a page generates from data of its own (one shape repeated per class).
    explicit TKeyRows(std::vector<TKeyRow> rows) : rows_(std::move(rows)) { }

    const std::vector<TKeyRow>& Rows() const { return rows_; }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    int Count() const { return int(rows_.size()); }
    // The row of that parameter (or mirrored name), or of that control; null when none.
    const TKeyRow* FindName(const QString& name) const;
    const TKeyRow* FindControl(const QString& control) const;

    // The rows' controls by name in any letter case, as the page builder meets them:
    // one slot per control name, its first row (as FindControl answers) and whether a
    // row of that name makes its control. Made on first use and kept: rows do not
    // change once declared, and most pages declare theirs once for every page made.
    struct TControlSlot {
        QString lower; // the name in lower case
        int row = -1; // the first row of the name
        bool made = false; // a row of the name has a kind
    };
    struct TControlIndex {
        std::vector<TControlSlot> names;
        QHash<QString, int> byName; // each spelling the rows use
        QHash<QString, int> byLower;
        // The slot of the control of that name, -1 when no row names it.
        int Find(const QString& control) const;
    };
    const TControlIndex& ControlIndex() const;

private:
    std::vector<TKeyRow> rows_;
    mutable std::shared_ptr<const TControlIndex> index_;
};

// One step of a page's layout list, top to bottom. A text alone places the control of
// that name (made by a row or by the page) with its label as its row says; inside a
// grid each control starts a new line (its label in the first column), the controls it
// has `beside` following in the same line.
struct TPlace {
    enum class TOp {
        Control,
        PageControl, // a page control, the sheets below are its tabs
        Sheet, // a tab of the last page control, its content top to bottom; `value` 1: the
               // tab the page control shows as designed
        ScrollBox, // a scroll box, filling its container
        Group, // a group box with a caption
        Flow, // a flow panel, its controls one a line in their flow order
        Panel, // a plain panel without bevel, its controls top to bottom
        Row, // controls side by side
        Grid, // lines of label, control and the controls beside it
        End, // closes the innermost scroll box, group, row or grid
        Stretch, // spare room goes here
        Space, // a gap of `value` pixels
        ColumnStretch, // a grid's column `value` takes spare width by `stretch`
        MinSize, // the container's minimum size, `value` wide and `stretch` high
    };
    TOp op = TOp::Control;
    QString name;
    QString caption;
    int value = 0;
    // A control's stretch; -1: as its kind places it (a memo or check list takes spare
    // room, other controls beside no label do not).
    int stretch = -1;

    TPlace(const char* control) : name(QString::fromUtf8(control)) { }
    TPlace(QString control, int stretch = -1) : name(std::move(control)), stretch(stretch) { }
    TPlace(TOp op, QString name, QString caption, int value, int stretch)
        : op(op), name(std::move(name)), caption(std::move(caption)), value(value), stretch(stretch)
    { }
};
using TLayoutList = std::vector<TPlace>;

inline TPlace PlaceControl(const QString& control, int stretch) { return TPlace(control, stretch); }
inline TPlace PageControl(const QString& name, int stretch = 1)
{
    return {TPlace::TOp::PageControl, name, {}, 0, stretch};
}
inline TPlace Sheet(const QString& name, const QString& caption) { return {TPlace::TOp::Sheet, name, caption, 0, 0}; }
// A sheet that is the page control's active tab as designed: it is made the active one
// while it is still empty, so the content of no tab is laid out twice when the page is
// built hidden.
inline TPlace CurrentSheet(const QString& name, const QString& caption)
{
    return {TPlace::TOp::Sheet, name, caption, 1, 0};
}
inline TPlace ScrollBox(const QString& name) { return {TPlace::TOp::ScrollBox, name, {}, 0, 0}; }
inline TPlace Group(const QString& name, const QString& caption) { return {TPlace::TOp::Group, name, caption, 0, 0}; }
inline TPlace Flow(const QString& name) { return {TPlace::TOp::Flow, name, {}, 0, 0}; }
inline TPlace Panel(const QString& name) { return {TPlace::TOp::Panel, name, {}, 0, 0}; }
inline TPlace Row() { return {TPlace::TOp::Row, {}, {}, 0, 0}; }
inline TPlace Grid() { return {TPlace::TOp::Grid, {}, {}, 0, 0}; }
inline TPlace End() { return {TPlace::TOp::End, {}, {}, 0, 0}; }
inline TPlace Stretch() { return {TPlace::TOp::Stretch, {}, {}, 0, 1}; }
inline TPlace Space(int pixels) { return {TPlace::TOp::Space, {}, {}, pixels, 0}; }
inline TPlace ColumnStretch(int column, int stretch) { return {TPlace::TOp::ColumnStretch, {}, {}, column, stretch}; }
inline TPlace MinSize(int width, int height) { return {TPlace::TOp::MinSize, {}, {}, width, height}; }

// A key with code of its own, for a row of rule Custom.
struct TCustomKey {
    std::function<void(const QString&)> load;
    std::function<QString()> save;
};
using TCustomKeys = std::map<QString, TCustomKey>;

// The factory: the control of a row (of a kind other than None), owned by `owner`,
// parented to `parent`, named, captioned, ranged and set to its designed state.
vcl::TControl* MakeRowControl(const TKeyRow& row, vcl::TComponent* owner, vcl::TWinControl* parent);

// The placer: puts a row's control (and its label) into the layout as the row says,
// with the layout list's stretch where it gives one (`stretch` >= 0).
void PlaceRowControl(vcl::TLayout& layout, const TKeyRow& row, vcl::TControl* control, int stretch = -1);

// Lays out the form by the list, making each row's control where the list places it
// (so controls are created, and take their tab order, top to bottom), then declares
// every row's key in `keys`, in the rows' order. Raises (naming it) for a control the
// list names that neither a row nor the page made, a row's control the list never
// places or places twice, a Custom row without code and code for no Custom row.
void BuildPage(vcl::TWinControl* form, vcl::TComponent* owner, const TKeyRows& rows, const TLayoutList& layout,
    TKeyTable& keys, const TCustomKeys& custom = {});

// Declares one row's key in `keys`, binding the control by its class.
void DeclareRowKey(const TKeyRow& row, vcl::TComponent* owner, TKeyTable& keys, const TCustomKeys& custom = {});

// The binders by control class (the property a key of that kind reads and writes):
// a box's Checked; a combo's or radio group's ItemIndex, a numeric edit's integer, a
// spin edit's Value; an edit's, memo's or date edit's text, a numeric edit's text, a
// reference edit's value; a check list's ticks. Raise naming the control when it is
// missing or of a class without that property.
TBoolAccess BoolOf(vcl::TComponent* owner, const QString& control);
TIntAccess IntOf(vcl::TComponent* owner, const QString& control);
TTextAccess TextOf(vcl::TComponent* owner, const QString& control);
TBitsAccess BitsOf(vcl::TComponent* owner, const QString& control);

// The rule a control's class takes for TKeyRule::ByControl.
TKeyRule RuleOfClass(vcl::TComponent* control);

// Where the layout list puts each control: its name and the names of the sheets,
// scroll boxes and group boxes around it, outermost first (the controls a row places
// beside it included).
std::vector<std::pair<QString, QStringList>> PlacedControls(const TLayoutList& layout, const TKeyRows& rows);

} // namespace StdOrvane_Form
