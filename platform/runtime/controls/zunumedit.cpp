/*
 * Holds a number as the text of an edit: getters parse the text afresh, setters write it, and
 * format_ carries the rules for both directions. Keys are filtered while the user types, and
 * DoExit then brings the typed value into the limits and reformats it. Show separates a new value
 * from a mere change of look, which must not raise a change event.
 */
#include "platform/runtime/controls/zunumedit.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <cmath>
#include <limits>

namespace Zunumedit {

TZuNumEdit::TZuNumEdit(vcl::TComponent* AOwner) : vcl::TEdit(AOwner)
{
    Widget()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TZuNumEdit::SetDataType(TZuNumDataType t)
{
    // Read before the type changes, then set again under the new rules: 12,50 is no integer, so a
    // switch to an integer type empties the edit or shows zero.
    const QString text = GetAsString();
    format_.Type = t;
    if (!text.isEmpty())
        SetAsString(text);
}

void TZuNumEdit::SetMinValue(double v) { min_ = v; }
void TZuNumEdit::SetMaxValue(double v) { max_ = v; }

void TZuNumEdit::ClearLimits()
{
    min_.reset();
    max_.reset();
}

void TZuNumEdit::SetDigits(int d)
{
    format_.Digits = std::clamp(d, 0, 15);
    // Text that does not parse stays as typed. The shown text is the value, so digits rounded away
    // here do not return when Digits grows again.
    if (const auto n = format_.Normalize(Text()))
        Show(*n, false);
}

void TZuNumEdit::SetThousandSeparator(bool v)
{
    format_.Thousands = v;
    if (const auto n = format_.Normalize(Text()))
        Show(*n, false);
}

QString TZuNumEdit::ZeroText() const { return format_.Normalize(QStringLiteral("0")).value_or(QStringLiteral("0")); }

void TZuNumEdit::Show(const QString& text, bool valueChanged)
{
    if (text == Text())
        return;
    if (valueChanged) {
        SetText(text);
        return;
    }
    // Only the look changes: no change event for the same value.
    QSignalBlocker block(Widget());
    Widget()->setText(text);
}

bool TZuNumEdit::IsEmpty() const { return TZuNumFormat::Stripped(Text()).isEmpty(); }

QString TZuNumEdit::GetAsString() const { return TZuNumFormat::Stripped(Text()); }

void TZuNumEdit::SetAsString(const QString& text)
{
    const std::optional<QString> shown = format_.Normalize(text);
    if (!shown) {
        SetText(canEmpty_ ? QString() : ZeroText());
        return;
    }
    // Zero is blanked only where an empty edit is allowed; otherwise it stays visible even with
    // showZero_ off.
    if (!showZero_ && canEmpty_ && format_.ParseFloat(*shown) == 0.0) {
        SetText(QString());
        return;
    }
    SetText(*shown);
}

int64_t TZuNumEdit::GetAsInteger() const
{
    if (format_.Type != TZuNumDataType::ndtFloat)
        return format_.ParseInteger(Text()).value_or(0);
    const double v = format_.ParseFloat(Text()).value_or(0.0);
    // The largest int64_t becomes 2^63 as a double, one too many, so the test needs >=; llround
    // could not return that value.
    if (v <= double(std::numeric_limits<int64_t>::min()) || v >= double(std::numeric_limits<int64_t>::max()))
        return v < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return int64_t(std::llround(v));
}

void TZuNumEdit::SetAsInteger(int64_t v) { SetAsString(QString::number(qlonglong(v))); }

double TZuNumEdit::GetAsFloat() const { return format_.ParseFloat(Text()).value_or(0.0); }

void TZuNumEdit::SetAsFloat(double v)
{
    // An integer type gets a rounded text without decimals, 2.5 becoming 3, because ParseInteger
    // refuses a comma.
    if (format_.Type == TZuNumDataType::ndtFloat)
        SetAsString(format_.FormatFloat(v));
    else
        SetAsString(TZuNumFormat{format_.Type, 0, false}.FormatFloat(v));
}

void TZuNumEdit::DoKeyPress(QChar& key)
{
    vcl::TEdit::DoKeyPress(key);
    if (key.isNull() || key.unicode() < 32)
        return;
    QLineEdit* e = Widget();
    const QString text = e->text();
    const QString selected = e->selectedText();
    const int cursor = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    // The text without the selection, which the key will replace: a selected comma or minus must
    // not block typing a new one.
    const QString kept = selected.isEmpty() ? text : text.left(cursor) + text.mid(cursor + int(selected.size()));
    const bool decimal = format_.Type == TZuNumDataType::ndtFloat;
    const ushort c = key.unicode();
    if (c >= '0' && c <= '9') {
        if (decimal) {
            const int comma = int(kept.indexOf(QLatin1Char(',')));
            // With two digits 1,25 takes no further digit after the comma but still takes one
            // before it.
            if (comma >= 0 && cursor > comma && kept.size() - comma - 1 >= format_.Digits)
                key = QChar();
        }
        return;
    }
    if (c == '-') {
        const bool negativeAllowed = allowNegative_ && (!min_ || *min_ < 0);
        if (!negativeAllowed || cursor != 0 || kept.contains(QLatin1Char('-')))
            key = QChar();
        return;
    }
    if (c == '.' || c == ',') {
        if (decimal && format_.Digits > 0 && !kept.contains(QLatin1Char(',')))
            key = QLatin1Char(',');
        else
            key = QChar();
        return;
    }
    key = QChar();
}

void TZuNumEdit::DoExit()
{
    if (IsEmpty()) {
        if (!canEmpty_)
            Show(ZeroText(), true);
    } else if (format_.Type == TZuNumDataType::ndtFloat) {
        if (const std::optional<double> v = format_.ParseFloat(Text())) {
            double value = *v;
            if (min_ && value < *min_)
                value = *min_;
            if (max_ && value > *max_)
                value = *max_;
            const bool blank = value == 0 && !showZero_ && canEmpty_;
            // Only a value moved by the limits counts as changed; turning 5 into 5,00 raises no
            // change event.
            Show(blank ? QString() : format_.FormatFloat(value), value != *v);
        } else {
            Show(canEmpty_ ? QString() : ZeroText(), true); // not a number: nothing is kept
        }
    } else if (const std::optional<int64_t> v = format_.ParseInteger(Text())) {
        int64_t value = *v;
        // Fractional limits round inward: a minimum of 2.5 gives 3, a maximum of 7.5 gives 7.
        if (min_ && double(value) < *min_)
            value = int64_t(std::ceil(*min_));
        if (max_ && double(value) > *max_)
            value = int64_t(std::floor(*max_));
        const bool blank = value == 0 && !showZero_ && canEmpty_;
        Show(blank ? QString() : format_.FormatInteger(value), value != *v);
    } else {
        Show(canEmpty_ ? QString() : ZeroText(), true);
    }
    // Runs last, so the base class's exit handling meets the corrected text.
    vcl::TEdit::DoExit();
}

} // namespace Zunumedit
