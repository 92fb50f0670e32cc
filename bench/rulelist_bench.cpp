// A rule list of 10 000 rows into its page and back, as the window moves it: the props
// text handed to the page (the list read from XML into the record store, which the list
// frame's grid shows), then asked back (the store written out as XML).
//
// - the page base's list: a rule-list page with the payment-rule row;
// - the payment-order page's character replacement list, the real page;
// - the page base's list reading and writing alone, without a page or grid.
//
// Baseline for each: pugixml parsing the same list text (UTF-8) and printing it again.
// Each ratio is judged on rounds of ours and of pugixml in turns (which goes first
// changes every turn), each on this thread's CPU clock: run one after the other, either
// side alone moved by half or double from run to run on a shared machine. The benchmarks
// of each alone stay, for profiling.
#include "bench/guiprocess.h"
#include "bench/ratio.h"
#include "pages/base/BaseStdRuleList_Form.h"
#include "pages/base/rulelistxml.h"
#include "pages/paydoc/OutPayOrderParams_Form.h"
#include "platform/client/listframe.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/kernel/data/tests/fixtures.h"
#include "platform/runtime/zuutils.h"
#include "platform/vcl/dialogs.h"
#include "platform/xml/dom.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

constexpr int kRows = 10000;
const QString kRuleKey = QStringLiteral("payorder.receiverrule");
const QString kConvertKey = QStringLiteral("payorder.convertchar");

// A rule-list page of the payment-rule row, as the recipient naming rules are.
class TRuleListPage : public TBaseStdRuleListForm {
public:
    TRuleListPage() : TBaseStdRuleListForm(nullptr)
    {
        datatest::DefineRuleRow(*str_Rules_);
        str_Rules_->SetKeyFields(QStringLiteral("DOCUMENTCLASS;ACCOUNT_ID;ACCTYPE;ACCOUNT;MBT_FLAG"));
        cds_Rules_->Close();
        cds_Rules_->Open();
    }

protected:
    QString GetRulesParamName() override { return kRuleKey; }
    QString GetRuleDocClass() override { return QStringLiteral("PAYRECRULEDOC"); }
};

QString RuleListText()
{
    xml::Document doc;
    xml::Element root = doc.createElement(kRuleKey + QLatin1Char('s'));
    for (int i = 0; i < kRows; ++i) {
        xml::Element e = doc.createElement(kRuleKey);
        e.setAttribute(QStringLiteral("ACCOUNT"), QStringLiteral("40101810%1").arg(i, 12, 10, QLatin1Char('0')));
        e.setAttribute(QStringLiteral("RULE"), QStringLiteral("%Получатель% & <ИНН> \"%1\"").arg(i));
        e.setAttribute(QStringLiteral("ACCTYPE"), QStringLiteral("1,2,3"));
        e.setAttribute(QStringLiteral("DOCUMENTCLASS"), QString::number(i % 50 + 11));
        e.setAttribute(QStringLiteral("ACCOUNT_ID"), QString::number(100000 + i));
        e.setAttribute(QStringLiteral("MBT_FLAG"), QString::number(i % 2));
        root.appendChild(e);
    }
    return root.xml();
}

// 10 000 replacements, each source character a different one.
QString ConvertListText()
{
    xml::Document doc;
    xml::Element root = doc.createElement(kConvertKey + QLatin1Char('s'));
    for (int i = 0; i < kRows; ++i) {
        xml::Element e = doc.createElement(kConvertKey);
        e.setAttribute(QStringLiteral("SOURCECHAR"), QString(QChar(char16_t(0x4E00 + i))));
        e.setAttribute(QStringLiteral("CONVERTEDCHAR"), QString(QChar(char16_t('A' + i % 26))));
        root.appendChild(e);
    }
    return root.xml();
}

struct TStringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// pugixml parses the text and prints it again; answers the size printed.
size_t PugixmlRound(const QByteArray& utf8)
{
    pugi::xml_document doc;
    doc.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8);
    TStringWriter w;
    doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    benchmark::DoNotOptimize(w.out.data());
    return w.out.size();
}

void PugixmlParseAndPrint(benchmark::State& state, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    size_t size = 0;
    for (auto _ : state)
        size = PugixmlRound(utf8);
    state.counters["bytes"] = double(size);
}

// A page with its list, the props text it is handed and the length of the list's text.
// The grid's view is made first, as it is once the page has been on screen, so that
// every load includes the view's reset.
struct TPageRound {
    TStdOrvaneForm* page;
    QString props;
    qsizetype listSize;

    TPageRound(TStdOrvaneForm& p, Tfr_List& list, const QString& key, const QString& text)
        : page(&p), props(key + QLatin1Char('=') + text), listSize(text.size())
    {
        list.Grid()->MakeView();
    }
    // The page gets the props text and is asked for its values, as the window's load and
    // Apply do; false when the list did not come back whole.
    bool Run() const
    {
        page->SetPropsStr(props);
        const QString back = page->GetPropsStr();
        benchmark::DoNotOptimize(back.constData());
        return back.size() >= listSize;
    }
};

void IntoPageAndBack(benchmark::State& state, const TPageRound& round)
{
    bool whole = true;
    for (auto _ : state)
        whole = round.Run();
    if (!whole)
        state.SkipWithError("the list did not come back whole");
}

// The pages and stores the rounds run on, made once (when first asked for) and kept to
// the end of the process, as pages live in the window.
TRuleListPage& RulePage()
{
    static auto* page = new TRuleListPage;
    return *page;
}
const TPageRound& RuleRound()
{
    static const TPageRound round(RulePage(), *RulePage().fr_Rules_, kRuleKey, RuleListText());
    return round;
}
const TPageRound& ReplacementRound()
{
    static const TPageRound round = [] {
        static auto* control = new com::ComPtr<com::IUnknown>(StdOrvane_Form::CreatePage<Tfrm_PayOrder>());
        auto* page = static_cast<Tfrm_PayOrder*>(control->As<IStdOrvanePage>()->PageForm());
        return TPageRound(*page, *page->fr_ConvertChars_, kConvertKey, ConvertListText());
    }();
    return round;
}
const QByteArray& RuleListUtf8()
{
    static const QByteArray utf8 = RuleListText().toUtf8();
    return utf8;
}
const QByteArray& ConvertListUtf8()
{
    static const QByteArray utf8 = ConvertListText().toUtf8();
    return utf8;
}

// The page base's reading and writing alone, over a store of the rule row.
struct TReadWriteRound {
    Ndatastore::TNDataStore store;
    Zuutils::TStringValueList values;

    TReadWriteRound()
    {
        datatest::DefineRuleRow(store);
        store.SetKeyFields(QStringLiteral("DOCUMENTCLASS;ACCOUNT_ID;ACCTYPE;ACCOUNT;MBT_FLAG"));
        store.Activate();
        values.SetValue(kRuleKey, RuleListText());
    }
    void Run()
    {
        store.Clear();
        BaseStdRuleList_Form::RulesFromXML(values, store, kRuleKey);
        Zuutils::TStringValueList out;
        BaseStdRuleList_Form::RulesToXML(out, store, kRuleKey);
        benchmark::DoNotOptimize(out.Count());
    }
};
TReadWriteRound& ReadWriteRound()
{
    static auto* round = new TReadWriteRound;
    return *round;
}

void BM_RuleListPage(benchmark::State& state) { IntoPageAndBack(state, RuleRound()); }
BENCHMARK(BM_RuleListPage)->Unit(benchmark::kMillisecond);

void BM_RuleListPugixml(benchmark::State& state) { PugixmlParseAndPrint(state, RuleListText()); }
BENCHMARK(BM_RuleListPugixml)->Unit(benchmark::kMillisecond);

void BM_RuleListReadWrite(benchmark::State& state)
{
    TReadWriteRound& round = ReadWriteRound();
    for (auto _ : state)
        round.Run();
}
BENCHMARK(BM_RuleListReadWrite)->Unit(benchmark::kMillisecond);

void BM_ReplacementListPage(benchmark::State& state) { IntoPageAndBack(state, ReplacementRound()); }
BENCHMARK(BM_ReplacementListPage)->Unit(benchmark::kMillisecond);

void BM_ReplacementListPugixml(benchmark::State& state) { PugixmlParseAndPrint(state, ConvertListText()); }
BENCHMARK(BM_ReplacementListPugixml)->Unit(benchmark::kMillisecond);

// The same three measures in turns. A round that did not give its list back whole
// answers a negative time, which ends its benchmark with an error.
template <typename TWork> double Timed(TWork work)
{
    bool ok = false;
    const double seconds = orvbench::ThreadCpuSecondsOf([&] { ok = work(); });
    return ok ? seconds : -1.0;
}

orvbench::TTurnPair<>& RulePageTurns()
{
    static orvbench::TTurnPair<> turns([] { return Timed([] { return RuleRound().Run(); }); },
        [] { return Timed([] { return PugixmlRound(RuleListUtf8()) > 0; }); });
    return turns;
}
orvbench::TTurnPair<>& ReadWriteTurns()
{
    static orvbench::TTurnPair<> turns(
        [] {
            return Timed([] {
                ReadWriteRound().Run();
                return true;
            });
        },
        [] { return Timed([] { return PugixmlRound(RuleListUtf8()) > 0; }); });
    return turns;
}
orvbench::TTurnPair<>& ReplacementTurns()
{
    static orvbench::TTurnPair<> turns([] { return Timed([] { return ReplacementRound().Run(); }); },
        [] { return Timed([] { return PugixmlRound(ConvertListUtf8()) > 0; }); });
    return turns;
}

constexpr int kListTurns = 40;
constexpr int kReplacementTurns = 120;

void InTurns(benchmark::State& state, orvbench::TTurnPair<>& turns, bool ours)
{
    for (auto _ : state) {
        const double seconds = ours ? turns.Ours() : turns.Baseline();
        if (seconds < 0) {
            state.SkipWithError("the list did not come back whole");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_RuleListPageInTurns(benchmark::State& s) { InTurns(s, RulePageTurns(), true); }
void BM_RuleListPugixmlBesidePage(benchmark::State& s) { InTurns(s, RulePageTurns(), false); }
void BM_RuleListReadWriteInTurns(benchmark::State& s) { InTurns(s, ReadWriteTurns(), true); }
void BM_RuleListPugixmlBesideReadWrite(benchmark::State& s) { InTurns(s, ReadWriteTurns(), false); }
void BM_ReplacementListPageInTurns(benchmark::State& s) { InTurns(s, ReplacementTurns(), true); }
void BM_ReplacementListPugixmlInTurns(benchmark::State& s) { InTurns(s, ReplacementTurns(), false); }
BENCHMARK(BM_RuleListPageInTurns)->Unit(benchmark::kMillisecond)->Iterations(kListTurns)->UseManualTime();
BENCHMARK(BM_RuleListPugixmlBesidePage)->Unit(benchmark::kMillisecond)->Iterations(kListTurns)->UseManualTime();
BENCHMARK(BM_RuleListReadWriteInTurns)->Unit(benchmark::kMillisecond)->Iterations(kListTurns)->UseManualTime();
BENCHMARK(BM_RuleListPugixmlBesideReadWrite)->Unit(benchmark::kMillisecond)->Iterations(kListTurns)->UseManualTime();
BENCHMARK(BM_ReplacementListPageInTurns)->Unit(benchmark::kMillisecond)->Iterations(kReplacementTurns)->UseManualTime();
BENCHMARK(BM_ReplacementListPugixmlInTurns)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kReplacementTurns)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    orvbench::TGuiProcess process(argc, argv);
    const auto turns = [](int n) { return "/iterations:" + std::to_string(n) + "/manual_time"; };
    orvbench::Compare("rule list of 10000 rows into its page and back / pugixml",
        "BM_RuleListPageInTurns" + turns(kListTurns), "BM_RuleListPugixmlBesidePage" + turns(kListTurns), 3.0,
        orvbench::TClock::Manual);
    orvbench::Compare("the same list, read and written alone / pugixml",
        "BM_RuleListReadWriteInTurns" + turns(kListTurns), "BM_RuleListPugixmlBesideReadWrite" + turns(kListTurns), 3.0,
        orvbench::TClock::Manual);
    orvbench::Compare("payment-order page, 10000 replacements / pugixml",
        "BM_ReplacementListPageInTurns" + turns(kReplacementTurns),
        "BM_ReplacementListPugixmlInTurns" + turns(kReplacementTurns), 3.0, orvbench::TClock::Manual);
    orvbench::Compare("(the rule list page, one after the other)", "BM_RuleListPage", "BM_RuleListPugixml", 0);
    orvbench::Compare("(read and written alone, one after the other)", "BM_RuleListReadWrite", "BM_RuleListPugixml", 0);
    orvbench::Compare(
        "(payment-order page, one after the other)", "BM_ReplacementListPage", "BM_ReplacementListPugixml", 0);
    return orvbench::RunAndCompare(argc, argv, [] {
        std::string notes;
        for (const std::string& n :
            {orvbench::TurnSpread(RulePageTurns().TurnRatios(), "the page's round to pugixml's"),
                orvbench::TurnSpread(ReadWriteTurns().TurnRatios(), "the reading and writing alone to pugixml's"),
                orvbench::TurnSpread(ReplacementTurns().TurnRatios(), "the payment-order page's round to pugixml's")})
            if (!n.empty())
                notes += (notes.empty() ? "" : "\n") + n;
        return notes;
    });
}
