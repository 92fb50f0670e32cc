#pragma once
// The calculation and control rules page: which budget controls the server applies
// (a tree of controls with a sub-node per estimate kind), which line groups they
// ignore, which expense coordinates are exempt from the control of assignment
// movements, generation and control switches, the coefficients of the second and
// third planning year, the automatic calculation methods and what the completion of a
// budget blocks.
#include "pages/base/page.h"

#include <memory>

namespace Budgconstraint {
class TBudgConstraintCheckHelper;
class TBudgConstraintList;
} // namespace Budgconstraint
namespace Controltree {
class TControlTree;
}
class TReferenceEdit;

namespace CalcProp_Form {

const StdOrvane_Form::TKeyRows& Rows();
const StdOrvane_Form::TLayoutList& Layout();
// The 55 names in the page's order.
QStringList NamesOrder();

// "budget.asscalcmethod", "budget.limcalcmethod": exactly "percent" chooses the second
// item, any other text leaves the group as it is; saved "year", "percent", or nothing
// without a choice (empty).
int CalcMethodIndex(const QString& stored, int current);
QString CalcMethodText(int index);
// The blocked carries and account types: an absent or empty text is the default list,
// "NULL" nothing chosen; saved as the list, or "NULL" for nothing.
QString BlockListOnLoad(const QString& stored, const QString& def);
QString BlockListOnSave(const QString& value);
QString DefaultBlockedCarries();
QString DefaultBlockedAcctypes();
// The item of the coordinate exemption list: "%.2d. %s".
QString CoordItemText(int number, const QString& caption);

} // namespace CalcProp_Form

class TfrmCalc : public TStdOrvaneForm {
public:
    explicit TfrmCalc(vcl::TComponent* AOwner = nullptr);
    ~TfrmCalc() override;

    vcl::TTreeView* tvControl = nullptr;
    vcl::TCheckListBox* clbGroupChecks = nullptr;
    vcl::TCheckListBox* clbNoCheckMoveAssign = nullptr;
    vcl::TScrollBox* ScrollBox1 = nullptr;
    vcl::TGroupBox* gbAutoFillAmtExpAss = nullptr;
    vcl::TCheckBox* chkAllowDifferentManager = nullptr;
    vcl::TCheckBox* chkAllowDifferentOrgOwner = nullptr;
    vcl::TCheckBox* chkExpAssignmentQuart = nullptr;
    vcl::TCheckBox* chkQuarterDistribGrowing = nullptr;
    vcl::TRadioGroup* gbAutoAss = nullptr;
    vcl::TRadioGroup* gbAutoLim = nullptr;
    TReferenceEdit* refBlockedBudgCarries = nullptr;
    TReferenceEdit* refBlockedAcctypes = nullptr;
    Controltree::TControlTree* Tree() const { return FTree.get(); }
    Budgconstraint::TBudgConstraintList* ConstraintList() const { return FBudgConstraintList.get(); }

protected:
    void ActiveFormCreate(vcl::TObject* Sender) override;

private:
    void chkAllowDifferentManagerClick(vcl::TObject* Sender);
    void ScrollBox1MouseWheel(
        vcl::TObject* Sender, vcl::TShiftState Shift, int WheelDelta, int X, int Y, bool& Handled);
    std::unique_ptr<Budgconstraint::TBudgConstraintList> FBudgConstraintList;
    std::unique_ptr<Budgconstraint::TBudgConstraintCheckHelper> FBudgConstraintCheckHelper;
    std::unique_ptr<Controltree::TControlTree> FTree;
};
