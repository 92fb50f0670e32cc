#pragma once
// Our figure beside its baseline, from one run. A benchmark executable names its pairs
// (our benchmark, the baseline benchmark that does the same work with the bare library,
// the goal for their ratio) and ends with RunAndCompare: the usual table, then one line a
// pair with both CPU times, their ratio and whether the goal is met. CPU time, not wall
// time: the machine is shared, and the ratio is what judges our layers.
//
// A pair whose benchmarks were filtered out of the run is left out of the summary.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace orvbench {

// Which time of a run a pair compares: the CPU time of the benchmark's own thread, or
// the time the benchmark gave itself per iteration (UseManualTime), such as the CPU time
// of the processes it started.
enum class TClock { Cpu, Manual };

struct TPair {
    std::string what; // what the ratio measures, in a few words
    std::string ours; // our benchmark's name as reported (with its arguments)
    std::string baseline; // the baseline's; empty for a figure with a limit of its own
    double goal; // the largest acceptable ratio (or time, in ms, without a
                 // baseline); 0 for a figure without a goal
    TClock clock = TClock::Cpu;
};

inline std::vector<TPair>& Pairs()
{
    static std::vector<TPair> pairs;
    return pairs;
}

inline void Compare(std::string what, std::string ours, std::string baseline, double goal, TClock clock = TClock::Cpu)
{
    Pairs().push_back({std::move(what), std::move(ours), std::move(baseline), goal, clock});
}

// Extra lines for the summary (memory figures and the like), printed after the ratios.
inline std::vector<std::string>& Notes()
{
    static std::vector<std::string> notes;
    return notes;
}

// The console table as usual, and the CPU time per iteration of every run kept by name
// (the mean when repetitions are asked for).
class TCollectingReporter : public benchmark::ConsoleReporter {
public:
    TCollectingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) { }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0)
                continue;
            const bool aggregate = r.run_type == Run::RT_Aggregate;
            if (aggregate && r.aggregate_name != "mean")
                continue;
            const std::string name = r.run_name.str();
            if (!aggregate && means_.count(name))
                continue;
            cpu_[name] = r.GetAdjustedCPUTime() * Scale(r.time_unit);
            manual_[name] = r.GetAdjustedRealTime() * Scale(r.time_unit);
            if (aggregate)
                means_[name] = true;
        }
    }

    // Milliseconds, or a negative number for a benchmark that did not run.
    double CpuMs(const std::string& name) const
    {
        const auto it = cpu_.find(name);
        return it == cpu_.end() ? -1.0 : it->second;
    }
    // The time a manual-time benchmark reported (its real time otherwise), the same way.
    double ManualMs(const std::string& name) const
    {
        const auto it = manual_.find(name);
        return it == manual_.end() ? -1.0 : it->second;
    }
    double Ms(const std::string& name, TClock clock) const
    {
        return clock == TClock::Manual ? ManualMs(name) : CpuMs(name);
    }

private:
    static double Scale(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kMillisecond:
            return 1.0;
        case benchmark::kSecond:
            return 1e3;
        }
        return 1.0;
    }
    std::map<std::string, double> cpu_;
    std::map<std::string, double> manual_;
    std::map<std::string, bool> means_;
};

// For the summary, the spread of ratios taken in turns (`what` says of what to what):
// their median and middle half, which show how far the machine's noise moved the figure.
inline std::string TurnSpread(std::vector<double> r, const char* what)
{
    if (r.size() < 4)
        return {};
    std::sort(r.begin(), r.end());
    char line[240];
    std::snprintf(line, sizeof line, "(%zu turns, the ratio of %s: median %.2f, middle half %.2f-%.2f)", r.size(), what,
        r[r.size() / 2], r[r.size() / 4], r[r.size() * 3 / 4]);
    return line;
}

// A sample's time, for the turns' own ratios; a sample type of a benchmark's own says
// its time with an overload beside it.
inline double SampleSeconds(double seconds) { return seconds; }

// Two measures taken in turns, which goes first changing every turn, so that a change of
// the machine's state weighs on both alike: `ours` and `baseline` each do their work
// once and answer a sample of it (its time in seconds, by default). Ours() and
// Baseline() hand out the samples in the order taken, a turn being run whenever the
// asking side has none left.
template <typename TSample = double> class TTurnPair {
public:
    TTurnPair(std::function<TSample()> ours, std::function<TSample()> baseline)
        : ours_(std::move(ours)), baseline_(std::move(baseline))
    { }
    TSample Ours() { return Take(oursSamples_); }
    TSample Baseline() { return Take(baselineSamples_); }
    // The ratio of each turn's two samples: how much the machine's noise moves it.
    const std::vector<double>& TurnRatios() const { return ratios_; }

private:
    TSample Take(std::deque<TSample>& samples)
    {
        if (samples.empty())
            Turn();
        const TSample s = samples.front();
        samples.pop_front();
        return s;
    }
    void Turn()
    {
        TSample o{}, b{};
        if (oursFirst_) {
            o = ours_();
            b = baseline_();
        } else {
            b = baseline_();
            o = ours_();
        }
        oursFirst_ = !oursFirst_;
        oursSamples_.push_back(o);
        baselineSamples_.push_back(b);
        if (const double base = SampleSeconds(b); base > 0)
            ratios_.push_back(SampleSeconds(o) / base);
    }
    std::function<TSample()> ours_, baseline_;
    std::deque<TSample> oursSamples_, baselineSamples_;
    std::vector<double> ratios_;
    bool oursFirst_ = true;
};

// The CPU time this thread has spent, in seconds.
inline double ThreadCpuSeconds()
{
    struct timespec t { };
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The CPU time this thread spends doing `work`, in seconds.
template <typename TWork> double ThreadCpuSecondsOf(TWork&& work)
{
    const double start = ThreadCpuSeconds();
    work();
    return ThreadCpuSeconds() - start;
}

// Runs the benchmarks given on the command line and prints the comparison; answers the
// process's exit code (0 also when a goal is missed: the figures are for people).
// `lateNote`, when given, adds a line made from what the run measured.
inline int RunAndCompare(int& argc, char** argv, std::function<std::string()> lateNote = {})
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool header = false;
    for (const TPair& p : Pairs()) {
        const double ours = reporter.Ms(p.ours, p.clock);
        const double base = p.baseline.empty() ? 0.0 : reporter.Ms(p.baseline, p.clock);
        if (ours < 0 || (!p.baseline.empty() && base <= 0))
            continue;
        if (!header) {
            std::printf("\n%-58s %12s %12s %7s %s\n", "Ratio (CPU time per iteration)", "ours, ms", "baseline, ms",
                "ratio", "goal");
            header = true;
        }
        if (p.baseline.empty()) {
            std::printf("%-58s %12.3f %12s %7s <  %.0f ms %s\n", p.what.c_str(), ours, "-", "-", p.goal,
                ours < p.goal ? "met" : "NOT MET");
            continue;
        }
        const double ratio = ours / base;
        if (p.goal > 0)
            std::printf("%-58s %12.3f %12.3f %7.2f <= %.2f %s\n", p.what.c_str(), ours, base, ratio, p.goal,
                ratio <= p.goal ? "met" : "NOT MET");
        else
            std::printf("%-58s %12.3f %12.3f %7.2f\n", p.what.c_str(), ours, base, ratio);
    }
    if (lateNote)
        if (const std::string n = lateNote(); !n.empty())
            Notes().insert(Notes().begin(), n);
    for (const std::string& n : Notes())
        std::printf("%s\n", n.c_str());
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

} // namespace orvbench
