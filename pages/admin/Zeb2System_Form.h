#pragma once
// The System page of the budget-execution edition: the System page with consistency
// checks, autoload levels, subtotals, the Exchange subsystem's EPD numbering and more.
#include "pages/admin/System_Form.h"

namespace Zeb2System_Form {

using namespace StdOrvane_Form;

class TfrmZeb2System : public System_Form::TfrmSystem {
public:
    explicit TfrmZeb2System(vcl::TComponent* AOwner = nullptr);

    // Brings the changed spin edit's value into its range.
    void edtExpAutoLoadLevelChange(vcl::TObject* sender);

    vcl::TSpinEdit* edtExpAutoLoadLevel = nullptr;
    vcl::TSpinEdit* edtIncAutoLoadLevel = nullptr;
    vcl::TSpinEdit* edtSrcAutoLoadLevel = nullptr;
    vcl::TComboBox* cmbAutoCalcSubtotals = nullptr;
    Zunumedit::TZuNumEdit* edtInitialNumberEPD = nullptr;
    Zunumedit::TZuNumEdit* edtInitialNumberPortion = nullptr;
    vcl::TGroupBox* AutoloadLevelGroupBox = nullptr;

private:
    void PlaceNewControls();
    void AlignToInserted();
};

const TKeyRows& Zeb2SystemRows();
const TLayoutList& Zeb2SystemLayout();

} // namespace Zeb2System_Form
