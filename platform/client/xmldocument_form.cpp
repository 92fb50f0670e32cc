/*
 * Builds a window with a read-only memo above a close button, and shows in it whatever text it is
 * given. XML is laid out with indents first; the memo is the only place the text is kept.
 */
#include "platform/client/xmldocument_form.h"

#include "platform/runtime/xmlutils.h"
#include "platform/vcl/layout.h"

namespace Xmldocument_form {

TXMLDocumentForm::TXMLDocumentForm(vcl::TComponent* AOwner) : TStdCustomForm(AOwner)
{
    SetName(QStringLiteral("XMLDocumentForm"));
    SetCaption(QStringLiteral("Просмотр документа в XML"));
    SetBounds(0, 0, 640, 480);
    SetPosition(vcl::TPosition::poScreenCenter);
    vcl::TLayout lay(this);
    lay.MinSize(400, 300);
    FMemo = lay.Add<vcl::TMemo>(QStringLiteral("memXML"), QString(), 1);
    FMemo->SetReadOnly(true);
    FMemo->SetWordWrap(false);
    FMemo->Font().SetName(QStringLiteral("DejaVu Sans Mono"));
    auto row = lay.Row();
    row.Stretch();
    FCloseButton = row.Add<vcl::TButton>(QStringLiteral("btnClose"), QStringLiteral("Закрыть"));
    // Escape and Enter both press this one button.
    FCloseButton->SetCancel(true);
    FCloseButton->SetDefault(true);
    FCloseButton->SetModalResult(vcl::mrCancel);
    FCloseButton->OnClick = [this](vcl::TObject*) {
        // In a modal run the button's modal result ends the window; shown non-modally, it has to
        // be closed here.
        if (!Modal())
            Close();
    };
}

void TXMLDocumentForm::SetXML(const QString& text)
{
    const QString formatted = Xmlutils::FormatXMLData(text);
    // An empty result from the formatter means there is nothing indented to show, so the text goes
    // in unchanged.
    FMemo->SetCaption(formatted.isEmpty() ? text : formatted);
}

QString TXMLDocumentForm::XML() const { return FMemo->Caption(); }

} // namespace Xmldocument_form
