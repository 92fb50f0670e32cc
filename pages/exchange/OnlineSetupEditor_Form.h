#pragma once
// The editor of one budget's setup of the planning edition (class name "SETUP"):
// site, classes, consolidation with its additional KDE codes, the class of the
// documents unloaded from expense documents with its KCSR mask, the income options.
#include "pages/exchange/OnlineSetupEditor.h"

namespace vcl {
class TMaskEdit;
}

class TOnlineSetupEditorForm : public TOnlineSetupCustomEditorForm {
public:
    explicit TOnlineSetupEditorForm(vcl::TComponent* AOwner = nullptr);

    // The framework's check and the budget, then the mask's length.
    void Validate() override;

    // The mask edit follows the budget's KCSR code: its edit mask, and "*" in every
    // position (the budget of the edit, else the one the user works in).
    void SetKcsrMask();
    // Refuses a mask whose positions differ from the budget's KCSR code.
    void CheckKcsrMaskLength();
    void refBudgetChange(vcl::TObject* Sender);
    // A blank types "#"; only "#", "*" and backspace pass.
    void edtMaskKcsrKeyPress(vcl::TObject* Sender, QChar& Key);
    void edtKdeCodesNoExportRefToEdit(vcl::TObject* Sender, bool& Handled);

    vcl::TLabel* lblOnlineSite = nullptr;
    TReferenceEdit* edtOnlineSite = nullptr;
    vcl::TCheckBox* chkOnline164 = nullptr;
    vcl::TCheckBox* chkOnline163 = nullptr;
    vcl::TCheckBox* chkOnline162 = nullptr;
    vcl::TCheckBox* chkOnline175 = nullptr;
    vcl::TCheckBox* chkOnline12001 = nullptr;
    vcl::TCheckBox* chkOnline12002 = nullptr;
    vcl::TCheckBox* chkOnline185 = nullptr;
    vcl::TCheckBox* chkOnline186 = nullptr;
    vcl::TGroupBox* gbKDEExport = nullptr;
    vcl::TCheckBox* chkKdeNoExport = nullptr;
    vcl::TLabel* lblKdeCodesNoExport = nullptr;
    TReferenceEdit* edtKdeCodesNoExport = nullptr;
    vcl::TGroupBox* gbOnlineFinToPlanning = nullptr;
    vcl::TLabel* lbOnlinePlanningClass = nullptr;
    vcl::TComboBox* cbPlanningClass = nullptr;
    vcl::TCheckBox* ckGenClassInput = nullptr;
    vcl::TCheckBox* ckExpenseAutosend = nullptr;
    vcl::TCheckBox* cbxNotSendPurchaseExpense = nullptr;
    vcl::TLabel* lblMaskKcsr = nullptr;
    vcl::TMaskEdit* edtMaskKcsr = nullptr;
    vcl::TGroupBox* GroupBox1 = nullptr;
    vcl::TCheckBox* ckIncomeAutosend = nullptr;
    vcl::TGroupBox* gbxIncCashPlan = nullptr;
    vcl::TCheckBox* cbxIncCashPlanAutosend = nullptr;

private:
    // The KCSR mask of a budget (0: the one the user works in).
    static QString KcsrMask(int64_t budget);
};

class TOnlineSetupDoc : public TOnlineSetupDocT<TOnlineSetupEditorForm> { };
