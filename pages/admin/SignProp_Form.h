#pragma once
// The signature page: the default signature kind of new certificates, expiry warnings,
// signing of attachments, export of signed documents, signature checks and import.
#include "pages/base/page.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"

namespace SignProp_Form {

using namespace StdOrvane_Form;

class TSignPropForm : public TStdOrvaneForm {
public:
    explicit TSignPropForm(vcl::TComponent* AOwner = nullptr);

    // The kind of signature is edited in a one-record data set (SIGNTYPE_ID, the
    // lookup SIGNTYPE_NAME "Вид ЭП") held in edit mode behind edtDefSignType.
    Ndatastore::TNDataStore strSignType;
    Ndataset::TNDataSet cds{nullptr};

    void chbNotifyClick(vcl::TObject* sender);
    void edtDayCountKeyUp(vcl::TObject* sender);
    void tsECPImportShow(vcl::TObject* sender);

    vcl::TPageControl* pcSign = nullptr;
    vcl::TTabSheet* tsECP = nullptr;
    vcl::TTabSheet* tsECPControl = nullptr;
    vcl::TTabSheet* tsECPImport = nullptr;
    TDBReferenceEdit* edtDefSignType = nullptr;
    vcl::TCheckBox* chbNotify = nullptr;
    vcl::TSpinEdit* edtDayCount = nullptr;
    vcl::TRadioButton* rbSignExportPath = nullptr;
    vcl::TRadioButton* rbSignExportPathAuto = nullptr;
    TReferenceEdit* edtSignImportUser = nullptr;

protected:
    void ActiveFormCreate(vcl::TObject* Sender) override;
};

const TKeyRows& SignPropRows();

// The field of the row of that id in a reference of the standard data module; empty
// when there is no such row or the server cannot be reached.
QString LookupCaption(const QString& refName, int64_t id, const QString& field);

} // namespace SignProp_Form
