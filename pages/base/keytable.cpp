/*
 * Binds named stored texts to controls through load and save functions kept in one table. Page
 * code declares entries first and may then fix the orders, after which Add() refuses new entries.
 * On load, a value entry looks up its text, converts it and pushes it into its control; on save,
 * it reads the control back as text and passes that to a store function. An entry may carry a text
 * from a load to later saves, so the two share state although both are const. The TStrings
 * overloads at the end only adapt a list to the same lookup and store functions.
 */
#include "pages/base/keytable.h"

#include "platform/rtl/classes.h"
#include "platform/rtl/nameindex.h"
#include "platform/rtl/sysutils.h"
#include "platform/runtime/xmlutils.h"
#include "platform/runtime/zuutils.h"

#include <cstring>
#include <set>
#include <typeinfo>

namespace StdOrvane_Form {

// `def` reaches only NonZeroInt, IntIs1 and BoolText. The other rules settle an empty text
// themselves: clear under Only1 and PositiveInt, ticked under Unless0 and OneOrEmpty.
bool ReadFlag(const QString& stored, TFlagRead read, bool def)
{
    switch (read) {
    case TFlagRead::Only1:
        return stored == QLatin1String("1");
    case TFlagRead::Unless0:
        return stored != QLatin1String("0");
    case TFlagRead::OneOrEmpty:
        return stored.isEmpty() || stored == QLatin1String("1");
    case TFlagRead::NonZeroInt: {
        int64_t v = 0;
        if (!vcl::TryStrToInt64(stored, v))
            return def;
        return v != 0;
    }
    case TFlagRead::BoolText:
        return vcl::StrToBoolDef(stored, def);
    case TFlagRead::PositiveInt:
        return vcl::StrToInt64Def(stored, 0) > 0;
    // Unlike NonZeroInt, a stored "2" is clear here; a text such as "abc" gives `def` under both
    // rules.
    case TFlagRead::IntIs1: {
        int64_t v = 0;
        if (!vcl::TryStrToInt64(stored, v))
            return def;
        return v == 1;
    }
    }
    return false;
}

int ReadInt(const QString& stored, int def) { return vcl::StrToIntDef(stored, def); }

int64_t ReadInt64(const QString& stored, int64_t def) { return vcl::StrToInt64Def(stored, def); }

// The modifiers change these settings after the load and save closures are built, because they are
// chained on the Key that a declaration returns. The closures therefore receive this struct on
// each call and must not copy values out of it when they are created.
struct TKeyTable::Key::Impl {
    QStringList also;
    // The texts a flag saves, when the page gave its own (else "1" and "0").
    std::unique_ptr<std::pair<QString, QString>> stored;
    QString Ticked() const { return stored ? stored->first : QStringLiteral("1"); }
    QString Clear() const { return stored ? stored->second : QStringLiteral("0"); }
    bool read = true;
    bool write = true;
    // Turned on by Keeping() for Index, Integer and BitMask keys, and off again by Converts() and
    // SavedAsText().
    bool keepUnshowable = false;
    bool savedAsText = false;
    bool oneLine = false;
    bool last = false;
    const char* kind = ""; // the declaring method, for the modifiers that fit one kind only
};

// A window holds a few thousand keys: what only some keys need (a hook's code and
// names, a text kept from the last load) is made for those keys only.
struct TKeyTable::Entry {
    QString id; // key name or hook id
    // A key of one value: what reads its stored text and what gives the text to store.
    std::function<void(const Key::Impl&, const QString&)> valueLoad;
    std::function<QString(const Key::Impl&)> valueSave;
    Key::Impl opts;
    // Holds the address of `opts` in this same Entry, so an Entry must stay where it was created.
    // The table owns entries through unique_ptr, which keeps a returned Key& valid while the
    // vector grows.
    Key key{&opts};
    struct THook {
        QStringList names;
        std::function<void(const Lookup&)> load;
        std::function<void(const Store&)> save;
    };
    std::unique_ptr<THook> hook; // hooks only
    // A stored text the control could not show (keepUnshowable keys only), while kept.
    std::unique_ptr<TKeptText> kept;

    bool Loads() const { return hook ? bool(hook->load) : bool(valueLoad); }
    // A key of one value reports its names to the save even without a save rule.
    bool Saves() const { return hook ? bool(hook->save) : true; }

    // Call only when Loads() is true, since calling an empty std::function throws.
    void Load(const Lookup& lookup)
    {
        if (hook) {
            hook->load(lookup);
            return;
        }
        const QString stored = lookup(id);
        valueLoad(opts, stored);
        // Read back at once: a control that cannot show the stored text saves another.
        QString shown;
        // Example: an Integer key with default 160 and stored text "abc" sets 160. If the control
        // reads back "160", "abc" is kept; a save that still reads "160" writes "abc", while an
        // edit to "170" writes "170". An empty stored text is not kept, so the default itself gets
        // saved. `shown` is assigned inside the condition, so the control is read back only when
        // the earlier tests pass.
        if (opts.keepUnshowable && valueSave && !stored.isEmpty() && (shown = valueSave(opts)) != stored) {
            if (!kept)
                kept = std::make_unique<TKeptText>();
            kept->Loaded(stored, shown);
        } else {
            // A new load must forget the text kept by the previous one, or a save could write back
            // a value from older data.
            kept.reset();
        }
    }

    void Save(const Store& store) const
    {
        if (hook) {
            hook->save(store);
            return;
        }
        // Without a save rule nothing is stored, yet SavedNames() still lists the key's names.
        if (!valueSave)
            return;
        // The comparison is with the text shown right after the load, so a value edited and then
        // set back counts as untouched. The mirrored names below receive the same text, kept or
        // not.
        const QString v = kept ? kept->Saved(valueSave(opts)) : valueSave(opts);
        store(id, v);
        for (const auto& a : opts.also)
            store(a, v);
    }

    // The names the key reads and writes, added to `names`.
    void AddNamesTo(QStringList& names) const
    {
        // The hook's id is not a parameter name; it is reported only if `names` contains it too.
        if (hook) {
            names += hook->names;
            return;
        }
        names << id;
        names += opts.also;
    }
};

TKeyTable::Key& TKeyTable::Key::Also(const QString& name)
{
    impl_->also << name;
    return *this;
}

TKeyTable::Key& TKeyTable::Key::Stored(const QString& ticked, const QString& clear)
{
    impl_->stored = std::make_unique<std::pair<QString, QString>>(ticked, clear);
    return *this;
}

TKeyTable::Key& TKeyTable::Key::ReadOnly()
{
    impl_->write = false;
    return *this;
}

TKeyTable::Key& TKeyTable::Key::WriteOnly()
{
    impl_->read = false;
    return *this;
}

TKeyTable::Key& TKeyTable::Key::Converts()
{
    impl_->keepUnshowable = false;
    return *this;
}

TKeyTable::Key& TKeyTable::Key::SavedAsText()
{
    if (std::strcmp(impl_->kind, "Integer") != 0)
        throw vcl::Exception(QStringLiteral("Таблица ключей: SavedAsText только для ключа Integer"));
    impl_->savedAsText = true;
    // With keeping left on, a stored "007" shown by the edit as "7" would be saved as "007" again
    // instead of the edit's own text.
    impl_->keepUnshowable = false;
    return *this;
}

TKeyTable::Key& TKeyTable::Key::OneLine()
{
    if (std::strcmp(impl_->kind, "Text") != 0)
        throw vcl::Exception(QStringLiteral("Таблица ключей: OneLine только для ключа Text"));
    impl_->oneLine = true;
    return *this;
}

TKeyTable::Key& TKeyTable::Key::Last()
{
    // Takes effect only through Natural(). An explicit load or save order places the key by
    // itself, and Names() ignores the mark.
    impl_->last = true;
    return *this;
}

TKeyTable::TKeyTable() = default;
TKeyTable::~TKeyTable() = default;

int TKeyTable::Count() const { return int(entries_.size()); }

// Matches key names and hook ids exactly, letter case included. A name given through Also() or a
// hook's `names` is not found.
const TKeyTable::Entry* TKeyTable::Find(const QString& id) const
{
    for (const auto& e : entries_)
        if (e->id == id)
            return e.get();
    return nullptr;
}

TKeyTable::Key& TKeyTable::Add(std::unique_ptr<Entry> entry)
{
    if (entry->id.isEmpty())
        throw vcl::Exception(QStringLiteral("Таблица ключей: пустое имя"));
    if (Find(entry->id))
        throw vcl::Exception(QStringLiteral("Таблица ключей: ключ \"%1\" объявлен дважды").arg(entry->id));
    // The load and save orders hold positions in entries_ and were checked to cover all of it. An
    // entry added later would be absent from them and silently skipped.
    if (namesSet_ || loadSet_ || saveSet_)
        throw vcl::Exception(
            QStringLiteral("Таблица ключей: ключ \"%1\" объявлен после задания порядка").arg(entry->id));
    entries_.push_back(std::move(entry));
    return entries_.back()->key;
}

// Flags do not go through Keeping(), so a save normalizes the text: "5" under Only1 loads as clear
// and is saved as "0" unless Stored() gave other texts.
TKeyTable::Key& TKeyTable::Flag(const QString& name, TBoolAccess box, TFlagRead read, bool def)
{
    Key& key = AddValue(
        name, "",
        [set = std::move(box.set), read, def](const Key::Impl&, const QString& v) { set(ReadFlag(v, read, def)); },
        [get = std::move(box.get)](const Key::Impl& opts) { return get() ? opts.Ticked() : opts.Clear(); });
    return key;
}

// `def` and the Stored() texts describe the stored flag, not the box. With Only1 an absent text
// reads as false, so the box is ticked, and saving that ticked box writes "0".
TKeyTable::Key& TKeyTable::InverseFlag(const QString& name, TBoolAccess box, TFlagRead read, bool def)
{
    TBoolAccess inverse{[box] { return !box.get(); }, [box](bool b) { box.set(!b); }};
    return Flag(name, std::move(inverse), read, def);
}

TKeyTable::Key& TKeyTable::AddValue(const QString& name, const char* kind,
    std::function<void(const Key::Impl&, const QString&)> load, std::function<QString(const Key::Impl&)> save)
{
    auto e = std::make_unique<Entry>();
    e->id = name;
    e->opts.kind = kind;
    e->valueLoad = std::move(load);
    e->valueSave = std::move(save);
    return Add(std::move(e));
}

TKeyTable::Key& TKeyTable::Custom(
    const QString& name, std::function<void(const QString&)> load, std::function<QString()> save)
{
    // An empty function must stay empty here. Wrapped in a lambda it would look present to Loads()
    // and to the save check, and then throw when called.
    std::function<void(const Key::Impl&, const QString&)> l;
    if (load)
        l = [load = std::move(load)](const Key::Impl&, const QString& v) { load(v); };
    std::function<QString(const Key::Impl&)> w;
    if (save)
        w = [save = std::move(save)](const Key::Impl&) { return save(); };
    return AddValue(name, "Custom", std::move(l), std::move(w));
}

TKeyTable::Key& TKeyTable::Keeping(Key& key)
{
    key.impl_->keepUnshowable = true;
    return key;
}

// With offset 1 a stored "3" selects index 2, and saving index 2 writes "3". The index is not
// checked against the number of items, so the control's setter must cope with any int.
TKeyTable::Key& TKeyTable::Index(const QString& name, TIntAccess control, int defIndex, int offset)
{
    return Keeping(AddValue(
        name, "Custom",
        [set = std::move(control.set), defIndex, offset](const Key::Impl&, const QString& v) {
            int32_t stored = 0;
            int index = defIndex;
            // The subtraction is done in 64 bits because it can leave the int range: 2147483647
            // with offset -1 gives 2147483648, which falls back to `defIndex` instead of
            // overflowing.
            if (vcl::TryStrToInt(v, stored) && int64_t(stored) - offset >= INT32_MIN
                && int64_t(stored) - offset <= INT32_MAX)
                index = int(int64_t(stored) - offset);
            set(index);
        },
        [get = std::move(control.get), offset](const Key::Impl&) { return vcl::IntToStr(int64_t(get()) + offset); }));
}

TKeyTable::Key& TKeyTable::Integer(const QString& name, TIntAccess control, int def)
{
    return Keeping(AddValue(
        name, "Integer",
        [set = std::move(control.set), def](const Key::Impl&, const QString& v) { set(ReadInt(v, def)); },
        [get = std::move(control.get), text = std::move(control.text)](const Key::Impl& opts) {
            // A control without a text accessor falls back to its number, even when SavedAsText()
            // was asked for.
            if (opts.savedAsText && text)
                return text();
            return vcl::IntToStr(get());
        }));
}

TKeyTable::Key& TKeyTable::Integer64(
    const QString& name, std::function<int64_t()> get, std::function<void(int64_t)> set, int64_t def)
{
    return AddValue(
        name, "Custom",
        [set = std::move(set), def](const Key::Impl&, const QString& v) {
            // Spaces around the number are tolerated. The key is not a keeping one, so a stored
            // text that is no number is replaced on save by whatever the control then holds.
            int64_t n = 0;
            set(vcl::TryStrToInt64(v.trimmed(), n) ? n : def);
        },
        [get = std::move(get)](const Key::Impl&) { return vcl::IntToStr(get()); });
}

TKeyTable::Key& TKeyTable::Text(const QString& name, TTextAccess control, const QString& def)
{
    return AddValue(
        name, "Text",
        [set = std::move(control.set), def](const Key::Impl& opts, const QString& v) {
            // The default takes the same path as a stored text, so for a OneLine key it must be
            // given in the one-line form. An edit the user empties is saved empty and shows the
            // default on the next load.
            const QString text = v.isEmpty() ? def : v;
            set(opts.oneLine ? Xmlutils::XMLStrToStr(text, true) : text);
        },
        [get = std::move(control.get)](
            const Key::Impl& opts) { return opts.oneLine ? Xmlutils::StrToXMLStr(get()) : get(); });
}

TKeyTable::Key& TKeyTable::Reference(const QString& name, TTextAccess control)
{
    return AddValue(
        name, "Custom", [set = std::move(control.set)](const Key::Impl&, const QString& v) { set(v); },
        [get = std::move(control.get)](const Key::Impl&) { return get(); });
}

TKeyTable::Key& TKeyTable::BitMask(const QString& name, TBitsAccess list, int64_t def)
{
    // The bit of item i: its payload when the list carries one, else its place.
    auto bitOf = [list](int i) { return list.bit ? list.bit(i) : i; };
    return Keeping(Custom(
        name,
        [list, def, bitOf](const QString& v) {
            // Unsigned, so that a negative number shifts in zeros; "-1" has all 64 bits set and
            // ticks each item that has a valid bit.
            const uint64_t mask = uint64_t(ReadInt64(v, def));
            const int n = list.count();
            for (int i = 0; i < n; ++i) {
                const int bit = bitOf(i);
                // The range test must come before the shift, because shifting a 64-bit value by a
                // negative count or by 64 or more is undefined.
                list.set(i, bit >= 0 && bit < 64 && (mask >> bit) & 1u);
            }
        },
        [list, bitOf] {
            // Built from the ticked items alone. In a list of three items without payloads, a
            // stored 13 (bits 0, 2 and 3) reads back as 5, and Keeping() is what preserves the 13
            // until an item changes.
            uint64_t mask = 0;
            const int n = list.count();
            for (int i = 0; i < n; ++i) {
                const int bit = bitOf(i);
                if (bit >= 0 && bit < 63 && list.get(i))
                    mask |= uint64_t(1) << bit;
            }
            return vcl::IntToStr(int64_t(mask));
        }));
}

// Returns no Key, so a hook takes no modifiers and runs in both directions wherever it has code.
// Its id shares one namespace with the key names, since Add() rejects duplicates across both.
void TKeyTable::Hook(const QString& id, std::function<void(const Lookup&)> load, std::function<void(const Store&)> save,
    const QStringList& names)
{
    auto e = std::make_unique<Entry>();
    e->id = id;
    e->hook = std::make_unique<Entry::THook>(Entry::THook{names, std::move(load), std::move(save)});
    Add(std::move(e));
}

// Turns ids into positions in entries_, accepting only a full permutation. `what` is the word put
// into the messages to tell the load order from the save order.
std::vector<int> TKeyTable::Resolve(const QStringList& order, const char* what) const
{
    std::vector<int> result;
    std::set<int> seen;
    for (const auto& id : order) {
        int found = -1;
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->id == id)
                found = int(i);
        if (found < 0)
            throw vcl::Exception(
                QStringLiteral("Таблица ключей: в порядке %1 неизвестный ключ \"%2\"").arg(QLatin1String(what), id));
        if (!seen.insert(found).second)
            throw vcl::Exception(
                QStringLiteral("Таблица ключей: в порядке %1 ключ \"%2\" назван дважды").arg(QLatin1String(what), id));
        result.push_back(found);
    }
    // The positions in `result` are distinct, so equal sizes already prove the order complete; the
    // loop only finds the first missing id for the message.
    if (result.size() != entries_.size()) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!seen.count(int(i)))
                throw vcl::Exception(QStringLiteral("Таблица ключей: в порядке %1 не назван ключ \"%2\"")
                                         .arg(QLatin1String(what), entries_[i]->id));
    }
    return result;
}

void TKeyTable::SetNamesOrder(const QStringList& order)
{
    const QStringList natural = Names();
    // Each listed name uses up one occurrence, so a name owned by two entries has to be listed
    // twice. What remains at the end was not named.
    QStringList rest = natural;
    for (const auto& n : order) {
        if (!rest.removeOne(n))
            throw vcl::Exception(
                QStringLiteral("Таблица ключей: в порядке имен %1 имя \"%2\"")
                    .arg(natural.contains(n) ? QStringLiteral("дважды") : QStringLiteral("неизвестное"), n));
    }
    if (!rest.isEmpty())
        throw vcl::Exception(QStringLiteral("Таблица ключей: в порядке имен не названо имя \"%1\"").arg(rest.first()));
    // Assigned only after the checks, so an order that throws leaves the earlier one in force.
    namesOrder_ = order;
    namesSet_ = true;
}

void TKeyTable::SetLoadOrder(const QStringList& order)
{
    loadOrder_ = Resolve(order, "загрузки");
    loadSet_ = true;
}

void TKeyTable::SetSaveOrder(const QStringList& order)
{
    saveOrder_ = Resolve(order, "сохранения");
    saveSet_ = true;
}

std::vector<int> TKeyTable::Natural() const
{
    // Declaration order, the keys marked Last after the others.
    std::vector<int> v, last;
    // Declaring A, B marked Last, and C gives the positions 0, 2, 1.
    for (size_t i = 0; i < entries_.size(); ++i)
        (entries_[i]->opts.last ? last : v).push_back(int(i));
    v.insert(v.end(), last.begin(), last.end());
    return v;
}

// Without an explicit order this is plain declaration order. A key made both ReadOnly and
// WriteOnly is left out altogether.
QStringList TKeyTable::Names() const
{
    if (namesSet_)
        return namesOrder_;
    QStringList names;
    names.reserve(qsizetype(entries_.size()));
    for (const auto& e : entries_)
        if (e->hook || e->opts.write || e->opts.read)
            e->AddNamesTo(names);
    return names;
}

void TKeyTable::AddNames(vcl::TStrings& names) const
{
    for (const auto& n : Names())
        names.Add(n);
}

void TKeyTable::Load(const Lookup& lookup) const
{
    for (int i : loadSet_ ? loadOrder_ : Natural()) {
        // Not const, because a load updates the entry's kept text; the method can still be const
        // since the table only holds pointers to its entries.
        Entry& e = *entries_[size_t(i)];
        if (e.Loads() && e.opts.read)
            e.Load(lookup);
    }
}

void TKeyTable::Save(const Store& store) const
{
    for (int i : saveSet_ ? saveOrder_ : Natural()) {
        const Entry& e = *entries_[size_t(i)];
        if (e.Saves() && e.opts.write)
            e.Save(store);
    }
}

// Must walk the same order under the same conditions as Save(), or the reported names would drift
// from the written ones.
QStringList TKeyTable::SavedNames() const
{
    QStringList names;
    for (int i : saveSet_ ? saveOrder_ : Natural()) {
        const Entry& e = *entries_[size_t(i)];
        if (e.Saves() && e.opts.write)
            e.AddNamesTo(names);
    }
    return names;
}

// Runs the entry's real save against a store that only listens, so a kept text is honoured and a
// hook's save code does run. ReadOnly is not consulted, and asking by an Also name gives an empty
// text.
QString TKeyTable::SavedValue(const QString& name) const
{
    const Entry* e = Find(name);
    QString value;
    if (e && e->Saves())
        e->Save([&](const QString& n, const QString& v) {
            if (n == name)
                value = v;
        });
    return value;
}

namespace {

// The values of a name=value list found as TStrings::Values finds them (the first line
// of the name, names compared without letter case), by one index of the lines instead
// of a scan of the list per name. Lists with names beyond plain ASCII, or that compare
// in a way of their own, are asked themselves. The list must not change while the index
// is used.
class TValueIndex {
public:
    explicit TValueIndex(const vcl::TStrings& values) : values_(values), index_(values.Count())
    {
        const auto* list = dynamic_cast<const vcl::TStringList*>(&values);
        // Exact types are compared because a derived list could look names up differently. `list`
        // is null for a bare TStrings, but it is dereferenced only after a list type has matched.
        plain_ = typeid(values) == typeid(vcl::TStrings)
            || ((typeid(values) == typeid(vcl::TStringList) || typeid(values) == typeid(Zuutils::TStringValueList))
                && !list->CaseSensitive());
        // The first name that is not plain ends the loop, and from then on Value() asks the list
        // itself.
        for (int i = 0; plain_ && i < values.Count(); ++i) {
            const QString& s = values[i];
            // The first separator ends the name, so "a=b=c" is indexed as "a"; a line without one
            // has no name to find.
            const qsizetype p = s.indexOf(values.NameValueSeparator);
            if (p < 0)
                continue;
            const QStringView name = QStringView(s).left(p);
            plain_ = vcl::TNameIndex::Plain(name, values.NameValueSeparator);
            index_.Insert(name, i);
        }
    }

    QString Value(const QString& name) const
    {
        if (!plain_ || !vcl::TNameIndex::Ascii(name))
            return values_.Values(name);
        // A name holding the separator finds no line, as in the list.
        const int i = index_.Find(name);
        return i >= 0 ? values_.ValueFromIndex(i) : QString();
    }

private:
    const vcl::TStrings& values_;
    vcl::TNameIndex index_;
    bool plain_ = false;
};

} // namespace

// The index is built once per load and refers to `values`, so code run by setting controls must
// not alter that list meanwhile.
void TKeyTable::Load(const vcl::TStrings& values) const
{
    const TValueIndex index(values);
    Load([&index](const QString& name) { return index.Value(name); });
}

void TKeyTable::Save(vcl::TStrings& values) const
{
    if (auto* list = dynamic_cast<Zuutils::TStringValueList*>(&values)) {
        Save([list](const QString& name, const QString& value) { list->SetValue(name, value); });
        return;
    }
    // The whole line is rewritten, so an empty value leaves "name=" in place rather than removing
    // the line.
    Save([&values](const QString& name, const QString& value) {
        const int i = values.IndexOfName(name);
        const QString line = name + values.NameValueSeparator + value;
        if (i < 0)
            values.Add(line);
        else
            values.Put(i, line);
    });
}

} // namespace StdOrvane_Form
