#pragma once
// The key table of a settings page: most parameters of a page are "this control, this
// read rule, this default". A page declares them once, in one table, and the table
// answers the page's names, reads the loaded values into the controls and writes the
// controls back, in the orders the page gives.
//
//     keys.Flag("docjournal.log_external", cbxDocJournalExternal, TFlagRead::Unless0);
//     keys.Flag("docjournal.log_internal", cbxDocJournalInternal);
//     keys.Index("docjournal.controlAccount", cmbAccountControl);
//     keys.Integer("payment.max_receiver_len", edt_MaxReceiverLen, 160);
//     keys.Text("description_length.13", edtDesc13).Also("description_length.48");
//     keys.Hook("journal", [this](const auto&) { cbxDocJournalClick(nullptr); });
//
// Names order, load order and save order are declaration order unless the page sets
// them (each order must name every key and hook exactly once; the names order names
// every parameter name, so mirrored names can stand apart from their key). Load order matters:
// setting a box from code runs its click handler, so a page orders the boxes whose
// handlers enable others before those others, or adds a hook after them.
//
// A control is bound through small accessor pairs, so the table knows no widget; the
// overloads for the class library's controls are in keybind.h.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vcl {
class TStrings;
}
namespace Zuutils {
class TStringValueList;
}

namespace StdOrvane_Form {

// A stored text a page shows in a form of its own, kept while the user leaves its
// control alone: after each load the page says what it read and what it would write
// right now; a save of that same text writes the stored one again, so an OK with
// nothing edited changes nothing on the server.
class TKeptText {
public:
    void Loaded(const QString& stored, const QString& shown)
    {
        kept_ = !stored.isEmpty() && shown != stored;
        stored_ = kept_ ? stored : QString();
        shown_ = kept_ ? shown : QString();
    }
    QString Saved(const QString& written) const { return kept_ && written == shown_ ? stored_ : written; }

private:
    bool kept_ = false;
    QString stored_;
    QString shown_;
};

// How a flag's stored text ticks its box.
enum class TFlagRead {
    Only1, // ticked exactly when the text is "1"; absent: clear
    Unless0, // ticked unless the text is "0"; absent: ticked
    NonZeroInt, // ticked when the text reads as an integer other than 0; absent or not a
                // number: the default given with the key
    PositiveInt, // ticked when the text reads as an integer greater than 0
    IntIs1, // ticked when the text reads as the integer 1; absent or not a number:
            // the default given with the key
    OneOrEmpty, // ticked by "1" or an empty text (absent included); clear otherwise
    BoolText, // the class library's StrToBoolDef: a number is ticked unless it is 0
              // ("1", "2", "-1" tick), "True"/"False" in any letter case; anything
              // else (absent included) the default given with the key
};

// Accessors of one control's state.
struct TBoolAccess {
    std::function<bool()> get;
    std::function<void(bool)> set;
};
struct TIntAccess {
    std::function<int()> get;
    std::function<void(int)> set;
    // The control's text as it stands (a numeric edit's), for keys saved as text;
    // empty when the control has none.
    std::function<QString()> text = {};
};
struct TTextAccess {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};
// A check list whose items are the bits of one number: item i is bit i, unless `bit`
// is given (the bit number an item carries as its payload, -1 for an item of no bit).
struct TBitsAccess {
    std::function<int()> count;
    std::function<bool(int)> get;
    std::function<void(int, bool)> set;
    std::function<int(int)> bit = {};
};

class TKeyTable {
public:
    // Reads a loaded value by name; an absent name reads as an empty text.
    using Lookup = std::function<QString(const QString& name)>;
    // Sets (replaces or appends) a saved value.
    using Store = std::function<void(const QString& name, const QString& value)>;

    class Key {
    public:
        // Also written under another name on save, with the same value (the name is
        // reported right after the key's own; only the key's own name is read).
        Key& Also(const QString& name);
        // The texts a flag saves for a ticked and a clear box (default "1" and "0").
        Key& Stored(const QString& ticked, const QString& clear);
        // Read on load but never written (a key the page only shows).
        Key& ReadOnly();
        // Reported and written, but not read (the page reads it elsewhere or not at all).
        Key& WriteOnly();
        // For an item-index or integer key whose page says what a stored text its
        // control cannot show becomes (a default, "-1", a conversion of an older form):
        // the control's reading is saved. Without it such a text is saved back exactly
        // as stored while the user leaves the control alone.
        Key& Converts();
        // An Integer key read as a number (with its default) but saved as the control's
        // text as it stands (the numeric edit's GetAsString): what the edit shows is
        // saved, so it converts as Converts() does.
        Key& SavedAsText();
        // A Text key of a memo: the value is stored in the one-line form
        // (Xmlutils::StrToXMLStr), so a load restores the lines and a save folds them.
        Key& OneLine();
        // Loaded and saved after every other key (a list whose rows the other keys'
        // handlers must not disturb), in the order such keys are declared.
        Key& Last();

    private:
        friend class TKeyTable;
        struct Impl;
        explicit Key(Impl* impl) : impl_(impl) { }
        Impl* impl_;
    };

    TKeyTable();
    ~TKeyTable();
    TKeyTable(const TKeyTable&) = delete;
    TKeyTable& operator=(const TKeyTable&) = delete;

    // A check box storing a flag; `def` is the state when absent or not a number, used
    // by TFlagRead::IntIs1 only (the other rules say the default themselves).
    Key& Flag(const QString& name, TBoolAccess box, TFlagRead read = TFlagRead::Only1, bool def = false);
    // A box showing the negation of the stored flag ("Отключить ..."): the stored text is
    // read by `read` and the box shows the opposite; the box saves the negation.
    Key& InverseFlag(const QString& name, TBoolAccess box, TFlagRead read = TFlagRead::Only1, bool def = false);
    // An item index stored as index + offset; absent or not a number: `defIndex`.
    Key& Index(const QString& name, TIntAccess control, int defIndex = 0, int offset = 0);
    // An integer; absent or not a number: `def`.
    Key& Integer(const QString& name, TIntAccess control, int def = 0);
    // A 64-bit integer of a numeric edit; absent or not a number: `def`.
    Key& Integer64(
        const QString& name, std::function<int64_t()> get, std::function<void(int64_t)> set, int64_t def = 0);
    // A text; absent or empty: `def`.
    Key& Text(const QString& name, TTextAccess control, const QString& def = QString());
    // A reference edit's value as text: empty means nothing chosen.
    Key& Reference(const QString& name, TTextAccess control);
    // A check list stored as one decimal number, bit i for item i; absent or not a
    // number: `def`. A stored text the list cannot show (bits beyond its items, not a
    // number) is kept as for Index while no item is ticked or cleared.
    Key& BitMask(const QString& name, TBitsAccess list, int64_t def = 0);
    // A key with code of its own: `load` gets the stored text (empty when absent),
    // `save` gives the text to store.
    Key& Custom(const QString& name, std::function<void(const QString&)> load, std::function<QString()> save);

    // Code between keys: runs at its place in the load and the save order. `names` are
    // the parameter names the hook owns (reported at its place in the names order).
    void Hook(const QString& id, std::function<void(const Lookup&)> load, std::function<void(const Store&)> save = {},
        const QStringList& names = {});

    // The names order: every name the table owns (Also names and hook names included)
    // exactly once. Set it after the last key.
    void SetNamesOrder(const QStringList& order);
    // Load and save orders by key name (or hook id); each must name every key and hook
    // exactly once. A key's Also names are saved right after it.
    void SetLoadOrder(const QStringList& order);
    void SetSaveOrder(const QStringList& order);

    // The names the table owns, in names order (a key's Also names after it).
    QStringList Names() const;
    // The names a save writes, in the order it writes them.
    QStringList SavedNames() const;
    // Whether a key (or hook) of that name or id is declared.
    bool Has(const QString& id) const { return Find(id) != nullptr; }
    void AddNames(vcl::TStrings& names) const;
    void Load(const Lookup& lookup) const;
    void Save(const Store& store) const;
    // Over the page's name and value lists.
    void Load(const vcl::TStrings& values) const;
    // Sets each name as TStringValueList::SetValue does (replace the first line of the
    // name or append; an empty value keeps its line), on any name=value list.
    void Save(vcl::TStrings& values) const;

    int Count() const;

    // What the key `name` saves, by its own save rule (empty for an unknown key): a
    // name that must carry a key's value at a place of its own in the save order.
    QString SavedValue(const QString& name) const;

private:
    struct Entry;
    Key& Add(std::unique_ptr<Entry> entry);
    // A key of one value: `load` gets the stored text (empty when absent), `save`
    // gives the text to store; both see the key's modifiers.
    Key& AddValue(const QString& name, const char* kind, std::function<void(const Key::Impl&, const QString&)> load,
        std::function<QString(const Key::Impl&)> save);
    static Key& Keeping(Key& key);
    std::vector<int> Resolve(const QStringList& order, const char* what) const;
    const Entry* Find(const QString& id) const;
    std::vector<int> Natural() const;

    std::vector<std::unique_ptr<Entry>> entries_;
    QStringList namesOrder_;
    std::vector<int> loadOrder_, saveOrder_;
    bool namesSet_ = false, loadSet_ = false, saveSet_ = false;
};

// The read rules, on their own (pages with code of their own use them too).
bool ReadFlag(const QString& stored, TFlagRead read, bool def = false);
int ReadInt(const QString& stored, int def);
int64_t ReadInt64(const QString& stored, int64_t def);

} // namespace StdOrvane_Form
