// A rule list of 10 000 rows into its page and back, as the window moves it: the props
// text handed to the page (the list read from XML into the record store, which the list
// frame's grid shows), then asked back (the store written out as XML).
//
// - the page base's list: a rule-list page with the payment-rule row;
// - the payment-order page's character replacement list, the real page;
// - the page base's list reading and writing alone, without a page or grid.
//
// Baseline for each: pugixml parsing the same list text (UTF-8) and printing it again.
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

void PugixmlParseAndPrint(benchmark::State& state, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    size_t size = 0;
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8);
        TStringWriter w;
        doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        size = w.out.size();
        benchmark::DoNotOptimize(w.out.data());
    }
    state.counters["bytes"] = double(size);
}

// The page gets the props text and is asked for its values, as the window's load and
// Apply do; the list must come back whole. The grid's view is made first, as it is once
// the page has been on screen, so that every load includes the view's reset.
template <class Page>
void IntoPageAndBack(benchmark::State& state, Page& page, Tfr_List& list, const QString& key, const QString& text)
{
    list.Grid()->MakeView();
    const QString props = key + QLatin1Char('=') + text;
    qsizetype size = 0;
    for (auto _ : state) {
        page.SetPropsStr(props);
        const QString back = page.GetPropsStr();
        size = back.size();
        benchmark::DoNotOptimize(back.constData());
    }
    if (size < text.size())
        state.SkipWithError("the list did not come back whole");
}

void BM_RuleListPage(benchmark::State& state)
{
    TRuleListPage page;
    IntoPageAndBack(state, page, *page.fr_Rules_, kRuleKey, RuleListText());
}
BENCHMARK(BM_RuleListPage)->Unit(benchmark::kMillisecond);

void BM_RuleListPugixml(benchmark::State& state) { PugixmlParseAndPrint(state, RuleListText()); }
BENCHMARK(BM_RuleListPugixml)->Unit(benchmark::kMillisecond);

void BM_RuleListReadWrite(benchmark::State& state)
{
    Ndatastore::TNDataStore store;
    datatest::DefineRuleRow(store);
    store.SetKeyFields(QStringLiteral("DOCUMENTCLASS;ACCOUNT_ID;ACCTYPE;ACCOUNT;MBT_FLAG"));
    store.Activate();
    Zuutils::TStringValueList values;
    values.SetValue(kRuleKey, RuleListText());
    for (auto _ : state) {
        store.Clear();
        BaseStdRuleList_Form::RulesFromXML(values, store, kRuleKey);
        Zuutils::TStringValueList out;
        BaseStdRuleList_Form::RulesToXML(out, store, kRuleKey);
        benchmark::DoNotOptimize(out.Count());
    }
}
BENCHMARK(BM_RuleListReadWrite)->Unit(benchmark::kMillisecond);

void BM_ReplacementListPage(benchmark::State& state)
{
    com::ComPtr<com::IUnknown> control = StdOrvane_Form::CreatePage<Tfrm_PayOrder>();
    auto* page = static_cast<Tfrm_PayOrder*>(control.As<IStdOrvanePage>()->PageForm());
    IntoPageAndBack(state, *page, *page->fr_ConvertChars_, kConvertKey, ConvertListText());
}
BENCHMARK(BM_ReplacementListPage)->Unit(benchmark::kMillisecond);

void BM_ReplacementListPugixml(benchmark::State& state) { PugixmlParseAndPrint(state, ConvertListText()); }
BENCHMARK(BM_ReplacementListPugixml)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    orvbench::TGuiProcess process(argc, argv);
    orvbench::Compare(
        "rule list of 10000 rows into its page and back / pugixml", "BM_RuleListPage", "BM_RuleListPugixml", 3.0);
    orvbench::Compare(
        "the same list, read and written alone / pugixml", "BM_RuleListReadWrite", "BM_RuleListPugixml", 3.0);
    orvbench::Compare(
        "payment-order page, 10000 replacements / pugixml", "BM_ReplacementListPage", "BM_ReplacementListPugixml", 3.0);
    return orvbench::RunAndCompare(argc, argv);
}
