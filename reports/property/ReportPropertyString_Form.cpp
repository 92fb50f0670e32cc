/*
 * Edits a report property held as one line of text in the first VALUE element. ReadValue and
 * WriteValue carry the text over unchanged, while XMLToForm runs the shared loading first and then
 * attaches the menus that help to fill the box. A choice from the pop-up menu is added to the text
 * and does not replace it.
 */
#include "reports/property/ReportPropertyString_Form.h"

#include "reports/property/ReportPropertyValue.h"

#include "platform/client/client_utils.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

using namespace ReportPropertyValue;

TReportPropertyStringForm::TReportPropertyStringForm(vcl::TComponent* AOwner) : TReportPropertyEditorForm(AOwner)
{
    SetName(QStringLiteral("ReportPropertyStringForm"));
    vcl::TLayout lay(ClientPanel());
    Label2 = Rows().Label(QStringLiteral("Значение"), QStringLiteral("Label2"));
    edtValue = Rows().Add<vcl::TEdit>(QStringLiteral("edtValue"), QString(), 1);
    Label2->SetFocusControl(edtValue);
    lay.Stretch();
    lay.MinSize(440, 220);
    PopupMenu = new vcl::TPopupMenu(this);
    PopupMenu->SetName(QStringLiteral("PopupMenu"));
}

QString TReportPropertyStringForm::getDefaultValue() { return QString(); }

void TReportPropertyStringForm::ReadValue(const xml::Element& Data)
{
    // Clears the box first, so data without a VALUE element does not leave the previous text
    // standing.
    edtValue->SetText(getDefaultValue());
    const xml::Element value = FirstElement(Data, QStringLiteral("VALUE"));
    if (!value.isNull())
        edtValue->SetText(value.text());
}

void TReportPropertyStringForm::WriteValue(const xml::Element& Data)
{
    FirstElement(Data, QStringLiteral("VALUE")).setText(edtValue->Text());
}

void TReportPropertyStringForm::XMLToForm(const xml::Element& element)
{
    TReportPropertyEditorForm::XMLToForm(element);
    // The name tokens make sense only in the signature name format, so other parameters do not get
    // them.
    if (element.getAttribute(QStringLiteral("NAME")) == kFioFormatName) {
        Client_utils::AddToMenu(edtValue, vcl::TStringList(NameTokens()), QStringLiteral("%"), true, false);
    }
    // The menu is attached only when FillPopupMenu reports success; otherwise the box keeps the
    // menu it has.
    if (FillPopupMenu(PopupMenu))
        edtValue->SetPopupMenu(PopupMenu);
}

void TReportPropertyStringForm::OnPopupMenuItemClick(vcl::TMenuItem* item)
{
    TReportPropertyEditorForm::OnPopupMenuItemClick(item);
    // With "A " in the box, choosing an item captioned "B" gives "A %B%"; the addition goes to the
    // end, not to the cursor.
    edtValue->SetText(edtValue->Text() + QLatin1Char('%') + item->Caption() + QLatin1Char('%'));
}
