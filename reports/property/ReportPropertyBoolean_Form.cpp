/*
 * Edits a yes/no property with two radio buttons whose positions match the stored digits: index 0
 * is "0", index 1 is "1". The base form loads and completes the value document, then calls
 * ReadValue and WriteValue on its root.
 */
#include "reports/property/ReportPropertyBoolean_Form.h"

#include "reports/property/ReportPropertyValue.h"

#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

using namespace ReportPropertyValue;

TReportPropertyBooleanForm::TReportPropertyBooleanForm(vcl::TComponent* AOwner) : TReportPropertyEditorForm(AOwner)
{
    SetName(QStringLiteral("ReportPropertyBooleanForm"));
    vcl::TLayout lay(ClientPanel());
    rgValue = lay.Add<vcl::TRadioGroup>(QStringLiteral("rgValue"), QStringLiteral(" Значение "));
    rgValue->SetColumns(2);
    rgValue->Items().Add(QStringLiteral("НЕТ"));
    rgValue->Items().Add(QStringLiteral("ДА"));
    rgValue->SetItemIndex(0);
    lay.Stretch();
    lay.MinSize(440, 220);
}

QString TReportPropertyBooleanForm::getDefaultValue() { return QStringLiteral("0"); }

void TReportPropertyBooleanForm::ReadValue(const xml::Element& Data)
{
    // Reset first, so a missing VALUE or one that does not read as true leaves "НЕТ".
    rgValue->SetItemIndex(0);
    const xml::Element value = FirstElement(Data, QStringLiteral("VALUE"));
    if (!value.isNull() && ReadsAsTrue(value.text()))
        rgValue->SetItemIndex(1);
}

void TReportPropertyBooleanForm::WriteValue(const xml::Element& Data)
{
    // Any index but 1, including no selection, is stored as 0.
    FirstElement(Data, QStringLiteral("VALUE")).setText(QString::number(rgValue->ItemIndex() == 1 ? 1 : 0));
}
