#pragma once
// The signature page: the default signature kind of new certificates, expiry warnings,
// signing of attachments, export of signed documents, signature checks and import.
#include "pages/base/page.h"

namespace SignProp_Form {

using namespace StdOrvane_Form;

class TSignPropForm : public TStdOrvaneForm {
public:
    explicit TSignPropForm(vcl::TComponent* AOwner = nullptr);

    void chbNotifyClick(vcl::TObject* sender);
    void edtDayCountKeyUp(vcl::TObject* sender);
    void tsECPImportShow(vcl::TObject* sender);

    vcl::TPageControl* pcSign = nullptr;
    vcl::TTabSheet* tsECP = nullptr;
    vcl::TTabSheet* tsECPControl = nullptr;
    vcl::TTabSheet* tsECPImport = nullptr;
    TReferenceEdit* edtDefSignType = nullptr;
    vcl::TCheckBox* chbNotify = nullptr;
    vcl::TSpinEdit* edtDayCount = nullptr;
    vcl::TRadioButton* rbSignExportPath = nullptr;
    vcl::TRadioButton* rbSignExportPathAuto = nullptr;
    TReferenceEdit* edtSignImportUser = nullptr;
};

const TKeyRows& SignPropRows();

} // namespace SignProp_Form
