#pragma once
// The online exchange setups of the two sibling editions, as data: the global keys, the
// row fields of one budget's setup (key, store type, default, grid column, tick rule),
// the save order, the window's texts and sizes and the names the host knows it by.
// The window (OnlineSetupWindow.h) and the row editor (OnlineSetupEditor.h) run one
// edition each; nothing here touches a widget or the server.
//
// On the server each row field of budget B is the system parameter "<key>.<B>"; the
// list of budgets with a setup is one more parameter, the budget ids joined by ",".
#include "platform/kernel/data/ndatastore.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace Onlinesetup {

// How a grid column shows a field.
enum class TColumnKind {
    None, // no column (a field the editor derives)
    Text, // the field's text, or the window's display text for it
    Tick1, // a check box ticked for "1"
    Tick0, // a check box ticked for "0" (sent automatically unless ticked)
    TickNot0, // a check box ticked for everything but "0"
};

// How a field is read from its stored text when the window loads. A number field
// (64-bit integer) whose stored text is no whole number reads as its default.
enum class TReadRule {
    Text, // the stored text, the default when the server holds none
    WholeNumber, // a whole number in decimal; the default for what is none
    KcsrMask, // the default is "*" in every position of the budget's KCSR code
};

struct TRowField {
    QString Field; // row attribute and store field
    Ndatastore::TNFieldType Type;
    int Size; // text fields: their length
    QString Key; // parameter key without the budget id
    QString Default;
    TReadRule Read = TReadRule::Text;
    bool UserValue = true; // the cache's own row of the user first
    TColumnKind Column = TColumnKind::Text;
    QString Title; // "Группа|Колонка"
    int Width = 64;
};

// One child of the save request per row: the parameter key and the field whose value
// it carries (the planning edition writes the value of class 163 under 160 too).
struct TSaveItem {
    QString Key;
    QString Field;
};

struct TEdition {
    QString FormName; // the window's Name: the host names selections after it
    QString Caption;
    int MinWidth = 0;
    int MinHeight = 0;
    QString RowObjectName; // what the list frame opens the row editor under
    QString EditorClassName; // the class name the editor registers
    QString ModeKey; // global: exchange on ("1") or off ("0")
    QString SiteKey; // global: the default site
    QString SiteCaption; // its label
    QString ListKey; // global: the budgets with a setup
    bool ModeEditable = false; // the window's mode combo may be changed
    int BudgetWidth = 225; // the budget column
    std::vector<TRowField> Fields; // load order, after BUDGET_ID
    QStringList Columns; // grid order, after BUDGET_ID
    std::vector<TSaveItem> SaveItems;

    // The keys of the change journal of a row, in order (each "<key>.<budget id>"):
    // the row fields' keys in load order.
    QStringList JournalKeys() const;

    const TRowField* FindField(const QString& field) const;
    // The name of the budget filter's selection: the form's name and the edit's.
    QString FilterSenderName() const { return FormName + QStringLiteral("edtBudget"); }
};

const TEdition& PlanningEdition();
const TEdition& BudgetAccountingEdition();

// The parameter name of a row field of a budget: "<key>.<budget id>"; an empty budget
// id gives the key alone.
QString ParamName(const QString& key, const QString& budgetId);

} // namespace Onlinesetup
