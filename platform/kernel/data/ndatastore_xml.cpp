// The record store's exchange of rows with XML elements.
#include "platform/kernel/data/ndatastore.h"

#include "platform/xml/writer.h"

#include <cstring>

namespace Ndatastore {

namespace {
// Ends a batch of changes when the exchange returns or raises.
struct UpdateGuard {
    TNDataStore& store;
    explicit UpdateGuard(TNDataStore& s) : store(s) { store.BeginUpdate(); }
    ~UpdateGuard() { store.EndUpdate(); }
};

// A whole number in plain decimal, as lists write them ("-12", "40101"), read without
// a string; false for anything else (blanks, signs, hexadecimal, too many digits),
// which the general reading then takes.
bool ReadPlainDecimal(QUtf8StringView text, int maxDigits, qint64& value)
{
    const char* p = text.data();
    const char* end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    if (p == end || end - p > maxDigits)
        return false;
    qint64 v = 0;
    for (; p != end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + (*p - '0');
    }
    value = negative ? -v : v;
    return true;
}

} // namespace

QString TNDataStore::TextOfAttribute(QUtf8StringView text) const
{
    if (text.isEmpty())
        return QStringLiteral("");
    if (text.size() > 8)
        return QString::fromUtf8(text.data(), text.size());
    quint64 bytes = 0;
    std::memcpy(&bytes, text.data(), size_t(text.size()));
    if (!shortTexts_)
        shortTexts_ = std::make_unique<std::array<TShortText, 64>>();
    TShortText& slot = (*shortTexts_)[size_t(((bytes + quint64(text.size())) * 0x9E3779B97F4A7C15ull) >> 58)];
    if (slot.size != text.size() || slot.bytes != bytes) {
        slot.bytes = bytes;
        slot.size = int(text.size());
        slot.text = QString::fromUtf8(text.data(), text.size());
    }
    return slot.text;
}

namespace {
// An attribute's value as a value of a field of a type other than text, read as
// TextToValue reads its text.
QVariant ValueOfAttribute(TNFieldType type, QUtf8StringView text)
{
    switch (type) {
    case TNFieldType::ftInteger: {
        qint64 v = 0;
        if (ReadPlainDecimal(text, 9, v))
            return QVariant(qint32(v));
        break;
    }
    case TNFieldType::ftLargeint: {
        qint64 v = 0;
        if (ReadPlainDecimal(text, 18, v))
            return QVariant(qint64(v));
        break;
    }
    default:
        break;
    }
    return TextToValue(type, QString::fromUtf8(text.data(), text.size()));
}
} // namespace

int TNDataStore::FieldOfAttribute(QUtf8StringView name) const
{
    if (fieldNames8_.size() != fields_.size()) {
        fieldNames8_.clear();
        for (const TNFieldDef& f : fields_)
            fieldNames8_.push_back(f.Name.toUtf8());
    }
    // The exact spelling, as a list written by this store has it; otherwise the name
    // as GetFieldIndex finds it.
    for (size_t i = 0; i < fieldNames8_.size(); ++i)
        if (QByteArrayView(fieldNames8_[i]) == QByteArrayView(name.data(), name.size()))
            return int(i);
    return GetFieldIndex(QString::fromUtf8(name.data(), name.size()));
}

QVector<QVariant> TNDataStore::RowFromElement(const xml::Element& element) const
{
    QVector<QVariant> values(qsizetype(fields_.size()));
    element.attributeViews(attributes_);
    for (const xml::AttributeView& a : attributes_) {
        const int f = FieldOfAttribute(a.name);
        if (f < 0)
            continue;
        try {
            const TNFieldType type = fields_[size_t(f)].DataType;
            values[f] = type == TNFieldType::ftString || type == TNFieldType::ftMemo
                ? QVariant(TextOfAttribute(a.value))
                : ValueOfAttribute(type, a.value);
        } catch (const vcl::EConvertError&) {
            // A stored value that is not of the field's type reads as null; the rest of
            // the row is kept.
            values[f] = QVariant();
        }
    }
    return values;
}

int TNDataStore::AddXMLRow(const xml::Element& element, bool updateExisting)
{
    QVector<QVariant> values = RowFromElement(element);
    if (updateExisting) {
        const int existing = FindKeyRow(values);
        if (existing >= 0) {
            UpdateRow(existing, values);
            return existing;
        }
    }
    // The values read are of their fields' types already.
    return AddTypedRow(std::move(values));
}

void TNDataStore::UpdateXMLRow(int row, const xml::Element& element)
{
    CheckRow(row);
    UpdateRow(row, RowFromElement(element));
}

template <class Put> void TNDataStore::ForEachXMLValue(int row, Put&& put) const
{
    CheckRow(row);
    const auto& values = rows_[size_t(row)].values;
    for (size_t f = 0; f < fields_.size(); ++f) {
        const QVariant& v = values[qsizetype(f)];
        if (v.isValid() && !v.isNull())
            put(fields_[f], v);
    }
}

void TNDataStore::GetXMLRow(int row, xml::Element element) const
{
    ForEachXMLValue(row, [&](const TNFieldDef& field, const QVariant& v) {
        element.setAttribute(field.Name, ValueToText(field.DataType, v));
    });
}

void TNDataStore::WriteXMLRow(int row, xml::Writer& writer) const
{
    ForEachXMLValue(row, [&](const TNFieldDef& field, const QVariant& v) {
        const TNFieldType type = field.DataType;
        qint64 number = 0;
        if ((type == TNFieldType::ftInteger || type == TNFieldType::ftLargeint) && IntegerOf(v, number))
            writer.attribute(field.Name, number);
        else if (v.metaType().id() == QMetaType::QString
            && (type == TNFieldType::ftString || type == TNFieldType::ftMemo))
            writer.attribute(field.Name, *static_cast<const QString*>(v.constData()));
        else
            writer.attribute(field.Name, ValueToText(type, v));
    });
}

void TNDataStore::ReadHead(const xml::Element& element)
{
    if (!UseHeadData)
        return;
    for (const auto& h : headFields_) {
        if (!element.hasAttribute(h.Name))
            continue;
        try {
            SetHeadValue(h.Name, element.getAttribute(h.Name));
        } catch (const vcl::EConvertError&) {
            headValues_.erase(h.Name.toUpper());
        }
    }
}

void TNDataStore::AddXMLRows(const xml::Element& element, const QString& tag)
{
    UpdateGuard batch(*this);
    ReadHead(element);
    for (const xml::Element& child : element.childElements(tag))
        AddXMLRow(child);
}

void TNDataStore::GetXMLData(xml::Element element, const QString& tag) const
{
    xml::Document doc = element.ownerDocument();
    for (int row = 0; row < int(rows_.size()); ++row) {
        xml::Element child = doc.createElement(tag);
        GetXMLRow(row, child);
        element.appendChild(child);
    }
}

void TNDataStore::PutXMLData(const xml::Element& element)
{
    UpdateGuard batch(*this);
    Clear();
    ReadHead(element);
    for (const xml::Element& child : element.childElements())
        AddXMLRow(child);
}

void TNDataStore::PutXMLData(const xml::ElementList& elements)
{
    UpdateGuard batch(*this);
    Clear();
    for (const xml::Element& e : elements)
        AddXMLRow(e);
}

} // namespace Ndatastore
