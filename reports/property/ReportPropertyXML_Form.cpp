/*
 * Lets the user edit the VALUE element of a report property as raw XML. ReadValue shows the
 * element with its own tags, and WriteValue parses the memo and puts the result back in place of
 * the old values. Because the tags are shown, an unchanged memo comes back with VALUE as its root
 * and is not wrapped a second time.
 */
#include "reports/property/ReportPropertyXML_Form.h"

#include "reports/property/ReportPropertyValue.h"

#include "platform/kernel/nerror.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

using namespace ReportPropertyValue;

TReportPropertyXMLForm::TReportPropertyXMLForm(vcl::TComponent* AOwner) : TReportPropertyEditorForm(AOwner)
{
    SetName(QStringLiteral("ReportPropertyXMLForm"));
    vcl::TLayout lay(ClientPanel());
    Label2 = lay.Label(QStringLiteral("Значение"), QStringLiteral("Label2"));
    edtValue = lay.Add<vcl::TMemo>(QStringLiteral("edtValue"), QString(), 1);
    Label2->SetFocusControl(edtValue);
    edtValue->SetWantTabs(true);
    edtValue->SetWantReturns(true);
    edtValue->SetText(QString());
    lay.MinSize(440, 280);
}

QString TReportPropertyXMLForm::getDefaultValue() { return QString(); }

bool TReportPropertyXMLForm::CMDialogKey(vcl::Word key, vcl::TShiftState shift)
{
    // Enter is the memo's line break, never the default button; a focused button still
    // takes it as its click.
    if (key == vcl::VK_RETURN && !dynamic_cast<vcl::TButton*>(ActiveControl()))
        return false;
    return TReportPropertyEditorForm::CMDialogKey(key, shift);
}

void TReportPropertyXMLForm::ReadValue(const xml::Element& Data)
{
    edtValue->SetText(QString());
    const xml::Element value = FirstElement(Data, QStringLiteral("VALUE"));
    // Uses xml() rather than text(), so nested markup and attributes of VALUE reach the memo.
    if (!value.isNull())
        edtValue->SetText(value.xml());
}

void TReportPropertyXMLForm::WriteValue(const xml::Element& Data)
{
    xml::Element root = Data;
    // Every old VALUE goes first, so the appended one is the only one and FirstElement cannot find
    // a stale value.
    RemoveValues(root);
    xml::Document memo;
    memo.loadXML(edtValue->Text());
    const xml::Element memoRoot = memo.documentElement();
    xml::Document doc = Data.ownerDocument();
    // "<VALUE><a/></VALUE>" is taken as it stands, while "<a/>" falls through and ends up as the
    // same structure inside a new VALUE.
    if (!memoRoot.isNull() && memoRoot.tagName() == QLatin1String("VALUE")) {
        // The parsed nodes belong to the memo's own document, so a deep copy is imported into the
        // target document before it is appended.
        root.appendChild(doc.importNode(memoRoot, true));
        return;
    }
    xml::Element value = root.appendChild(doc.createElement(QStringLiteral("VALUE"))).toElement();
    // Prefers the parser's message; the general text serves when there is no root and no message
    // either.
    if (memoRoot.isNull())
        throw Nerror::ENError(
            memo.parseError().isEmpty() ? QStringLiteral("Значение не является документом XML") : memo.parseError());
    value.appendChild(doc.importNode(memoRoot, true));
}
