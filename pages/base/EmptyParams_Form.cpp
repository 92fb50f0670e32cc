/*
 * Shows one borderless panel whose fixed caption says there are no parameters; it neither names,
 * reads nor stores any value.
 */
#include "pages/base/EmptyParams_Form.h"

#include "platform/vcl/layout.h"

using namespace vcl;

TEmptyParamsForm::TEmptyParamsForm(TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    SetName(QStringLiteral("EmptyParamsForm"));
    TLayout lay(this);
    Panel1 = lay.Add<TPanel>(QStringLiteral("Panel1"), QStringLiteral("НЕТ ПАРАМЕТРОВ"), 1);
    Panel1->SetBevelOuter(TBevelCut::bvNone);
}
