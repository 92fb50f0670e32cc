// Cost of the window's two big requests against the stand-in server: "load" and
// "save" of 2000 parameters with values of realistic sizes (flags and numbers, short
// texts, and XML rule lists of a few kilobytes), on a store file with WAL and full sync;
// and of opening that store, with its check of every page. The requests each beside
// their baseline: raw SQLite over a copy of the same store doing the same reads (and,
// for a save, the same writes) with prepared statements in one transaction, the values
// read into strings, no request or reply text.
#include "bench/ratio.h"
#include "server/server.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kParams = 2000;

std::string ValueOf(int i, int round)
{
    switch (i % 10) {
    case 0: { // a rule list of about 40 rows
        std::string v = "<payorder.receiverrules>";
        for (int r = 0; r < 40; ++r)
            v += "<payorder.receiverrule DOCUMENTCLASS=\"" + std::to_string(11 + r)
                + "\" ACCTYPE=\"1,2,5\" ACCOUNT=\"\" RULE=\"%RECEIVER_NAME% (л/с %RECEIVER_ACCOUNT%) "
                + std::to_string(round) + "\" MBT_FLAG=\"0\"/>";
        return v + "</payorder.receiverrules>";
    }
    case 1:
    case 2:
        return "Назначение платежа по умолчанию: оплата по договору №%CONTRACT_NUMBER% от %CONTRACT_DATE% "
            + std::to_string(round);
    default:
        return std::to_string((i + round) % 2);
    }
}

std::string Name(int i) { return "bench.area" + std::to_string(i % 17) + ".key" + std::to_string(i); }

// The value of attribute `name` in the element that starts at `from`; "" when absent.
std::string AttrAfter(const std::string& text, std::size_t from, const std::string& name)
{
    const std::size_t end = text.find('>', from);
    const std::size_t at = text.find(" " + name + "=\"", from);
    if (at == std::string::npos || at > end)
        return {};
    const std::size_t start = at + name.size() + 3;
    return text.substr(start, text.find('"', start) - start);
}

struct Fixture {
    Fixture()
    {
        dir = std::filesystem::temp_directory_path() / ("orv_server_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        store = server::OpenDemoStore((dir / "bench.db").string());
        session = store->Login("demo");
        // The first save of every name, then the ids and versions the window keeps.
        TakeSaved(store->Handle(SaveRequest(0), session));
    }
    ~Fixture()
    {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string LoadRequest() const
    {
        std::string r = "<REFERENCE ref_name=\"SYSPARAM\" action=\"load\">";
        for (int i = 0; i < kParams; ++i)
            r += "<SYSPARAM NAME=\"" + Name(i) + "\"/>";
        return r + "</REFERENCE>";
    }
    // As the window sends it: every row with the ID and VERSION it holds (none before the
    // first save).
    std::string SaveRequest(int round) const
    {
        std::string r = "<REFERENCE ref_name=\"SYSPARAM\" action=\"save\">";
        for (int i = 0; i < kParams; ++i) {
            r += "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"" + Name(i) + "\"";
            if (!ids.empty())
                r += " ID=\"" + ids[i] + "\" VERSION=\"" + versions[i] + "\"";
            r += "><PARAM_VALUE><![CDATA[" + ValueOf(i, round) + "]]></PARAM_VALUE></SYSPARAM>";
        }
        return r + "</REFERENCE>";
    }
    // The rows of a save reply come in request order.
    void TakeSaved(const std::string& reply)
    {
        ids.assign(kParams, {});
        versions.assign(kParams, {});
        std::size_t at = 0;
        for (int i = 0; i < kParams; ++i) {
            at = reply.find("<SYSPARAM ", at);
            if (at == std::string::npos)
                throw std::runtime_error("save failed: " + reply.substr(0, 300));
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

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_Load2000(benchmark::State& state)
{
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

// A host opening the store: the schema version, the page check of the whole file
// (PRAGMA quick_check) and the pragmas, on the demo store with 2000 parameters more.
void BM_OpenStore(benchmark::State& state)
{
    auto& f = Shared();
    const std::string path = (f.dir / "bench.db").string();
    for (auto _ : state) {
        server::Server opened(path);
        benchmark::DoNotOptimize(&opened);
    }
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

// Every value changes on every round, so each save writes 2000 rows and 2000 history rows.
void BM_Save2000(benchmark::State& state)
{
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
void BM_Save2000Unchanged(benchmark::State& state)
{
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

// ---- baselines: the same work with SQLite alone -----------------------------------

class TRawStore {
public:
    // A copy of the store at `from`, in a file of its own (so the versions the server's
    // benchmarks keep stay true), with the server's settings.
    TRawStore(const std::string& from, const std::string& path)
    {
        Check(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
        sqlite3* source = nullptr;
        if (sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("the store does not open");
        sqlite3_backup* copy = sqlite3_backup_init(db_, "main", source, "main");
        if (!copy || sqlite3_backup_step(copy, -1) != SQLITE_DONE)
            throw std::runtime_error("the store is not copied");
        sqlite3_backup_finish(copy);
        sqlite3_close_v2(source);
        Exec("PRAGMA foreign_keys = ON");
        Exec("PRAGMA journal_mode = WAL");
        Exec("PRAGMA synchronous = FULL");
        sqlite3_busy_timeout(db_, 10000);
        find_ = Prepare("SELECT id, name, sysuser_id, version, caption, value FROM sysparam"
                        " WHERE name = ?1 AND sysuser_id = ?2");
        findId_ = Prepare("SELECT id, name, sysuser_id, version, caption, value FROM sysparam WHERE id = ?1");
        update_ = Prepare("UPDATE sysparam SET version = ?1, value = ?2,"
                          " changed_at = strftime('%Y-%m-%dT%H:%M:%SZ','now'), changed_by = ?3"
                          " WHERE id = ?4 AND version = ?5");
        history_ = Prepare("INSERT INTO sysparam_history(param_id, name, sysuser_id, changed_at, user_id, action,"
                           " old_value, new_value, remark)"
                           " VALUES(?1, ?2, ?3, strftime('%Y-%m-%dT%H:%M:%SZ','now'), ?4, 'update', ?5, ?6, '')");
    }
    ~TRawStore()
    {
        for (sqlite3_stmt* s : {find_, findId_, update_, history_})
            sqlite3_finalize(s);
        sqlite3_close_v2(db_);
    }

    struct Row {
        std::int64_t id = 0, user = 0, version = 0;
        std::string name, caption, value;
    };

    bool Find(const std::string& name, Row& row)
    {
        sqlite3_bind_text(find_, 1, name.data(), int(name.size()), SQLITE_STATIC);
        sqlite3_bind_int64(find_, 2, -99999);
        return Read(find_, row);
    }
    bool Find(std::int64_t id, Row& row)
    {
        sqlite3_bind_int64(findId_, 1, id);
        return Read(findId_, row);
    }

    void Update(const Row& row, const std::string& value)
    {
        sqlite3_bind_int64(update_, 1, row.version + 1);
        sqlite3_bind_text(update_, 2, value.data(), int(value.size()), SQLITE_STATIC);
        sqlite3_bind_int64(update_, 3, 1);
        sqlite3_bind_int64(update_, 4, row.id);
        sqlite3_bind_int64(update_, 5, row.version);
        Step(update_);
        sqlite3_bind_int64(history_, 1, row.id);
        sqlite3_bind_text(history_, 2, row.name.data(), int(row.name.size()), SQLITE_STATIC);
        sqlite3_bind_int64(history_, 3, row.user);
        sqlite3_bind_int64(history_, 4, 1);
        sqlite3_bind_text(history_, 5, row.value.data(), int(row.value.size()), SQLITE_STATIC);
        sqlite3_bind_text(history_, 6, value.data(), int(value.size()), SQLITE_STATIC);
        Step(history_);
    }

    void Exec(const char* sql) { Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }

private:
    static bool Read(sqlite3_stmt* s, Row& row)
    {
        const bool found = sqlite3_step(s) == SQLITE_ROW;
        if (found) {
            row.id = sqlite3_column_int64(s, 0);
            row.name = Text(s, 1);
            row.user = sqlite3_column_int64(s, 2);
            row.version = sqlite3_column_int64(s, 3);
            row.caption = Text(s, 4);
            row.value = Text(s, 5);
        }
        sqlite3_reset(s);
        return found;
    }
    sqlite3_stmt* Prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        Check(sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr));
        return s;
    }
    void Step(sqlite3_stmt* s)
    {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    void Check(int rc)
    {
        if (rc != SQLITE_OK)
            throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    }
    static std::string Text(sqlite3_stmt* s, int column)
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return p ? std::string(p, size_t(sqlite3_column_bytes(s, column))) : std::string();
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* findId_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
    sqlite3_stmt* history_ = nullptr;
};

TRawStore& Raw()
{
    static TRawStore raw((Shared().dir / "bench.db").string(), (Shared().dir / "raw.db").string());
    return raw;
}

// The row ids of the names in the raw copy, as the window holds them for a save.
const std::vector<std::int64_t>& RawIds()
{
    static const std::vector<std::int64_t> ids = [] {
        std::vector<std::int64_t> v;
        TRawStore::Row row;
        for (int i = 0; i < kParams; ++i)
            v.push_back(Raw().Find(Name(i), row) ? row.id : 0);
        return v;
    }();
    return ids;
}

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (int i = 0; i < kParams; ++i)
        names.push_back(Name(i));
    return names;
}

void BM_RawLoad2000(benchmark::State& state)
{
    auto& raw = Raw();
    const std::vector<std::string> names = Names();
    std::vector<TRawStore::Row> rows(names.size());
    for (auto _ : state) {
        raw.Exec("BEGIN");
        for (size_t i = 0; i < names.size(); ++i)
            raw.Find(names[i], rows[i]);
        raw.Exec("COMMIT");
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_RawLoad2000)->Unit(benchmark::kMillisecond);

// Reads every row by its id and writes the changed ones with their history, as a save
// does.
void RawSave(TRawStore& raw, const std::vector<std::string>& values)
{
    const std::vector<std::int64_t>& ids = RawIds();
    TRawStore::Row row;
    raw.Exec("BEGIN IMMEDIATE");
    for (size_t i = 0; i < ids.size(); ++i)
        if (raw.Find(ids[i], row) && row.value != values[i])
            raw.Update(row, values[i]);
    raw.Exec("COMMIT");
}

void BM_RawSave2000(benchmark::State& state)
{
    auto& raw = Raw();
    std::vector<std::string> values(static_cast<size_t>(kParams), std::string());
    int round = 1000000;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < kParams; ++i)
            values[size_t(i)] = ValueOf(i, round);
        state.ResumeTiming();
        RawSave(raw, values);
    }
}
BENCHMARK(BM_RawSave2000)->Unit(benchmark::kMillisecond);

void BM_RawSave2000Unchanged(benchmark::State& state)
{
    auto& raw = Raw();
    std::vector<std::string> values;
    for (int i = 0; i < kParams; ++i)
        values.push_back(ValueOf(i, 0));
    RawSave(raw, values);
    for (auto _ : state)
        RawSave(raw, values);
}
BENCHMARK(BM_RawSave2000Unchanged)->Unit(benchmark::kMillisecond);

// The two unchanged saves in turns, which judge their ratio: each alone moves between
// about 2 and 6 ms from run to run on a shared machine.
orvbench::TTurnPair<>& UnchangedTurns()
{
    static orvbench::TTurnPair<> turns(
        [] {
            auto& f = Shared();
            static const std::string request = [&] {
                f.TakeSaved(f.store->Handle(f.SaveRequest(0), f.session));
                return f.SaveRequest(0);
            }();
            std::string reply;
            const double seconds = orvbench::ThreadCpuSecondsOf([&] { reply = f.store->Handle(request, f.session); });
            benchmark::DoNotOptimize(reply.data());
            return seconds;
        },
        [] {
            static const std::vector<std::string> values = [] {
                std::vector<std::string> v;
                for (int i = 0; i < kParams; ++i)
                    v.push_back(ValueOf(i, 0));
                RawSave(Raw(), v);
                return v;
            }();
            return orvbench::ThreadCpuSecondsOf([] { RawSave(Raw(), values); });
        });
    return turns;
}

constexpr int kTurns = 300;

void BM_Save2000UnchangedInTurns(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(UnchangedTurns().Ours());
}
BENCHMARK(BM_Save2000UnchangedInTurns)->Unit(benchmark::kMillisecond)->Iterations(kTurns)->UseManualTime();

void BM_RawSave2000UnchangedInTurns(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(UnchangedTurns().Baseline());
}
BENCHMARK(BM_RawSave2000UnchangedInTurns)->Unit(benchmark::kMillisecond)->Iterations(kTurns)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    orvbench::Compare("server load of 2000 parameters / raw SQLite", "BM_Load2000", "BM_RawLoad2000", 1.5);
    orvbench::Compare("server save of 2000 changed values / raw SQLite", "BM_Save2000", "BM_RawSave2000", 1.5);
    const std::string turns = "/iterations:" + std::to_string(kTurns) + "/manual_time";
    orvbench::Compare("server save of 2000 unchanged values / raw SQLite, in turns",
        "BM_Save2000UnchangedInTurns" + turns, "BM_RawSave2000UnchangedInTurns" + turns, 1.5, orvbench::TClock::Manual);
    orvbench::Compare("(the same, each one after the other)", "BM_Save2000Unchanged", "BM_RawSave2000Unchanged", 0);
    return orvbench::RunAndCompare(argc, argv,
        [] { return orvbench::TurnSpread(UnchangedTurns().TurnRatios(), "each unchanged save to its raw one"); });
}
