#pragma once
// The page of obligation and contract data of institutions ("Сведения об обязательствах
// и договоре БУ/АУ"): their processing, the controls of registration and payment
// schedules, required fields, the uniqueness of the data and the fields compared in
// imported payment schedules.
#include "pages/base/StdOrvane_Form.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace vcl {
class TCheckBox;
class TCheckListBox;
class TComboBox;
class TRadioGroup;
class TScrollBox;
} // namespace vcl

class TAcceptedObligationsParamsForm : public TStdOrvaneForm {
public:
    explicit TAcceptedObligationsParamsForm(vcl::TComponent* AOwner = nullptr);

    // The compare-field list: the field names of the checked items, in item order.
    QString GetParamFields() const;
    // Checks every item whose field name occurs in the text; an empty text stands for
    // "PAY_DATE,REC_TAXCODE,REC_ACCOUNT".
    void SetParamFields(const QString& fields);
    // The uniqueness mask: bit i for each checked item i of clbContractUQ.
    int64_t GetUniqueMask() const;
    // Unchecks every item, then checks those whose bit is set (the low 32 bits).
    void SetUniqueMask(int64_t mask);
    void chkContractUQClick(vcl::TObject* Sender);

    vcl::TScrollBox* ScrollBox1 = nullptr;
    vcl::TComboBox* cmbControlRegistrationDate = nullptr;
    vcl::TCheckBox* cbxNotControlStages = nullptr;
    vcl::TComboBox* cmbStageDates = nullptr;
    vcl::TCheckBox* cbxAutoProcess = nullptr;
    vcl::TCheckBox* chkNotPasteBalanceAmount = nullptr;
    vcl::TRadioGroup* rgCheckStageDatePaymentsByContractor = nullptr;
    vcl::TComboBox* cmbCheckStageDatePaymentsByContractorControl = nullptr;
    vcl::TCheckBox* cbxGroupIsNullable = nullptr;
    vcl::TCheckBox* chkConTypeRequired = nullptr;
    vcl::TCheckBox* chkRecFieldsRequired = nullptr;
    vcl::TCheckBox* cbAutoReturn = nullptr;
    vcl::TCheckBox* chkContractUQ = nullptr;
    vcl::TCheckListBox* clbContractUQ = nullptr;
    vcl::TComboBox* cmbCheckConregisterAnalyticPropsSum = nullptr;
    vcl::TCheckListBox* clbParamFields = nullptr;

    // Caption and field name of each item of clbParamFields.
    std::vector<std::pair<QString, QString>> param_fields;

protected:
    bool DoValidate(QString& msg) override;
};
