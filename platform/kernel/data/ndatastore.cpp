#include "platform/kernel/data/ndatastore.h"

#include "platform/kernel/data/ndataerrors.h"
#include "platform/kernel/nerror.h"
#include "platform/rtl/sysutils.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Ndatastore {

namespace {

QStringList SplitFields(const QString& fields)
{
    QStringList out;
    for (const QString& part : fields.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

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

void RaiseKeyViolation()
{
    throw Nerror::ENError(QStringLiteral("Запись с такими значениями ключевых полей уже существует."));
}

// ----- value conversions -----

QString ValueToText(TNFieldType type, const QVariant& value)
{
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
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case TNFieldType::ftBoolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case TNFieldType::ftDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case TNFieldType::ftDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.toString(
            dt.time().msec() ? QStringLiteral("dd.MM.yyyy HH:mm:ss.zzz") : QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    }
    return value.toString();
}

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
            if (d != std::floor(d) || std::fabs(d) > 9.2e18)
                NotA(value.toString(), "integer value");
            return QVariant(qint64(d));
        }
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
            return QVariant(QDateTime(dt.date(), dt.time(), Qt::UTC));
        }
        if (id == QMetaType::QDate)
            return QVariant(QDateTime(value.toDate(), QTime(0, 0), Qt::UTC));
        NotA(value.toString(), "date and time");
    }
    return value;
}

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

QStringList TNIndexDef::FieldList() const { return SplitFields(fields_); }

bool TNIndexDef::ResolveFields() const
{
    fieldNos_.clear();
    for (const QString& name : FieldList()) {
        const int f = store_->GetFieldIndex(name);
        if (f < 0) {
            fieldNos_.clear();
            return false;
        }
        fieldNos_.push_back(f);
    }
    return !fieldNos_.empty();
}

void TNIndexDef::Rebuild() const
{
    if (!dirty_)
        return;
    dirty_ = false;
    const int n = store_->GetRecordCount();
    order_.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        order_[size_t(i)] = i;
    if (!ResolveFields())
        return; // an index over a field the store lacks keeps row order
    const auto& rows = store_->rows_;
    const auto& defs = store_->fields_;
    const auto less = [&](int x, int y) {
        for (int f : fieldNos_) {
            const int c = CompareValues(defs[size_t(f)].DataType, rows[size_t(x)].values[f], rows[size_t(y)].values[f]);
            if (c)
                return c < 0;
        }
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

int TNIndexDef::PositionOfRow(int row) const
{
    Rebuild();
    const auto it = std::find(order_.begin(), order_.end(), row);
    return it == order_.end() ? -1 : int(it - order_.begin());
}

int TNIndexDef::CompareRowToKey(int row, const QVector<QVariant>& key, int count) const
{
    const auto& values = store_->rows_[size_t(row)].values;
    for (int i = 0; i < count; ++i) {
        const int f = fieldNos_[size_t(i)];
        const TNFieldType type = store_->fields_[size_t(f)].DataType;
        // An empty text and null are one key value.
        QVariant a = values[f];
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
        return false;
    }
    const auto it = std::lower_bound(
        order_.begin(), order_.end(), 0, [&](int row, int) { return CompareRowToKey(row, key, count) < 0; });
    if (it == order_.end() || CompareRowToKey(*it, key, count) != 0)
        return false;
    position = int(it - order_.begin());
    return true;
}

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
        const auto& rowValues = store_->rows_[size_t(order_[p])].values;
        bool match = true;
        for (const auto& [f, v] : wanted) {
            const TNFieldType type = store_->fields_[size_t(f)].DataType;
            if (ValueToText(type, rowValues[f]) != ValueToText(type, v)) {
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

TNIndexDef* TNIndexDefs::FindKey(const QString& fields, bool ignoreCase, bool exact) const
{
    const QStringList wanted = SplitFields(fields);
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

// ----- the store -----

TNDataStore::TNDataStore() : indexDefs_(this) { }

TNDataStore::~TNDataStore()
{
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
    fields_.push_back({n, type, size, required});
    for (auto& r : rows_)
        r.values.append(QVariant());
    StructureChanged();
    return int(fields_.size()) - 1;
}

bool TNDataStore::DropFieldDef(const QString& name)
{
    const int f = GetFieldIndex(name);
    if (f < 0)
        return false;
    fields_.erase(fields_.begin() + f);
    for (auto& r : rows_)
        r.values.remove(f);
    StructureChanged();
    return true;
}

void TNDataStore::ClearFieldDefs()
{
    fields_.clear();
    for (auto& r : rows_)
        r.values.clear();
    StructureChanged();
}

const TNFieldDef& TNDataStore::FieldDef(int field) const
{
    CheckField(field);
    return fields_[size_t(field)];
}

int TNDataStore::GetFieldIndex(const QString& name) const
{
    // The exact spelling first: names read from a list repeat the field's own.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].Name == name)
            return int(i);
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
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

void TNDataStore::Deactivate()
{
    if (!active_)
        return;
    rows_.clear();
    headValues_.clear();
    keyMap_.clear();
    idToRow_.clear();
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
    const auto it = headValues_.find(name.toUpper());
    if (it != headValues_.end())
        return it->second;
    if (name.compare(QLatin1String("RECORD_COUNT"), Qt::CaseInsensitive) == 0)
        return QVariant(qint32(rows_.size()));
    return {};
}

void TNDataStore::SetHeadValue(const QString& name, const QVariant& value)
{
    TNFieldType type = TNFieldType::ftString;
    for (const auto& h : headFields_)
        if (h.Name.compare(name, Qt::CaseInsensitive) == 0)
            type = h.DataType;
    headValues_[name.toUpper()] = ConvertValue(type, value);
}

void TNDataStore::CheckRow(int row) const
{
    if (row < 0 || row >= int(rows_.size()))
        throw vcl::EListError(QStringLiteral("Номер записи вне диапазона (%1)").arg(row));
}

void TNDataStore::CheckField(int field) const
{
    if (field < 0 || field >= int(fields_.size()))
        throw vcl::EListError(QStringLiteral("Номер поля вне диапазона (%1)").arg(field));
}

int64_t TNDataStore::GetRowID(int row) const
{
    CheckRow(row);
    return rows_[size_t(row)].id;
}

void TNDataStore::EnsureIdMap() const
{
    if (!idMapDirty_)
        return;
    idToRow_.clear();
    idToRow_.reserve(qsizetype(rows_.size()));
    for (size_t i = 0; i < rows_.size(); ++i)
        idToRow_.insert(rows_[i].id, int(i));
    idMapDirty_ = false;
}

int TNDataStore::FindRowByID(int64_t id) const
{
    EnsureIdMap();
    return idToRow_.value(id, -1);
}

QVariant TNDataStore::GetValue(int row, int field) const
{
    CheckRow(row);
    CheckField(field);
    return rows_[size_t(row)].values[field];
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
    return rows_[size_t(row)].values;
}

const QVector<QVariant>& TNDataStore::RowValues(int row) const
{
    CheckRow(row);
    return rows_[size_t(row)].values;
}

QVector<QVariant> TNDataStore::ConvertRow(const QVector<QVariant>& values) const
{
    QVector<QVariant> out(qsizetype(fields_.size()));
    const qsizetype n = std::min<qsizetype>(values.size(), out.size());
    for (qsizetype i = 0; i < n; ++i)
        out[i] = ConvertValue(fields_[size_t(i)].DataType, values[i]);
    return out;
}

namespace {
// Appends a number's decimal digits.
void AppendDecimal(std::u16string& key, qint64 value)
{
    char16_t digits[24];
    int at = 24;
    quint64 v = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[--at] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0)
        digits[--at] = u'-';
    key.append(digits + at, size_t(24 - at));
}

// Appends one field's text to a key as its length, ":" and the text, so that no two
// lists of texts make the same key.
void AppendKeyPart(std::u16string& key, QStringView text)
{
    AppendDecimal(key, text.size());
    key += u':';
    key.append(reinterpret_cast<const char16_t*>(text.data()), size_t(text.size()));
}

void AppendKeyPart(std::u16string& key, qint64 value)
{
    const size_t at = key.size();
    AppendDecimal(key, value);
    const size_t digits = key.size() - at;
    key.insert(at, 1, u':');
    key.insert(at, 1, char16_t(u'0' + digits % 10));
    if (digits >= 10)
        key.insert(at, 1, char16_t(u'0' + digits / 10));
}
} // namespace

QString TNDataStore::KeyOf(const QVector<QVariant>& values) const
{
    std::u16string& key = keyText_;
    key.clear();
    for (int f : keyFieldNos_) {
        const QVariant& v = values[f];
        const TNFieldType type = fields_[size_t(f)].DataType;
        qint64 number = 0;
        if ((type == TNFieldType::ftInteger || type == TNFieldType::ftLargeint) && IntegerOf(v, number))
            AppendKeyPart(key, number); // a number's text is its decimal digits
        else if (v.metaType().id() == QMetaType::QString)
            AppendKeyPart(key, *static_cast<const QString*>(v.constData()));
        else
            AppendKeyPart(key, ValueToText(type, v));
    }
    return QString(reinterpret_cast<const QChar*>(key.data()), qsizetype(key.size()));
}

int TNDataStore::FindKeyRow(const QVector<QVariant>& values, int skipRow) const
{
    if (keyFieldNos_.empty() || values.size() < qsizetype(fields_.size()))
        return -1;
    return FindKeyRowOf(KeyOf(values), skipRow);
}

int TNDataStore::FindKeyRowOf(const QString& key, int skipRow) const
{
    const auto it = keyMap_.constFind(key);
    if (it == keyMap_.constEnd())
        return -1;
    const int row = FindRowByID(it.value());
    if (row == skipRow) {
        // Another row may still hold the same key when rows were loaded before the key
        // fields were set; look for it.
        const QString key = it.key();
        for (size_t i = 0; i < rows_.size(); ++i)
            if (int(i) != skipRow && KeyOf(rows_[i].values) == key)
                return int(i);
        return -1;
    }
    return row;
}

void TNDataStore::CheckKey(const QVector<QVariant>& values, int changedRow)
{
    CheckKeyOf(KeyOf(values), values, changedRow);
}

void TNDataStore::CheckKeyOf(const QString& key, const QVector<QVariant>& values, int changedRow)
{
    const int existing = keyFieldNos_.empty() ? -1 : FindKeyRowOf(key, changedRow);
    if (existing < 0)
        return;
    if (OnIndexViolation) {
        TNIndexViolation v;
        v.ExistingRow = existing;
        v.ChangedRow = changedRow;
        v.NewValues = &values;
        OnIndexViolation(*this, v);
    }
    RaiseKeyViolation();
}

void TNDataStore::SetValue(int row, int field, const QVariant& value)
{
    CheckRow(row);
    CheckField(field);
    QVector<QVariant> values = rows_[size_t(row)].values;
    values[field] = ConvertValue(fields_[size_t(field)].DataType, value);
    UpdateRow(row, values);
}

void TNDataStore::SetValue(int row, const QString& name, const QVariant& value)
{
    const int f = GetFieldIndex(name);
    if (f < 0)
        throw EDatabaseError(QStringLiteral("Поле '%1' не найдено").arg(name));
    SetValue(row, f, value);
}

int TNDataStore::AddRow(const QVector<QVariant>& values) { return AddTypedRow(ConvertRow(values)); }

int TNDataStore::AddTypedRow(QVector<QVariant> converted)
{
    // The key is made once, for the check and for the key map.
    QString key;
    if (!keyFieldNos_.empty()) {
        key = KeyOf(converted);
        CheckKeyOf(key, converted, -1);
    }
    active_ = true;
    const int64_t id = nextId_++;
    if (!keyFieldNos_.empty())
        keyMap_.insert(std::move(key), id);
    rows_.push_back({id, std::move(converted)});
    const int row = int(rows_.size()) - 1;
    if (!idMapDirty_)
        idToRow_.insert(id, row);
    RowsChanged();
    Notify(TNChangeKind::Added, row, id);
    return row;
}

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

void TNDataStore::ReserveRows(int count)
{
    if (count <= 0)
        return;
    const qsizetype total = qsizetype(rows_.size()) + count;
    rows_.reserve(size_t(total));
    if (!keyFieldNos_.empty())
        keyMap_.reserve(total);
    if (!idMapDirty_)
        idToRow_.reserve(total);
}

void TNDataStore::UpdateRow(int row, const QVector<QVariant>& values)
{
    CheckRow(row);
    QVector<QVariant> converted = ConvertRow(values);
    CheckKey(converted, row);
    Row& r = rows_[size_t(row)];
    if (!keyFieldNos_.empty()) {
        const QString oldKey = KeyOf(r.values);
        if (keyMap_.value(oldKey) == r.id)
            keyMap_.remove(oldKey);
        keyMap_.insert(KeyOf(converted), r.id);
    }
    r.values = std::move(converted);
    RowsChanged();
    Notify(TNChangeKind::Changed, row, r.id);
}

void TNDataStore::DeleteRow(int row)
{
    CheckRow(row);
    const int64_t id = rows_[size_t(row)].id;
    if (!keyFieldNos_.empty()) {
        const QString key = KeyOf(rows_[size_t(row)].values);
        if (keyMap_.value(key) == id) {
            keyMap_.remove(key);
            // A repeated key loaded before the key fields were set now belongs to the
            // other row.
            for (size_t i = 0; i < rows_.size(); ++i)
                if (int(i) != row && KeyOf(rows_[i].values) == key) {
                    keyMap_.insert(key, rows_[i].id);
                    break;
                }
        }
    }
    rows_.erase(rows_.begin() + row);
    idMapDirty_ = true;
    RowsChanged();
    Notify(TNChangeKind::Deleted, row, id);
}

void TNDataStore::Clear()
{
    rows_.clear();
    keyMap_.clear();
    idToRow_.clear();
    idMapDirty_ = false;
    headValues_.clear();
    RowsChanged();
    Notify(TNChangeKind::Cleared, -1, 0);
}

void TNDataStore::RebuildKeyMap()
{
    keyFieldNos_.clear();
    keyMap_.clear();
    for (const QString& name : SplitFields(keyFields_)) {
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
    for (const auto& r : rows_) {
        const QString key = KeyOf(r.values);
        if (!keyMap_.contains(key))
            keyMap_.insert(key, r.id);
    }
}

void TNDataStore::SetKeyFields(const QString& fields)
{
    keyFields_ = fields;
    if (keyIndex_) {
        indexDefs_.Remove(keyIndex_);
        keyIndex_ = nullptr;
    }
    if (!SplitFields(fields).isEmpty())
        keyIndex_ = indexDefs_.Add(fields, true);
    RebuildKeyMap();
}

void TNDataStore::SetIndexFields(const QString& fields)
{
    indexFields_ = fields;
    if (fieldIndex_ && fieldIndex_ != keyIndex_) {
        indexDefs_.Remove(fieldIndex_);
        fieldIndex_ = nullptr;
    }
    if (!SplitFields(fields).isEmpty())
        fieldIndex_ = indexDefs_.Add(fields, false);
}

int TNDataStore::AddListener(std::function<void(const TNStoreChange&)> listener)
{
    const int handle = nextListener_++;
    listeners_[handle] = std::move(listener);
    return handle;
}

void TNDataStore::RemoveListener(int handle) { listeners_.erase(handle); }

void TNDataStore::RowsChanged() { indexDefs_.InvalidateAll(); }

void TNDataStore::StructureChanged()
{
    fieldNames8_.clear();
    indexDefs_.InvalidateAll();
    RebuildKeyMap();
    Notify(TNChangeKind::Structure, -1, 0);
}

void TNDataStore::Notify(TNChangeKind kind, int row, int64_t id)
{
    if (updateCount_ > 0) {
        pendingReset_ = true;
        return;
    }
    const TNStoreChange change{kind, row, id};
    // A listener may remove itself (a data set being destroyed): walk a copy of the handles.
    std::vector<int> handles;
    handles.reserve(listeners_.size());
    for (const auto& [h, l] : listeners_)
        handles.push_back(h);
    for (int h : handles) {
        const auto it = listeners_.find(h);
        if (it != listeners_.end())
            it->second(change);
    }
    if (OnDataStoreChanged)
        OnDataStoreChanged(*this);
}

void TNDataStore::EndUpdate()
{
    if (updateCount_ <= 0)
        return;
    if (--updateCount_ == 0 && pendingReset_) {
        pendingReset_ = false;
        Notify(TNChangeKind::Reset, -1, 0);
    }
}

} // namespace Ndatastore
