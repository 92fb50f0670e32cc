/*
 * Turns the 32-bit colour values and font descriptions of the class library into Qt's QColor and
 * QFont. Colours tagged as system colours go through a palette role and group and are looked up in
 * the application palette at the time of the call, while plain ones are unpacked byte by byte. A
 * font keeps its own fields, reports each setter call through OnChange, and builds a new QFont on
 * request. Both the palette lookup and the font conversion start from QApplication state.
 */
#include "platform/vcl/graphics.h"

#include <QApplication>
#include <QFontDatabase>

namespace vcl {

QPalette::ColorRole SystemColorRole(TColor color, QPalette::ColorGroup* group)
{
    // Set before the switch because ColorToQColor passes an uninitialised group; only indexes 3,
    // 17 and 19 replace it.
    if (group)
        *group = QPalette::Active;
    // Only the low byte is read, so the caller must already know that this is a system colour:
    // clRed (0x0000FF) would count as index 255 and give Window.
    switch (uint32_t(color) & 0xFFu) {
    case 0:
        return QPalette::Mid;
    case 1:
        return QPalette::Window;
    case 2:
        return QPalette::Highlight;
    case 3:
        if (group)
            *group = QPalette::Inactive;
        return QPalette::Highlight;
    case 4:
        return QPalette::Window;
    case 5:
        return QPalette::Base;
    case 6:
        return QPalette::Shadow;
    case 7:
        return QPalette::WindowText;
    case 8:
        return QPalette::Text;
    case 9:
        return QPalette::HighlightedText;
    case 10:
    case 11:
        return QPalette::Mid;
    case 12:
        return QPalette::Dark;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15:
        return QPalette::Button;
    case 16:
        return QPalette::Dark;
    case 17:
        if (group)
            *group = QPalette::Disabled;
        return QPalette::Text;
    case 18:
        return QPalette::ButtonText;
    case 19:
        if (group)
            *group = QPalette::Inactive;
        return QPalette::HighlightedText;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    case 22:
        return QPalette::Midlight;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default:
        return QPalette::Window;
    }
}

QColor ColorToQColor(TColor color)
{
    // Must come first: the mask below would turn clNone into white and clDefault into black. Both
    // give an invalid QColor instead.
    if (color == clNone || color == clDefault)
        return QColor();
    if ((uint32_t(color) & 0xFF000000u) == 0xFF000000u) {
        QPalette::ColorGroup group;
        const QPalette::ColorRole role = SystemColorRole(color, &group);
        return QApplication::palette().color(group, role);
    }
    // Red is the low byte: clNavy, 0x800000, gives red 0, green 0, blue 128.
    const uint32_t v = uint32_t(color) & 0xFFFFFFu;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Components wrap rather than clamp: 256 becomes 0.
TColor RGB(int r, int g, int b) { return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)); }

// Alpha is dropped, and an invalid QColor comes back as black, so clNone does not survive a round
// trip.
TColor QColorToColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

TFont::TFont() : name_(QStringLiteral("MS Sans Serif")), height_(-11), size_(8) { }

void TFont::Changed()
{
    // Runs even when a setter stores the value already held.
    if (OnChange)
        OnChange();
}

void TFont::SetName(const QString& name)
{
    name_ = name;
    Changed();
}

void TFont::SetHeight(int height)
{
    height_ = height;
    Changed();
}

void TFont::SetSize(int points)
{
    size_ = points;
    // A nonzero height wins in ToQFont, so it is cleared for the point size to take effect.
    height_ = 0;
    Changed();
}

void TFont::SetStyle(uint8_t style)
{
    style_ = style;
    Changed();
}

void TFont::SetColor(TColor color)
{
    color_ = color;
    Changed();
}

void TFont::Assign(const TFont& other)
{
    // Fields are copied directly so that OnChange runs once, after all are in place; this font
    // keeps its own handler.
    name_ = other.name_;
    height_ = other.height_;
    size_ = other.size_;
    style_ = other.style_;
    color_ = other.color_;
    Changed();
}

namespace {
bool IsWindowsScreenFont(const QString& name)
{
    static const char* const names[]
        = {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "Microsoft Sans Serif", "Segoe UI", "System"};
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

QFont TFont::ToQFont() const
{
    QFont f = QApplication::font();
    // Listed screen fonts keep the application's family even where a family of that name is
    // installed.
    if (!name_.isEmpty() && !IsWindowsScreenFont(name_) && QFontDatabase::hasFamily(name_))
        f.setFamily(name_);
    else
        f.setStyleHint(QFont::SansSerif);
    // The sign is dropped, so -11 gives 11 pixels. With height 0 and no positive size, the
    // application font's size stays.
    if (height_ != 0)
        f.setPixelSize(height_ < 0 ? -height_ : height_);
    else if (size_ > 0)
        f.setPointSize(size_);
    f.setBold(style_ & fsBold);
    f.setItalic(style_ & fsItalic);
    f.setUnderline(style_ & fsUnderline);
    f.setStrikeOut(style_ & fsStrikeOut);
    return f;
}

} // namespace vcl
