/*
 * Turns tables of key rows into a settings page: controls, their layout and the keys that load and
 * save them. BuildPage walks the layout list, has MakeRowControl create each row's control at the
 * place where it is named and PlaceRowControl put it there, and afterwards declares the keys in
 * row order. DeclareRowKeyOf picks a rule for the row and binds the control through small get and
 * set closures. Rows and layout are joined by control name, ignoring case, through the index that
 * TKeyRows builds once and shares among the pages made from it. Mistakes in the tables, such as a
 * control placed twice or not at all, raise while the page is being built.
 */
#include "pages/base/keyrows.h"

#include "platform/client/refedit.h"
#include "platform/kernel/data/ndateedit.h"
#include "platform/kernel/nstringutils.h"
#include "platform/rtl/sysutils.h"
#include "platform/runtime/controls/zunumedit.h"
#include "platform/vcl/component.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

#include <QGridLayout>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace StdOrvane_Form {

using vcl::TComponent;
using vcl::TControl;

// ----- rows -----

TKeyRow Box(const QString& name, const QString& control, const QString& caption, TFlagRead read, int64_t def)
{
    return TKeyRow{.name = name,
        .control = control,
        .kind = TControlKind::CheckBox,
        .caption = caption,
        .read = read,
        .def = def,
        .defText = {}};
}

// Expands one limit description into two rows: the numeric limit and the combo box with its
// control level. The limit's beside field names the combo, so BuildPage places it on the same line
// by itself; a layout that also lists the combo raises for placing it twice.
TKeyRows::TEntry::TEntry(const TLimitRow& l)
{
    TKeyRow limit{.name = l.name,
        .control = l.control,
        .kind = TControlKind::NumEdit,
        .caption = l.caption,
        .rule = TKeyRule::Integer,
        .def = l.def,
        .min = l.min,
        .max = l.max,
        .hint = l.hint,
        .beside = l.level};
    // Without a name of its own the level's key is derived from the limit's: a limit "x.max" gives
    // "x.max.controltype".
    TKeyRow level{.name = l.levelName.isEmpty() ? l.name + QStringLiteral(".controltype") : l.levelName,
        .control = l.level,
        .kind = TControlKind::ComboBox,
        .rule = TKeyRule::Index,
        .def = l.levelDef,
        .items = l.levels,
        .initialIndex = l.levelInitial};
    rows = {std::move(limit), std::move(level)};
}

TKeyRows::TKeyRows(std::initializer_list<TEntry> entries)
{
    for (const TEntry& e : entries)
        rows_.insert(rows_.end(), e.rows.begin(), e.rows.end());
}

// The parent's rows come first and the new ones after them, so in a search by name or control,
// where the first match wins, a parent's row hides an added one. The parent's index is not taken
// over, as it would lack the added rows.
TKeyRows::TKeyRows(const TKeyRows& parent, std::initializer_list<TEntry> entries) : rows_(parent.rows_)
{
    for (const TEntry& e : entries)
        rows_.insert(rows_.end(), e.rows.begin(), e.rows.end());
}

// Finds a row by its key name or by one of its further names in also, comparing case exactly. The
// pointer leads into rows_, so it is good just as long as this object and its rows are.
const TKeyRow* TKeyRows::FindName(const QString& name) const
{
    for (const TKeyRow& r : rows_)
        if (r.name == name || r.also.contains(name))
            return &r;
    return nullptr;
}

const TKeyRow* TKeyRows::FindControl(const QString& control) const
{
    for (const TKeyRow& r : rows_)
        if (!r.control.isEmpty() && r.control.compare(control, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

// Builds the index on first use and keeps it; later calls return the same one, so the rows must
// not change once it exists. Control names that differ only in case share one slot, which points
// to the first row using the name, the same row FindControl gives.
const TKeyRows::TControlIndex& TKeyRows::ControlIndex() const
{
    if (index_)
        return *index_;
    auto index = std::make_shared<TControlIndex>();
    index->byName.reserve(qsizetype(rows_.size()));
    index->byLower.reserve(qsizetype(rows_.size()));
    for (size_t i = 0; i < rows_.size(); ++i) {
        const TKeyRow& r = rows_[i];
        if (r.control.isEmpty())
            continue;
        // The exact spelling is tried first to save lower-casing it. For rows "edtA" and "EDTA"
        // the first makes slot 0 under "edta"; the second misses in byName, finds slot 0 in
        // byLower and is added to byName as another spelling of it.
        int slot = index->byName.value(r.control, -1);
        if (slot < 0) {
            const QString lower = r.control.toLower();
            slot = index->byLower.value(lower, -1);
            if (slot < 0) {
                slot = int(index->names.size());
                index->names.push_back({lower, int(i), false});
                index->byLower.insert(lower, slot);
            }
            index->byName.insert(r.control, slot);
        }
        // One row with a kind the factory makes is enough to mark the slot; BuildPage uses the
        // mark to demand that the control is placed.
        if (r.kind != TControlKind::None)
            index->names[size_t(slot)].made = true;
    }
    index_ = std::move(index);
    return *index_;
}

// The lower-case search is needed just for a spelling that no row uses; -1 means that no row has
// this control.
int TKeyRows::TControlIndex::Find(const QString& control) const
{
    const auto it = byName.constFind(control);
    if (it != byName.cend())
        return *it;
    return byLower.value(control.toLower(), -1);
}

// ----- binders: one per control class -----

namespace {

[[noreturn]] void RaiseNoProperty(const QString& control, const char* what)
{
    throw vcl::Exception(
        QStringLiteral("Компонент \"%1\" не подходит для ключа: нет свойства %2").arg(control, QLatin1String(what)));
}

// The binders of a control already found; `control` names it in a refusal.
TBoolAccess BoolOfControl(TComponent* c, const QString& control)
{
    // The closures here and in the binders below hold a plain pointer to the control, so the
    // control has to live as long as the key that uses them.
    if (auto* box = dynamic_cast<vcl::TCheckBox*>(c))
        return {[box] { return box->Checked(); }, [box](bool b) { box->SetChecked(b); }};
    if (auto* radio = dynamic_cast<vcl::TRadioButton*>(c))
        return {[radio] { return radio->Checked(); }, [radio](bool b) { radio->SetChecked(b); }};
    RaiseNoProperty(control, "Checked");
}

TIntAccess IntOfControl(TComponent* c, const QString& control)
{
    if (auto* cb = dynamic_cast<vcl::TComboBox*>(c))
        return {[cb] { return cb->ItemIndex(); }, [cb](int i) { cb->SetItemIndex(i); }};
    if (auto* rg = dynamic_cast<vcl::TRadioGroup*>(c))
        return {[rg] { return rg->ItemIndex(); }, [rg](int i) { rg->SetItemIndex(i); }};
    // Numeric and spin edits also supply their value as text, which combos and radio groups do
    // not. The value is cut to int here, so the Integer64 rule has its own closures instead of
    // this binder.
    if (auto* num = dynamic_cast<Zunumedit::TZuNumEdit*>(c))
        return {[num] { return int(num->GetAsInteger()); }, [num](int v) { num->SetAsInteger(v); },
            [num] { return num->GetAsString(); }};
    if (auto* spin = dynamic_cast<vcl::TSpinEdit*>(c))
        return {[spin] { return spin->Value(); }, [spin](int v) { spin->SetValue(v); },
            [spin] { return vcl::IntToStr(spin->Value()); }};
    RaiseNoProperty(control, "ItemIndex/Value");
}

TTextAccess TextOfControl(TComponent* c, const QString& control)
{
    // The first class that matches wins, so the numeric, reference and date edits must stay ahead
    // of TCustomEdit: one that derives from it would otherwise be bound by its raw text.
    if (auto* num = dynamic_cast<Zunumedit::TZuNumEdit*>(c))
        return {[num] { return num->GetAsString(); }, [num](const QString& t) { num->SetAsString(t); }};
    if (auto* ref = dynamic_cast<TReferenceEdit*>(c))
        return {[ref] {
                    const QVariant v = ref->Value();
                    return v.isNull() ? QString() : v.toString();
                },
            [ref](const QString& t) { ref->SetValue(t.isEmpty() ? QVariant() : QVariant(t)); }};
    if (auto* date = dynamic_cast<vcl::TDateEdit*>(c))
        return {[date] { return date->Empty() ? QString() : Nstringutils::DateTimeToNString(date->Date()); },
            [date](const QString& t) {
                // Text that is not a valid date clears the edit, so no earlier date remains after
                // loading a bad value. An empty edit is read as a null string.
                const QDate d = Nstringutils::NStringToDateTime(t);
                if (d.isValid())
                    date->SetDate(d);
                else
                    date->Clear();
            }};
    if (auto* edit = dynamic_cast<vcl::TCustomEdit*>(c))
        return {[edit] { return edit->Text(); }, [edit](const QString& t) { edit->SetText(t); }};
    if (auto* cb = dynamic_cast<vcl::TComboBox*>(c))
        return {[cb] { return cb->Text(); }, [cb](const QString& t) { cb->SetText(t); }};
    RaiseNoProperty(control, "Text");
}

TBitsAccess BitsOfControl(TComponent* c, const QString& control)
{
    auto* list = dynamic_cast<vcl::TCheckListBox*>(c);
    if (!list)
        RaiseNoProperty(control, "Checked[i]");
    TBitsAccess bits{[list] { return list->Items().Count(); }, [list](int i) { return list->Checked(i); },
        [list](int i, bool b) { list->SetChecked(i, b); }};
    // Items that carry a payload carry their bit.
    bool payloads = list->Items().Count() > 0;
    // The payloads count only if the list has items and each of them carries a non-null value
    // convertible to int. A single item without one leaves bits.bit unset for the whole list.
    for (int i = 0; i < list->Items().Count(); ++i)
        payloads = payloads && list->Items().Objects(i).canConvert<int>() && !list->Items().Objects(i).isNull();
    // The payload is read from the list at each call, so a change to it after binding is followed;
    // an item that has lost its payload gives -1.
    if (payloads)
        bits.bit = [list](int i) {
            const QVariant v = list->Items().Objects(i);
            return v.isNull() ? -1 : v.toInt();
        };
    return bits;
}

} // namespace

TBoolAccess BoolOf(TComponent* owner, const QString& control)
{
    return BoolOfControl(vcl::RequireComponent<TComponent>(owner, control), control);
}

TIntAccess IntOf(TComponent* owner, const QString& control)
{
    return IntOfControl(vcl::RequireComponent<TComponent>(owner, control), control);
}

TTextAccess TextOf(TComponent* owner, const QString& control)
{
    return TextOfControl(vcl::RequireComponent<TComponent>(owner, control), control);
}

TBitsAccess BitsOf(TComponent* owner, const QString& control)
{
    return BitsOfControl(vcl::RequireComponent<TComponent>(owner, control), control);
}

// Chooses the key rule by the control's class. The numeric and reference edits are tested before
// TCustomEdit, which gives the Text rule, so that one derived from it keeps its own rule. A null
// pointer matches no cast and ends in the exception, with an empty name.
TKeyRule RuleOfClass(TComponent* c)
{
    if (dynamic_cast<vcl::TCheckBox*>(c) || dynamic_cast<vcl::TRadioButton*>(c))
        return TKeyRule::Flag;
    if (dynamic_cast<vcl::TComboBox*>(c) || dynamic_cast<vcl::TRadioGroup*>(c))
        return TKeyRule::Index;
    if (dynamic_cast<Zunumedit::TZuNumEdit*>(c) || dynamic_cast<vcl::TSpinEdit*>(c))
        return TKeyRule::Integer;
    if (dynamic_cast<vcl::TCheckListBox*>(c))
        return TKeyRule::BitMask;
    if (dynamic_cast<TReferenceEdit*>(c))
        return TKeyRule::Reference;
    if (dynamic_cast<vcl::TCustomEdit*>(c) || dynamic_cast<vcl::TDateEdit*>(c))
        return TKeyRule::Text;
    throw vcl::Exception(
        QStringLiteral("Компонент \"%1\": для его класса нет правила ключа").arg(c ? c->Name() : QString()));
}

// ----- the factory -----

TControl* MakeRowControl(const TKeyRow& r, TComponent* owner, vcl::TWinControl* parent)
{
    // The control's window is made in its parent, which it is given below.
    vcl::TCreateIn in(parent);
    TControl* c = nullptr;
    switch (r.kind) {
    case TControlKind::None:
        return nullptr;
    case TControlKind::CheckBox: {
        auto* box = new vcl::TCheckBox(owner);
        box->SetCaption(r.caption);
        box->SetChecked(r.initialChecked);
        c = box;
        break;
    }
    case TControlKind::ComboBox: {
        auto* cb = new vcl::TComboBox(owner);
        cb->SetStyle(vcl::TComboBoxStyle::csDropDownList);
        // The items go in before the index, since an index can select only an item that already
        // exists.
        cb->Items().SetStrings(r.items);
        cb->SetItemIndex(r.initialIndex);
        c = cb;
        break;
    }
    case TControlKind::RadioGroup: {
        auto* rg = new vcl::TRadioGroup(owner);
        rg->SetCaption(r.caption);
        rg->Items().SetStrings(r.items);
        rg->SetItemIndex(r.initialIndex);
        c = rg;
        break;
    }
    case TControlKind::NumEdit: {
        auto* e = new Zunumedit::TZuNumEdit(owner);
        // The 64-bit type is chosen only for a row whose rule is Integer64 explicitly; a numeric
        // row left to ByControl gets the Integer rule and the int type.
        e->SetDataType(r.rule == TKeyRule::Integer64 ? Zunumedit::TZuNumDataType::ndtInt64
                                                     : Zunumedit::TZuNumDataType::ndtInteger);
        if (r.min)
            e->SetMinValue(*r.min);
        if (r.max)
            e->SetMaxValue(*r.max);
        e->SetAsString(r.initialText);
        c = e;
        break;
    }
    case TControlKind::Edit: {
        auto* e = new vcl::TEdit(owner);
        e->SetText(r.initialText);
        c = e;
        break;
    }
    case TControlKind::Memo: {
        auto* m = new vcl::TMemo(owner);
        m->SetText(r.initialText);
        c = m;
        break;
    }
    case TControlKind::ReferenceEdit: {
        auto* e = new TReferenceEdit(owner);
        e->SetReference(r.reference.name, r.reference.key, r.reference.shown);
        e->SetRefParams(r.reference.params);
        c = e;
        break;
    }
    case TControlKind::SpinEdit: {
        auto* s = new vcl::TSpinEdit(owner);
        if (r.min)
            s->SetMinValue(*r.min);
        if (r.max)
            s->SetMaxValue(*r.max);
        // Initial text that is no number gives 0, set after the bounds.
        s->SetValue(vcl::StrToIntDef(r.initialText, 0));
        c = s;
        break;
    }
    case TControlKind::DateEdit: {
        auto* d = new Ndateedit::TNDateEdit(owner);
        d->SetText(r.initialText);
        c = d;
        break;
    }
    case TControlKind::CheckList: {
        auto* l = new vcl::TCheckListBox(owner);
        // The items go into the list in one change: the list box takes them at once.
        l->Items().BeginUpdate();
        for (int i = 0; i < r.items.size(); ++i) {
            // There may be fewer bits than items. With three items and bits {1, 4}, the first two
            // carry 1 and 4 and the third has no payload.
            if (i < r.bits.size())
                l->Items().AddObject(r.items.at(i), r.bits.at(i));
            else
                l->Items().Add(r.items.at(i));
        }
        l->Items().EndUpdate();
        c = l;
        break;
    }
    }
    c->SetName(r.control);
    c->SetParent(parent);
    if (!r.hint.isEmpty())
        c->SetHint(r.hint);
    if (r.maxLength > 0) {
        if (auto* edit = dynamic_cast<vcl::TCustomEdit*>(c))
            edit->SetMaxLength(r.maxLength);
        // The reference edit is asked separately so that it gets its limit whether or not it is a
        // TCustomEdit; a maxLength of 0 sets no limit.
        if (auto* ref = dynamic_cast<TReferenceEdit*>(c))
            ref->SetMaxLength(r.maxLength);
    }
    // A width in the row wins, a numeric edit without one gets 80, and 0 leaves the width of other
    // controls to the layout.
    const int width = r.width > 0 ? r.width : r.kind == TControlKind::NumEdit ? 80 : 0;
    if (width > 0)
        vcl::TLayout::FixedWidth(c, width);
    if (r.readOnlyLook && c->IsWinControl())
        vcl::SetReadOnlyLook(static_cast<vcl::TWinControl*>(c));
    if (!r.visible)
        c->SetVisible(false);
    return c;
}

// ----- the placer -----

namespace {

// Controls that keep their own width beside a label.
bool Narrow(const TKeyRow& r)
{
    return r.kind == TControlKind::NumEdit || r.kind == TControlKind::SpinEdit || r.kind == TControlKind::DateEdit
        || r.width > 0;
}

// A box or a radio group names itself; so does a control with no caption.
bool Unlabelled(const TKeyRow& r)
{
    return r.caption.isEmpty() || r.kind == TControlKind::CheckBox || r.kind == TControlKind::RadioGroup;
}

} // namespace

// Places a control with the label its row asks for. A negative stretch leaves the choice to this
// function, while 0 or more is taken as given for unlabelled controls and for those with a label
// on the left.
void PlaceRowControl(vcl::TLayout& lay, const TKeyRow& r, TControl* c, int stretch)
{
    // In a grid the label column takes the spare width, so long captions wrap there.
    const bool grid = dynamic_cast<QGridLayout*>(lay.QtLayout()) != nullptr;
    if (Unlabelled(r)) {
        // Memos and check lists gain from spare room, so they get stretch 1 when none is given; a
        // check box gets 0.
        const bool fills = r.kind == TControlKind::Memo || r.kind == TControlKind::CheckList;
        lay.Place(c, stretch >= 0 ? stretch : fills ? 1 : 0);
    } else if (r.label == vcl::TLabelPos::Above) {
        lay.PlaceLabeled(c, r.caption, vcl::TLabelPos::Above, 0, true);
    } else {
        // With no stretch given, a captioned numeric edit gets 0 and keeps its width, while a
        // plain edit without a set width gets 1 and grows.
        lay.PlaceLabeled(c, r.caption, vcl::TLabelPos::Left, stretch >= 0 ? stretch : Narrow(r) ? 0 : 1, grid);
    }
}

// ----- the key of a row -----

namespace {

// The rule of the class the factory makes for a kind (RuleOfClass of that class).
TKeyRule RuleOfKind(TControlKind kind)
{
    switch (kind) {
    case TControlKind::CheckBox:
        return TKeyRule::Flag;
    case TControlKind::ComboBox:
    case TControlKind::RadioGroup:
        return TKeyRule::Index;
    case TControlKind::NumEdit:
    case TControlKind::SpinEdit:
        return TKeyRule::Integer;
    case TControlKind::CheckList:
        return TKeyRule::BitMask;
    case TControlKind::ReferenceEdit:
        return TKeyRule::Reference;
    case TControlKind::Edit:
    case TControlKind::Memo:
    case TControlKind::DateEdit:
        return TKeyRule::Text;
    case TControlKind::None:
        break;
    }
    return TKeyRule::ByControl;
}

// Declares the row's key; `made` is the row's control when the caller holds it, made
// by the factory for `madeKind` (else it is looked up by name, once, where the rule
// needs it).
void DeclareRowKeyOf(const TKeyRow& r, TComponent* owner, TComponent* made, TControlKind madeKind, TKeyTable& keys,
    const TCustomKeys& custom)
{
    // A row without a key name only describes a control, so there is nothing to load or save.
    if (r.name.isEmpty())
        return;
    // The control is looked up when a rule first asks for it, and the result is kept in made.
    // Custom and Mirror rows never ask, so they may do without a control.
    auto component = [&]() -> TComponent* {
        if (!made)
            made = vcl::RequireComponent<TComponent>(owner, r.control);
        return made;
    };
    TKeyRule rule = r.rule;
    // A row that names no rule is settled in this order: a mirrored key, then code supplied under
    // its name, then its control. Code for a row with a control therefore wins over the class's
    // rule, but a rule written in the row is not replaced by it.
    if (rule == TKeyRule::ByControl) {
        if (!r.mirrors.isEmpty())
            rule = TKeyRule::Mirror;
        else if (custom.count(r.name))
            rule = TKeyRule::Custom;
        else if (r.control.isEmpty())
            throw vcl::Exception(QStringLiteral("Строка ключа \"%1\": нет ни компонента, ни кода").arg(r.name));
        else {
            // A control the factory made has the class of its kind (debug builds check).
            rule = made && madeKind != TControlKind::None ? RuleOfKind(madeKind) : RuleOfClass(component());
            Q_ASSERT(rule == RuleOfClass(component()));
        }
    }
    TKeyTable::Key* key = nullptr;
    switch (rule) {
    case TKeyRule::ByControl:
        break;
    case TKeyRule::Flag:
        key = &keys.Flag(r.name, BoolOfControl(component(), r.control), r.read, r.def != 0);
        break;
    case TKeyRule::InverseFlag:
        key = &keys.InverseFlag(r.name, BoolOfControl(component(), r.control), r.read, r.def != 0);
        break;
    case TKeyRule::Index: {
        // An index the control cannot show takes the default item, as a text that is no
        // number does.
        TIntAccess control = IntOfControl(component(), r.control);
        const int defIndex = int(r.def);
        // A rawIndex row hands the index to the control as it is, without the range check set up
        // below.
        if (r.rawIndex) {
            key = &keys.Index(r.name, std::move(control), defIndex, r.offset);
            break;
        }
        // A combo's or radio group's setter holds the control and the default alone (a
        // closure small enough to live in its function, as a page declares a few hundred).
        auto* c = component();
        TIntAccess bounded;
        bounded.get = std::move(control.get);
        if (auto* cb = dynamic_cast<vcl::TComboBox*>(c))
            bounded.set = [cb, defIndex](int index) {
                // The items are counted when a value is set, so items filled in after the key was
                // declared count too. With three items and default 0, index 2 is shown as it is,
                // while 3 or -1 selects item 0.
                cb->SetItemIndex(index >= 0 && index < cb->Items().Count() ? index : defIndex);
            };
        else if (auto* rg = dynamic_cast<vcl::TRadioGroup*>(c))
            bounded.set = [rg, defIndex](int index) {
                rg->SetItemIndex(index >= 0 && index < rg->Items().Count() ? index : defIndex);
            };
        else
            // Another integer control has any item but a negative one.
            bounded.set = [set = std::move(control.set), defIndex](int index) { set(index >= 0 ? index : defIndex); };
        key = &keys.Index(r.name, std::move(bounded), defIndex, r.offset);
        break;
    }
    case TKeyRule::Integer:
        // The default is cut to int here, as the binder's value is; only the Integer64 case passes
        // the row's 64-bit default whole.
        key = &keys.Integer(r.name, IntOfControl(component(), r.control), int(r.def));
        if (r.savedAsText)
            key->SavedAsText();
        break;
    case TKeyRule::Integer64: {
        auto* num = dynamic_cast<Zunumedit::TZuNumEdit*>(component());
        if (!num)
            num = vcl::RequireComponent<Zunumedit::TZuNumEdit>(owner, r.control);
        key = &keys.Integer64(
            r.name, [num] { return num->GetAsInteger(); }, [num](int64_t v) { num->SetAsInteger(v); }, r.def);
        break;
    }
    case TKeyRule::Text:
        key = &keys.Text(r.name, TextOfControl(component(), r.control), r.defText);
        if (r.oneLine)
            key->OneLine();
        break;
    case TKeyRule::Reference:
        key = &keys.Reference(r.name, TextOfControl(component(), r.control));
        break;
    case TKeyRule::BitMask: {
        TBitsAccess bits = BitsOfControl(component(), r.control);
        // Bits written in the row replace those the binder may have found in the list, so they
        // also work for a control the page made itself. The closure holds its own copy; an item
        // past the end of the bits gives -1.
        if (!r.bits.isEmpty()) {
            const QList<int> payload = r.bits;
            bits.bit = [payload](int i) { return i < payload.size() ? payload.at(i) : -1; };
        }
        key = &keys.BitMask(r.name, bits, r.def);
        break;
    }
    case TKeyRule::Custom: {
        auto it = custom.find(r.name);
        // Reached when the row asks for Custom explicitly; a ByControl row becomes Custom only
        // after its code has been found.
        if (it == custom.end())
            throw vcl::Exception(QStringLiteral("Строка ключа \"%1\": нет кода для ключа").arg(r.name));
        key = &keys.Custom(r.name, it->second.load, it->second.save);
        break;
    }
    case TKeyRule::Mirror: {
        // The mirrored key has to be declared already, so its row must stand before this one in
        // the table.
        if (!keys.Has(r.mirrors))
            throw vcl::Exception(
                QStringLiteral("Строка ключа \"%1\": ключ \"%2\" не объявлен до нее").arg(r.name, r.mirrors));
        // Nothing is loaded: on saving, this key takes the value the mirrored key saves. The
        // closure refers to the table itself, which must therefore stay where it is for as long as
        // the key is used.
        key = &keys.Custom(r.name, {}, [&keys, of = r.mirrors] { return keys.SavedValue(of); });
        key->WriteOnly();
        break;
    }
    }
    if (!key)
        return;
    for (const QString& a : r.also)
        key->Also(a);
    // The stored texts are passed on only when they differ from the usual "1" and "0", so an
    // ordinary row leaves the key as its rule set it up.
    if (r.stored.ticked != QLatin1String("1") || r.stored.clear != QLatin1String("0"))
        key->Stored(r.stored.ticked, r.stored.clear);
    if (r.converts)
        key->Converts();
    if (r.readOnlyKey)
        key->ReadOnly();
    if (r.writeOnlyKey)
        key->WriteOnly();
    if (r.last)
        key->Last();
}

} // namespace

// Declares one row's key for a page laid out in another way: no made control is passed, so it is
// found by name in owner when the rule needs it.
void DeclareRowKey(const TKeyRow& r, TComponent* owner, TKeyTable& keys, const TCustomKeys& custom)
{
    DeclareRowKeyOf(r, owner, nullptr, TControlKind::None, keys, custom);
}

// ----- the page -----

namespace {

// One open container during BuildPage. The stack's last level receives the next control, and op
// tells whether that level is a grid, where controls start new lines.
struct TLevel {
    vcl::TLayout lay;
    TPlace::TOp op;
    QString name;
    int lines = 0; // a grid's lines so far
};

} // namespace

// Works in a fixed order: place the controls, check that none was left out, declare the keys,
// check the custom code. Keys wait until the layout is finished because a key may need any control
// of the page, and they follow the order of the rows, not of the layout, as mirrors require.
void BuildPage(vcl::TWinControl* form, TComponent* owner, const TKeyRows& rows, const TLayoutList& layout,
    TKeyTable& keys, const TCustomKeys& custom)
{
    // The factory makes each row's control where the list places it, so the controls
    // are created, and take their tab order, top to bottom as the user meets them.
    // Controls are named in any letter case; each row is found by its control once
    // (the first row of a name, as FindControl answers), not by a walk of the rows,
    // through the rows' index of their controls, which the rows keep for every page
    // made from them.
    const TKeyRows::TControlIndex& index = rows.ControlIndex();
    std::vector<char> placedSlots(index.names.size(), 0);
    QSet<QString> placedOwn; // the page's own controls placed, in lower case
    // Answers null for the page's own control. For a shared control name the row is the slot's
    // first one, and that row alone decides how the control is made.
    auto rowOf = [&](int slot) -> const TKeyRow* {
        return slot < 0 ? nullptr : &rows.Rows()[size_t(index.names[size_t(slot)].row)];
    };
    // The slot of a control about to be placed (-1: the page's own); placed twice raises.
    auto placing = [&](const QString& name) {
        const int slot = index.Find(name);
        // The page's own controls have no slot, so they are remembered by lower-case name; the
        // double placing check then works for both sorts, in any spelling.
        if (slot < 0) {
            const QString lower = name.toLower();
            if (placedOwn.contains(lower))
                throw vcl::Exception(QStringLiteral("Раскладка: компонент \"%1\" размещен дважды").arg(name));
            placedOwn.insert(lower);
            return -1;
        }
        if (placedSlots[size_t(slot)])
            throw vcl::Exception(QStringLiteral("Раскладка: компонент \"%1\" размещен дважды").arg(name));
        placedSlots[size_t(slot)] = 1;
        return slot;
    };

    std::vector<TLevel> stack;
    // The form itself is the bottom level. It is never popped: End refuses to close it, and a
    // sheet closes nothing below pagesDepth, which is at least 1.
    stack.push_back({vcl::TLayout(form, owner), TPlace::TOp::Row, QString()});
    vcl::TPageControl* pages = nullptr;
    size_t pagesDepth = 0; // the levels open where the page control stands
    // The controls made for the rows, by slot: their keys bind them without a search.
    std::vector<TComponent*> made(index.names.size(), nullptr);
    // The control of that name: made now for a row, else the page's own.
    auto control = [&](const QString& name, int slot) -> TControl* {
        const TKeyRow* r = rowOf(slot);
        if (r && r->kind != TControlKind::None) {
            // The control is made in the container that is open now, so the level must be right
            // before this is called.
            TControl* c = MakeRowControl(*r, owner, stack.back().lay.Container());
            made[size_t(slot)] = c;
            return c;
        }
        return vcl::RequireComponent<TControl>(owner, name);
    };
    auto place = [&](const QString& name, int stretch) {
        const int slot = placing(name);
        TLevel& top = stack.back();
        const TKeyRow* r = rowOf(slot);
        TControl* c = control(name, slot);
        const bool grid = top.op == TPlace::TOp::Grid;
        // The first control of a grid uses the line that is already there; three controls thus
        // call NextRow twice. Controls placed beside another do not count as lines.
        if (grid && top.lines++ > 0)
            top.lay.NextRow();
        // A made control is placed by its row's rules. A page's own control gets the row's caption
        // if there is one and is otherwise placed bare, and for both of these a negative stretch
        // counts as 0.
        if (r && r->kind != TControlKind::None)
            PlaceRowControl(top.lay, *r, c, stretch);
        else if (r && !Unlabelled(*r))
            top.lay.PlaceLabeled(c, r->caption, r->label, std::max(stretch, 0), r->label == vcl::TLabelPos::Above);
        else
            top.lay.Place(c, std::max(stretch, 0));
        // Follows the chain of beside names, each control going on the same line without a label.
        // A chain that returns to a control already placed raises in placing, so it cannot run
        // forever.
        for (const TKeyRow* b = r; b && !b->beside.isEmpty();) {
            const int besideSlot = placing(b->beside);
            top.lay.Place(control(b->beside, besideSlot));
            b = rowOf(besideSlot);
        }
    };
    for (const TPlace& p : layout) {
        // This reference points into the stack, and a push or pop can leave it dangling. The cases
        // use it up to that moment and not after; Sheet reads stack.back() anew for its active
        // page.
        vcl::TLayout& lay = stack.back().lay;
        switch (p.op) {
        case TPlace::TOp::Control:
            place(p.name, p.stretch);
            break;
        case TPlace::TOp::PageControl:
            pages = lay.Add<vcl::TPageControl>(p.name, {}, p.stretch);
            // The page control is not pushed as a level; its depth is where each of its sheets
            // starts. With the form alone open it is 1: a sheet makes 2 levels, a group in it 3,
            // and the next sheet cuts back to 1 before adding itself. A later page control takes
            // over the sheets that follow it.
            pagesDepth = stack.size();
            break;
        case TPlace::TOp::Sheet:
            if (!pages)
                throw vcl::Exception(QStringLiteral("Раскладка: лист \"%1\" без набора листов").arg(p.name));
            // A sheet closes whatever the previous sheet left open.
            while (stack.size() > pagesDepth)
                stack.pop_back();
            stack.push_back({vcl::TLayout::Sheet(pages, p.name, p.caption), TPlace::TOp::Sheet, p.name});
            // Showing a tab lays out what it holds: the designed tab is shown while empty.
            if (p.value != 0)
                pages->SetActivePage(static_cast<vcl::TTabSheet*>(stack.back().lay.Container()));
            break;
        case TPlace::TOp::ScrollBox:
            stack.push_back({lay.ScrollBox(p.name), p.op, p.name});
            break;
        case TPlace::TOp::Group:
            stack.push_back({lay.Group(p.name, p.caption), p.op, p.name});
            break;
        case TPlace::TOp::Flow: {
            vcl::TLayout flow = lay.Flow(p.name);
            static_cast<vcl::TFlowPanel*>(flow.Container())->SetFlowStyle(vcl::TFlowStyle::fsTopBottomLeftRight);
            stack.push_back({flow, p.op, p.name});
            break;
        }
        case TPlace::TOp::Panel:
            stack.push_back({lay.Panel(p.name), p.op, p.name});
            break;
        case TPlace::TOp::Row:
            stack.push_back({lay.Row(), p.op, QString()});
            break;
        case TPlace::TOp::Grid:
            stack.push_back({lay.Grid(), p.op, QString()});
            break;
        case TPlace::TOp::End:
            // A surplus End raises, while levels still open when the list ends need no End of
            // their own.
            if (stack.size() <= 1)
                throw vcl::Exception(QStringLiteral("Раскладка: лишний конец"));
            stack.pop_back();
            break;
        case TPlace::TOp::Stretch:
            lay.Stretch(p.stretch);
            break;
        case TPlace::TOp::Space:
            lay.Space(p.value);
            break;
        // For this step and MinSize the general value and stretch fields simply carry the call's
        // two arguments.
        case TPlace::TOp::ColumnStretch:
            lay.ColumnStretch(p.value, p.stretch);
            break;
        case TPlace::TOp::MinSize:
            lay.MinSize(p.value, p.stretch);
            break;
        }
    }
    // A row's control the list never placed: the first such name in lower case.
    const TKeyRows::TControlSlot* unplaced = nullptr;
    // Only controls the factory should have made are demanded; a row of kind None may stay out of
    // the list. Taking the smallest lower-case name makes the message independent of the rows'
    // order.
    for (size_t i = 0; i < index.names.size(); ++i)
        if (index.names[i].made && !placedSlots[i] && (!unplaced || index.names[i].lower < unplaced->lower))
            unplaced = &index.names[i];
    if (unplaced)
        throw vcl::Exception(
            QStringLiteral("Раскладка: компонент \"%1\" не размещен").arg(rows.Rows()[size_t(unplaced->row)].control));

    for (const TKeyRow& r : rows) {
        const int slot = r.control.isEmpty() ? -1 : index.Find(r.control);
        TComponent* c = slot < 0 ? nullptr : made[size_t(slot)];
        // The kind passed is that of the slot's first row, the one the control was made from, not
        // that of r, which may share the control under another key. A null control is looked up by
        // name if its rule needs one.
        DeclareRowKeyOf(r, owner, c, c ? rowOf(slot)->kind : TControlKind::None, keys, custom);
    }
    if (!custom.empty()) {
        QSet<QString> used;
        for (const TKeyRow& r : rows)
            used.insert(r.name);
        // Code under a name no row has would never run, so a mistyped key name is reported here.
        // Names are compared exactly, and a row's further names in also do not count.
        for (const auto& [name, code] : custom)
            if (!used.contains(name))
                throw vcl::Exception(QStringLiteral("Код ключа \"%1\": такой строки нет").arg(name));
    }
}

// Follows the layout list as BuildPage does, but makes no controls and raises nothing about the
// layout. Each control is paired with the named containers around it, outermost first: a control
// in a row inside panel "p" gives its name with the list "p".
std::vector<std::pair<QString, QStringList>> PlacedControls(const TLayoutList& layout, const TKeyRows& rows)
{
    std::vector<std::pair<QString, QStringList>> placed;
    // The containers open at each step, by name (empty for rows and grids).
    std::vector<QString> open;
    size_t pagesDepth = 0;
    for (const TPlace& p : layout) {
        switch (p.op) {
        case TPlace::TOp::Control: {
            QStringList around;
            for (const QString& name : open)
                if (!name.isEmpty())
                    around << name;
            placed.emplace_back(p.name, around);
            // Controls placed beside this one are reported right after it, with the same
            // containers, as BuildPage puts them in the same level.
            for (const TKeyRow* r = rows.FindControl(p.name); r && !r->beside.isEmpty();
                 r = rows.FindControl(r->beside))
                placed.emplace_back(r->beside, around);
            break;
        }
        case TPlace::TOp::PageControl:
            // The form is not recorded here, so depths are one less than in BuildPage: 0 for a
            // page control placed directly on the form. The page control's own name is not
            // reported as a container, its sheets' names are.
            pagesDepth = open.size();
            break;
        case TPlace::TOp::Sheet:
            open.resize(pagesDepth);
            open.push_back(p.name);
            break;
        case TPlace::TOp::ScrollBox:
        case TPlace::TOp::Group:
        case TPlace::TOp::Flow:
        case TPlace::TOp::Panel:
            open.push_back(p.name);
            break;
        case TPlace::TOp::Row:
        case TPlace::TOp::Grid:
            // Rows and grids have no name but still take a place, so that their End removes them
            // and not the container around them.
            open.push_back(QString());
            break;
        case TPlace::TOp::End:
            if (!open.empty())
                open.pop_back();
            break;
        default:
            break;
        }
    }
    return placed;
}

} // namespace StdOrvane_Form
