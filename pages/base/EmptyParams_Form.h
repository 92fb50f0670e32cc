#pragma once
// The empty page: a catalogue entry for a tree position with nothing to set.
#include "pages/base/StdOrvane_Form.h"

#include "platform/vcl/extctrls.h"

class TEmptyParamsForm : public TStdOrvaneForm {
public:
    explicit TEmptyParamsForm(vcl::TComponent* AOwner = nullptr);

    vcl::TPanel* Panel1 = nullptr;

protected:
    void GetPropNames(vcl::TStrings&) override { }
    void GetProps(Zuutils::TStringValueList&) override { }
    void SetProps(Zuutils::TStringValueList&) override { }
};
