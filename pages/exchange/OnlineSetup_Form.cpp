/*
 * Adds the planning edition's display texts to the common window. The constructor hooks them onto
 * fields looked up by name, which relies on the base constructor having created them from the
 * edition's table. The handlers change only the text shown, not the stored value.
 */
#include "pages/exchange/OnlineSetup_Form.h"

#include "platform/client/sys_dm.h"
#include "platform/domain/budgetcodeutils.h"
#include "platform/domain/expense_dm.h"
#include "platform/kernel/data/ndbgrid.h"

TOnlineSetupForm::TOnlineSetupForm(vcl::TComponent* AOwner)
    : TOnlineSetupCustomForm(AOwner, Onlinesetup::PlanningEdition())
{
    cds_OnlineSetup_.FieldByName(QStringLiteral("NOTSENDPURCHASE")).DefaultValue = QVariant(qlonglong(0));
    cds_OnlineSetup_.FieldByName(QStringLiteral("GENCLASS")).OnGetText
        = [this](Ndataset::TNField& f, QString& text, bool display) { GENCLASSGetText(f, text, display); };
    cds_OnlineSetup_.FieldByName(QStringLiteral("KDE_CODES_NO_EXPORT")).OnGetText
        = [this](Ndataset::TNField& f, QString& text, bool display) { KDE_CODES_NO_EXPORTGetText(f, text, display); };
    cds_OnlineSetup_.FieldByName(QStringLiteral("MASK")).OnGetText
        = [this](Ndataset::TNField& f, QString& text, bool display) { MASKGetText(f, text, display); };
    if (Ndbgrid::TNColumn* c = fr_OnlineSetup->Grid()->FindColumn(QStringLiteral("GENCLASS")))
        c->TitleHint
            = QStringLiteral("Выгрузка сводных УиБН и УиБН, включенных в сводные, осуществляется только в ЭД "
                             "Бюджетные заявки на изменение ассигнований (163) и Сводные бюджетные заявки (160), "
                             "вне зависимости от настройки");
}

void TOnlineSetupForm::GENCLASSGetText(Ndataset::TNField& Sender, QString& Text, bool)
{
    // A row without a class shows nothing; the lookup is made only for a class that is set.
    Text = Sender.IsNull() ? QString() : Sys_dm::SysDM().GetClassNameFromDocClassID(Sender.AsLargeInt(), true);
}

void TOnlineSetupForm::KDE_CODES_NO_EXPORTGetText(Ndataset::TNField& Sender, QString& Text, bool DisplayText)
{
    // The raw codes come back when the text is not for display, so the formatting stays out of
    // what is edited.
    Text = DisplayText ? Budgetcodeutils::FormatMultiCodeFieldEx(Sender.AsString()) : Sender.AsString();
}

void TOnlineSetupForm::MASKGetText(Ndataset::TNField& Sender, QString& Text, bool)
{
    Text = Sender.AsString();
    if (Text.isEmpty())
        return;
    // A row whose budget reads as 0 has none of its own yet; the current budget then supplies the
    // KCSR mask.
    int64_t budget = Sender.DataSet()->FieldByName(QStringLiteral("BUDGET_ID")).AsLargeInt();
    if (budget == 0)
        budget = Sys_dm::SysDM().CurrentBudgetID();
    const QString mask = Expense_dm::ExpenseDM().GetBudgetMask(budget, QStringLiteral("KCSR"));
    // Without a KCSR mask the stored text is shown as it is.
    if (!mask.isEmpty())
        Text = Budgetcodeutils::FormatCode(mask, Text, QLatin1Char('0'), true);
}
