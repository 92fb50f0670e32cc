/*
 * Edits one long run of characters in a memo by cutting it into fixed-width lines on load and
 * gluing them together on save. The two custom key handlers of the page do both conversions.
 */
#include "pages/paydoc/AllowedChars_Form.h"

using namespace AllowedChars_Form;
using namespace StdOrvane_Form;
using vcl::RequireComponent;

namespace AllowedChars_Form {

// 120 characters give lines of 55, 55 and 10. Exactly 110 give two full lines with no empty third,
// because the loop needs more than 55 remaining; empty text gives one empty line.
QStringList SplitAllowedChars(const QString& stored)
{
    QStringList lines;
    qsizetype p = 0;
    while (stored.size() - p > kLineLength) {
        lines << stored.mid(p, kLineLength);
        p += kLineLength;
    }
    lines << stored.mid(p);
    return lines;
}

// Line breaks are never part of the value, so lines of uneven length after editing still join into
// one run.
QString JoinAllowedChars(const QStringList& lines) { return lines.join(QString()); }

} // namespace AllowedChars_Form

namespace {

// clang-format off
const TKeyRows& AllowedCharsRows()
{
    static const TKeyRows rows = {
        TKeyRow{.name = "chars.allowed", .control = "memoAllowedChars", .kind = TControlKind::Memo,
                .caption = "Допустимые символы", .label = vcl::TLabelPos::Above, .rule = TKeyRule::Custom},
    };
    // clang-format on
    return rows;
}

const TLayoutList& AllowedCharsLayout()
{
    static const TLayoutList layout = {MinSize(420, 200), PlaceControl("memoAllowedChars", 1)};
    return layout;
}

} // namespace

TfrmAllowedChars::TfrmAllowedChars(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    TCustomKeys custom;
    // The handlers read memoAllowedChars when they run, so they can be made before the pointer is
    // set, but must not be called until it is.
    custom[QStringLiteral("chars.allowed")]
        = {[this](const QString& v) { memoAllowedChars->Lines().SetStrings(SplitAllowedChars(v)); },
            [this] { return JoinAllowedChars(memoAllowedChars->Lines().ToStringList()); }};
    BuildPage(this, this, AllowedCharsRows(), AllowedCharsLayout(), Keys(), custom);
    memoAllowedChars = RequireComponent<vcl::TMemo>(this, QStringLiteral("memoAllowedChars"));
    // Without wrapping, the shown lines are the ones made by the split.
    memoAllowedChars->SetWordWrap(false);
}
