#pragma once
// The error page: shown in place of a catalogue entry whose COM name cannot be
// resolved, naming that COM name. It owns no parameter.
#include "pages/base/StdOrvane_Form.h"

#include "platform/vcl/stdctrls.h"

class Tfrm_Err : public TStdOrvaneForm {
public:
    explicit Tfrm_Err(vcl::TComponent* AOwner = nullptr);

    static QString MessageTemplate();

    vcl::TLabel* Label1 = nullptr;

protected:
    void GetPropNames(vcl::TStrings&) override { }
    void GetProps(Zuutils::TStringValueList&) override { }
    // The first call only: the first line's whole text takes the place of "%s".
    void SetProps(Zuutils::TStringValueList& values) override;

private:
    bool FWasInit = false;
};
