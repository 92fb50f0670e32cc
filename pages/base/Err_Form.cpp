/*
 * Shows a centred, word-wrapped message whose %s mark is replaced once, by the first line of the
 * first values loaded.
 */
#include "pages/base/Err_Form.h"

#include "platform/vcl/layout.h"

using namespace vcl;

QString Tfrm_Err::MessageTemplate()
{
    return QStringLiteral(
        "Ошибка при создании объекта параметров с идентификатором %s, возможно данный класс не зарегистрирован");
}

Tfrm_Err::Tfrm_Err(TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    SetName(QStringLiteral("frm_Err"));
    SetCaption(QStringLiteral("frm_Err"));
    TLayout lay(this);
    Label1 = lay.Add<TLabel>(QStringLiteral("Label1"), MessageTemplate(), 1);
    Label1->SetAlignment(TAlignment::taCenter);
    Label1->SetWordWrap(true);
}

void Tfrm_Err::SetProps(Zuutils::TStringValueList& values)
{
    if (FWasInit)
        return;
    // An empty list leaves the mark in the text and still uses up the single fill, because the
    // flag below is set either way.
    if (values.Count() > 0) {
        QString caption = Label1->Caption();
        const int at = caption.indexOf(QLatin1String("%s"));
        if (at >= 0)
            caption.replace(at, 2, values[0]);
        Label1->SetCaption(caption);
    }
    FWasInit = true;
}
