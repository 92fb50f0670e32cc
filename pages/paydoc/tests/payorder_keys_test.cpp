// The payment-order page's key data checked on its own: the names and orders are
// consistent, and a reference reading of every key's read and write rule gives the
// page's table of stored text, control state and saved text.
#include "pages/paydoc/OutPayOrderParams_Keys.h"
#include "pages/paydoc/OutPayOrderParams_Rules.h"
#include "pages/paydoc/tests/payorder_cases.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace OutPayOrderParams_Form;

namespace {

// The control state in the table's notation after loading stored text v.
QString ReadState(const TPayOrderKey& k, const QString& v, bool checkExistOrg)
{
    auto box = [](bool checked) { return checked ? QStringLiteral("[x]") : QStringLiteral("[ ]"); };
    switch (k.read) {
    case TKeyRead::FlagExact1:
        return box(v == QLatin1String("1"));
    case TKeyRead::FlagInt1:
        return box(vcl::StrToIntDef(v, k.def) == 1);
    case TKeyRead::FlagIntPositive: {
        const TRecControlState s = RecControlOnLoad(checkExistOrg, v);
        return box(s.checked) + (s.enabled ? QString() : QStringLiteral(", disabled"));
    }
    case TKeyRead::ItemIndex: {
        int index = vcl::StrToIntDef(v, k.def) - k.offset;
        if (index < 0 || index >= k.items.size())
            index = k.def - k.offset;
        return k.items.at(index);
    }
    case TKeyRead::Integer:
        return vcl::IntToStr(vcl::StrToIntDef(v, k.def));
    case TKeyRead::Text:
    case TKeyRead::Reference:
        return v;
    case TKeyRead::RuleList:
        break;
    }
    return {};
}

// The saved text of a control state in the table's notation.
QString WriteValue(const TPayOrderKey& k, const QString& state)
{
    switch (k.write) {
    case TKeyWrite::Flag01:
        return vcl::BoolTo01Str(state.startsWith(QLatin1String("[x]")));
    case TKeyWrite::ItemIndex:
        return vcl::IntToStr(k.items.indexOf(state) + k.offset);
    case TKeyWrite::IntegerValue:
        return vcl::IntToStr(vcl::StrToIntDef(state, 0));
    case TKeyWrite::Text:
    case TKeyWrite::Reference:
        return state;
    case TKeyWrite::RuleList:
        break;
    }
    return {};
}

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
    // The mirrored names follow their key.
    const int at = save.indexOf(QStringLiteral("description_length.13"));
    EXPECT_EQ(save.mid(at, 3), (QStringList{QStringLiteral("description_length.13"),
                                            QStringLiteral("description_length.48"),
                                            QStringLiteral("description_length.65")}));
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
        vcl::TStringList props;
        props.SetStrings(c.stored);
        std::map<QString, QString> states;
        for (const TPayOrderKey* k : PayOrderLoadOrder())
            if (k->kind != TKeyControl::RuleList)
                states[k->control] = ReadState(*k, props.Values(k->name), c.checkExistOrg);
        for (const auto& line : c.states) {
            ASSERT_TRUE(states.count(Name(line))) << Name(line).toStdString();
            EXPECT_EQ(states[Name(line)], Value(line)) << Name(line).toStdString();
        }

        vcl::TStringList saved;
        for (const auto& name : PayOrderSaveOrder()) {
            const TPayOrderKey* k = FindPayOrderKey(name);
            if (k->kind == TKeyControl::RuleList)
                continue;
            saved.Add(name + QLatin1Char('=') + WriteValue(*k, states[k->control]));
        }
        for (const auto& line : c.saved) {
            if (Name(line) == ConvertCharName())
                continue; // the list has its own tests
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
