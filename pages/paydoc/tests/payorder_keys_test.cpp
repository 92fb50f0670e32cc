// The payment-order page's key data checked on its own: the names and orders are
// consistent, and the page's key table over a plain record of control states gives the
// page's table of stored text, control state and saved text.
#include "pages/paydoc/OutPayOrderParams_ConvertChars.h"
#include "pages/paydoc/OutPayOrderParams_Keys.h"
#include "pages/paydoc/OutPayOrderParams_Rules.h"
#include "pages/paydoc/OutPayOrderParams_Table.h"
#include "pages/paydoc/tests/payorder_cases.h"
#include "platform/runtime/zuutils.h"
#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace OutPayOrderParams_Form;

namespace {

// The controls of the page as a plain record, bound to the page's key table.
struct TStates {
    std::map<QString, bool> checks;
    std::map<QString, int> ints;
    std::map<QString, QString> texts;
    bool checkExistOrg = false;
    TRecControlState rec;
    Ndatastore::TNDataStore list;
    BaseStdRuleList_Form::TRuleListKeeper keeper;

    TStates() { SetupConvertCharsStore(list); }

    TPayOrderBinder Binder()
    {
        TPayOrderBinder b;
        b.box = [this](const QString& c) {
            return StdOrvane_Form::TBoolAccess{[this, c] { return checks[c]; },
                                               [this, c](bool v) { checks[c] = v; }};
        };
        b.index = [this](const QString& c) {
            const int count = int(FindControlKey(c)->items.size());
            return StdOrvane_Form::TIntAccess{[this, c] { return ints[c]; },
                                              [this, c, count](int v) { ints[c] = v >= 0 && v < count ? v : -1; }};
        };
        b.integer = [this](const QString& c) {
            return StdOrvane_Form::TIntAccess{[this, c] { return texts[c].toInt(); },
                                              [this, c](int v) { texts[c] = QString::number(v); }};
        };
        b.text = [this](const QString& c) {
            return StdOrvane_Form::TTextAccess{[this, c] { return texts[c]; },
                                               [this, c](const QString& v) { texts[c] = v; }};
        };
        b.recLoad = [this](const QString& v) { rec = RecControlOnLoad(checkExistOrg, v); };
        b.recSave = [this] { return vcl::BoolTo01Str(rec.checked); };
        b.listLoad = [this](const QString& v) { LoadConvertChars(list, keeper, v); };
        b.listSave = [this] { return SaveConvertChars(list, keeper); };
        return b;
    }

    static const TPayOrderKey* FindControlKey(const QString& control)
    {
        for (const auto& k : PayOrderKeys())
            if (k.control == control)
                return &k;
        return nullptr;
    }

    // The control's state in the table's notation.
    QString State(const TPayOrderKey& k)
    {
        auto box = [](bool checked) { return checked ? QStringLiteral("[x]") : QStringLiteral("[ ]"); };
        if (k.read == TKeyRead::FlagIntPositive)
            return box(rec.checked) + (rec.enabled ? QString() : QStringLiteral(", disabled"));
        switch (k.kind) {
        case TKeyControl::CheckBox:
            return box(checks[k.control]);
        case TKeyControl::ComboBox: {
            const int i = ints[k.control];
            return i < 0 ? QString() : k.items.at(i);
        }
        default:
            return texts[k.control];
        }
    }
};

QString Name(const QString& line) { return line.section(QLatin1Char('='), 0, 0); }
QString Value(const QString& line) { return line.section(QLatin1Char('='), 1); }

} // namespace

TEST(PayOrderKeys, NamesAreTheSixtyThreeReportedInOrder)
{
    const QStringList& names = PayOrderPropNames();
    ASSERT_EQ(names.size(), 63);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 63) << "a name is listed twice";
    EXPECT_EQ(names.first(), QStringLiteral("description_length.13"));
    EXPECT_EQ(names.last(), QStringLiteral("description_length.203.controltype"));
    EXPECT_FALSE(names.contains(ScanningEnabledName())) << "the scanning switch is only read";

    // Every name belongs to one key; every key and every mirrored name is reported.
    int mirrored = 0;
    for (const auto& n : names) {
        const TPayOrderKey* k = FindPayOrderKey(n);
        ASSERT_NE(k, nullptr) << n.toStdString();
        if (k->name != n)
            ++mirrored;
    }
    EXPECT_EQ(mirrored, 3);
    EXPECT_EQ(int(PayOrderKeys().size()), 60);
    QSet<QString> controls;
    for (const auto& k : PayOrderKeys()) {
        EXPECT_TRUE(names.contains(k.name)) << k.name.toStdString();
        for (const auto& m : k.alsoWritten)
            EXPECT_TRUE(names.contains(m)) << m.toStdString();
        EXPECT_FALSE(controls.contains(k.control)) << k.control.toStdString();
        controls.insert(k.control);
        if (k.kind == TKeyControl::ComboBox) {
            EXPECT_GE(k.def - k.offset, 0) << k.name.toStdString();
            EXPECT_LT(k.def - k.offset, k.items.size()) << k.name.toStdString();
        }
    }
    EXPECT_EQ(FindPayOrderKey(QStringLiteral("description_length.65"))->control,
              QStringLiteral("edtDesc13"));
    EXPECT_EQ(FindPayOrderKey(QStringLiteral("digit_number.48"))->control,
              QStringLiteral("cbxDigitNumber13"));
    EXPECT_EQ(FindPayOrderKey(QStringLiteral("scanning.enabled")), nullptr);
}

TEST(PayOrderKeys, LoadAndSaveOrdersPutTheListLast)
{
    const auto load = PayOrderLoadOrder();
    ASSERT_EQ(load.size(), PayOrderKeys().size());
    EXPECT_EQ(load.back()->name, ConvertCharName());
    for (size_t i = 0; i + 1 < load.size(); ++i)
        EXPECT_NE(load[i]->kind, TKeyControl::RuleList);

    const QStringList save = PayOrderSaveOrder();
    const QStringList& names = PayOrderPropNames();
    EXPECT_EQ(QSet<QString>(save.begin(), save.end()), QSet<QString>(names.begin(), names.end()));
    EXPECT_EQ(save.size(), names.size());
    EXPECT_EQ(save.last(), ConvertCharName());
    QStringList withoutList = names;
    withoutList.removeOne(ConvertCharName());
    EXPECT_EQ(save.mid(0, save.size() - 1), withoutList);
}

TEST(PayOrderKeys, TabsHoldTheirControls)
{
    std::map<TPayOrderTab, int> perTab;
    for (const auto& k : PayOrderKeys())
        ++perTab[k.tab];
    EXPECT_EQ(perTab[TPayOrderTab::tsMain], 15);
    EXPECT_EQ(perTab[TPayOrderTab::tsLength], 33);
    EXPECT_EQ(perTab[TPayOrderTab::tsScan], 12);
    const TPayOrderKey* hidden = FindPayOrderKey(QStringLiteral("payment.max_payer_receiver_len.controltype"));
    EXPECT_FALSE(hidden->visible);
    int softHints = 0;
    for (const auto& k : PayOrderKeys())
        softHints += k.hint == SoftControlHint();
    EXPECT_EQ(softHints, 4);
}

// The table: stored text, control state, saved text.
TEST(PayOrderKeys, TableOfStoredStateAndSaved)
{
    QSet<QString> tableControls;
    for (const auto& line : payorder_cases::DefaultStates())
        tableControls.insert(Name(line));
    for (const auto& k : PayOrderKeys())
        if (k.kind != TKeyControl::RuleList) {
            EXPECT_TRUE(tableControls.contains(k.control)) << "no default state for "
                                                           << k.control.toStdString();
        }

    for (const auto& c : payorder_cases::Cases()) {
        SCOPED_TRACE(c.title);
        TStates controls;
        controls.checkExistOrg = c.checkExistOrg;
        StdOrvane_Form::TKeyTable table;
        BuildPayOrderKeyTable(table, controls.Binder());
        EXPECT_EQ(table.Names(), PayOrderPropNames());

        Zuutils::TStringValueList props;
        props.SetStrings(c.stored);
        table.Load(props);
        for (const auto& line : c.states) {
            const TPayOrderKey* k = TStates::FindControlKey(Name(line));
            ASSERT_NE(k, nullptr) << Name(line).toStdString();
            EXPECT_EQ(controls.State(*k), Value(line)) << Name(line).toStdString();
        }

        Zuutils::TStringValueList saved;
        table.Save(saved);
        ASSERT_EQ(saved.Count(), 63);
        for (int i = 0; i < saved.Count(); ++i)
            EXPECT_EQ(saved.Names(i), PayOrderSaveOrder().at(i));
        for (const auto& line : c.saved) {
            ASSERT_GE(saved.IndexOfName(Name(line)), 0) << Name(line).toStdString();
            EXPECT_EQ(saved.Values(Name(line)), Value(line)) << Name(line).toStdString();
        }
    }
}

TEST(PayOrderKeys, DefaultsCoverEveryName)
{
    QStringList names;
    for (const auto& line : payorder_cases::DefaultSaved())
        names << Name(line);
    EXPECT_EQ(names, PayOrderPropNames());
}

TEST(PayOrderRules, ScanningTabShowsForOneToFour)
{
    const struct {
        const char* enabled;
        bool shown;
    } cases[] = {{"", false}, {"0", false}, {"1", true}, {"2", true}, {"3", true}, {"4", true},
                 {"5", false}, {"abc", false}, {"-1", false}, {" 3", true}, {"4 ", false}};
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
         {{Enter, 0}, {Exit, 300}, {Enter, 300}, {Exit, 300}, {Enter, 300}, {Exit, 400}},
         {true, false, true}},
        {"values up to the limit never warn",
         {{Enter, 0}, {Exit, 210}, {Enter, 210}, {Exit, 100}, {Check, 210}},
         {false, false, false}},
        {"an unchanged loaded value above the limit warns once while nothing is remembered",
         {{Enter, 500}, {Exit, 500}, {Enter, 500}, {Exit, 500}},
         {true, false}},
        {"leaving the tab checks once, leaving the edit afterwards says nothing",
         {{Check, 300}, {Check, 300}, {Enter, 300}, {Exit, 300}},
         {true, false, false}},
        {"back under the limit and above it again",
         {{Enter, 0}, {Exit, 300}, {Enter, 300}, {Exit, 200}, {Enter, 200}, {Exit, 300}},
         {true, false, true}},
        {"entering a neighbour edit remembers edtDesc13's value too",
         {{Enter, 0}, {Exit, 250}, {Enter, 250}, {Exit, 250}, {Check, 250}},
         {true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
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
        EXPECT_EQ(warned, c.warned);
    }
    EXPECT_EQ(PurposeLengthValue(QStringLiteral("abc")), 0);
    EXPECT_EQ(PurposeLengthValue(QStringLiteral("300")), 300);
}

TEST(PayOrderRules, RecipientOrganisationFollowsTheFlag)
{
    EXPECT_TRUE(RecControlOnLoad(true, QStringLiteral("1")).checked);
    EXPECT_TRUE(RecControlOnLoad(true, QStringLiteral("1")).enabled);
    EXPECT_FALSE(RecControlOnLoad(true, QStringLiteral("0")).checked);
    EXPECT_FALSE(RecControlOnLoad(true, QString()).checked);
    EXPECT_FALSE(RecControlOnLoad(false, QStringLiteral("1")).checked);
    EXPECT_FALSE(RecControlOnLoad(false, QStringLiteral("1")).enabled);
    // Event 9: the document-processing page switched the flag.
    const TRecControlState on = RecControlOnEvent(true, false);
    EXPECT_TRUE(on.enabled);
    EXPECT_FALSE(on.checked) << "enabling does not check the box";
    EXPECT_TRUE(RecControlOnEvent(true, true).checked);
    const TRecControlState off = RecControlOnEvent(false, true);
    EXPECT_FALSE(off.enabled);
    EXPECT_FALSE(off.checked);
}
