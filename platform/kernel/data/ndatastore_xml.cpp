// The record store's exchange of rows with XML elements.
#include "platform/kernel/data/ndatastore.h"

namespace Ndatastore {

namespace {
// Ends a batch of changes when the exchange returns or raises.
struct UpdateGuard {
    TNDataStore& store;
    explicit UpdateGuard(TNDataStore& s) : store(s) { store.BeginUpdate(); }
    ~UpdateGuard() { store.EndUpdate(); }
};
} // namespace

QVector<QVariant> TNDataStore::RowFromElement(const xml::Element& element) const
{
    QVector<QVariant> values(qsizetype(fields_.size()));
    for (const xml::Attribute& a : element.attributes()) {
        const int f = GetFieldIndex(a.name);
        if (f < 0)
            continue;
        try {
            values[f] = TextToValue(fields_[size_t(f)].DataType, a.value.isNull() ? QStringLiteral("") : a.value);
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
    return AddRow(values);
}

void TNDataStore::UpdateXMLRow(int row, const xml::Element& element)
{
    CheckRow(row);
    UpdateRow(row, RowFromElement(element));
}

void TNDataStore::GetXMLRow(int row, xml::Element element) const
{
    CheckRow(row);
    const auto& values = rows_[size_t(row)].values;
    for (size_t f = 0; f < fields_.size(); ++f) {
        const QVariant& v = values[qsizetype(f)];
        if (!v.isValid() || v.isNull())
            continue;
        element.setAttribute(fields_[f].Name, ValueToText(fields_[f].DataType, v));
    }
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
