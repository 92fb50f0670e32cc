// The XML layer on a rule list of 10 000 rows: building and writing its text,
// loading it back and finding its rows, and the one-line form of that text.
#include "platform/runtime/xmlutils.h"
#include "platform/xml/dom.h"

#include <benchmark/benchmark.h>

namespace {

const QString kKey = QStringLiteral("payorder.receiverrule");

// Every row gets seven attributes derived from its index alone, so equal row counts give equal
// text and runs stay comparable.
QString ruleListText(int rows)
{
    xml::Document doc;
    xml::Element root = doc.createElement(kKey + QLatin1Char('s'));
    for (int i = 0; i < rows; ++i) {
        xml::Element rule = doc.createElement(kKey);
        rule.setAttribute(QStringLiteral("ID"), QString::number(i));
        // The index is padded with zeros to 12 digits: row 7 gives 40101810000000000007, 20
        // characters in every row up to 10 000.
        rule.setAttribute(QStringLiteral("ACCOUNT"), QStringLiteral("40101810%1").arg(i, 12, 10, QLatin1Char('0')));
        // The ampersand, angle brackets and quotes make the writer escape and the parser unescape
        // in every row.
        rule.setAttribute(QStringLiteral("RULE"), QStringLiteral("%Получатель% & <ИНН> \"%1\"").arg(i));
        rule.setAttribute(QStringLiteral("ACCTYPE"), QStringLiteral("1,2,3"));
        rule.setAttribute(QStringLiteral("DOCUMENTCLASS"), QString::number(i % 40));
        rule.setAttribute(QStringLiteral("ACCOUNT_ID"), QString::number(100000 + i));
        rule.setAttribute(QStringLiteral("MBT_FLAG"), QString::number(i % 2));
        root.appendChild(rule);
    }
    return root.xml();
}

void BuildAndWrite(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ruleListText(int(state.range(0))));
}
BENCHMARK(BuildAndWrite)->Arg(10000)->Unit(benchmark::kMillisecond);

void LoadAndFindRows(benchmark::State& state)
{
    // Built before the loop, so only parsing, the search and the document's destruction are timed.
    const QString text = ruleListText(int(state.range(0)));
    for (auto _ : state) {
        xml::Document doc;
        doc.loadXML(text);
        // Using the count keeps the search from being optimised away.
        benchmark::DoNotOptimize(doc.getElementsByTagName(kKey).size());
    }
}
BENCHMARK(LoadAndFindRows)->Arg(10000)->Unit(benchmark::kMillisecond);

void OneLineForm(benchmark::State& state)
{
    QString text = ruleListText(int(state.range(0)));
    // Line breaks between neighbouring tags give the conversion line ends to deal with; they are
    // put in before timing starts.
    text.replace(QLatin1String("><"), QLatin1String(">\r\n<"));
    for (auto _ : state)
        benchmark::DoNotOptimize(Xmlutils::XMLStrToStr(Xmlutils::StrToXMLStr(text), true));
}
BENCHMARK(OneLineForm)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
