/*
 * Builds the page of budget calculation and control settings, mostly from a table of keys and a
 * table of layout entries. The constructor first creates the controls the key table does not
 * describe, then lets BuildPage make and place the rest, and finally attaches the control tree and
 * the check lists. Keys whose stored text differs from what the control holds go through small
 * conversion functions, used in pairs for loading and saving. The order in which keys are named,
 * loaded and saved is set explicitly, because the visibility of one box depends on another having
 * been loaded.
 */
#include "pages/execution/CalcProp_Form.h"

#include "pages/execution/ConstraintKeys.h"
#include "pages/execution/ControlTree.h"
#include "platform/client/refedit.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/budgconstraint.h"
#include "platform/domain/budget_dm.h"
#include "platform/domain/expense_dm.h"
#include "platform/vcl/comctrls.h"

namespace CalcProp_Form {

using namespace StdOrvane_Form;
using K = TControlKind;

// Used when nothing is stored for the key. A list the user emptied is stored as NULL and does not
// lead here, see BlockListOnLoad.
QString DefaultBlockedCarries()
{
    return QStringLiteral("7,9,10,11,13,14,19,20,21,23,25,32,33,34,35,36,37,38,43,44,50,101,102");
}
QString DefaultBlockedAcctypes() { return QStringLiteral("2,24,30"); }

// Only percent moves the choice, to index 1. Any other text, year and an empty value included,
// returns the index the radio group already has, which is 0 on a newly built page.
int CalcMethodIndex(const QString& stored, int current) { return stored == QLatin1String("percent") ? 1 : current; }

// The counterpart for saving: 0 gives year and 1 gives percent. Any other index, such as -1 for no
// selection, gives a null string.
QString CalcMethodText(int index)
{
    return index == 0 ? QStringLiteral("year") : index == 1 ? QStringLiteral("percent") : QString();
}

// Tells three stored states apart. An empty value means never set and gives the default, the word
// NULL means deliberately empty and gives an empty list, and anything else is the list itself.
// With the default 2,24,30, an empty value loads as 2,24,30, NULL as nothing, and 2,24 as 2,24.
QString BlockListOnLoad(const QString& stored, const QString& def)
{
    if (stored.isEmpty())
        return def;
    return stored == QLatin1String("NULL") ? QString() : stored;
}

// Writes an empty list as NULL. Stored as an empty text, it would come back as the default on the
// next load and the user's choice would be undone.
QString BlockListOnSave(const QString& value) { return value.isEmpty() ? QStringLiteral("NULL") : value; }

QString CoordItemText(int number, const QString& caption)
{
    // The number is padded with zeros to two digits, so 3 becomes "03. " and 12 stays "12. "
    // before the caption. Longer numbers are not cut.
    return QStringLiteral("%1. %2").arg(number, 2, 10, QLatin1Char('0')).arg(caption);
}

namespace {

// A row for a coefficient edit. It names no control kind, as the constructor creates these four
// edits itself with their numeric settings.
TKeyRow Coef(const char* name, const char* control, const char* caption)
{
    return TKeyRow{.name = name, .control = control, .caption = caption, .rule = TKeyRule::Text};
}

} // namespace

// clang-format off
const TKeyRows& Rows()
{
    // Each row ties a stored parameter to a control. Rows with the Custom rule need a matching
    // entry in the constructor's custom map, found by parameter name. Rows that set no kind, the
    // four coefficients and clbNoCheckMoveAssign, refer to controls the constructor has to create
    // and name before BuildPage runs. The keys of the control tree and of clbGroupChecks are not
    // listed here; they are declared separately at the end of the constructor.
    static const TKeyRows rows = {
        TKeyRow{.name = "budget.limit_rule", .control = "rg_CalcProp", .kind = K::RadioGroup,
                .caption = "Расчет кассового прогноза",
                .converts = true, .items = {"Помесячное распределение из лимитов (1)",
                          "Помесячное распределение из лимитов с непереходящим остатком (1)",
                          "Равные лимитам, с переходящим остатком (1)", "Равные квартальным лимитам 9/12 (1)",
                          "Равные квартальным лимитам прошлого года (1)",
                          "В соответствии со справочником планирования кассового плана",
                          "Равные лимитам, с непереходящим остатком (1)",
                          "С учетом показателей с нач. года нараст. итогом (по справ. коэффициентов)",
                          "С учетом остатка лимита (по справочному коэффициенту)"}},
        TKeyRow{.name = "budget.assign_rule", .control = "rg_AssignPlan", .kind = K::RadioGroup,
                .caption = "Расчет Лимитов",
                .converts = true, .items = {"равные годовым ассигнованиям", "распределение из ассигнований на дату поквартально",
                          "% распределение из ассигнований на дату поквартально"}},
        TKeyRow{.name = "budget.ass_rest_rule", .control = "rg_CalcAssRest", .kind = K::RadioGroup,
                .caption = "Расчет остатка лимитов",
                .converts = true, .items = {"Нарастающим до текущего квартала", "Нарастающим до текущего месяца"}, .visible = false},
        Box("budget.dont_show_term", "chkDontShowTerm", "Не показывать наименование периода планирования",
            TFlagRead::NonZeroInt),
        Box("docs.allowRospisInDirectExpense", "chkAllowRospisInDirectExpense",
            "Разрешать создавать прямые расходы по бланкам расходов с типом Роспись", TFlagRead::IntIs1),
        Box("docs.allowDifferentManager", "chkAllowDifferentManager",
            "Разрешать формирование УБН/ УиБН,  КП/ ИКП по расходам по бланкам расходов, подведомственным разным "
            "распорядителям",
            TFlagRead::IntIs1),
        Box("docs.allowDifferentOrgOwner", "chkAllowDifferentOrgOwner",
            "Разрешать формирование УБН/ УиБН, КП/ ИКП по расходам по бланкам расходов с разными "
            "организациями-операторами",
            TFlagRead::IntIs1, 1),
        Box("budget.expassignment.quart", "chkExpAssignmentQuart", "Квартальная разбивка ассигнований",
            TFlagRead::NonZeroInt),
        Box("budget.quarter_distrib_control_growing", "chkQuarterDistribGrowing",
            "Контроль по квартальным ассигнованиям нарастающим итогом", TFlagRead::Unless0),
        Box("budget.finance_exp_cash_control_growing", "chkFinanceExpCashGrowing",
            "Контроль ПОФ по кассовому плану нарастающим итогом", TFlagRead::IntIs1, 1),
        Box("budget.forbid_empty_ass_kbk", "chkForbidEmptyAssKbk",
            "Запрещать обработку УБН/ УиБН с укрупненными или незаполненными кбк", TFlagRead::NonZeroInt),
        Box("budget.use_quart_for_lbo", "cbxUseQuartForLBO",
            "При формировании кассового плана из уведомлений о лимитах рассчитывать сумму с учетом квартала",
            TFlagRead::NonZeroInt),
        Box("budget.use_quart_lim_from_ass", "cbxUseQuartLimFromAss",
            "При формировании Уведомлений о лимитах из Уведомления о бюджетных асигнованиях рассчитывать сумму с "
            "учетом квартала",
            TFlagRead::NonZeroInt),
        Box("budget.assign_negative_to_zero", "chkNegativeAssignToZero",
            "Заменять отрицательные значения бюджетных назначений на ноль"),
        Box("budget.exp_cash_control_growing", "cbExpCashPlanGrowing",
            "Контроль остатка нераспределенных кассовых планов по расходам нарастающим итогом"),
        TKeyRow{.name = "budget.no_check_move_assign", .control = "clbNoCheckMoveAssign", .rule = TKeyRule::BitMask, .converts = true},
        Coef("budget.auto_fill_amt_expass_assign_2y", "edtAutoFillAmtExpAssAssign2Y", "Коэф. 2-го года планирования"),
        Coef("budget.auto_fill_amt_expass_assign_3y", "edtAutoFillAmtExpAssAssign3Y", "Коэф. 3-го года планирования"),
        Coef("budget.auto_fill_amt_expass_limit_2y", "edtAutoFillAmtExpAssLimit2Y", "Коэф. 2-го года планирования"),
        Coef("budget.auto_fill_amt_expass_limit_3y", "edtAutoFillAmtExpAssLimit3Y", "Коэф. 3-го года планирования"),
        TKeyRow{.name = "budget.asscalcmethod", .control = "gbAutoAss", .kind = K::RadioGroup,
                .caption = "Методы расчета ассигнований", .rule = TKeyRule::Custom,
                .items = {"равные годовым лимитам", "% распределение лимитов"}, .initialIndex = 0},
        TKeyRow{.name = "budget.limcalcmethod", .control = "gbAutoLim", .kind = K::RadioGroup,
                .caption = "Методы расчета лимитов", .rule = TKeyRule::Custom,
                .items = {"равные годовым ассигнованиям", "% распределение ассигнований"}, .initialIndex = 0},
        TKeyRow{.name = "expense.complete_block.carries", .control = "refBlockedBudgCarries", .kind = K::ReferenceEdit,
                .caption = "Блокируемые классы бюджетных проводок:", .label = vcl::TLabelPos::Above,
                .rule = TKeyRule::Custom,
                .reference = {.name = "BUDGCARRY", .key = "ID", .shown = "ID", .params = "MULTISELECT=1"}},
        TKeyRow{.name = "expense.complete_block.acctypes", .control = "refBlockedAcctypes", .kind = K::ReferenceEdit,
                .caption = "Блокируемые типы счетов:", .label = vcl::TLabelPos::Above, .rule = TKeyRule::Custom,
                .reference = {.name = "ACCTYPE", .key = "ID", .shown = "CAPTION", .params = "MULTISELECT=1"}},
        Box("expassign.no_copy_to_budget_zero_sum", "chkNoCopyToBudgetZeroSum",
            "При переносе в другой бюджет не создавать УБН/УиБН с нулевыми суммами по годам"),
        Box("budget.fill_approve_budget_date", "cbFillApproveBudgetDate",
            "Заполнять дату утверждения бюджета при утверждении  УБН, УиБН по доходам, расходам, источникам"),
        TKeyRow{.name = "budget.fill_carry_date", .control = "cmbFillCarryDate", .kind = K::ComboBox,
                .caption = "Способ заполнения даты утверждения УБН/УиБН",
                .converts = true, .items = {"по запросу", "датой документа", "рабочей датой"}},
        Box("budget.autoCheckUBN", "cbAutoCheckUBN",
            "Автоматически проставлять ч/б \"Без внесения изменения в закон о бюджете\" в УиБН\"\""),
        TKeyRow{.name = "budget.conformity_kvr_kes", .control = "cmbConformityKVRKES", .kind = K::ComboBox,
                .caption = "Контроль соответствия КВР и КОСГУ", .def = 1,
                .converts = true, .items = {"Нет", "Предупреждающий", "Жесткий"}},
        Box("budget.distrib_assign_rsv", "cbxDistribAssignRsv", "Лимиты по ассигнованиям с учетом резерва"),
    };
    // clang-format on
    return rows;
}

// clang-format off
const TLayoutList& Layout()
{
    // Entries are nested by position: a group, grid or scroll box lasts until its End(), while a
    // new Sheet starts without one for the sheet before. A missing or extra End() would therefore
    // move everything after it to another container. Names refer to controls from Rows or to those
    // the constructor creates, such as tvControl and clbGroupChecks.
    static const TLayoutList layout = {
        PageControl("pcMain"),
        Sheet("tsControls", "Контроли"),
        ScrollBox("ScrollBox1"),
        Group("ControlBox", "Контроль"),
        PlaceControl("tvControl", 1),
        End(),
        "chkNegativeAssignToZero", "chkDontShowTerm", "chkForbidEmptyAssKbk", "cbxUseQuartForLBO",
        "cbxUseQuartLimFromAss", "chkAllowDifferentManager", "chkAllowDifferentOrgOwner", "cbExpCashPlanGrowing",
        "cbFillApproveBudgetDate", "cmbFillCarryDate", "cbxDistribAssignRsv", "cbAutoCheckUBN",
        "chkNoCopyToBudgetZeroSum", "chkFinanceExpCashGrowing", "cmbConformityKVRKES",
        Group("gbIgnoreGroupChecks", "Игнорировать группу строк при осуществлении контролей"),
        "clbGroupChecks",
        End(),
        "chkQuarterDistribGrowing", "chkExpAssignmentQuart", "chkAllowRospisInDirectExpense",
        Group("gbNoCheckMoveAssign", "Не контролировать перемещений ассигнований по КБК"),
        "clbNoCheckMoveAssign",
        End(),
        // Kept from earlier calculation settings: loaded and saved, never shown.
        "rg_CalcAssRest", "rg_CalcProp", "rg_AssignPlan",
        End(),
        Sheet("tsAutofillRules", "Правила автозаполнения сумм"),
        Group("gbAutoFillAmtExpAss", "Автозаполнение сумм второго и третьего года в бюджетных назначениях по расходам"),
        Group("gbAss", "Ассигнования"),
        Grid(), "edtAutoFillAmtExpAssAssign2Y", "edtAutoFillAmtExpAssAssign3Y", End(),
        End(),
        Group("gbLim", "Лимиты"),
        Grid(), "edtAutoFillAmtExpAssLimit2Y", "edtAutoFillAmtExpAssLimit3Y", End(),
        End(),
        End(),
        Stretch(),
        Sheet("tsAutocalcRules", "Методы авторасчета"),
        "gbAutoAss", "gbAutoLim",
        Stretch(),
        Sheet("tsCompleteBlockSetup", "Настройка блокировки"),
        "refBlockedBudgCarries", "refBlockedAcctypes",
        Stretch(),
    };
    // clang-format on
    return layout;
}

// The order of parameter names for the whole page, written by hand. It differs from the order of
// Rows, for example in budget.forbid_empty_ass_kbk, so a new key needs its place chosen here as
// well.
QStringList NamesOrder()
{
    QStringList names = {"budget.limit_rule", "budget.assign_rule", "budget.ass_rest_rule", "budget.dont_show_term",
        "docs.allowRospisInDirectExpense", "docs.allowDifferentManager", "docs.allowDifferentOrgOwner",
        "budget.expassignment.quart", "budget.quarter_distrib_control_growing",
        "budget.finance_exp_cash_control_growing"};
    // The control tree's keys come from the shared constraint table, so a constraint added there
    // appears here without a change. They stand between the calculation keys and the group key.
    for (const auto& row : Budgconstraint::BudgConstraints())
        names << row.Key;
    names << QStringList{"budget.ignore.group.checks", "budget.no_check_move_assign", "budget.forbid_empty_ass_kbk",
        "budget.use_quart_for_lbo", "budget.use_quart_lim_from_ass", "budget.assign_negative_to_zero",
        "budget.exp_cash_control_growing", "budget.auto_fill_amt_expass_assign_2y",
        "budget.auto_fill_amt_expass_assign_3y", "budget.auto_fill_amt_expass_limit_2y",
        "budget.auto_fill_amt_expass_limit_3y", "budget.asscalcmethod", "budget.limcalcmethod",
        "expense.complete_block.carries", "expense.complete_block.acctypes", "expassign.no_copy_to_budget_zero_sum",
        "budget.fill_approve_budget_date", "budget.fill_carry_date", "budget.autoCheckUBN", "budget.conformity_kvr_kes",
        "budget.distrib_assign_rsv"};
    return names;
}

} // namespace CalcProp_Form

using namespace CalcProp_Form;
using vcl::RequireComponent;

// The steps depend on each other. Controls made by hand need their names before BuildPage looks
// for them, the custom converters are passed into BuildPage, and members can be fetched only after
// it has created the controls. The key orders come last, once the hook, tree and group keys are
// declared.
TfrmCalc::TfrmCalc(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    // The form is the owner, so it frees the control, and the name set next is what PlaceControl
    // in the layout refers to.
    tvControl = new vcl::TTreeView(this);
    tvControl->SetName(QStringLiteral("tvControl"));
    tvControl->Handle()->setMinimumHeight(220);
    clbGroupChecks = new vcl::TCheckListBox(this);
    clbGroupChecks->SetName(QStringLiteral("clbGroupChecks"));
    clbNoCheckMoveAssign = new vcl::TCheckListBox(this);
    clbNoCheckMoveAssign->SetName(QStringLiteral("clbNoCheckMoveAssign"));
    const QStringList coefs = {"edtAutoFillAmtExpAssAssign2Y", "edtAutoFillAmtExpAssAssign3Y",
        "edtAutoFillAmtExpAssLimit2Y", "edtAutoFillAmtExpAssLimit3Y"};
    // The names must match the control names in the Coef rows, which is how each edit finds its
    // parameter.
    for (int i = 0; i < coefs.size(); ++i) {
        auto* e = new Zunumedit::TZuNumEdit(this);
        e->SetName(coefs[i]);
        e->SetDataType(Zunumedit::TZuNumDataType::ndtFloat);
        // Negative and fractional coefficients are accepted. Both zero and an empty field are
        // allowed, so a coefficient can be left unset instead of being forced to 0.
        e->SetAllowNegative(true);
        e->SetThousandSeparator(true);
        e->SetShowZero(true);
        e->SetCanEmpty(true);
    }

    // Holds a pair of functions for each key with the Custom rule: the first puts the stored text
    // into the control, the second gives the text to store.
    StdOrvane_Form::TCustomKeys custom;
    for (const char* name : {"budget.asscalcmethod", "budget.limcalcmethod"}) {
        // The result of FindName is used without a check, so each name in the loop has to exist in
        // Rows.
        const QString control = Rows().FindName(QString::fromLatin1(name))->control;
        // The lambda keeps the control's name and looks the radio group up when it is called,
        // because BuildPage has not created the group yet. The current index is passed along as
        // the value to keep when the stored text is not percent.
        custom[QString::fromLatin1(name)] = {[this, control](const QString& v) {
                                                 auto* rg = RequireComponent<vcl::TRadioGroup>(this, control);
                                                 rg->SetItemIndex(CalcMethodIndex(v, rg->ItemIndex()));
                                             },
            [this, control] { return CalcMethodText(RequireComponent<vcl::TRadioGroup>(this, control)->ItemIndex()); }};
    }
    // Each reference list comes with its own default, and one pair of converters serves both.
    const std::pair<const char*, QString> lists[] = {{"expense.complete_block.carries", DefaultBlockedCarries()},
        {"expense.complete_block.acctypes", DefaultBlockedAcctypes()}};
    for (const auto& [name, def] : lists) {
        const QString control = Rows().FindName(QString::fromLatin1(name))->control;
        // The default is copied into the lambda, since the array it comes from is local to the
        // constructor and the lambda is called later, when keys are loaded.
        custom[QString::fromLatin1(name)] = {
            [this, control, def = def](const QString& v) {
                const QString list = BlockListOnLoad(v, def);
                // An empty list is set as a null value and not as an empty text, the same state
                // the saving side checks for.
                RequireComponent<TReferenceEdit>(this, control)->SetValue(list.isEmpty() ? QVariant() : QVariant(list));
            },
            [this, control] {
                // A null value becomes an empty string and is then written as NULL, so emptying
                // the edit survives a save and a reload.
                const QVariant v = RequireComponent<TReferenceEdit>(this, control)->Value();
                return BlockListOnSave(v.isNull() ? QString() : v.toString());
            }};
    }
    StdOrvane_Form::BuildPage(this, this, Rows(), Layout(), Keys(), custom);

    // From here on the controls exist and can be found by name. The members are plain pointers to
    // components of this form, kept for the handlers below.
    ScrollBox1 = RequireComponent<vcl::TScrollBox>(this, QStringLiteral("ScrollBox1"));
    gbAutoFillAmtExpAss = RequireComponent<vcl::TGroupBox>(this, QStringLiteral("gbAutoFillAmtExpAss"));
    chkAllowDifferentManager = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkAllowDifferentManager"));
    chkAllowDifferentOrgOwner = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkAllowDifferentOrgOwner"));
    chkExpAssignmentQuart = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkExpAssignmentQuart"));
    chkQuarterDistribGrowing = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkQuarterDistribGrowing"));
    gbAutoAss = RequireComponent<vcl::TRadioGroup>(this, QStringLiteral("gbAutoAss"));
    gbAutoLim = RequireComponent<vcl::TRadioGroup>(this, QStringLiteral("gbAutoLim"));
    refBlockedBudgCarries = RequireComponent<TReferenceEdit>(this, QStringLiteral("refBlockedBudgCarries"));
    refBlockedAcctypes = RequireComponent<TReferenceEdit>(this, QStringLiteral("refBlockedAcctypes"));
    // These boxes and groups are only hidden; their rows remain in the table, so their keys still
    // take part in loading and saving. For chkQuarterDistribGrowing this is just the starting
    // state, as the quarterVisible hook shows it again when quarterly assignments are switched on.
    for (const char* hidden : {"chkQuarterDistribGrowing", "chkExpAssignmentQuart", "chkAllowRospisInDirectExpense",
             "rg_CalcProp", "rg_AssignPlan"})
        RequireComponent<vcl::TControl>(this, QString::fromLatin1(hidden))->SetVisible(false);
    // Both boxes share one handler, because the result depends on the state of the two together
    // and either click can change it.
    for (vcl::TCheckBox* box : {chkAllowDifferentManager, chkAllowDifferentOrgOwner})
        box->OnClick = [this](vcl::TObject* s) { chkAllowDifferentManagerClick(s); };
    // The wheel is routed through a method of the form, which needs to know whether one of the
    // inner lists has the focus.
    ScrollBox1->OnMouseWheel = [this](vcl::TObject* s, vcl::TShiftState sh, int d, int x, int y, bool& h) {
        ScrollBox1MouseWheel(s, sh, d, x, y, h);
    };

    // The control tree: its 24 keys; the estimate kinds under the controls by kind.
    FBudgConstraintList
        = std::make_unique<Budgconstraint::TBudgConstraintList>(tvControl, Budgconstraint::BudgConstraints());
    // Done before the tree is wrapped, expanded and its keys declared, so that those steps find
    // the estimate kinds already in place.
    Constraintkeys::AddEstKinds(*FBudgConstraintList);
    // The updates are bracketed so that the list refreshes once and not after every added item.
    clbNoCheckMoveAssign->Items().BeginUpdate();
    // Counts from 1 because the number is part of the caption, while the coordinate is taken at i
    // - 1. The first item thus starts with "01. " and stands at position 0. The items follow
    // RecKBK exactly, and the key is stored by the bit mask rule, so changing that order would
    // change what a stored mask means.
    for (int i = 1; i <= Budgconstraint::RecKBK().size(); ++i)
        clbNoCheckMoveAssign->Items().Add(CoordItemText(i,
            Budget_dm::BudgetDM().GetProfileCoordCaption(
                QStringLiteral("EXPENSE_KBK"), Budgconstraint::RecKBK()[i - 1])));
    clbNoCheckMoveAssign->Items().EndUpdate();
    // Built on the same constraint table as the tree, and needed by DeclareGroupKey further down.
    FBudgConstraintCheckHelper = std::make_unique<Budgconstraint::TBudgConstraintCheckHelper>(
        clbGroupChecks, Budgconstraint::BudgConstraints(), false);
    // A change in the tree is passed to the form's CMChanged with the tree as its sender, in the
    // way an ordinary control would report one.
    FTree = std::make_unique<Controltree::TControlTree>(
        tvControl, this, [this](vcl::TTreeNode*) { CMChanged(tvControl); });
    tvControl->FullExpand();

    // A step without a parameter of its own: it shows the growing-total box only while quarterly
    // assignments are ticked. The tick must be loaded by then, so the place of this name in the
    // load order matters. The second callback is empty.
    Keys().Hook(QStringLiteral("quarterVisible"),
        [this](const auto&) { chkQuarterDistribGrowing->SetVisible(chkExpAssignmentQuart->Checked()); }, {});
    // The keys work on the objects held by FBudgConstraintList and FBudgConstraintCheckHelper, so
    // both have to be created before these two calls.
    Constraintkeys::DeclareTreeKeys(Keys(), *FBudgConstraintList);
    Constraintkeys::DeclareGroupKey(Keys(), *FBudgConstraintCheckHelper, QStringLiteral("budget.ignore.group.checks"));

    Keys().SetNamesOrder(NamesOrder());
    // The load and save orders are put together from the same three parts, so a key added to one
    // of them enters both orders.
    const QStringList head = {"budget.limit_rule", "budget.assign_rule", "budget.ass_rest_rule",
        "budget.dont_show_term", "budget.expassignment.quart", "budget.quarter_distrib_control_growing"};
    const QStringList boxes
        = {"budget.finance_exp_cash_control_growing", "docs.allowRospisInDirectExpense", "docs.allowDifferentManager",
            "docs.allowDifferentOrgOwner", "budget.forbid_empty_ass_kbk", "budget.use_quart_for_lbo",
            "budget.use_quart_lim_from_ass", "budget.assign_negative_to_zero", "budget.exp_cash_control_growing",
            "budget.auto_fill_amt_expass_assign_2y", "budget.auto_fill_amt_expass_assign_3y",
            "budget.auto_fill_amt_expass_limit_2y", "budget.auto_fill_amt_expass_limit_3y", "budget.asscalcmethod",
            "budget.limcalcmethod", "expense.complete_block.carries", "expense.complete_block.acctypes",
            "expassign.no_copy_to_budget_zero_sum", "budget.fill_approve_budget_date", "budget.fill_carry_date",
            "budget.autoCheckUBN", "budget.conformity_kvr_kes", "budget.distrib_assign_rsv"};
    // The names tree and groups are not parameter names; they refer to the keys declared as a
    // whole for the control tree and the group list.
    const QStringList tail = {"tree", "groups", "budget.no_check_move_assign"};
    // On load the hook runs right after head, which contains budget.expassignment.quart. Placed
    // before it, the hook would judge by the tick from before the load.
    Keys().SetLoadOrder(head + QStringList{"quarterVisible"} + boxes + tail);
    // On save the same names are used, with the hook after boxes instead of before them; it has no
    // value to contribute there.
    Keys().SetSaveOrder(head + boxes + QStringList{"quarterVisible"} + tail);
}

// Both helpers refer to controls of this form, so they are released in the destructor body, while
// the controls still exist. The base class destructor runs afterwards.
TfrmCalc::~TfrmCalc()
{
    FBudgConstraintList.reset();
    FBudgConstraintCheckHelper.reset();
}

void TfrmCalc::ActiveFormCreate(vcl::TObject* Sender)
{
    // The base handler goes first. Hiding the group afterwards takes the four coefficient edits
    // off the page, but their keys were declared in the constructor and are not removed.
    TStdOrvaneForm::ActiveFormCreate(Sender);
    // A budget of one year has no second and third year to fill.
    gbAutoFillAmtExpAss->SetVisible(!Expense_dm::ExpenseDM().IsBudgetOneYear(Sys_dm::SysDM().CurrentBudgetID()));
}

// Locks the second box only while both are ticked. If both are on, chkAllowDifferentOrgOwner
// cannot be cleared until chkAllowDifferentManager is; as soon as either is off, it can be changed
// again.
void TfrmCalc::chkAllowDifferentManagerClick(vcl::TObject*)
{
    chkAllowDifferentOrgOwner->SetEnabled(
        !(chkAllowDifferentManager->Checked() && chkAllowDifferentOrgOwner->Checked()));
}

// Scrolls the page with the wheel unless the focus is in the tree or in one of the two check
// lists.
void TfrmCalc::ScrollBox1MouseWheel(vcl::TObject*, vcl::TShiftState, int WheelDelta, int, int, bool& Handled)
{
    // With one of these focused the method returns and leaves Handled as it was, so the wheel
    // remains available to the list itself.
    for (vcl::TWinControl* list : {static_cast<vcl::TWinControl*>(tvControl),
             static_cast<vcl::TWinControl*>(clbGroupChecks), static_cast<vcl::TWinControl*>(clbNoCheckMoveAssign)})
        if (list->Focused())
            return;
    // The delta is subtracted because a positive one means rolling up: at position 300 a delta of
    // 120 gives 180, and -120 gives 420.
    ScrollBox1->VertScrollBar().SetPosition(ScrollBox1->VertScrollBar().Position() - WheelDelta);
    // Marks the event as dealt with, so the default handling does not scroll the box a second
    // time.
    Handled = true;
}
