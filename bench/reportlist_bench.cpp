// The report property list over a large cache of system parameters: 5000 parameters,
// 1000 of them report properties in every form of a value. Opening reads the cache,
// filters every row and calculates the value column of the rows shown; a refresh after
// a save does it again.
#include "bench/guiprocess.h"
#include "reports/property/ReportPropertyList_Form.h"

#include "platform/client/sys_dm.h"
#include "platform/kernel/servintf.h"
#include "platform/vcl/dialogs.h"
#include "platform/xml/dom.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kParams = 5000;
// Parameters numbered below this get the report property prefix; the opening benchmark expects
// exactly this many rows in the list.
constexpr int kProperties = 1000;

// Answers the cache's list request with the same rows every time.
class TListServer : public Servintf::ITransport {
public:
    // The whole reply is built once here, so that during the timed loops the server's share is
    // only handing back a string.
    TListServer()
    {
        // Properties take these forms in turn by i % 6, so of 1000 the first four forms occur 167
        // times each and the last two 166 times.
        const QString forms[] = {
            QStringLiteral("<DATA><PARAMS TYPE=\"1\"/><VALUE>Текст %1</VALUE></DATA>"),
            QStringLiteral("<DATA><PARAMS TYPE=\"2\"/><VALUE>%1,25</VALUE></DATA>"),
            QStringLiteral("<DATA><PARAMS TYPE=\"3\"/><VALUE>1</VALUE></DATA>"),
            QStringLiteral("<DATA><PARAMS TYPE=\"4\"/><VALUE><COLUMNS N=\"%1\"><C/><C/></COLUMNS></VALUE></DATA>"),
            QStringLiteral("<DATA>Книжная<ENABLE_VALUES><ENABLE_VALUE TITLE=\"Книжная\"/></ENABLE_VALUES></DATA>"),
            QStringLiteral("простой текст %1"),
        };
        xml::Document doc;
        xml::Element root = doc.createElement(QStringLiteral("REFERENCE"));
        doc.appendChild(root);
        for (int i = 0; i < kParams; ++i) {
            const bool property = i < kProperties;
            xml::Element e = doc.createElement(QStringLiteral("SYSPARAM"));
            // The number is padded to five digits: 7 gives report_property.p00007 and 1000 gives
            // payorder.k01000.
            e.setAttribute(QStringLiteral("NAME"),
                (property ? QStringLiteral("report_property.p%1") : QStringLiteral("payorder.k%1"))
                    .arg(i, 5, 10, QLatin1Char('0')));
            e.setAttribute(QStringLiteral("ID"), QString::number(i + 1));
            e.setAttribute(QStringLiteral("VERSION"), QStringLiteral("1"));
            e.setAttribute(QStringLiteral("SYSUSER_ID"), QStringLiteral("-99999"));
            e.setAttribute(QStringLiteral("CAPTION"), QStringLiteral("Параметр %1").arg(i));
            xml::Element v = doc.createElement(QStringLiteral("PARAM_VALUE"));
            // CDATA keeps a value that is itself markup as plain text of PARAM_VALUE instead of
            // child elements. The form is copied because replace changes its string in place, and
            // replace, unlike arg, accepts the forms that have no %1. For i = 7 the second form
            // holds 7,25.
            v.appendChild(doc.createCDATASection(property
                    ? QString(forms[i % 6]).replace(QStringLiteral("%1"), QString::number(i))
                    : QString::number(i)));
            e.appendChild(v);
            root.appendChild(e);
        }
        reply_ = root.xml();
    }
    // The request is ignored, so whatever is asked gets the parameter list.
    QString Exchange(const QString&) override { return reply_; }

private:
    QString reply_;
};

void BM_ReportPropertyListOpen(benchmark::State& state)
{
    // Declared before the form, the transport outlives it and is still in place for the final
    // reset.
    Servintf::ScopedTransport scoped(std::make_shared<TListServer>());
    for (auto _ : state) {
        // Without this reset, later iterations would find the parameters already cached and would
        // not measure a first opening.
        Sys_dm::SysDM().Reset();
        TReportPropertyListForm form;
        form.Init(QStringLiteral("REPORTPROPERTY_BOOLEAN"), nullptr, QString(), false);
        // A wrong count marks the run as failed, so the time of an incomplete list does not pass
        // for a result.
        if (form.cds.RecordCount() != kProperties)
            state.SkipWithError("the list does not show every property");
        // What the grid draws: every row's value.
        for (form.cds.First(); !form.cds.Eof(); form.cds.Next())
            benchmark::DoNotOptimize(form.cds.FieldByName(QStringLiteral("StrValue")).AsString());
    }
    // The next benchmark then starts without the parameters cached here.
    Sys_dm::SysDM().Reset();
}
BENCHMARK(BM_ReportPropertyListOpen)->Unit(benchmark::kMillisecond);

void BM_ReportPropertyListRefresh(benchmark::State& state)
{
    Servintf::ScopedTransport scoped(std::make_shared<TListServer>());
    Sys_dm::SysDM().Reset();
    TReportPropertyListForm form;
    // Creating and opening the form stay outside the loop, so only the refresh and the walk over
    // the rows are timed.
    form.Init(QStringLiteral("REPORTPROPERTY_BOOLEAN"), nullptr, QString(), false);
    for (auto _ : state) {
        form.RefreshList();
        // Reading StrValue on every row brings the calculated column into the time, as in the
        // opening benchmark.
        for (form.cds.First(); !form.cds.Eof(); form.cds.Next())
            benchmark::DoNotOptimize(form.cds.FieldByName(QStringLiteral("StrValue")).AsString());
    }
    Sys_dm::SysDM().Reset();
}
BENCHMARK(BM_ReportPropertyListRefresh)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The process object must exist before a benchmark creates a form, hence a main written out
    // here. As a local of main it also lives until after Shutdown.
    orvbench::TGuiProcess process(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
