/*
 * Builds two tables of settings, one per edition, that describe how a budget's setup is loaded,
 * shown and saved. Each table is made on the first request for its edition and then handed out by
 * reference for the rest of the program. Columns and save items refer to the entries of Fields by
 * name, so a renamed field has to be renamed in those lists too.
 */
#include "pages/exchange/OnlineSetup_Editions.h"

using Ndatastore::TNFieldType;

namespace Onlinesetup {

namespace {
// These are 64-bit integer fields, so a stored text that is no whole number reads as the default
// of its entry: abc in ONLINE_MODE gives 0, in AUTOSEND 1.
constexpr TNFieldType kInt = TNFieldType::ftLargeint;
const QString kOnline = QStringLiteral("ONLINE обмен документами|");

// The trailing arguments fit the common case, a box ticked for 1 that starts off. Being
// positional, they make a caller that wants only another width repeat the two before it, as the
// planning ONLINE_MODE does to get 70.
TRowField Flag(const char* field, const QString& key, const QString& title, TColumnKind column = TColumnKind::Tick1,
    const QString& def = QStringLiteral("0"), int width = 130)
{
    // The values follow the declaration order of TRowField, so a member inserted there shifts what
    // comes after it here. The length is 0 because an integer field has none.
    return TRowField{QString::fromLatin1(field), kInt, 0, key, def, TReadRule::Text, true, column, title, width};
}

TEdition MakePlanning()
{
    TEdition e;
    e.FormName = QStringLiteral("OnlineSetupForm");
    e.Caption = QStringLiteral("Настройка онлайн - обмена Zeb Планирование");
    e.MinWidth = 800;
    e.MinHeight = 450;
    e.RowObjectName = QStringLiteral("ONLINE_SETUP");
    e.EditorClassName = QStringLiteral("SETUP");
    // The mode and site keys return below as keys of row fields: bare they name the global value,
    // with a budget id appended that budget's own.
    e.ModeKey = QStringLiteral("planning.online_mode");
    e.SiteKey = QStringLiteral("planning.online_site");
    e.SiteCaption = QStringLiteral("Номер сайта по умолчанию:");
    e.ListKey = QStringLiteral("planning.online_mode.budget_list");
    e.ModeEditable = false;
    e.BudgetWidth = 225;
    const QString fin = QStringLiteral("Выгрузка УиБН по расходам из Zeb-Финансы|");
    // What a default shows depends on the column kind. AUTOSEND starts as 1 under Tick0, so its
    // box is empty and a tick stands for 0; NOTSENDPURCHASE starts as 0 under TickNot0, also an
    // empty box, but a stored 2 would show a tick. GENCLASS falls back to 164 when the stored text
    // is no whole number. MASK names no default because its read rule builds one from the budget's
    // KCSR code, ten asterisks for ten positions.
    e.Fields = {
        TRowField{QStringLiteral("ONLINE_SITE"), kInt, 0, QStringLiteral("planning.online_site"), QString(),
            TReadRule::Text, true, TColumnKind::Text, QStringLiteral("Номер сайта"), 80},
        Flag("ONLINE_MODE", QStringLiteral("planning.online_mode"), kOnline + QStringLiteral("Состояние"),
            TColumnKind::Tick1, QStringLiteral("0"), 70),
        Flag("ONLINE_MODE_162", QStringLiteral("planning.online_mode_162"),
            kOnline + QStringLiteral("Планирование изменений прогноза по доходам")),
        Flag("ONLINE_MODE_163", QStringLiteral("planning.online_mode_163"),
            kOnline + QStringLiteral("Бюджетная заявка на изменение ассигнований и сводная БЗ")),
        Flag("ONLINE_MODE_164", QStringLiteral("planning.online_mode_164"),
            kOnline + QStringLiteral("Справка об изменении бюджетных назначений")),
        Flag("ONLINE_MODE_175", QStringLiteral("planning.online_mode_175"),
            kOnline + QStringLiteral("Изменение плана по источникам")),
        Flag("ONLINE_MODE_12001", QStringLiteral("planning.online_mode_12001"),
            kOnline + QStringLiteral("Показатели поступлений и выплат плана ФХД")),
        Flag("ONLINE_MODE_12002", QStringLiteral("planning.online_mode_12002"),
            kOnline + QStringLiteral("Сведения об операциях с целевыми субсидиями")),
        Flag("ONLINE_MODE_185", QStringLiteral("planning.online_mode_185"),
            kOnline + QStringLiteral("Кассовый план по доходам")),
        Flag("ONLINE_MODE_186", QStringLiteral("planning.online_mode_186"),
            kOnline + QStringLiteral("Изменение кассового плана по доходам")),
        TRowField{QStringLiteral("KDE_NO_EXPORT"), TNFieldType::ftString, 15,
            QStringLiteral("planning.expense.KDENoExport"), QStringLiteral("0"), TReadRule::Text, true,
            TColumnKind::Tick1, QStringLiteral("Консолидация данных|Состояние"), 70},
        TRowField{QStringLiteral("KDE_CODES_NO_EXPORT"), TNFieldType::ftString, 2000,
            QStringLiteral("planning.expense.KDECodesNoExport"), QString(), TReadRule::Text, false, TColumnKind::Text,
            QStringLiteral("Консолидация данных|Доп. ЭК"), 120},
        TRowField{QStringLiteral("GENCLASS"), kInt, 0, QStringLiteral("planning.online_expense_genclass"),
            QStringLiteral("164"), TReadRule::WholeNumber, false, TColumnKind::Text,
            fin + QStringLiteral("Класс документа"), 200},
        Flag("GENCLASS_USERINPUT", QStringLiteral("planning.online_expense_genclass_userinput"),
            fin + QStringLiteral("Выбирать класс формируемого ЭД при выгрузке каждого УиБН"), TColumnKind::Tick1,
            QStringLiteral("0"), 110),
        Flag("AUTOSEND", QStringLiteral("planning.online_expense_autosend"),
            fin + QStringLiteral("Передавать УиБН по расходам по действию пользователя"), TColumnKind::Tick0,
            QStringLiteral("1"), 110),
        Flag("NOTSENDPURCHASE", QStringLiteral("planning.online_expense_not_send_purchase"),
            fin + QStringLiteral("Не передавать УиБН сформированный из ЭД СОП(ИСОП) по экономии на закупках"),
            TColumnKind::TickNot0, QStringLiteral("0"), 110),
        TRowField{QStringLiteral("MASK"), TNFieldType::ftString, 15, QStringLiteral("planning.online_expense_mask"),
            QString(), TReadRule::KcsrMask, true, TColumnKind::Text, fin + QStringLiteral("Маска КЦСР"), 110},
        Flag("INC_AUTOSEND", QStringLiteral("planning.online_income_autosend"),
            QStringLiteral("Передавать УиБН по доходам по действию пользователя"), TColumnKind::Tick0,
            QStringLiteral("1"), 110),
        Flag("INCCASHPLAN_AUTOSEND", QStringLiteral("planning.online_inccashplan_autosend"),
            QStringLiteral("Передавать КП/ИКП по доходам по действию пользователя"), TColumnKind::Tick0,
            QStringLiteral("1"), 110),
    };
    // Copying the field order is right here as each field above has a column; a field of kind None
    // would have to be left out.
    for (const TRowField& f : e.Fields)
        e.Columns << f.Field;
    auto item = [](const char* key, const char* field) {
        return TSaveItem{QString::fromLatin1(key), QString::fromLatin1(field)};
    };
    // This order is kept apart from Fields: mode goes before site, and ONLINE_MODE_163 serves two
    // parameters, so 1 for budget 17 is written as both planning.online_mode_160.17 and
    // planning.online_mode_163.17. A field added above needs an entry here as well, or its value
    // is loaded and shown but not sent.
    e.SaveItems = {
        item("planning.online_mode", "ONLINE_MODE"),
        item("planning.online_site", "ONLINE_SITE"),
        item("planning.online_mode_162", "ONLINE_MODE_162"),
        // Class 160, the consolidated budget requests, follows class 163.
        item("planning.online_mode_160", "ONLINE_MODE_163"),
        item("planning.online_mode_163", "ONLINE_MODE_163"),
        item("planning.online_mode_164", "ONLINE_MODE_164"),
        item("planning.online_mode_175", "ONLINE_MODE_175"),
        item("planning.online_mode_12001", "ONLINE_MODE_12001"),
        item("planning.online_mode_12002", "ONLINE_MODE_12002"),
        item("planning.online_mode_185", "ONLINE_MODE_185"),
        item("planning.online_mode_186", "ONLINE_MODE_186"),
        item("planning.expense.KDENoExport", "KDE_NO_EXPORT"),
        item("planning.expense.KDECodesNoExport", "KDE_CODES_NO_EXPORT"),
        item("planning.online_expense_genclass", "GENCLASS"),
        item("planning.online_expense_genclass_userinput", "GENCLASS_USERINPUT"),
        item("planning.online_expense_autosend", "AUTOSEND"),
        item("planning.online_expense_not_send_purchase", "NOTSENDPURCHASE"),
        item("planning.online_expense_mask", "MASK"),
        item("planning.online_income_autosend", "INC_AUTOSEND"),
        item("planning.online_inccashplan_autosend", "INCCASHPLAN_AUTOSEND"),
    };
    return e;
}

TEdition MakeBudgetAccounting()
{
    TEdition e;
    e.FormName = QStringLiteral("OnlineBuSetupForm");
    e.Caption = QStringLiteral("Настройка онлайн - обмена Zeb Бюджетный учет");
    e.MinWidth = 700;
    e.MinHeight = 406;
    e.RowObjectName = QStringLiteral("ONLINE_BU_SETUP");
    e.EditorClassName = QStringLiteral("BU_SETUP");
    e.ModeKey = QStringLiteral("bu.online_mode");
    // Unlike the planning edition, this one has no site field per budget, so the site is a
    // window-wide value alone.
    e.SiteKey = QStringLiteral("bu.online_site");
    e.SiteCaption = QStringLiteral("Номер сайта:");
    e.ListKey = QStringLiteral("bu.online_mode.budget_list");
    e.ModeEditable = true;
    e.BudgetWidth = 422;
    auto cls = [](const char* field, const char* key, const char* title) {
        return Flag(field, QString::fromLatin1(key), kOnline + QString::fromUtf8(title));
    };
    // This is the load order, not the grid's. PBSREPTYPE_LIST is a memo, so its length stays 0,
    // whereas the planning edition's list of codes is a string bounded at 2000.
    e.Fields = {
        cls("ONLINE_MODE", "bu.online_mode", "Состояние"),
        TRowField{QStringLiteral("PBSREPTYPE_LIST"), TNFieldType::ftMemo, 0,
            QStringLiteral("bu.online_mode.pbsreptype_list"), QString(), TReadRule::Text, true, TColumnKind::Text,
            QStringLiteral("Типы отчетов учреждений"), 100},
        cls("ONLINE_MODE_3", "bu.online_mode_3", "Договор"),
        cls("ONLINE_MODE_11", "bu.online_mode_11", "Заявка на оплату расходов"),
        cls("ONLINE_MODE_40", "bu.online_mode_40", "Справка по расходам"),
        cls("ONLINE_MODE_127", "bu.online_mode_127", "Уведомление о бюджетных назначениях"),
        cls("ONLINE_MODE_128", "bu.online_mode_128", "Уведомление об изменении бюджетных назначений"),
        cls("ONLINE_MODE_138", "bu.online_mode_138", "Обращение взыскания"),
        cls("ONLINE_MODE_147", "bu.online_mode_147", "Расшифровка к ИД"),
        // Set by the editor: "1" when report types are chosen. No column.
        TRowField{QStringLiteral("ONLINE_MODE_212"), kInt, 0, QStringLiteral("bu.online_mode_212"), QStringLiteral("0"),
            TReadRule::Text, true, TColumnKind::None, QString(), 0},
        cls("ONLINE_MODE_194", "bu.online_mode_194", "Заявка БУ/АУ на получение наличных денег"),
        cls("ONLINE_MODE_195", "bu.online_mode_195", "Заявка БУ/АУ на выплату средств"),
        cls("ONLINE_MODE_198", "bu.online_mode_198", "Справка-уведомление об уточнении операций БУ/АУ"),
        cls("ONLINE_MODE_12001", "bu.online_mode_12001", "План ФХД"),
        cls("ONLINE_MODE_210", "bu.online_mode_210", "Сведения об обязательствах и договоре БУ/АУ"),
        cls("ONLINE_MODE_12002", "bu.online_mode_12002", "Сведения об операциях с целевыми субсидиями"),
        cls("ONLINE_MODE_25", "bu.online_mode_25", "Уведомление о возврате средств в бюджет"),
    };
    // The grid order is written out because it differs from Fields: the report types move from
    // second place to last, and ONLINE_MODE_212 is absent. A new field with a column has to be
    // named here too.
    e.Columns = QStringList{QStringLiteral("ONLINE_MODE"), QStringLiteral("ONLINE_MODE_127"),
        QStringLiteral("ONLINE_MODE_128"), QStringLiteral("ONLINE_MODE_11"), QStringLiteral("ONLINE_MODE_3"),
        QStringLiteral("ONLINE_MODE_40"), QStringLiteral("ONLINE_MODE_138"), QStringLiteral("ONLINE_MODE_147"),
        QStringLiteral("ONLINE_MODE_194"), QStringLiteral("ONLINE_MODE_195"), QStringLiteral("ONLINE_MODE_198"),
        QStringLiteral("ONLINE_MODE_12001"), QStringLiteral("ONLINE_MODE_210"), QStringLiteral("ONLINE_MODE_12002"),
        QStringLiteral("ONLINE_MODE_25"), QStringLiteral("PBSREPTYPE_LIST")};
    // Key and field pair one to one in this edition, so the items can be derived. That includes
    // ONLINE_MODE_212, which is saved although the grid does not show it.
    for (const TRowField& f : e.Fields)
        e.SaveItems.push_back(TSaveItem{f.Key, f.Field});
    return e;
}
} // namespace

// Names are compared exactly, case included. BUDGET_ID gives null, as it is not among Fields. The
// pointer leads into this edition's own vector and holds while the edition lives and its Fields
// stay unchanged.
const TRowField* TEdition::FindField(const QString& field) const
{
    for (const TRowField& f : Fields)
        if (f.Field == field)
            return &f;
    return nullptr;
}

// Class 160 of the planning edition is not in the result: it is a save item without a field of its
// own.
QStringList TEdition::JournalKeys() const
{
    QStringList keys;
    for (const TRowField& f : Fields)
        keys << f.Key;
    return keys;
}

const TEdition& PlanningEdition()
{
    // A local static is built once, on the first call, even with several threads calling; a window
    // can therefore keep the reference instead of a copy.
    static const TEdition edition = MakePlanning();
    return edition;
}

const TEdition& BudgetAccountingEdition()
{
    static const TEdition edition = MakeBudgetAccounting();
    return edition;
}

QString ParamName(const QString& key, const QString& budgetId)
{
    // The key bu.online_mode with budget 17 becomes bu.online_mode.17, while an empty id leaves
    // the name of the global setting.
    return budgetId.isEmpty() ? key : key + QLatin1Char('.') + budgetId;
}

} // namespace Onlinesetup
