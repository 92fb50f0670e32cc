/*
 * Builds the cash forecast page from tables of keys and controls, then ties its parts together
 * with hooks that run between the keys. The constructor makes the trees, the check list and the
 * code frames, lets BuildPage create the rest from PageRows and Layout, and only then creates the
 * helper objects that work on those controls. The stored switch governs the page: on a load or a
 * click it goes through SetLimDocsState, which records it in FLimDocsEnabled, locks or frees the
 * controls and, when off, resets the ticks. The date rule and the option tree's click handler read
 * that same flag, so it has to be set before they are asked.
 */
#include "pages/execution/LimDocParams_Form.h"

#include "pages/execution/ConstraintKeys.h"
#include "pages/execution/ControlTree.h"
#include "pages/execution/StartDateRule.h"
#include "platform/domain/budgconstraint.h"
#include "platform/domain/budgetcodesfilterframe.h"
#include "platform/domain/expense_dm.h"
#include "platform/runtime/controls/zucontrols.h"
#include "platform/vcl/comctrls.h"

#include <QEvent>

namespace LimDocParams_Form {

using namespace StdOrvane_Form;
using K = TControlKind;

// Built once and kept for the whole run, because the constructor's handlers hold pointers to the
// entries. A code is unique only within its frame (PURPOSEFULGRANT occurs in all three), so an
// entry is addressed by frame and code together. Frame 1 with "FSD" gives the keys
// "expcontrol.inc.fsd_id" and "expcontrol.inc.wo_fsd_id".
const std::vector<TExpControlKey>& ExpControlKeys()
{
    static const std::vector<TExpControlKey> keys = [] {
        std::vector<TExpControlKey> out;
        const struct {
            int frame;
            const char* part;
            std::vector<std::pair<const char*, const char*>> codes; // frame code, key suffix
        } frames[] = {
            {0, "exp",
                {{"KFSR", "kfsr"}, {"KCSR", "kcsr"}, {"KVR", "kvr"}, {"KESR", "kesr"}, {"KADMR", "kadmr"},
                    {"KDF", "kdf"}, {"KDE", "kde"}, {"KDR", "kdr"}, {"FSR", "fsr_id"},
                    {"PURPOSEFULGRANT", "purposefulgrant_id"}}},
            {1, "inc",
                {{"KADMD", "kadmd"}, {"KD", "kd"}, {"KESD", "kesd"}, {"KDD", "kdd"}, {"KDT", "kdt"}, {"FSD", "fsd_id"},
                    {"PURPOSEFULGRANT", "purposefulgrantd_id"}}},
            {2, "src",
                {{"KADMI", "kadmi"}, {"KI", "ki"}, {"KESI", "kesi"}, {"KDI", "kdi"}, {"FSI", "fsi_id"},
                    {"PURPOSEFULGRANT", "purposefulgranti_id"}}},
        };
        for (const auto& f : frames)
            for (const auto& [code, suffix] : f.codes)
                out.push_back({f.frame, QString::fromLatin1(code),
                    QStringLiteral("expcontrol.%1.%2").arg(QLatin1String(f.part), QLatin1String(suffix)),
                    QStringLiteral("expcontrol.%1.wo_%2").arg(QLatin1String(f.part), QLatin1String(suffix))});
        return out;
    }();
    return keys;
}

// The flag comes first, then 10 value keys and 10 exception keys of frame 0, 7 and 7 of frame 1, 6
// and 6 of frame 2: 1 + 20 + 14 + 12 = 47. The constructor puts this list into the load and save
// orders as it stands.
QStringList ExpControlNames()
{
    QStringList names = {QStringLiteral("expcontrol.enable")};
    for (int frame = 0; frame < 3; ++frame) {
        for (const auto& k : ExpControlKeys())
            if (k.Frame == frame)
                names << k.ValueKey;
        for (const auto& k : ExpControlKeys())
            if (k.Frame == frame)
                names << k.ExceptKey;
    }
    return names;
}

// The key "budgorder.skipprog" is also named in the constructor, which hangs the financing-type
// sub-nodes under it, so the two places have to change together.
const std::vector<Docprocconstraint::TDocProcConstraintRec>& OptionTable()
{
    static const std::vector<Docprocconstraint::TDocProcConstraintRec> table = {
        {"budgorder.skipprog", "Пропускать статус \"Есть кассовый прогноз\" при обработке Уведомления о ПОФ"},
        {"budgorder.suspendfinance_man", "Пропускать статус \"Есть кассовый прогноз\" при обработке РаспЗаявки"},
        {"budgreq.skiplimit_fk", "Пропускать статус \"Есть кассовый прогноз\" при обработке ЗОР по ЛСФК"},
        {"budgreq.skiplimit_fo", "Пропускать статус \"Есть кассовый прогноз\" при обработке ЗОР по ЛСФО"},
    };
    return table;
}

// clang-format off
const TKeyRows& Rows()
{
    // The control names tie the tables to the code: Layout places the controls by them and the
    // constructor looks them up by the same text, so a rename has to be made in each place.
    // "edtNoFormDocDate" is absent from Layout because the row of "cmbNoFormDoc" names it as its
    // neighbour. Its rule is Custom since its loaded value depends on that combo box.
    static const TKeyRows rows = {
        TKeyRow{.name = "limdoc.controls.enabled", .control = "chkEnableLimDocParams", .kind = K::CheckBox,
                .caption = "Ведение кассового прогноза"},
        TKeyRow{.name = "limdoc.carrydate_fill_way", .control = "cmbCarryDateFillWay", .kind = K::ComboBox,
                .caption = "Способ заполнения даты начала действия кассового прогноза по расходам:", .def = 1,
                .converts = true, .items = {"по запросу", "датой документа", "рабочей датой"}},
        TKeyRow{.name = "budget.limit_negative_to_zero", .control = "chkNegativeLimToZero", .kind = K::CheckBox,
                .caption = "Заменять отрицательные значения кассового прогноза на ноль"},
        TKeyRow{.name = "budget.limit.noformdoc_earlier", .control = "cmbNoFormDoc", .kind = K::ComboBox,
                .caption = "В документах КПР  дата начала действия должна быть:",
                .converts = true, .items = {"не контролируема", "равна или позднее операционного дня",
                          "равна или позднее произвольной даты"},
                .beside = "edtNoFormDocDate"},
        TKeyRow{.name = "budget.limit.noformdoc_date", .control = "edtNoFormDocDate", .kind = K::DateEdit,
                .rule = TKeyRule::Custom, .readOnlyLook = true, .maxLength = 10},
        TKeyRow{.name = "limdoc.check.budgetline", .control = "cmbCheckBLine", .kind = K::ComboBox,
                .caption = "Контролировать существование бюджетных строк при сохранении документа:",
                .converts = true, .items = {"Нет", "Мягко", "Жестко"}},
        TKeyRow{.name = "expcontrol.enable", .control = "chk_ExpControl", .kind = K::CheckBox,
                .caption = "Контролировать превышение кассовых прогнозов по расходам над доходами и источниками"},
        TKeyRow{.name = "budget.check_limit_src_cash", .control = "cbLimitSrcCashControl", .kind = K::CheckBox,
                .caption = "Контролировать превышение кассовых прогнозов по источникам над кассовыми планами по "
                           "источникам"},
        TKeyRow{.name = "budget.check_limit_src_cash.variant", .control = "rgLimitSrcCashControlVariant",
                .kind = K::RadioGroup, .caption = "Варианты контроля кассового прогноза по кассовому плану",
                .offset = 1,
                .converts = true, .items = {"Поквартальный (помесячный) кассовый план нарастающим итогом", "Годовая сумма кассового плана"}},
    };
    // clang-format on
    return rows;
}

// clang-format off
const TLayoutList& Layout()
{
    // The tree, the check list and the three frames named here have no row in Rows(); the
    // constructor makes them before it calls BuildPage. A Sheet has no End of its own: the next
    // Sheet, or the End of the PageControl, closes it, while each Group and ScrollBox needs one.
    static const TLayoutList layout = {
        // The sheet "Контроли" of pcMain (the page makes pcMain and its sheets).
        Group("pnlTop", ""), "chkEnableLimDocParams", End(),
        PageControl("pcControls"),
        Sheet("tsExpense", "Расходы"),
        Group("ControlBox", "Контроль"),
        PlaceControl("tvControl", 1),
        End(),
        "chkNegativeLimToZero", "cmbCarryDateFillWay", "cmbNoFormDoc",
        Group("gbIgnoreGroupChecks", "Игнорировать группу строк при осуществлении контролей"),
        "clbGroupChecks",
        End(),
        "cmbCheckBLine",
        Sheet("tsCommon", "Общие"),
        ScrollBox("sbCommon"),
        "chk_ExpControl",
        Group("gb_ExpKBK", "Классификация кассовых прогнозов по расходам"),
        "fr_ExpBudgetCodes",
        End(),
        Group("gbIncSrcKBK", "Классификация кассовых прогнозов по доходам и источникам"),
        Group("gb_IncKBK", "Доходная классификация"), "fr_IncBudgetCodes", End(),
        Group("gb_SrcKBK", "Источниковая классификация"), "fr_SrcBudgetCodes", End(),
        End(),
        Stretch(),
        End(),
        Sheet("tsSource", "Источники"),
        "cbLimitSrcCashControl", "rgLimitSrcCashControlVariant",
        Stretch(),
        End(),
    };
    // clang-format on
    return layout;
}

// The fixed rows, then one value row and one exception row for each code of the three
// code frames (their code is the page's: the frames hold the controls).
const TKeyRows& PageRows()
{
    // Works on a copy, so Rows() keeps its 9 fixed rows while this table has 9 + 2 * 23 = 55. The
    // added rows name no control; the handlers the constructor registers under the same keys carry
    // their values to and from the frames.
    static const TKeyRows rows = [] {
        std::vector<TKeyRow> out = Rows().Rows();
        for (const TExpControlKey& k : ExpControlKeys()) {
            out.push_back({.name = k.ValueKey, .rule = TKeyRule::Custom});
            out.push_back({.name = k.ExceptKey, .rule = TKeyRule::Custom});
        }
        return TKeyRows(std::move(out));
    }();
    return rows;
}

// Gives the order of the key names alone; the load and save orders are separate lists in the
// constructor. The option names are passed in because they come from the list object, which exists
// only once the page is being built.
QStringList NamesOrder(const QStringList& optionNames)
{
    QStringList names = {"limdoc.controls.enabled", "limdoc.carrydate_fill_way", "budget.limit_negative_to_zero",
        "budget.limit.noformdoc_earlier", "budget.limit.noformdoc_date", "limdoc.check.budgetline"};
    for (const auto& row : Budgconstraint::LimDocsConstraints())
        names << row.Key;
    names << QStringLiteral("budget.limdoc.ignore.group.checks");
    names << ExpControlNames();
    names << QStringLiteral("budget.check_limit_src_cash") << QStringLiteral("budget.check_limit_src_cash.variant");
    names << optionNames;
    return names;
}

} // namespace LimDocParams_Form

using namespace LimDocParams_Form;
using vcl::RequireComponent;

namespace {
// The same text stands in NamesOrder, and the two have to agree.
const QString kGroupKey = QStringLiteral("budget.limdoc.ignore.group.checks");
}

TLimDocParamsForm::TLimDocParamsForm(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    // The controls that no row describes are made first, since Layout refers to them when
    // BuildPage runs.
    tvControl = new vcl::TTreeView(this);
    tvControl->SetName(QStringLiteral("tvControl"));
    tvControl->Handle()->setMinimumHeight(160);
    tvDocProcessing = new Zutreeview::TZuTreeView(this);
    tvDocProcessing->SetName(QStringLiteral("tvDocProcessing"));
    tvDocProcessing->SetShowLines(false);
    tvDocProcessing->SetMultiSelect(true);
    tvDocProcessing->SetRightClickSelect(true);
    clbGroupChecks = new vcl::TCheckListBox(this);
    clbGroupChecks->SetName(QStringLiteral("clbGroupChecks"));
    fr_ExpBudgetCodes = new Budgetcodesfilterframe::Tfr_ExpBudgetCodesFilter(this);
    fr_IncBudgetCodes = new Incfullbudgetcodesfilter_frame::Tfr_IncFullBudgetCodesFilter(this);
    fr_SrcBudgetCodes = new Srcbudgetcodesfilter_frame::Tfr_SrcBudgetCodesFilter(this);
    for (int i = 0; i < 3; ++i)
        Frame(i)->SetPartyFieldsVisible(false);

    // These handlers reach the controls through the page's members when they are called, not when
    // they are registered. They can therefore be set up before the members are filled further
    // down, but must not run until then.
    StdOrvane_Form::TCustomKeys custom;
    custom[QStringLiteral("budget.limit.noformdoc_date")]
        = {[this](const QString& v) {
               // A date only under a rule that has one.
               edtNoFormDocDate->SetText(!v.isEmpty() && cmbNoFormDoc->ItemIndex() != 0 ? v : QString());
           },
            [this] { return edtNoFormDocDate->Text(); }};
    // A code's value as the frame's reference edit holds it; its exception a flag.
    // (The keys' table lives as long as the program: its entries are not copied.)
    for (const TExpControlKey& key : ExpControlKeys()) {
        const TExpControlKey* k = &key;
        // The frame is looked up at each call from the entry's number, so one pair of handlers
        // serves income, expense and source codes alike.
        custom[k->ValueKey] = {[this, k](const QString& v) { Frame(k->Frame)->SetCodeValue(k->Code, v); },
            [this, k] { return Frame(k->Frame)->CodeValue(k->Code); }};
        custom[k->ExceptKey]
            = {[this, k](const QString& v) { Frame(k->Frame)->SetExcept(k->Code, ReadFlag(v, TFlagRead::Only1)); },
                [this, k] { return Frame(k->Frame)->Except(k->Code) ? QStringLiteral("1") : QStringLiteral("0"); }};
    }
    // Two levels of tabs: pcMain holds "Контроли" (with the rows' own tabs inside) and
    // "Обработка документов".
    vcl::TLayout lay(this);
    auto* pcMain = lay.Add<vcl::TPageControl>(QStringLiteral("pcMain"), {}, 1);
    vcl::TLayout::Sheet(pcMain, QStringLiteral("tsControls"), QStringLiteral("Контроли"));
    vcl::TLayout docs
        = vcl::TLayout::Sheet(pcMain, QStringLiteral("tsDocProcessing"), QStringLiteral("Обработка документов"));
    docs.Place(tvDocProcessing, 1);
    // The sheet is found by name, so it has to be added to pcMain before this call. PageRows is
    // passed rather than Rows, otherwise the 46 code keys would have no rows for their custom
    // handlers.
    StdOrvane_Form::BuildPage(RequireComponent<vcl::TTabSheet>(this, QStringLiteral("tsControls")), this, PageRows(),
        Layout(), Keys(), custom);

    // From here on the members point at the controls BuildPage has made. The helper objects, the
    // event handlers and the final SetLimDocsState use them without a null check, so these lookups
    // stay between BuildPage and all of those.
    chkEnableLimDocParams = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkEnableLimDocParams"));
    chkNegativeLimToZero = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkNegativeLimToZero"));
    chk_ExpControl = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chk_ExpControl"));
    cbLimitSrcCashControl = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbLimitSrcCashControl"));
    rgLimitSrcCashControlVariant
        = RequireComponent<vcl::TRadioGroup>(this, QStringLiteral("rgLimitSrcCashControlVariant"));
    cmbNoFormDoc = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbNoFormDoc"));
    cmbCarryDateFillWay = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbCarryDateFillWay"));
    edtNoFormDocDate = RequireComponent<Ndateedit::TNDateEdit>(this, QStringLiteral("edtNoFormDocDate"));
    tsCommon = RequireComponent<vcl::TTabSheet>(this, QStringLiteral("tsCommon"));
    tsSource = RequireComponent<vcl::TTabSheet>(this, QStringLiteral("tsSource"));
    // The switch follows the stored value; the page never shows it.
    RequireComponent<vcl::TControl>(this, QStringLiteral("pnlTop"))->SetVisible(false);
    edtNoFormDocDate->SetTabStop(false);

    // The package objects.
    FBudgConstraintList
        = std::make_unique<Budgconstraint::TBudgConstraintList>(tvControl, Budgconstraint::LimDocsConstraints());
    Constraintkeys::AddEstKinds(*FBudgConstraintList);
    FBudgConstraintCheckHelper = std::make_unique<Budgconstraint::TBudgConstraintCheckHelper>(
        clbGroupChecks, Budgconstraint::LimDocsConstraints(), false);
    FDocProcConstraintList
        = std::make_unique<Docprocconstraint::TDocProcConstraintList>(tvDocProcessing, OptionTable());
    // Comes before both the expansion of the tree and the reading of Names() for the key order, so
    // that each works on the finished list.
    FDocProcConstraintList->AddFinTypeSubNodes(QStringLiteral("budgorder.skipprog"));
    tvDocProcessing->FullExpand();
    tvControl->FullExpand();
    // A change of a node is reported to the page as a change of tvControl as a whole; the node
    // itself is not passed on.
    FTree = std::make_unique<Controltree::TControlTree>(
        tvControl, this, [this](vcl::TTreeNode*) { CMChanged(tvControl); });

    // The date rule never sees the controls themselves: it reads and sets the combo box and the
    // date edit through these functions. They capture the page, which owns the rule object and so
    // outlives it.
    Startdaterule::TRuleControls rule;
    rule.rule = [this] { return cmbNoFormDoc->ItemIndex(); };
    rule.setRule = [this](int i) { cmbNoFormDoc->SetItemIndex(i); };
    rule.date = [this] { return edtNoFormDocDate->Date(); };
    rule.setDate = [this](const QDate& d) { edtNoFormDocDate->SetDate(d); };
    rule.showDate = [this](bool visible, bool readOnly) {
        edtNoFormDocDate->SetVisible(visible);
        edtNoFormDocDate->SetReadOnly(readOnly);
    };
    rule.text = [this] { return edtNoFormDocDate->Text(); };
    // The switch is passed as a function, so the rule reads the current FLimDocsEnabled at each
    // call and not the value it had here.
    FStartDate = std::make_unique<Startdaterule::TStartDateRule>(
        QStringLiteral("LIMDOC"), rule, [this] { return FLimDocsEnabled; });

    // Handlers.
    chkEnableLimDocParams->OnClick = [this](vcl::TObject* s) { chkEnableLimDocParamsClick(s); };
    chk_ExpControl->OnClick = [this](vcl::TObject* s) { chk_ExpControlClick(s); };
    cbLimitSrcCashControl->OnClick = [this](vcl::TObject* s) { cbLimitSrcCashControlClick(s); };
    cmbNoFormDoc->OnChange = [this](vcl::TObject* s) { cmbNoFormDocChange(s); };
    cmbCarryDateFillWay->OnChange = [this](vcl::TObject* s) { cmbNoFormDocChange(s); };
    edtNoFormDocDate->OnExit = [this](vcl::TObject* s) { edtNoFormDocDateExit(s); };
    tvDocProcessing->OnBeforeClickCheck
        = [this](vcl::TObject* s, vcl::TTreeNode* n, bool& allow) { tvDocProcessingBeforeClickCheck(s, n, allow); };

    // Code between the rows: the switch runs first of all, the package lists, the
    // enabling after each group.
    Keys().Hook(QStringLiteral("switch"), [this](const auto&) { chkEnableLimDocParamsClick(nullptr); });
    // The tree, group and option keys are declared between the hooks, but the place of each in a
    // load or a save comes from the order lists below.
    Constraintkeys::DeclareTreeKeys(Keys(), *FBudgConstraintList);
    Constraintkeys::DeclareGroupKey(Keys(), *FBudgConstraintCheckHelper, kGroupKey);
    Keys().Hook(QStringLiteral("dateRule"), [this](const auto&) { FStartDate->Update(); });
    Keys().Hook(QStringLiteral("expControl"), [this](const auto&) { chk_ExpControlClick(nullptr); });
    Keys().Hook(QStringLiteral("srcControl"), [this](const auto&) { cbLimitSrcCashControlClick(nullptr); });
    Constraintkeys::DeclareOptionKeys(Keys(), *FDocProcConstraintList);
    Keys().SetNamesOrder(NamesOrder(FDocProcConstraintList->Names()));

    QStringList expLoad;
    for (const QString& n : ExpControlNames())
        expLoad << n;
    // The check box is loaded before "switch" reads it, and "switch" runs before the other values
    // because turning the page off clears ticks and would wipe what had been loaded earlier. The
    // rule's combo box precedes its date, whose handler drops the date when the index is 0.
    // "expControl" and "srcControl" follow the keys whose controls they enable or refresh.
    Keys().SetLoadOrder(QStringList{"limdoc.controls.enabled", "switch", "budget.limit_negative_to_zero", "tree",
                            "groups", "limdoc.check.budgetline", "limdoc.carrydate_fill_way",
                            "budget.limit.noformdoc_earlier", "budget.limit.noformdoc_date", "dateRule"}
        + expLoad
        + QStringList{"expControl", "budget.check_limit_src_cash", "budget.check_limit_src_cash.variant", "srcControl",
            "options"});
    // Here too the switch leads and the rule precedes its date, but the tree and the groups come
    // after them. A row added to Rows() does not enter this list, the load order or NamesOrder by
    // itself.
    Keys().SetSaveOrder(QStringList{"limdoc.controls.enabled", "switch", "budget.limit_negative_to_zero",
                            "budget.limit.noformdoc_earlier", "budget.limit.noformdoc_date", "limdoc.check.budgetline",
                            "tree", "groups", "limdoc.carrydate_fill_way", "dateRule"}
        + expLoad
        + QStringList{"expControl", "budget.check_limit_src_cash", "budget.check_limit_src_cash.variant", "srcControl",
            "options"});
    // Nothing is editable until the first load says the switch is on. The window loads a
    // page right after making it, and the load's switch settles the controls: they are
    // locked here only in what the page decides, and on screen when the page is shown
    // before any load (locking them now and unlocking them at the load changes the state
    // of every control on the sheets twice).
    SetLimDocsState(false, false);
}

// Defined here because the header only declares several of the owned classes, and unique_ptr needs
// the complete type to delete them. The three resets run while FTree and FStartDate still exist;
// left to the members' reverse order of declaration, those two would go first.
TLimDocParamsForm::~TLimDocParamsForm()
{
    FBudgConstraintList.reset();
    FBudgConstraintCheckHelper.reset();
    FDocProcConstraintList.reset();
}

// Follows the frame numbers of ExpControlKeys. Any index other than 0 and 1 gives the source
// frame, so callers keep to 0 to 2.
Linefilter_frame::TCodeListFilterFrame* TLimDocParamsForm::Frame(int index) const
{
    return index == 0 ? fr_ExpBudgetCodes : index == 1 ? fr_IncBudgetCodes : fr_SrcBudgetCodes;
}

QDate TLimDocParamsForm::OperDay() const { return FStartDate->OperDay(); }

// The base goes first, then the frames get the same client object, and the operational day is read
// last.
void TLimDocParamsForm::InternalInit(IClientObject* aObj)
{
    TStdOrvaneForm::InternalInit(aObj);
    fr_ExpBudgetCodes->Init(aObj, {}, {}, true);
    const vcl::TNotifyEvent nothing = [](vcl::TObject*) {};
    fr_IncBudgetCodes->Init(aObj, nothing, nothing, true);
    fr_SrcBudgetCodes->Init(aObj, nothing, nothing, true);
    // A failing request fails the page's initialisation with its message.
    FStartDate->ReadOperDayFromServer();
}

// The option list is read after the base has handled the values, so what it sets in the tree
// stands over whatever the base call left there.
void TLimDocParamsForm::SetProps(Zuutils::TStringValueList& values)
{
    TStdOrvaneForm::SetProps(values);
    FDocProcConstraintList->LoadFromList(values, {QString()});
}

void TLimDocParamsForm::SetLimDocsEnabled(bool enabled) { SetLimDocsState(enabled, true); }

// The two directions are not mirror images: turning the switch off resets the page's ticks, while
// turning it on only unlocks and brings none of them back. With controls false the tree lock and
// the ticks are still settled at once; only EnableControls is put off until PreviewEvent sees the
// page shown.
void TLimDocParamsForm::SetLimDocsState(bool enabled, bool controls)
{
    // Set before anything else, because FStartDate->Update() at the end asks for it through the
    // function given to the rule.
    FLimDocsEnabled = enabled;
    FTree->SetLocked(!enabled);
    // A call with controls true also cancels a postponed update, so a page loaded before its first
    // showing is not set a second time.
    FControlsPending = !controls;
    if (controls)
        EnableControls(enabled);
    if (!enabled) {
        chk_ExpControl->SetChecked(false);
        cbLimitSrcCashControl->SetChecked(false);
        chkNegativeLimToZero->SetChecked(false);
        FBudgConstraintCheckHelper->Reset();
        FTree->SetAllNodesChecked(false);
        // Off does not mean unticked here: the checks and the control tree are cleared, but every
        // processing option is ticked.
        for (vcl::TTreeNode* node : FDocProcConstraintList->Nodes())
            tvDocProcessing->SetChecked(node, true);
        tvDocProcessing->FullExpand();
    }
    // Runs for both states, after the resets, so the date edit is brought in line whichever way
    // the switch went.
    FStartDate->Update();
}

// The expense-control check box with its frames and the source check box with its variants are
// reached through their sheets, tsCommon and tsSource. The two trees are not handled here:
// tvControl is locked through FTree, and tvDocProcessing refuses clicks in its own handler.
void TLimDocParamsForm::EnableControls(bool enabled)
{
    clbGroupChecks->SetEnabled(enabled);
    chkNegativeLimToZero->SetEnabled(enabled);
    cmbNoFormDoc->SetEnabled(enabled);
    tsCommon->SetEnabled(enabled);
    tsSource->SetEnabled(enabled);
}

bool TLimDocParamsForm::PreviewEvent(QWidget* widget, QEvent* event)
{
    // Shown before any load: the controls take the state the page has decided.
    if (FControlsPending && widget == Handle() && event->type() == QEvent::Show) {
        // Cleared before the controls are touched, so the postponed update happens once and later
        // showings leave the controls alone. If no load came first, FLimDocsEnabled is still false
        // and the controls appear disabled.
        FControlsPending = false;
        EnableControls(FLimDocsEnabled);
    }
    return TStdOrvaneForm::PreviewEvent(widget, event);
}

// Also called by the "switch" hook with a null sender, so it takes the state from the check box
// and not from the argument. The same holds for the two click handlers below that serve hooks.
void TLimDocParamsForm::chkEnableLimDocParamsClick(vcl::TObject*)
{
    SetLimDocsEnabled(chkEnableLimDocParams->Checked());
}

void TLimDocParamsForm::chk_ExpControlClick(vcl::TObject*)
{
    for (int i = 0; i < 3; ++i) {
        // The read-only state is set before the refresh, so that the frame is redrawn with the new
        // state. All three frames follow the one check box, whichever sheet group they stand in.
        Frame(i)->SetReadOnly(!chk_ExpControl->Checked());
        Frame(i)->RefreshFrame();
    }
}

void TLimDocParamsForm::cbLimitSrcCashControlClick(vcl::TObject*)
{
    // Only the enabled state changes; the chosen variant is kept while the check is off.
    rgLimitSrcCashControlVariant->SetEnabled(cbLimitSrcCashControl->Checked());
}

void TLimDocParamsForm::cmbNoFormDocChange(vcl::TObject*) { FStartDate->RuleChanged(); }

void TLimDocParamsForm::edtNoFormDocDateExit(vcl::TObject*) { FStartDate->DateExit(); }

void TLimDocParamsForm::tvDocProcessingBeforeClickCheck(vcl::TObject*, vcl::TTreeNode*, bool& AllowChange)
{
    // The flag is only ever lowered: with the switch on, AllowChange keeps the value the caller
    // gave it.
    if (!FLimDocsEnabled)
        AllowChange = false;
}

// The page adds no check of its own here; the result is that of the start date rule, which also
// receives the message to fill.
bool TLimDocParamsForm::DoValidate(QString& msg) { return FStartDate->Validate(msg); }
