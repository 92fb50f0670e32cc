// The mask rule list on its own: stored text to the controls' states and back, the bank
// operation rule, and the page's checks with their exact messages in their order.
#include "pages/paydoc/OutPayOrderQueue_Rules.h"

#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace OutPayOrderQueue_Form;

namespace OutPayOrderQueue_Form {
inline void PrintTo(const TQueueRuleState& s, std::ostream* os)
{
    *os << '{' << s.number.toStdString() << " | " << s.exceptions.toStdString() << " | " << s.fromSource << '}';
}
inline void PrintTo(const TBankOperState& s, std::ostream* os)
{
    *os << '{' << s.operation.toStdString() << " | " << s.fromSource << '}';
}
} // namespace OutPayOrderQueue_Form

namespace {

TEST(QueueRule, ReadAndWrite)
{
    struct Case {
        const char* stored;
        bool hasBox;
        TQueueRuleState read;
        const char* saved; // saved with the controls left as read
    };
    const Case cases[] = {
        {"", true, {"5", "", false}, "*=5"},
        {"*=5", false, {"5", "", false}, "*=5"},
        {"1*=3,2?\?=4,*=5", true, {"5", "1*=3,2?\?=4", false}, "1*=3,2?\?=4,*=5"},
        {"ИП1*=2,*=-1", true, {"-1", "ИП1*=2", true}, "ИП1*=2,*=-1"},
        // No box: "-1" stays in the edit and is saved as "1".
        {"*=-1", false, {"-1", "", false}, "*=1"},
        // The default is found wherever it stands and always written last.
        {"*=3,1*=2", false, {"3", "1*=2", false}, "1*=2,*=3"},
        // No default: the number keeps "5", every item is an exception.
        {"1*=2", false, {"5", "1*=2", false}, "1*=2,*=5"},
        // Blanks separate items as commas do; quoted items keep theirs.
        {"1*=2 2*=3", false, {"5", "1*=2,2*=3", false}, "1*=2,2*=3,*=5"},
        {"\"1 *=2\",*=4", false, {"4", "\"1 *=2\"", false}, "\"1 *=2\",*=4"},
        // An empty default stays empty.
        {"*=", false, {"", "", false}, "*="},
        // Two defaults: the first is read, the second shows among the exceptions and
        // is dropped on save, so the priority does not change from save to save.
        {"*=3,*=4", false, {"3", "*=4", false}, "*=3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const TQueueRuleState s = ReadQueueRule(QString::fromUtf8(c.stored), c.hasBox);
        EXPECT_EQ(s, c.read);
        EXPECT_EQ(WriteQueueRule(s), QString::fromUtf8(c.saved));
        // Loading what was saved gives the same text again.
        EXPECT_EQ(WriteQueueRule(ReadQueueRule(WriteQueueRule(s), c.hasBox)), QString::fromUtf8(c.saved));
    }
}

TEST(QueueRule, WriteFromTypedControls)
{
    struct Case {
        TQueueRuleState typed;
        const char* saved;
    };
    const Case cases[] = {
        {{"-1", "", false}, "*=1"}, // a typed "-1" is saved as 1
        {{"", "", false}, "*="}, // an emptied edit
        {{"3", "*=4", false}, "*=3"}, // a typed default is dropped
        {{"3", "*=4,1*=2,*=5", false}, "1*=2,*=3"}, // every one of them
        {{"", "1*=2", true}, "1*=2,*=-1"}, // the box wins over the number
        {{"2", "ИП1*=2", false}, "ИП1*=2,*=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        EXPECT_EQ(WriteQueueRule(c.typed), QString::fromUtf8(c.saved));
    }
    EXPECT_EQ(SavedQueueNumber(QStringLiteral("-1")), QStringLiteral("1"));
    EXPECT_EQ(SavedQueueNumber(QStringLiteral("4")), QStringLiteral("4"));
}

TEST(QueueRule, BankOperationRule)
{
    struct Case {
        const char* stored;
        bool emptyFromSource;
        TBankOperState read;
        const char* saved;
    };
    const Case cases[] = {
        {"", false, {"", false}, "*="}, {"", true, {"", true}, "*=-1"}, {"*=01", false, {"01", false}, "*=01"},
        {"*=01", true, {"01", false}, "*=01"}, {"1*=05,*=02", false, {"02", false}, "*=02"}, // other items are not kept
        {"*=-1", false, {"-1", true}, "*=-1"}, {"1*=05", false, {"", false}, "*="}, // no default: nothing chosen
        {"\"*=a b\"", false, {"a b", false}, "\"*=a b\""}, // comma text quoting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const TBankOperState s = ReadBankOperRule(QString::fromUtf8(c.stored), c.emptyFromSource);
        EXPECT_EQ(s, c.read);
        EXPECT_EQ(WriteBankOperRule(s), QString::fromUtf8(c.saved));
    }
}

const QString kWithIP = QStringLiteral("\"<ИП><маска_КОСГУ>=<очередь>,<ИП><маска_КОСГУ>=<очередь>...\"");
const QString kWithoutIP = QStringLiteral("\"<маска_КОСГУ>=<очередь>,<маска_КОСГУ>=<очередь>...\"");

QString Priority(const char* t)
{
    return QStringLiteral("Неверное значение очередности \"") + QString::fromUtf8(t)
        + QStringLiteral("\". Очередность платежного поручения может быть от 1 до 5");
}

QString Format(const char* item, const QString& format)
{
    return QStringLiteral("Неверный формат: \"") + QString::fromUtf8(item) + QStringLiteral("\". Правильный формат: ")
        + format;
}

TEST(QueueRule, Checks)
{
    struct Case {
        const char* number;
        const char* exceptions;
        bool box;
        TQueueFormat format;
        std::optional<QString> message;
    };
    const auto IP = TQueueFormat::WithIP;
    const auto NoIP = TQueueFormat::WithoutIP;
    const Case cases[] = {
        {"5", "", false, IP, std::nullopt}, {"", "", false, IP, std::nullopt}, // an emptied edit passes
        {"-1", "", false, IP, std::nullopt}, // a typed "-1" passes (saved as 1)
        {"7", "", false, IP, Priority("7")}, {"0", "", false, IP, Priority("0")}, {"a", "", false, IP, Priority("a")},
        {"7", "", true, IP, std::nullopt}, // a ticked box puts "*=-1"
        {"5", "ИП1*=2,2?\?=4", false, IP, std::nullopt}, {"5", "ИП=3", false, IP, std::nullopt}, // "ИП" alone is a mask
        {"5", "ИП1*=2", false, NoIP, std::nullopt}, // accepted on the 194 row too
        {"5", "1*=7", false, IP, Priority("7")}, {"5", "А1*=2", false, IP, Format("А1*=2", kWithIP)},
        {"5", "А1*=2", false, NoIP, Format("А1*=2", kWithoutIP)},
        {"5", "ИПИП1=2", false, IP, Format("ИПИП1=2", kWithIP)}, // one "ИП" only
        {"5", "12", false, IP, Format("12", kWithIP)}, // an item without "="
        {"5", "=3", false, IP, Format("=3", kWithIP)}, // an empty mask
        {"5", "*=3", false, IP, std::nullopt}, // a typed default is dropped
        {"5", "*=9", false, IP, std::nullopt}, // ... before it is checked
        // Items in order, code before mask: the first failure wins.
        {"5", "А1*=2,1*=7", false, IP, Format("А1*=2", kWithIP)}, {"5", "А1*=9", false, IP, Priority("9")},
        {"9", "А1*=2", false, IP, Format("А1*=2", kWithIP)}, // the default comes last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " | " + c.exceptions);
        EXPECT_EQ(
            CheckQueueRule(QString::fromUtf8(c.number), QString::fromUtf8(c.exceptions), c.box, c.format), c.message);
    }
}

TEST(QueueRule, RowsNamesAndOrders)
{
    const auto& rows = QueueRows();
    ASSERT_EQ(rows.size(), 24u);
    ASSERT_EQ(QueuePropNames().size(), 29);
    QSet<QString> names(QueuePropNames().begin(), QueuePropNames().end());
    EXPECT_EQ(names.size(), 29);
    for (const TQueueRow& r : rows)
        EXPECT_TRUE(names.contains(r.key)) << r.key.toStdString();
    for (const TQueueFlag& f : QueueFlags())
        EXPECT_TRUE(names.contains(f.key)) << f.key.toStdString();
    const QStringList& v = QueueValidationOrder();
    EXPECT_EQ(QSet<QString>(v.begin(), v.end()).size(), 24);
    for (const QString& k : v)
        EXPECT_NE(FindQueueRow(k), nullptr) << k.toStdString();
    EXPECT_EQ(FindQueueRow(QStringLiteral("queuerule.110_13"))->box, QStringLiteral("cbx110_11"));
    EXPECT_EQ(FindQueueRow(QStringLiteral("queuerule.196_13"))->boxCaption, QStringLiteral("из документа"));
}

TEST(QueueRule, ValidationOrder)
{
    // Every row holds a bad value naming its row; clearing them one by one in the
    // page's order shows each row's message in turn.
    std::map<QString, TQueueRuleState> states;
    auto cls = [](const QString& key) { return key.mid(key.indexOf(QLatin1Char('.')) + 1); };
    for (const TQueueRow& r : QueueRows())
        states[r.key] = {QStringLiteral("x") + cls(r.key),
            r.exceptions.isEmpty() ? QString() : QStringLiteral("А") + cls(r.key) + QStringLiteral("=1"), false};
    auto state = [&](const TQueueRow& r) { return states[r.key]; };
    for (const QString& key : QueueValidationOrder()) {
        SCOPED_TRACE(key.toStdString());
        const TQueueRow& r = *FindQueueRow(key);
        const auto msg = ValidateQueue(state);
        ASSERT_TRUE(msg);
        if (r.exceptions.isEmpty())
            EXPECT_EQ(*msg, Priority(("x" + cls(key)).toUtf8().constData()));
        else
            EXPECT_EQ(*msg,
                Format(("А" + cls(key) + "=1").toUtf8().constData(),
                    r.format == TQueueFormat::WithIP ? kWithIP : kWithoutIP));
        states[key] = {QStringLiteral("5"), QString(), false};
    }
    EXPECT_FALSE(ValidateQueue(state));

    // A ticked box passes its rule check, not the plain check of its number.
    states[QStringLiteral("queuerule.11_13")] = {QStringLiteral("9"), QString(), true};
    EXPECT_FALSE(ValidateQueue(state));
    states[QStringLiteral("queuerule.110_13")] = {QStringLiteral("9"), QString(), true};
    EXPECT_EQ(ValidateQueue(state), Priority("9"));
}

} // namespace
