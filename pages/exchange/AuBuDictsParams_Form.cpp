/*
 * Builds a settings page with a single combo, bound to one stored key through the row and layout
 * tables, and looks the control up by name afterwards.
 */
#include "pages/exchange/AuBuDictsParams_Form.h"

#include "pages/base/page.h"

namespace {

using namespace StdOrvane_Form;
using K = TControlKind;

// The stored number is the item's position: 0 stands for the three fields together, 2 for the
// subsidy code alone, so the items must keep their order.
const TKeyRows& Rows()
{
    // clang-format off
    static const TKeyRows rows = {
        TKeyRow{.name = "aubu.unq_grantinv_for_fields", .control = "cmbUnqGrantInvForFields", .kind = K::ComboBox,
                .caption = "Контролировать уникальность Кода субсидии по полям:", .rawIndex = true,
                .items = {"Учредитель + Код субсидии + Тип субсидии", "Учредитель + Код субсидии", "Код субсидии"}},
    };
    // clang-format on
    return rows;
}

const TLayoutList& Layout()
{
    static const TLayoutList layout = {"cmbUnqGrantInvForFields", Stretch()};
    return layout;
}

} // namespace

TAuBuDictsParamsForm::TAuBuDictsParamsForm(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    SetName(QStringLiteral("AuBuDictsParamsForm"));
    BuildPage(this, this, Rows(), Layout(), Keys());
    cmbUnqGrantInvForFields = vcl::RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbUnqGrantInvForFields"));
}
