// The settings window over the embedded server: open it with the whole demo catalogue
// and a store that holds values for every page, then Apply. Until every page of the
// catalogue is built, the built pages stand in for the rest (cycled in catalogue
// order), so the window holds as many real pages as it will.
//
// Baseline: bare Qt creating the same widgets in the same process: the opened window's
// widget tree taken apart (class, parent, geometry, visibility, caption and what each
// shows besides: items, checks, enabled, colours...) and created again from Qt's own
// classes, then shown. Widgets a Qt class makes for itself (a scroll
// area's viewport, a tab widget's bar, a view's headers) are taken over, not made twice.
// Memory: the resident size the open window adds to the process beside what the bare
// widgets add, and the heap each has in use.
#include "bench/guiprocess.h"
#include "bench/ratio.h"
#include "bench/widgettree.h"
#include "bench/windowfixture.h"
#include "host/window/Orvane_Form.h"

#include "platform/client/hostintf.h"
#include "platform/kernel/servintf.h"
#include "platform/runtime/xmlutils.h"
#include "platform/vcl/dialogs.h"
#include "platform/xml/dom.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

using orvbench::CountPopups;
using orvbench::CountWidgets;
using orvbench::Rebuild;
using orvbench::Settle;
using orvbench::TakeApart;
using orvbench::TOpenWindow;
using orvbench::TWidgetRecord;

long ResidentKiB()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    long size = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// What the allocator has handed out and not had back (its arena and its mapped blocks),
// in KiB: the live objects, wherever they landed.
long HeapInUseKiB()
{
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
}

// ---- the window --------------------------------------------------------------------

struct TFixture {
    QTemporaryDir dir;
    orvbench::TWindowStore store{dir.filePath(QStringLiteral("demo.sqlite"))};
    size_t pages = 0;
    size_t values = 0;
};

TFixture* fixture = nullptr;

std::vector<TWidgetRecord>& Records()
{
    static std::vector<TWidgetRecord> records;
    return records;
}

// Every ninth page of the tree shown in the window and in the bare widgets made from it,
// side by side as DIR/wN.png and DIR/bN.png: how close the baseline is to the window
// (`compare -metric AE` counts the pixels that differ).
void WriteBaselineShots(TOpenWindow& w, const QString& dir)
{
    auto* tree = w.window->Handle()->findChild<QTreeWidget*>();
    int n = 0, shot = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++n) {
        if ((*it)->childCount() || n % 9)
            continue;
        tree->setCurrentItem(*it);
        QApplication::processEvents();
        w.window->Handle()->grab().save(QStringLiteral("%1/w%2.png").arg(dir).arg(shot));
        const std::unique_ptr<QWidget> bare(Rebuild(TakeApart(w.window->Handle())));
        QApplication::processEvents();
        bare->grab().save(QStringLiteral("%1/b%2.png").arg(dir).arg(shot));
        ++shot;
    }
}

// ---- benchmarks --------------------------------------------------------------------

void BM_OpenWindow(benchmark::State& state)
{
    int widgets = 0, popups = 0;
    for (auto _ : state) {
        auto w = std::make_unique<TOpenWindow>();
        state.PauseTiming();
        widgets = CountWidgets(w->window->Handle());
        popups = CountPopups(w->window->Handle());
        fixture->pages = w->window->Pages().size();
        fixture->values = size_t(w->window->Session().Exchange().Params().size());
        w.reset();
        Settle();
        state.ResumeTiming();
    }
    state.counters["pages"] = double(fixture->pages);
    state.counters["loaded_values"] = double(fixture->values);
    state.counters["widgets"] = widgets;
    state.counters["popups"] = popups;
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

void BM_BareQtWidgets(benchmark::State& state)
{
    int widgets = 0, popups = 0;
    for (auto _ : state) {
        QWidget* top = Rebuild(Records());
        state.PauseTiming();
        widgets = CountWidgets(top);
        popups = CountPopups(top);
        delete top;
        Settle();
        state.ResumeTiming();
    }
    state.counters["widgets"] = widgets;
    state.counters["popups"] = popups;
}
BENCHMARK(BM_BareQtWidgets)->Unit(benchmark::kMillisecond);

// Apply of every value of the open window: collecting every page's values, the save
// request and its reply.
void BM_ApplyAll(benchmark::State& state)
{
    TOpenWindow w;
    for (auto _ : state)
        w.window->SaveAll();
}
BENCHMARK(BM_ApplyAll)->Unit(benchmark::kMillisecond);

// The resident size the open window adds, beside the bare widgets'; measured after one
// warm-up of each, so that what both share (fonts, styles, the libraries) is counted in
// neither.
void MeasureMemory()
{
    {
        TOpenWindow w;
    }
    Settle();
    delete Rebuild(Records());
    Settle();

    const long before = ResidentKiB();
    const long heapBefore = HeapInUseKiB();
    long window = 0, windowHeap = 0;
    {
        TOpenWindow w;
        QApplication::processEvents();
        window = ResidentKiB() - before;
        windowHeap = HeapInUseKiB() - heapBefore;
    }
    Settle();
    const long beforeBare = ResidentKiB();
    const long heapBeforeBare = HeapInUseKiB();
    QWidget* top = Rebuild(Records());
    QApplication::processEvents();
    const long bare = ResidentKiB() - beforeBare;
    const long bareHeap = HeapInUseKiB() - heapBeforeBare;
    delete top;
    Settle();
    char line[200];
    std::snprintf(line, sizeof line, "%-58s %12.1f %12.1f %7.2f <= 1.50 %s", "resident size of the open window, MiB",
        window / 1024.0, bare / 1024.0, bare > 0 ? double(window) / double(bare) : 0.0,
        bare > 0 && double(window) <= 1.5 * double(bare) ? "met" : "NOT MET");
    orvbench::Notes().push_back(line);
    // Made after the window has gone, the bare widgets partly settle into pages the
    // window left resident, so the resident size counts less of them than they take;
    // the heap in use is the same in either order.
    std::snprintf(line, sizeof line, "%-58s %12.1f %12.1f %7.2f", "(heap in use by the open window, MiB)",
        windowHeap / 1024.0, bareHeap / 1024.0, bareHeap > 0 ? double(windowHeap) / double(bareHeap) : 0.0);
    orvbench::Notes().push_back(line);
    orvbench::Notes().push_back(QStringLiteral("(window: %1 pages, %2 of them stand-ins from %3; %4 widgets)")
                                    .arg(fixture->pages)
                                    .arg(fixture->store.replaced)
                                    .arg(fixture->store.standIns.join(QStringLiteral(", ")))
                                    .arg(Records().size())
                                    .toStdString());
}

} // namespace

// The offscreen platform says on every shown window that it keeps no size hints.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("propagateSizeHints")))
        return;
    qt_message_output(type, context, text);
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietMessages);
    orvbench::TGuiProcess process(argc, argv);
    int code = 0;
    {
        TFixture f;
        fixture = &f;
        {
            TOpenWindow w;
            if (const QString dir = qEnvironmentVariable("ORV_BASELINE_SHOTS"); !dir.isEmpty())
                WriteBaselineShots(w, dir);
            Records() = TakeApart(w.window->Handle());
            f.pages = w.window->Pages().size();
        }
        Settle();
        MeasureMemory();
        orvbench::Compare("open the window / bare Qt creating its widgets", "BM_OpenWindow", "BM_BareQtWidgets", 1.3);
        orvbench::Compare("Apply of every value of the open window", "BM_ApplyAll", "", 30);
        code = orvbench::RunAndCompare(argc, argv);
        fixture = nullptr;
    }
    return code;
}
