#pragma once
// TPayKindForm: the pay kind (вид платежа) of generated payment orders and the bank
// operation kind (вид операции) they take over from four kinds of source document.
#include "pages/base/page.h"

#include <QStringList>

namespace OutPayOrderPayKind_Form {

// The items of both pay kind combos: " ", "электронно", "почтой", "телеграфом", "срочно".
QStringList PayKindItems();
// A stored pay kind as an item index: 1 to 4 as stored; anything else (absent, not a
// number, outside the items) the blank item.
int ReadPayKind(const QString& stored);
// The item index as stored: "1" to "4", the blank item (or none) an empty value.
QString WritePayKind(int index);
// Whether the pay kind control refuses the item: anything but the blank item or
// "срочно".
bool PayKindControlled(int index);
// "Значения по-умолчанию в блоках «Вид платежа» и ... Иные значения будут очищены."
QString PayKindControlMessage();

} // namespace OutPayOrderPayKind_Form

class TPayKindForm : public TStdOrvaneForm {
public:
    explicit TPayKindForm(vcl::TComponent* AOwner = nullptr);

    vcl::TGroupBox* gbPayKind = nullptr;
    vcl::TGroupBox* gbBankOper = nullptr;
    vcl::TGroupBox* gbPayKindPPNK = nullptr;
    vcl::TCheckBox* cbxBicOption = nullptr;
    Zunumedit::TZuNumEdit* edBicOption = nullptr;
    vcl::TComboBox* cmbPayKind = nullptr;
    vcl::TComboBox* cmbPayKindPPNK = nullptr;
    vcl::TCheckBox* cbxCheckTypePaymentAuBu = nullptr;
    TReferenceEdit* edt11_13 = nullptr;
    TReferenceEdit* edt195_13 = nullptr;
    TReferenceEdit* edt194_13 = nullptr;
    TReferenceEdit* edt110_13 = nullptr;
    vcl::TCheckBox* cbx11_13 = nullptr;
    vcl::TCheckBox* cbx195_13 = nullptr;
    vcl::TCheckBox* cbx194_13 = nullptr;
    vcl::TCheckBox* cbx110_13 = nullptr;
    vcl::TCheckBox* cbxCheckFillTypeOperation = nullptr;
    vcl::TCheckBox* cbxCheckFillTypeOperation195 = nullptr;
    vcl::TCheckBox* cbxCheckFillTypeOperation194 = nullptr;

    void cbx11_13Click(vcl::TObject* Sender);
    void cbx195_13Click(vcl::TObject* Sender);
    void cbx194_13Click(vcl::TObject* Sender);
    void cbx110_13Click(vcl::TObject* Sender);
    void cbxCheckTypePaymentAuBuClick(vcl::TObject* Sender);

protected:
    void SetProps(Zuutils::TStringValueList& values) override;

private:
    // A source box: its edit is read-only and empty while it is ticked.
    void SourceBox(vcl::TCheckBox* box, TReferenceEdit* edit);
    // The 195 and 194 boxes also enable and tick their control box; while the page
    // loads, the control box keeps a stored flag and is ticked only when none is stored.
    void SourceBoxWithControl(
        vcl::TCheckBox* box, TReferenceEdit* edit, vcl::TCheckBox* control, const QString& flagName);
    void LoadRule(const QString& stored, TReferenceEdit* edit, vcl::TCheckBox* box, bool emptyFromSource);
    QString SaveRule(TReferenceEdit* edit, vcl::TCheckBox* box) const;

    // The values being loaded; null outside SetProps.
    Zuutils::TStringValueList* FLoading = nullptr;
};
