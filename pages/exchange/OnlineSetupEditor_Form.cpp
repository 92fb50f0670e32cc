/*
 * Builds the dialog that edits one budget's row and ties its controls to the attributes of that
 * row. The constructor creates the controls, connects the event handlers and then registers a
 * reader and a writer for the attributes through the base class. The KCSR mask depends on the
 * budget: changing the budget or loading the mask rebuilds the edit mask and fills it with stars.
 * Validation runs the base checks and then refuses a mask whose length does not fit the budget's
 * code.
 */
#include "pages/exchange/OnlineSetupEditor_Form.h"

#include "platform/client/sys_dm.h"
#include "platform/domain/budgetcodeutils.h"
#include "platform/domain/expense_dm.h"
#include "platform/kernel/nerror.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

// The handlers and bindings at the end reach the controls through the fields assigned here, so the
// controls have to be created first. The attribute names given to the bindings are the names in
// the row; renaming one cuts it off from the values already stored under the old name.
TOnlineSetupEditorForm::TOnlineSetupEditorForm(vcl::TComponent* AOwner)
    : TOnlineSetupCustomEditorForm(AOwner, Onlinesetup::PlanningEdition())
{
    SetName(QStringLiteral("OnlineSetupEditorForm"));
    vcl::TLayout lay(ClientPanel());
    lay.MinSize(540, 825);
    BuildBudget(lay);
    {
        auto row = lay.Grid();
        lblOnlineSite = row.Label(QStringLiteral("Номер сайта:"), QStringLiteral("lblOnlineSite"));
        edtOnlineSite = row.Add<TReferenceEdit>(QStringLiteral("edtOnlineSite"), {}, 1);
        edtOnlineSite->SetReference(QStringLiteral("MSGSITE"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
        lblOnlineSite->SetFocusControl(edtOnlineSite);
    }
    vcl::TLayout classes = BuildClasses(lay);
    // The boxes appear on screen in this order, which differs from the order in which their
    // attributes are bound below. The last argument is the attribute name that the binding loop
    // later hands to ClassBox, so the two spellings must agree.
    chkOnline164 = AddClassBox(classes, QStringLiteral("chkOnline164"),
        QStringLiteral("Справка об изменении бюджетных назначений"), QStringLiteral("ONLINE_MODE_164"));
    chkOnline163 = AddClassBox(classes, QStringLiteral("chkOnline163"),
        QStringLiteral("Бюджетная заявка на изменение ассигнований и сводная БЗ"), QStringLiteral("ONLINE_MODE_163"));
    chkOnline162 = AddClassBox(classes, QStringLiteral("chkOnline162"),
        QStringLiteral("Планирование изменений прогноза по доходам"), QStringLiteral("ONLINE_MODE_162"));
    chkOnline175 = AddClassBox(classes, QStringLiteral("chkOnline175"), QStringLiteral("Изменение плана по источникам"),
        QStringLiteral("ONLINE_MODE_175"));
    chkOnline12001 = AddClassBox(classes, QStringLiteral("chkOnline12001"),
        QStringLiteral("Показатели поступлений и выплат плана ФХД"), QStringLiteral("ONLINE_MODE_12001"));
    chkOnline12002 = AddClassBox(classes, QStringLiteral("chkOnline12002"),
        QStringLiteral("Сведения об операциях с целевыми субсидиями"), QStringLiteral("ONLINE_MODE_12002"));
    chkOnline185 = AddClassBox(classes, QStringLiteral("chkOnline185"), QStringLiteral("Кассовый план по доходам"),
        QStringLiteral("ONLINE_MODE_185"));
    chkOnline186 = AddClassBox(classes, QStringLiteral("chkOnline186"),
        QStringLiteral("Изменение кассового плана по доходам"), QStringLiteral("ONLINE_MODE_186"));

    vcl::TLayout kde = lay.Group(
        QStringLiteral("gbKDEExport"), QStringLiteral(" Консолидация данных при выгрузке расходных документов  "));
    gbKDEExport = static_cast<vcl::TGroupBox*>(kde.Container());
    chkKdeNoExport = kde.Add<vcl::TCheckBox>(QStringLiteral("chkKdeNoExport"), QStringLiteral("Включить"));
    {
        auto row = kde.Row();
        lblKdeCodesNoExport = row.Label(QStringLiteral("Доп. ЭК:"), QStringLiteral("lblKdeCodesNoExport"));
        edtKdeCodesNoExport = row.Add<TReferenceEdit>(QStringLiteral("edtKdeCodesNoExport"), {}, 1);
        edtKdeCodesNoExport->SetReference(QStringLiteral("KDE"), QStringLiteral("CODE"), QStringLiteral("CODE"));
        // Several codes may be picked; edtKdeCodesNoExportRefToEdit joins them with commas into
        // one value.
        edtKdeCodesNoExport->SetRefParams(QStringLiteral("MULTISELECT=1"));
        lblKdeCodesNoExport->SetFocusControl(edtKdeCodesNoExport);
    }

    const QString classHint = QStringLiteral(
        "Выгрузка сводных УиБН и УиБН, включенных в сводные, осуществляется только в ЭД Бюджетные заявки на изменение "
        "ассигнований (163) и Сводные бюджетные заявки (160), вне зависимости от настройки");
    vcl::TLayout fin = lay.Group(
        QStringLiteral("gbOnlineFinToPlanning"), QStringLiteral("Выгрузка УиБН по расходам из Zeb-Финансы"));
    gbOnlineFinToPlanning = static_cast<vcl::TGroupBox*>(fin.Container());
    lbOnlinePlanningClass
        = fin.Label(QStringLiteral("Класс формируемого документа:"), QStringLiteral("lbOnlinePlanningClass"));
    cbPlanningClass = fin.Add<vcl::TComboBox>(QStringLiteral("cbPlanningClass"));
    lbOnlinePlanningClass->SetFocusControl(cbPlanningClass);
    cbPlanningClass->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    // The position of the items matters: the GENCLASS binding treats index 0 as 164 and index 1 as
    // 163. Swapping or inserting items without changing that binding would save the wrong class.
    cbPlanningClass->Items().Add(QStringLiteral("Справки об изменении бюджетных назначений (164)"));
    cbPlanningClass->Items().Add(
        QStringLiteral("Бюджетные заявки на изменение ассигнований (163), Сводные бюджетные заявки (160)"));
    cbPlanningClass->SetHint(classHint);
    cbPlanningClass->SetShowHint(true);
    ckGenClassInput = fin.Add<vcl::TCheckBox>(
        QStringLiteral("ckGenClassInput"), QStringLiteral("Выбирать класс формируемого ЭД при выгрузке каждого УиБН"));
    ckExpenseAutosend = fin.Add<vcl::TCheckBox>(
        QStringLiteral("ckExpenseAutosend"), QStringLiteral("Передавать УиБН по расходам по действию пользователя"));
    cbxNotSendPurchaseExpense = fin.Add<vcl::TCheckBox>(QStringLiteral("cbxNotSendPurchaseExpense"),
        QStringLiteral("Не передавать УиБН сформированный из ЭД СОП(ИСОП) по экономии на закупках"));
    {
        auto row = fin.Row();
        lblMaskKcsr = row.Label(QStringLiteral("Формировать УиБН по экономии на закупках в разрезе КЦСР по маске "),
            QStringLiteral("lblMaskKcsr"));
        edtMaskKcsr = row.Add<vcl::TMaskEdit>(QStringLiteral("edtMaskKcsr"), {}, 1);
        lblMaskKcsr->SetFocusControl(edtMaskKcsr);
    }

    vcl::TLayout inc
        = lay.Group(QStringLiteral("GroupBox1"), QStringLiteral("Выгрузка УиБН по доходам из Zeb-Финансы"));
    GroupBox1 = static_cast<vcl::TGroupBox*>(inc.Container());
    ckIncomeAutosend = inc.Add<vcl::TCheckBox>(
        QStringLiteral("ckIncomeAutosend"), QStringLiteral("Передавать УиБН по доходам по действию пользователя"));
    vcl::TLayout cash
        = lay.Group(QStringLiteral("gbxIncCashPlan"), QStringLiteral("Выгрузка КП/ИКП по доходам из Zeb-Финансы"));
    gbxIncCashPlan = static_cast<vcl::TGroupBox*>(cash.Container());
    cbxIncCashPlanAutosend = cash.Add<vcl::TCheckBox>(QStringLiteral("cbxIncCashPlanAutosend"),
        QStringLiteral("Передавать КП/ИКП по доходам по действию пользователя"));
    lay.Stretch();

    refBudget->OnChange = [this](vcl::TObject* sender) { refBudgetChange(sender); };
    edtMaskKcsr->OnKeyPress = [this](vcl::TObject* sender, QChar& key) { edtMaskKcsrKeyPress(sender, key); };
    edtKdeCodesNoExport->RefToEdit
        = [this](vcl::TObject* sender, bool& handled) { edtKdeCodesNoExportRefToEdit(sender, handled); };

    // The attributes, in the order the row is written.
    BindBudget();
    // An empty attribute becomes an invalid QVariant, that is no choice, instead of a reference to
    // an empty key. Writing takes the keys of the edit, not the captions it shows.
    Bind(
        QStringLiteral("ONLINE_SITE"),
        [this](const QString& v, bool) { edtOnlineSite->SetValue(v.isEmpty() ? QVariant() : QVariant(v)); },
        [this] { return edtOnlineSite->Keys().join(QLatin1Char(',')); });
    BindMode();
    // Each name needs a box added with the same attribute name above. A new class therefore takes
    // two changes, one there and one in this list.
    for (const char* field : {"ONLINE_MODE_162", "ONLINE_MODE_163", "ONLINE_MODE_164", "ONLINE_MODE_175",
             "ONLINE_MODE_12001", "ONLINE_MODE_12002", "ONLINE_MODE_185", "ONLINE_MODE_186"})
        BindFlag(QString::fromLatin1(field), ClassBox(QString::fromLatin1(field)));
    BindFlag(QStringLiteral("KDE_NO_EXPORT"), chkKdeNoExport);
    // The value is written from Value(), not from Keys() as for the site: the edit holds the
    // dotless, comma-separated codes that edtKdeCodesNoExportRefToEdit put there, and that text
    // goes to the row as it stands.
    Bind(
        QStringLiteral("KDE_CODES_NO_EXPORT"),
        [this](const QString& v, bool present) {
            edtKdeCodesNoExport->SetValue(present && !v.isEmpty() ? QVariant(v) : QVariant());
        },
        [this] { return edtKdeCodesNoExport->Value().toString(); });
    // Just 163 selects the second item; other numbers fall to the first. A stored 160, for
    // example, shows as index 0 and is written back as 164.
    Bind(
        QStringLiteral("GENCLASS"),
        [this](const QString& v, bool) { cbPlanningClass->SetItemIndex(ReadInt(v, 164) == 163 ? 1 : 0); },
        [this] { return cbPlanningClass->ItemIndex() == 1 ? QStringLiteral("163") : QStringLiteral("164"); });
    BindFlag(QStringLiteral("GENCLASS_USERINPUT"), ckGenClassInput);
    // Sent by the user's action: ticked for "0".
    Bind(
        QStringLiteral("AUTOSEND"),
        [this](const QString& v, bool) { ckExpenseAutosend->SetChecked(ReadInt(v, 1) != 1); },
        [this] { return Flag01(!ckExpenseAutosend->Checked()); });
    BindFlag(QStringLiteral("NOTSENDPURCHASE"), cbxNotSendPurchaseExpense);
    // A new row (no attribute) shows both income boxes ticked.
    Bind(
        QStringLiteral("INC_AUTOSEND"),
        [this](const QString& v, bool) { ckIncomeAutosend->SetChecked(ReadInt(v, 0) != 1); },
        [this] { return Flag01(!ckIncomeAutosend->Checked()); });
    // The stored flag is the reverse of the box: a tick is written as 0, no tick as 1. On reading,
    // 1 alone clears the box, so a stored 2 shows a tick and is saved back as 0. AUTOSEND works
    // the same way but falls back to 1, which leaves its box clear when there is no value.
    Bind(
        QStringLiteral("INCCASHPLAN_AUTOSEND"),
        [this](const QString& v, bool) { cbxIncCashPlanAutosend->SetChecked(ReadInt(v, 0) != 1); },
        [this] { return Flag01(!cbxIncCashPlanAutosend->Checked()); });
    // The reader takes the layout of the mask from BudgetText(), so the row's budget must already
    // be in its edit when this runs.
    Bind(
        QStringLiteral("MASK"),
        [this](const QString& v, bool) {
            // This has to precede SetEditText: it overwrites the text with stars, so the other way
            // round the stored mask would be lost.
            SetKcsrMask();
            edtMaskKcsr->SetEditText(v);
        },
        [this] { return Budgetcodeutils::RemoveDots(edtMaskKcsr->EditText()); });
}

// Callers pass 0 when the budget text is empty or not a number, and the current budget then stands
// in, so a mask is available before a budget is chosen.
QString TOnlineSetupEditorForm::KcsrMask(int64_t budget)
{
    if (budget == 0)
        budget = Sys_dm::SysDM().CurrentBudgetID();
    return Expense_dm::ExpenseDM().GetBudgetMask(budget, QStringLiteral("KCSR"));
}

void TOnlineSetupEditorForm::SetKcsrMask()
{
    const QString mask = KcsrMask(vcl::StrToInt64Def(BudgetText(), 0));
    // The edit mask is replaced before the text, so the stars are entered into the layout of the
    // new budget and not the previous one.
    edtMaskKcsr->SetEditMask(Budgetcodeutils::MakeCodeEditMask(mask, QLatin1Char('c'), QLatin1Char('*'), true));
    // One star per code position: a mask length of 10 gives ten stars. CheckKcsrMaskLength
    // measures with the same function, so the default text has the length it asks for.
    edtMaskKcsr->SetEditText(QString(Budgetcodeutils::GetMaskLength(mask), QLatin1Char('*')));
}

// Counts positions without the group dots, the same form in which the mask is saved: for a length
// of 10, ten characters pass and nine are refused. The length is worked out again from the budget
// now in the edit, not remembered from SetKcsrMask.
void TOnlineSetupEditorForm::CheckKcsrMaskLength()
{
    const int length = Budgetcodeutils::GetMaskLength(KcsrMask(vcl::StrToInt64Def(BudgetText(), 0)));
    if (Budgetcodeutils::RemoveDots(edtMaskKcsr->EditText()).size() == length)
        return;
    // The focus moves before the throw, so the user lands in the faulty field once the message is
    // closed.
    if (edtMaskKcsr->CanFocus())
        edtMaskKcsr->SetFocus();
    throw Nerror::ENError(
        QStringLiteral("Классификатор КЦСР: общая длина маски кода должна быть равна ") + QString::number(length));
}

// The base check runs first because the mask is measured against the budget it covers. An
// exception from either call ends the validation.
void TOnlineSetupEditorForm::Validate()
{
    TOnlineSetupCustomEditorForm::Validate();
    CheckKcsrMaskLength();
}

// A mask typed for the previous budget is discarded, since its length and grouping may not fit the
// new code.
void TOnlineSetupEditorForm::refBudgetChange(vcl::TObject*) { SetKcsrMask(); }

void TOnlineSetupEditorForm::edtMaskKcsrKeyPress(vcl::TObject*, QChar& Key)
{
    // The character is changed in place through the reference. A null QChar cancels the key, so
    // digits and letters are dropped: typing 7 enters nothing. Backspace arrives here as a
    // character too and must be let through, or the user could not delete.
    if (Key == QLatin1Char(' '))
        Key = QLatin1Char('#');
    else if (Key != QLatin1Char('\b') && Key != QLatin1Char('#') && Key != QLatin1Char('*'))
        Key = QChar();
}

void TOnlineSetupEditorForm::edtKdeCodesNoExportRefToEdit(vcl::TObject*, bool& Handled)
{
    // A choice that was already dealt with is left as it is.
    if (Handled)
        return;
    // The chosen codes as the list keeps them: without their group dots.
    QStringList codes;
    for (const QString& code : edtKdeCodesNoExport->Keys())
        codes << Budgetcodeutils::FormatCodeNoDots(code);
    // No codes gives an invalid QVariant, so the edit counts as empty. Otherwise the codes become
    // one text such as "1,2", which the KDE_CODES_NO_EXPORT binding reads back.
    edtKdeCodesNoExport->SetValue(codes.isEmpty() ? QVariant() : QVariant(codes.join(QLatin1Char(','))));
    // Reports that the edit has its value, so the dotless text set above is the one that stands.
    Handled = true;
}
