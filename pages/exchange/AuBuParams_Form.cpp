#include "pages/exchange/AuBuParams_Form.h"

#include "pages/base/keybind.h"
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
const QString kExpenseFsrDefault = QStringLiteral("4");
const QString kGrantFsrDefault = QStringLiteral("4,5,6");

QString ValueText(const TReferenceEdit* edit)
{
    const QVariant v = edit->Value();
    return v.isNull() ? QString() : v.toString();
}

void SetValueText(TReferenceEdit* edit, const QString& text)
{
    edit->SetValue(text.isEmpty() ? QVariant() : QVariant(text));
}

vcl::TComboBox* Combo(vcl::TLayout& lay, const QString& name, const QString& caption, const QStringList& items,
    vcl::TLabelPos pos = vcl::TLabelPos::Above)
{
    vcl::TComboBox* c = nullptr;
    if (caption.isEmpty()) {
        c = lay.Add<vcl::TComboBox>(name);
    } else {
        // long captions break into lines rather than widen the page
        c = new vcl::TComboBox(lay.Owner());
        c->SetName(name);
        lay.PlaceLabeled(c, caption, pos, 1, pos == vcl::TLabelPos::Above);
    }
    c->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    c->Items().SetText(items.join(QLatin1Char('\n')));
    return c;
}

TReferenceEdit* FsrEdit(vcl::TLayout& lay, const QString& name, const QString& caption, bool multi = true,
    vcl::TLabelPos pos = vcl::TLabelPos::Left)
{
    auto* e = lay.Labeled<TReferenceEdit>(name, caption, pos);
    e->SetReference(QStringLiteral("FINSOURCE"), QStringLiteral("ID"), QStringLiteral("CODE"));
    if (multi)
        e->SetRefParams(QStringLiteral("MULTISELECT=1"));
    return e;
}

// A grid on a tab sheet, filling it.
Ndbgrid::TNDBGrid* SheetGrid(vcl::TLayout& sheet, Ndataset::TNDataSet& ds)
{
    auto* grid = new Ndbgrid::TNDBGrid(sheet.Container()->ClientWidget());
    grid->AllowedOperations = Ndbgrid::alopUpdate;
    grid->SetDataSet(&ds);
    static_cast<QBoxLayout*>(sheet.QtLayout())->addWidget(grid, 1);
    return grid;
}

QStringList Keys012() { return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}; }

QStringList Numbered(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::number(i);
    return out;
}

} // namespace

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
    vcl::TLayout sheet = vcl::TLayout::Sheet(pcMain, QStringLiteral("tsMain"), QStringLiteral("Общие"));
    tsMain = static_cast<vcl::TTabSheet*>(sheet.Container());
    vcl::TLayout lay = sheet.ScrollBox(QStringLiteral("ScrollBox1"));
    ScrollBox1 = static_cast<vcl::TScrollBox*>(lay.Container());
    ScrollBox1->OnMouseWheel = [this](vcl::TObject*, vcl::TShiftState, int delta, int, int, bool& handled) {
        ScrollBox1MouseWheel(delta);
        handled = true;
    };
    const QStringList levels = ControlLevelItems();

    cbxAutoprocess = lay.Add<vcl::TCheckBox>(QStringLiteral("cbxAutoprocess"),
        QStringLiteral("Автоматически обрабатывать Справки-уведомления об уточнении операций БУ/АУ"));
    edtFsrForceList = FsrEdit(lay, QStringLiteral("edtFsrForceList"),
        QStringLiteral("Дополнительный перечень КВФО для которого проверяется заполнение  кода субсидии"), true,
        vcl::TLabelPos::Above);
    {
        vcl::TLayout g = lay.Group(QStringLiteral("gbLineExists"),
            QStringLiteral("Контроль наличия строки БУ/АУ в Показателях поступлений и выплат плана ФХД:"));
        cbLineExistsControl
            = Combo(g, QStringLiteral("cbLineExistsControl"), QStringLiteral("Тип:"), levels, vcl::TLabelPos::Left);
        edtLineExistsFSRFilter = FsrEdit(g, QStringLiteral("edtLineExistsFSRFilter"), QStringLiteral("Для КВФО:"));
    }
    {
        vcl::TLayout g = lay.Group(QStringLiteral("gbUnclassified"), QStringLiteral("Невыясненные поступления"));
        gbUnclassified = static_cast<vcl::TGroupBox*>(g.Container());
        edtUnclassifiedFSR = FsrEdit(g, QStringLiteral("edtUnclassifiedFSR"), QStringLiteral("КВФО:"), false);
        edtUnclassifiedIndustryCode = g.Labeled<TReferenceEdit>(
            QStringLiteral("edtUnclassifiedIndustryCode"), QStringLiteral("Отраслевой код:"));
        edtUnclassifiedIndustryCode->SetReference(
            QStringLiteral("INDUSTRYCODE"), QStringLiteral("ID"), QStringLiteral("CODE"));
        edtUnclassifiedIndustryCode->SetMaxLength(17);
        edtUnclassifiedKesr
            = g.Labeled<TReferenceEdit>(QStringLiteral("edtUnclassifiedKesr"), QStringLiteral("КОСГУ:"));
        edtUnclassifiedKesr->SetReference(QStringLiteral("KES"), QStringLiteral("CODE"), QStringLiteral("CODE"));
    }
    cbxClearGUID = lay.Add<vcl::TCheckBox>(QStringLiteral("cbxClearGUID"),
        QStringLiteral("Не заполнять GUID в уточняемой строке ЭД Справка-уведомление об уточнении операций БУ/АУ"));
    cbNotEditSrcLines = lay.Add<vcl::TCheckBox>(QStringLiteral("cbNotEditSrcLines"),
        QStringLiteral("Запрещать редактировать уточняемые строки ЭД Справка-Уведомление об уточнении операций БУ/АУ, "
                       "созданные на основании Платежных документов"));
    cmbChequeAuBuLsfo = Combo(lay, QStringLiteral("cmbChequeAuBuLsfo"),
        QStringLiteral("Указание данных чека в Заявках БУ/АУ на получение наличных денег по ЛСФО"),
        {QStringLiteral("При вводе заявки"), QStringLiteral("При выдаче чека")});
    cmbChequeAuBuLsfo->OnChange = [this](vcl::TObject* s) { cmbChequeAuBuLsfoChange(s); };
    cbxNotNeedFillChequeAuBuLsfo = lay.Add<vcl::TCheckBox>(QStringLiteral("cbxNotNeedFillChequeAuBuLsfo"),
        QStringLiteral("Не требовать заполнения данных чека при вводе БУ/АУ на получение наличных денег по ЛСФО"));
    edtAuBuDocsCheckDate
        = Combo(lay, QStringLiteral("edtAuBuDocsCheckDate"), QStringLiteral("В ЭД БУ/АУ дата документа должна быть:"),
            {QStringLiteral("Не контролируема"), QStringLiteral("Меньше или равна Дате регистрации"),
                QStringLiteral("Равна Дате регистрации")});
    cbxShowAuBuSpawnParamsForm = lay.Add<vcl::TCheckBox>(QStringLiteral("cbxShowAuBuSpawnParamsForm"),
        QStringLiteral("Отображать окно аналитической классификации при формировании распоряжения на зачисление "
                       "средств на л/с"));
    {
        vcl::TLayout g = lay.Group(QStringLiteral("gbExpenseControl"), QString());
        cbxExpenseControl = g.Add<vcl::TCheckBox>(
            QStringLiteral("cbxExpenseControl"), QStringLiteral("Осуществлять контроль расходов учреждений"));
        cbxExpenseControl->SetEnabled(false);
        edtExpenseFsrList = FsrEdit(g, QStringLiteral("edtExpenseFsrList"), QStringLiteral("по КВФО:"));
        edtExpenseFsrList->SetRefParams(QStringLiteral("MULTISELECT=1,ID_LIST=4,5,6"));
        edtExpenseFsrList->OnChange = [this](vcl::TObject* s) { edtExpenseFsrListChange(s); };
        fr_fsrList = new Tfr_ListFilter(this);
        fr_fsrList->SetName(QStringLiteral("fr_fsrList"));
        fr_fsrList->Handle()->setMinimumHeight(160);
        g.Place(fr_fsrList, 1);
        vcl::TLayout panel = g.Panel(QStringLiteral("ZuPanel1"));
        ZuPanel1 = static_cast<vcl::TPanel*>(panel.Container());
        edtBUDGETS = panel.Labeled<TReferenceEdit>(QStringLiteral("edtBUDGETS"), QStringLiteral("Бюджет"));
        edtBUDGETS->SetReference(QStringLiteral("BUDGET"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
        edtBUDGETS->SetRefParams(QStringLiteral("MULTISELECT=1"));
        edtBUDGETS->OnChange = [this](vcl::TObject* s) { edtBUDGETSChange(s); };
    }
    {
        vcl::TLayout g = lay.Group(QStringLiteral("gbGrantProvision"), QString());
        cbxAUBUGrantProvision = g.Add<vcl::TCheckBox>(QStringLiteral("cbxAUBUGrantProvision"),
            QStringLiteral("Планирование расходов бюджета по обеспечению БУ/АУ средствами субсидий"));
        cbxAUBUGrantProvision->SetEnabled(false);
        edtGrantProvisionFSR = FsrEdit(g, QStringLiteral("edtGrantProvisionFSR"), QStringLiteral("по КВФО:"));
        cbxCashOrderRestCheck = g.Add<vcl::TCheckBox>(QStringLiteral("cbxCashOrderRestCheck"),
            QStringLiteral("Контроль остатка нераспределенных кассовых заявок нарастающим итогом"));
        cbxCashOrderRestCheck->SetEnabled(false);
    }
    cbxForbidProcessingDocToIntegratedIndustryCode
        = Combo(lay, QStringLiteral("cbxForbidProcessingDocToIntegratedIndustryCode"),
            QStringLiteral("Запрещать обработку документа АУ/БУ с укрупненным отраслевым кодом:"), levels);
    cbxForbidProcessingDocToIntegratedKesCode = Combo(lay, QStringLiteral("cbxForbidProcessingDocToIntegratedKesCode"),
        QStringLiteral("Запрещать обработку документа АУ/БУ с укрупненным КОСГУ:"), levels);
    cmbNoFhdControl = Combo(lay, QStringLiteral("cmbNoFhdControl"),
        QStringLiteral("Контролировать соответствие даты закрытия строки Плана ФХД строке Структуры "
                       "плана ФХД:"),
        levels);
    chkTFOEnabled
        = lay.Add<vcl::TCheckBox>(QStringLiteral("chkTFOEnabled"), QStringLiteral("Работа с подсистемой ТФО"));
    cbxFillPayorderPayer = lay.Add<vcl::TCheckBox>(QStringLiteral("cbxFillPayorderPayer"),
        QStringLiteral(
            "Подставлять ИНН и КПП плательщика Заявки БУ/АУ на получение наличных денег в реквизиты получателя "
            "Платёжного поручения, если банковский счёт получателя начинается на 40116"));
    cmbControlCrDirection = Combo(lay, QStringLiteral("cmbControlCrDirection"),
        QStringLiteral("Контролировать Направление операции в документах БУ/АУ"),
        {QStringLiteral("Нет"), QStringLiteral("Мягко"), QStringLiteral("Жестко")});
    cmbCheckRecIsInOrg = Combo(lay, QStringLiteral("cmbCheckRecIsInOrg"),
        QStringLiteral("Контролировать наличие получателя в справочнике Организации в ЭД Заявка "
                       "БУ/АУ на выплату средств для внебанковской операции:"),
        levels);
    cmbCheckPPIncludedIn198MultipleTimes = Combo(lay, QStringLiteral("cmbCheckPPIncludedIn198MultipleTimes"),
        QStringLiteral("Контролировать повторное включение платежного документа в ЭД Справка-уведомление об "
                       "уточнении операций БУ/АУ:"),
        levels);
    lay.Stretch();
}

void TAuBuParamsForm::BuildGrids()
{
    // control levels: the fields per financing source come with the client object
    str_Levels.AddFieldDef(QStringLiteral("ID"), TNFieldType::ftInteger);
    str_Levels.AddFieldDef(QStringLiteral("NAME"), TNFieldType::ftString, 255);
    str_Levels.SetKeyFields(QStringLiteral("ID"));
    cds_Levels.SetDataStore(&str_Levels);
    vcl::TLayout levels = vcl::TLayout::Sheet(pcMain, QStringLiteral("tsBudgetControls"), QStringLiteral("Контроли"));
    tsBudgetControls = static_cast<vcl::TTabSheet*>(levels.Container());
    Grid = SheetGrid(levels, cds_Levels);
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
    Grid2 = SheetGrid(conformity, cds_Conformity);
    Grid2->AddColumn(QStringLiteral("ID"), QStringLiteral("Номер класса ЭД"), 150).ReadOnly = true;
    Grid2->AddColumn(QStringLiteral("NAME"), QStringLiteral("Наименование документа"), 340).ReadOnly = true;
    {
        Ndbgrid::TNColumn& c = Grid2->AddColumn(QStringLiteral("VALUE"), QStringLiteral("Тип контроля"), 150);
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
    GridCrDataRules = SheetGrid(cr, cds_CrDataRules);
    GridCrDataRules->AddColumn(QStringLiteral("ID"), QStringLiteral("Номер класса ЭД"), 150).ReadOnly = true;
    GridCrDataRules->AddColumn(QStringLiteral("NAME"), QStringLiteral("Наименование документа"), 340).ReadOnly = true;
    {
        Ndbgrid::TNColumn& c
            = GridCrDataRules->AddColumn(QStringLiteral("CR_ANAL_KIND"), QStringLiteral("Тип классификации"), 150);
        c.PickList = AnalKindItems();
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
            = Combo(grid, QStringLiteral("cbAUBU_CODE_") + def.Name, {}, MatchingCodeItems(def.KosguItem));
        cbAUBU_CODE[size_t(row)]->SetItemIndex(0);
        cbTYPE[size_t(row)] = Combo(grid, QStringLiteral("cbTYPE_") + def.Name, {}, MatchingTypeItems());
        cbTYPE[size_t(row)]->SetItemIndex(0);
        cbTYPE[size_t(row)]->SetEnabled(false);
        edMASK[size_t(row)] = grid.Add<Codemask::TCodeMask>(QStringLiteral("edMASK_") + def.Name, {}, 1);
        edMASK[size_t(row)]->SetEnabled(false);
        cbAUBU_CODE[size_t(row)]->OnChange = [this, row](vcl::TObject*) { ApplyCoordinateChoice(row); };
        cbTYPE[size_t(row)]->OnChange = [this, row](vcl::TObject*) {
            try {
                ApplyMatchingType(row);
            } catch (const vcl::Exception& e) {
                vcl::ErrorBox(e.Message());
            }
        };
        if (def.CodeExits) {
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
    tsMatchingRules->SetTabVisible(false);
}

// ---------------------------------------------------------------- keys

void TAuBuParamsForm::DeclareKeys()
{
    TKeyTable& k = Keys();
    k.Flag("aubu.clarify_autoprocess", BindChecked(cbxAutoprocess));
    k.Reference("aubu.fsr_force_list", BindReference(edtFsrForceList));
    k.Custom(
        "aubu.line_exists.control",
        [this](const QString& v) {
            cbLineExistsControl->SetItemIndex(FAdvancedAuBuEnabled ? ReadInt(v, 1) : 0);
            cbLineExistsControl->SetEnabled(FAdvancedAuBuEnabled);
        },
        [this] { return QString::number(cbLineExistsControl->ItemIndex()); });
    k.Custom(
        "aubu.line_exists.fsr_filter",
        [this](const QString& v) {
            SetValueText(edtLineExistsFSRFilter, v.isEmpty() ? kLineExistsFsrDefault : v);
            edtLineExistsFSRFilter->SetEnabled(FAdvancedAuBuEnabled);
        },
        [this] { return ValueText(edtLineExistsFSRFilter); });
    k.Hook(
        "unclassified",
        [this](const TLookup& values) {
            const TUnclassifiedRule rule = ReadUnclassifiedRule(values(UnclassifiedKey()));
            SetValueText(edtUnclassifiedFSR, rule.FsrId);
            SetValueText(edtUnclassifiedIndustryCode, rule.IndustryCodeId);
            SetValueText(edtUnclassifiedKesr, rule.KesrCode);
        },
        [this](const TStore& store) { store(UnclassifiedKey(), WriteUnclassifiedRule(UnclassifiedRule())); });
    k.Flag("aubu.clearGUID", BindChecked(cbxClearGUID));
    k.Flag("aubu.notEditSrcLines", BindChecked(cbNotEditSrcLines));
    k.Index("aubu.cheque_lsfo", BindItemIndex(cmbChequeAuBuLsfo), 1).Converts();
    k.Flag("aubu.not_need_fill_cheque_lsfo", BindChecked(cbxNotNeedFillChequeAuBuLsfo));
    k.Index("aubu.checkdocdate", BindItemIndex(edtAuBuDocsCheckDate), 0).Converts();
    k.Flag("aubu.show_aubu_spawn_params_form", BindChecked(cbxShowAuBuSpawnParamsForm));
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
    k.Hook("matching", [this](const TLookup& values) {
        tsMatchingRules->SetTabVisible(
            values(QStringLiteral("aubu.grantprovision.control")).trimmed() == QLatin1String("1")
            || values(QStringLiteral("aubu.expense.control")).trimmed() == QLatin1String("1"));
        LoadMatchingRules(values);
    });
    k.Hook(
        "kvfoStop", [](const TLookup&) {},
        [this](const TStore&) {
            if (cbxExpenseControl->Checked() && ValueText(edtExpenseFsrList).trimmed().isEmpty())
                throw Nerror::ENError(QStringLiteral("Поле КВФО обязательное для заполнения"));
        });
    k.Flag("aubu.expense.control", BindChecked(cbxExpenseControl));
    k.Custom(
        FsrListKey(),
        [this](const QString& v) {
            LoadFsrList(v);
            ReportAfterLoad(FFsrListKeeper.Message());
        },
        [this] { return SaveFsrList(); });
    k.Custom(
        "aubu.expense.fsr_list_general",
        [this](const QString& v) {
            SetValueText(edtExpenseFsrList, !v.isEmpty() && cbxExpenseControl->Checked() ? v : kExpenseFsrDefault);
        },
        [this] { return ValueText(edtExpenseFsrList); });
    k.Hook("expenseEnable", [this](const TLookup&) { ApplyExpenseControl(); });
    k.Flag("aubu.grantprovision.control", BindChecked(cbxAUBUGrantProvision));
    k.Custom(
        "aubu.grantprovision.fsr_list",
        [this](const QString& v) {
            SetValueText(edtGrantProvisionFSR, !v.isEmpty() && cbxAUBUGrantProvision->Checked() ? v : kGrantFsrDefault);
        },
        [this] { return ValueText(edtGrantProvisionFSR); });
    k.Custom(
        "aubu.cashorderrest.control",
        [this](const QString& v) {
            cbxCashOrderRestCheck->SetChecked(cbxAUBUGrantProvision->Checked() && v.trimmed() == QLatin1String("1"));
            ApplyGrantProvision();
        },
        [this] { return cbxCashOrderRestCheck->Checked() ? QStringLiteral("1") : QStringLiteral("0"); });
    k.Index("aubu.forbid_processing_doc_to_integrated_industry_code",
         BindItemIndex(cbxForbidProcessingDocToIntegratedIndustryCode), 0)
        .Converts();
    k.Index("aubu.forbid_processing_doc_to_integrated_kes_code",
         BindItemIndex(cbxForbidProcessingDocToIntegratedKesCode), 0)
        .Converts();
    k.Index("fhd.struct_lines_date_control", BindItemIndex(cmbNoFhdControl), 0).Converts();
    k.Flag("aubu.tfo.enabled", BindChecked(chkTFOEnabled), TFlagRead::NonZeroInt);
    k.Flag("aubu.fill_payorder_payer_40116", BindChecked(cbxFillPayorderPayer), TFlagRead::BoolText);
    k.Index("aubu.ControlCrDirection", BindItemIndex(cmbControlCrDirection), 0).Converts();
    k.Index("aubu.rec_is_in_org_control", BindItemIndex(cmbCheckRecIsInOrg), 1).Converts();
    k.Index("aubu.check_PP_included_in_198_multipleTimes", BindItemIndex(cmbCheckPPIncludedIn198MultipleTimes), 2)
        .Converts();
    k.Hook("cheque", [this](const TLookup&) { cmbChequeAuBuLsfoChange(nullptr); });

    k.SetNamesOrder({"aubu.clarify_autoprocess", "aubu.fsr_force_list", "aubu.line_exists.control",
        "aubu.line_exists.fsr_filter", "aubu.clearGUID", "aubu.notEditSrcLines", "aubu.cheque_lsfo",
        "aubu.not_need_fill_cheque_lsfo", "aubu.checkdocdate", "aubu.show_aubu_spawn_params_form",
        "aubu.expense.control", "aubu.expense.fsr_list", "aubu.expense.fsr_list_general", "aubu.grantprovision.control",
        "aubu.grantprovision.fsr_list", "aubu.cashorderrest.control",
        "aubu.forbid_processing_doc_to_integrated_industry_code", "aubu.forbid_processing_doc_to_integrated_kes_code",
        "fhd.struct_lines_date_control", "aubu.tfo.enabled", "aubu.fill_payorder_payer_40116",
        "aubu.ControlCrDirection", "aubu.rec_is_in_org_control", "aubu.check_PP_included_in_198_multipleTimes"});
    k.SetLoadOrder({"aubu.clarify_autoprocess", "aubu.clearGUID", "aubu.notEditSrcLines", "aubu.fsr_force_list",
        "aubu.checkdocdate", "aubu.tfo.enabled", "aubu.fill_payorder_payer_40116", "aubu.line_exists.control",
        "aubu.line_exists.fsr_filter", "aubu.expense.control", "aubu.expense.fsr_list_general", "aubu.expense.fsr_list",
        "expenseEnable", "aubu.grantprovision.control", "aubu.grantprovision.fsr_list", "aubu.cashorderrest.control",
        "unclassified", "aubu.forbid_processing_doc_to_integrated_industry_code",
        "aubu.forbid_processing_doc_to_integrated_kes_code", "fhd.struct_lines_date_control", "aubu.ControlCrDirection",
        "aubu.cheque_lsfo", "aubu.not_need_fill_cheque_lsfo", "aubu.show_aubu_spawn_params_form", "cheque",
        "aubu.rec_is_in_org_control", "aubu.check_PP_included_in_198_multipleTimes", "grids", "matching", "kvfoStop"});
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
    for (int i = 0; i < 4; ++i)
        names.Add(fixed[i]);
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
    if (FLevelColumns)
        return;
    FLevelColumns = true;
    try {
        FFsrCodes = Client_dm::TClientDM::GetFinSourceCodes();
    } catch (const vcl::Exception& e) {
        FFsrCodes.clear();
        ReportAfterLoad(QStringLiteral("Не удалось прочитать справочник КВФО: ") + e.Message());
    }
    cds_Levels.Close();
    for (const QString& code : FFsrCodes)
        str_Levels.AddFieldDef(QStringLiteral("FSR_") + code, TNFieldType::ftString, 1);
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
    for (const QString& code : FFsrCodes) {
        const QStringList cells = ReadLevelList(values(LevelKey(code)), int(table.size()));
        for (int r = 0; r < int(table.size()); ++r)
            if (!cells[r].isEmpty())
                str_Levels.SetValue(r, QStringLiteral("FSR_") + code, cells[r]);
    }
    str_Levels.EndUpdate();
    cds_Levels.Open();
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
    Grid->PostPending();
    if (cds_Levels.Active())
        cds_Levels.CheckBrowseMode();
    // every row of the store must be one of the grid's
    QSet<int64_t> shown;
    for (int i = 0; i < cds_Levels.RecordCount(); ++i)
        shown.insert(str_Levels.GetValue(cds_Levels.StoreRowAt(i), QStringLiteral("ID")).toLongLong());
    for (const QString& code : FFsrCodes) {
        QStringList cells;
        for (int r = 0; r < str_Levels.GetRecordCount(); ++r) {
            if (!shown.contains(str_Levels.GetValue(r, QStringLiteral("ID")).toLongLong()))
                throw Nerror::ENError(QStringLiteral("Данные в таблице не соответствуют DataStore"));
            cells << LevelCell(r, code);
        }
        store(LevelKey(code), WriteLevelList(cells));
    }
}

// ---------------------------------------------------------------- conformity, classification

void TAuBuParamsForm::LoadConformityRules(const TLookup& values)
{
    cds_Conformity.Close();
    str_Conformity.BeginUpdate();
    str_Conformity.Clear();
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
    Zuutils::TStringValueList values;
    values.SetValue(FsrListKey(), stored);
    const auto load = BaseStdRuleList_Form::RulesFromXML(values, str_FSRList, FsrListKey());
    FFsrListKeeper.Loaded(FsrListKey(), stored, load, load.unreadable ? SaveFsrList() : QString());
}

QString TAuBuParamsForm::SaveFsrList() const
{
    Zuutils::TStringValueList values;
    BaseStdRuleList_Form::RulesToXML(values, str_FSRList, FsrListKey());
    return FFsrListKeeper.Saved(values.GetValue(FsrListKey()));
}

void TAuBuParamsForm::edtBUDGETSChange(vcl::TObject*)
{
    if (edtBUDGETS->Caption().trimmed().isEmpty() && edtBUDGETS->Value().isNull())
        ClearBudgetFilter();
    else
        ApplyBudgetFilter();
}

void TAuBuParamsForm::ClearBudgetFilter()
{
    cds_FSRList_.SetFiltered(false);
    if (!edtBUDGETS->Value().isNull())
        edtBUDGETS->Clear();
}

void TAuBuParamsForm::ApplyBudgetFilter()
{
    cds_FSRList_.SetFiltered(false);
    cds_FSRList_.SetFiltered(true);
}

void TAuBuParamsForm::NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled)
{
    if (sender && Hostintf::GetName(sender).compare(FsrListDocName(), Qt::CaseInsensitive) == 0)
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
    if (cmbChequeAuBuLsfo->ItemIndex() == 0) {
        cbxNotNeedFillChequeAuBuLsfo->SetChecked(false);
        cbxNotNeedFillChequeAuBuLsfo->SetEnabled(false);
    } else {
        cbxNotNeedFillChequeAuBuLsfo->SetEnabled(true);
    }
}

void TAuBuParamsForm::edtExpenseFsrListChange(vcl::TObject*)
{
    if (edtExpenseFsrList->Caption().trimmed().isEmpty() && edtExpenseFsrList->Value().isNull())
        SetValueText(edtExpenseFsrList, kExpenseFsrDefault);
}

void TAuBuParamsForm::ScrollBox1MouseWheel(int wheelDelta)
{
    ScrollBox1->VertScrollBar().SetPosition(ScrollBox1->VertScrollBar().Position() - wheelDelta);
}

TUnclassifiedRule TAuBuParamsForm::UnclassifiedRule() const
{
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
    ApplyMatchingType(row);
}

void TAuBuParamsForm::ApplyMatchingType(int row)
{
    Codemask::TCodeMask* edit = edMASK[size_t(row)];
    const int code = cbAUBU_CODE[size_t(row)]->ItemIndex();
    const int type = cbTYPE[size_t(row)]->ItemIndex();
    edit->SetEnabled(type == mtMask);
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
    edMASK[size_t(row)]->SetCaption(setting.Mask);
}

void TAuBuParamsForm::LoadMatchingRules(const TLookup& values)
{
    const auto rows = ReadMatchingRules(values(MatchingKey()));
    for (int row = 0; row < kMatchingRows; ++row) {
        // every load starts from the form's state
        LoadMatchingRow(row, rows[size_t(row)].value_or(TMatchingSetting{}));
        if (!rows[size_t(row)]) {
            cbTYPE[size_t(row)]->SetEnabled(false);
            edMASK[size_t(row)]->SetEnabled(false);
        }
    }
}

QString TAuBuParamsForm::MakeMatchingElement() const { return WriteMatchingRules(MatchingSettings()); }

void TAuBuParamsForm::SaveMatchingRules(const TStore& store) { store(MatchingKey(), MakeMatchingElement()); }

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
    if (control->CanFocus())
        control->SetFocus();
}

void TAuBuParamsForm::ExitCheck(int, TMatchingResult result)
{
    if (!result)
        return;
    FocusFailure(*result);
    vcl::ErrorBox(result->Message);
}

void TAuBuParamsForm::ValidateMatchingRules()
{
    // one fresh read of the code kinds serves every check of this validation
    bool fresh = false;
    const TCodeLength length = [&fresh](const QString& classifier) {
        if (!fresh) {
            fresh = true;
            return FreshCodeLength(classifier);
        }
        return Budgetcodeutils::GetMaskLength(Budgetcodeutils::GetCodeMask(classifier));
    };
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
    msg = CheckUnclassifiedRule(UnclassifiedRule());
    return msg.isEmpty();
}
