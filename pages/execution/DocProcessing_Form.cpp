/*
 * Builds a page from a checkable option tree and a small table of journal keys, and moves both
 * between stored values and controls. The constructor makes the tree, the table's controls, the
 * option list and then the key order. SetProps fills the tree itself and leaves the journal keys
 * to the base form, while options are saved through the "options" hook. One option also switches a
 * check in a shared data module at once, and the destructor sets that check back to the stored
 * value.
 */
#include "pages/execution/DocProcessing_Form.h"

#include "pages/execution/ConstraintKeys.h"
#include "pages/execution/DocProcessing_Options.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/docprocconstraint.h"
#include "platform/domain/zeb2std_dm.h"
#include "platform/runtime/controls/zucontrols.h"

namespace DocProcessing_Form {

using namespace StdOrvane_Form;
using K = TControlKind;

namespace {
const char* const kJournalHint = "Если опция включена, то по Ctrl+F11 будет доступна история изменения документа";
}

// clang-format off
const TKeyRows& Rows()
{
    // Row order matters: the constructor walks these rows to build the load, save and names
    // orders. The control names must match those in Layout() and in the RequireComponent calls.
    static const TKeyRows rows = {
        TKeyRow{.name = "docjournal.log_external", .control = "cbxDocJournalExternal", .kind = K::CheckBox,
                .caption = "Сохранять внешние вызовы", .read = TFlagRead::Unless0, .hint = kJournalHint},
        TKeyRow{.name = "docjournal.log_internal", .control = "cbxDocJournalInternal", .kind = K::CheckBox,
                .caption = "Сохранять внутренние вызовы", .hint = kJournalHint},
        TKeyRow{.name = "docjournal.log_dispstatus", .control = "cbxDocJournalDispstatus", .kind = K::CheckBox,
                .caption = "Сохранять только вызовы, изменяющие статус документа", .hint = kJournalHint},
        TKeyRow{.name = "docjournal.autofill.account", .control = "cbxFillAccount", .kind = K::CheckBox,
                .caption = "Автоматически заполнять лицевой счет при выборе бланка расходов", .read = TFlagRead::IntIs1},
        TKeyRow{.name = "docjournal.controlAccount", .control = "cmbAccountControl", .kind = K::ComboBox,
                .caption = "Контроль соответствия ЛС в бланке расходов и расходных документах:",
                .converts = true, .items = {"Нет", "Предупреждающий", "Жесткий"}},
    };
    // clang-format on
    return rows;
}

// clang-format off
const TLayoutList& Layout()
{
    // The tree has no row in Rows(), so it is placed by the name the constructor gives it.
    static const TLayoutList layout = {
        PlaceControl("tvDocProcessing", 1),
        Group("grb_DocJournal", "Журнал обработки документов"),
        "cbxDocJournalExternal", "cbxDocJournalInternal", "cbxDocJournalDispstatus", "cbxFillAccount",
        "cmbAccountControl",
        End(),
    };
    // clang-format on
    return layout;
}

// Handed to the option list on each load, next to the stored values.
const QStringList& DefaultOnTexts()
{
    static const QStringList texts = {"budgmandate.finance_dependent.forbid_rollback", "exporder.orgaccount_check_type",
        "budgfinancing.skipaccept", "aubufundsrequest.existfunds.autoprocess", "backfinance.skip_sign", "fintype."};
    return texts;
}

} // namespace DocProcessing_Form

using namespace DocProcessing_Form;
using vcl::RequireComponent;

Tfrm_DocProcessing::Tfrm_DocProcessing(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    // Created and named before BuildPage, whose layout refers to it by name.
    tvDocProcessing = new Zutreeview::TZuTreeView(this);
    tvDocProcessing->SetName(QStringLiteral("tvDocProcessing"));
    tvDocProcessing->SetShowLines(false);
    tvDocProcessing->SetMultiSelect(true);
    tvDocProcessing->SetRightClickSelect(true);
    StdOrvane_Form::BuildPage(this, this, Rows(), Layout(), Keys());
    cbxDocJournalExternal = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxDocJournalExternal"));
    cbxDocJournalInternal = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxDocJournalInternal"));
    cbxDocJournalDispstatus = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxDocJournalDispstatus"));
    // Both boxes share one handler, because the third box depends on the two together.
    for (vcl::TCheckBox* box : {cbxDocJournalExternal, cbxDocJournalInternal})
        box->OnClick = [this](vcl::TObject* s) { cbxDocJournalClick(s); };
    tvDocProcessing->OnClickCheck = [this](vcl::TObject* s, vcl::TTreeNode* n) { tvDocProcessingClickCheck(s, n); };

    // The option tree: the page's table, the financing-type sub-options of four options
    // and one sub-option under an option the table does not hold (it goes last).
    FDocProcConstraintList
        = std::make_unique<Docprocconstraint::TDocProcConstraintList>(tvDocProcessing, OptionTable());
    // Sub-nodes are added before DeclareOptionKeys, which takes the list's names at that moment,
    // and before FullExpand, so that they are opened too.
    for (const char* key :
        {"budgorder.skiplimits", "budgorder.skipassign", "budgorder.skipplan", "budgorder.skip_checkpassed"})
        FDocProcConstraintList->AddFinTypeSubNodes(QString::fromLatin1(key));
    FDocProcConstraintList->AddCommonSubNode(QStringLiteral("increturn.autospawn"),
        {QStringLiteral("increturn.fill_pay_name"),
            QStringLiteral("Формировать наименование плательщика порожденного ПП")});
    tvDocProcessing->FullExpand();

    // The options come first; SetProps reads them (an absent option reads apart from an
    // empty one).
    Constraintkeys::DeclareOptionKeys(Keys(), *FDocProcConstraintList);
    // The hook name stands for the whole option group in the load and save orders.
    QStringList order = {QStringLiteral("options")};
    for (const auto& row : Rows())
        order << row.name;
    // The names order needs real keys, so mid(1) drops "options" and the option names take its
    // place, followed by the five journal keys.
    Keys().SetNamesOrder(FDocProcConstraintList->Names() + QStringList(order.mid(1)));
    Keys().SetLoadOrder(order);
    Keys().SetSaveOrder(order);
}

Tfrm_DocProcessing::~Tfrm_DocProcessing()
{
    // The "options" hook refers to this list, so the key table must not load or save after this
    // point.
    FDocProcConstraintList.reset();
    // What was never saved does not outlive the window: the check follows the stored
    // value again (the cache is refreshed after every save).
    Zeb2std_dm::ZEB2StdDM().SetCheckExistOrg(
        Sys_dm::SysDM().GetSysParamValue(Zeb2std_dm::CheckExistOrgParamName(), false, QString()) == QLatin1String("1"));
}

// Loads the tree first, then the journal keys through the base form, whose "options" hook leaves
// the tree alone.
void Tfrm_DocProcessing::SetProps(Zuutils::TStringValueList& values)
{
    FDocProcConstraintList->LoadFromList(values, DefaultOnTexts());
    // The journal keys, then the module's check, then the journal's enabling.
    TStdOrvaneForm::SetProps(values);
    // Only the exact text "1" turns the check on; any other text, an empty one included, turns it
    // off.
    Zeb2std_dm::ZEB2StdDM().SetCheckExistOrg(
        values.GetValue(Zeb2std_dm::CheckExistOrgParamName()) == QLatin1String("1"));
    // Brings the third box into line with the values just loaded; the handler ignores its sender,
    // so null is fine.
    cbxDocJournalClick(nullptr);
}

void Tfrm_DocProcessing::cbxDocJournalClick(vcl::TObject*)
{
    // With one of the two boxes on, the third keeps its tick and is enabled. With both off it is
    // cleared and disabled, and turning one on again does not bring the tick back.
    const bool any = cbxDocJournalExternal->Checked() || cbxDocJournalInternal->Checked();
    if (!any)
        cbxDocJournalDispstatus->SetChecked(false);
    cbxDocJournalDispstatus->SetEnabled(any);
}

void Tfrm_DocProcessing::tvDocProcessingClickCheck(vcl::TObject*, vcl::TTreeNode* Node)
{
    // A node may have no row, hence the null test; other options leave the shared module alone.
    const auto* row = Docprocconstraint::TDocProcConstraintList::RowOf(Node);
    if (!row || row->Key != Zeb2std_dm::CheckExistOrgParamName())
        return;
    // Takes effect at once, before any save, which is why the destructor has to restore the stored
    // state.
    Zeb2std_dm::ZEB2StdDM().SetCheckExistOrg(tvDocProcessing->GetChecked(Node));
    CMChanged(this);
}
