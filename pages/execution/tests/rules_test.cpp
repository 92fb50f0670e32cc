// The control tree's keys and menu, and the start date rule over a scripted server.
#include "pages/execution/ControlTree.h"
#include "pages/execution/StartDateRule.h"

#include "platform/domain/budgconstraint.h"
#include "platform/kernel/servintf.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/comctrls.h"
#include "tests/support/dialog_recorder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using Budgconstraint::kNodeOff;
using Budgconstraint::kNodeOn;
using Budgconstraint::kNodePartly;

namespace {

// A small tree for the helper: one parent with two kinds and one node without children. The
// members are built in the order they are declared, and the helper needs the owner and the tree,
// so it must come after them.
struct TreeFixture {
    vcl::TComponent owner{nullptr};
    vcl::TTreeView tree{&owner};
    int changes = 0;
    // The callback keeps the fixture's address, so a fixture must stay where it was built and not
    // be copied.
    Controltree::TControlTree helper{&tree, &owner, [this](vcl::TTreeNode*) { ++changes; }};
    vcl::TTreeNode* parent;
    vcl::TTreeNode* plain;
    TreeFixture()
    {
        parent = tree.Items().Add(nullptr, "Контроль лимитов");
        // The images are set directly on the nodes, not through the helper, so building the tree
        // is not meant to count as a change.
        for (const char* kind : {"Вид 1", "Вид 2"})
            tree.Items().AddChild(parent, kind)->SetImageIndex(kNodeOn);
        plain = tree.Items().Add(nullptr, "Контроль дефицита");
        parent->SetImageIndex(kNodeOn);
        plain->SetImageIndex(kNodeOff);
    }
    // Gives the images in tree order: parent, its first kind, its second kind, then the plain
    // node. The expected lists in the test use the same four positions.
    std::vector<int> Images()
    {
        std::vector<int> images;
        for (int i = 0; i < tree.Items().Count(); ++i)
            images.push_back(tree.Items().Item(i)->ImageIndex());
        return images;
    }
};

} // namespace

TEST(ControlTree, KeysAndMenuSetTheNodes)
{
    TreeFixture t;
    // One kind off puts the parent at 17; Insert on it switches it and its kinds off.
    t.helper.SetNodeChecked(t.parent->Item(1), false);
    EXPECT_EQ(t.Images(), (std::vector<int>{kNodePartly, kNodeOn, kNodeOff, kNodeOff}));
    // The image for the selected state must follow the normal one, or the node would look
    // different once it is selected.
    EXPECT_EQ(t.parent->SelectedIndex(), kNodePartly);
    t.tree.SetSelected(t.parent);
    EXPECT_TRUE(t.helper.KeyDown(vcl::VK_INSERT));
    EXPECT_EQ(t.Images(), (std::vector<int>{kNodeOff, kNodeOff, kNodeOff, kNodeOff}));
    // Insert turns a partly set parent off and, pressed again, turns it on with its kinds. The
    // plain node is not selected and keeps its state.
    EXPECT_TRUE(t.helper.KeyDown(vcl::VK_INSERT));
    EXPECT_EQ(t.Images(), (std::vector<int>{kNodeOn, kNodeOn, kNodeOn, kNodeOff}));
    // The add and subtract keys work on the whole tree whatever is selected: the plain node at the
    // fourth position changes too.
    EXPECT_TRUE(t.helper.KeyDown(vcl::VK_ADD));
    EXPECT_EQ(t.Images(), (std::vector<int>{kNodeOn, kNodeOn, kNodeOn, kNodeOn}));
    EXPECT_TRUE(t.helper.KeyDown(vcl::VK_SUBTRACT));
    EXPECT_EQ(t.Images(), (std::vector<int>{kNodeOff, kNodeOff, kNodeOff, kNodeOff}));
    EXPECT_FALSE(t.helper.KeyDown(vcl::VK_SPACE));
    EXPECT_GT(t.changes, 0);

    // The menu offers what the selected node can become.
    const struct {
        vcl::TTreeNode* node;
        int image;
        bool check, uncheck;
    } menu[] = {{t.parent, kNodeOn, false, true}, {t.parent, kNodePartly, true, true},
        {t.parent, kNodeOff, true, false}, {nullptr, 0, false, false}};
    for (const auto& m : menu) {
        if (m.node)
            m.node->SetImageIndex(m.image);
        t.tree.SetSelected(m.node);
        // Visibility is worked out when the menu opens, so the selection and its image have to be
        // set before this call.
        t.helper.MenuPopup();
        EXPECT_EQ(t.helper.miCheckItem->Visible(), m.check) << m.image;
        EXPECT_EQ(t.helper.miUnCheckItem->Visible(), m.uncheck) << m.image;
    }
    t.tree.SetSelected(t.plain);
    // The menu has not been opened since the case with no selection, so this item is still hidden;
    // its click acts on the current selection all the same.
    t.helper.miCheckItem->Click();
    EXPECT_EQ(t.plain->ImageIndex(), kNodeOn);
    t.helper.miUnCheckAll->Click();
    EXPECT_EQ(t.Images(), (std::vector<int>{kNodeOff, kNodeOff, kNodeOff, kNodeOff}));

    // A locked tree takes no keys and its menu is disabled.
    t.helper.SetLocked(true);
    const int before = t.changes;
    // The key still counts as handled while the tree is locked, so the result is true; only the
    // unmoved change counter shows that nothing happened.
    EXPECT_TRUE(t.helper.KeyDown(vcl::VK_ADD));
    EXPECT_EQ(t.changes, before);
    EXPECT_FALSE(t.helper.miCheckAll->Enabled());
    t.helper.SetLocked(false);
    EXPECT_TRUE(t.helper.miCheckAll->Enabled());
    t.helper.SetNodeChecked(nullptr, true); // nothing
}

namespace {

// The controls of the rule as plain state, and a server with an operating day and a
// scripted reserving-carry answer.
struct RuleFixture {
    int rule = 0;
    QDate date;
    bool visible = false, readOnly = true, editable = true;
    QString carryResult = "0"; // null: a reply without result
    QStringList requests;
    // Logs each request before answering. A request that does not start with <PUBLIC gets the
    // carry answer. carryResult is read when the request arrives, so a test can change it between
    // two calls.
    Servintf::ScopedTransport server{[this](const QString& request) {
        requests << request;
        if (request.startsWith("<PUBLIC"))
            return QStringLiteral("<PUBLIC CURDATE=\"28.12.2026\"/>");
        if (carryResult.isNull())
            return QStringLiteral("<LIMDOC/>");
        return QStringLiteral("<LIMDOC result=\"%1\"/>").arg(carryResult);
    }};
    // The callbacks are given by position: read rule, set rule, read date, set date, show the date
    // control, date as text. Two neighbours of the same type could be swapped without a compile
    // error.
    Startdaterule::TStartDateRule r{"LIMDOC",
        {[this] { return rule; }, [this](int v) { rule = v; }, [this] { return date; },
            [this](const QDate& d) { date = d; },
            [this](bool v, bool ro) {
                visible = v;
                readOnly = ro;
            },
            [this] { return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }},
        [this] { return editable; }};
    RuleFixture()
    {
        // The dialog recorder is shared between tests, so it is emptied first. Reading the day
        // then leaves one request in the log before any test step.
        orvtest::dialogs().Clear();
        r.ReadOperDayFromServer();
    }
    // A case's rule and date, and the server's answer to the carry check.
    void Set(int aRule, const QDate& aDate, const QString& result)
    {
        rule = aRule;
        date = aDate;
        carryResult = result;
    }
};

// Must stay equal to the CURDATE in the fixture's reply, as the cases count their dates from it.
const QDate kOperDay(2026, 12, 28);

} // namespace

TEST(StartDateRule, RequestsHaveTheirShapes)
{
    // Day and month differ and are both below ten, so a swapped order or a lost leading zero would
    // show.
    EXPECT_EQ(Startdaterule::ReservedCarryRequest("LIMDOC", QDate(2026, 2, 1)),
        QStringLiteral("<LIMDOC action=\"check_reserved_budget_carry\" CARRY_DATE=\"01.02.2026\"/>"));
    RuleFixture f;
    EXPECT_EQ(f.r.OperDay(), kOperDay);
    EXPECT_EQ(f.requests.value(0), QStringLiteral("<PUBLIC action=\"getcurdate\"/>"));
    // A reply without a readable day is refused with a message.
    Servintf::ScopedTransport bad([](const QString&) { return QStringLiteral("<PUBLIC CURDATE=\"31.02.2026\"/>"); });
    EXPECT_THROW(Startdaterule::ReadOperDay(), vcl::Exception);
}

TEST(StartDateRule, DateVisibilityAndEditing)
{
    // Rule 0 hides the date, rule 1 shows it for reading, and rule 2 opens it for typing if the
    // page itself can be edited.
    const struct {
        int rule;
        bool editable, visible, readOnly;
    } cases[] = {{0, true, false, true}, {1, true, true, true}, {2, true, true, false}, {2, false, true, true}};
    for (const auto& c : cases) {
        RuleFixture f;
        f.rule = c.rule;
        f.editable = c.editable;
        f.r.Update();
        EXPECT_EQ(f.visible, c.visible) << c.rule;
        EXPECT_EQ(f.readOnly, c.readOnly) << c.rule;
    }
}

TEST(StartDateRule, LeavingTheDateChecksItAgainstTheOperatingDayAndTheServer)
{
    // The operating day is checked first. For 29.12.2026 under rule 2 the message appears and the
    // date becomes 28.12.2026; the carry check then runs on that new date and, with result 1,
    // clears it without a second box. When rule 1 fails, the rule itself returns to 0, while rule
    // 2 stays and loses only its date.
    const struct {
        const char* title;
        int rule;
        QDate date;
        QString result;
        const char* message; // null: no box
        int ruleAfter;
        QDate dateAfter;
    } cases[] = {
        {"a day after the operating day becomes the operating day", 2, kOperDay.addDays(1), "0",
            Startdaterule::kDateAfterOperDay, 2, kOperDay},
        {"…or is cleared when carries are dated before it", 2, kOperDay.addDays(1), "1",
            Startdaterule::kDateAfterOperDay, 2, QDate()},
        {"a day before it with no carries stays", 2, kOperDay.addDays(-1), "0", nullptr, 2, kOperDay.addDays(-1)},
        {"a reply without result counts as no carries", 2, kOperDay.addDays(-1), QString(), nullptr, 2,
            kOperDay.addDays(-1)},
        {"carries before a chosen date clear it", 2, kOperDay.addDays(-1), "1", Startdaterule::kReservedCarries, 2,
            QDate()},
        {"carries before the operating day turn rule 1 back to 0", 1, kOperDay, "1", Startdaterule::kReservedCarries, 0,
            QDate()},
        {"rule 0 checks nothing", 0, kOperDay.addDays(5), "1", nullptr, 0, kOperDay.addDays(5)},
        {"no date checks nothing", 2, QDate(), "1", nullptr, 2, QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        RuleFixture f;
        f.Set(c.rule, c.date, c.result);
        // The fixture has already asked for the day, so the count is compared with this value and
        // not with zero.
        const int before = f.requests.size();
        f.r.DateExit();
        if (c.message) {
            // Ends the test if there is no box, because Last() below needs one.
            ASSERT_EQ(orvtest::dialogs().Count(), 1);
            EXPECT_EQ(orvtest::dialogs().Last().Text, QString::fromUtf8(c.message));
            EXPECT_TRUE(orvtest::dialogs().Last().Flags & vcl::MB_TASKMODAL);
        } else {
            EXPECT_EQ(orvtest::dialogs().Count(), 0);
        }
        EXPECT_EQ(f.rule, c.ruleAfter);
        EXPECT_EQ(f.date, c.dateAfter);
        // With rule 0 or no date the exit must not reach the server at all, even though the
        // scripted answer reports carries.
        if (c.rule == 0 || !c.date.isValid()) {
            EXPECT_EQ(f.requests.size(), before);
        }
    }
}

TEST(StartDateRule, ChoosingRule1TakesTheOperatingDayAndAsksTheServer)
{
    RuleFixture f;
    f.rule = 1;
    f.r.RuleChanged();
    EXPECT_EQ(f.date, kOperDay);
    EXPECT_TRUE(f.requests.last().contains("CARRY_DATE=\"28.12.2026\""));
    EXPECT_EQ(orvtest::dialogs().Count(), 0);
    // Asked again on every change (the fill way beside it too), the date reset first.
    f.date = QDate(2026, 1, 1);
    f.carryResult = "1";
    f.r.RuleChanged();
    // With carries reported, the change is undone in full: the rule returns to 0, the date is
    // cleared and its control hidden.
    EXPECT_EQ(f.rule, 0);
    EXPECT_FALSE(f.date.isValid());
    EXPECT_FALSE(f.visible);
    EXPECT_EQ(orvtest::dialogs().Last().Text, QString::fromUtf8(Startdaterule::kReservedCarries));
}

TEST(StartDateRule, Validation)
{
    // Validation returns its message to the caller and opens no box. It can still change the rule:
    // rule 2 without a date passes and becomes 0. A refused date leaves the rule at 2, and rule 1
    // passes even with a date three days after the operating day.
    const struct {
        const char* title;
        int rule;
        QDate date;
        QString result;
        bool valid;
        const char* message;
        int ruleAfter;
    } cases[] = {
        {"rule 0", 0, QDate(), "1", true, "", 0},
        {"rule 1 is not checked again", 1, kOperDay.addDays(3), "1", true, "", 1},
        {"rule 2 without a date turns to 0", 2, QDate(), "1", true, "", 0},
        {"rule 2 after the operating day", 2, kOperDay.addDays(1), "0", false, Startdaterule::kDateAfterOperDay, 2},
        {"rule 2 on the operating day", 2, kOperDay, "0", true, "", 2},
        {"rule 2 with carries before it", 2, kOperDay, "1", false, Startdaterule::kReservedCarries, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        RuleFixture f;
        f.Set(c.rule, c.date, c.result);
        QString msg;
        EXPECT_EQ(f.r.Validate(msg), c.valid);
        EXPECT_EQ(msg, QString::fromUtf8(c.message));
        EXPECT_EQ(f.rule, c.ruleAfter);
        EXPECT_EQ(orvtest::dialogs().Count(), 0);
    }
}
