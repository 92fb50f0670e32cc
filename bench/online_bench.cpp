// The online exchange setup window of the planning edition over a host cache of many
// parameters: its load (one row per budget, 19 values each, read from the cache) and
// the save request it builds (every value of every row). The cache holds the setups of
// every budget and 3000 parameters of other pages, as a settled server does.
#include "bench/guiprocess.h"
#include "bench/ratio.h"
#include "pages/exchange/OnlineSetup_Form.h"
#include "platform/client/std_dm.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/expense_dm.h"
#include "platform/kernel/servintf.h"
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The replies of a server with `budgets` budgets, each with its planning setup.
class TScriptedServer {
public:
    explicit TScriptedServer(int budgets)
    {
        QString params, list, refs;
        int id = 1;
        auto param = [&](const QString& name, const QString& value) {
            params += QStringLiteral("<SYSPARAM NAME=\"%1\" ID=\"%2\" VERSION=\"1\" SYSUSER_ID=\"-99999\">"
                                     "<PARAM_VALUE><![CDATA[%3]]></PARAM_VALUE></SYSPARAM>")
                          .arg(name)
                          .arg(id++)
                          .arg(value);
        };
        for (int i = 0; i < 3000; ++i)
            param(QStringLiteral("other.page.key_%1").arg(i), QStringLiteral("1"));
        QStringList ids;
        for (int b = 1; b <= budgets; ++b) {
            ids << QString::number(b);
            refs += QStringLiteral("<BUDGET ID=\"%1\" CAPTION=\"Бюджет %1\" ACCESS_MODE=\"3\"/>").arg(b);
            for (const Onlinesetup::TRowField& f : Onlinesetup::PlanningEdition().Fields)
                param(Onlinesetup::ParamName(f.Key, QString::number(b)),
                    f.Read == Onlinesetup::TReadRule::KcsrMask ? QStringLiteral("##########") : f.Default);
        }
        param(QStringLiteral("planning.online_mode"), QStringLiteral("1"));
        param(QStringLiteral("planning.online_mode.budget_list"), ids.join(QLatin1Char(',')));
        params_ = QStringLiteral("<REFERENCE>") + params + QStringLiteral("</REFERENCE>");
        budgets_ = QStringLiteral("<REFERENCE>") + refs + QStringLiteral("</REFERENCE>");
    }
    QString Answer(const QString& request) const
    {
        if (request.startsWith(QLatin1String("<SESSION")))
            return QStringLiteral("<SYSUSER ID=\"1\" LOGIN=\"demo\" IS_ADMIN=\"1\"/>");
        if (request.contains(QLatin1String("ref_name=\"SYSPARAM\"")))
            return params_;
        if (request.contains(QLatin1String("ref_name=\"BUDGET\"")))
            return budgets_;
        if (request.contains(QLatin1String("ref_name=\"CODETYPE\"")))
            return QStringLiteral("<REFERENCE><CODETYPE ID=\"2\" NAME=\"KCSR\" MASK=\"0000000000\"/></REFERENCE>");
        return QStringLiteral("<REFERENCE/>");
    }

private:
    QString params_;
    QString budgets_;
};

void Reset()
{
    Sys_dm::SysDM().Reset();
    Std_dm::StdDM().Reset();
    Expense_dm::ResetExpenseDM();
}

void BM_OnlineSetupLoad(benchmark::State& state)
{
    const TScriptedServer server(int(state.range(0)));
    Servintf::ScopedTransport transport([&](const QString& r) { return server.Answer(r); });
    Reset();
    TOnlineSetupForm form;
    form.LoadSetups(); // the cache and the references are read once
    for (auto _ : state)
        form.LoadSetups();
    state.counters["rows"] = form.str_OnlineSetup.GetRecordCount();
    Reset();
}
BENCHMARK(BM_OnlineSetupLoad)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_OnlineSetupSaveRequest(benchmark::State& state)
{
    const TScriptedServer server(int(state.range(0)));
    Servintf::ScopedTransport transport([&](const QString& r) { return server.Answer(r); });
    Reset();
    TOnlineSetupForm form;
    form.LoadSetups();
    for (auto _ : state)
        benchmark::DoNotOptimize(form.SaveRequest());
    Reset();
}
BENCHMARK(BM_OnlineSetupSaveRequest)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    orvbench::TGuiProcess process(argc, argv);
    // Limits in ms: the window opens and applies at once for a region of 500 budgets.
    orvbench::Compare("planning window, load of 500 budgets (ms)", "BM_OnlineSetupLoad/500", "", 150);
    orvbench::Compare("planning window, save request of 500 budgets (ms)", "BM_OnlineSetupSaveRequest/500", "", 100);
    return orvbench::RunAndCompare(argc, argv);
}
