#pragma once
// The start date rule of expense cash forecast and cash plan documents: a rule list
// ("не контролируема", "равна или позднее операционного дня", "равна или позднее
// произвольной даты") and a date edit beside it, checked against the server's
// operating day and its reserving budget carries.
//
// Requests (the element of the second is the page's):
//   <PUBLIC action="getcurdate"/>                           -> <PUBLIC CURDATE="dd.mm.yyyy"/>
//   <LIMDOC action="check_reserved_budget_carry" CARRY_DATE="dd.mm.yyyy"/>
//                                                           -> <LIMDOC ... result="1"/>
// The rule reaches its controls through accessors, so the pages keep their own
// controls and the rule is tested without them.
#include <QDate>
#include <QString>

#include <functional>

namespace Startdaterule {

// The operating day from the server. Raises the server's refusal, and Nerror::ENError
// when the reply holds no readable day.
QDate ReadOperDay();
// The reserving-carry request text: the element with `action` and `CARRY_DATE`.
QString ReservedCarryRequest(const QString& element, const QDate& date);
// True exactly when the reply's `result` is "1": reserving carries dated before the
// date exist (a reply without `result` counts as none). Raises the server's refusal.
bool CheckReservedBudgetCarry(const QString& element, const QDate& date);

extern const char* const kDateAfterOperDay; // "Дата должна быть не больше операционного дня"
extern const char* const kReservedCarries; // "Невозможно изменить значение настройки, ..."

enum TRule { ruleNone = 0, ruleOperDay = 1, ruleChosenDate = 2 };

struct TRuleControls {
    std::function<int()> rule; // the list's item index
    std::function<void(int)> setRule; // from code: runs nothing
    std::function<QDate()> date; // null: no date
    std::function<void(const QDate&)> setDate; // null clears
    std::function<void(bool visible, bool readOnly)> showDate;
    // The date edit's text as typed; a text that names no day is refused rather than
    // taken for no date (left unset, only the date is read).
    std::function<QString()> text;
};

// "Дата "…" указана неверно. Введите дату в виде ДД.ММ.ГГГГ"
QString UnreadableDateMessage(const QString& text);

class TStartDateRule {
public:
    // `element`: the request element of the reserving-carry check; `editable`: the
    // page lets the user edit (the date is read-only otherwise).
    TStartDateRule(QString element, TRuleControls controls, std::function<bool()> editable);

    QDate OperDay() const { return operDay_; }
    void SetOperDay(const QDate& day) { operDay_ = day; }
    // Asks the server (ReadOperDay).
    void ReadOperDayFromServer() { operDay_ = ReadOperDay(); }

    // The date is shown unless the rule is 0, and editable only for rule 2 on an
    // editable page.
    void Update();
    // The rule (or the fill way beside it) changed: Update; rule 1 takes the operating
    // day and checks it.
    void RuleChanged();
    // The user left the date edit (rule 1 or 2): a date after the operating day, or one
    // with reserving carries before it, is refused with an error box and replaced; a
    // text that is no date is refused and kept.
    void DateExit();
    // Before leaving the page and before a save: rule 2 without a date turns to rule 0;
    // a typed text that is no date, a date after the operating day or one with
    // reserving carries before it is refused.
    bool Validate(QString& msg);

private:
    bool Check(const QDate& date) const { return CheckReservedBudgetCarry(element_, date); }
    // The typed text when it names no day; empty otherwise.
    QString Unreadable() const;
    QString element_;
    TRuleControls c_;
    std::function<bool()> editable_;
    QDate operDay_;
};

} // namespace Startdaterule
