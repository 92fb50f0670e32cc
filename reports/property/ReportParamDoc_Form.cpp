/*
 * Shows one stored parameter as a line of text and writes the edited line back into its record.
 * XMLToForm sorts the stored value into plain text, a flat document or a structured one, and only
 * the structured one is kept in FStructured. FormToXML later goes by whether that document has a
 * root, so a load must precede the save it belongs to. Allowed values travel from load to save in
 * fDefValuesList.
 */
#include "reports/property/ReportParamDoc_Form.h"

#include "reports/property/ReportPropertyValue.h"

#include "platform/client/client_utils.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

using namespace ReportPropertyValue;

// The name is shown for reference only: read-only and outside the tab order, so the value edit is
// the one field to type in.
TReportParamDocForm::TReportParamDocForm(vcl::TComponent* AOwner) : TStdDocumentForm(AOwner)
{
    SetName(QStringLiteral("ReportParamDocForm"));
    SetCaption(QStringLiteral("Редактирование параметра отчета"));
    SetPosition(vcl::TPosition::poScreenCenter);
    vcl::TLayout lay(ClientPanel());
    vcl::TLayout grid = lay.Grid();
    Label1 = grid.Label(QStringLiteral("Наименование"), QStringLiteral("Label1"));
    edtCaption = grid.Add<vcl::TEdit>(QStringLiteral("edtCaption"), QString(), 1);
    edtCaption->SetReadOnly(true);
    edtCaption->SetColor(vcl::clInactiveCaption);
    edtCaption->SetTabStop(false);
    Label1->SetFocusControl(edtCaption);
    grid.NextRow();
    Label2 = grid.Label(QStringLiteral("Значение"), QStringLiteral("Label2"));
    edtValue = grid.Add<vcl::TEdit>(QStringLiteral("edtValue"), QString(), 1);
    Label2->SetFocusControl(edtValue);
    lay.Stretch();
    lay.MinSize(505, 155);
}

TReportParamDocForm::~TReportParamDocForm() = default;

void TReportParamDocForm::XMLToForm(const xml::Element& element)
{
    TStdDocumentForm::XMLToForm(element);
    fDefValuesList.Clear();
    // Emptied on each load; otherwise a flat record loaded after a structured one would be saved
    // into the earlier record's document.
    FStructured = xml::Document();
    edtCaption->SetText(element.getAttribute(QStringLiteral("CAPTION")));
    edtCaption->Widget()->setCursorPosition(0);

    const QString stored = RecordValueText(element);
    xml::Document doc;
    doc.loadXML(stored);
    const xml::Element root = doc.documentElement();
    // Text that yields no root is taken as the value itself: a stored abc is shown as abc and
    // saved as a DATA element holding abc.
    if (root.isNull()) {
        edtValue->SetText(stored);
    } else {
        if (IsFlat(doc)) {
            edtValue->SetText(root.text());
        } else {
            // Only the VALUE's text is edited here, so only it is shown.
            FStructured = doc;
            edtValue->SetText(FirstElement(root, QStringLiteral("VALUE")).text());
        }
        for (const xml::Element& e : root.getElementsByTagName(QStringLiteral("ENABLE_VALUE")))
            fDefValuesList.Add(e.getAttribute(QStringLiteral("TITLE")));
        if (fDefValuesList.Count() > 0)
            Client_utils::AddToMenu(edtValue, fDefValuesList, QStringLiteral("%"), true, false);
    }
    // Read back from the edit, not from the document, so that FormToXML compares like with like
    // when it decides whether the user changed anything.
    FShownText = edtValue->Text();
    if (element.getAttribute(QStringLiteral("NAME")) == kFioFormatName) {
        Client_utils::AddToMenu(edtValue, vcl::TStringList(NameTokens()), QStringLiteral("%"), true, false);
    }
}

void TReportParamDocForm::FormToXML(xml::Element& element)
{
    TStdDocumentForm::FormToXML(element);
    element.setAttribute(QStringLiteral("action"), QStringLiteral("update"));
    RemoveParamValues(element);

    const QString text = TrimValue(edtValue->Text());
    // The edit gets the trimmed text too, so the window shows what is saved.
    edtValue->SetText(text);

    QString valueText;
    if (!FStructured.documentElement().isNull()) {
        xml::Element root = FStructured.documentElement();
        xml::Element value = FirstElement(root, QStringLiteral("VALUE"));
        if (value.isNull()) {
            value = root.appendChild(FStructured.createElement(QStringLiteral("VALUE"))).toElement();
            // Both sides are compared trimmed, so outer blanks alone do not count as an edit and
            // do not cost a VALUE its child elements.
            value.setText(text);
        } else if (value.firstChildElement().isNull() || text != TrimValue(FShownText)) {
            // A VALUE of elements (an XML property) stays as it is unless its text was
            // edited.
            value.setText(text);
        }
        valueText = FStructured.xml();
    } else {
        xml::Document doc;
        xml::Element data = doc.createElement(QStringLiteral("DATA"));
        doc.appendChild(data);
        // The text goes in before ENABLE_VALUES is appended, since setting an element's text
        // replaces its content.
        data.setText(text);
        if (fDefValuesList.Count() > 0) {
            xml::Element enableValues = doc.createElement(QStringLiteral("ENABLE_VALUES"));
            data.appendChild(enableValues);
            for (int i = 0; i < fDefValuesList.Count(); ++i) {
                xml::Element ev = doc.createElement(QStringLiteral("ENABLE_VALUE"));
                ev.setAttribute(QStringLiteral("TITLE"), fDefValuesList[i]);
                enableValues.appendChild(ev);
            }
        }
        valueText = doc.xml();
    }
    xml::Document owner = element.ownerDocument();
    xml::Element paramValue = owner.createElement(QStringLiteral("PARAM_VALUE"));
    // The value is itself XML, so it is carried as character data and does not become part of the
    // record's own tree.
    paramValue.appendChild(owner.createCDATASection(valueText));
    element.appendChild(paramValue);
}

void TReportParamDocument::InternalInit()
{
    TStdDocument::InternalInit();
    auto* form = new TReportParamDocForm(nullptr);
    SetForm(form);
    form->Init(QStringLiteral("SYSPARAM"), Intf(), Params());
}
