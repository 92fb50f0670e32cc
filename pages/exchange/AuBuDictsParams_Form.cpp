#include "pages/exchange/AuBuDictsParams_Form.h"

#include "pages/base/keybind.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

using namespace StdOrvane_Form;

TAuBuDictsParamsForm::TAuBuDictsParamsForm(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    SetName(QStringLiteral("AuBuDictsParamsForm"));
    vcl::TLayout lay(this);
    cmbUnqGrantInvForFields = lay.Labeled<vcl::TComboBox>(QStringLiteral("cmbUnqGrantInvForFields"),
        QStringLiteral("Контролировать уникальность Кода субсидии по полям:"));
    cmbUnqGrantInvForFields->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    cmbUnqGrantInvForFields->Items().SetText(
        QStringLiteral("Учредитель + Код субсидии + Тип субсидии\nУчредитель + Код субсидии\nКод субсидии"));
    lay.Stretch();

    Keys().Index("aubu.unq_grantinv_for_fields", BindItemIndex(cmbUnqGrantInvForFields), 0);
}
