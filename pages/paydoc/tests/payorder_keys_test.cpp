// The payment-order page's key rows and layout list checked on their own: one row per
// name in the reported order, the mirrored names, the tabs that hold the controls.
#include "pages/base/testing/pagekit.h"
#include "pages/paydoc/OutPayOrderParams_Keys.h"
#include "pages/paydoc/OutPayOrderParams_Rules.h"
#include "pages/paydoc/tests/payorder_cases.h"

#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace OutPayOrderParams_Form;
using namespace StdOrvane_Form;

// Equal lists alone would not catch a row missing from both sides, so the size is pinned as well;
// adding or removing a key means changing the table, the defaults case and the number here
// together.
TEST(PayOrderKeys, RowsAreTheSixtyThreeNamesInOrder)
{
    QStringList names;
    for (const TKeyRow& r : PayOrderRows())
        names << r.name;
    // The defaults case lists every name in the order the page reports them.
    QStringList expected;
    for (const auto& line : payorder_cases::DefaultSaved())
        expected << Pagetesting::LineName(line);
    EXPECT_EQ(names, expected);
    ASSERT_EQ(names.size(), 63);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 63) << "a name is listed twice";
    EXPECT_FALSE(names.contains(ScanningEnabledName())) << "the scanning switch is only read";

    // The mirrored names repeat the key they follow; every other row has its control.
    std::map<QString, QString> mirrors;
    QSet<QString> controls;
    for (const TKeyRow& r : PayOrderRows()) {
        // A mirrored row leaves the loop here, before the checks for a control of its own, and
        // does not count towards the 60.
        if (!r.mirrors.isEmpty()) {
            mirrors[r.name] = r.mirrors;
            continue;
        }
        EXPECT_FALSE(r.control.isEmpty()) << r.name.toStdString();
        EXPECT_FALSE(controls.contains(r.control)) << r.control.toStdString();
        controls.insert(r.control);
        // The default is an index into the items: with three items 0, 1 and 2 pass, 3 fails.
        if (r.kind == TControlKind::ComboBox) {
            EXPECT_GE(r.def, 0) << r.name.toStdString();
            EXPECT_LT(r.def, r.items.size()) << r.name.toStdString();
        }
    }
    const std::map<QString, QString> expectedMirrors = {{"description_length.48", "description_length.13"},
        {"description_length.65", "description_length.13"}, {"digit_number.48", "digit_number.13"}};
    EXPECT_EQ(mirrors, expectedMirrors);
    // 63 rows less the 3 mirrored ones.
    EXPECT_EQ(controls.size(), 60);
}

TEST(PayOrderKeys, TheListIsTheOnlyRowLoadedLast)
{
    QStringList last;
    for (const TKeyRow& r : PayOrderRows())
        if (r.last)
            last << r.name;
    EXPECT_EQ(last, QStringList{ConvertCharName()});
}

TEST(PayOrderKeys, TabsHoldTheirControls)
{
    std::map<QString, int> perTab;
    QSet<QString> placed;
    // Each pair is a control and the containers around it, outermost first, so the first name is
    // the tab and, on tsMain, the second is the scroll box.
    for (const auto& [control, around] : PlacedControls(PayOrderLayout(), PayOrderRows())) {
        // Stops the test on an empty list, because first() may not be called on one; value(1)
        // below needs no such guard, as it gives an empty string when there is no second
        // container.
        ASSERT_FALSE(around.isEmpty()) << control.toStdString();
        ++perTab[around.first()];
        placed.insert(control);
        if (around.first() == QLatin1String("tsMain")) {
            EXPECT_EQ(around.value(1), QStringLiteral("ScrollBoxMain")) << control.toStdString();
        }
    }
    // 15 + 33 + 12 = 60, the same count as the rows with a control.
    EXPECT_EQ(perTab["tsMain"], 15);
    EXPECT_EQ(perTab["tsLength"], 33);
    EXPECT_EQ(perTab["tsScan"], 12);
    // The other direction: a row whose control the layout list forgot would otherwise only show up
    // as a wrong count.
    for (const TKeyRow& r : PayOrderRows())
        if (!r.control.isEmpty()) {
            EXPECT_TRUE(placed.contains(r.control)) << r.control.toStdString();
        }
    const TKeyRow* hidden = PayOrderRows().FindName(QStringLiteral("payment.max_payer_receiver_len.controltype"));
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->visible);
    int softHints = 0;
    for (const TKeyRow& r : PayOrderRows())
        softHints += r.hint == SoftControlHint();
    EXPECT_EQ(softHints, 4);
}

TEST(PayOrderRules, ScanningTabShowsForOneToFour)
{
    // Blanks are not treated alike: one in front of the digit is accepted, one behind it is not.
    // Text that is no number hides the tab just like a number outside 1 to 4.
    const struct {
        const char* enabled;
        bool shown;
    } cases[] = {{"", false}, {"0", false}, {"1", true}, {"2", true}, {"3", true}, {"4", true}, {"5", false},
        {"abc", false}, {"-1", false}, {" 3", true}, {"4 ", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ScanTabVisible(QString::fromUtf8(c.enabled)), c.shown) << c.enabled;
}

// The warning sequence: once per value above the limit, again after each change.
TEST(PayOrderRules, PurposeLengthWarnsOncePerValue)
{
    enum Step { Enter, Exit, Check };
    const struct {
        const char* title;
        std::vector<std::pair<Step, int>> steps;
        std::vector<bool> warned; // per Exit and Check step
    } cases[] = {
        {"typing 300, leaving, leaving unchanged, changing to 400",
            {{Enter, 0}, {Exit, 300}, {Enter, 300}, {Exit, 300}, {Enter, 300}, {Exit, 400}}, {true, false, true}},
        {"values up to the limit never warn", {{Enter, 0}, {Exit, 210}, {Enter, 210}, {Exit, 100}, {Check, 210}},
            {false, false, false}},
        {"an unchanged loaded value above the limit warns once while nothing is remembered",
            {{Enter, 500}, {Exit, 500}, {Enter, 500}, {Exit, 500}}, {true, false}},
        {"leaving the tab checks once, leaving the edit afterwards says nothing",
            {{Check, 300}, {Check, 300}, {Enter, 300}, {Exit, 300}}, {true, false, false}},
        {"back under the limit and above it again",
            {{Enter, 0}, {Exit, 300}, {Enter, 300}, {Exit, 200}, {Enter, 200}, {Exit, 300}}, {true, false, true}},
        {"entering a neighbour edit remembers edtDesc13's value too",
            {{Enter, 0}, {Exit, 250}, {Enter, 250}, {Exit, 250}, {Check, 250}}, {true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The remembered state lives in this one variable, passed to every step. Declared inside
        // the loop it starts at 0, nothing remembered, for each case; outside it, the 300 left by
        // one case could silence the warning of the next.
        int tag = 0;
        std::vector<bool> warned;
        for (const auto& [step, value] : c.steps) {
            switch (step) {
            case Enter:
                TPurposeLengthCheck::Enter(tag, value);
                break;
            case Exit:
                warned.push_back(TPurposeLengthCheck::Exit(tag, value));
                break;
            case Check:
                warned.push_back(TPurposeLengthCheck::Check(tag, value));
                break;
            }
        }
        // Enter adds no result, so the first case with its six steps compares three: 300 warns,
        // 300 again does not, 400 does.
        EXPECT_EQ(warned, c.warned);
    }
    EXPECT_EQ(PurposeLengthValue(QStringLiteral("abc")), 0);
    EXPECT_EQ(PurposeLengthValue(QStringLiteral("300")), 300);
}

TEST(PayOrderRules, RecipientOrganisationFollowsTheFlag)
{
    // On load the box is checked only when the flag is set and the stored value is 1 as well; with
    // the flag clear a stored 1 is not shown and the box is disabled.
    EXPECT_TRUE(RecControlOnLoad(true, QStringLiteral("1")).checked);
    EXPECT_TRUE(RecControlOnLoad(true, QStringLiteral("1")).enabled);
    EXPECT_FALSE(RecControlOnLoad(true, QStringLiteral("0")).checked);
    EXPECT_FALSE(RecControlOnLoad(true, QString()).checked);
    EXPECT_FALSE(RecControlOnLoad(false, QStringLiteral("1")).checked);
    EXPECT_FALSE(RecControlOnLoad(false, QStringLiteral("1")).enabled);
    // Event 9: the document-processing page switched the flag.
    const TRecControlState on = RecControlOnEvent(true, false);
    // Here the second argument is the box's present state, not the stored text: a set flag keeps
    // it, a cleared flag forces it off.
    EXPECT_TRUE(on.enabled);
    EXPECT_FALSE(on.checked) << "enabling does not check the box";
    EXPECT_TRUE(RecControlOnEvent(true, true).checked);
    const TRecControlState off = RecControlOnEvent(false, true);
    EXPECT_FALSE(off.enabled);
    EXPECT_FALSE(off.checked);
}
