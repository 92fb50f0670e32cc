/*
 * Ties the shared online setup window to the budget-accounting edition.
 */
#include "pages/exchange/OnlineBuSetup_Form.h"

TOnlineBuSetupForm::TOnlineBuSetupForm(vcl::TComponent* AOwner)
    : TOnlineSetupCustomForm(AOwner, Onlinesetup::BudgetAccountingEdition())
{ }
