#pragma once
// The integer report property editor: a 64-bit whole number.
#include "reports/property/ReportPropertyEditor_Form.h"

namespace Zunumedit {
class TZuNumEdit;
}

class TReportPropertyIntegerForm : public TReportPropertyEditorForm {
public:
    explicit TReportPropertyIntegerForm(vcl::TComponent* AOwner = nullptr);

    vcl::TLabel* Label2 = nullptr;
    Zunumedit::TZuNumEdit* edtValue = nullptr;

protected:
    QString getDefaultValue() override;
    // A stored text that is no whole number opens as 0.
    void ReadValue(const xml::Element& Data) override;
    void WriteValue(const xml::Element& Data) override;
};

class TReportPropertyIntegerDocument : public TReportPropertyDocumentT<TReportPropertyIntegerForm> { };
