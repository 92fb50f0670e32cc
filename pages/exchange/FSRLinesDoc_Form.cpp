/*
 * Edits one list row through three controls and moves it between them and the attributes of an XML
 * element. Reading fills the controls directly, while both validation and writing gather them into
 * one row value and pass it to the shared rule check, which answers with a message or nothing. A
 * message becomes an exception, so a refused row never reaches its attributes. The document class
 * at the end creates the window and starts it.
 */
#include "pages/exchange/FSRLinesDoc_Form.h"

#include "platform/client/refedit.h"
#include "platform/kernel/nerror.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

namespace {
// Trimming makes a value of blanks count as empty for the row check, and " 4,5 " is written as
// "4,5".
QString ValueText(const TReferenceEdit* edit)
{
    const QVariant v = edit->Value();
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The empty text becomes a null value, so the edit holds no choice instead of a choice with an
// empty key.
void SetValueText(TReferenceEdit* edit, const QString& text)
{
    edit->SetValue(text.isEmpty() ? QVariant() : QVariant(text));
}
} // namespace

TFSRLinesDocForm::TFSRLinesDocForm(vcl::TComponent* AOwner) : TStdDocumentForm(AOwner)
{
    SetName(QStringLiteral("FSRLinesDocForm"));
    SetCaption(QStringLiteral("Бюджеты и типы договоров"));
    SetBorderStyle(vcl::TFormBorderStyle::bsSingle);
    SetConstraints({420, 250, 422, 250});
    vcl::TLayout lay(ClientPanel());
    auto grid = lay.Grid();
    lblBUDGETS = grid.Label(QStringLiteral("Бюджет"), QStringLiteral("lblBUDGETS"));
    edtBUDGETS = grid.Add<TReferenceEdit>(QStringLiteral("edtBUDGETS"), {}, 1);
    edtBUDGETS->SetReference(QStringLiteral("BUDGET"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    lblBUDGETS->SetFocusControl(edtBUDGETS);
    grid.NextRow();
    lblFSR = grid.Label(QStringLiteral("КВФО:"), QStringLiteral("lblFSR"));
    edtFSR = grid.Add<TReferenceEdit>(QStringLiteral("edtFSR"), {}, 1);
    edtFSR->SetReference(QStringLiteral("FINSOURCE"), QStringLiteral("ID"), QStringLiteral("ID"));
    // Several sources may be chosen, so the edit's value is a comma text such as "4,6", the form
    // in which FSR_LIST is stored.
    edtFSR->SetRefParams(QStringLiteral("MULTISELECT=1,ID_LIST=4,5,6"));
    lblFSR->SetFocusControl(edtFSR);
    grid.ColumnStretch(1, 1);
    cbControl = lay.Add<vcl::TCheckBox>(QStringLiteral("cbControl"), QStringLiteral("Не контролировать"));
    lay.Stretch();
}

// The values are matched to the fields of TFsrRow by position. The first two are both texts, so
// swapping them would still compile and would exchange the budget with the sources.
AuBuParams_Form::TFsrRow TFSRLinesDocForm::Row() const
{
    return {ValueText(edtBUDGETS), ValueText(edtFSR), cbControl->Checked()};
}

void TFSRLinesDocForm::XMLToForm(const xml::Element& element)
{
    TStdDocumentForm::XMLToForm(element);
    SetValueText(edtBUDGETS, element.getAttribute(QStringLiteral("ID")).trimmed());
    SetValueText(edtFSR, element.getAttribute(QStringLiteral("FSR_LIST")).trimmed());
    // A new row starts unticked whatever the element holds. For an existing row only the exact
    // text "1" ticks the box; an absent attribute, "0" or "true" leaves it clear.
    cbControl->SetChecked(
        !IsNewDocument() && element.getAttribute(QStringLiteral("UNCONTROLLED")).trimmed() == QLatin1String("1"));
}

void TFSRLinesDocForm::CheckRow() const
{
    const QString refusal = AuBuParams_Form::CheckFsrRow(Row());
    if (!refusal.isEmpty())
        throw Nerror::ENError(refusal);
}

void TFSRLinesDocForm::Validate()
{
    TStdDocumentForm::Validate();
    CheckRow();
}

void TFSRLinesDocForm::FormToXML(xml::Element& element)
{
    TStdDocumentForm::FormToXML(element);
    // Checked again here, before the first setAttribute, so that a call without Validate cannot
    // write a refused row.
    CheckRow();
    const AuBuParams_Form::TFsrRow row = Row();
    element.setAttribute(QStringLiteral("ID"), row.BudgetId);
    element.setAttribute(QStringLiteral("FSR_LIST"), row.FsrList);
    element.setAttribute(QStringLiteral("UNCONTROLLED"), row.Uncontrolled ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFSRLinesDocDocument::InternalInit()
{
    TStdDocument::InternalInit();
    auto* form = new TFSRLinesDocForm;
    SetForm(form);
    form->Init(AuBuParams_Form::FsrListDocName(), Intf(), Params());
}
