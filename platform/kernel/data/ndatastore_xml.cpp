// The record store's exchange of rows with XML elements.
#include "platform/kernel/data/ndatastore.h"

#include "platform/xml/writer.h"

#include <QStringDecoder>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace Ndatastore {

namespace {
// Ends a batch of changes when the exchange returns or raises.
struct UpdateGuard {
    TNDataStore& store;
    // Opens the batch on construction. Batches nest, because the store counts them, so a caller
    // that has already begun its own still gets a single Reset at its outer EndUpdate.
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
    // The text is a view with no terminating zero to rely on, so p is compared with end before
    // each read.
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    // Empty text and a lone "-" stop here. The digit limit, which counts leading zeros too, is
    // what lets the loop below multiply without an overflow check. For "-12" the loop makes 1,
    // then 12, and the sign is applied last.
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

// Well-formed UTF-8 (no overlong form, no surrogate, nothing above U+10FFFF) into
// UTF-16, the way QString::fromUtf8 reads it; false for a text that is not, or that
// starts with a byte order mark (which QString::fromUtf8 drops).
bool DecodeWellFormedUtf8(const unsigned char* s, qsizetype n, char16_t* to, qsizetype& units)
{
    if (n >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF)
        return false;
    // Does not check the length itself: each use below first makes sure that enough bytes are
    // left.
    const auto follows = [&](qsizetype i) { return (s[i] & 0xC0) == 0x80; };
    qsizetype i = 0, o = 0;
    while (i < n) {
        // ASCII eight bytes at a time.
        if (n - i >= 8) {
            // Copied with memcpy because s + i may be unaligned. The mask tests the top bit of all
            // eight bytes at once, so the order of bytes in the word does not matter.
            quint64 w = 0;
            std::memcpy(&w, s + i, sizeof w);
            if (!(w & 0x8080808080808080ull)) {
                for (int k = 0; k < 8; ++k)
                    to[o + k] = char16_t(s[i + k]);
                i += 8;
                o += 8;
                continue;
            }
        }
        const unsigned c = s[i];
        if (c < 0x80) {
            to[o++] = char16_t(c);
            ++i;
        } else if (c < 0xC2) {
            // 0x80 to 0xBF are continuation bytes with no lead before them; 0xC0 and 0xC1 could
            // only begin an overlong form of an ASCII character.
            return false;
        } else if (c < 0xE0) {
            if (n - i < 2 || !follows(i + 1))
                return false;
            // Five bits come from the lead byte and six from the next: D0 97 gives 0x400 | 0x17 =
            // U+0417.
            to[o++] = char16_t(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
            i += 2;
        } else if (c < 0xF0) {
            if (n - i < 3 || !follows(i + 1) || !follows(i + 2))
                return false;
            const unsigned cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            // A value below 0x800 would have fitted in two bytes, so it is overlong; D800 to DFFF
            // are surrogates, which UTF-8 may not carry.
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))
                return false;
            to[o++] = char16_t(cp);
            i += 3;
        } else if (c < 0xF5) {
            if (n - i < 4 || !follows(i + 1) || !follows(i + 2) || !follows(i + 3))
                return false;
            const unsigned cp
                = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            if (cp < 0x10000 || cp > 0x10FFFF)
                return false;
            // A surrogate pair, ten bits in each half: U+1F600 less 0x10000 is 0xF600, which gives
            // D800 + 3D = D83D and DC00 + 200 = DE00.
            to[o++] = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            to[o++] = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
            i += 4;
        } else {
            return false;
        }
    }
    // Set only on success. After a false answer `to` may hold a partly decoded text, which the
    // caller overwrites from the same start.
    units = o;
    return true;
}

// Anything else is decoded as QString::fromUtf8 decodes it, faulty sequences and a
// leading byte order mark included; answers the units written.
[[gnu::noinline]] qsizetype DecodeAnyUtf8(QUtf8StringView text, char16_t* to)
{
    // Stateless makes a sequence cut off at the end count as faulty at once, instead of being held
    // back for a next call that never comes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QChar* end = decoder.appendToBuffer(reinterpret_cast<QChar*>(to), QByteArrayView(text.data(), text.size()));
    return end - reinterpret_cast<QChar*>(to);
}

} // namespace

inline int TNDataStore::FieldOfAttribute(QUtf8StringView name) const
{
    // The exact spelling, as a list written by this store has it, and most often the
    // field after the one named last.
    if (nextAttributeField_ < fieldNames8_.size() && fieldNames8_.size() == fields_.size()) {
        // A hit moves the cursor on by one, so a row written in field order costs one comparison
        // per attribute.
        const QByteArray& known = fieldNames8_[nextAttributeField_];
        if (known.size() == name.size() && std::memcmp(known.constData(), name.data(), size_t(name.size())) == 0)
            return int(nextAttributeField_++);
    }
    return FieldOfOtherAttribute(name);
}

int TNDataStore::FieldOfOtherAttribute(QUtf8StringView name) const
{
    // The names are made at the first use and again when the number of fields differs; only the
    // count is compared here, not the names.
    if (fieldNames8_.size() != fields_.size()) {
        fieldNames8_.clear();
        for (const TNFieldDef& f : fields_)
            fieldNames8_.push_back(f.Name.toUtf8());
        nextAttributeField_ = 0;
    }
    // Any other field of that exact spelling; otherwise the name as GetFieldIndex finds it.
    const size_t n = fieldNames8_.size();
    for (size_t i = 0; i < n; ++i) {
        const QByteArray& known = fieldNames8_[i];
        if (known.size() == name.size() && std::memcmp(known.constData(), name.data(), size_t(name.size())) == 0) {
            // Puts the cursor back in step after a gap. With fields A, B, C, D and attributes A,
            // C, D, the C misses at B and is found by this scan, and D is then a direct hit again.
            nextAttributeField_ = i + 1;
            return int(i);
        }
    }
    // Reached for a name in other letter case or one that is no field (-1). The cursor stays where
    // it was.
    return GetFieldIndex(QString::fromUtf8(name.data(), name.size()));
}

void TNDataStore::RowFromElement(const xml::Element& element)
{
    element.attributeViews(attributes_);
    RowFromAttributes(attributes_);
}

void TNDataStore::RowFromAttributes(const std::vector<xml::AttributeView>& attributes)
{
    // Every cell starts as null, which is how a field without an attribute ends up null, in an
    // update as well as in a new row.
    scratch_.assign(fields_.size(), TCell{});
    nextAttributeField_ = 0;
    for (const xml::AttributeView& a : attributes) {
        const int f = FieldOfAttribute(a.name);
        if (f < 0)
            continue;
        TCell& cell = scratch_[size_t(f)];
        const TNFieldType type = fields_[size_t(f)].DataType;
        if (type == TNFieldType::ftString || type == TNFieldType::ftMemo) {
            // An empty attribute becomes an empty text here, not null. If two attributes name the
            // same field, the later one wins.
            cell = TextCellOfUtf8(a.value);
            continue;
        }
        qint64 number = 0;
        // Nine digits reach at most 999999999, which fits in 32 bits. Longer numbers go to
        // TextToValue below, even those that would still fit.
        if (type == TNFieldType::ftInteger && ReadPlainDecimal(a.value, 9, number)) {
            cell.kind = TCellKind::Int32;
            cell.number = number;
            continue;
        }
        // Eighteen digits stay below the 64-bit limit of about 9.2e18, so no overflow is possible.
        if (type == TNFieldType::ftLargeint && ReadPlainDecimal(a.value, 18, number)) {
            cell.kind = TCellKind::Int64;
            cell.number = number;
            continue;
        }
        try {
            cell = CellOf(TextToValue(type, QString::fromUtf8(a.value.data(), a.value.size())));
        } catch (const vcl::EConvertError&) {
            // A stored value that is not of the field's type reads as null; the rest of
            // the row is kept.
            cell = TCell{};
        }
    }
}

inline TNDataStore::TCell TNDataStore::TextCellOfUtf8(QUtf8StringView text)
{
    TCell cell;
    cell.kind = TCellKind::Text;
    // Kept as an offset, not a pointer, because Room may move the buffer when it grows.
    cell.at = text_.size();
    const qsizetype n = text.size();
    // Size 0 with kind Text is the empty text, which is distinct from a Null cell and is written
    // back as "".
    if (!n)
        return cell;
    // A text never has more UTF-16 units than UTF-8 bytes.
    char16_t* to = text_.Room(quint64(n));
    qsizetype units = 0;
    // Both decoders write from the same start; nothing counts as used until Commit, so the second
    // simply replaces what the first left.
    if (!DecodeWellFormedUtf8(reinterpret_cast<const unsigned char*>(text.data()), n, to, units))
        units = DecodeAnyUtf8(text, to);
    // The cell keeps its length in 32 bits; a longer text is refused before the length is
    // narrowed.
    if (quint64(units) > std::numeric_limits<quint32>::max())
        throw std::length_error("text too long for the record store");
    cell.size = quint32(units);
    // Only the units really written are kept: two Cyrillic letters ask room for 4 bytes but commit
    // 2 units, and the next text starts right after them.
    text_.Commit(quint64(units));
    return cell;
}

int TNDataStore::AddXMLRow(const xml::Element& element, bool updateExisting)
{
    // Taken before the attributes are read, since reading appends their texts to the buffer. A
    // refused row is cut back to this point.
    const quint64 mark = text_.size();
    RowFromElement(element);
    return AddScratchXMLRow(mark, updateExisting);
}

int TNDataStore::AddXMLRow(const std::vector<xml::AttributeView>& attributes, bool updateExisting)
{
    const quint64 mark = text_.size();
    RowFromAttributes(attributes);
    return AddScratchXMLRow(mark, updateExisting);
}

int TNDataStore::AddRowOfViews(const TNValueView* values, int count)
{
    const quint64 mark = text_.size();
    scratch_.assign(fields_.size(), TCell{});
    // Values beyond the last field are ignored, fields beyond the last value stay null, and a
    // negative count is taken as zero.
    const size_t n = std::min(size_t(std::max(count, 0)), fields_.size());
    try {
        for (size_t f = 0; f < n; ++f) {
            const TNValueView& v = values[f];
            const TNFieldType type = fields_[f].DataType;
            TCell& cell = scratch_[f];
            if (v.kind == TNValueView::Kind::Null)
                continue;
            if (v.kind == TNValueView::Kind::Utf8Text
                && (type == TNFieldType::ftString || type == TNFieldType::ftMemo)) {
                cell = TextCellOfUtf8(v.text);
                continue;
            }
            // Only a 64-bit field takes the number as it stands. A number for a 32-bit field may
            // not fit, so it goes through ConvertValue below.
            if (v.kind == TNValueView::Kind::Number && type == TNFieldType::ftLargeint) {
                cell.kind = TCellKind::Int64;
                cell.number = v.number;
                continue;
            }
            // Anything else the way AddRow converts it.
            const QVariant value = v.kind == TNValueView::Kind::Number
                ? QVariant(qint64(v.number))
                : QVariant(QString::fromUtf8(v.text.data(), v.text.size()));
            cell = CellOf(ConvertValue(type, value));
        }
    } catch (...) {
        // Unlike an XML row, where a bad value just reads as null, a failed conversion here
        // refuses the whole row. The texts already decoded for its earlier fields are dropped
        // before the exception goes on.
        text_.Truncate(mark);
        throw;
    }
    return AddScratchRow(mark);
}

int TNDataStore::AddScratchXMLRow(quint64 mark, bool updateExisting)
{
    if (updateExisting && !keyFieldNos_.empty()) {
        // The key is looked up with the values just read, and -1 means that no row is skipped. In
        // a store without key fields this is passed over and the row is always added.
        const int existing = FindKeyRowOf(scratch_.data(), KeyHash(scratch_.data()), -1);
        if (existing >= 0) {
            UpdateFromScratch(existing, mark);
            return existing;
        }
    }
    return AddScratchRow(mark);
}

void TNDataStore::UpdateXMLRow(int row, const xml::Element& element)
{
    // Checked before reading, so a wrong row number raises before any text has entered the buffer.
    CheckRow(row);
    const quint64 mark = text_.size();
    RowFromElement(element);
    UpdateFromScratch(row, mark);
}

template <class Put> void TNDataStore::ForEachXMLValue(int row, Put&& put) const
{
    CheckRow(row);
    // Points straight into the cell array, so `put` must not add, remove or restructure rows while
    // the loop runs.
    const TCell* cells = CellsOf(row);
    for (size_t f = 0; f < fields_.size(); ++f)
        if (cells[f].kind != TCellKind::Null)
            put(fields_[f], cells[f]);
}

void TNDataStore::GetXMLRow(int row, xml::Element element) const
{
    // The element is taken by value, yet GetXMLData relies on the attributes set here appearing on
    // its own child: the copy refers to the same node.
    ForEachXMLValue(row, [&](const TNFieldDef& field, const TCell& cell) {
        const TNFieldType type = field.DataType;
        // A text goes from where the store keeps it.
        if (cell.kind == TCellKind::Text && (type == TNFieldType::ftString || type == TNFieldType::ftMemo))
            element.setAttribute(field.Name, TextOf(cell));
        else
            element.setAttribute(field.Name, ValueToText(type, ValueOf(cell)));
    });
}

void TNDataStore::WriteXMLRow(int row, xml::Writer& writer) const
{
    ForEachXMLValue(row, [&](const TNFieldDef& field, const TCell& cell) {
        const TNFieldType type = field.DataType;
        // Chosen by the cell's kind, so integers need no QVariant or string. A Bool cell also
        // holds a number but is left to ValueToText.
        if (cell.kind == TCellKind::Int32 || cell.kind == TCellKind::Int64)
            writer.attribute(field.Name, qint64(cell.number));
        else if (cell.kind == TCellKind::Text && (type == TNFieldType::ftString || type == TNFieldType::ftMemo))
            writer.attribute(field.Name, TextOf(cell));
        else
            writer.attribute(field.Name, ValueToText(type, ValueOf(cell)));
    });
}

void TNDataStore::ReadHead(const xml::Element& element)
{
    if (!UseHeadData)
        return;
    for (const auto& h : headFields_) {
        // A head value whose attribute is absent keeps what it had.
        if (!element.hasAttribute(h.Name))
            continue;
        try {
            SetHeadValue(h.Name, element.getAttribute(h.Name));
        } catch (const vcl::EConvertError&) {
            // An unreadable value must not leave an older one in place. The map is keyed by
            // upper-case name, hence toUpper; with RECORD_COUNT erased, HeadValue answers the row
            // count again.
            headValues_.erase(h.Name.toUpper());
        }
    }
}

void TNDataStore::AddXMLRows(const xml::Element& element, const QString& tag)
{
    UpdateGuard batch(*this);
    ReadHead(element);
    // Rows are added without updateExisting, so a repeated key raises and ends the loop; the guard
    // still closes the batch.
    for (const xml::Element& child : element.childElements(tag))
        AddXMLRow(child);
}

void TNDataStore::GetXMLData(xml::Element element, const QString& tag) const
{
    // New elements are created by the document that owns the target, so that they can be appended
    // to it.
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
    // Inside the batch, so listeners get one Reset for the clearing and all the additions. If a
    // row is refused later, the old rows are already gone and the new ones before it stay.
    Clear();
    ReadHead(element);
    for (const xml::Element& child : element.childElements())
        AddXMLRow(child);
}

void TNDataStore::PutXMLData(const xml::ElementList& elements)
{
    // Works as the overload above, but a bare list has no parent element to read head values from,
    // so those are left alone.
    UpdateGuard batch(*this);
    Clear();
    for (const xml::Element& e : elements)
        AddXMLRow(e);
}

} // namespace Ndatastore
