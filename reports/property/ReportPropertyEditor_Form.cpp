/*
 * Loads a report property into one working document, whatever form it was stored in, and saves it
 * back in the form it came in. XMLToForm brings the value to a root with PARAMS and VALUE before
 * the typed editor's ReadValue sees it; FormToXML lets WriteValue change that same document and
 * then serialises it. FOldFormat, set at load, picks the output form, and FEnableValues keeps a
 * flat value's list for both the save and the pop-up menu.
 */
#include "reports/property/ReportPropertyEditor_Form.h"

#include "reports/property/ReportPropertyValue.h"

#include "platform/vcl/actions.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

using namespace ReportPropertyValue;

namespace {
const QString kCaption = QStringLiteral("Редактирование параметра отчета");
}

TReportPropertyEditorForm::TReportPropertyEditorForm(vcl::TComponent* AOwner) : TStdDocumentForm(AOwner)
{
    SetName(QStringLiteral("ReportPropertyEditorForm"));
    SetCaption(kCaption);
    SetPosition(vcl::TPosition::poScreenCenter);
    vcl::TLayout lay(ClientPanel());
    // Kept as a member because derived constructors go on adding rows through Rows(), which
    // dereferences it; it must exist before the first such call.
    FRows = std::make_unique<vcl::TLayout>(lay.Grid());
    Label1 = Rows().Label(QStringLiteral("Наименование"), QStringLiteral("Label1"));
    edtCaption = Rows().Add<vcl::TEdit>(QStringLiteral("edtCaption"), QString(), 1);
    Rows().NextRow();
    edtCaption->SetReadOnly(true);
    edtCaption->SetColor(vcl::clBtnFace);
    edtCaption->SetTabStop(false);
    Label1->SetFocusControl(edtCaption);
}

TReportPropertyEditorForm::~TReportPropertyEditorForm() = default;

void TReportPropertyEditorForm::Init(const QString& processor, IClientObject* obj, const QString& params)
{
    TStdDocumentForm::Init(processor, obj, params);
    SetCaption(kCaption);
}

// Drops the list together with the document, so one record's allowed values cannot show up in the
// next.
void TReportPropertyEditorForm::CreateXMLData()
{
    FXMLData = xml::Document();
    FEnableValues = xml::Element();
}

// Adds only what is absent, so it can run at load and again before a save without touching
// existing content. An empty document ends up as DATA with a typed PARAMS and a VALUE holding
// getDefaultValue(), "0" for the yes/no editor.
void TReportPropertyEditorForm::CheckXMLData()
{
    xml::Element root = FXMLData.documentElement();
    if (root.isNull())
        root = FXMLData.appendChild(FXMLData.createElement(QStringLiteral("DATA"))).toElement();
    xml::Element params = FirstElement(root, QStringLiteral("PARAMS"));
    if (params.isNull())
        params = root.appendChild(FXMLData.createElement(QStringLiteral("PARAMS"))).toElement();
    if (params.getAttribute(QStringLiteral("TYPE")).isEmpty())
        params.setAttribute(QStringLiteral("TYPE"), QString::number(int(TPropertyType::ptString)));
    if (FirstElement(root, QStringLiteral("VALUE")).isNull()) {
        xml::Element value = root.appendChild(FXMLData.createElement(QStringLiteral("VALUE"))).toElement();
        value.setText(getDefaultValue());
    }
}

void TReportPropertyEditorForm::XMLToForm(const xml::Element& element)
{
    TStdDocumentForm::XMLToForm(element);
    CreateXMLData();
    edtCaption->SetText(element.getAttribute(QStringLiteral("CAPTION")));
    edtCaption->Widget()->setCursorPosition(0);

    const QString stored = RecordValueText(element);
    FXMLData.loadXML(stored);
    const xml::Element root = FXMLData.documentElement();
    FOldFormat = root.isNull() || IsFlat(FXMLData);
    QString valueText = stored;
    if (!root.isNull() && FOldFormat) {
        // Taken before CheckXMLData adds a VALUE under the same root, whose default text could
        // otherwise mix with the flat text.
        valueText = root.text();
        FEnableValues = FirstElement(root, QStringLiteral("ENABLE_VALUES"));
    }
    CheckXMLData();
    // Replaces the default just put there. For a flat DATA with the text 5, the yes/no editor's
    // VALUE goes from "0" to "5" before ReadValue runs.
    if (FOldFormat)
        FirstElement(FXMLData.documentElement(), QStringLiteral("VALUE")).setText(valueText);
    ReadValue(FXMLData.documentElement());
}

void TReportPropertyEditorForm::FormToXML(xml::Element& element)
{
    TStdDocumentForm::FormToXML(element);
    element.setAttribute(QStringLiteral("action"), QStringLiteral("update"));
    // A property is saved as the value common to all users, but a user's own row stays
    // his: the server refuses to move a row to another owner, and a personal value must
    // never silently become everyone's.
    const QString owner = element.getAttribute(QStringLiteral("SYSUSER_ID")).trimmed();
    if (owner.isEmpty() || owner == QLatin1String("-99999"))
        element.setAttribute(QStringLiteral("SYSUSER_ID"), QStringLiteral("-99999"));
    RemoveParamValues(element);

    CheckXMLData();
    const xml::Element root = FXMLData.documentElement();
    WriteValue(root);

    QString text;
    if (FOldFormat) {
        // Only the VALUE's text and the allowed values are written; the PARAMS and VALUE elements
        // added for the editor stay in memory. The markup is joined by hand, so the text has to be
        // escaped here.
        text = QStringLiteral("<DATA>") + EscapeText(FirstElement(root, QStringLiteral("VALUE")).text());
        if (!FEnableValues.isNull())
            text += FEnableValues.xml();
        text += QStringLiteral("</DATA>");
    } else {
        text = FXMLData.xml();
    }
    xml::Document owner_doc = element.ownerDocument();
    xml::Element paramValue = owner_doc.createElement(QStringLiteral("PARAM_VALUE"));
    paramValue.appendChild(owner_doc.createCDATASection(text));
    element.appendChild(paramValue);
}

// FEnableValues is set only for flat values, so a structured one gives an empty menu and false.
// Clearing first keeps repeated calls from piling up duplicates.
bool TReportPropertyEditorForm::FillPopupMenu(vcl::TPopupMenu* menu)
{
    if (!menu)
        return false;
    menu->Items()->Clear();
    if (!FEnableValues.isNull()) {
        for (const xml::Element& e : FEnableValues.getElementsByTagName(QStringLiteral("ENABLE_VALUE"))) {
            auto* item = new vcl::TMenuItem(menu);
            item->SetCaption(e.getAttribute(QStringLiteral("TITLE")));
            // The handler holds plain pointers to the form and the item, so the menu must not fire
            // once the form is gone.
            item->OnClick = [this, item](vcl::TObject*) { OnPopupMenuItemClick(item); };
            menu->Items()->Add(item);
        }
    }
    return menu->Items()->Count() > 0;
}

// Does nothing by default; an editor that offers the menu overrides it to take over the chosen
// caption.
void TReportPropertyEditorForm::OnPopupMenuItemClick(vcl::TMenuItem*) { }
