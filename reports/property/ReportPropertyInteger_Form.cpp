/*
 * Edits a whole-number report property in one numeric box, moving the text of the first VALUE
 * element into a 64-bit integer and back. ReadValue fills the box and WriteValue stores its number
 * as plain decimal digits, so the stored text is normalised on the way.
 */
#include "reports/property/ReportPropertyInteger_Form.h"

#include "reports/property/ReportPropertyValue.h"

#include "platform/rtl/sysutils.h"
#include "platform/runtime/controls/zunumedit.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

using namespace ReportPropertyValue;

TReportPropertyIntegerForm::TReportPropertyIntegerForm(vcl::TComponent* AOwner) : TReportPropertyEditorForm(AOwner)
{
    SetName(QStringLiteral("ReportPropertyIntegerForm"));
    vcl::TLayout lay(ClientPanel());
    Label2 = Rows().Label(QStringLiteral("Значение"), QStringLiteral("Label2"));
    edtValue = Rows().Add<Zunumedit::TZuNumEdit>(QStringLiteral("edtValue"), QString(), 1);
    Label2->SetFocusControl(edtValue);
    edtValue->SetDataType(Zunumedit::TZuNumDataType::ndtInt64);
    edtValue->SetDigits(0);
    edtValue->SetMaxLength(16); // 15 digits and the sign
    edtValue->SetAllowNegative(true);
    edtValue->SetShowZero(true);
    edtValue->ClearLimits();
    edtValue->SetText(QStringLiteral("0"));
    lay.Stretch();
    lay.MinSize(470, 220);
}

QString TReportPropertyIntegerForm::getDefaultValue() { return QStringLiteral("0"); }

void TReportPropertyIntegerForm::ReadValue(const xml::Element& Data)
{
    // The default goes in first, so data with no VALUE element shows 0 rather than what the box
    // held before.
    edtValue->SetAsInteger(vcl::StrToInt64Def(getDefaultValue(), 0));
    const xml::Element value = FirstElement(Data, QStringLiteral("VALUE"));
    // A text such as "12,5" is not a whole number and opens as 0, although IntegerListText shows
    // it as 12,5 in the list.
    if (!value.isNull())
        edtValue->SetAsInteger(vcl::StrToInt64Def(value.text(), 0));
}

void TReportPropertyIntegerForm::WriteValue(const xml::Element& Data)
{
    FirstElement(Data, QStringLiteral("VALUE")).setText(QString::number(edtValue->GetAsInteger()));
}
