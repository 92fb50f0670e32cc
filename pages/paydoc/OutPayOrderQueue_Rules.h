#pragma once
// The mask rule list: the stored form of the payment priority of generated payment
// orders (and of the bank operation kind, which keeps its default item alone), with its
// reading, writing and checks, kept free of widgets.
//
// A mask rule list is a comma list (the string lists' comma text) of items "mask=code".
// The item named "*" is the default: the code used when no other mask matches, always
// written last; "-1" there means "taken from the source document". The other items are
// exceptions whose mask is an optional leading "ИП" and a run of "*", "?" and digits
// (the mask of a budget classification code). Examples: "*=5", "1*=3,2??=4,*=5",
// "ИП1*=2,*=-1". Names are compared without letter case; an item without "=" has an
// empty name.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace OutPayOrderQueue_Form {

// ---- the list

// The default's name and the code that takes the value from the source document.
inline const QString kDefaultMask = QStringLiteral("*");
inline const QString kFromSource = QStringLiteral("-1");

// One priority row as its controls show it.
struct TQueueRuleState {
    QString number; // the number edit's text
    QString exceptions; // the exception edit's text (the row may have none)
    bool fromSource = false; // the source box ("из заявки", "из документа")
    bool operator==(const TQueueRuleState&) const = default;
};

// Reads a stored priority rule: the number "5", no exceptions and the box clear unless
// the list holds a "*" item; then its value is the number (and "-1" ticks the box when
// the row has one) and the remaining items are the exceptions.
TQueueRuleState ReadQueueRule(const QString& stored, bool hasBox);

// The number edit's text as the save leaves it: "-1" becomes "1" (the edit is set to it).
QString SavedQueueNumber(const QString& number);

// The list the controls give: the exception items without any "*" item, then "*=-1"
// when the box is ticked, else "*=" and the number as it stands (possibly empty).
QStringList QueueRuleItems(const QString& number, const QString& exceptions, bool fromSource);

// Writes a priority rule: SavedQueueNumber, then QueueRuleItems as comma text.
QString WriteQueueRule(const TQueueRuleState& state);

// A bank operation rule: the edit's text and the "из заявки" box.
struct TBankOperState {
    QString operation;
    bool fromSource = false;
    bool operator==(const TBankOperState&) const = default;
};

// Reads a stored bank operation rule: the value of its "*" item (other items are not
// kept), "-1" ticking the box. `emptyFromSource`: an empty or absent value ticks the box
// (the rules of the 195 and 194 requests).
TBankOperState ReadBankOperRule(const QString& stored, bool emptyFromSource);
// Writes it: "*=-1" with the box ticked, else "*=" and the edit's text, as comma text.
QString WriteBankOperRule(const TBankOperState& state);

// ---- the checks

// Which format text a rule check names.
enum class TQueueFormat {
    WithIP, // "<ИП><маска_КОСГУ>=<очередь>,<ИП><маска_КОСГУ>=<очередь>..."
    WithoutIP, // "<маска_КОСГУ>=<очередь>,<маска_КОСГУ>=<очередь>..." (the 194 request)
};
QString QueueFormatText(TQueueFormat format);

// A priority text: empty, a whole number 1 to 5, or "-1".
bool IsValidPriority(const QString& text);
// "Неверное значение очередности "<t>". Очередность платежного поручения может быть от 1 до 5"
QString PriorityMessage(const QString& text);
// A mask: not empty, and after one leading "ИП" only "*", "?" and digits ("*" passes).
bool IsValidQueueMask(const QString& mask);
// "Неверный формат: "<item>". Правильный формат: "<format text>""
QString FormatMessage(const QString& item, TQueueFormat format);

// The priority check: the message, or nothing when the text passes.
std::optional<QString> CheckPriority(const QString& text);
// The rule check of a row with exceptions: over QueueRuleItems (the number as typed),
// item by item, its code by the priority check and then its mask; the first failure.
std::optional<QString> CheckQueueRule(
    const QString& number, const QString& exceptions, bool fromSource, TQueueFormat format);

// ---- the page's rows

// One row of the priority page, top to bottom of its scroll box.
struct TQueueRow {
    QString key; // "queuerule.11_13"
    QString label; // the caption left of the number edit
    QString number; // the number edit, "edt11_13"
    QString exceptions; // the exception edit, "edtExc11_13"; empty when none
    QString box; // the source box, "cbx11_13"; empty when none
    QString boxCaption; // "из заявки" or "из документа"
    QString control; // the control flag box the source box enables; empty when none
    TQueueFormat format = TQueueFormat::WithIP; // of the rows with exceptions
};

// The 24 rows.
const std::vector<TQueueRow>& QueueRows();
const TQueueRow* FindQueueRow(const QString& key);

// The five flags: key, box, caption (empty for the one beside its label), the row it
// stands under, and whether it starts disabled (the three the source boxes enable).
struct TQueueFlag {
    QString key;
    QString box;
    QString caption;
    QString after;
    bool startsDisabled = false;
};
const std::vector<TQueueFlag>& QueueFlags();
// The label beside chkCashDepDecQueueControl.
QString CashDepDeclQueueLabel();

// The 29 names in the order the page reports, loads and saves them (the transport flag
// first, the four control flags last).
const QStringList& QueuePropNames();

// The order of DoValidate, by row key: a row with exceptions takes the rule check, any
// other the priority check of its number edit.
const QStringList& QueueValidationOrder();

// Where a check failed: the row (by key) and whether its exceptions edit holds the fault
// (otherwise its number edit does).
struct TQueueFailure {
    QString key;
    bool inExceptions = false;
};

// Runs the page's checks in that order over the rows' states (by row key) and answers
// the first failure's message; `where`, when given, receives where it failed.
std::optional<QString> ValidateQueue(
    const std::function<TQueueRuleState(const TQueueRow&)>& state, TQueueFailure* where = nullptr);

} // namespace OutPayOrderQueue_Form
