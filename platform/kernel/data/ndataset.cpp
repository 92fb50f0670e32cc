/*
 * Presents the rows of a record store as an ordered, filtered view with a current record, an edit
 * buffer, and calculated and lookup fields. The view holds row ids, not row numbers, and is built
 * lazily: changes usually mark it dirty and EnsureView rebuilds it when it is next needed. Edits
 * stay in buffer_ until Post hands them to the store, whose notice comes back through
 * StoreChanged. Field reads choose their source by the read context, which hooks and TRecordScope
 * switch for a while. Open must come before navigation and editing, and linked controls learn of
 * changes through DataEvent.
 */
#include "platform/kernel/data/ndataset.h"

#include "platform/kernel/nstringutils.h"
#include "platform/rtl/sysutils.h"

#include <algorithm>
#include <utility>

namespace Ndataset {

using Ndatastore::TNChangeKind;

namespace {

using Nstringutils::TNameReader;

bool IsText(TNFieldType t) { return t == TNFieldType::ftString || t == TNFieldType::ftMemo; }

// Restores the data set's read context when a hook returns or raises.
struct ContextGuard {
    // References to the live members, beside copies taken at construction. Guards nest: a filter
    // hook that reads a calculated field starts a calculation with a guard of its own, and each
    // puts back what it found.
    int& row;
    bool& buffer;
    QVector<QVariant>*& calc;
    TDataSetState& state;
    int savedRow;
    bool savedBuffer;
    QVector<QVariant>* savedCalc;
    TDataSetState savedState;
    ContextGuard(int& r, bool& b, QVector<QVariant>*& c, TDataSetState& s)
        : row(r), buffer(b), calc(c), state(s), savedRow(r), savedBuffer(b), savedCalc(c), savedState(s)
    { }
    ~ContextGuard()
    {
        row = savedRow;
        buffer = savedBuffer;
        calc = savedCalc;
        state = savedState;
    }
};

} // namespace

// ----- fields -----

TNField::TNField(TNDataSet* dataSet, QString fieldName, TFieldKind kind, TNFieldType type, int size)
    : dataSet_(dataSet), fieldName_(std::move(fieldName)), kind_(kind), type_(type), size_(size)
{ }

int TNField::Index() const
{
    for (int i = 0; i < dataSet_->FieldCount(); ++i)
        if (&dataSet_->Fields(i) == this)
            return i;
    return -1;
}

QVariant TNField::Value() const { return dataSet_->FieldValue(*this); }

void TNField::SetValue(const QVariant& value) { dataSet_->SetFieldValue(*this, value); }

bool TNField::IsNull() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

QString TNField::AsString() const { return Ndatastore::ValueToText(type_, Value()); }

int32_t TNField::AsInteger() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return 0;
    // Text goes through StrToInt because QVariant's own conversion would quietly give 0 for text
    // that is not a number.
    if (v.metaType().id() == QMetaType::QString)
        return vcl::StrToInt(v.toString());
    return v.toInt();
}

int64_t TNField::AsLargeInt() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.metaType().id() == QMetaType::QString)
        return vcl::StrToInt64(v.toString());
    return v.toLongLong();
}

double TNField::AsFloat() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return 0;
    return Ndatastore::ConvertValue(TNFieldType::ftFloat, v).toDouble();
}

bool TNField::AsBoolean() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return false;
    return Ndatastore::ConvertValue(TNFieldType::ftBoolean, v).toBool();
}

// The hook starts from the plain text and may replace it. It gets true here and false from Text,
// so one hook can serve both forms.
QString TNField::DisplayText() const
{
    QString text = AsString();
    if (OnGetText)
        OnGetText(const_cast<TNField&>(*this), text, true);
    return text;
}

QString TNField::Text() const
{
    QString text = AsString();
    if (OnGetText)
        OnGetText(const_cast<TNField&>(*this), text, false);
    return text;
}

// A hook takes over completely: the value changes only if the hook assigns the field itself.
void TNField::SetText(const QString& text)
{
    if (OnSetText)
        OnSetText(*this, text);
    else
        SetAsString(text);
}

// ----- the data set -----

TNDataSet::TNDataSet(TNDataStore* store) { SetDataStore(store); }

// Links placed on lookup data sets are taken back first, since their callbacks hold a pointer to
// this object.
TNDataSet::~TNDataSet()
{
    for (const auto& [lookup, handle] : lookupLinks_)
        if (lookup != this)
            lookup->RemoveLink(handle);
    lookupLinks_.clear();
    // Grids may outlive the data set (a page's child widgets go after its members).
    disableCount_ = 0;
    // With the count at zero this event goes out even under DisableControls. If it were held back,
    // linked controls would keep a pointer to a dead data set.
    DataEvent(TNDataEventKind::Destroyed);
    links_.clear();
    if (store_)
        store_->RemoveListener(storeListener_);
}

void TNDataSet::SetDataStore(TNDataStore* store)
{
    if (store == store_)
        return;
    // Closed before the switch, because the row ids in the view and the column numbers in the
    // fields belong to the old store.
    if (Active())
        Close();
    if (store_)
        store_->RemoveListener(storeListener_);
    store_ = store;
    storeListener_ = 0;
    if (store_)
        storeListener_ = store_->AddListener([this](const Ndatastore::TNStoreChange& c) { StoreChanged(c); });
}

TNField& TNDataSet::AddField(const QString& name, TFieldKind kind, TNFieldType type, int size)
{
    if (FindField(name))
        throw EDatabaseError(QStringLiteral("Поле '%1' уже определено.").arg(name));
    if (defaultFields_) {
        // Declaring a field replaces the fields made from the store at opening.
        fields_.clear();
        defaultFields_ = false;
    }
    fields_.push_back(std::make_unique<TNField>(this, name, kind, type, size));
    // Binding may renumber the calculated slots, so rows cached under the old numbering have to go
    // as well.
    BindFields();
    calcCache_.clear();
    if (Active())
        DataEvent(TNDataEventKind::DataSetChanged);
    return *fields_.back();
}

TNField& TNDataSet::AddLookupField(const QString& name, TNDataSet* lookupDataSet, const QString& keyFields,
    const QString& lookupKeyFields, const QString& lookupResultField)
{
    TNField& f = AddField(name, TFieldKind::fkLookup, TNFieldType::ftString, 0);
    f.LookupDataSet = lookupDataSet;
    f.KeyFields = keyFields;
    f.LookupKeyFields = lookupKeyFields;
    f.LookupResultField = lookupResultField;
    WatchLookupDataSets();
    return f;
}

// Puts one link on each distinct lookup data set, however many fields use it; lookupLinks_
// prevents a second one. Open runs this again, which catches a LookupDataSet assigned straight to
// a field. A field that looks up in its own data set needs no link.
void TNDataSet::WatchLookupDataSets()
{
    for (const auto& f : fields_) {
        TNDataSet* lookup = f->kind_ == TFieldKind::fkLookup ? f->LookupDataSet : nullptr;
        if (!lookup || lookup == this || lookupLinks_.count(lookup))
            continue;
        lookupLinks_[lookup] = lookup->AddLink([this, lookup](const TNDataEvent& e) {
            if (e.Kind == TNDataEventKind::Destroyed)
                LookupDataSetDestroyed(lookup);
        });
    }
}

void TNDataSet::LookupDataSetDestroyed(TNDataSet* lookup)
{
    // The lookup data set drops its links itself once it has told them.
    lookupLinks_.erase(lookup);
    // Fields that lose their lookup data set read as null from here on. Calculated values may have
    // been worked out from them, hence the cleared cache.
    for (const auto& f : fields_)
        if (f->LookupDataSet == lookup)
            f->LookupDataSet = nullptr;
    calcCache_.clear();
    if (Active())
        DataEvent(TNDataEventKind::DataSetChanged);
}

void TNDataSet::RemoveField(const QString& name)
{
    const auto it = std::find_if(fields_.begin(), fields_.end(),
        [&](const auto& f) { return f->FieldName().compare(name, Qt::CaseInsensitive) == 0; });
    if (it == fields_.end())
        return;
    fields_.erase(it);
    BindFields();
    calcCache_.clear();
    if (Active())
        DataEvent(TNDataEventKind::DataSetChanged);
}

TNField* TNDataSet::FindField(QStringView name) const
{
    // Letter case folds one UTF-16 unit for one: names of other lengths never match.
    for (const auto& f : fields_) {
        const QString& n = f->FieldName();
        if (n.size() == name.size() && (n == name || n.compare(name, Qt::CaseInsensitive) == 0))
            return f.get();
    }
    return nullptr;
}

TNField& TNDataSet::FieldByName(const QString& name) const
{
    TNField* f = FindField(name);
    if (!f)
        throw EDatabaseError(QStringLiteral("Поле '%1' не найдено").arg(name));
    return *f;
}

// Ties data fields to store columns by name and takes over the column's type and size, so a
// declared type holds only while no column matches. Calculated fields get slots of their own: for
// the kinds data, calculated, data, calculated the slots are -1, 0, -1, 1. Must run again whenever
// the field list or the store's structure changes.
void TNDataSet::BindFields()
{
    int slot = 0;
    for (auto& f : fields_) {
        if (f->kind_ == TFieldKind::fkData) {
            f->fieldNo_ = store_ ? store_->GetFieldIndex(f->fieldName_) : -1;
            if (f->fieldNo_ >= 0) {
                const auto& def = store_->FieldDef(f->fieldNo_);
                f->type_ = def.DataType;
                f->size_ = def.Size;
            }
        } else {
            f->fieldNo_ = -1;
        }
        f->slot_ = f->kind_ == TFieldKind::fkCalculated ? slot++ : -1;
    }
}

// Has to agree with the numbering in BindFields, because it sizes the vectors that slot_ indexes.
int TNDataSet::CalcSlotCount() const
{
    int n = 0;
    for (const auto& f : fields_)
        if (f->kind_ == TFieldKind::fkCalculated)
            ++n;
    return n;
}

void TNDataSet::CheckStore() const
{
    if (!store_)
        throw EDatabaseError(QStringLiteral("Набор данных не связан с хранилищем записей."));
}

void TNDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("Операция невозможна для закрытого набора данных."));
}

void TNDataSet::Open()
{
    if (Active())
        return;
    CheckStore();
    // Without declared fields one data field is made per store column. defaultFields_ marks them,
    // so that AddField and Close can discard them.
    if (fields_.empty()) {
        fields_.reserve(store_->FieldDefs().size());
        for (const auto& def : store_->FieldDefs()) {
            fields_.push_back(std::make_unique<TNField>(this, def.Name, TFieldKind::fkData, def.DataType, def.Size));
            fields_.back()->Required = def.Required;
        }
        defaultFields_ = true;
    }
    BindFields();
    WatchLookupDataSets();
    // The state is set before EnsureView, which builds nothing for an inactive data set. Starting
    // from position -1, the clamp there gives 0, so a set with rows opens on its first one.
    state_ = TDataSetState::dsBrowse;
    viewDirty_ = true;
    cur_ = -1;
    curId_ = 0;
    calcCache_.clear();
    EnsureView();
    bof_ = true;
    eof_ = view_.empty();
    Fire(AfterOpen);
    DataEvent(TNDataEventKind::DataSetChanged);
    DoScroll();
}

// BeforeClose still sees the open data set with its buffer. After it an unfinished edit is
// dropped, not posted.
void TNDataSet::Close()
{
    if (!Active())
        return;
    Fire(BeforeClose);
    buffer_.clear();
    bufferCalc_.clear();
    insertPos_ = -1;
    modified_ = false;
    state_ = TDataSetState::dsInactive;
    view_.clear();
    viewDirty_ = true;
    cur_ = -1;
    curId_ = 0;
    calcCache_.clear();
    // Pointers to fields made at opening become invalid here; declared fields live on to the next
    // Open.
    if (defaultFields_) {
        fields_.clear();
        defaultFields_ = false;
    }
    DataEvent(TNDataEventKind::DataSetChanged);
}

void TNDataSet::StoreChanged(const Ndatastore::TNStoreChange& change)
{
    // Close runs while store_ is still set. The listener is not removed, as the store itself is
    // going away.
    if (change.Kind == TNChangeKind::Destroyed) {
        if (Active())
            Close();
        store_ = nullptr;
        storeListener_ = 0;
        return;
    }
    // The shortcut needs a view that is up to date and has no sort fields, since only then does
    // the new row surely belong last. Post is excluded because it rebuilds the view itself.
    if (change.Kind == TNChangeKind::Added && Active() && !viewDirty_ && !posting_
        && !Nstringutils::HasNames(indexFieldNames_)) {
        // A row added at the end of the store's order: no need to rebuild the view.
        const bool accepted = Accepts(change.Row);
        if (filterError_) {
            // Whoever shows the rows next builds them anew and meets the failure.
            filterError_ = nullptr;
            viewDirty_ = true;
        } else if (accepted) {
            view_.push_back(change.RowID);
            // The first row to enter an empty view becomes the current one.
            if (cur_ < 0) {
                cur_ = 0;
                curId_ = view_.front();
            }
        }
        DataEvent(TNDataEventKind::DataSetChanged);
        return;
    }
    calcCache_.clear();
    if (change.Kind == TNChangeKind::Structure) {
        // The buffer is laid out by column number, so it means nothing once the columns have
        // changed, and the unfinished edit is given up.
        if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) {
            buffer_.clear();
            bufferCalc_.clear();
            insertPos_ = -1;
            state_ = TDataSetState::dsBrowse;
        }
        if (defaultFields_) {
            fields_.clear();
            for (const auto& def : store_->FieldDefs()) {
                fields_.push_back(
                    std::make_unique<TNField>(this, def.Name, TFieldKind::fkData, def.DataType, def.Size));
                fields_.back()->Required = def.Required;
            }
        }
        BindFields();
    }
    if (state_ == TDataSetState::dsEdit && !posting_ && store_->FindRowByID(editId_) < 0) {
        // The record being edited was removed from the store.
        buffer_.clear();
        bufferCalc_.clear();
        state_ = TDataSetState::dsBrowse;
        modified_ = false;
    }
    viewDirty_ = true;
    // During Post the dirty mark is enough: Post sends a single event itself once the state is
    // back to browse.
    if (!Active() || posting_)
        return;
    DataEvent(TNDataEventKind::DataSetChanged);
}

void TNDataSet::InvalidateView()
{
    viewDirty_ = true;
    calcCache_.clear();
}

// Runs the filter hook with the read context pointed at one store row. The state dsFilter makes
// SetFieldValue refuse assignments, and calcTarget_ is emptied so that the hook sees this row's
// own calculated values instead of a vector that is just being filled.
bool TNDataSet::Accepts(int storeRow) const
{
    if (!filtered_ || !OnFilterRecord)
        return true;
    auto* self = const_cast<TNDataSet*>(this);
    ContextGuard guard(self->ctxRow_, self->ctxBuffer_, self->calcTarget_, self->state_);
    ctxRow_ = storeRow;
    ctxBuffer_ = false;
    calcTarget_ = nullptr;
    self->state_ = TDataSetState::dsFilter;
    bool accept = true;
    try {
        self->OnFilterRecord(*self, accept);
    } catch (...) {
        // The row is left out and the rest are still filtered; the first failure is
        // raised once the order shown is whole again.
        if (!filterError_)
            filterError_ = std::current_exception();
        return false;
    }
    return accept;
}

void TNDataSet::RaiseFilterError() const
{
    // The slot is emptied before raising, so one failure is reported once and does not come up
    // again at the next rebuild.
    if (const std::exception_ptr e = std::exchange(filterError_, nullptr))
        std::rethrow_exception(e);
}

// Builds the list of row ids from the store, the filter and the sort fields, then finds the
// current record again. It is const because plain reads such as RecordCount trigger it.
void TNDataSet::EnsureView() const
{
    if (!viewDirty_)
        return;
    // Cleared before the work starts: a filter hook that asks for the record count would otherwise
    // enter the rebuild again without end.
    viewDirty_ = false;
    view_.clear();
    if (!Active() || !store_)
        return;
    const int n = store_->GetRecordCount();
    std::vector<int> sortFields;
    QStringView name;
    for (TNameReader r(indexFieldNames_); r.Next(name);) {
        const TNField* f = FindField(name);
        // A name without a field is tried as a store column, so sorting does not need a declared
        // field. Calculated and lookup fields have number -1 and take no part, and unknown names
        // are passed over.
        const int no = f ? f->fieldNo_ : store_->GetFieldIndex(name);
        if (no >= 0)
            sortFields.push_back(no);
    }
    if (sortFields.empty() && !(filtered_ && OnFilterRecord)) {
        // Every row in the store's own order: the ids go straight to the view (a filter
        // sees the view empty while it runs, so it takes the way below).
        view_.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            view_.push_back(store_->GetRowID(i));
    } else {
        std::vector<int> rows;
        rows.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            if (Accepts(i))
                rows.push_back(i);
        // The first field that differs decides. Sorting by two fields, the rows (1, 5) and (1, 3)
        // tie on the first and the second puts (1, 3) ahead, or behind when descending. Rows equal
        // in all sort fields compare false both ways, so the stable sort leaves them in store
        // order in either direction.
        const auto less = [&](int x, int y) {
            for (int f : sortFields) {
                const int c = store_->CompareRows(x, y, f);
                if (c)
                    return descending_ ? c > 0 : c < 0;
            }
            return false;
        };
        // A list loaded in its own order needs one pass, not a sort.
        if (!std::is_sorted(rows.begin(), rows.end(), less))
            std::stable_sort(rows.begin(), rows.end(), less);
        view_.reserve(rows.size());
        for (int r : rows)
            view_.push_back(store_->GetRowID(r));
    }

    if (view_.empty()) {
        cur_ = -1;
        curId_ = 0;
        RaiseFilterError();
        return;
    }
    // The current record is followed by its id, so it stays current when rows change places. If it
    // is gone, the old position is kept within range: position 4 in a view that now has 3 rows
    // becomes 2.
    int pos = -1;
    if (curId_ != 0) {
        const auto it = std::find(view_.begin(), view_.end(), curId_);
        if (it != view_.end())
            pos = int(it - view_.begin());
    }
    if (pos < 0)
        pos = std::clamp(cur_, 0, int(view_.size()) - 1);
    cur_ = pos;
    curId_ = view_[size_t(pos)];
    RaiseFilterError();
}

int TNDataSet::RecordCount() const
{
    if (!Active())
        return 0;
    EnsureView();
    return int(view_.size());
}

// Counts from 1. An empty view has position -1 and so gives 0.
int TNDataSet::RecNo() const
{
    if (!Active())
        return 0;
    EnsureView();
    return cur_ + 1;
}

int64_t TNDataSet::CurrentRowID() const
{
    if (!Active())
        return 0;
    EnsureView();
    return cur_ >= 0 ? curId_ : 0;
}

// The store row is looked up from the id at each call and not kept, because row numbers may shift
// when the store changes.
int TNDataSet::CurrentStoreRow() const
{
    const int64_t id = CurrentRowID();
    return id ? store_->FindRowByID(id) : -1;
}

int TNDataSet::StoreRowAt(int index) const
{
    if (!Active())
        return -1;
    EnsureView();
    if (index < 0 || index >= int(view_.size()))
        return -1;
    return store_->FindRowByID(view_[size_t(index)]);
}

int TNDataSet::IndexOfRowID(int64_t id) const
{
    if (!Active())
        return -1;
    EnsureView();
    const auto it = std::find(view_.begin(), view_.end(), id);
    return it == view_.end() ? -1 : int(it - view_.begin());
}

// Moves position and id together; if they disagreed, the next rebuild would jump to the record of
// the id. An index out of range is clamped to the nearest row.
void TNDataSet::SetCurrent(int index)
{
    EnsureView();
    if (view_.empty()) {
        cur_ = -1;
        curId_ = 0;
        return;
    }
    cur_ = std::clamp(index, 0, int(view_.size()) - 1);
    curId_ = view_[size_t(cur_)];
}

void TNDataSet::DoScroll()
{
    Fire(AfterScroll);
    DataEvent(TNDataEventKind::Scrolled);
}

// The index applies to the view as it stands once a pending edit is settled. AfterScroll fires
// only if the position changes, whereas First and Last fire it even when the record stays the
// same.
void TNDataSet::MoveTo(int index)
{
    CheckActive();
    CheckBrowseMode();
    EnsureView();
    const int before = cur_;
    SetCurrent(index);
    bof_ = view_.empty();
    eof_ = view_.empty();
    if (cur_ != before)
        DoScroll();
}

void TNDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    SetCurrent(0);
    bof_ = true;
    eof_ = view_.empty();
    DoScroll();
}

void TNDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    SetCurrent(int(view_.size()) - 1);
    eof_ = true;
    bof_ = view_.empty();
    DoScroll();
}

void TNDataSet::Next()
{
    CheckActive();
    CheckBrowseMode();
    EnsureView();
    // Stepping past the last row sets eof_ but keeps that row current and fires no scroll. From
    // the first of 3 rows, two calls reach the last one and the third sets eof_, so a loop that
    // runs until the end also visits the last row.
    if (cur_ + 1 >= int(view_.size())) {
        eof_ = true;
        return;
    }
    SetCurrent(cur_ + 1);
    bof_ = eof_ = false;
    DoScroll();
}

void TNDataSet::Prior()
{
    CheckActive();
    CheckBrowseMode();
    EnsureView();
    // Position 0 is the first row and -1 an empty view; in both cases there is nothing to step to.
    if (cur_ <= 0) {
        bof_ = true;
        return;
    }
    SetCurrent(cur_ - 1);
    bof_ = eof_ = false;
    DoScroll();
}

// Settles an open edit before the data set moves or is reordered: a changed buffer is posted, an
// untouched one dropped, so a new record nobody filled in leaves no row. Post can raise, for
// instance over an empty required field, and the caller's move then does not happen.
void TNDataSet::CheckBrowseMode()
{
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
        return;
    if (modified_)
        Post();
    else
        Cancel();
}

void TNDataSet::RecalcBuffer()
{
    // Starts from fresh nulls each time, so a calculated field that the hook does not assign this
    // time does not keep its former value.
    bufferCalc_ = QVector<QVariant>(CalcSlotCount());
    if (OnCalcFields && !bufferCalc_.isEmpty())
        Calculate(-1, true, bufferCalc_);
}

void TNDataSet::Edit()
{
    CheckActive();
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert)
        return;
    if (ReadOnly)
        throw EDatabaseError(QStringLiteral("Невозможно изменить набор данных только для чтения."));
    if (IsEmpty()) {
        Insert();
        return;
    }
    Fire(BeforeEdit);
    EnsureView();
    // The buffer is a copy of the whole row by column number; the store keeps the old values until
    // Post. The id is remembered so that Post finds the row even if its number has changed, and
    // StoreChanged notices if it is deleted.
    buffer_ = store_->GetRowValues(store_->FindRowByID(curId_));
    editId_ = curId_;
    state_ = TDataSetState::dsEdit;
    modified_ = false;
    RecalcBuffer();
    DataEvent(TNDataEventKind::StateChanged);
    Fire(AfterEdit);
}

void TNDataSet::Insert()
{
    CheckActive();
    if (ReadOnly)
        throw EDatabaseError(QStringLiteral("Невозможно изменить набор данных только для чтения."));
    CheckBrowseMode();
    Fire(BeforeInsert);
    EnsureView();
    buffer_ = QVector<QVariant>(store_->FieldCount());
    // Defaults are converted to the field's type, just as assigned values are; columns without a
    // default start as null.
    for (const auto& f : fields_)
        if (f->fieldNo_ >= 0 && f->DefaultValue.isValid())
            buffer_[f->fieldNo_] = Ndatastore::ConvertValue(f->type_, f->DefaultValue);
    // Append has already chosen a position; otherwise the new record is shown in the place of the
    // current one: index 2 for record number 3, index 0 in an empty view. This concerns display
    // only, as Post gives the store no position.
    if (insertPos_ < 0)
        insertPos_ = std::max(cur_, 0);
    editId_ = 0;
    state_ = TDataSetState::dsInsert;
    RecalcBuffer();
    DataEvent(TNDataEventKind::StateChanged);
    Fire(OnNewRecord);
    // Values filled in by OnNewRecord do not count as changes. A record that holds nothing else is
    // dropped by CheckBrowseMode, though an explicit Post still stores it.
    modified_ = false;
    Fire(AfterInsert);
}

void TNDataSet::Append()
{
    CheckActive();
    // Settled here and not left to Insert, because Post and Cancel reset insertPos_ and would wipe
    // out the position set next.
    CheckBrowseMode();
    insertPos_ = RecordCount();
    try {
        Insert();
    } catch (...) {
        // If insert state was not reached, the position is forgotten so that a later Insert picks
        // its own. Once in that state, the position belongs to the open record and must stay.
        if (state_ != TDataSetState::dsInsert)
            insertPos_ = -1;
        throw;
    }
}

// Checks the buffer, hands it to the store as a new or updated row, and only then leaves the edit
// state and rebuilds the view. Outside an edit or insert it does nothing.
void TNDataSet::Post()
{
    CheckActive();
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
        return;
    Fire(BeforePost);
    if (ValidateRequired) {
        for (const auto& f : fields_) {
            if (f->kind_ != TFieldKind::fkData || !f->Required || f->fieldNo_ < 0)
                continue;
            const QVariant& v = buffer_[f->fieldNo_];
            // For text fields an empty string counts as missing, just like null.
            if (!v.isValid() || v.isNull() || (IsText(f->type_) && v.toString().isEmpty()))
                throw EDatabaseError(QStringLiteral("Поле '%1' должно иметь значение").arg(f->DisplayName()));
        }
    }
    // Tells StoreChanged that the coming notice stems from this call. Without it, listeners would
    // be told to redraw while the edit state and buffer are still in place.
    posting_ = true;
    try {
        if (state_ == TDataSetState::dsInsert) {
            const int row = store_->AddRow(buffer_);
            // Taking the new row's id makes the rebuild land on the posted record. If the filter
            // leaves that row out, the old position is used.
            curId_ = store_->GetRowID(row);
        } else {
            const int row = store_->FindRowByID(editId_);
            if (row < 0)
                throw EDatabaseError(QStringLiteral("Запись не найдена."));
            store_->UpdateRow(row, buffer_);
            curId_ = editId_;
        }
    } catch (...) {
        // State and buffer are left alone, so after a refusal, such as a repeated key, the values
        // can be corrected and posted again.
        posting_ = false;
        throw;
    }
    posting_ = false;
    state_ = TDataSetState::dsBrowse;
    buffer_.clear();
    bufferCalc_.clear();
    modified_ = false;
    insertPos_ = -1;
    InvalidateView();
    EnsureView();
    DataEvent(TNDataEventKind::DataSetChanged);
    Fire(AfterPost);
}

void TNDataSet::Cancel()
{
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
        return;
    // The state changes before the event goes out, so that listeners redraw from the store's
    // values. The store needs no undoing, as the buffer never reached it.
    state_ = TDataSetState::dsBrowse;
    buffer_.clear();
    bufferCalc_.clear();
    modified_ = false;
    insertPos_ = -1;
    DataEvent(TNDataEventKind::DataSetChanged);
    Fire(AfterCancel);
}

void TNDataSet::Delete()
{
    CheckActive();
    // A record being inserted has no row in the store yet, so giving it up is all there is to
    // delete.
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (state_ == TDataSetState::dsEdit)
        Cancel();
    if (ReadOnly)
        throw EDatabaseError(QStringLiteral("Невозможно изменить набор данных только для чтения."));
    if (IsEmpty())
        throw EDatabaseError(QStringLiteral("Операция невозможна для пустого набора данных."));
    Fire(BeforeDelete);
    // The row is found first, because the next line clears its id. The id goes before DeleteRow,
    // since listeners told of the deletion may rebuild the view at once. Deleting index 1 of 4
    // leaves the position at 1, which is now the former index 2; deleting the last row falls back
    // to the one before it.
    const int row = store_->FindRowByID(curId_);
    curId_ = 0; // the record after the deleted one becomes current
    store_->DeleteRow(row);
    EnsureView();
    bof_ = view_.empty();
    eof_ = view_.empty();
    Fire(AfterDelete);
    DoScroll();
}

// Brings key values to text so that different types can be compared: the integer 5 matches the
// string "5". Null becomes empty text and so equals both another null and an empty string.
QString TNDataSet::KeyText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
        return Ndatastore::ValueToText(TNFieldType::ftFloat, v);
    case QMetaType::QDate:
        return Ndatastore::ValueToText(TNFieldType::ftDate, v);
    case QMetaType::QDateTime:
        return Ndatastore::ValueToText(TNFieldType::ftDateTime, v);
    case QMetaType::Bool:
        return Ndatastore::ValueToText(TNFieldType::ftBoolean, v);
    default:
        return v.toString();
    }
}

namespace {
bool TextMatches(const QString& have, const QString& want, int options)
{
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The wanted text needs only to begin the stored one: "12" finds "125", and an empty text
    // matches any row.
    if (options & loPartialKey)
        return have.startsWith(want, cs);
    return have.compare(want, cs) == 0;
}
} // namespace

// Makes the first matching row current. Names and values pair up by position: unequal counts give
// false, while an unknown field name raises. A pending edit is settled first, even if nothing is
// found afterwards.
bool TNDataSet::Locate(const QString& keyFields, const QVariantList& values, int options)
{
    CheckActive();
    CheckBrowseMode();
    const QStringList names = Nstringutils::SplitNames(keyFields);
    if (names.isEmpty() || names.size() != values.size())
        return false;
    std::vector<TNField*> fs;
    for (const QString& n : names)
        fs.push_back(&FieldByName(n));
    QStringList wanted;
    for (const QVariant& v : values)
        wanted << KeyText(v);
    EnsureView();
    for (int i = 0; i < int(view_.size()); ++i) {
        bool match = true;
        {
            // The inner block ends the scope before MoveTo, so that scroll hooks read the current
            // record in the normal way and not through a forced row.
            TRecordScope scope(*this, i);
            for (size_t k = 0; k < fs.size() && match; ++k)
                match = TextMatches(KeyText(fs[k]->Value()), wanted[qsizetype(k)], options);
        }
        if (match) {
            MoveTo(i);
            return true;
        }
    }
    return false;
}

// Reads a field of the first matching row without moving the current record or settling an edit,
// which lets lookup fields call it at any time. Unlike Locate it compares whole texts with case.
QVariant TNDataSet::Lookup(const QString& keyFields, const QVariantList& values, const QString& resultField)
{
    if (!Active())
        return {};
    const QStringList names = Nstringutils::SplitNames(keyFields);
    if (names.isEmpty() || names.size() != values.size())
        return {};
    std::vector<TNField*> fs;
    for (const QString& n : names)
        fs.push_back(&FieldByName(n));
    TNField& result = FieldByName(resultField);
    QStringList wanted;
    for (const QVariant& v : values)
        wanted << KeyText(v);
    EnsureView();
    for (int i = 0; i < int(view_.size()); ++i) {
        // The scope takes display indexes, where a record being inserted fills the place
        // insertPos_. With insertPos_ 2, view row 2 is display row 3; the shift steps over the new
        // record, which is therefore not searched.
        TRecordScope scope(*this, state_ == TDataSetState::dsInsert && i >= insertPos_ ? i + 1 : i);
        bool match = true;
        for (size_t k = 0; k < fs.size() && match; ++k)
            match = KeyText(fs[k]->Value()) == wanted[qsizetype(k)];
        // The result is read while the scope still points at the matching row; its destructor runs
        // after that.
        if (match)
            return result.Value();
    }
    return {};
}

void TNDataSet::SetIndexFieldNames(const QString& fields)
{
    if (Active())
        CheckBrowseMode();
    indexFieldNames_ = fields;
    InvalidateView();
    if (Active())
        DataEvent(TNDataEventKind::DataSetChanged);
}

void TNDataSet::SetIndexDescending(bool descending)
{
    if (descending == descending_)
        return;
    if (Active())
        CheckBrowseMode();
    descending_ = descending;
    InvalidateView();
    if (Active())
        DataEvent(TNDataEventKind::DataSetChanged);
}

// Setting the same value again is not skipped: it runs the filter anew, which helps when the
// hook's conditions have changed.
void TNDataSet::SetFiltered(bool filtered)
{
    if (Active())
        CheckBrowseMode();
    filtered_ = filtered;
    SoftRefresh();
}

void TNDataSet::SoftRefresh()
{
    if (!Active()) {
        InvalidateView();
        return;
    }
    CheckBrowseMode();
    // Noted after the pending edit is settled, because Post may change the current record.
    // AfterScroll then fires only if the rebuild itself lands on another one, for instance when
    // the filter now leaves the old one out.
    const int64_t before = curId_;
    InvalidateView();
    EnsureView();
    DataEvent(TNDataEventKind::DataSetChanged);
    if (curId_ != before)
        DoScroll();
}

void TNDataSet::DisableControls() { ++disableCount_; }

// Calls nest with DisableControls, and a surplus call does nothing. The events held back are not
// replayed: one DataSetChanged stands for them all, and it goes out even if nothing was held back.
void TNDataSet::EnableControls()
{
    if (disableCount_ <= 0)
        return;
    if (--disableCount_ == 0) {
        pendingChange_ = false;
        DataEvent(TNDataEventKind::DataSetChanged);
    }
}

int TNDataSet::AddLink(std::function<void(const TNDataEvent&)> link)
{
    const int h = nextLink_++;
    links_[h] = std::move(link);
    return h;
}

void TNDataSet::RemoveLink(int handle) { links_.erase(handle); }

void TNDataSet::DataEvent(TNDataEventKind kind, const TNField* field)
{
    if (disableCount_ > 0) {
        pendingChange_ = true;
        return;
    }
    Ndatastore::CallHandlers(links_, nextLink_, TNDataEvent{kind, field});
}

// A record being inserted has no row in the view yet, so it is counted on top.
int TNDataSet::DisplayCount() const { return RecordCount() + (state_ == TDataSetState::dsInsert ? 1 : 0); }

int TNDataSet::CurrentDisplayIndex() const
{
    if (state_ == TDataSetState::dsInsert)
        return insertPos_;
    return RecNo() - 1;
}

// Turns a display index into a source for field reads: the buffer for the record being inserted or
// edited, otherwise a store row. With three stored rows and insertPos_ 1, the display indexes 0 to
// 3 give view row 0, the buffer, view row 1 and view row 2. An index out of range leaves the
// context untouched. Scopes may nest as long as they end in reverse order.
TNDataSet::TRecordScope::TRecordScope(const TNDataSet& dataSet, int displayIndex)
    : ds_(dataSet), savedRow_(dataSet.ctxRow_), savedUseBuffer_(dataSet.ctxBuffer_)
{
    if (!ds_.Active())
        return;
    ds_.EnsureView();
    int index = displayIndex;
    if (ds_.state_ == TDataSetState::dsInsert) {
        if (displayIndex == ds_.insertPos_) {
            ds_.ctxBuffer_ = true;
            valid_ = true;
            return;
        }
        if (displayIndex > ds_.insertPos_)
            --index;
    }
    if (index < 0 || index >= int(ds_.view_.size()))
        return;
    if (ds_.state_ == TDataSetState::dsEdit && index == ds_.cur_) {
        ds_.ctxBuffer_ = true;
        valid_ = true;
        return;
    }
    ds_.ctxRow_ = ds_.store_->FindRowByID(ds_.view_[size_t(index)]);
    ds_.ctxBuffer_ = false;
    valid_ = ds_.ctxRow_ >= 0;
}

TNDataSet::TRecordScope::~TRecordScope()
{
    ds_.ctxRow_ = savedRow_;
    ds_.ctxBuffer_ = savedUseBuffer_;
}

// Tries the sources in a fixed order: forced buffer, forced row, open edit, current record. The
// forced buffer comes first because TRecordScope leaves ctxRow_ as it was when it selects the
// buffer. The forced row comes before the open edit so that other rows can be read while one is
// being edited.
QVariant TNDataSet::ActiveValue(int fieldNo) const
{
    // A store row's value is read from the store as it keeps it, not from a copy of
    // the whole row.
    const auto fromBuffer = [&] { return fieldNo < buffer_.size() ? buffer_[fieldNo] : QVariant(); };
    const auto fromRow = [&](int row) {
        return row >= 0 && fieldNo < store_->FieldCount() ? store_->GetValue(row, fieldNo) : QVariant();
    };
    if (ctxBuffer_)
        return fromBuffer();
    if (ctxRow_ >= 0)
        return fromRow(ctxRow_);
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert)
        return fromBuffer();
    if (!Active() || !store_)
        return {};
    EnsureView();
    if (cur_ < 0)
        return {};
    return fromRow(store_->FindRowByID(curId_));
}

// Works out the calculated values of a row at their first use and keeps them by row id until the
// cache is cleared. If the hook raises, nothing is kept and the next read tries again.
const QVector<QVariant>& TNDataSet::CalcFor(int storeRow) const
{
    const int64_t id = store_->GetRowID(storeRow);
    auto it = calcCache_.find(id);
    if (it == calcCache_.end()) {
        QVector<QVariant> values(CalcSlotCount());
        Calculate(storeRow, false, values);
        it = calcCache_.emplace(id, std::move(values)).first;
    }
    return it->second;
}

// Runs OnCalcFields for a store row or the buffer and gathers its assignments in out. The state
// dsCalcFields limits SetFieldValue to calculated fields. Inside the hook, a calculated field
// reads as what the hook has assigned so far, or null before that, so the order of assignments
// matters.
void TNDataSet::Calculate(int storeRow, bool fromBuffer, QVector<QVariant>& out) const
{
    if (!OnCalcFields)
        return;
    auto* self = const_cast<TNDataSet*>(this);
    ContextGuard guard(self->ctxRow_, self->ctxBuffer_, self->calcTarget_, self->state_);
    ctxRow_ = fromBuffer ? -1 : storeRow;
    ctxBuffer_ = fromBuffer;
    calcTarget_ = &out;
    self->state_ = TDataSetState::dsCalcFields;
    self->OnCalcFields(*self);
}

const QVector<QVariant>* TNDataSet::ActiveCalc() const
{
    // The vector being filled comes first: a hook that reads a calculated field gets it from here
    // and does not start the same calculation again. The remaining order is that of ActiveValue.
    if (calcTarget_)
        return calcTarget_;
    if (ctxBuffer_)
        return &bufferCalc_;
    if (ctxRow_ >= 0)
        return &CalcFor(ctxRow_);
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert)
        return &bufferCalc_;
    const int row = CurrentStoreRow();
    return row >= 0 ? &CalcFor(row) : nullptr;
}

// Key values are read in this data set's present context, so the lookup follows the row being
// drawn, filtered or calculated. A key name unknown here gives null, as does a closed lookup data
// set.
QVariant TNDataSet::LookupValue(const TNField& f) const
{
    if (!f.LookupDataSet || !f.LookupDataSet->Active())
        return {};
    QVariantList keys;
    QStringView name;
    for (TNameReader r(f.KeyFields); r.Next(name);) {
        const TNField* k = FindField(name);
        if (!k)
            return {};
        keys << k->Value();
    }
    return f.LookupDataSet->Lookup(f.LookupKeyFields, keys, f.LookupResultField);
}

// A data field without a store column, or a calculated one without a current record, reads as null
// and does not raise.
QVariant TNDataSet::FieldValue(const TNField& f) const
{
    switch (f.kind_) {
    case TFieldKind::fkData: {
        if (f.fieldNo_ < 0)
            return {};
        return ActiveValue(f.fieldNo_);
    }
    case TFieldKind::fkCalculated: {
        const QVector<QVariant>* values = ActiveCalc();
        if (!values || f.slot_ < 0 || f.slot_ >= values->size())
            return {};
        return (*values)[f.slot_];
    }
    case TFieldKind::fkLookup:
        return LookupValue(f);
    }
    return {};
}

// Takes one of two ways: inside OnCalcFields the value goes to the vector being filled, otherwise
// to the edit buffer, which needs edit or insert state and a writable field bound to a column.
void TNDataSet::SetFieldValue(TNField& f, const QVariant& value)
{
    if (state_ == TDataSetState::dsCalcFields) {
        if (f.kind_ != TFieldKind::fkCalculated || !calcTarget_)
            throw EDatabaseError(QStringLiteral("Поле '%1' нельзя изменить при расчете.").arg(f.DisplayName()));
        (*calcTarget_)[f.slot_] = Ndatastore::ConvertValue(f.type_, value);
        return;
    }
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
        throw EDatabaseError(QStringLiteral("Набор данных не находится в режиме редактирования или вставки."));
    if (f.kind_ != TFieldKind::fkData || f.fieldNo_ < 0)
        throw EDatabaseError(QStringLiteral("Поле '%1' нельзя изменить.").arg(f.DisplayName()));
    if (f.ReadOnly)
        throw EDatabaseError(QStringLiteral("Поле '%1' нельзя изменить.").arg(f.DisplayName()));
    // Converted before the buffer is touched, so a conversion that raises changes nothing.
    const QVariant converted = Ndatastore::ConvertValue(f.type_, value);
    const QVariant old = buffer_[f.fieldNo_];
    buffer_[f.fieldNo_] = converted;
    // The new value is already in the buffer, so that the hook can read it through the field. If
    // the hook raises, the old one is put back.
    if (f.OnValidate) {
        try {
            f.OnValidate(f);
        } catch (...) {
            // The hook may have ended the edit itself; the buffer is then empty and must not be
            // indexed.
            if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert)
                buffer_[f.fieldNo_] = old;
            throw;
        }
    }
    // Set even if the new value equals the old one, so such an assignment also leads
    // CheckBrowseMode to post.
    modified_ = true;
    if (f.OnChange)
        f.OnChange(f);
    // OnChange may have posted or cancelled the record, which leaves no buffer to recalculate.
    // Otherwise the calculated values are renewed before the event, so that listeners read them up
    // to date.
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) {
        RecalcBuffer();
        DataEvent(TNDataEventKind::RecordChanged, &f);
    }
}

} // namespace Ndataset
