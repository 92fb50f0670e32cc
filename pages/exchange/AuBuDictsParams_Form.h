#pragma once
// The dictionary page of institutions: the uniqueness of the subsidy code.
#include "pages/base/StdOrvane_Form.h"

namespace vcl {
class TComboBox;
}

class TAuBuDictsParamsForm : public TStdOrvaneForm {
public:
    explicit TAuBuDictsParamsForm(vcl::TComponent* AOwner = nullptr);

    vcl::TComboBox* cmbUnqGrantInvForFields = nullptr;
};
