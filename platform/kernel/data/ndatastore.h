#pragma once
// The kernel's record store: named, typed fields, rows with stable ids, a unique key,
// sorted index definitions, head values and the exchange of rows with XML elements.
// Data sets (ndataset.h) show a store; rule lists and row editors keep their rows here.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/xml/dom.h"

namespace xml {
class Writer;
}

namespace Ndatastore {

enum class TNFieldType {
    ftString, // text with a size
    ftMemo, // text without a size
    ftInteger, // 32-bit integer ("long")
    ftLargeint, // 64-bit integer
    ftFloat,
    ftDate,
    ftDateTime,
    ftBoolean,
};

// One value of a row added from views (TNDataStore::AddRowOfViews): none (null), a
// whole number, or a text in UTF-8 as a reply holds it, not yet decoded.
struct TNValueView {
    enum class Kind : quint8 { Null, Number, Utf8Text };
    Kind kind = Kind::Null;
    qint64 number = 0;
    QUtf8StringView text;
    static TNValueView Of(qint64 n) { return {Kind::Number, n, {}}; }
    static TNValueView Of(QUtf8StringView t) { return {Kind::Utf8Text, 0, t}; }
};

struct TNFieldDef {
    QString Name;
    TNFieldType DataType = TNFieldType::ftString;
    int Size = 0; // characters of a text field; a longer text is kept whole
    bool Required = false;
};

// Text form of values, the one used in XML attributes, keys and index searches:
// integers in decimal, floats in their shortest exact decimal form with ".", dates as
// the kernel writes them, "dd.MM.yyyy", date-times "dd.MM.yyyy HH:mm:ss" (milliseconds
// when present), booleans "1"/"0". A null value is the empty text.
QString ValueToText(TNFieldType type, const QVariant& value);
// The reverse; an empty text is null for every type but texts, where it stays an empty
// text. Raises vcl::EConvertError for a text that is not a value of the type. Dates are
// also read as "yyyy-MM-dd" (with an optional time after "T" or a blank).
QVariant TextToValue(TNFieldType type, const QString& text);
// Brings a value of any kind to the field's type (texts through TextToValue); raises
// vcl::EConvertError when it cannot.
QVariant ConvertValue(TNFieldType type, const QVariant& value);
// The number an integer field's value holds, read as it is kept (no conversion);
// false for a value of any other kind.
inline bool IntegerOf(const QVariant& value, qint64& number)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
        number = *static_cast<const int*>(value.constData());
        return true;
    case QMetaType::LongLong:
        number = *static_cast<const qlonglong*>(value.constData());
        return true;
    default:
        return false;
    }
}
// Order of two values of one type; nulls first.
int CompareValues(TNFieldType type, const QVariant& a, const QVariant& b);

class TNDataStore;

// A sorted view of the store's rows over one or more fields. The order is kept up to
// date lazily: it is rebuilt at the first use after a change of the rows.
class TNIndexDef {
public:
    TNIndexDef(TNDataStore* store, QString fields, bool unique);

    const QString& Fields() const { return fields_; }
    QStringList FieldList() const;
    bool Unique() const { return unique_; }

    // Rows in index order: Count positions, Get(position) is the row number there.
    int Count() const;
    int Get(int position) const;
    // Position of a row (by row number) in index order, -1 when out of range.
    int PositionOfRow(int row) const;

    // Keyed search over the leading fields: values[0..highIndex] are compared, as texts
    // converted to their field's type, with the index's first highIndex+1 fields. True
    // and the first matching position when found; false and -1 when not found, when
    // highIndex is outside the values or the fields, or when a value is not of its
    // field's type (the check).
    bool FindByKeyWithCheck(const QStringList& values, int highIndex, int& position) const;
    bool FindByKey(const QStringList& values, int& position) const
    {
        return FindByKeyWithCheck(values, int(values.size()) - 1, position);
    }
    // Search by field name: each value is compared with the field of the same name only,
    // fields of the index not named are not constrained. A name that is not a field of
    // the index, or a value not of its field's type, finds nothing. The first matching
    // position in index order, or false and -1.
    bool FindByFieldValues(const QStringList& names, const QStringList& values, int& position) const;

private:
    friend class TNDataStore;
    friend class TNIndexDefs;
    void Invalidate() { dirty_ = true; }
    void Rebuild() const;
    bool ResolveFields() const;
    int CompareRowToKey(int row, const QVector<QVariant>& key, int count) const;

    TNDataStore* store_;
    QString fields_;
    bool unique_;
    mutable bool dirty_ = true;
    mutable std::vector<int> order_;
    mutable std::vector<int> fieldNos_;
};

class TNIndexDefs {
public:
    explicit TNIndexDefs(TNDataStore* store) : store_(store) { }

    int Count() const { return int(items_.size()); }
    TNIndexDef* operator[](int i) const { return items_.at(size_t(i)).get(); }
    // Adds an index over the ";"-separated fields, or answers the one already there.
    TNIndexDef* Add(const QString& fields, bool unique = false);
    void Remove(TNIndexDef* def);
    void Clear();
    // The index over these fields. ignoreCase: field names compared without letter case;
    // exact: the index holds exactly these fields in this order (otherwise its leading
    // fields are these). nullptr when the store has none.
    TNIndexDef* FindKey(const QString& fields, bool ignoreCase, bool exact) const;

private:
    friend class TNDataStore;
    void InvalidateAll();
    TNDataStore* store_;
    std::vector<std::unique_ptr<TNIndexDef>> items_;
};

// Destroyed: the store is going away; listeners must forget it.
enum class TNChangeKind { Added, Changed, Deleted, Cleared, Structure, Reset, Destroyed };

// One change of the store's rows. Row is the row number (for Deleted, the number the
// row had); Reset follows a batch of changes made between BeginUpdate and EndUpdate.
struct TNStoreChange {
    TNChangeKind Kind;
    int Row = -1;
    int64_t RowID = 0;
};

// Tells the handlers kept by handle (handles only grow: nextHandle is the next one to
// be given) in the order of their handles. A handler may remove itself or others while
// it runs: one removed before its turn is not called; one added meanwhile waits for the
// next call. Nothing is copied on the way.
template <typename Handler, typename Event>
void CallHandlers(const std::map<int, Handler>& handlers, int nextHandle, const Event& event)
{
    for (auto it = handlers.begin(); it != handlers.end() && it->first < nextHandle;) {
        const int handle = it->first;
        it->second(event);
        it = handlers.upper_bound(handle);
    }
}

// The rows met by a key violation: the row already holding the key, and the row being
// changed (-1 when a new row is being added) with the values it was to take.
struct TNIndexViolation {
    int ExistingRow = -1;
    int ChangedRow = -1;
    const QVector<QVariant>* NewValues = nullptr;
};

class TNDataStore {
public:
    TNDataStore();
    ~TNDataStore();
    TNDataStore(const TNDataStore&) = delete;
    TNDataStore& operator=(const TNDataStore&) = delete;

    // ----- fields -----
    // Field definitions may change at any time: rows gain a null value for a new field
    // and lose the value of a dropped one. Listeners get a Structure change.
    int AddFieldDef(const QString& name, TNFieldType type, int size = 0, bool required = false);
    bool DropFieldDef(const QString& name);
    void ClearFieldDefs();
    int FieldCount() const { return int(fields_.size()); }
    const TNFieldDef& FieldDef(int field) const;
    const std::vector<TNFieldDef>& FieldDefs() const { return fields_; }
    // Position of a field by name without letter case; -1 when there is none.
    int GetFieldIndex(QStringView name) const;
    int GetFieldIndex(const QString& name) const { return GetFieldIndex(QStringView(name)); }

    // An active store holds rows; deactivating drops them. Adding a row activates it.
    bool Active() const { return active_; }
    void Activate();
    void Deactivate();

    // ----- head values (the packet's own values, such as RECORD_COUNT) -----
    void AddHeadField(const QString& name, TNFieldType type);
    const std::vector<TNFieldDef>& HeadFields() const { return headFields_; }
    // RECORD_COUNT answers the row count unless it was set.
    QVariant HeadValue(const QString& name) const;
    void SetHeadValue(const QString& name, const QVariant& value);
    bool UseHeadData = false;
    int PacketSize = -1;

    // ----- rows -----
    int GetRecordCount() const { return int(rows_.size()); }
    int64_t GetRowID(int row) const;
    // Row number of a row id, -1 when the store has no such row.
    int FindRowByID(int64_t id) const;

    QVariant GetValue(int row, int field) const;
    QVariant GetValue(int row, const QString& name) const;
    bool IsNull(int row, int field) const { return !GetValue(row, field).isValid(); }
    QString GetFieldText(int row, int field) const;
    QString GetFieldText(int row, const QString& name) const;
    QVector<QVariant> GetRowValues(int row) const;
    // The row's values by field position, without a copy (valid until the next change).
    const QVector<QVariant>& RowValues(int row) const;
    // Order of two rows by one field's values, as CompareValues orders them.
    int CompareRows(int rowA, int rowB, int field) const;

    // Writing converts to the field's type (vcl::EConvertError when it cannot) and is
    // checked against the unique key (see OnIndexViolation).
    void SetValue(int row, int field, const QVariant& value);
    void SetValue(int row, const QString& name, const QVariant& value);
    void SetFieldText(int row, const QString& name, const QString& text) { SetValue(row, name, text); }
    // A new row at the end from values by field position (missing ones null); answers
    // its row number.
    int AddRow(const QVector<QVariant>& values = {});
    // A new row from name and value pairs; names that are not fields are ignored.
    int AddRow(const QStringList& names, const QVariantList& values);
    // The same row from views, for a long list read from a reply: each value is taken
    // as AddRow takes a qint64 or QString::fromUtf8 of the text (converted to its
    // field's type, checked against the key), without a QVariant or a QString made for
    // a number into an integer field or a text into a text field.
    int AddRowOfViews(const TNValueView* values, int count);
    void UpdateRow(int row, const QVector<QVariant>& values);
    // Room for this many more rows, before a long list is added row by row, and for
    // this many more UTF-16 units of their texts.
    void ReserveRows(int count, quint64 textUnits = 0);
    // The UTF-16 units of all texts the rows hold, for a writer sizing its output.
    quint64 TextLength() const { return liveText_; }
    // Removes the row from this store only.
    void DeleteRow(int row);
    void Clear();

    // ----- unique key and indexes -----
    // Key fields (";"-separated): no two rows may hold equal values in all of them
    // (texts compared exactly, an empty text equal to null). Setting them on a store
    // whose rows already repeat a key keeps the rows; later changes are checked.
    void SetKeyFields(const QString& fields);
    const QString& KeyFields() const { return keyFields_; }
    // Index fields (";"-separated): an index definition kept for lookups and order.
    void SetIndexFields(const QString& fields);
    const QString& IndexFields() const { return indexFields_; }
    TNIndexDefs& IndexDefs() { return indexDefs_; }
    const TNIndexDefs& IndexDefs() const { return indexDefs_; }
    // Row holding these key values (by field position, full row values, brought to
    // the fields' types), skipping the given row; -1 when none, when a value is not of
    // its field's type or when the store has no key fields.
    int FindKeyRow(const QVector<QVariant>& values, int skipRow = -1) const;

    // Runs when a change would repeat the key of another row. A handler that raises
    // refuses the change with its own exception. Without a handler, or when it returns,
    // the change is refused with Nerror::ENError
    // "Запись с такими значениями ключевых полей уже существует.".
    std::function<void(TNDataStore&, const TNIndexViolation&)> OnIndexViolation;

    // ----- change notification -----
    int AddListener(std::function<void(const TNStoreChange&)> listener);
    void RemoveListener(int handle);
    // Runs after every change of rows or fields (once after a batch).
    std::function<void(TNDataStore&)> OnDataStoreChanged;
    // Batches changes: listeners get one Reset at the outermost EndUpdate.
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

    // ----- XML row exchange -----
    // Rows travel as elements whose attributes are the fields, named exactly as the
    // fields, in the text form above; rows keep their order (row 0 first). Writing a
    // row and reading it back gives the same row.
    //
    // One row from the element's attributes, read by field name: an attribute that is
    // no field is ignored, a field without attribute stays null, an attribute whose
    // text is not a value of its field's type leaves the field null. With
    // updateExisting, a row that already holds the element's key is updated from it
    // (fields without attribute become null) instead of being refused. Answers the
    // row number.
    int AddXMLRow(const xml::Element& element, bool updateExisting = false);
    // The same from the element's attributes as its reader already holds them
    // (xml::Document::loadXMLVisiting), in the element's order.
    int AddXMLRow(const std::vector<xml::AttributeView>& attributes, bool updateExisting = false);
    // Row `row` takes the element's values, read as AddXMLRow reads them (a field
    // without attribute becomes null); checked against the key without comparing the
    // row with itself.
    void UpdateXMLRow(int row, const xml::Element& element);
    // Writes row `row` into the element: one attribute per non-null field, in field
    // order (a null field writes nothing, an empty text writes "").
    void GetXMLRow(int row, xml::Element element) const;
    // The same attributes, in the same order and text, written straight out as the
    // attributes of the element the writer has just started.
    void WriteXMLRow(int row, xml::Writer& writer) const;
    // One row per child element named `tag`, in document order; the rows before a
    // refused one stay. With UseHeadData, head values are read from the element's
    // attributes of the same names.
    void AddXMLRows(const xml::Element& element, const QString& tag);
    // Appends one child element named `tag` per row, in row order.
    void GetXMLData(xml::Element element, const QString& tag) const;
    // Replaces the rows by one row per child element of `element`, whatever its name.
    void PutXMLData(const xml::Element& element);
    // Replaces the rows by one row per element of the list.
    void PutXMLData(const xml::ElementList& elements);

private:
    friend class TNIndexDef;

    // ----- row storage -----
    // A row's values are kept as cells typed by the field table, every row's cells in
    // one array (FieldCount() cells a row) and every text in one buffer of UTF-16
    // units; a value becomes a QVariant only when one is asked for (RowValues keeps the
    // row's values made so until the row changes). A long list is a few allocations,
    // not one per row and per text.
    enum class TCellKind : quint8 { Null, Int32, Int64, Float, Bool, Date, DateTime, Text, BadDate, BadDateTime };
    struct TCell {
        TCellKind kind = TCellKind::Null;
        quint32 size = 0; // a text's length
        union {
            qint64 number = 0; // Int32, Int64, Bool; Date: its Julian day; DateTime: UTC ms
            double real;
            quint64 at; // Text: where it starts in the text buffer
        };
    };
    struct Row {
        int64_t id;
        mutable std::unique_ptr<QVector<QVariant>> values; // made by RowValues
    };
    // The texts of the cells, appended; a text no cell holds any more is left where it
    // is until the buffer is compacted.
    class TTextBuffer {
    public:
        const char16_t* data() const { return data_.get(); }
        quint64 size() const { return used_; }
        // Room for n more units at the end; Commit(k) keeps the first k of them.
        char16_t* Room(quint64 n)
        {
            if (used_ + n > capacity_)
                Grow(n);
            return data_.get() + used_;
        }
        void Commit(quint64 n) { used_ += n; }
        void Truncate(quint64 size) { used_ = size; }
        void Clear();
        void Swap(TTextBuffer& other) noexcept;

    private:
        void Grow(quint64 n);
        std::unique_ptr<char16_t[]> data_;
        quint64 used_ = 0;
        quint64 capacity_ = 0;
    };

    const TCell* CellsOf(int row) const { return cells_.data() + size_t(row) * fields_.size(); }
    TCell* CellsOf(int row) { return cells_.data() + size_t(row) * fields_.size(); }
    QStringView TextOf(const TCell& cell) const { return QStringView(text_.data() + cell.at, qsizetype(cell.size)); }
    QVariant ValueOf(const TCell& cell) const;
    // Order of two cells of a field of this type, as CompareValues orders their values.
    int CompareCells(const TCell& a, const TCell& b, TNFieldType type) const;
    // The cell of a value already of its field's type; a text goes to the buffer.
    TCell CellOf(const QVariant& value);
    TCell TextCell(QStringView text);
    // A text read from XML, decoded into the buffer. (The members declared inline here
    // are defined in the one source file that calls them, once a row each.)
    inline TCell TextCellOfUtf8(QUtf8StringView text);
    // The next row's cells, made in scratch_ from values of their fields' types.
    void ScratchFrom(const QVector<QVariant>& typed);
    QVector<QVariant> ScratchValues() const;
    // Adds the row in scratch_, or updates row `row` from it; checked against the key.
    // Texts the scratch row put into the buffer after `mark` are dropped when refused.
    // `typed`, when given, are the same values as QVariants, for a violation handler.
    int AddScratchRow(quint64 mark, const QVector<QVariant>* typed = nullptr);
    void UpdateFromScratch(int row, quint64 mark, const QVector<QVariant>* typed = nullptr);
    void RefuseScratch(int existing, int changedRow, quint64 mark, const QVector<QVariant>* typed);
    quint64 TextUnits(const TCell* cells) const
    {
        quint64 units = 0;
        for (size_t f = 0; f < fields_.size(); ++f)
            if (cells[f].kind == TCellKind::Text)
                units += cells[f].size;
        return units;
    }
    void CompactText();
    void RowsDropped();

    QVector<QVariant> ConvertRow(const QVector<QVariant>& values) const;
    // The row read from the element's attributes, into scratch_.
    void RowFromElement(const xml::Element& element);
    void RowFromAttributes(const std::vector<xml::AttributeView>& attributes);
    int AddScratchXMLRow(quint64 mark, bool updateExisting);
    // The field an attribute names (see GetFieldIndex), from its name in UTF-8.
    inline int FieldOfAttribute(QUtf8StringView name) const;
    int FieldOfOtherAttribute(QUtf8StringView name) const;
    void ReadHead(const xml::Element& element);

    // ----- the unique key -----
    // Every distinct key of the rows, by a hash of its key fields' values, in a table
    // of open addressing: the row id that first held it. Key values are equal when
    // their texts are (an empty text the same as null). Beside the slots, one byte a
    // slot says whether it is taken and holds a few bits of its hash: a probe reads
    // the small byte table (which stays in cache) and a slot only when its byte
    // matches, so a new key of a long list costs no slot read.
    struct TKeySlot {
        quint64 hash = 0;
        int64_t id = 0;
    };
    static quint8 KeyTag(quint64 hash) { return quint8(hash >> 57) | 0x80; }
    quint64 KeyHash(const TCell* cells) const;
    inline bool SameKey(const TCell* a, const TCell* b) const;
    // The id of the row whose key equals these cells', 0 when none.
    inline int64_t KeyEntry(const TCell* cells, quint64 hash) const;
    inline void KeyInsert(quint64 hash, int64_t id);
    void KeyErase(quint64 hash, int64_t id);
    void KeyReserve(size_t keys);
    int FindKeyRowOf(const TCell* cells, quint64 hash, int skipRow) const;
    void RebuildKeyMap();

    // Checked where they are used (every read of a cell passes here); the refusal
    // itself is made out of line.
    void CheckRow(int row) const
    {
        if (row < 0 || size_t(row) >= rows_.size())
            RaiseRowOutOfRange(row);
    }
    void CheckField(int field) const
    {
        if (field < 0 || size_t(field) >= fields_.size())
            RaiseFieldOutOfRange(field);
    }
    [[noreturn]] static void RaiseRowOutOfRange(int row);
    [[noreturn]] static void RaiseFieldOutOfRange(int field);
    void Notify(TNChangeKind kind, int row, int64_t id);
    inline void RowsChanged();
    void StructureChanged();

    std::vector<TNFieldDef> fields_;
    std::vector<TNFieldDef> headFields_;
    std::map<QString, QVariant> headValues_; // by upper-case name
    std::vector<Row> rows_; // in the order of their ids
    std::vector<TCell> cells_;
    TTextBuffer text_;
    quint64 liveText_ = 0; // units of the buffer some cell holds
    std::vector<TCell> scratch_;
    int64_t nextId_ = 1;
    bool active_ = true;

    QString keyFields_;
    QString indexFields_;
    std::vector<int> keyFieldNos_;
    std::vector<TKeySlot> keySlots_; // a power of two long, at most half full
    std::vector<quint8> keyTags_; // one a slot: 0 when free, else KeyTag of its hash
    size_t keyCount_ = 0;
    bool repeatedKeys_ = false; // rows loaded before the key fields were set repeat a key
    TNIndexDefs indexDefs_;
    TNIndexDef* keyIndex_ = nullptr;
    TNIndexDef* fieldIndex_ = nullptr;

    mutable std::vector<QByteArray> fieldNames8_; // the field names in UTF-8, made when needed
    mutable size_t nextAttributeField_ = 0; // the field after the one an attribute named last
    mutable std::vector<xml::AttributeView> attributes_; // reused by every row read
    // put(field, cell) for every non-null value of the row, in field order: the
    // attributes the row travels as.
    template <class Put> void ForEachXMLValue(int row, Put&& put) const;

    std::map<int, std::function<void(const TNStoreChange&)>> listeners_;
    int nextListener_ = 1;
    int updateCount_ = 0;
    bool pendingReset_ = false;
};

} // namespace Ndatastore
