/*
 * Builds a settings page of several tabs and moves its values between stored keys and controls.
 * Plain settings come from a table of rows, while the grids over in-memory stores and the matching
 * tab are loaded and saved by hooks that the key table calls in a declared order. The key names
 * must be listed before a load, since that step also reads a flag some loaders depend on. Texts
 * remembered from the load are handed back at saving while their controls are unchanged.
 * Validation, saving and the checks on leaving a control work on the same snapshot of the matching
 * rows.
 */
#include "pages/exchange/AuBuParams_Form.h"

#include "pages/exchange/AuBuParams_Keys.h"

#include "platform/client/hostintf.h"
#include "platform/client/listframe.h"
#include "platform/client/refedit.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/budgconstraint.h"
#include "platform/domain/budgetcodeutils.h"
#include "platform/domain/client_dm.h"
#include "platform/domain/codemask.h"
#include "platform/domain/expense_dm.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/kernel/nerror.h"
#include "platform/runtime/zuutils.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

#include <QBoxLayout>
#include <QSet>

using namespace AuBuParams_Form;
using namespace StdOrvane_Form;
using Ndatastore::TNFieldType;

namespace {

const QString kLineExistsFsrDefault = QStringLiteral("2,4,5,6,7,8,9");
// Shown when nothing is stored or the expense control is off, and put back by
// edtExpenseFsrListChange when the edit is emptied.
const QString kExpenseFsrDefault = QStringLiteral("4");
const QString kGrantFsrDefault = QStringLiteral("4,5,6");

// A null value and an empty string both come back as empty text, so callers can't tell them apart.
QString ValueText(const TReferenceEdit* edit)
{
    const QVariant v = edit->Value();
    return v.isNull() ? QString() : v.toString();
}

// Empty text is set as a null value, not as an empty string, because edtBUDGETSChange and
// edtExpenseFsrListChange test Value().isNull() to see whether an edit is empty.
void SetValueText(TReferenceEdit* edit, const QString& text)
{
    edit->SetValue(text.isEmpty() ? QVariant() : QVariant(text));
}

// A drop-down list of the matching grid.
vcl::TComboBox* Combo(vcl::TLayout& lay, const QString& name, const QStringList& items)
{
    auto* c = lay.Add<vcl::TComboBox>(name);
    c->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    // The items travel as one text with a line each, so an item must not contain a line break.
    c->Items().SetText(items.join(QLatin1Char('\n')));
    return c;
}

// The control a grid of the page is in the page's tab order: Tab reaches the grid and
// leaves it (arrows walk the cells), and the window's keys work while it has the
// focus. Enter stays the grid's, so it never closes the window from a cell.
class TGridControl : public vcl::TWinControl {
public:
    TGridControl(vcl::TComponent* owner, Ndbgrid::TNDBGrid* grid) : vcl::TWinControl(owner, grid)
    {
        grid->setTabKeyNavigation(false);
        SetTabStop(true);
    }
    bool WantsKey(vcl::Word key, vcl::TShiftState) const override { return key == vcl::VK_RETURN; }
};

// A grid on a tab sheet, filling it.
Ndbgrid::TNDBGrid* SheetGrid(vcl::TComponent* owner, vcl::TLayout& sheet, const QString& name, Ndataset::TNDataSet& ds)
{
    auto* grid = new Ndbgrid::TNDBGrid();
    // Rows are not the user's to add or remove: the load methods create them, and the save methods
    // expect to find them again.
    grid->AllowedOperations = Ndbgrid::alopUpdate;
    grid->SetDataSet(&ds);
    auto* control = new TGridControl(owner, grid);
    control->SetName(name);
    sheet.Place(control, 1);
    return grid;
}

QStringList Keys012() { return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}; }

// Numbered(3) gives 0, 1, 2, so the stored value of a pick list entry is its index; for 0 the list
// is empty.
QStringList Numbered(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::number(i);
    return out;
}

} // namespace

// BuildGeneral has to come before BuildGrids, which attaches a dataset to the fr_fsrList frame
// created there. BuildGrids itself calls BuildMatching to get the tab order right, so the later
// call here finds the tab and returns at once.
TAuBuParamsForm::TAuBuParamsForm(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    SetName(QStringLiteral("AuBuParamsForm"));
    vcl::TLayout lay(this);
    pcMain = lay.Add<vcl::TPageControl>(QStringLiteral("pcMain"), {}, 1);
    BuildGeneral();
    BuildGrids();
    BuildMatching();
    DeclareKeys();
}

// Members are destroyed after this body and before the base class, so a grid still attached at
// that point could reach into a dataset that is gone. Detaching first breaks the link.
TAuBuParamsForm::~TAuBuParamsForm()
{
    if (fr_fsrList)
        fr_fsrList->SetDataSet(nullptr);
    if (Grid)
        Grid->SetDataSet(nullptr);
    if (Grid2)
        Grid2->SetDataSet(nullptr);
    if (GridCrDataRules)
        GridCrDataRules->SetDataSet(nullptr);
}

// For budget 7 the key is aubu.unclassified.rules.7. The name is built anew at each call, here and
// in MatchingKey(), so listing, loading and saving have to happen under the same current budget.
QString TAuBuParamsForm::UnclassifiedKey()
{
    return QStringLiteral("aubu.unclassified.rules.") + QString::number(Sys_dm::SysDM().CurrentBudgetID());
}

QString TAuBuParamsForm::MatchingKey()
{
    return QStringLiteral("aubu.matching_rules.") + QString::number(Sys_dm::SysDM().CurrentBudgetID());
}

QString TAuBuParamsForm::LevelKey(const QString& code) { return QStringLiteral("aubu.amount_control_level.") + code; }

// ---------------------------------------------------------------- building

void TAuBuParamsForm::BuildGeneral()
{
    tsMain = static_cast<vcl::TTabSheet*>(
        vcl::TLayout::Sheet(pcMain, QStringLiteral("tsMain"), QStringLiteral("Общие")).Container());
    // the KVFO list frame: the rows place it in the expense control's group
    fr_fsrList = new Tfr_ListFilter(this);
    fr_fsrList->SetName(QStringLiteral("fr_fsrList"));
    fr_fsrList->Handle()->setMinimumHeight(160);

    TCustomKeys custom;
    // With the advanced flag off the combo shows item 0 and is disabled whatever is stored; with
    // it on, a stored 2 selects item 2, and 1 is the fallback passed to ReadInt. The flag is read
    // in GetPropNames, so the names have to be asked for before this runs.
    custom[QStringLiteral("aubu.line_exists.control")]
        = {[this](const QString& v) {
               cbLineExistsControl->SetItemIndex(FAdvancedAuBuEnabled ? ReadInt(v, 1) : 0);
               cbLineExistsControl->SetEnabled(FAdvancedAuBuEnabled);
           },
            [this] { return QString::number(cbLineExistsControl->ItemIndex()); }};
    custom[QStringLiteral("aubu.line_exists.fsr_filter")]
        = {[this](const QString& v) {
               SetValueText(edtLineExistsFSRFilter, v.isEmpty() ? kLineExistsFsrDefault : v);
               edtLineExistsFSRFilter->SetEnabled(FAdvancedAuBuEnabled);
           },
            [this] { return ValueText(edtLineExistsFSRFilter); }};
    custom[FsrListKey()] = {[this](const QString& v) {
                                // The message is asked for after LoadFsrList because that call
                                // gives the keeper the state it reports on.
                                LoadFsrList(v);
                                ReportAfterLoad(FFsrListKeeper.Message());
                            },
        [this] { return SaveFsrList(); }};
    // A stored list counts only while the expense control is ticked: 4,5 loads as 4,5 with the box
    // on and as 4 with it off. The box must therefore be loaded first, which the load order
    // provides. The grant provision list below depends on its own box in the same way.
    custom[QStringLiteral("aubu.expense.fsr_list_general")]
        = {[this](const QString& v) {
               SetValueText(edtExpenseFsrList, !v.isEmpty() && cbxExpenseControl->Checked() ? v : kExpenseFsrDefault);
           },
            [this] { return ValueText(edtExpenseFsrList); }};
    custom[QStringLiteral("aubu.grantprovision.fsr_list")] = {
        [this](const QString& v) {
            SetValueText(edtGrantProvisionFSR, !v.isEmpty() && cbxAUBUGrantProvision->Checked() ? v : kGrantFsrDefault);
        },
        [this] { return ValueText(edtGrantProvisionFSR); }};
    // The stored 1 takes effect only together with the grant provision; otherwise the box is
    // cleared. ApplyGrantProvision follows so that the enabled state matches what has just been
    // loaded.
    custom[QStringLiteral("aubu.cashorderrest.control")]
        = {[this](const QString& v) {
               cbxCashOrderRestCheck->SetChecked(cbxAUBUGrantProvision->Checked() && v.trimmed() == QLatin1String("1"));
               ApplyGrantProvision();
           },
            [this] { return cbxCashOrderRestCheck->Checked() ? QStringLiteral("1") : QStringLiteral("0"); }};
    // The callbacks above refer to fields that are assigned below, so they can be handed over
    // here, but no load may run until the lookups are done.
    BuildPage(tsMain, this, GeneralRows(), GeneralLayout(), Keys(), custom);

    using vcl::RequireComponent;
    ScrollBox1 = RequireComponent<vcl::TScrollBox>(this, QStringLiteral("ScrollBox1"));
    cbxAutoprocess = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxAutoprocess"));
    edtFsrForceList = RequireComponent<TReferenceEdit>(this, QStringLiteral("edtFsrForceList"));
    cbLineExistsControl = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cbLineExistsControl"));
    edtLineExistsFSRFilter = RequireComponent<TReferenceEdit>(this, QStringLiteral("edtLineExistsFSRFilter"));
    gbUnclassified = RequireComponent<vcl::TGroupBox>(this, QStringLiteral("gbUnclassified"));
    edtUnclassifiedFSR = RequireComponent<TReferenceEdit>(this, QStringLiteral("edtUnclassifiedFSR"));
    edtUnclassifiedIndustryCode = RequireComponent<TReferenceEdit>(this, QStringLiteral("edtUnclassifiedIndustryCode"));
    edtUnclassifiedKesr = RequireComponent<TReferenceEdit>(this, QStringLiteral("edtUnclassifiedKesr"));
    cbxClearGUID = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxClearGUID"));
    cbNotEditSrcLines = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbNotEditSrcLines"));
    cmbChequeAuBuLsfo = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbChequeAuBuLsfo"));
    cbxNotNeedFillChequeAuBuLsfo
        = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxNotNeedFillChequeAuBuLsfo"));
    edtAuBuDocsCheckDate = RequireComponent<vcl::TComboBox>(this, QStringLiteral("edtAuBuDocsCheckDate"));
    cbxShowAuBuSpawnParamsForm = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxShowAuBuSpawnParamsForm"));
    cbxExpenseControl = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxExpenseControl"));
    edtExpenseFsrList = RequireComponent<TReferenceEdit>(this, QStringLiteral("edtExpenseFsrList"));
    ZuPanel1 = RequireComponent<vcl::TPanel>(this, QStringLiteral("ZuPanel1"));
    edtBUDGETS = RequireComponent<TReferenceEdit>(this, QStringLiteral("edtBUDGETS"));
    cbxAUBUGrantProvision = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxAUBUGrantProvision"));
    edtGrantProvisionFSR = RequireComponent<TReferenceEdit>(this, QStringLiteral("edtGrantProvisionFSR"));
    cbxCashOrderRestCheck = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxCashOrderRestCheck"));
    cbxForbidProcessingDocToIntegratedIndustryCode
        = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cbxForbidProcessingDocToIntegratedIndustryCode"));
    cbxForbidProcessingDocToIntegratedKesCode
        = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cbxForbidProcessingDocToIntegratedKesCode"));
    cmbNoFhdControl = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbNoFhdControl"));
    chkTFOEnabled = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkTFOEnabled"));
    cbxFillPayorderPayer = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxFillPayorderPayer"));
    cmbControlCrDirection = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbControlCrDirection"));
    cmbCheckRecIsInOrg = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbCheckRecIsInOrg"));
    cmbCheckPPIncludedIn198MultipleTimes
        = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbCheckPPIncludedIn198MultipleTimes"));

    // the two controls are shown, never edited, here; the cash order rest follows the
    // grant provision
    cbxExpenseControl->SetEnabled(false);
    cbxAUBUGrantProvision->SetEnabled(false);
    // This is the state before a load; ApplyGrantProvision enables the box later if the grant
    // provision is ticked.
    cbxCashOrderRestCheck->SetEnabled(false);
    ScrollBox1->OnMouseWheel = [this](vcl::TObject*, vcl::TShiftState, int delta, int, int, bool& handled) {
        ScrollBox1MouseWheel(delta);
        handled = true;
    };
    cmbChequeAuBuLsfo->OnChange = [this](vcl::TObject* s) { cmbChequeAuBuLsfoChange(s); };
    edtExpenseFsrList->OnChange = [this](vcl::TObject* s) { edtExpenseFsrListChange(s); };
    edtBUDGETS->OnChange = [this](vcl::TObject* s) { edtBUDGETSChange(s); };
}

void TAuBuParamsForm::BuildGrids()
{
    // control levels: the fields per financing source come with the client object
    str_Levels.AddFieldDef(QStringLiteral("ID"), TNFieldType::ftInteger);
    str_Levels.AddFieldDef(QStringLiteral("NAME"), TNFieldType::ftString, 255);
    str_Levels.SetKeyFields(QStringLiteral("ID"));
    // The str_ objects hold the rows, and the cds_ objects are the datasets the grids edit
    // through. Loading fills the store directly; saving reads the store after the dataset has
    // posted its edits.
    cds_Levels.SetDataStore(&str_Levels);
    vcl::TLayout levels = vcl::TLayout::Sheet(pcMain, QStringLiteral("tsBudgetControls"), QStringLiteral("Контроли"));
    tsBudgetControls = static_cast<vcl::TTabSheet*>(levels.Container());
    Grid = SheetGrid(this, levels, QStringLiteral("Grid"), cds_Levels);
    // Titles made in CreateLevelColumns contain a bar, as in КВФО|4, which this mode draws as a
    // shared heading above the code.
    Grid->UseMultiTitle = true;

    str_Conformity.AddFieldDef(QStringLiteral("ID"), TNFieldType::ftInteger);
    str_Conformity.AddFieldDef(QStringLiteral("NAME"), TNFieldType::ftString, 255);
    str_Conformity.AddFieldDef(QStringLiteral("VALUE"), TNFieldType::ftInteger);
    str_Conformity.SetKeyFields(QStringLiteral("ID"));
    cds_Conformity.SetDataStore(&str_Conformity);
    for (const QString& f : {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("VALUE")})
        cds_Conformity.AddField(f);
    vcl::TLayout conformity
        = vcl::TLayout::Sheet(pcMain, QStringLiteral("TabSheet1"), QStringLiteral("Контроль на правила соответствия"));
    TabSheet1 = static_cast<vcl::TTabSheet*>(conformity.Container());
    Grid2 = SheetGrid(this, conformity, QStringLiteral("Grid2"), cds_Conformity);
    Grid2->AddColumn(QStringLiteral("ID"), QStringLiteral("Номер класса ЭД"), 150).ReadOnly = true;
    Grid2->AddColumn(QStringLiteral("NAME"), QStringLiteral("Наименование документа"), 340).ReadOnly = true;
    {
        Ndbgrid::TNColumn& c = Grid2->AddColumn(QStringLiteral("VALUE"), QStringLiteral("Тип контроля"), 150);
        // The cell stores the key at the same position as the shown text, so the second entry of
        // the list is stored as 1.
        c.PickList = ControlLevelItems();
        c.KeyList = Keys012();
    }

    BuildMatching(); // the matching tab stands between the conformity and the classification tabs
    str_CrDataRules.AddFieldDef(QStringLiteral("ID"), TNFieldType::ftInteger);
    str_CrDataRules.AddFieldDef(QStringLiteral("NAME"), TNFieldType::ftString, 255);
    str_CrDataRules.AddFieldDef(QStringLiteral("CR_ANAL_KIND"), TNFieldType::ftInteger);
    str_CrDataRules.AddFieldDef(QStringLiteral("CR_DIRECTION"), TNFieldType::ftInteger);
    str_CrDataRules.SetKeyFields(QStringLiteral("ID"));
    cds_CrDataRules.SetDataStore(&str_CrDataRules);
    for (const QString& f :
        {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("CR_ANAL_KIND"), QStringLiteral("CR_DIRECTION")})
        cds_CrDataRules.AddField(f);
    vcl::TLayout cr = vcl::TLayout::Sheet(
        pcMain, QStringLiteral("tsCrDataRules"), QStringLiteral("Тип классификации и Направление операции"));
    tsCrDataRules = static_cast<vcl::TTabSheet*>(cr.Container());
    GridCrDataRules = SheetGrid(this, cr, QStringLiteral("GridCrDataRules"), cds_CrDataRules);
    GridCrDataRules->AddColumn(QStringLiteral("ID"), QStringLiteral("Номер класса ЭД"), 150).ReadOnly = true;
    GridCrDataRules->AddColumn(QStringLiteral("NAME"), QStringLiteral("Наименование документа"), 340).ReadOnly = true;
    {
        Ndbgrid::TNColumn& c
            = GridCrDataRules->AddColumn(QStringLiteral("CR_ANAL_KIND"), QStringLiteral("Тип классификации"), 150);
        c.PickList = AnalKindItems();
        // The keys are derived from the list's length, so an entry added at the end gets the next
        // number by itself; one inserted in the middle would shift the meaning of stored values.
        c.KeyList = Numbered(int(c.PickList.size()));
    }
    {
        Ndbgrid::TNColumn& c
            = GridCrDataRules->AddColumn(QStringLiteral("CR_DIRECTION"), QStringLiteral("Направление операции"), 180);
        c.PickList = DirectionItems();
        c.KeyList = Numbered(int(c.PickList.size()));
    }

    // the KVFO list
    str_FSRList.AddFieldDef(QStringLiteral("ID"), TNFieldType::ftLargeint);
    str_FSRList.AddFieldDef(QStringLiteral("FSR_LIST"), TNFieldType::ftString, 100);
    str_FSRList.AddFieldDef(QStringLiteral("UNCONTROLLED"), TNFieldType::ftInteger);
    str_FSRList.AddHeadField(QStringLiteral("RECORD_COUNT"), TNFieldType::ftInteger);
    str_FSRList.SetKeyFields(QStringLiteral("ID"));
    cds_FSRList_.SetDataStore(&str_FSRList);
    for (const QString& f : {QStringLiteral("ID"), QStringLiteral("FSR_LIST"), QStringLiteral("UNCONTROLLED")})
        cds_FSRList_.AddField(f);
    // BUDGET and CONTROL_DESC are calculated for display and are not part of the store, so they do
    // not reach the saved list.
    cds_FSRList_.AddField(QStringLiteral("BUDGET"), Ndataset::TFieldKind::fkCalculated, TNFieldType::ftString, 1000);
    cds_FSRList_.AddField(QStringLiteral("CONTROL_DESC"), Ndataset::TFieldKind::fkCalculated, TNFieldType::ftString, 3);
    cds_FSRList_.OnCalcFields = [](Ndataset::TNDataSet& ds) {
        const int64_t id = ds.FieldByName(QStringLiteral("ID")).AsLargeInt();
        QString caption;
        try {
            caption = Expense_dm::ExpenseDM().GetBudgetCaption(id);
        } catch (const vcl::Exception&) {
            caption = QString::number(id); // a server without budgets: the id
        }
        ds.FieldByName(QStringLiteral("BUDGET")).SetAsString(caption);
        ds.FieldByName(QStringLiteral("CONTROL_DESC"))
            .SetAsString(ControlDesc(ds.FieldByName(QStringLiteral("UNCONTROLLED")).AsString()));
    };
    // The edit is read at the time of filtering, so a new choice shows only once the filter is
    // evaluated again; ApplyBudgetFilter sees to that.
    cds_FSRList_.OnFilterRecord = [this](Ndataset::TNDataSet& ds, bool& accept) {
        accept = BudgetFilterAccepts(ds.FieldByName(QStringLiteral("ID")).AsLargeInt(), ValueText(edtBUDGETS));
    };
    cds_FSRList_.Open();
    fr_fsrList->SetDataSet(&cds_FSRList_);
    fr_fsrList->Grid()->AddColumn(QStringLiteral("FSR_LIST"), QStringLiteral("КВФО"), 75);
    fr_fsrList->Grid()->AddColumn(QStringLiteral("BUDGET"), QStringLiteral("Бюджет"), 450);
    fr_fsrList->Grid()->AddColumn(QStringLiteral("CONTROL_DESC"), QStringLiteral("Контроль"), 106);
    fr_fsrList->OnRestoreFilter = [this](vcl::TObject*) { ClearBudgetFilter(); };
}

void TAuBuParamsForm::BuildMatching()
{
    // Called from BuildGrids and again from the constructor; without this test the second call
    // would add a second tab and redirect the control arrays to it.
    if (tsMatchingRules)
        return;
    vcl::TLayout sheet = vcl::TLayout::Sheet(pcMain, QStringLiteral("tsMatchingRules"),
        QStringLiteral("Правила соответствия бюджетной строки КУ аналитической строке БУ/АУ"));
    tsMatchingRules = static_cast<vcl::TTabSheet*>(sheet.Container());
    vcl::TLayout grid = sheet.Grid();
    grid.Label(QStringLiteral("Координата\nбюджетной\nстроки КУ"));
    grid.Label(QStringLiteral("Координата\nаналитической\nстроки БУ/АУ"));
    grid.Label(QStringLiteral("Тип\nсоответствия"));
    grid.Label(QStringLiteral("Маска"));
    for (int row = 0; row < kMatchingRows; ++row) {
        const TMatchingRowDef& def = MatchingRows()[size_t(row)];
        grid.NextRow();
        grid.Label(def.Caption);
        cbAUBU_CODE[size_t(row)]
            = Combo(grid, QStringLiteral("cbAUBU_CODE_") + def.Name, MatchingCodeItems(def.KosguItem));
        cbAUBU_CODE[size_t(row)]->SetItemIndex(0);
        cbTYPE[size_t(row)] = Combo(grid, QStringLiteral("cbTYPE_") + def.Name, MatchingTypeItems());
        cbTYPE[size_t(row)]->SetItemIndex(0);
        // A row starts without a coordinate, so neither a type nor a mask can be entered;
        // ApplyCoordinateChoice and ApplyMatchingType lift this step by step.
        cbTYPE[size_t(row)]->SetEnabled(false);
        edMASK[size_t(row)] = grid.Add<Codemask::TCodeMask>(QStringLiteral("edMASK_") + def.Name, {}, 1);
        edMASK[size_t(row)]->SetEnabled(false);
        // The row number is captured by value because the handler outlives the loop; a reference
        // would dangle.
        cbAUBU_CODE[size_t(row)]->OnChange = [this, row](vcl::TObject*) { ApplyCoordinateChoice(row); };
        cbTYPE[size_t(row)]->OnChange = [this, row](vcl::TObject*) {
            // ApplyMatchingType throws if a mask is asked for with a coordinate outside its range;
            // caught here, the refusal ends in a message box and does not leave the handler.
            try {
                ApplyMatchingType(row);
            } catch (const vcl::Exception& e) {
                vcl::ErrorBox(e.Message());
            }
        };
        if (def.CodeExits) {
            // Code and type are checked with the same function; the last argument says which of
            // the two controls the focus belongs to if the check fails.
            cbAUBU_CODE[size_t(row)]->OnExit = [this, row](vcl::TObject*) {
                ExitCheck(row,
                    CheckKosguCodeLength(row, MatchingSettings()[size_t(row)], FreshCodeLength, TMatchingFocus::Code));
            };
            cbTYPE[size_t(row)]->OnExit = [this, row](vcl::TObject*) {
                ExitCheck(row,
                    CheckKosguCodeLength(row, MatchingSettings()[size_t(row)], FreshCodeLength, TMatchingFocus::Type));
            };
        }
        if (def.MaskExit)
            edMASK[size_t(row)]->OnExit = [this, row](vcl::TObject*) {
                ExitCheck(row, CheckBudgetMask(row, MatchingSettings()[size_t(row)], FreshCodeLength));
            };
    }
    grid.ColumnStretch(3, 1);
    sheet.Stretch();
    // Hidden until the matching hook has looked at the stored controls; DoValidate skips the tab's
    // checks while it stays hidden.
    tsMatchingRules->SetTabVisible(false);
}

// ---------------------------------------------------------------- keys

void TAuBuParamsForm::DeclareKeys()
{
    // Code between the rows' keys: the per-budget rule and the grids, whose names the
    // page lists itself, and the enabling after their boxes.
    TKeyTable& k = Keys();
    k.Hook(
        "unclassified",
        [this](const TLookup& values) {
            const TUnclassifiedRule rule = ReadUnclassifiedRule(values(UnclassifiedKey()));
            SetValueText(edtUnclassifiedFSR, rule.FsrId);
            SetValueText(edtUnclassifiedIndustryCode, rule.IndustryCodeId);
            SetValueText(edtUnclassifiedKesr, rule.KesrCode);
        },
        [this](const TStore& store) { store(UnclassifiedKey(), WriteUnclassifiedRule(UnclassifiedRule())); });
    // Saving covers one step more than loading: the matching rules are written here but read in
    // the matching hook, which also decides on the tab's visibility.
    k.Hook(
        "grids",
        [this](const TLookup& values) {
            LoadControlLevels(values);
            LoadConformityRules(values);
            LoadClassificationRules(values);
        },
        [this](const TStore& store) {
            SaveControlLevels(store);
            SaveConformityRules(store);
            SaveClassificationRules(store);
            SaveMatchingRules(store);
        });
    // The tab appears if at least one of the two stored controls is 1. The stored values are
    // consulted, not the boxes, so the result does not hang on when the boxes are loaded.
    k.Hook("matching", [this](const TLookup& values) {
        tsMatchingRules->SetTabVisible(
            values(QStringLiteral("aubu.grantprovision.control")).trimmed() == QLatin1String("1")
            || values(QStringLiteral("aubu.expense.control")).trimmed() == QLatin1String("1"));
        LoadMatchingRules(values);
    });
    // A stop for saving, with nothing to load. It stands ahead of the aubu.expense keys in the
    // save order, so when it throws these are not reached.
    k.Hook(
        "kvfoStop", [](const TLookup&) {},
        [this](const TStore&) {
            if (cbxExpenseControl->Checked() && ValueText(edtExpenseFsrList).trimmed().isEmpty())
                throw Nerror::ENError(QStringLiteral("Поле КВФО обязательное для заполнения"));
        });
    // Runs after the expense keys in the load order, once the box has the state that the enabling
    // follows.
    k.Hook("expenseEnable", [this](const TLookup&) { ApplyExpenseControl(); });
    // Must follow both cheque keys: with item 0 selected the handler clears
    // cbxNotNeedFillChequeAuBuLsfo, and loading that box afterwards could tick it again.
    k.Hook("cheque", [this](const TLookup&) { cmbChequeAuBuLsfoChange(nullptr); });

    // The names are the rows' order; loading and saving follow orders of their own.
    k.SetLoadOrder({"aubu.clarify_autoprocess", "aubu.clearGUID", "aubu.notEditSrcLines", "aubu.fsr_force_list",
        "aubu.checkdocdate", "aubu.tfo.enabled", "aubu.fill_payorder_payer_40116", "aubu.line_exists.control",
        "aubu.line_exists.fsr_filter", "aubu.expense.control", "aubu.expense.fsr_list_general", "aubu.expense.fsr_list",
        "expenseEnable", "aubu.grantprovision.control", "aubu.grantprovision.fsr_list", "aubu.cashorderrest.control",
        "unclassified", "aubu.forbid_processing_doc_to_integrated_industry_code",
        "aubu.forbid_processing_doc_to_integrated_kes_code", "fhd.struct_lines_date_control", "aubu.ControlCrDirection",
        "aubu.cheque_lsfo", "aubu.not_need_fill_cheque_lsfo", "aubu.show_aubu_spawn_params_form", "cheque",
        "aubu.rec_is_in_org_control", "aubu.check_PP_included_in_198_multipleTimes", "grids", "matching", "kvfoStop"});
    // Both orders name the same steps, rows and hooks alike, so a new key or hook belongs in each.
    // Hooks that act only on loading are listed here as well.
    k.SetSaveOrder({"aubu.clarify_autoprocess", "aubu.fsr_force_list", "aubu.line_exists.control",
        "aubu.line_exists.fsr_filter", "unclassified", "aubu.clearGUID", "aubu.notEditSrcLines", "aubu.cheque_lsfo",
        "aubu.not_need_fill_cheque_lsfo", "aubu.checkdocdate", "aubu.show_aubu_spawn_params_form", "grids", "matching",
        "kvfoStop", "aubu.expense.fsr_list_general", "aubu.expense.fsr_list", "aubu.expense.control",
        "aubu.grantprovision.control", "aubu.grantprovision.fsr_list", "aubu.cashorderrest.control",
        "aubu.forbid_processing_doc_to_integrated_industry_code", "aubu.forbid_processing_doc_to_integrated_kes_code",
        "fhd.struct_lines_date_control", "aubu.tfo.enabled", "aubu.fill_payorder_payer_40116",
        "aubu.ControlCrDirection", "aubu.rec_is_in_org_control", "aubu.check_PP_included_in_198_multipleTimes",
        "expenseEnable", "cheque"});
}

void TAuBuParamsForm::GetPropNames(vcl::TStrings& names)
{
    const QStringList fixed = Keys().Names();
    // The fixed names are split at positions 4 and 10 to let the computed keys in between. A row
    // inserted before position 10 moves the split, and with fewer than ten rows the loops would
    // index past the end.
    for (int i = 0; i < 4; ++i)
        names.Add(fixed[i]);
    // Read at this step because the line_exists loaders need the flag when the values arrive.
    // Anything but 1 counts as off.
    FAdvancedAuBuEnabled
        = Sys_dm::SysDM().GetSysParamValue(QStringLiteral("advancedAuBuEnabled"), false, QString()).trimmed()
        == QLatin1String("1");
    names.Add(UnclassifiedKey());
    for (int i = 4; i < 10; ++i)
        names.Add(fixed[i]);
    for (const QString& code : FFsrCodes)
        names.Add(LevelKey(code));
    for (const QString& cls : ConformityClasses())
        names.Add(ConformityKey(cls));
    names.Add(MatchingKey());
    for (const QString& cls : ClassificationClasses())
        names.Add(ClassificationKey(cls));
    for (int i = 10; i < fixed.size(); ++i)
        names.Add(fixed[i]);
}

void TAuBuParamsForm::InternalInit(IClientObject* aObj)
{
    // The source codes must be known before names are listed and values loaded, since GetPropNames
    // adds one key for each code and LoadControlLevels fills one column for each.
    CreateLevelColumns();
    fr_fsrList->SetFilterPanel(ZuPanel1);
    TStdOrvaneForm::InternalInit(aObj);
    fr_fsrList->Init(FsrListDocName(), aObj, QString(), {}, {}, QStringLiteral("ID"), {}, QStringLiteral("VERSION"), {},
        {}, {}, true);
    fr_fsrList->btn_User1->SetAction(fr_fsrList->ShowFilterPanel);
    fr_fsrList->btn_User1->SetVisible(true);
    fr_fsrList->btn_User2->SetAction(fr_fsrList->act_RestoreFilter);
    fr_fsrList->btn_User2->SetVisible(true);
}

// ---------------------------------------------------------------- control levels

void TAuBuParamsForm::CreateLevelColumns()
{
    // The fields may be added to the store once only; a repeated initialisation would otherwise
    // define the FSR_ fields twice.
    if (FLevelColumns)
        return;
    FLevelColumns = true;
    // If the dictionary can't be read, the page goes on without level columns: no level key is
    // listed, loaded or saved. The message is left for after the load. The flag is already set, so
    // a later initialisation of this form makes no second attempt.
    try {
        FFsrCodes = Client_dm::TClientDM::GetFinSourceCodes();
    } catch (const vcl::Exception& e) {
        FFsrCodes.clear();
        ReportAfterLoad(QStringLiteral("Не удалось прочитать справочник КВФО: ") + e.Message());
    }
    cds_Levels.Close();
    // Code 4 becomes the field FSR_4. One character is enough, as the column's keys are 0, 1 and
    // 2.
    for (const QString& code : FFsrCodes)
        str_Levels.AddFieldDef(QStringLiteral("FSR_") + code, TNFieldType::ftString, 1);
    // This adds ID and NAME as well, which is why BuildGrids declares no dataset fields for the
    // levels.
    for (const Ndatastore::TNFieldDef& def : str_Levels.FieldDefs())
        cds_Levels.AddField(def.Name);
    Grid->ClearColumns();
    {
        Ndbgrid::TNColumn& c = Grid->AddColumn(QStringLiteral("ID"), QStringLiteral("№"), 22);
        c.ReadOnly = true;
        c.Alignment = Qt::AlignCenter;
    }
    Grid->AddColumn(QStringLiteral("NAME"), QStringLiteral("Наименование контроля"), 182).ReadOnly = true;
    for (const QString& code : FFsrCodes) {
        Ndbgrid::TNColumn& c = Grid->AddColumn(QStringLiteral("FSR_") + code, QStringLiteral("КВФО|") + code, 100);
        c.Alignment = Qt::AlignCenter;
        c.PickList = ControlLevelItems();
        c.KeyList = Keys012();
    }
    Grid->LayoutChanged();
}

void TAuBuParamsForm::LoadControlLevels(const TLookup& values)
{
    cds_Levels.Close();
    const auto& table = Budgconstraint::AuBuBudgConstraints();
    str_Levels.BeginUpdate();
    str_Levels.Clear();
    for (const auto& row : table)
        str_Levels.AddRow({QStringLiteral("ID"), QStringLiteral("NAME")}, {row.ID, row.Caption});
    // Each stored list is one column: its item r belongs to row r of the constraint table.
    // ReadLevelList gets the table's size, and the loop relies on at least that many items coming
    // back. An empty item leaves the cell null.
    for (const QString& code : FFsrCodes) {
        const QStringList cells = ReadLevelList(values(LevelKey(code)), int(table.size()));
        for (int r = 0; r < int(table.size()); ++r)
            if (!cells[r].isEmpty())
                str_Levels.SetValue(r, QStringLiteral("FSR_") + code, cells[r]);
    }
    str_Levels.EndUpdate();
    cds_Levels.Open();
    // A list of the older form (29 items) is converted at the next save; any other list
    // is saved again as stored while its column is left alone.
    for (const QString& code : FFsrCodes) {
        const QString stored = values(LevelKey(code));
        // The second argument is the list as the freshly loaded column would write it. It marks
        // the unedited state for Saved, so it must be taken after the cells are set.
        FKept[LevelKey(code)].Loaded(IsOldLevelList(stored) ? QString() : stored, LevelListText(code));
    }
}

QString TAuBuParamsForm::LevelListText(const QString& code) const
{
    // The column is found once for all its rows.
    const int field = str_Levels.GetFieldIndex(QStringLiteral("FSR_") + code);
    // Items follow the store's rows, not the order shown in the grid, so item r matches constraint
    // r again on the next load.
    QStringList cells;
    cells.reserve(str_Levels.GetRecordCount());
    for (int r = 0; r < str_Levels.GetRecordCount(); ++r)
        cells << (field < 0 ? LevelCell(r, code) : str_Levels.GetFieldText(r, field));
    return WriteLevelList(cells);
}

QString TAuBuParamsForm::LevelCell(int row, const QString& code) const
{
    return str_Levels.GetFieldText(row, QStringLiteral("FSR_") + code);
}

void TAuBuParamsForm::SetLevelCell(int row, const QString& code, const QString& level)
{
    str_Levels.SetValue(row, QStringLiteral("FSR_") + code, level.isEmpty() ? QVariant() : QVariant(level));
}

void TAuBuParamsForm::SaveControlLevels(const TStore& store)
{
    // The cell being edited goes to the dataset first, and then CheckBrowseMode posts the row to
    // the store. Without both, the last edit could be missing from the saved lists; the other two
    // grids are saved the same way.
    Grid->PostPending();
    if (cds_Levels.Active())
        cds_Levels.CheckBrowseMode();
    // every row of the store must be one of the grid's
    QSet<int64_t> shown;
    for (int i = 0; i < cds_Levels.RecordCount(); ++i)
        shown.insert(str_Levels.GetValue(cds_Levels.StoreRowAt(i), QStringLiteral("ID")).toLongLong());
    // Rows are matched by ID through StoreRowAt, so the order of the grid does not matter. With no
    // source codes there is nothing to save and the check is skipped.
    for (int r = 0; r < str_Levels.GetRecordCount() && !FFsrCodes.isEmpty(); ++r)
        if (!shown.contains(str_Levels.GetValue(r, QStringLiteral("ID")).toLongLong()))
            throw Nerror::ENError(QStringLiteral("Данные в таблице не соответствуют DataStore"));
    for (const QString& code : FFsrCodes)
        store(LevelKey(code), FKept.value(LevelKey(code)).Saved(LevelListText(code)));
}

// ---------------------------------------------------------------- conformity, classification

void TAuBuParamsForm::LoadConformityRules(const TLookup& values)
{
    cds_Conformity.Close();
    str_Conformity.BeginUpdate();
    str_Conformity.Clear();
    // The class becomes an integer ID, and saving builds the key from that number again, so the
    // class text must be a plain number without leading zeros: 017 would come back as 17.
    for (const QString& cls : ConformityClasses())
        str_Conformity.AddRow({QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("VALUE")},
            {cls.toInt(), Sys_dm::SysDM().GetClassNameFromDocClassID(cls.toLongLong(), true),
                ReadConformityLevel(values(ConformityKey(cls)))});
    str_Conformity.EndUpdate();
    cds_Conformity.Open();
}

void TAuBuParamsForm::SaveConformityRules(const TStore& store)
{
    Grid2->PostPending();
    if (cds_Conformity.Active())
        cds_Conformity.CheckBrowseMode();
    // The rows are read from the store, and a cleared VALUE is saved as 0, since toInt() of a null
    // variant is 0.
    for (int r = 0; r < str_Conformity.GetRecordCount(); ++r)
        store(ConformityKey(str_Conformity.GetFieldText(r, QStringLiteral("ID"))),
            QString::number(str_Conformity.GetValue(r, QStringLiteral("VALUE")).toInt()));
}

void TAuBuParamsForm::LoadClassificationRules(const TLookup& values)
{
    cds_CrDataRules.Close();
    str_CrDataRules.BeginUpdate();
    str_CrDataRules.Clear();
    for (const QString& cls : ClassificationClasses()) {
        // One stored text yields both numbers, and WriteClassification puts them back into one on
        // saving.
        const auto [kind, direction] = ReadClassification(values(ClassificationKey(cls)), cls.toInt());
        str_CrDataRules.AddRow({QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("CR_ANAL_KIND"),
                                   QStringLiteral("CR_DIRECTION")},
            {cls.toInt(), Sys_dm::SysDM().GetClassNameFromDocClassID(cls.toLongLong(), true), kind, direction});
    }
    str_CrDataRules.EndUpdate();
    cds_CrDataRules.Open();
}

void TAuBuParamsForm::SaveClassificationRules(const TStore& store)
{
    GridCrDataRules->PostPending();
    if (cds_CrDataRules.Active())
        cds_CrDataRules.CheckBrowseMode();
    for (int r = 0; r < str_CrDataRules.GetRecordCount(); ++r)
        store(ClassificationKey(str_CrDataRules.GetFieldText(r, QStringLiteral("ID"))),
            WriteClassification(str_CrDataRules.GetValue(r, QStringLiteral("CR_ANAL_KIND")).toInt(),
                str_CrDataRules.GetValue(r, QStringLiteral("CR_DIRECTION")).toInt()));
}

// ---------------------------------------------------------------- the KVFO list

void TAuBuParamsForm::LoadFsrList(const QString& stored)
{
    str_FSRList.Clear();
    // RulesFromXML reads from a list of named values, so the single stored text is wrapped under
    // its key.
    Zuutils::TStringValueList values;
    values.SetValue(FsrListKey(), stored);
    const auto load = BaseStdRuleList_Form::RulesFromXML(values, str_FSRList, FsrListKey());
    FFsrListKeeper.Loaded(FsrListKey(), stored, load, load.unreadable ? SaveFsrList() : QString());
}

QString TAuBuParamsForm::SaveFsrList() const
{
    Zuutils::TStringValueList values;
    // The rows are taken from the store and not from the dataset, so a budget filter in force does
    // not drop rows from the saved list. The keeper then decides on the text that is returned.
    BaseStdRuleList_Form::RulesToXML(values, str_FSRList, FsrListKey());
    return FFsrListKeeper.Saved(values.GetValue(FsrListKey()));
}

void TAuBuParamsForm::edtBUDGETSChange(vcl::TObject*)
{
    // A caption without a value, such as text typed but not resolved, still leads to filtering,
    // then with an empty budget text.
    if (edtBUDGETS->Caption().trimmed().isEmpty() && edtBUDGETS->Value().isNull())
        ClearBudgetFilter();
    else
        ApplyBudgetFilter();
}

void TAuBuParamsForm::ClearBudgetFilter()
{
    cds_FSRList_.SetFiltered(false);
    // The test keeps this from going round in circles: a change event raised by Clear() would lead
    // back here through edtBUDGETSChange, by then with a null value.
    if (!edtBUDGETS->Value().isNull())
        edtBUDGETS->Clear();
}

void TAuBuParamsForm::ApplyBudgetFilter()
{
    // Switching off and on again makes the dataset apply OnFilterRecord anew; setting true on a
    // filter already in force could leave the old selection.
    cds_FSRList_.SetFiltered(false);
    cds_FSRList_.SetFiltered(true);
}

void TAuBuParamsForm::NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled)
{
    // The list hears only its document's confirmation (the frame takes no other event),
    // without asking the sender of every page's edit (event 9) for its name.
    if (eventNo == evChildConfirmed && sender
        && Hostintf::GetName(sender).compare(FsrListDocName(), Qt::CaseInsensitive) == 0)
        fr_fsrList->NotifyEvent(sender, eventNo, params, handled);
}

// ---------------------------------------------------------------- general rules

void TAuBuParamsForm::ApplyExpenseControl()
{
    edtExpenseFsrList->SetReadOnly(!cbxExpenseControl->Checked());
    fr_fsrList->SetEnabled(cbxExpenseControl->Checked());
}

void TAuBuParamsForm::ApplyGrantProvision()
{
    edtGrantProvisionFSR->SetReadOnly(!cbxAUBUGrantProvision->Checked());
    cbxCashOrderRestCheck->SetEnabled(cbxAUBUGrantProvision->Checked());
}

void TAuBuParamsForm::cmbChequeAuBuLsfoChange(vcl::TObject*)
{
    // Leaving item 0 enables the box again but does not restore its tick. No selection (-1) is
    // treated like the other items and leaves the box enabled.
    if (cmbChequeAuBuLsfo->ItemIndex() == 0) {
        cbxNotNeedFillChequeAuBuLsfo->SetChecked(false);
        cbxNotNeedFillChequeAuBuLsfo->SetEnabled(false);
    } else {
        cbxNotNeedFillChequeAuBuLsfo->SetEnabled(true);
    }
}

void TAuBuParamsForm::edtExpenseFsrListChange(vcl::TObject*)
{
    // Setting the default may raise the change event again; by then the value is not null, so the
    // handler stops there.
    if (edtExpenseFsrList->Caption().trimmed().isEmpty() && edtExpenseFsrList->Value().isNull())
        SetValueText(edtExpenseFsrList, kExpenseFsrDefault);
}

void TAuBuParamsForm::ScrollBox1MouseWheel(int wheelDelta)
{
    // A positive delta means the wheel turned away from the user, which scrolls up: position 300
    // and delta 120 give 180, delta -120 gives 420.
    ScrollBox1->VertScrollBar().SetPosition(ScrollBox1->VertScrollBar().Position() - wheelDelta);
}

TUnclassifiedRule TAuBuParamsForm::UnclassifiedRule() const
{
    // The values are given by position: KESR code, industry code, financing source. All three are
    // strings, so a changed member order in TUnclassifiedRule would swap them without a compile
    // error.
    return {ValueText(edtUnclassifiedKesr).trimmed(), ValueText(edtUnclassifiedIndustryCode).trimmed(),
        ValueText(edtUnclassifiedFSR).trimmed()};
}

// ---------------------------------------------------------------- matching rules

TMatchingSettings TAuBuParamsForm::MatchingSettings() const
{
    TMatchingSettings s;
    for (int row = 0; row < kMatchingRows; ++row)
        s[size_t(row)]
            = {cbAUBU_CODE[size_t(row)]->ItemIndex(), cbTYPE[size_t(row)]->ItemIndex(), edMASK[size_t(row)]->Caption()};
    return s;
}

void TAuBuParamsForm::ApplyCoordinateChoice(int row)
{
    vcl::TComboBox* type = cbTYPE[size_t(row)];
    if (cbAUBU_CODE[size_t(row)]->ItemIndex() == mcNone) {
        type->SetItemIndex(mtNone);
        type->SetEnabled(false);
    } else {
        type->SetEnabled(true);
    }
    // Called in both cases: without a coordinate it clears the mask, and after a change of
    // coordinate a row of type mtMask needs the new classifier's code mask and length.
    ApplyMatchingType(row);
}

void TAuBuParamsForm::ApplyMatchingType(int row)
{
    Codemask::TCodeMask* edit = edMASK[size_t(row)];
    const int code = cbAUBU_CODE[size_t(row)]->ItemIndex();
    const int type = cbTYPE[size_t(row)]->ItemIndex();
    edit->SetEnabled(type == mtMask);
    // The text is put aside, both masks are removed, and the new ones are in place before the text
    // returns, so it does not meet the mask of the former classifier. For types other than mtMask
    // the text stays cleared.
    const QString remembered = edit->Caption();
    edit->SetCodeMask(QString());
    edit->SetEditMask(QString());
    edit->SetCaption(QString());
    if (type != mtMask)
        return;
    if (code < mcIndustry || code > mcKosgu)
        throw Nerror::ENError(QStringLiteral("Несуществующая координата аналитической строки БУ/АУ"));
    const int length = MaskEditLength(code, FreshCodeLength);
    edit->SetCodeMask(Budgetcodeutils::GetCodeMask(CoordinateClassifier(code)));
    edit->SetEditMask(MatchingEditMask(length));
    edit->SetCaption(remembered);
}

void TAuBuParamsForm::LoadMatchingRow(int row, const TMatchingSetting& setting)
{
    cbAUBU_CODE[size_t(row)]->SetItemIndex(setting.Code);
    cbTYPE[size_t(row)]->SetItemIndex(setting.Type);
    cbTYPE[size_t(row)]->SetEnabled(setting.Code != mcNone);
    if (setting.Code != mcNone)
        ApplyMatchingType(row); // the code is one of the combo's items: no refusal
    // Set last, because ApplyMatchingType either clears the text or carries over the one from
    // before this load.
    edMASK[size_t(row)]->SetCaption(setting.Mask);
}

void TAuBuParamsForm::LoadMatchingRules(const TLookup& values)
{
    const QString stored = values(MatchingKey());
    const auto rows = ReadMatchingRules(stored);
    for (int row = 0; row < kMatchingRows; ++row) {
        // every load starts from the form's state
        LoadMatchingRow(row, rows[size_t(row)].value_or(TMatchingSetting{}));
        // LoadMatchingRow does not touch the mask's enabled state for a row without a coordinate,
        // so it is switched off here.
        if (!rows[size_t(row)]) {
            cbTYPE[size_t(row)]->SetEnabled(false);
            edMASK[size_t(row)]->SetEnabled(false);
        }
    }
    // Taken once the rows are set, so that the text describes the untouched controls;
    // SaveMatchingRules then gives the stored text back unless something was changed.
    FKept[MatchingKey()].Loaded(stored, MakeMatchingElement());
}

QString TAuBuParamsForm::MakeMatchingElement() const { return WriteMatchingRules(MatchingSettings()); }

void TAuBuParamsForm::SaveMatchingRules(const TStore& store)
{
    store(MatchingKey(), FKept.value(MatchingKey()).Saved(MakeMatchingElement()));
}

void TAuBuParamsForm::FocusFailure(const TMatchingError& error)
{
    if (error.Row < 0 || error.Row >= kMatchingRows)
        return;
    if (tsMatchingRules->TabVisible())
        pcMain->SetActivePage(tsMatchingRules);
    vcl::TWinControl* control = error.Focus == TMatchingFocus::Mask
        ? static_cast<vcl::TWinControl*>(edMASK[size_t(error.Row)])
        : error.Focus == TMatchingFocus::Type ? static_cast<vcl::TWinControl*>(cbTYPE[size_t(error.Row)])
                                              : static_cast<vcl::TWinControl*>(cbAUBU_CODE[size_t(error.Row)]);
    // A disabled control is passed over, for instance the mask of a row whose type is not mtMask.
    if (control->CanFocus())
        control->SetFocus();
}

void TAuBuParamsForm::ExitCheck(int, TMatchingResult result)
{
    if (!result)
        return;
    // The focus goes back before the box opens, so the user finds the control in question when it
    // closes.
    FocusFailure(*result);
    vcl::ErrorBox(result->Message);
}

void TAuBuParamsForm::ValidateMatchingRules()
{
    // one fresh read of the code kinds serves every check of this validation
    bool fresh = false;
    // The first length asked for goes through FreshCodeLength; later ones take the code mask as it
    // then stands. The flag is captured by reference, so the function must not be kept beyond this
    // call.
    const TCodeLength length = [&fresh](const QString& classifier) {
        if (!fresh) {
            fresh = true;
            return FreshCodeLength(classifier);
        }
        return Budgetcodeutils::GetMaskLength(Budgetcodeutils::GetCodeMask(classifier));
    };
    // The qualified name picks the free function; unqualified, the call would find this method.
    if (const TMatchingResult r = AuBuParams_Form::ValidateMatchingRules(MatchingSettings(), length)) {
        FocusFailure(*r);
        throw Nerror::ENError(r->Message);
    }
}

bool TAuBuParamsForm::DoValidate(QString& msg)
{
    if (!TStdOrvaneForm::DoValidate(msg))
        return false;
    // hidden, the tab's controls can be neither reached nor corrected
    if (tsMatchingRules->TabVisible())
        ValidateMatchingRules();
    // The matching check reports by exception, this one by text: an empty message means the rule
    // is accepted.
    msg = CheckUnclassifiedRule(UnclassifiedRule());
    return msg.isEmpty();
}
