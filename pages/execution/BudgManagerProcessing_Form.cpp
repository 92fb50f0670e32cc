/*
 * Builds a settings page from two tables and has no load or save code of its own. One table ties
 * each stored parameter to a check box and its caption, the other puts the boxes on the page by
 * control name. The constructor passes both to BuildPage together with the page's keys, so a
 * control name has to be spelled the same in both tables.
 */
#include "pages/execution/BudgManagerProcessing_Form.h"

namespace BudgManagerProcessing_Form {

using namespace StdOrvane_Form;
using K = TControlKind;

// clang-format off
const TKeyRows& Rows()
{
    // Built on the first call and shared afterwards. The row for cbNewEstimateAccess is the only
    // one that sets its own flag reading; the other five use the default.
    static const TKeyRows rows = {
        TKeyRow{.name = "budgmanager.onlyfodirect", .control = "cbxOnlyFODirect", .kind = K::CheckBox,
                .caption = "Только прямого подчинения для ФО"},
        TKeyRow{.name = "budgmanager.onlymanagerdirect", .control = "cbxOnlyManagerDirect", .kind = K::CheckBox,
                .caption = "Только прямого подчинения для распорядителей"},
        TKeyRow{.name = "budgmanager.announcementcontrol", .control = "cbxAnnouncementControl", .kind = K::CheckBox,
                .caption = "Контроль суммы распзаявки по уведомлению"},
        TKeyRow{.name = "budgmanager.estimate.insert_with_full_access", .control = "cbNewEstimateAccess",
                .kind = K::CheckBox,
                .caption = "Автоматически давать полный доступ к новым нижестоящим бланкам расходов",
                .read = TFlagRead::Unless0},
        TKeyRow{.name = "budgmanager.disable.manreqorder.concur.estimates",
                .control = "cbxDisableManReqOrderConcurentEstimates", .kind = K::CheckBox,
                .caption = "Запретить одновременное включение в распорядительную заявку бюджетных и внебюджетных строк"},
        TKeyRow{.name = "budgmanager.exporder.autofill_backroutes", .control = "cbxAutofillBackroutes",
                .kind = K::CheckBox,
                .caption = "Автоматически заполнять блок по распорядителю в Справках по расходам, пришедших из транспорта"},
    };
    // clang-format on
    return rows;
}

// clang-format off
const TLayoutList& Layout()
{
    // The group takes in the two boxes up to End(), and the remaining four stand below it.
    static const TLayoutList layout = {
        Group("grpFinance", "Финансирование бюджетополучателей"),
        "cbxOnlyManagerDirect", "cbxOnlyFODirect",
        End(),
        "cbxAnnouncementControl", "cbNewEstimateAccess", "cbxDisableManReqOrderConcurentEstimates",
        "cbxAutofillBackroutes",
        Stretch(),
    };
    // clang-format on
    return layout;
}

} // namespace BudgManagerProcessing_Form

Tfrm_BudgManagerProcessingForm::Tfrm_BudgManagerProcessingForm(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    // The form is passed twice, as the first two arguments of BuildPage.
    StdOrvane_Form::BuildPage(
        this, this, BudgManagerProcessing_Form::Rows(), BudgManagerProcessing_Form::Layout(), Keys());
}
