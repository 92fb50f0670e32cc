#pragma once
// The editor of one budget's setup of the budget-accounting edition (class name
// "BU_SETUP"): the classes exchanged online and the report types of institutions,
// which also decide class 212.
#include "pages/exchange/OnlineSetupEditor.h"

class TOnlineBuSetupEditorForm : public TOnlineSetupCustomEditorForm {
public:
    explicit TOnlineBuSetupEditorForm(vcl::TComponent* AOwner = nullptr);

    vcl::TCheckBox* chkOnline127 = nullptr;
    vcl::TCheckBox* chkOnline128 = nullptr;
    vcl::TCheckBox* chkOnline11 = nullptr;
    vcl::TCheckBox* chkOnline3 = nullptr;
    vcl::TCheckBox* chkOnline40 = nullptr;
    vcl::TCheckBox* chkOnline138 = nullptr;
    vcl::TCheckBox* chkOnline147 = nullptr;
    vcl::TCheckBox* chkOnline194 = nullptr;
    vcl::TCheckBox* chkOnline195 = nullptr;
    vcl::TCheckBox* chkOnline198 = nullptr;
    vcl::TCheckBox* chkOnline12001 = nullptr;
    vcl::TCheckBox* chkOnline210 = nullptr;
    vcl::TCheckBox* chkOnline12002 = nullptr;
    vcl::TCheckBox* chkOnline25 = nullptr;
    vcl::TLabel* lblRepType = nullptr;
    TReferenceEdit* refRepType = nullptr;
};

class TOnlineBuSetupDoc : public TOnlineSetupDocT<TOnlineBuSetupEditorForm> { };
