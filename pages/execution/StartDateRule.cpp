/*
 * Keeps a page's start date in line with the chosen rule, the server's operating day and the
 * reserving carries. RuleChanged() and DateExit() answer the user's edits at once, with an error
 * box and in most refusals a replaced date, while Validate() refuses through its message and
 * leaves the refused date alone. All of them reach the controls through the accessors. They
 * compare with operDay_, which has to be set first: until then every valid date counts as later.
 */
#include "pages/execution/StartDateRule.h"

#include "platform/kernel/nerror.h"
#include "platform/kernel/nstringutils.h"
#include "platform/kernel/servintf.h"
#include "platform/vcl/dialogs.h"
#include "platform/xml/dom.h"

namespace Startdaterule {

const char* const kDateAfterOperDay = "Дата должна быть не больше операционного дня";
const char* const kReservedCarries
    = "Невозможно изменить значение настройки, т.к. есть резервирующие проводки с датой, меньше устанавливаемой.";

namespace {
void ErrorBox(const QString& text) { Utils::ShowMessage(text, vcl::MB_ICONERROR | vcl::MB_TASKMODAL); }
void ErrorBox(const char* text) { ErrorBox(QString::fromUtf8(text)); }
} // namespace

QString UnreadableDateMessage(const QString& text)
{
    return QStringLiteral("Дата \"%1\" указана неверно. Введите дату в виде ДД.ММ.ГГГГ").arg(text);
}

QDate ReadOperDay()
{
    const xml::Document reply
        = Servintf::ParseResult(Servintf::ExecXML(QStringLiteral("<PUBLIC action=\"getcurdate\"/>")));
    const QString text = reply.documentElement().getAttribute(QStringLiteral("CURDATE"));
    const QDate day = Nstringutils::NStringToDateTime(text);
    // Throwing here means a caller that assigns the result keeps its earlier day when the reply is
    // unreadable.
    if (!day.isValid())
        throw Nerror::ENError(QStringLiteral("Сервер не сообщил операционный день (получено \"%1\"). "
                                             "Обратитесь к администратору.")
                                  .arg(text));
    return day;
}

QString ReservedCarryRequest(const QString& element, const QDate& date)
{
    xml::Document doc;
    xml::Element e = doc.createElement(element);
    e.setAttribute(QStringLiteral("action"), QStringLiteral("check_reserved_budget_carry"));
    e.setAttribute(QStringLiteral("CARRY_DATE"), Nstringutils::DateTimeToNString(date));
    return e.xml();
}

bool CheckReservedBudgetCarry(const QString& element, const QDate& date)
{
    const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(ReservedCarryRequest(element, date)));
    return reply.documentElement().getAttribute(QStringLiteral("result")) == QLatin1String("1");
}

TStartDateRule::TStartDateRule(QString element, TRuleControls controls, std::function<bool()> editable)
    : element_(std::move(element)), c_(std::move(controls)), editable_(std::move(editable))
{ }

void TStartDateRule::Update()
{
    const int rule = c_.rule();
    // An unset editable_ counts as not editable, so the date is then read-only under rule 2 as
    // well.
    c_.showDate(rule != ruleNone, !(rule == ruleChosenDate && editable_ && editable_()));
}

void TStartDateRule::RuleChanged()
{
    Update();
    if (c_.rule() == ruleOperDay) {
        c_.setDate(operDay_);
        DateExit();
    }
}

void TStartDateRule::DateExit()
{
    const int rule = c_.rule();
    if (rule != ruleOperDay && rule != ruleChosenDate)
        return;
    const QDate d = c_.date();
    // A typed text that names no day is no "no date": said at once, and kept to be
    // corrected.
    if (const QString typed = Unreadable(); !typed.isEmpty()) {
        ErrorBox(UnreadableDateMessage(typed));
        return;
    }
    // Without a date there is nothing to check (validation settles rule 2 then).
    if (!d.isValid())
        return;
    if (rule == ruleChosenDate && d > operDay_) {
        ErrorBox(kDateAfterOperDay);
        // With operating day 28.12.2026, a typed 29.12.2026 becomes 28.12.2026 if no carries lie
        // before it, and is cleared otherwise. No carries before the later day means none before
        // the operating day either, so the replacement needs no check of its own.
        c_.setDate(Check(d) ? QDate() : operDay_);
        return;
    }
    if (Check(d)) {
        ErrorBox(kReservedCarries);
        if (rule == ruleOperDay) {
            // Setting the rule from code runs no handler, so RuleChanged() is called by hand to
            // hide the date. The nested call ends there, as rule 0 starts no check.
            c_.setRule(ruleNone);
            RuleChanged();
        }
        c_.setDate(QDate());
    }
}

QString TStartDateRule::Unreadable() const
{
    if (!c_.text || c_.date().isValid())
        return QString();
    return c_.text().trimmed();
}

bool TStartDateRule::Validate(QString& msg)
{
    // Rule 1 was checked when it was chosen, and rule 0 has no date to check.
    if (c_.rule() != ruleChosenDate)
        return true;
    const QDate d = c_.date();
    if (const QString typed = Unreadable(); !typed.isEmpty()) {
        msg = UnreadableDateMessage(typed);
        return false;
    }
    if (!d.isValid()) {
        c_.setRule(ruleNone);
        RuleChanged();
        return true;
    }
    if (d > operDay_) {
        msg = QString::fromUtf8(kDateAfterOperDay);
        return false;
    }
    if (Check(d)) {
        msg = QString::fromUtf8(kReservedCarries);
        return false;
    }
    return true;
}

} // namespace Startdaterule
