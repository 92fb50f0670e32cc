#pragma once
// The cash forecast (limit documents) page: the controls applied to expense cash
// forecasts, the rule for their start date with its check against reserving budget
// carries, the control of expense forecasts against income and sources within chosen
// classification filters, the control of source forecasts against cash plans and four
// status skips. The switch "Ведение кассового прогноза" (stored, never shown) enables
// or locks the whole page.
#include "pages/base/page.h"
#include "platform/domain/docprocconstraint.h"

#include <QDate>
#include <memory>

namespace Budgconstraint {
class TBudgConstraintCheckHelper;
class TBudgConstraintList;
} // namespace Budgconstraint
namespace Controltree {
class TControlTree;
}
namespace Startdaterule {
class TStartDateRule;
}
namespace Linefilter_frame {
class TCodeListFilterFrame;
}
namespace Zutreeview {
class TZuTreeView;
}
namespace Ndateedit {
class TNDateEdit;
}

namespace LimDocParams_Form {

const StdOrvane_Form::TKeyRows& Rows();
const StdOrvane_Form::TLayoutList& Layout();
QStringList NamesOrder(const QStringList& optionNames);

// One code of the expense-control filters: the frame it lives in (0 expense, 1 income,
// 2 sources), its code in the frame, its value key and its except key.
struct TExpControlKey {
    int Frame;
    QString Code;
    QString ValueKey;
    QString ExceptKey;
};
const std::vector<TExpControlKey>& ExpControlKeys();
// "expcontrol.enable", the value keys, the except keys, frame by frame (47).
QStringList ExpControlNames();
const std::vector<Docprocconstraint::TDocProcConstraintRec>& OptionTable();

} // namespace LimDocParams_Form

class TLimDocParamsForm : public TStdOrvaneForm {
public:
    explicit TLimDocParamsForm(vcl::TComponent* AOwner = nullptr);
    ~TLimDocParamsForm() override;

    vcl::TTreeView* tvControl = nullptr;
    Zutreeview::TZuTreeView* tvDocProcessing = nullptr;
    vcl::TCheckListBox* clbGroupChecks = nullptr;
    vcl::TCheckBox* chkEnableLimDocParams = nullptr;
    vcl::TCheckBox* chkNegativeLimToZero = nullptr;
    vcl::TCheckBox* chk_ExpControl = nullptr;
    vcl::TCheckBox* cbLimitSrcCashControl = nullptr;
    vcl::TRadioGroup* rgLimitSrcCashControlVariant = nullptr;
    vcl::TComboBox* cmbNoFormDoc = nullptr;
    vcl::TComboBox* cmbCarryDateFillWay = nullptr;
    Ndateedit::TNDateEdit* edtNoFormDocDate = nullptr;
    vcl::TTabSheet* tsCommon = nullptr;
    vcl::TTabSheet* tsSource = nullptr;
    Linefilter_frame::TCodeListFilterFrame* fr_ExpBudgetCodes = nullptr;
    Linefilter_frame::TCodeListFilterFrame* fr_IncBudgetCodes = nullptr;
    Linefilter_frame::TCodeListFilterFrame* fr_SrcBudgetCodes = nullptr;

    bool LimDocsEnabled() const { return FLimDocsEnabled; }
    QDate OperDay() const;
    Controltree::TControlTree* Tree() const { return FTree.get(); }
    Startdaterule::TStartDateRule* StartDate() const { return FStartDate.get(); }

protected:
    void InternalInit(IClientObject* aObj) override;
    void SetProps(Zuutils::TStringValueList& values) override;
    bool DoValidate(QString& msg) override;
    bool PreviewEvent(QWidget* widget, QEvent* event) override;

private:
    Linefilter_frame::TCodeListFilterFrame* Frame(int index) const;
    void SetLimDocsEnabled(bool enabled);
    // The page's state of the switch; `controls` false leaves the controls' enabled
    // state to the page's first showing, if no load sets it before.
    void SetLimDocsState(bool enabled, bool controls);
    void EnableControls(bool enabled);
    void chkEnableLimDocParamsClick(vcl::TObject* Sender);
    void chk_ExpControlClick(vcl::TObject* Sender);
    void cbLimitSrcCashControlClick(vcl::TObject* Sender);
    void cmbNoFormDocChange(vcl::TObject* Sender);
    void edtNoFormDocDateExit(vcl::TObject* Sender);
    void tvDocProcessingBeforeClickCheck(vcl::TObject* Sender, vcl::TTreeNode* Node, bool& AllowChange);
    std::unique_ptr<Budgconstraint::TBudgConstraintList> FBudgConstraintList;
    std::unique_ptr<Budgconstraint::TBudgConstraintCheckHelper> FBudgConstraintCheckHelper;
    std::unique_ptr<Docprocconstraint::TDocProcConstraintList> FDocProcConstraintList;
    std::unique_ptr<Controltree::TControlTree> FTree;
    std::unique_ptr<Startdaterule::TStartDateRule> FStartDate;
    bool FLimDocsEnabled = false;
    bool FControlsPending = false; // the controls do not show FLimDocsEnabled yet
};
