#pragma once
// Colours and fonts of the class library mapped onto Qt. A colour is a 32-bit value:
// $00BBGGRR for a plain colour, $FF0000nn for system colour nn (negative as a signed
// number), which follows the Qt palette.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <cstdint>
#include <functional>

namespace vcl {

using TColor = int32_t;

constexpr TColor clSystemColor = int32_t(0xFF000000u);
constexpr TColor SystemColor(int index) { return int32_t(0xFF000000u | uint32_t(index)); }

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The Qt colour of a colour value; system colours come from the application palette.
QColor ColorToQColor(TColor color);
// The palette role a system colour follows (Window for unknown ones).
QPalette::ColorRole SystemColorRole(TColor color, QPalette::ColorGroup* group = nullptr);
TColor QColorToColor(const QColor& color);
TColor RGB(int r, int g, int b);

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A font given the class library's way: a name, a height in pixels (negative: the
// character height, as forms store it) or a size in points, a style and a colour.
// "MS Sans Serif" and the other Windows screen fonts fall back to the platform's
// default sans-serif font.
class TFont {
public:
    TFont();
    QString Name() const { return name_; }
    void SetName(const QString& name);
    int Height() const { return height_; }
    void SetHeight(int height);
    int Size() const { return size_; }
    void SetSize(int points);
    uint8_t Style() const { return style_; }
    void SetStyle(uint8_t style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    QFont ToQFont() const;
    void Assign(const TFont& other);

    // Runs after every change (the owning control applies it).
    std::function<void()> OnChange;

private:
    void Changed();
    QString name_;
    int height_ = 0; // 0: size_ holds the size in points
    int size_ = 8;
    uint8_t style_ = 0;
    TColor color_ = clWindowText;
};

} // namespace vcl
