/*
 * Swaps the edit mask's blank character for spaces on reading and back on writing, so callers need
 * not know which character the mask uses.
 */
#include "platform/domain/codemask.h"

namespace Codemask {

TCodeMask::TCodeMask(vcl::TComponent* AOwner) : vcl::TMaskEdit(AOwner) { }

QChar TCodeMask::BlankChar() const
{
    // The blank is the third part: "99.99;0;*" gives "*", while "99.99" gives the default "_".
    const QStringList parts = EditMask().split(QLatin1Char(';'));
    return parts.size() >= 3 && !parts[2].isEmpty() ? parts[2][0] : QLatin1Char('_');
}

QString TCodeMask::Caption() const
{
    if (EditMask().isEmpty())
        return vcl::TEdit::Caption();
    QString text = EditText();
    text.replace(BlankChar(), QLatin1Char(' '));
    return text;
}

void TCodeMask::SetCaption(const QString& text)
{
    if (EditMask().isEmpty()) {
        vcl::TEdit::SetCaption(text);
        return;
    }
    QString shown = text;
    shown.replace(QLatin1Char(' '), BlankChar());
    SetEditText(shown);
}

} // namespace Codemask
