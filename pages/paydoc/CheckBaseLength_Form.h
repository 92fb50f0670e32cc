#pragma once
// TfrmCheckBaseLength: the maximum length of the basis (основание) text of generated
// documents in three groups of document classes, each with its control level.
#include "pages/base/page.h"

class TfrmCheckBaseLength : public TStdOrvaneForm {
public:
    explicit TfrmCheckBaseLength(vcl::TComponent* AOwner = nullptr);

    Zunumedit::TZuNumEdit* edtMaxLenDesc196 = nullptr;
    Zunumedit::TZuNumEdit* edtMaxLenDesc198 = nullptr;
    Zunumedit::TZuNumEdit* edtMaxLenDesc7 = nullptr;
    vcl::TComboBox* cmbMaxLenDesc196CT = nullptr;
    vcl::TComboBox* cmbMaxLenDesc198CT = nullptr;
    vcl::TComboBox* cmbMaxLenDesc7CT = nullptr;
};
