#pragma once
// The numeric edit: integer (32- or 64-bit) or decimal data, limits, decimal digits,
// negative numbers allowed or not, a typed point becomes the decimal comma, thousands
// separators, zero shown or not, an empty value allowed or not.
//
// Text rules: AsString is the value as shown without thousands separators (decimal
// comma), empty when the edit is empty. SetAsString accepts a point or a comma and
// blanks; a text that is not a number empties the edit (or shows 0 when it may not be
// empty). Values set from code are shown as given, limits included; the user's value
// is brought into the limits when the edit is left.
#include "platform/runtime/controls/zunumformat.h"
#include "platform/vcl/stdctrls.h"

namespace Zunumedit {

class TZuNumEdit : public vcl::TEdit {
public:
    explicit TZuNumEdit(vcl::TComponent* AOwner);

    TZuNumDataType DataType() const { return format_.Type; }
    void SetDataType(TZuNumDataType t);
    // Limits; none until set.
    void SetMinValue(double v);
    void SetMaxValue(double v);
    void ClearLimits();
    std::optional<double> MinValue() const { return min_; }
    std::optional<double> MaxValue() const { return max_; }
    // Decimal digits after the comma (decimal data).
    int Digits() const { return format_.Digits; }
    void SetDigits(int d);
    bool AllowNegative() const { return allowNegative_; }
    void SetAllowNegative(bool v) { allowNegative_ = v; }
    bool ThousandSeparator() const { return format_.Thousands; }
    void SetThousandSeparator(bool v);
    bool ShowZero() const { return showZero_; }
    void SetShowZero(bool v) { showZero_ = v; }
    bool CanEmpty() const { return canEmpty_; }
    void SetCanEmpty(bool v) { canEmpty_ = v; }

    QString GetAsString() const;
    void SetAsString(const QString& text);
    // What the edit holds, exactly as typed or shown.
    QString GetDirectText() const { return Text(); }
    // The value; 0 when empty or not a number (decimal values are rounded).
    int64_t GetAsInteger() const;
    void SetAsInteger(int64_t v);
    double GetAsFloat() const;
    void SetAsFloat(double v);
    bool IsEmpty() const;

    // The class library's key press, then the numeric filter.
    void DoKeyPress(QChar& key) override;
    // Leaving the edit brings the value into the limits and shows it formatted.
    void DoExit() override;

    const TZuNumFormat& NumFormat() const { return format_; }

private:
    void Show(const QString& text, bool valueChanged);
    QString ZeroText() const;
    TZuNumFormat format_;
    std::optional<double> min_;
    std::optional<double> max_;
    bool allowNegative_ = true;
    bool showZero_ = true;
    bool canEmpty_ = true;
};

} // namespace Zunumedit
