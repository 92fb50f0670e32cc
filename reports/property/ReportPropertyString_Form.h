#pragma once
// The text report property editor: one line of text, the allowed values of a flat value
// in its pop-up menu and, for the signature name format, the name tokens.
#include "reports/property/ReportPropertyEditor_Form.h"

class TReportPropertyStringForm : public TReportPropertyEditorForm {
public:
    explicit TReportPropertyStringForm(vcl::TComponent* AOwner = nullptr);

    void XMLToForm(const xml::Element& element) override;

    vcl::TLabel* Label2 = nullptr;
    vcl::TEdit* edtValue = nullptr;
    vcl::TPopupMenu* PopupMenu = nullptr;

protected:
    // Appends the chosen value framed by "%" to the text.
    void OnPopupMenuItemClick(vcl::TMenuItem* item) override;
    QString getDefaultValue() override;
    void ReadValue(const xml::Element& Data) override;
    void WriteValue(const xml::Element& Data) override;
};

class TReportPropertyStringDocument : public TReportPropertyDocumentT<TReportPropertyStringForm> { };
