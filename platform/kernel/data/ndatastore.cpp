/*
 * Keeps typed records in memory as flat rows of small cells, with texts packed into one shared
 * character buffer, and tells listeners about changes. An incoming row is converted to the field
 * types, laid out as cells in the scratch row, checked against a hash map of unique keys and then
 * copied into the cell array. A refused row gives its text back by cutting the buffer to a mark,
 * so the mark has to be taken before the scratch row is filled. Row changes mark the sorted
 * indexes stale, and these sort again on their next read. Notifications come last, when rows, keys
 * and indexes already agree, because handlers may read the store.
 */
#include "platform/kernel/data/ndatastore.h"

#include "platform/kernel/data/ndataerrors.h"
#include "platform/kernel/nerror.h"
#include "platform/kernel/nstringutils.h"
#include "platform/rtl/sysutils.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Ndatastore {

namespace {

using Nstringutils::TNameReader;

// Being noreturn lets the converters end a branch with it: in ConvertValue the date case would
// otherwise run on into the date-time case. The message quotes the text as it was given, for
// example 'abc' is not a valid integer value.
[[noreturn]] void NotA(const QString& text, const char* what)
{
    throw vcl::EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

// Dates and times carry no time zone: they are read and written as they stand, so a
// clock change of the machine never shifts or refuses a stored value.
QDateTime ReadDateTime(const QString& t)
{
    static const char* const dateFormats[] = {"yyyy-MM-dd", "dd.MM.yyyy"};
    static const char* const timeFormats[] = {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"};
    QString datePart = t, timePart;
    // The first T or space parts the date from the time: "2024-03-05T10:15" splits at index 10
    // into "2024-03-05" and "10:15".
    const int sep = t.indexOf(QRegularExpression(QStringLiteral("[T ]")));
    if (sep >= 0) {
        datePart = t.left(sep);
        timePart = t.mid(sep + 1);
    }
    QDate date;
    for (const char* f : dateFormats) {
        date = QDate::fromString(datePart, QLatin1String(f));
        if (date.isValid())
            break;
    }
    if (!date.isValid())
        return {};
    // A date alone means midnight. Once a separator was found the time part must match one of the
    // formats, so "05.03.2024 25:00" gives an invalid result and not the bare date.
    QTime time(0, 0);
    if (sep >= 0) {
        time = QTime();
        for (const char* f : timeFormats) {
            time = QTime::fromString(timePart, QLatin1String(f));
            if (time.isValid())
                break;
        }
        if (!time.isValid())
            return {};
    }
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

// RefuseScratch ends here when OnIndexViolation is not set or returns without raising something of
// its own, so a repeated key never gets stored quietly.
void RaiseKeyViolation()
{
    throw Nerror::ENError(QStringLiteral("Запись с такими значениями ключевых полей уже существует."));
}

// ----- value conversions -----

QString ValueToText(TNFieldType type, const QVariant& value)
{
    // Null becomes a null QString, which compares equal to an empty one. Key comparison and
    // FindByFieldValues count on that to treat null and empty text alike.
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case TNFieldType::ftString:
    case TNFieldType::ftMemo:
        return value.toString();
    case TNFieldType::ftInteger:
    case TNFieldType::ftLargeint:
        return QString::number(value.toLongLong());
    case TNFieldType::ftFloat:
        // The shortest digits that read back as the same double: 0.1 is written "0.1". Float key
        // fields are hashed and compared through this text, so a rounded form here would make
        // different keys look equal.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case TNFieldType::ftBoolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case TNFieldType::ftDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case TNFieldType::ftDateTime: {
        const QDateTime dt = value.toDateTime();
        // Milliseconds are written only when there are some. ReadDateTime knows both lengths, so
        // either text reads back to the same moment.
        return dt.toString(
            dt.time().msec() ? QStringLiteral("dd.MM.yyyy HH:mm:ss.zzz") : QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    }
    return value.toString();
}

// Text fields keep the text untouched, spaces included. The other types are trimmed first, and a
// blank text means null for them. A text that does not fit the type raises vcl::EConvertError,
// which the index and key searches catch and report as nothing found.
QVariant TextToValue(TNFieldType type, const QString& text)
{
    switch (type) {
    case TNFieldType::ftString:
    case TNFieldType::ftMemo:
        // An empty text stays an empty text (not null), so it travels as "".
        return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
    default:
        break;
    }
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    switch (type) {
    case TNFieldType::ftInteger: {
        int32_t v = 0;
        if (!vcl::TryStrToInt(t, v))
            NotA(text, "integer value");
        return QVariant(qint32(v));
    }
    case TNFieldType::ftLargeint: {
        int64_t v = 0;
        if (!vcl::TryStrToInt64(t, v))
            NotA(text, "integer value");
        return QVariant(qint64(v));
    }
    case TNFieldType::ftFloat: {
        bool ok = false;
        QString n = t;
        // A decimal comma is accepted next to the point: "1,5" reads as 1.5. Digit grouping is
        // not, since "1,234.5" turns into "1.234.5" and fails to convert.
        n.replace(QLatin1Char(','), QLatin1Char('.'));
        const double d = n.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            NotA(text, "floating point value");
        return QVariant(d);
    }
    case TNFieldType::ftBoolean: {
        bool b = false;
        if (!vcl::TryStrToBool(t, b))
            NotA(text, "boolean value");
        return QVariant(b);
    }
    case TNFieldType::ftDate: {
        const QDateTime dt = ReadDateTime(t);
        if (!dt.isValid())
            NotA(text, "date");
        return QVariant(dt.date());
    }
    case TNFieldType::ftDateTime: {
        const QDateTime dt = ReadDateTime(t);
        if (!dt.isValid())
            NotA(text, "date and time");
        return QVariant(dt);
    }
    default:
        return {};
    }
}

// Brings a value to the variant type that belongs to the field type. Rows pass through here before
// they become cells, because CellOf picks the kind of a cell from the variant's own type and not
// from the field. Anything textual is parsed by TextToValue, so "" gives null for a number field
// but stays "" for a text field.
QVariant ConvertValue(TNFieldType type, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const int id = value.metaType().id();
    if (id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar)
        return TextToValue(type, value.toString());
    switch (type) {
    case TNFieldType::ftString:
    case TNFieldType::ftMemo:
        // These types get the store's own text form in place of Qt's, so a date put into a text
        // field reads "05.03.2024" and true reads "1", the same as ValueToText gives for a field
        // of that type.
        if (id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::Double || id == QMetaType::Bool)
            return ValueToText(id == QMetaType::QDate ? TNFieldType::ftDate
                    : id == QMetaType::QDateTime      ? TNFieldType::ftDateTime
                    : id == QMetaType::Double         ? TNFieldType::ftFloat
                                                      : TNFieldType::ftBoolean,
                value);
        return value.toString();
    case TNFieldType::ftInteger: {
        if (id == QMetaType::Double) {
            const double d = value.toDouble();
            // 3.0 becomes 3, while 3.5 and numbers beyond 32 bits are refused. NaN fails the first
            // test, being unequal even to itself. The range has to be tested before the cast,
            // which is undefined for a double that does not fit.
            if (d != std::floor(d) || d < INT32_MIN || d > INT32_MAX)
                NotA(value.toString(), "integer value");
            return QVariant(qint32(d));
        }
        bool ok = false;
        const qlonglong v = value.toLongLong(&ok);
        if (!ok || v < INT32_MIN || v > INT32_MAX)
            NotA(value.toString(), "integer value");
        return QVariant(qint32(v));
    }
    case TNFieldType::ftLargeint: {
        if (id == QMetaType::Double) {
            const double d = value.toDouble();
            // The limit lies a little under 2^63 (about 9.223e18), so the cast to 64 bits cannot
            // overflow.
            if (d != std::floor(d) || std::fabs(d) > 9.2e18)
                NotA(value.toString(), "integer value");
            return QVariant(qint64(d));
        }
        // Tested ahead of toLongLong, which would turn an unsigned value above INT64_MAX into a
        // negative number and still report success.
        if (id == QMetaType::ULongLong && value.toULongLong() > uint64_t(INT64_MAX))
            NotA(value.toString(), "integer value");
        bool ok = false;
        const qlonglong v = value.toLongLong(&ok);
        if (!ok)
            NotA(value.toString(), "integer value");
        return QVariant(qint64(v));
    }
    case TNFieldType::ftFloat: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            NotA(value.toString(), "floating point value");
        return QVariant(d);
    }
    case TNFieldType::ftBoolean:
        return QVariant(value.toBool());
    case TNFieldType::ftDate:
        if (id == QMetaType::QDate)
            return value;
        if (id == QMetaType::QDateTime)
            return QVariant(value.toDateTime().date());
        NotA(value.toString(), "date");
    case TNFieldType::ftDateTime:
        if (id == QMetaType::QDateTime) {
            const QDateTime dt = value.toDateTime();
            // The clock reading is kept and only relabelled as UTC: 10:00 in any time zone is
            // stored as 10:00 UTC, not shifted. The cells hold milliseconds since the epoch, and
            // this makes them read back as the same date and time.
            return QVariant(QDateTime(dt.date(), dt.time(), Qt::UTC));
        }
        if (id == QMetaType::QDate)
            return QVariant(QDateTime(value.toDate(), QTime(0, 0), Qt::UTC));
        NotA(value.toString(), "date and time");
    }
    return value;
}

// Gives -1, 0 or 1. Null sorts before everything and equals only null, so an empty text comes
// after null here. Texts are ordered by their UTF-16 units, with letter case and without regard to
// the locale. CompareCells has to give the same order, as it is the shortcut for stored cells.
int CompareValues(TNFieldType type, const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    switch (type) {
    case TNFieldType::ftString:
    case TNFieldType::ftMemo: {
        // A text field holds texts: they are compared where they are, not copied.
        const int c = a.metaType().id() == QMetaType::QString && b.metaType().id() == QMetaType::QString
            ? static_cast<const QString*>(a.constData())->compare(*static_cast<const QString*>(b.constData()))
            : a.toString().compare(b.toString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case TNFieldType::ftInteger:
    case TNFieldType::ftLargeint:
    case TNFieldType::ftBoolean: {
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TNFieldType::ftFloat: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TNFieldType::ftDate: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TNFieldType::ftDateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
    return 0;
}

// ----- index definitions -----

TNIndexDef::TNIndexDef(TNDataStore* store, QString fields, bool unique)
    : store_(store), fields_(std::move(fields)), unique_(unique)
{ }

QStringList TNIndexDef::FieldList() const { return Nstringutils::SplitNames(fields_); }

// Turns the field names into store field numbers. One unknown name empties the whole list, so an
// index is never sorted or searched by just a part of its fields; the search methods take an empty
// list as nothing to find.
bool TNIndexDef::ResolveFields() const
{
    fieldNos_.clear();
    QStringView name;
    for (TNameReader r(fields_); r.Next(name);) {
        const int f = store_->GetFieldIndex(name);
        if (f < 0) {
            fieldNos_.clear();
            return false;
        }
        fieldNos_.push_back(f);
    }
    return !fieldNos_.empty();
}

// The order is built on demand: changes in the store just set the dirty flag, and a series of them
// costs one sort at the next read. Count, Get, PositionOfRow and the searches therefore call this
// before they touch order_ or fieldNos_.
void TNIndexDef::Rebuild() const
{
    if (!dirty_)
        return;
    // An index whose fields cannot be resolved counts as built too. Defining the missing field
    // later invalidates the indexes through StructureChanged, and the next read then sorts.
    dirty_ = false;
    const int n = store_->GetRecordCount();
    order_.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        order_[size_t(i)] = i;
    if (!ResolveFields())
        return; // an index over a field the store lacks keeps row order
    const auto& defs = store_->fields_;
    const auto less = [&](int x, int y) {
        const TNDataStore::TCell* a = store_->CellsOf(x);
        const TNDataStore::TCell* b = store_->CellsOf(y);
        for (int f : fieldNos_) {
            const int c = store_->CompareCells(a[f], b[f], defs[size_t(f)].DataType);
            if (c)
                return c < 0;
        }
        // Rows with equal fields are not less than each other, and the stable sort leaves them in
        // row order. Equal records thus keep their places between rebuilds.
        return false;
    };
    // Lists are mostly stored in their index's order already: one pass tells.
    if (!std::is_sorted(order_.begin(), order_.end(), less))
        std::stable_sort(order_.begin(), order_.end(), less);
}

int TNIndexDef::Count() const
{
    Rebuild();
    return int(order_.size());
}

int TNIndexDef::Get(int position) const
{
    Rebuild();
    if (position < 0 || position >= int(order_.size()))
        throw vcl::EListError(QStringLiteral("List index out of bounds (%1)").arg(position));
    return order_[size_t(position)];
}

// Searches the order from the start, so the cost grows with the number of rows. A row number that
// is not in the store gives -1.
int TNIndexDef::PositionOfRow(int row) const
{
    Rebuild();
    const auto it = std::find(order_.begin(), order_.end(), row);
    return it == order_.end() ? -1 : int(it - order_.begin());
}

// Compares the first `count` fields of a row with the key, in the manner of CompareValues. The
// caller must have run Rebuild and made sure that fieldNos_ and key both have at least `count`
// entries, since nothing is checked here.
int TNIndexDef::CompareRowToKey(int row, const QVector<QVariant>& key, int count) const
{
    const TNDataStore::TCell* cells = store_->CellsOf(row);
    for (int i = 0; i < count; ++i) {
        const int f = fieldNos_[size_t(i)];
        const TNFieldType type = store_->fields_[size_t(f)].DataType;
        // An empty text and null are one key value.
        QVariant a = store_->ValueOf(cells[f]);
        QVariant b = key[i];
        if ((type == TNFieldType::ftString || type == TNFieldType::ftMemo)) {
            if (a.isValid() && a.toString().isEmpty())
                a = QVariant();
            if (b.isValid() && b.toString().isEmpty())
                b = QVariant();
        }
        const int c = CompareValues(type, a, b);
        if (c)
            return c;
    }
    return 0;
}

// Binary search by the leading fields of the index. highIndex is the last value used: with the
// index "A;B" and highIndex 0 only A is compared, and position becomes the first row in index
// order with that A. On failure position is -1.
bool TNIndexDef::FindByKeyWithCheck(const QStringList& values, int highIndex, int& position) const
{
    position = -1;
    Rebuild();
    if (fieldNos_.empty() || highIndex < 0 || highIndex >= values.size() || highIndex >= int(fieldNos_.size()))
        return false;
    const int count = highIndex + 1;
    QVector<QVariant> key(count);
    try {
        for (int i = 0; i < count; ++i)
            key[i] = TextToValue(store_->fields_[size_t(fieldNos_[size_t(i)])].DataType, values[i]);
    } catch (const vcl::EConvertError&) {
        // A value that cannot be of the field's type cannot be in the index either, so the answer
        // is "not found" and not an error.
        return false;
    }
    // The 0 is a placeholder: lower_bound wants a value to pass along, while the comparison takes
    // the key from the capture.
    const auto it = std::lower_bound(
        order_.begin(), order_.end(), 0, [&](int row, int) { return CompareRowToKey(row, key, count) < 0; });
    if (it == order_.end() || CompareRowToKey(*it, key, count) != 0)
        return false;
    position = int(it - order_.begin());
    return true;
}

// Accepts any of the index's fields in any order, so the binary search, which needs leading
// fields, cannot serve. The rows are walked in index order and the first match wins. A name
// outside the index, or lists of different length, finds nothing.
bool TNIndexDef::FindByFieldValues(const QStringList& names, const QStringList& values, int& position) const
{
    position = -1;
    Rebuild();
    if (fieldNos_.empty() || names.isEmpty() || names.size() != values.size())
        return false;
    const QStringList own = FieldList();
    std::vector<std::pair<int, QVariant>> wanted;
    for (int i = 0; i < names.size(); ++i) {
        int at = -1;
        for (int k = 0; k < own.size(); ++k)
            if (vcl::SameText(own[k], names[i]))
                at = k;
        if (at < 0)
            return false;
        const int f = fieldNos_[size_t(at)];
        try {
            wanted.emplace_back(f, TextToValue(store_->fields_[size_t(f)].DataType, values[i]));
        } catch (const vcl::EConvertError&) {
            return false;
        }
    }
    for (size_t p = 0; p < order_.size(); ++p) {
        const TNDataStore::TCell* cells = store_->CellsOf(order_[p]);
        bool match = true;
        for (const auto& [f, v] : wanted) {
            const TNFieldType type = store_->fields_[size_t(f)].DataType;
            // Both sides are compared in their text form after conversion. Searching a float field
            // for "1,50" therefore finds 1.5, as both give "1.5", and an empty text finds null as
            // well.
            if (ValueToText(type, store_->ValueOf(cells[f])) != ValueToText(type, v)) {
                match = false;
                break;
            }
        }
        if (match) {
            position = int(p);
            return true;
        }
    }
    return false;
}

// Asking twice for the same fields and uniqueness gives the same definition. The field text must
// match to the letter, so "a;b" and "A;B" make two. The collection owns the definitions; the
// pointer lasts until Remove or Clear and does not move when others are added.
TNIndexDef* TNIndexDefs::Add(const QString& fields, bool unique)
{
    for (auto& d : items_)
        if (d->Fields() == fields && d->Unique() == unique)
            return d.get();
    items_.push_back(std::make_unique<TNIndexDef>(store_, fields, unique));
    return items_.back().get();
}

void TNIndexDefs::Remove(TNIndexDef* def)
{
    items_.erase(
        std::remove_if(items_.begin(), items_.end(), [&](const auto& d) { return d.get() == def; }), items_.end());
}

void TNIndexDefs::Clear() { items_.clear(); }

// The wanted fields need only lead the index's own: "A" finds an index over "A;B" unless exact is
// set, but "B" does not. Among several matches the one added first is taken.
TNIndexDef* TNIndexDefs::FindKey(const QString& fields, bool ignoreCase, bool exact) const
{
    const QStringList wanted = Nstringutils::SplitNames(fields);
    if (wanted.isEmpty())
        return nullptr;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const auto& d : items_) {
        const QStringList own = d->FieldList();
        if (own.size() < wanted.size() || (exact && own.size() != wanted.size()))
            continue;
        bool same = true;
        for (int i = 0; i < wanted.size() && same; ++i)
            same = own[i].compare(wanted[i], cs) == 0;
        if (same)
            return d.get();
    }
    return nullptr;
}

void TNIndexDefs::InvalidateAll()
{
    for (auto& d : items_)
        d->Invalidate();
}

// ----- the store's row storage -----

void TNDataStore::TTextBuffer::Grow(quint64 n)
{
    // At least doubling keeps the average cost of appending low. With 250 of 256 units used and 10
    // more wanted, the largest of 512, 260 and 256 is taken, so 512.
    const quint64 capacity = std::max({capacity_ * 2, used_ + n, quint64(256)});
    std::unique_ptr<char16_t[]> data(new char16_t[size_t(capacity)]);
    if (used_)
        std::memcpy(data.get(), data_.get(), size_t(used_) * sizeof(char16_t));
    // The old block is freed here, so views and pointers into the buffer end with any call that
    // may grow it. Cells hold offsets and not pointers for that reason.
    data_ = std::move(data);
    capacity_ = capacity;
}

// The memory is kept, ready for the next load.
void TNDataStore::TTextBuffer::Clear() { used_ = 0; }

void TNDataStore::TTextBuffer::Swap(TTextBuffer& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(used_, other.used_);
    std::swap(capacity_, other.capacity_);
}

// The reverse of CellOf. Texts are copied out of the shared buffer, so the result stays good after
// the buffer grows or is compacted.
QVariant TNDataStore::ValueOf(const TCell& cell) const
{
    switch (cell.kind) {
    case TCellKind::Null:
        return {};
    case TCellKind::Int32:
        return QVariant(qint32(cell.number));
    case TCellKind::Int64:
        return QVariant(qint64(cell.number));
    case TCellKind::Float:
        return QVariant(cell.real);
    case TCellKind::Bool:
        return QVariant(cell.number != 0);
    case TCellKind::Date:
        return QVariant(QDate::fromJulianDay(cell.number));
    case TCellKind::DateTime:
        return QVariant(QDateTime::fromMSecsSinceEpoch(cell.number, Qt::UTC));
    case TCellKind::Text:
        // A text is never null: an empty one is the empty text.
        return cell.size ? QVariant(TextOf(cell).toString()) : QVariant(QStringLiteral(""));
    // An invalid date is not null: it has its own kind, so it comes back as a date variant that
    // holds no date.
    case TCellKind::BadDate:
        return QVariant(QDate());
    case TCellKind::BadDateTime:
        return QVariant(QDateTime());
    }
    return {};
}

// Appends the text at the end of the buffer and describes it by offset and length. It does not
// count in liveText_ until the row is accepted. The text must not be a view into this same buffer,
// since making room may free the block it points to.
TNDataStore::TCell TNDataStore::TextCell(QStringView text)
{
    TCell cell;
    cell.kind = TCellKind::Text;
    // The length is kept in 32 bits, so a longer text is refused before it would be cut by the
    // cast below.
    if (quint64(text.size()) > std::numeric_limits<quint32>::max())
        throw std::length_error("text too long for the record store");
    cell.size = quint32(text.size());
    cell.at = text_.size();
    if (!text.isEmpty()) {
        std::memcpy(text_.Room(quint64(text.size())), text.utf16(), size_t(text.size()) * sizeof(char16_t));
        text_.Commit(quint64(text.size()));
    }
    return cell;
}

// Reads the variant's content directly by its type, without conversion, and so expects a value
// that has been through ConvertValue. A text is appended to the buffer as a side effect; a caller
// that drops the cell has to truncate the buffer to its earlier size.
TNDataStore::TCell TNDataStore::CellOf(const QVariant& value)
{
    TCell cell;
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return cell;
    case QMetaType::Int:
        cell.kind = TCellKind::Int32;
        cell.number = *static_cast<const int*>(value.constData());
        return cell;
    case QMetaType::LongLong:
        cell.kind = TCellKind::Int64;
        cell.number = *static_cast<const qlonglong*>(value.constData());
        return cell;
    case QMetaType::Double:
        cell.kind = TCellKind::Float;
        cell.real = *static_cast<const double*>(value.constData());
        return cell;
    case QMetaType::Bool:
        cell.kind = TCellKind::Bool;
        cell.number = *static_cast<const bool*>(value.constData()) ? 1 : 0;
        return cell;
    case QMetaType::QDate: {
        const QDate d = *static_cast<const QDate*>(value.constData());
        cell.kind = d.isValid() ? TCellKind::Date : TCellKind::BadDate;
        cell.number = d.isValid() ? d.toJulianDay() : 0;
        return cell;
    }
    case QMetaType::QDateTime: {
        const QDateTime& dt = *static_cast<const QDateTime*>(value.constData());
        cell.kind = dt.isValid() ? TCellKind::DateTime : TCellKind::BadDateTime;
        cell.number = dt.isValid() ? dt.toMSecsSinceEpoch() : 0;
        return cell;
    }
    case QMetaType::QString:
        return TextCell(*static_cast<const QString*>(value.constData()));
    default:
        // Values of the fields' types are the kinds above; anything else is kept as
        // its text.
        return TextCell(value.toString());
    }
}

// Orders two cells as CompareValues orders their values, but without building variants in the
// usual cases. Cells of different kinds, invalid dates and texts in a field that is not a text
// field take the slow way at the end.
int TNDataStore::CompareCells(const TCell& a, const TCell& b, TNFieldType type) const
{
    const bool an = a.kind == TCellKind::Null, bn = b.kind == TCellKind::Null;
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const auto order = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (a.kind == b.kind) {
        switch (a.kind) {
        case TCellKind::Text:
            if (type == TNFieldType::ftString || type == TNFieldType::ftMemo)
                return order(TextOf(a).compare(TextOf(b)), 0);
            break;
        case TCellKind::Int32:
        case TCellKind::Int64:
        case TCellKind::Bool:
        case TCellKind::Date:
        case TCellKind::DateTime:
            return order(a.number, b.number);
        case TCellKind::Float:
            return order(a.real, b.real);
        default:
            break;
        }
    }
    return CompareValues(type, ValueOf(a), ValueOf(b));
}

void TNDataStore::ScratchFrom(const QVector<QVariant>& typed)
{
    // Fields beyond the given values stay null, and values beyond the fields are ignored.
    scratch_.assign(fields_.size(), TCell{});
    const size_t n = std::min(size_t(typed.size()), fields_.size());
    for (size_t i = 0; i < n; ++i)
        scratch_[i] = CellOf(typed[qsizetype(i)]);
}

QVector<QVariant> TNDataStore::ScratchValues() const
{
    QVector<QVariant> values(qsizetype(scratch_.size()));
    for (size_t i = 0; i < scratch_.size(); ++i)
        values[qsizetype(i)] = ValueOf(scratch_[i]);
    return values;
}

// Changed and deleted rows leave their texts behind in the buffer; this copies the live ones into
// a new buffer and corrects the offsets. With 1000 live units it starts working above 6096 used
// ones. Only the cells in cells_ are followed, so a scratch row has to be stored before the call,
// and liveText_ has to be up to date.
void TNDataStore::CompactText()
{
    // Compacted once the texts no row holds any more outweigh the ones held.
    if (text_.size() <= 2 * liveText_ + 4096)
        return;
    TTextBuffer compact;
    compact.Room(liveText_);
    for (TCell& c : cells_) {
        if (c.kind != TCellKind::Text || !c.size)
            continue;
        char16_t* to = compact.Room(c.size);
        std::memcpy(to, text_.data() + c.at, size_t(c.size) * sizeof(char16_t));
        // The offset is the buffer's size before Commit counts the copied text in.
        c.at = compact.size();
        compact.Commit(c.size);
    }
    text_.Swap(compact);
}

// Drops the rows but keeps the memory of the tables for a reload. nextId_ is left alone, so ids of
// dropped rows are not given out again and an old id cannot hit a new row.
void TNDataStore::RowsDropped()
{
    rows_.clear();
    cells_.clear();
    text_.Clear();
    liveText_ = 0;
    // A free slot is one whose byte says so: the slots themselves keep what they held.
    std::fill(keyTags_.begin(), keyTags_.end(), quint8(0));
    keyCount_ = 0;
    repeatedKeys_ = false;
}

// existing is the row that already has the key; changedRow is the row being updated, or -1 for a
// new one. It always leaves by an exception, so the callers go on only with a free key.
void TNDataStore::RefuseScratch(int existing, int changedRow, quint64 mark, const QVector<QVariant>* typed)
{
    // The handler may change the store: the refused row's texts are gone first.
    const QVector<QVariant> values = typed || !OnIndexViolation ? QVector<QVariant>() : ScratchValues();
    text_.Truncate(mark);
    if (OnIndexViolation) {
        TNIndexViolation v;
        v.ExistingRow = existing;
        v.ChangedRow = changedRow;
        // NewValues points either to the caller's converted row or to the local copy, and both end
        // with this call: a handler that wants the values later has to copy them.
        v.NewValues = typed ? typed : &values;
        OnIndexViolation(*this, v);
    }
    RaiseKeyViolation();
}

// Stores the scratch row as a new last row. The key is checked before anything is appended, so a
// refusal has nothing but the text to undo.
int TNDataStore::AddScratchRow(quint64 mark, const QVector<QVariant>* typed)
{
    quint64 hash = 0;
    if (!keyFieldNos_.empty()) {
        hash = KeyHash(scratch_.data());
        const int existing = FindKeyRowOf(scratch_.data(), hash, -1);
        if (existing >= 0)
            RefuseScratch(existing, -1, mark, typed);
    }
    active_ = true;
    // Ids grow with the row order, which FindRowByID needs for its binary search. A row must never
    // be inserted in the middle or be given a smaller id.
    const int64_t id = nextId_++;
    cells_.insert(cells_.end(), scratch_.begin(), scratch_.end());
    rows_.push_back({id, nullptr});
    liveText_ += TextUnits(scratch_.data());
    if (!keyFieldNos_.empty())
        KeyInsert(hash, id);
    const int row = int(rows_.size()) - 1;
    RowsChanged();
    Notify(TNChangeKind::Added, row, id);
    return row;
}

// Overwrites a row with the scratch row. The row itself is left out of the key check, so saving it
// with an unchanged key is no violation.
void TNDataStore::UpdateFromScratch(int row, quint64 mark, const QVector<QVariant>* typed)
{
    const int64_t id = rows_[size_t(row)].id;
    TCell* cells = CellsOf(row);
    quint64 hash = 0;
    if (!keyFieldNos_.empty()) {
        hash = KeyHash(scratch_.data());
        const int existing = FindKeyRowOf(scratch_.data(), hash, row);
        if (existing >= 0)
            RefuseScratch(existing, row, mark, typed);
        const quint64 oldHash = KeyHash(cells);
        // The map holds one row per key. When keys repeat, this row may not be the one listed, and
        // then the entry belongs to another row and must stay.
        if (KeyEntry(cells, oldHash) == id)
            KeyErase(oldHash, id);
    }
    // Has to come before the copy, while `cells` still describes the old texts.
    liveText_ = liveText_ - TextUnits(cells) + TextUnits(scratch_.data());
    std::copy(scratch_.begin(), scratch_.end(), cells);
    // Drops the cached variants, which show the old content. A reference obtained from RowValues
    // for this row ends here.
    rows_[size_t(row)].values.reset();
    if (!keyFieldNos_.empty())
        KeyInsert(hash, id);
    CompactText();
    RowsChanged();
    Notify(TNChangeKind::Changed, row, id);
}

// ----- the unique key -----

namespace {
inline quint64 MixKey(quint64 h, quint64 part)
{
    // The running hash is shifted into the mix, so the order of the parts matters: the keys (1, 2)
    // and (2, 1) normally hash differently.
    h ^= part + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}
constexpr quint64 kNullKeyPart = 0x6A09E667F3BCC909ull;

// A text's part of a key's hash, four units at a time.
quint64 HashText(QStringView text)
{
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    // The length goes into the start value. A text of 10 units is then taken as two words of four
    // and two single units; memcpy reads the words without needing them aligned.
    quint64 h = 0xCBF29CE484222325ull ^ quint64(n);
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 w = 0;
        std::memcpy(&w, p + i, sizeof w);
        h = (h ^ w) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i)
        h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}
} // namespace

// Must give equal hashes for whatever SameKey calls equal, or a repeated key would slip through.
// Hence null and empty text share one part, and 32-bit and 64-bit numbers are hashed from the same
// 64-bit value.
quint64 TNDataStore::KeyHash(const TCell* cells) const
{
    quint64 h = 0;
    for (int f : keyFieldNos_) {
        const TCell& c = cells[f];
        quint64 part = kNullKeyPart;
        switch (c.kind) {
        case TCellKind::Null:
            break;
        case TCellKind::Int32:
        case TCellKind::Int64:
            part = quint64(c.number) * 0x9E3779B97F4A7C15ull;
            break;
        case TCellKind::Text:
            if (c.size)
                part = HashText(TextOf(c));
            break;
        default: {
            // Floats, booleans and dates are hashed by their text, as SameKey compares them. An
            // invalid date has an empty text and so counts as null.
            const QString text = ValueToText(fields_[size_t(f)].DataType, ValueOf(c));
            if (!text.isEmpty())
                part = HashText(text);
            break;
        }
        }
        h = MixKey(h, part);
    }
    return h;
}

inline bool TNDataStore::SameKey(const TCell* a, const TCell* b) const
{
    // Key values are equal when their texts are; an empty text is null.
    const auto blank
        = [](const TCell& c) { return c.kind == TCellKind::Null || (c.kind == TCellKind::Text && !c.size); };
    for (int f : keyFieldNos_) {
        const TCell& x = a[f];
        const TCell& y = b[f];
        if (blank(x) && blank(y))
            continue;
        const bool xi = x.kind == TCellKind::Int32 || x.kind == TCellKind::Int64;
        const bool yi = y.kind == TCellKind::Int32 || y.kind == TCellKind::Int64;
        if (xi && yi) {
            if (x.number != y.number)
                return false;
            continue;
        }
        if (x.kind == TCellKind::Text && y.kind == TCellKind::Text) {
            if (TextOf(x) != TextOf(y))
                return false;
            continue;
        }
        const TNFieldType type = fields_[size_t(f)].DataType;
        if (ValueToText(type, ValueOf(x)) != ValueToText(type, ValueOf(y)))
            return false;
    }
    return true;
}

// Finds the id of the listed row with this key, or 0 for none. The search walks from the hash's
// home slot to the first free one, so the table must always keep a free slot, and the tag of a
// used slot must not be 0.
inline int64_t TNDataStore::KeyEntry(const TCell* cells, quint64 hash) const
{
    if (keyTags_.empty())
        return 0;
    const size_t mask = keyTags_.size() - 1;
    const quint8 tag = KeyTag(hash);
    for (size_t i = size_t(hash) & mask; keyTags_[i]; i = (i + 1) & mask) {
        // The tag byte rejects most strangers without touching the larger slot. Equal hashes do
        // not prove equal keys, so SameKey still decides on the cells.
        if (keyTags_[i] != tag || keySlots_[i].hash != hash)
            continue;
        const int row = FindRowByID(keySlots_[i].id);
        if (row >= 0 && SameKey(CellsOf(row), cells))
            return keySlots_[i].id;
    }
    return 0;
}

// The size is a power of two, as the index masks need, and at least twice the number of keys: 8
// keys fit in 16 slots, 9 take 32. The table never shrinks here.
void TNDataStore::KeyReserve(size_t keys)
{
    size_t size = 16;
    while (size < keys * 2)
        size *= 2;
    if (size <= keySlots_.size())
        return;
    if (keySlots_.empty()) {
        // Nothing to move (the key map is being rebuilt): the tables keep their memory.
        keySlots_.assign(size, TKeySlot{});
        keyTags_.assign(size, 0);
        return;
    }
    std::vector<TKeySlot> table(size);
    std::vector<quint8> tags(size);
    const size_t mask = size - 1;
    for (size_t j = 0; j < keySlots_.size(); ++j) {
        if (!keyTags_[j])
            continue;
        // The slot for an entry depends on the table size, so each one is placed anew from its
        // stored hash. The rows need not be read for it.
        size_t i = size_t(keySlots_[j].hash) & mask;
        while (tags[i])
            i = (i + 1) & mask;
        table[i] = keySlots_[j];
        tags[i] = keyTags_[j];
    }
    keySlots_.swap(table);
    keyTags_.swap(tags);
}

// Adds without looking for an equal key; the caller has checked. The table grows before it would
// be more than half full: with 16 slots the ninth key makes 18 > 16 and it goes to 32. That also
// guarantees the free slot at which searches stop.
inline void TNDataStore::KeyInsert(quint64 hash, int64_t id)
{
    if ((keyCount_ + 1) * 2 > keySlots_.size())
        KeyReserve(keyCount_ + 1);
    const size_t mask = keySlots_.size() - 1;
    size_t i = size_t(hash) & mask;
    while (keyTags_[i])
        i = (i + 1) & mask;
    keySlots_[i] = {hash, id};
    keyTags_[i] = KeyTag(hash);
    ++keyCount_;
}

void TNDataStore::KeyErase(quint64 hash, int64_t id)
{
    if (keySlots_.empty())
        return;
    const size_t mask = keySlots_.size() - 1;
    size_t i = size_t(hash) & mask;
    // The id is compared and not the hash alone, as different rows can share a hash.
    while (keyTags_[i] && keySlots_[i].id != id)
        i = (i + 1) & mask;
    if (!keyTags_[i])
        return;
    // The slots after it that probed past it move back, so no search stops short.
    for (size_t j = (i + 1) & mask; keyTags_[j]; j = (j + 1) & mask) {
        const size_t home = size_t(keySlots_[j].hash) & mask;
        // An entry may stay if its home lies after the gap i and not after its place j, counted
        // around the end of the table. With the gap at 3, an entry at 5 with home 4 stays, while
        // one with home 2 moves into 3. In a table of 16 with the gap at 15, an entry at 1 with
        // home 0 stays and one with home 14 moves.
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays)
            continue;
        keySlots_[i] = keySlots_[j];
        keyTags_[i] = keyTags_[j];
        i = j;
    }
    keyTags_[i] = 0;
    --keyCount_;
}

// Looks for a row other than skipRow with this key; -1 as skipRow leaves out none. While no keys
// repeat, the map's answer is final: if it names skipRow itself, there is no other.
int TNDataStore::FindKeyRowOf(const TCell* cells, quint64 hash, int skipRow) const
{
    const int64_t id = KeyEntry(cells, hash);
    if (!id)
        return -1;
    const int row = FindRowByID(id);
    if (row != skipRow)
        return row;
    // Another row may still hold the same key when rows were loaded before the key
    // fields were set; look for it.
    if (repeatedKeys_)
        for (size_t i = 0; i < rows_.size(); ++i)
            if (int(i) != skipRow && SameKey(CellsOf(int(i)), cells))
                return int(i);
    return -1;
}

// Answers the question without storing anything. Values that are too few for the fields, or do not
// convert, give -1 just like a free key, so -1 does not promise that the row could be added.
int TNDataStore::FindKeyRow(const QVector<QVariant>& values, int skipRow) const
{
    if (keyFieldNos_.empty() || values.size() < qsizetype(fields_.size()))
        return -1;
    QVector<QVariant> converted;
    try {
        converted = ConvertRow(values);
    } catch (const vcl::EConvertError&) {
        return -1;
    }
    // The scratch row and the end of the text buffer are the store's working space:
    // both are as they were when this returns.
    auto* self = const_cast<TNDataStore*>(this);
    const quint64 mark = text_.size();
    std::vector<TCell> saved;
    // The scratch row is set aside because this may be called while it is in use. The texts of the
    // tested row are appended to the buffer and cut off again at the mark.
    saved.swap(self->scratch_);
    self->ScratchFrom(converted);
    const int row = FindKeyRowOf(scratch_.data(), KeyHash(scratch_.data()), skipRow);
    self->scratch_.swap(saved);
    self->text_.Truncate(mark);
    return row;
}

// Rebuilds the map from the rows as they stand. Rows that share a key are not refused: the first
// in row order is listed and repeatedKeys_ is set, which makes FindKeyRowOf and DeleteRow scan for
// the others where the map cannot tell.
void TNDataStore::RebuildKeyMap()
{
    keyFieldNos_.clear();
    keySlots_.clear();
    keyTags_.clear();
    keyCount_ = 0;
    repeatedKeys_ = false;
    QStringView name;
    for (TNameReader r(keyFields_); r.Next(name);) {
        const int f = GetFieldIndex(name);
        if (f < 0) {
            // Key fields that are not (yet) all defined check nothing.
            keyFieldNos_.clear();
            return;
        }
        keyFieldNos_.push_back(f);
    }
    if (keyFieldNos_.empty())
        return;
    // Reserving for all rows at once spares the growth steps during the loop.
    KeyReserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        const TCell* cells = CellsOf(int(i));
        const quint64 hash = KeyHash(cells);
        if (KeyEntry(cells, hash))
            repeatedKeys_ = true;
        else
            KeyInsert(hash, rows_[i].id);
    }
}

// ----- the store -----

TNDataStore::TNDataStore() : indexDefs_(this) { }

TNDataStore::~TNDataStore()
{
    // Lifts a running update, in which Notify would only set a flag, so that listeners do hear
    // Destroyed and can drop their pointers. The general handler is cleared first and is not
    // called for a store that is going away.
    updateCount_ = 0;
    OnDataStoreChanged = nullptr;
    Notify(TNChangeKind::Destroyed, -1, 0);
}

int TNDataStore::AddFieldDef(const QString& name, TNFieldType type, int size, bool required)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        throw EDatabaseError(QStringLiteral("Имя поля не задано."));
    if (GetFieldIndex(n) >= 0)
        throw EDatabaseError(QStringLiteral("Поле '%1' уже определено.").arg(n));
    // Every row gains a null value for the new field.
    const size_t count = fields_.size();
    std::vector<TCell> cells;
    cells.reserve(rows_.size() * (count + 1));
    for (size_t r = 0; r < rows_.size(); ++r) {
        // Rows lie one after the other in a single array, so a new field means copying them all
        // with a gap: two rows of three cells become a, b, c, null, d, e, f, null.
        cells.insert(cells.end(), cells_.begin() + ptrdiff_t(r * count), cells_.begin() + ptrdiff_t((r + 1) * count));
        cells.push_back(TCell{});
    }
    // The definition and the cells change together before StructureChanged, which reads both to
    // rebuild the key map.
    fields_.push_back({n, type, size, required});
    cells_.swap(cells);
    StructureChanged();
    return int(fields_.size()) - 1;
}

bool TNDataStore::DropFieldDef(const QString& name)
{
    const int f = GetFieldIndex(name);
    if (f < 0)
        return false;
    const size_t count = fields_.size();
    std::vector<TCell> cells;
    cells.reserve(rows_.size() * (count - 1));
    for (size_t i = 0; i < cells_.size(); ++i) {
        // The remainder is the field number of the cell: with 3 fields, cells 1, 4 and 7 belong to
        // field 1.
        if (i % count == size_t(f)) {
            if (cells_[i].kind == TCellKind::Text)
                liveText_ -= cells_[i].size;
            continue;
        }
        cells.push_back(cells_[i]);
    }
    fields_.erase(fields_.begin() + f);
    cells_.swap(cells);
    // Runs after the swap, since it corrects the offsets of the cells in cells_.
    CompactText();
    StructureChanged();
    return true;
}

// The rows and their ids stay, each now without any cells. Fields defined afterwards give them
// null values.
void TNDataStore::ClearFieldDefs()
{
    fields_.clear();
    cells_.clear();
    text_.Clear();
    liveText_ = 0;
    StructureChanged();
}

const TNFieldDef& TNDataStore::FieldDef(int field) const
{
    CheckField(field);
    return fields_[size_t(field)];
}

int TNDataStore::GetFieldIndex(QStringView name) const
{
    // The exact spelling first: names read from a list repeat the field's own. Letter
    // case folds one UTF-16 unit for one, so names of other lengths never match.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].Name == name)
            return int(i);
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].Name.size() == name.size() && fields_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TNDataStore::Activate()
{
    if (active_)
        return;
    active_ = true;
    Notify(TNChangeKind::Reset, -1, 0);
}

// Closing drops the rows and the head values but keeps the field definitions, head fields and key
// fields, so the store can be filled again at once. A store that is not active is left alone,
// without a notice.
void TNDataStore::Deactivate()
{
    if (!active_)
        return;
    RowsDropped();
    headValues_.clear();
    active_ = false;
    RowsChanged();
    Notify(TNChangeKind::Cleared, -1, 0);
}

void TNDataStore::AddHeadField(const QString& name, TNFieldType type)
{
    for (const auto& h : headFields_)
        if (h.Name.compare(name, Qt::CaseInsensitive) == 0)
            return;
    headFields_.push_back({name, type, 0, false});
}

QVariant TNDataStore::HeadValue(const QString& name) const
{
    // Head values are kept under upper-case names. One that was set wins over the row count given
    // for RECORD_COUNT.
    const auto it = headValues_.find(name.toUpper());
    if (it != headValues_.end())
        return it->second;
    if (name.compare(QLatin1String("RECORD_COUNT"), Qt::CaseInsensitive) == 0)
        return QVariant(qint32(rows_.size()));
    return {};
}

void TNDataStore::SetHeadValue(const QString& name, const QVariant& value)
{
    // A name not declared with AddHeadField is stored as text.
    TNFieldType type = TNFieldType::ftString;
    for (const auto& h : headFields_)
        if (h.Name.compare(name, Qt::CaseInsensitive) == 0)
            type = h.DataType;
    headValues_[name.toUpper()] = ConvertValue(type, value);
}

void TNDataStore::RaiseRowOutOfRange(int row)
{
    throw vcl::EListError(QStringLiteral("Номер записи вне диапазона (%1)").arg(row));
}

void TNDataStore::RaiseFieldOutOfRange(int field)
{
    throw vcl::EListError(QStringLiteral("Номер поля вне диапазона (%1)").arg(field));
}

int64_t TNDataStore::GetRowID(int row) const
{
    CheckRow(row);
    return rows_[size_t(row)].id;
}

int TNDataStore::FindRowByID(int64_t id) const
{
    // Rows keep the order of their ids: each new row takes a larger one.
    const auto it
        = std::lower_bound(rows_.begin(), rows_.end(), id, [](const Row& r, int64_t wanted) { return r.id < wanted; });
    return it != rows_.end() && it->id == id ? int(it - rows_.begin()) : -1;
}

QVariant TNDataStore::GetValue(int row, int field) const
{
    CheckRow(row);
    CheckField(field);
    return ValueOf(CellsOf(row)[field]);
}

QVariant TNDataStore::GetValue(int row, const QString& name) const
{
    const int f = GetFieldIndex(name);
    if (f < 0)
        throw EDatabaseError(QStringLiteral("Поле '%1' не найдено").arg(name));
    return GetValue(row, f);
}

QString TNDataStore::GetFieldText(int row, int field) const
{
    return ValueToText(FieldDef(field).DataType, GetValue(row, field));
}

QString TNDataStore::GetFieldText(int row, const QString& name) const
{
    const int f = GetFieldIndex(name);
    if (f < 0)
        throw EDatabaseError(QStringLiteral("Поле '%1' не найдено").arg(name));
    return GetFieldText(row, f);
}

QVector<QVariant> TNDataStore::GetRowValues(int row) const
{
    CheckRow(row);
    if (rows_[size_t(row)].values)
        return *rows_[size_t(row)].values;
    QVector<QVariant> values(qsizetype(fields_.size()));
    const TCell* cells = CellsOf(row);
    for (size_t f = 0; f < fields_.size(); ++f)
        values[qsizetype(f)] = ValueOf(cells[f]);
    return values;
}

// Builds the row's variants on first use and keeps them, so repeated reads cost nothing. The
// reference is good until the row is changed or dropped, or the fields change.
const QVector<QVariant>& TNDataStore::RowValues(int row) const
{
    CheckRow(row);
    const Row& r = rows_[size_t(row)];
    if (!r.values)
        r.values = std::make_unique<QVector<QVariant>>(GetRowValues(row));
    return *r.values;
}

// Raises for a row or field out of range, and otherwise gives the same order as CompareCells.
int TNDataStore::CompareRows(int rowA, int rowB, int field) const
{
    CheckRow(rowA);
    CheckRow(rowB);
    CheckField(field);
    const TCell& a = CellsOf(rowA)[field];
    const TCell& b = CellsOf(rowB)[field];
    // Two texts, the usual case of a list's order, compared where they are.
    if (a.kind == TCellKind::Text && b.kind == TCellKind::Text) {
        const TNFieldType type = fields_[size_t(field)].DataType;
        if (type == TNFieldType::ftString || type == TNFieldType::ftMemo) {
            // Short ones (a character, a code) unit by unit, as QStringView::compare
            // orders them: a call into the library costs more than they do.
            if (a.size <= 8 && b.size <= 8) {
                const char16_t* x = text_.data() + a.at;
                const char16_t* y = text_.data() + b.at;
                const quint32 n = std::min(a.size, b.size);
                for (quint32 i = 0; i < n; ++i)
                    if (x[i] != y[i])
                        return x[i] < y[i] ? -1 : 1;
                // When one text begins the other, the shorter comes first: "ab" before "abc".
                return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
            }
            const int c = TextOf(a).compare(TextOf(b));
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
    }
    return CompareCells(a, b, fields_[size_t(field)].DataType);
}

QVector<QVariant> TNDataStore::ConvertRow(const QVector<QVariant>& values) const
{
    QVector<QVariant> out(qsizetype(fields_.size()));
    const qsizetype n = std::min<qsizetype>(values.size(), out.size());
    for (qsizetype i = 0; i < n; ++i)
        out[i] = ConvertValue(fields_[size_t(i)].DataType, values[i]);
    return out;
}

void TNDataStore::SetValue(int row, int field, const QVariant& value)
{
    CheckRow(row);
    CheckField(field);
    const QVariant converted = ConvertValue(fields_[size_t(field)].DataType, value);
    const quint64 mark = text_.size();
    // The unchanged cells are copied with their offsets, so they go on sharing the stored texts
    // and only the new value can add to the buffer.
    scratch_.assign(CellsOf(row), CellsOf(row) + fields_.size());
    scratch_[size_t(field)] = CellOf(converted);
    UpdateFromScratch(row, mark);
}

void TNDataStore::SetValue(int row, const QString& name, const QVariant& value)
{
    const int f = GetFieldIndex(name);
    if (f < 0)
        throw EDatabaseError(QStringLiteral("Поле '%1' не найдено").arg(name));
    SetValue(row, f, value);
}

// Conversion comes first and may raise; at that point nothing in the store has been touched. The
// converted row is passed on, so a violation handler gets typed values.
int TNDataStore::AddRow(const QVector<QVariant>& values)
{
    const QVector<QVariant> converted = ConvertRow(values);
    const quint64 mark = text_.size();
    ScratchFrom(converted);
    return AddScratchRow(mark, &converted);
}

// Fields not named stay null, names the store lacks are passed over, and a name given twice takes
// the later value.
int TNDataStore::AddRow(const QStringList& names, const QVariantList& values)
{
    QVector<QVariant> row(qsizetype(fields_.size()));
    for (qsizetype i = 0; i < names.size() && i < values.size(); ++i) {
        const int f = GetFieldIndex(names[i]);
        if (f >= 0)
            row[f] = values[i];
    }
    return AddRow(row);
}

// Saves regrowth during a load of known size and changes nothing that can be seen. `count` is the
// number of rows to come, not the total.
void TNDataStore::ReserveRows(int count, quint64 textUnits)
{
    if (textUnits)
        text_.Room(textUnits);
    if (count <= 0)
        return;
    const size_t total = rows_.size() + size_t(count);
    rows_.reserve(total);
    cells_.reserve(total * fields_.size());
    if (!keyFieldNos_.empty())
        KeyReserve(total);
}

// Replaces the whole row: fields for which no value is given become null. SetValue is the way to
// change one field.
void TNDataStore::UpdateRow(int row, const QVector<QVariant>& values)
{
    CheckRow(row);
    const QVector<QVariant> converted = ConvertRow(values);
    const quint64 mark = text_.size();
    ScratchFrom(converted);
    UpdateFromScratch(row, mark, &converted);
}

void TNDataStore::DeleteRow(int row)
{
    CheckRow(row);
    const int64_t id = rows_[size_t(row)].id;
    const TCell* cells = CellsOf(row);
    if (!keyFieldNos_.empty()) {
        // The key map is settled while the row still exists, as KeyEntry finds rows by id and
        // compares their cells.
        const quint64 hash = KeyHash(cells);
        if (KeyEntry(cells, hash) == id) {
            KeyErase(hash, id);
            // A repeated key loaded before the key fields were set now belongs to the
            // other row.
            if (repeatedKeys_)
                for (size_t i = 0; i < rows_.size(); ++i)
                    if (int(i) != row && SameKey(CellsOf(int(i)), cells)) {
                        KeyInsert(hash, rows_[i].id);
                        break;
                    }
        }
    }
    // The text count is taken from the cells before they are erased. The row number sent with
    // Deleted is the one the row had; later rows have already moved up by one, so listeners that
    // need a lasting handle should go by the id.
    liveText_ -= TextUnits(cells);
    const auto first = cells_.begin() + ptrdiff_t(size_t(row) * fields_.size());
    cells_.erase(first, first + ptrdiff_t(fields_.size()));
    rows_.erase(rows_.begin() + row);
    CompactText();
    RowsChanged();
    Notify(TNChangeKind::Deleted, row, id);
}

// Unlike Deactivate it leaves the store active, and it sends its notice even when there were no
// rows.
void TNDataStore::Clear()
{
    RowsDropped();
    headValues_.clear();
    RowsChanged();
    Notify(TNChangeKind::Cleared, -1, 0);
}

// Setting a key does not refuse rows that already repeat one; RebuildKeyMap just notes it, and the
// check applies to later changes. No listener is told. The old index is destroyed, so pointers to
// it end here.
void TNDataStore::SetKeyFields(const QString& fields)
{
    keyFields_ = fields;
    if (keyIndex_) {
        indexDefs_.Remove(keyIndex_);
        keyIndex_ = nullptr;
    }
    if (Nstringutils::HasNames(fields))
        keyIndex_ = indexDefs_.Add(fields, true);
    RebuildKeyMap();
}

void TNDataStore::SetIndexFields(const QString& fields)
{
    indexFields_ = fields;
    if (fieldIndex_ && fieldIndex_ != keyIndex_) {
        // Removed before the new one is added: Add would return the old definition for the same
        // fields, and removing it afterwards would leave a dangling pointer.
        indexDefs_.Remove(fieldIndex_);
        fieldIndex_ = nullptr;
    }
    if (Nstringutils::HasNames(fields))
        fieldIndex_ = indexDefs_.Add(fields, false);
}

// The handle is for RemoveListener. Whoever the function refers to must remove it before going
// away, or let go of the store on Destroyed.
int TNDataStore::AddListener(std::function<void(const TNStoreChange&)> listener)
{
    const int handle = nextListener_++;
    listeners_[handle] = std::move(listener);
    return handle;
}

void TNDataStore::RemoveListener(int handle) { listeners_.erase(handle); }

inline void TNDataStore::RowsChanged() { indexDefs_.InvalidateAll(); }

// Whatever depends on field positions is renewed before anyone is told: the cached row variants,
// the indexes and the key map. A listener can thus read by the new fields at once.
void TNDataStore::StructureChanged()
{
    fieldNames8_.clear();
    nextAttributeField_ = 0;
    for (Row& r : rows_)
        r.values.reset();
    indexDefs_.InvalidateAll();
    RebuildKeyMap();
    Notify(TNChangeKind::Structure, -1, 0);
}

void TNDataStore::Notify(TNChangeKind kind, int row, int64_t id)
{
    // During an update single changes are not passed on; one flag stands for them all, and
    // EndUpdate sends a single Reset. Listeners must then read everything anew, as rows may have
    // come, gone or changed.
    if (updateCount_ > 0) {
        pendingReset_ = true;
        return;
    }
    // A listener may remove itself (a data set being destroyed).
    CallHandlers(listeners_, nextListener_, TNStoreChange{kind, row, id});
    if (OnDataStoreChanged)
        OnDataStoreChanged(*this);
}

void TNDataStore::EndUpdate()
{
    if (updateCount_ <= 0)
        return;
    // Updates may nest: only the end of the outermost one notifies, and only if something changed.
    // The flag is cleared before the notice, so a change made by a listener is announced on its
    // own.
    if (--updateCount_ == 0 && pendingReset_) {
        pendingReset_ = false;
        Notify(TNChangeKind::Reset, -1, 0);
    }
}

} // namespace Ndatastore
