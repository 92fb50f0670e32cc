// The settings window over the embedded server and a fresh demo store: open it with
// the whole demo catalogue (every served page created and loaded, the error page for
// the others), then Apply. Counters: pages kept, values the server held for them.
#include "app/kernel/embedded.h"
#include "host/server/registration.h"
#include "host/window/Orvane_Form.h"

#include "platform/client/hostintf.h"
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// No box may wait for a user while the benchmark runs.
class TSilentDialogs : public vcl::TDialogService {
public:
    int Run(vcl::TDialogRequest&) override { return 1; }
};

void BM_OpenWindowAndApply(benchmark::State& state)
{
    QTemporaryDir dir;
    Hostkernel::TEmbeddedHost host(dir.filePath("demo.sqlite"));
    orvane::RegisterInProcessServer();
    size_t pages = 0, names = 0;
    for (auto _ : state) {
        auto* o = new TOrvane;
        com::ComPtr<IClientObject> obj(o->Intf());
        Hostintf::Init(obj.Get(), QString());
        Hostintf::Show(obj.Get());
        Tfrm_Orvane* w = o->Window();
        w->SaveAll();
        pages = w->Pages().size();
        names = size_t(w->Session().Exchange().Params().size());
        w->Close();
    }
    orvane::RevokeInProcessServer();
    state.counters["pages"] = double(pages);
    state.counters["loaded_values"] = double(names);
}
BENCHMARK(BM_OpenWindowAndApply)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    vcl::SetDialogService(std::make_shared<TSilentDialogs>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
