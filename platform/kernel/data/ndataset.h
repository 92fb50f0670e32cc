#pragma once
// The data set over one record store: fields with labels and events, a current record,
// editing with Edit/Insert/Post/Cancel, the order and filter shown, calculated and
// lookup fields. Grids (ndbgrid.h) show a data set and follow its notifications.
#include "platform/kernel/data/ndataerrors.h"
#include "platform/kernel/data/ndatastore.h"

#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Ndataset {

using Ndatastore::EDatabaseError;
using Ndatastore::TNDataStore;
using Ndatastore::TNFieldType;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields, dsFilter };
enum class TFieldKind { fkData, fkCalculated, fkLookup };

class TNDataSet;

class TNField {
public:
    TNField(TNDataSet* dataSet, QString fieldName, TFieldKind kind, TNFieldType type, int size);
    TNField(const TNField&) = delete;
    TNField& operator=(const TNField&) = delete;

    TNDataSet* DataSet() const { return dataSet_; }
    const QString& FieldName() const { return fieldName_; }
    TFieldKind FieldKind() const { return kind_; }
    TNFieldType DataType() const { return type_; }
    int Size() const { return size_; }
    // Position among the data set's fields.
    int Index() const;

    // The label shown in grid titles and messages; the field name when empty.
    QString DisplayLabel;
    QString DisplayName() const { return DisplayLabel.isEmpty() ? fieldName_ : DisplayLabel; }
    bool Required = false;
    bool ReadOnly = false;
    bool Visible = true;
    int DisplayWidth = 0;
    // The class library's edit mask text (such as "!999;1;_"), applied by editors
    // (vcl::TMaskEdit::ToQtMask gives the Qt input mask).
    QString EditMask;
    // Value a new record starts with.
    QVariant DefaultValue;

    // Lookup fields: the value of LookupResultField in the record of LookupDataSet whose
    // LookupKeyFields equal this data set's KeyFields (";"-separated, pairwise). A
    // lookup data set given to AddLookupField or set before Open that goes away first
    // leaves the field reading as empty.
    TNDataSet* LookupDataSet = nullptr;
    QString LookupKeyFields;
    QString LookupResultField;
    QString KeyFields;

    // Runs after the value changed.
    std::function<void(TNField&)> OnChange;
    // Runs before a new value is taken; raising refuses it (the old value stays).
    std::function<void(TNField&)> OnValidate;
    // The text shown (displayText true) or edited (false); `text` holds the plain text.
    std::function<void(TNField&, QString& text, bool displayText)> OnGetText;
    // Turns an edited text into the value; without it the text is converted plainly.
    std::function<void(TNField&, const QString& text)> OnSetText;

    QVariant Value() const;
    void SetValue(const QVariant& value);
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }
    // The plain text form of the value (numbers in decimal, null as empty text).
    QString AsString() const;
    void SetAsString(const QString& text) { SetValue(text.isEmpty() ? QVariant() : QVariant(text)); }
    // Numbers; a null or non-numeric value reads as 0 (AsInteger raises
    // vcl::EConvertError for a text that is not a number).
    int32_t AsInteger() const;
    void SetAsInteger(int32_t v) { SetValue(QVariant(qint32(v))); }
    int64_t AsLargeInt() const;
    void SetAsLargeInt(int64_t v) { SetValue(QVariant(qint64(v))); }
    double AsFloat() const;
    bool AsBoolean() const;
    // Text for display and for editing, through OnGetText.
    QString DisplayText() const;
    QString Text() const;
    // Sets from edited text, through OnSetText.
    void SetText(const QString& text);

private:
    friend class TNDataSet;
    TNDataSet* dataSet_;
    QString fieldName_;
    TFieldKind kind_;
    TNFieldType type_;
    int size_;
    int fieldNo_ = -1; // position in the store (data fields)
    int slot_ = -1; // position among calculated values (calculated fields)
};

// Destroyed: the data set is going away; links must forget it.
enum class TNDataEventKind { DataSetChanged, RecordChanged, Scrolled, StateChanged, Destroyed };

struct TNDataEvent {
    TNDataEventKind Kind;
    const TNField* Field = nullptr; // RecordChanged: the field changed, if one
};

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

class TNDataSet {
public:
    explicit TNDataSet(TNDataStore* store = nullptr);
    ~TNDataSet();
    TNDataSet(const TNDataSet&) = delete;
    TNDataSet& operator=(const TNDataSet&) = delete;

    void SetDataStore(TNDataStore* store);
    TNDataStore* DataStore() const { return store_; }

    // ----- fields -----
    // Declared fields; a data set opened without any declares one data field per store
    // field (and drops them again when closed). Data fields take their type and size
    // from the store field of the same name.
    TNField& AddField(const QString& name, TFieldKind kind = TFieldKind::fkData,
        TNFieldType type = TNFieldType::ftString, int size = 0);
    TNField& AddLookupField(const QString& name, TNDataSet* lookupDataSet, const QString& keyFields,
        const QString& lookupKeyFields, const QString& lookupResultField);
    void RemoveField(const QString& name);
    int FieldCount() const { return int(fields_.size()); }
    TNField& Fields(int i) const { return *fields_.at(size_t(i)); }
    // The field of that name without letter case, or nullptr.
    TNField* FindField(QStringView name) const;
    TNField* FindField(const QString& name) const { return FindField(QStringView(name)); }
    // Raises EDatabaseError "Поле '<name>' не найдено" for an unknown name.
    TNField& FieldByName(const QString& name) const;

    // ----- opening -----
    void Open();
    void Close();
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return state_; }
    bool ReadOnly = false;
    // Post refuses a required field left empty.
    bool ValidateRequired = true;

    // ----- records -----
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    // 1-based number of the current record in the order shown; 0 when empty.
    int RecNo() const;
    void SetRecNo(int recNo) { MoveTo(recNo - 1); }
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    void First();
    void Last();
    void Next();
    void Prior();
    // Makes the record at this 0-based place of the order shown current (a pending edit
    // is posted first, or cancelled when nothing was changed).
    void MoveTo(int index);
    // Row id and row number in the store of the current record (0 and -1 when none).
    int64_t CurrentRowID() const;
    int CurrentStoreRow() const;
    // Store row number of a place of the order shown.
    int StoreRowAt(int index) const;
    // Place in the order shown of a store row id; -1 when hidden or absent.
    int IndexOfRowID(int64_t id) const;

    // ----- editing -----
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Posts a pending edit when a value changed, cancels it otherwise.
    void CheckBrowseMode();
    bool Modified() const { return modified_; }

    // ----- search -----
    // Moves to the first record (in the order shown) whose fields equal the values
    // (compared as texts); options are TLocateOption flags.
    bool Locate(const QString& keyFields, const QVariantList& values, int options = 0);
    bool Locate(const QString& keyField, const QVariant& value, int options = 0)
    {
        return Locate(keyField, QVariantList{value}, options);
    }
    // The value of resultField in that record, without moving; null when none.
    QVariant Lookup(const QString& keyFields, const QVariantList& values, const QString& resultField);

    // ----- order and filter -----
    // Data fields (";"-separated) the records are shown in; row order when empty.
    void SetIndexFieldNames(const QString& fields);
    const QString& IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexDescending(bool descending);
    bool IndexDescending() const { return descending_; }
    bool Filtered() const { return filtered_; }
    // Switching filtering on runs OnFilterRecord for every record anew. A record whose
    // filter raises is left out; the first such failure is raised once the records
    // shown are built.
    void SetFiltered(bool filtered);
    std::function<void(TNDataSet&, bool& accept)> OnFilterRecord;
    // Rebuilds the order and the filter, keeping the current record where it can.
    void SoftRefresh();
    void Refresh() { SoftRefresh(); }

    // ----- controls -----
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }
    int AddLink(std::function<void(const TNDataEvent&)> link);
    void RemoveLink(int handle);

    // Records as a grid shows them: the order shown plus, while inserting, the new
    // record at its place.
    int DisplayCount() const;
    int CurrentDisplayIndex() const;
    // Makes the fields read the record at a display place for the life of the scope,
    // without scrolling or events (drawing a grid cell, running a hook for a row).
    class TRecordScope {
    public:
        TRecordScope(const TNDataSet& dataSet, int displayIndex);
        ~TRecordScope();
        TRecordScope(const TRecordScope&) = delete;
        TRecordScope& operator=(const TRecordScope&) = delete;
        bool Valid() const { return valid_; }

    private:
        const TNDataSet& ds_;
        int savedRow_;
        bool savedUseBuffer_;
        bool valid_ = false;
    };

    // ----- events -----
    std::function<void(TNDataSet&)> AfterOpen;
    std::function<void(TNDataSet&)> BeforeClose;
    std::function<void(TNDataSet&)> BeforeEdit;
    std::function<void(TNDataSet&)> AfterEdit;
    std::function<void(TNDataSet&)> BeforeInsert;
    std::function<void(TNDataSet&)> AfterInsert;
    std::function<void(TNDataSet&)> OnNewRecord;
    std::function<void(TNDataSet&)> BeforePost;
    std::function<void(TNDataSet&)> AfterPost;
    std::function<void(TNDataSet&)> AfterCancel;
    std::function<void(TNDataSet&)> BeforeDelete;
    std::function<void(TNDataSet&)> AfterDelete;
    std::function<void(TNDataSet&)> AfterScroll;
    // Sets the calculated fields of the record being calculated (only they are
    // writable while it runs).
    std::function<void(TNDataSet&)> OnCalcFields;

private:
    friend class TNField;
    void CheckActive() const;
    void CheckStore() const;
    void BindFields();
    void StoreChanged(const Ndatastore::TNStoreChange& change);
    void EnsureView() const;
    void InvalidateView();
    bool Accepts(int storeRow) const;
    void RaiseFilterError() const;
    // The value of the store's field fieldNo in the record the data set stands on (the
    // edit buffer while editing); null when there is none.
    QVariant ActiveValue(int fieldNo) const;
    const QVector<QVariant>* ActiveCalc() const;
    const QVector<QVariant>& CalcFor(int storeRow) const;
    void Calculate(int storeRow, bool fromBuffer, QVector<QVariant>& out) const;
    void RecalcBuffer();
    QVariant FieldValue(const TNField& f) const;
    void SetFieldValue(TNField& f, const QVariant& value);
    QVariant LookupValue(const TNField& f) const;
    // Follows the lookup data sets of the lookup fields: when one goes away first, its
    // fields forget it and read as empty.
    void WatchLookupDataSets();
    void LookupDataSetDestroyed(TNDataSet* lookup);
    int CalcSlotCount() const;
    void DataEvent(TNDataEventKind kind, const TNField* field = nullptr);
    void DoScroll();
    void SetCurrent(int index);
    void Fire(const std::function<void(TNDataSet&)>& event)
    {
        if (event)
            event(*this);
    }
    static QString KeyText(const QVariant& v);

    TNDataStore* store_ = nullptr;
    int storeListener_ = 0;
    std::vector<std::unique_ptr<TNField>> fields_;
    bool defaultFields_ = false;
    TDataSetState state_ = TDataSetState::dsInactive;

    QString indexFieldNames_;
    bool descending_ = false;
    bool filtered_ = false;

    mutable std::vector<int64_t> view_; // row ids in the order shown
    mutable bool viewDirty_ = true;
    mutable int cur_ = -1;
    mutable int64_t curId_ = 0;
    bool bof_ = true;
    bool eof_ = true;

    QVector<QVariant> buffer_; // the record being edited or inserted
    QVector<QVariant> bufferCalc_; // its calculated values
    int64_t editId_ = 0;
    int insertPos_ = -1;
    bool modified_ = false;
    bool posting_ = false;

    mutable std::map<int64_t, QVector<QVariant>> calcCache_;
    // Read context: a store row (>= 0) or the edit buffer, set by scopes, filtering and
    // calculation.
    mutable int ctxRow_ = -1;
    mutable bool ctxBuffer_ = false;
    mutable QVector<QVariant>* calcTarget_ = nullptr;

    int disableCount_ = 0;
    bool pendingChange_ = false;
    std::map<int, std::function<void(const TNDataEvent&)>> links_;
    int nextLink_ = 1;
    mutable std::exception_ptr filterError_; // the first failure of OnFilterRecord in a pass
    std::map<TNDataSet*, int> lookupLinks_; // lookup data set -> this data set's link on it
};

} // namespace Ndataset
