#pragma once
// The yes/no report property editor, stored as "0" and "1".
#include "reports/property/ReportPropertyEditor_Form.h"

namespace vcl {
class TRadioGroup;
}

class TReportPropertyBooleanForm : public TReportPropertyEditorForm {
public:
    explicit TReportPropertyBooleanForm(vcl::TComponent* AOwner = nullptr);

    vcl::TRadioGroup* rgValue = nullptr;

protected:
    QString getDefaultValue() override;
    // "ДА" for "True" in any letter case and any number but zero, "НЕТ" otherwise.
    void ReadValue(const xml::Element& Data) override;
    void WriteValue(const xml::Element& Data) override;
};

class TReportPropertyBooleanDocument : public TReportPropertyDocumentT<TReportPropertyBooleanForm> { };
