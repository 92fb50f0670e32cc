#pragma once
// The XML report property editor: the VALUE element written out in a memo. A memo
// holding a VALUE element replaces the value wholesale; any other root element is kept
// inside a new VALUE. The memo keeps Enter for its line breaks.
#include "reports/property/ReportPropertyEditor_Form.h"

namespace vcl {
class TMemo;
}

class TReportPropertyXMLForm : public TReportPropertyEditorForm {
public:
    explicit TReportPropertyXMLForm(vcl::TComponent* AOwner = nullptr);

    vcl::TLabel* Label2 = nullptr;
    vcl::TMemo* edtValue = nullptr;

    // Enter never reaches the window's key handling (its default button) unless a
    // button has the focus.
    bool CMDialogKey(vcl::Word key, vcl::TShiftState shift) override;

protected:
    QString getDefaultValue() override;
    void ReadValue(const xml::Element& Data) override;
    // Refuses a memo text that is not one XML element, with the reason.
    void WriteValue(const xml::Element& Data) override;
};

class TReportPropertyXMLDocument : public TReportPropertyDocumentT<TReportPropertyXMLForm> { };
