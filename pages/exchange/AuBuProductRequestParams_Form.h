#pragma once
// The purchase-request page of institutions ("Размещение заказов БУ/АУ"): automatic
// refusal of purchase requests and of obligation data that fail the plan controls
// (21 and 22) with the reasons given, hand entry, and the contract group of documents
// from the procurement system.
#include "pages/base/StdOrvane_Form.h"

class TReferenceEdit;
namespace vcl {
class TCheckBox;
}

class TAuBuProductRequestParamsForm : public TStdOrvaneForm {
public:
    explicit TAuBuProductRequestParamsForm(vcl::TComponent* AOwner = nullptr);

    TReferenceEdit* edt_DeclineReason1 = nullptr;
    vcl::TCheckBox* cbxAutoDecline = nullptr;
    vcl::TCheckBox* cbxDeclineHandEnter = nullptr;
    TReferenceEdit* ref_ConGroup = nullptr;
    vcl::TCheckBox* cbxNotLinesControl = nullptr;
    TReferenceEdit* edt_DeclineReasonAccepted = nullptr;
    vcl::TCheckBox* cbxAutoDeclineAccepted = nullptr;
};
