#pragma once
// TPayIndexParamsForm: the checks and automatic filling of the payment identifier (ИДП)
// of payment documents: which classes are checked, against which reference books, the
// control levels, the treasury's field-104 rules and the length of the document number.
#include "pages/base/page.h"

namespace PayIndexParams_Form {

// The pay type check has something to check unless no document class is chosen, both
// reference checks are off, and other payments and the identifier filling are not
// controlled (their combos at "Нет").
bool PayTypeEnabled(const QString& documentClasses, bool checkInRef, bool checkInStateServiceRef, int otherPaymentIndex,
    int fillIdpIndex);

// The maximum length of the document number must read as an integer from 1 to 15 (not a
// number counts as 0); the message when it does not.
bool ValidGroundDocNum(const QString& text);
QString GroundDocNumMessage();

} // namespace PayIndexParams_Form

class TPayIndexParamsForm : public TStdOrvaneForm {
public:
    explicit TPayIndexParamsForm(vcl::TComponent* AOwner = nullptr);

    TReferenceEdit* edtDocumentClasses = nullptr;
    TReferenceEdit* edtOrgAccTypesForFillField104 = nullptr;
    vcl::TCheckBox* cbxGrantEmptyKBK = nullptr;
    vcl::TCheckBox* cbxGrantZeroKBK = nullptr;
    vcl::TCheckBox* cbxIgnorePayIndexErrors4StateServiceRef = nullptr;
    vcl::TCheckBox* cbxIgnorePayIndexErrors = nullptr;
    vcl::TCheckBox* cbxFillPIAdmCode = nullptr;
    vcl::TCheckBox* cbxIBFillClassification = nullptr;
    vcl::TComboBox* edtFill_IDP = nullptr;
    vcl::TComboBox* cmbOtherPayment = nullptr;
    vcl::TComboBox* cmbPayType = nullptr;
    Zunumedit::TZuNumEdit* edtMaxGrndDocNum = nullptr;
    vcl::TGroupBox* GroupBox1 = nullptr;
    vcl::TGroupBox* GroupBox2 = nullptr;

    void cbxFillPIAdmCodeClick(vcl::TObject* Sender);
    void cbxIBFillClassificationClick(vcl::TObject* Sender);
    void DisablePayType();
    void cbxIgnorePayIndexErrorsClick(vcl::TObject* Sender);
    void cbxIgnorePayIndexErrors4StateServiceRefClick(vcl::TObject* Sender);
    void edtDocumentClassesChange(vcl::TObject* Sender);
    void edtFill_IDPChange(vcl::TObject* Sender);
    void cmbOtherPaymentChange(vcl::TObject* Sender);
    void cmbOtherPaymentClick(vcl::TObject* Sender);

protected:
    bool DoValidate(QString& msg) override;
};
