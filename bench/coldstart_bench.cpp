// Cold start: orvane-host started over the demo store with a value for every page, until
// its "Системные параметры" window is on screen (--exit-after-show), beside a bare Qt
// program that makes the same widgets from Qt's classes, shows them and ends the same
// way. The widget tree is the opened window's, taken apart in this process and written
// to a file the bare program reads. The catalogue is the demo one, every page built so
// far: the stand-ins of the window benchmark would make the window warn, in a box, of
// the names their repeated pages share. The figure follows as pages arrive.
//
// Each iteration starts one process and waits for it; the time compared is that
// process's CPU time (user and system), less the bare program's reading of its tree file;
// the wall time and the page faults are counters beside it. The two programs take turns
// (ten turns, the host going first in every other one), so that the machine's load changing during
// the benchmark weighs on both alike. Both programs run with this
// process's environment: Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise,
// and a private configuration directory.
#include "bench/guiprocess.h"
#include "bench/ratio.h"
#include "bench/widgettree.h"
#include "bench/windowfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct TChildRun {
    bool ok = false;
    std::string failure;
    double cpuSeconds = 0;
    double wallSeconds = 0;
    long pageFaults = 0; // minor and major: memory the process touched first
    std::string output; // what it wrote on its standard output, when asked for
};

// Runs a program to its end with its output thrown away, or kept in `outputFile` and
// answered.
TChildRun Run(const std::vector<std::string>& args, const std::string& outputFile = {})
{
    TChildRun run;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(
        &files, 1, outputFile.empty() ? "/dev/null" : outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        run.failure = args[0] + " does not start";
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        run.failure = args[0] + " was lost";
        return run;
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.pageFaults = usage.ru_minflt + usage.ru_majflt;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok)
        run.failure = args[0] + " ended with " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    if (!outputFile.empty())
        if (FILE* f = std::fopen(outputFile.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, f))
                run.output += buffer;
            std::fclose(f);
        }
    return run;
}

// The bare program says how much CPU time reading its tree file took ("read: S"): a
// program that shows these widgets would have them in its code, so it is not counted.
double ReadSeconds(const std::string& output)
{
    const size_t at = output.find("read: ");
    return at == std::string::npos ? 0.0 : std::strtod(output.c_str() + at + 6, nullptr);
}

// One measured run of a program: its CPU time less, for the bare program, its reading of
// the tree file; its wall time and page faults.
struct TSample {
    double cpu = 0, wall = 0, faults = 0;
};

// The two programs run in turns, one of each after the other, so that a change in the
// machine's load while the benchmark runs falls on both alike. The host's benchmark makes
// the pairs (as many as its iterations) and keeps the bare program's samples for the bare
// benchmark, which comes next; run alone (filtered), the bare benchmark runs its own.
class TTurns {
public:
    TTurns(std::vector<std::string> host, std::vector<std::string> bare, std::string bareOutput)
        : host_(std::move(host)), bare_(std::move(bare)), bareOutput_(std::move(bareOutput))
    { }

    // A sample of the host, with the bare program run beside it: after it, or before it
    // every other turn. Empty with `failure` set when either program failed.
    std::optional<TSample> Host(std::string& failure)
    {
        std::optional<TSample> ours, bare;
        if (hostFirst_) {
            ours = Sample(host_, {}, failure);
            if (ours)
                bare = Sample(bare_, bareOutput_, failure);
        } else {
            bare = Sample(bare_, bareOutput_, failure);
            if (bare)
                ours = Sample(host_, {}, failure);
        }
        hostFirst_ = !hostFirst_;
        if (!ours || !bare)
            return std::nullopt;
        bareSamples_.push_back(*bare);
        if (bare->cpu > 0)
            ratios_.push_back(ours->cpu / bare->cpu);
        return ours;
    }

    // The ratio of each turn's two samples: how much the machine's noise moves it.
    const std::vector<double>& TurnRatios() const { return ratios_; }

    // The bare program's sample taken beside the host's, or a run of its own.
    std::optional<TSample> Bare(std::string& failure)
    {
        if (!bareSamples_.empty()) {
            const TSample s = bareSamples_.front();
            bareSamples_.pop_front();
            return s;
        }
        return Sample(bare_, bareOutput_, failure);
    }

private:
    static std::optional<TSample> Sample(
        const std::vector<std::string>& args, const std::string& outputFile, std::string& failure)
    {
        const TChildRun run = Run(args, outputFile);
        if (!run.ok) {
            failure = run.failure;
            return std::nullopt;
        }
        return TSample{run.cpuSeconds - ReadSeconds(run.output), run.wallSeconds, double(run.pageFaults)};
    }

    std::vector<std::string> host_, bare_;
    std::string bareOutput_;
    std::deque<TSample> bareSamples_;
    std::vector<double> ratios_;
    bool hostFirst_ = true;
};

// Each iteration's time is the CPU time of one sample of the program (`next`).
template <typename TNext> void Measure(benchmark::State& state, TNext next)
{
    double wall = 0, faults = 0;
    for (auto _ : state) {
        std::string failure;
        const std::optional<TSample> s = next(failure);
        if (!s) {
            state.SkipWithError(failure.c_str());
            return;
        }
        state.SetIterationTime(s->cpu);
        wall += s->wall;
        faults += s->faults;
    }
    state.counters["wall_ms"] = benchmark::Counter(wall * 1e3, benchmark::Counter::kAvgIterations);
    // Each first touch of a page costs the kernel's time, which the CPU time holds and an
    // instruction count does not (the bare program's count includes its file reading).
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}

} // namespace

int main(int argc, char** argv)
{
    orvbench::TGuiProcess process(argc, argv);
    // ORV_COLDSTART_DIR keeps the store, the registry and the tree file there, so that
    // either program can be profiled on its own afterwards.
    QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("ORV_COLDSTART_DIR");
    const QDir dir(kept.isEmpty() ? temporary.path() : kept);
    if (!kept.isEmpty() && !QDir().mkpath(kept)) {
        std::fprintf(stderr, "ORV_COLDSTART_DIR: %s cannot be made\n", qPrintable(kept));
        return 1;
    }
    const std::string store = dir.filePath(QStringLiteral("store.db")).toStdString();
    const std::string tree = dir.filePath(QStringLiteral("tree.bin")).toStdString();
    const std::string registry = dir.filePath(QStringLiteral("registry")).toStdString();
    size_t widgets = 0;
    {
        orvbench::TWindowStore windowStore(QString::fromStdString(store), false);
        orvbench::TOpenWindow w;
        const std::vector<orvbench::TWidgetRecord> records = orvbench::TakeApart(w.window->Handle());
        widgets = records.size();
        if (!orvbench::WriteTree(QString::fromStdString(tree), records)) {
            std::fprintf(stderr, "the widget tree cannot be written to %s\n", tree.c_str());
            return 1;
        }
    }
    orvbench::Settle();
    const std::vector<std::string> host = {ORVANE_HOST, "--exit-after-show", "--store", store, "--registry", registry};
    const std::vector<std::string> bare = {ORV_BARE_WINDOW, tree};
    // Once each beforehand: the libraries in the page cache, the registry written.
    for (const auto* args : {&host, &bare})
        if (const TChildRun run = Run(*args); !run.ok) {
            std::fprintf(stderr, "%s\n", run.failure.c_str());
            return 1;
        }
    const std::string bareOutput = dir.filePath(QStringLiteral("bare.out")).toStdString();
    TTurns turns(host, bare, bareOutput);
    constexpr int kTurns = 10;
    benchmark::RegisterBenchmark(
        "BM_ColdStartHost", [&](benchmark::State& s) { Measure(s, [&](std::string& f) { return turns.Host(f); }); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kTurns)
        ->UseManualTime();
    benchmark::RegisterBenchmark(
        "BM_ColdStartBareQt", [&](benchmark::State& s) { Measure(s, [&](std::string& f) { return turns.Bare(f); }); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kTurns)
        ->UseManualTime();
    const std::string iterations = "/iterations:" + std::to_string(kTurns) + "/manual_time";
    orvbench::Compare("cold start to the window shown / bare Qt (process CPU)", "BM_ColdStartHost" + iterations,
        "BM_ColdStartBareQt" + iterations, 1.5, orvbench::TClock::Manual);
    std::string note = "(";
    note += std::to_string(widgets);
    note += " widgets in the window and in the bare program)";
    orvbench::Notes().push_back(note);
    return orvbench::RunAndCompare(argc, argv,
        [&] { return orvbench::TurnSpread(turns.TurnRatios(), "the host's CPU time to the bare program's"); });
}
