#include "platform/runtime/controls/zunumedit.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <cmath>
#include <limits>

namespace Zunumedit {

namespace {

QString Stripped(const QString& text)
{
    QString s;
    for (QChar c : text)
        if (!c.isSpace() && c != QChar(0x00A0))
            s += c;
    return s;
}

QString Grouped(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(' ');
        out += digits[i];
    }
    return out;
}

} // namespace

TZuNumEdit::TZuNumEdit(vcl::TComponent* AOwner) : vcl::TEdit(AOwner)
{
    Widget()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TZuNumEdit::SetDataType(TZuNumDataType t)
{
    dataType_ = t;
    SetAsString(GetAsString());
}

void TZuNumEdit::SetMinValue(double v) { min_ = v; }
void TZuNumEdit::SetMaxValue(double v) { max_ = v; }

void TZuNumEdit::ClearLimits()
{
    min_.reset();
    max_.reset();
}

void TZuNumEdit::SetDigits(int d) { digits_ = std::clamp(d, 0, 15); }

void TZuNumEdit::SetThousandSeparator(bool v)
{
    thousands_ = v;
    if (!IsEmpty())
        Show(Format(GetAsFloat()), false);
}

std::optional<double> TZuNumEdit::Parse(const QString& text) const
{
    QString s = Stripped(text);
    if (s.isEmpty())
        return std::nullopt;
    if (dataType_ == TZuNumDataType::ndtFloat) {
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        for (QChar c : s)
            if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+')))
                return std::nullopt;
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        return v;
    }
    bool ok = false;
    const qlonglong v = s.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    if (dataType_ == TZuNumDataType::ndtInteger &&
        (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return double(v);
}

QString TZuNumEdit::Format(double value) const
{
    QString text;
    if (dataType_ == TZuNumDataType::ndtFloat) {
        text = QString::number(value, 'f', digits_);
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    } else {
        text = QString::number(qlonglong(std::llround(value)));
    }
    if (!thousands_)
        return text;
    const bool negative = text.startsWith(QLatin1Char('-'));
    QString body = negative ? text.mid(1) : text;
    const int comma = int(body.indexOf(QLatin1Char(',')));
    const QString whole = comma >= 0 ? body.left(comma) : body;
    const QString rest = comma >= 0 ? body.mid(comma) : QString();
    return (negative ? QStringLiteral("-") : QString()) + Grouped(whole) + rest;
}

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

bool TZuNumEdit::IsEmpty() const { return Stripped(Text()).isEmpty(); }

QString TZuNumEdit::GetAsString() const { return Stripped(Text()); }

void TZuNumEdit::SetAsString(const QString& text)
{
    const std::optional<double> v = Parse(text);
    if (!v) {
        SetText(canEmpty_ ? QString() : Format(0));
        return;
    }
    if (*v == 0 && !showZero_ && canEmpty_) {
        SetText(QString());
        return;
    }
    // A 64-bit integer keeps all its digits.
    if (dataType_ != TZuNumDataType::ndtFloat) {
        const qlonglong exact = Stripped(text).toLongLong();
        SetText(thousands_ ? Format(double(exact)) : QString::number(exact));
        if (thousands_ && std::fabs(double(exact)) > 9007199254740992.0)
            SetText(QString::number(exact));
        return;
    }
    SetText(Format(*v));
}

int64_t TZuNumEdit::GetAsInteger() const
{
    if (dataType_ != TZuNumDataType::ndtFloat) {
        bool ok = false;
        const qlonglong v = Stripped(Text()).toLongLong(&ok);
        return ok ? v : 0;
    }
    const std::optional<double> v = Parse(Text());
    return v ? int64_t(std::llround(*v)) : 0;
}

void TZuNumEdit::SetAsInteger(int64_t v) { SetAsString(QString::number(qlonglong(v))); }

double TZuNumEdit::GetAsFloat() const
{
    const std::optional<double> v = Parse(Text());
    return v ? *v : 0.0;
}

void TZuNumEdit::SetAsFloat(double v) { SetAsString(QString::number(v, 'f', 15)); }

void TZuNumEdit::DoKeyPress(QChar& key)
{
    vcl::TEdit::DoKeyPress(key);
    if (key.isNull() || key.unicode() < 32)
        return;
    QLineEdit* e = Widget();
    const QString text = e->text();
    const QString selected = e->selectedText();
    const int cursor = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    const QString kept = selected.isEmpty() ? text : text.left(cursor) + text.mid(cursor + int(selected.size()));
    const ushort c = key.unicode();
    if (c >= '0' && c <= '9') {
        if (dataType_ == TZuNumDataType::ndtFloat) {
            const int comma = int(kept.indexOf(QLatin1Char(',')));
            if (comma >= 0 && cursor > comma && kept.size() - comma - 1 >= digits_)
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
        if (dataType_ == TZuNumDataType::ndtFloat && digits_ > 0 && !kept.contains(QLatin1Char(',')))
            key = QLatin1Char(',');
        else
            key = QChar();
        return;
    }
    key = QChar();
}

void TZuNumEdit::DoExit()
{
    const std::optional<double> v = Parse(Text());
    if (!v) {
        if (!canEmpty_)
            Show(Format(0), true);
        else if (!IsEmpty())
            Show(QString(), true); // not a number: nothing is kept
    } else {
        double value = *v;
        if (min_ && value < *min_)
            value = *min_;
        if (max_ && value > *max_)
            value = *max_;
        if (value == 0 && !showZero_ && canEmpty_)
            Show(QString(), value != *v);
        else if (dataType_ != TZuNumDataType::ndtFloat && value == *v)
            Show(thousands_ ? Format(value) : QString::number(Stripped(Text()).toLongLong()), false);
        else
            Show(Format(value), value != *v);
    }
    vcl::TEdit::DoExit();
}

} // namespace Zunumedit
