#pragma once
// The text rules of the numeric edit, apart from the widget: reading a typed or stored
// text and writing a value the way the edit shows it.
#include <QString>
#include <cstdint>
#include <optional>

namespace Zunumedit {

enum class TZuNumDataType { ndtInteger, ndtInt64, ndtFloat };

struct TZuNumFormat {
    TZuNumDataType Type = TZuNumDataType::ndtInteger;
    int Digits = 2; // decimal digits after the comma (decimal data)
    bool Thousands = false; // blanks between groups of three digits

    // Blanks (no-break ones too) ignored, a point or a comma before the decimals; an
    // integer must fit the type (32 or 64 bits). Nothing when not such a number.
    std::optional<int64_t> ParseInteger(const QString& text) const;
    std::optional<double> ParseFloat(const QString& text) const;
    QString FormatInteger(int64_t value) const;
    QString FormatFloat(double value) const;
    // The text the edit shows for a typed or stored text; nothing when not a number.
    std::optional<QString> Normalize(const QString& text) const;

    static QString Stripped(const QString& text);
};

} // namespace Zunumedit
