// Cost of the window's two big requests against the stand-in server: "load" and
// "save" of 2000 parameters with values of realistic sizes (flags and numbers, short
// texts, and XML rule lists of a few kilobytes), on a store file with WAL and full sync.
#include "server/server.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

constexpr int kParams = 2000;

std::string ValueOf(int i, int round) {
    switch (i % 10) {
    case 0: {  // a rule list of about 40 rows
        std::string v = "<payorder.receiverrules>";
        for (int r = 0; r < 40; ++r)
            v += "<payorder.receiverrule DOCUMENTCLASS=\"" + std::to_string(11 + r) +
                 "\" ACCTYPE=\"1,2,5\" ACCOUNT=\"\" RULE=\"%RECEIVER_NAME% (л/с %RECEIVER_ACCOUNT%) " +
                 std::to_string(round) + "\" MBT_FLAG=\"0\"/>";
        return v + "</payorder.receiverrules>";
    }
    case 1:
    case 2: return "Назначение платежа по умолчанию: оплата по договору №%CONTRACT_NUMBER% от %CONTRACT_DATE% " + std::to_string(round);
    default: return std::to_string((i + round) % 2);
    }
}

std::string Name(int i) { return "bench.area" + std::to_string(i % 17) + ".key" + std::to_string(i); }

// The value of attribute `name` in the element that starts at `from`; "" when absent.
std::string AttrAfter(const std::string& text, std::size_t from, const std::string& name) {
    const std::size_t end = text.find('>', from);
    const std::size_t at = text.find(" " + name + "=\"", from);
    if (at == std::string::npos || at > end) return {};
    const std::size_t start = at + name.size() + 3;
    return text.substr(start, text.find('"', start) - start);
}

struct Fixture {
    Fixture() {
        dir = std::filesystem::temp_directory_path() / ("orv_server_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        store = server::OpenDemoStore((dir / "bench.db").string());
        session = store->Login("demo");
        // The first save of every name, then the ids and versions the window keeps.
        TakeSaved(store->Handle(SaveRequest(0), session));
    }
    ~Fixture() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string LoadRequest() const {
        std::string r = "<REFERENCE ref_name=\"SYSPARAM\" action=\"load\">";
        for (int i = 0; i < kParams; ++i) r += "<SYSPARAM NAME=\"" + Name(i) + "\"/>";
        return r + "</REFERENCE>";
    }
    // As the window sends it: every row with the ID and VERSION it holds (none before the
    // first save).
    std::string SaveRequest(int round) const {
        std::string r = "<REFERENCE ref_name=\"SYSPARAM\" action=\"save\">";
        for (int i = 0; i < kParams; ++i) {
            r += "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"" + Name(i) + "\"";
            if (!ids.empty()) r += " ID=\"" + ids[i] + "\" VERSION=\"" + versions[i] + "\"";
            r += "><PARAM_VALUE><![CDATA[" + ValueOf(i, round) + "]]></PARAM_VALUE></SYSPARAM>";
        }
        return r + "</REFERENCE>";
    }
    // The rows of a save reply come in request order.
    void TakeSaved(const std::string& reply) {
        ids.assign(kParams, {});
        versions.assign(kParams, {});
        std::size_t at = 0;
        for (int i = 0; i < kParams; ++i) {
            at = reply.find("<SYSPARAM ", at);
            if (at == std::string::npos) throw std::runtime_error("save failed: " + reply.substr(0, 300));
            ids[i] = AttrAfter(reply, at, "ID");
            versions[i] = AttrAfter(reply, at, "VERSION");
            ++at;
        }
    }
    std::filesystem::path dir;
    std::unique_ptr<server::Server> store;
    server::Session session;
    std::vector<std::string> ids, versions;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_Load2000(benchmark::State& state) {
    auto& f = Shared();
    const std::string request = f.LoadRequest();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string reply = f.store->Handle(request, f.session);
        bytes = reply.size();
        benchmark::DoNotOptimize(reply.data());
    }
    state.counters["reply_bytes"] = double(bytes);
}
BENCHMARK(BM_Load2000)->Unit(benchmark::kMillisecond);

// Every value changes on every round, so each save writes 2000 rows and 2000 history rows.
void BM_Save2000(benchmark::State& state) {
    auto& f = Shared();
    static int round = 1;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string request = f.SaveRequest(round++);
        state.ResumeTiming();
        const std::string reply = f.store->Handle(request, f.session);
        state.PauseTiming();
        f.TakeSaved(reply);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Save2000)->Unit(benchmark::kMillisecond);

// The window's OK without changes: every name sent, nothing written.
void BM_Save2000Unchanged(benchmark::State& state) {
    auto& f = Shared();
    f.TakeSaved(f.store->Handle(f.SaveRequest(0), f.session));
    const std::string request = f.SaveRequest(0);
    for (auto _ : state) {
        const std::string reply = f.store->Handle(request, f.session);
        benchmark::DoNotOptimize(reply.data());
    }
    f.TakeSaved(f.store->Handle(request, f.session));
}
BENCHMARK(BM_Save2000Unchanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
