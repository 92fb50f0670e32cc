#pragma once
// The dictionary page of institutions: the uniqueness of the subsidy code.
#include "pages/base/StdOrvane_Form.h"

namespace vcl {
class TComboBox;
}

class TAuBuDictsParamsForm : public TStdOrvaneForm {
public:
    explicit TAuBuDictsParamsForm(vcl::TComponent* AOwner = nullptr);

    QString PageUnitName() const override { return QStringLiteral("AuBuDictsParams_Form"); }
    QString PageClassName() const override { return QStringLiteral("TAuBuDictsParamsForm"); }

    vcl::TComboBox* cmbUnqGrantInvForFields = nullptr;
};
