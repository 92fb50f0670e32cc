// A rule list of 10 000 rows through the record store and its data set: loading the
// rows from XML, writing them back, one filter pass and the key check of a new row.
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/kernel/data/tests/fixtures.h"

#include <benchmark/benchmark.h>

using namespace Ndatastore;

namespace {

// The row count is also the item count given to the benchmark state, so rows per second stay right
// when it changes.
constexpr int kRows = 10000;
const QString kKey = QStringLiteral("payorder.receiverrule");

void DefineRuleRow(TNDataStore& s)
{
    datatest::DefineRuleRow(s);
    s.SetKeyFields("DOCUMENTCLASS;ACCOUNT_ID;ACCOUNT;ACCTYPE;MBT_FLAG");
}

// The caller owns the document, so it outlives the returned root, which is never appended to it.
// Rows are named by kKey and the root by kKey plus "s".
xml::Element RuleList(xml::Document& doc)
{
    xml::Element root = doc.createElement(kKey + "s");
    for (int i = 0; i < kRows; ++i) {
        xml::Element e = doc.createElement(kKey);
        e.setAttribute("ACCOUNT", QString::number(40101810000000000000.0 + i, 'f', 0));
        e.setAttribute("RULE", QStringLiteral("Правило %1 %INN% %NAME%").arg(i));
        // Types cycle through 1 to 7, which decides how many rows the filter benchmark accepts.
        e.setAttribute("ACCTYPE", QString::number(i % 7 + 1));
        e.setAttribute("DOCUMENTCLASS", QString::number(i % 50 + 11));
        // The row number makes every key distinct, since the other key fields may repeat.
        e.setAttribute("ACCOUNT_ID", QString::number(i));
        e.setAttribute("MBT_FLAG", QString::number(i % 2));
        root.appendChild(e);
    }
    return root;
}

void BM_AddXMLRows(benchmark::State& state)
{
    xml::Document doc;
    const xml::Element root = RuleList(doc);
    for (auto _ : state) {
        // A fresh store starts each pass empty; defining and destroying it are timed too.
        TNDataStore s;
        DefineRuleRow(s);
        s.AddXMLRows(root, kKey);
        benchmark::DoNotOptimize(s.GetRecordCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AddXMLRows)->Unit(benchmark::kMillisecond);

void BM_GetXMLData(benchmark::State& state)
{
    xml::Document doc;
    TNDataStore s;
    DefineRuleRow(s);
    s.AddXMLRows(RuleList(doc), kKey);
    for (auto _ : state) {
        // The output document is new each pass, and turning it into text below is part of the
        // measured time.
        xml::Document out;
        xml::Element root = out.createElement(kKey + "s");
        s.GetXMLData(root, kKey);
        benchmark::DoNotOptimize(root.xml().size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_GetXMLData)->Unit(benchmark::kMillisecond);

void BM_FilterPass(benchmark::State& state)
{
    xml::Document doc;
    TNDataStore s;
    DefineRuleRow(s);
    s.AddXMLRows(RuleList(doc), kKey);
    Ndataset::TNDataSet cds(&s);
    cds.OnFilterRecord = [](Ndataset::TNDataSet& ds, bool& accept) {
        // Splitting compares whole entries: "1,3" is accepted, "13" is not. Here 2857 of the 10000
        // rows pass, 1429 of type 3 and 1428 of type 7.
        const QStringList types = ds.FieldByName("ACCTYPE").AsString().split(',');
        accept = types.contains("3") || types.contains("7");
    };
    cds.Open();
    for (auto _ : state) {
        // Switching off first makes the next call a real change of state in every iteration.
        cds.SetFiltered(false);
        cds.SetFiltered(true);
        benchmark::DoNotOptimize(cds.RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FilterPass)->Unit(benchmark::kMillisecond);

void BM_KeyViolationCheck(benchmark::State& state)
{
    xml::Document doc;
    TNDataStore s;
    DefineRuleRow(s);
    s.AddXMLRows(RuleList(doc), kKey);
    s.OnIndexViolation = [](TNDataStore&, const TNIndexViolation&) {
        throw vcl::Exception(QStringLiteral("Данное правило уже существует."));
    };
    // Row 5000 is already stored, so adding its values again repeats an existing key.
    const QVector<QVariant> repeat = s.GetRowValues(kRows / 2);
    for (auto _ : state) {
        // Catching inside the loop lets the next iteration run; the cost of the throw is included
        // in the figure.
        try {
            s.AddRow(repeat);
        } catch (const vcl::Exception&) { }
        benchmark::DoNotOptimize(s.GetRecordCount());
    }
}
BENCHMARK(BM_KeyViolationCheck);

} // namespace

// This defines main, so it must stand outside the unnamed namespace.
BENCHMARK_MAIN();
