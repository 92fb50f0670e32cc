/*
 * Edits one character replacement rule held as a row of a private store. XMLToForm loads the
 * rule's element into the store and copies both characters into the text boxes; PostEdits carries
 * them back, and FormToXML writes the row out. The boxes are not bound to the data set, so typed
 * text reaches the row only through PostEdits. TConvertCharDoc creates the window and registers it
 * under the shared document name.
 */
#include "pages/paydoc/OutPayOrderConvertChar_Form.h"

#include "pages/paydoc/OutPayOrderParams_Keys.h"
#include "platform/client/client_utils.h"
#include "platform/vcl/layout.h"

using Ndatastore::TNFieldType;

namespace {
const QString kSource = QStringLiteral("SOURCECHAR");
const QString kConverted = QStringLiteral("CONVERTEDCHAR");
} // namespace

Tfrm_OutPayOrderConvertChar::Tfrm_OutPayOrderConvertChar(vcl::TComponent* AOwner) : TStdDocumentForm(AOwner)
{
    SetName(QStringLiteral("frm_OutPayOrderConvertChar"));
    str.AddFieldDef(kSource, TNFieldType::ftString, 1);
    str.AddFieldDef(kConverted, TNFieldType::ftString, 1);
    str.SetIndexFields(kSource);
    cds_.SetDataStore(&str);
    cds_.Open();
    cds_.FieldByName(kSource).DisplayLabel = QStringLiteral("Исходный символ");
    cds_.FieldByName(kConverted).DisplayLabel = QStringLiteral("Заменить на символ");

    vcl::TLayout lay(ClientPanel());
    auto row = lay.Grid();
    lblSourceChar = row.Label(QStringLiteral("Исходный символ"), QStringLiteral("lblSourceChar"));
    edtSourceChar = row.Add<vcl::TEdit>(QStringLiteral("edtSourceChar"));
    row.NextRow();
    lblConvertedChar = row.Label(QStringLiteral("Заменить на символ"), QStringLiteral("lblConvertedChar"));
    edtConvertedChar = row.Add<vcl::TEdit>(QStringLiteral("edtConvertedChar"));
    lblSourceChar->SetFocusControl(edtSourceChar);
    lblConvertedChar->SetFocusControl(edtConvertedChar);
    // One character, the same limit as the size 1 of both store fields.
    for (vcl::TEdit* e : {edtSourceChar, edtConvertedChar})
        e->SetMaxLength(1);
    lay.Stretch();
}

Tfrm_OutPayOrderConvertChar::~Tfrm_OutPayOrderConvertChar() = default;

void Tfrm_OutPayOrderConvertChar::XMLToForm(const xml::Element& element)
{
    TStdDocumentForm::XMLToForm(element);
    SetCaption(IsNewDocument() ? QStringLiteral("Новое правило замены символов")
                               : QStringLiteral("Редактирование правила замены символов"));
    // Without the clearing, a repeated load would add its row to the one from the load before.
    if (ClearBeforeLoad())
        str.Clear();
    str.Activate();
    str.AddXMLRow(element);
    cds_.Open();
    cds_.First();
    cds_.Edit();
    edtSourceChar->SetText(cds_.FieldByName(kSource).AsString());
    edtConvertedChar->SetText(cds_.FieldByName(kConverted).AsString());
}

void Tfrm_OutPayOrderConvertChar::PostEdits()
{
    // Post ends the edit state, so a second call, as when FormToXML follows Validate, has to open
    // the row for editing again.
    if (cds_.State() != Ndataset::TDataSetState::dsEdit)
        cds_.Edit();
    cds_.FieldByName(kSource).SetAsString(edtSourceChar->Text());
    cds_.FieldByName(kConverted).SetAsString(edtConvertedChar->Text());
    cds_.Post();
}

void Tfrm_OutPayOrderConvertChar::Validate()
{
    Client_utils::RequireField(&cds_, kSource, true);
    Client_utils::RequireField(&cds_, kConverted, true);
    TStdDocumentForm::Validate();
    PostEdits();
}

void Tfrm_OutPayOrderConvertChar::FormToXML(xml::Element& element)
{
    // GetXMLRow reads the store and not the boxes, so the current text must be posted before row 0
    // is written.
    PostEdits();
    TStdDocumentForm::FormToXML(element);
    str.GetXMLRow(0, element);
}

void TConvertCharDoc::InternalInit()
{
    TStdDocument::InternalInit();
    auto* form = new Tfrm_OutPayOrderConvertChar;
    SetForm(form);
    form->Init(OutPayOrderParams_Form::ConvertCharDocName(), Intf(), Params());
}
