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

#include <cstdlib>
#include <ctime>
#include <deque>
#include <malloc.h>
#include <memory>
#include <sys/resource.h>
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
    int widgets = 0, popups = 0, bareWidgets = 0, barePopups = 0;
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

// What this thread has spent and touched so far: its CPU time (the precise clock), how
// the kernel's accounting splits it into user and system (the kernel's share is mostly
// first touches of fresh pages) and its page faults.
struct TUsage {
    double cpuMs = 0, userMs = 0, systemMs = 0, faults = 0;

    static TUsage Now()
    {
        struct rusage u { };
        getrusage(RUSAGE_THREAD, &u);
        struct timespec t { };
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return {t.tv_sec * 1e3 + t.tv_nsec / 1e6, u.ru_utime.tv_sec * 1e3 + u.ru_utime.tv_usec / 1e3,
            u.ru_stime.tv_sec * 1e3 + u.ru_stime.tv_usec / 1e3, double(u.ru_minflt)};
    }
    double CpuMs() const { return cpuMs; }
    TUsage operator-(const TUsage& o) const
    {
        return {cpuMs - o.cpuMs, userMs - o.userMs, systemMs - o.systemMs, faults - o.faults};
    }
    TUsage& operator+=(const TUsage& o)
    {
        cpuMs += o.cpuMs;
        userMs += o.userMs;
        systemMs += o.systemMs;
        faults += o.faults;
        return *this;
    }
};

// Per iteration: the user and system milliseconds and the page faults of what was timed.
void ReportUsage(benchmark::State& state, const TUsage& sum)
{
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["user_ms"] = benchmark::Counter(sum.userMs, avg);
    state.counters["sys_ms"] = benchmark::Counter(sum.systemMs, avg);
    state.counters["faults"] = benchmark::Counter(sum.faults, avg);
}

// One open of the window, and one build of the bare widgets, each torn down and settled
// afterwards; the counts are taken afterwards too, untimed (with `state`, its timing is
// paused for them).
TUsage OpenOnce(benchmark::State* state = nullptr)
{
    const TUsage before = TUsage::Now();
    auto w = std::make_unique<TOpenWindow>();
    const TUsage used = TUsage::Now() - before;
    if (state)
        state->PauseTiming();
    fixture->widgets = CountWidgets(w->window->Handle());
    fixture->popups = CountPopups(w->window->Handle());
    fixture->pages = w->window->Pages().size();
    fixture->values = size_t(w->window->Session().Exchange().Params().size());
    w.reset();
    Settle();
    if (state)
        state->ResumeTiming();
    return used;
}

TUsage BuildBareOnce(benchmark::State* state = nullptr)
{
    const TUsage before = TUsage::Now();
    QWidget* top = Rebuild(Records());
    const TUsage used = TUsage::Now() - before;
    if (state)
        state->PauseTiming();
    fixture->bareWidgets = CountWidgets(top);
    fixture->barePopups = CountPopups(top);
    delete top;
    Settle();
    if (state)
        state->ResumeTiming();
    return used;
}

void WindowCounters(benchmark::State& state)
{
    state.counters["pages"] = double(fixture->pages);
    state.counters["loaded_values"] = double(fixture->values);
    state.counters["widgets"] = fixture->widgets;
    state.counters["popups"] = fixture->popups;
}

void BareCounters(benchmark::State& state)
{
    state.counters["widgets"] = fixture->bareWidgets;
    state.counters["popups"] = fixture->barePopups;
}

// Each one after the other: for profiling either side alone (`--benchmark_filter`).
void MeasureEach(benchmark::State& state, TUsage (*once)(benchmark::State*), void (*counters)(benchmark::State&))
{
    TUsage sum;
    for (auto _ : state)
        sum += once(&state);
    counters(state);
    ReportUsage(state, sum);
}

void BM_OpenWindow(benchmark::State& state) { MeasureEach(state, OpenOnce, WindowCounters); }
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

void BM_BareQtWidgets(benchmark::State& state) { MeasureEach(state, BuildBareOnce, BareCounters); }
BENCHMARK(BM_BareQtWidgets)->Unit(benchmark::kMillisecond);

// The two in turns, which judge the ratio: an open of the window and a build of the bare
// widgets side by side, which of them goes first changing every turn, so that a change of
// the machine's load weighs on both alike.
double SampleSeconds(const TUsage& u) { return u.CpuMs() / 1e3; }

orvbench::TTurnPair<TUsage>& Turns()
{
    static orvbench::TTurnPair<TUsage> turns([] { return OpenOnce(); }, [] { return BuildBareOnce(); });
    return turns;
}

constexpr int kTurns = 30;

// Each iteration's time is one sample the turns took (`next`); `counters` adds what the
// side made.
template <typename TNext> void MeasureTurns(benchmark::State& state, TNext next, void (*counters)(benchmark::State&))
{
    TUsage sum;
    for (auto _ : state) {
        const TUsage used = next();
        state.SetIterationTime(used.CpuMs() / 1e3);
        sum += used;
    }
    counters(state);
    ReportUsage(state, sum);
}

void BM_OpenWindowInTurns(benchmark::State& state)
{
    MeasureTurns(
        state, [] { return Turns().Ours(); }, WindowCounters);
}
BENCHMARK(BM_OpenWindowInTurns)->Unit(benchmark::kMillisecond)->Iterations(kTurns)->UseManualTime();

void BM_BareQtWidgetsInTurns(benchmark::State& state)
{
    MeasureTurns(
        state, [] { return Turns().Baseline(); }, BareCounters);
}
BENCHMARK(BM_BareQtWidgetsInTurns)->Unit(benchmark::kMillisecond)->Iterations(kTurns)->UseManualTime();

// Apply of every value of the open window: collecting every page's values, the save
// request and its reply.
void BM_ApplyAll(benchmark::State& state)
{
    TOpenWindow w;
    for (auto _ : state)
        w.window->SaveAll();
}
BENCHMARK(BM_ApplyAll)->Unit(benchmark::kMillisecond);

// Holds, while it lives, the memory the allocator has free (the free chunks of pages still
// resident: what an earlier window left), so that what is measured next lands in pages
// of its own and the resident size it adds is what it takes, not what it finds.
class TFreeMemorySoak {
public:
    TFreeMemorySoak()
    {
        // Room for every block first: a list growing by doubling would free its old
        // buffers as it goes and leave them as free chunks for the measured side to reuse.
        blocks_.reserve(size_t(1) << 21);
        for (const size_t size : {size_t(65536), size_t(4096), size_t(512), size_t(64), size_t(24)}) {
            const size_t arena = mallinfo2().arena;
            for (int n = 0;; ++n) {
                blocks_.push_back(std::malloc(size));
                if (n % 64 == 63) {
                    const struct mallinfo2 m = mallinfo2();
                    if (m.arena > arena || m.fordblks < 32 * 1024)
                        break;
                }
            }
        }
    }
    ~TFreeMemorySoak()
    {
        for (void* b : blocks_)
            std::free(b);
    }
    TFreeMemorySoak(const TFreeMemorySoak&) = delete;
    TFreeMemorySoak& operator=(const TFreeMemorySoak&) = delete;

private:
    std::vector<void*> blocks_;
};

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

    long window = 0, windowHeap = 0, bare = 0, bareHeap = 0;
    {
        const TFreeMemorySoak soak;
        const long before = ResidentKiB();
        const long heapBefore = HeapInUseKiB();
        {
            TOpenWindow w;
            QApplication::processEvents();
            window = ResidentKiB() - before;
            windowHeap = HeapInUseKiB() - heapBefore;
        }
        Settle();
    }
    {
        const TFreeMemorySoak soak;
        const long beforeBare = ResidentKiB();
        const long heapBeforeBare = HeapInUseKiB();
        QWidget* top = Rebuild(Records());
        QApplication::processEvents();
        bare = ResidentKiB() - beforeBare;
        bareHeap = HeapInUseKiB() - heapBeforeBare;
        delete top;
        Settle();
    }
    char line[200];
    std::snprintf(line, sizeof line, "%-58s %12.1f %12.1f %7.2f <= 1.50 %s", "resident size of the open window, MiB",
        window / 1024.0, bare / 1024.0, bare > 0 ? double(window) / double(bare) : 0.0,
        bare > 0 && double(window) <= 1.5 * double(bare) ? "met" : "NOT MET");
    orvbench::Notes().push_back(line);
    // The heap in use counts what each holds, wherever it landed; the resident size also
    // counts the pages each touched on the way (temporaries freed before the end).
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
        orvbench::Compare("open the window / bare Qt creating its widgets, in turns",
            "BM_OpenWindowInTurns/iterations:" + std::to_string(kTurns) + "/manual_time",
            "BM_BareQtWidgetsInTurns/iterations:" + std::to_string(kTurns) + "/manual_time", 1.3,
            orvbench::TClock::Manual);
        orvbench::Compare("(the same, each one after the other)", "BM_OpenWindow", "BM_BareQtWidgets", 0);
        orvbench::Compare("Apply of every value of the open window", "BM_ApplyAll", "", 30);
        code = orvbench::RunAndCompare(
            argc, argv, [] { return orvbench::TurnSpread(Turns().TurnRatios(), "each open to its bare build"); });
        fixture = nullptr;
    }
    return code;
}
