#pragma once
// The framework's XML viewer: a read-only window that shows the XML text of a record
// or document, indented, for the user to read or copy. Shown modally.
#include "platform/client/stdcustomform.h"

namespace vcl {
class TMemo;
class TButton;
} // namespace vcl

namespace Xmldocument_form {

class TXMLDocumentForm : public TStdCustomForm {
public:
    explicit TXMLDocumentForm(vcl::TComponent* AOwner = nullptr);

    // The text shown; XML is shown indented, any other text as it is.
    void SetXML(const QString& text);
    QString XML() const;

    vcl::TMemo* Memo() const { return FMemo; }

private:
    vcl::TMemo* FMemo = nullptr;
    vcl::TButton* FCloseButton = nullptr;
};

} // namespace Xmldocument_form
