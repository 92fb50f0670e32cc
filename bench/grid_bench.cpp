// The data grid as a page builds it, beside a bare Qt table view. A window builds every
// page at once and shows one, so most of its grids are built and loaded without ever
// being shown; the first shown one then puts its view together.
//
// - a grid built hidden: a rule list's data set, five columns one by one (one hidden),
//   twenty rows loaded; baseline: a bare QTableView made in the same hidden parent;
// - the same grid shown once after it is built; baseline: a bare QTableView over a
//   standard item model of the same rows and columns, shown once.
//
// Memory: the heap a grid built hidden keeps, beside a bare table view's.
#include "bench/guiprocess.h"
#include "bench/ratio.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/kernel/data/tests/fixtures.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <vector>

namespace {

constexpr int kRows = 20;
constexpr int kGrids = 40;

// A rule list's rows, as a page's list frame holds them.
struct TRuleRows {
    Ndatastore::TNDataStore store;
    Ndataset::TNDataSet data{&store};

    std::vector<QVector<QVariant>> values;

    TRuleRows()
    {
        datatest::DefineRuleRow(store);
        store.Activate();
        data.Open();
        for (int i = 0; i < kRows; ++i)
            values.push_back({QStringLiteral("40101810%1").arg(i, 12, 10, QLatin1Char('0')),
                QStringLiteral("%Получатель% %1").arg(i), QStringLiteral("1,2"), QString::number(11 + i), i, i % 2});
    }
    // One batch, as a list is read from its stored text.
    void Load()
    {
        store.BeginUpdate();
        store.Clear();
        for (const QVector<QVariant>& row : values)
            store.AddRow(row);
        store.EndUpdate();
    }
};

// The grid of a rule list, built as the list frame and the page build it.
Ndbgrid::TNDBGrid* BuildGrid(QWidget* parent, TRuleRows& rows)
{
    auto* grid = new Ndbgrid::TNDBGrid(parent);
    grid->ReadOnly = true;
    grid->setTabKeyNavigation(false);
    grid->SetDataSet(&rows.data);
    grid->ClearColumns();
    grid->AddColumn(QStringLiteral("ACCTYPE"), QStringLiteral("Тип счета"), 130);
    grid->AddColumn(QStringLiteral("DOCUMENTCLASS"), QStringLiteral("Класс документа"), 180);
    grid->AddColumn(QStringLiteral("MBT_FLAG"), QString(), 64).Visible = false;
    grid->AddColumn(QStringLiteral("ACCOUNT"), QStringLiteral("Счет"), 175);
    grid->AddColumn(QStringLiteral("RULE"), QStringLiteral("Правило"), 435);
    grid->LayoutChanged();
    rows.Load();
    return grid;
}

// Each iteration makes one view in a page (and shows the page once, with `show`); the
// view goes again untimed.
template <class Make> void MakeEach(benchmark::State& state, bool show, Make make)
{
    QWidget page;
    page.resize(900, 400);
    for (auto _ : state) {
        QWidget* view = make(page);
        if (show) {
            view->setGeometry(0, 0, 900, 400);
            page.show();
        }
        state.PauseTiming();
        page.hide();
        delete view;
        state.ResumeTiming();
    }
}

QWidget* BareViewOverRows(QWidget& page)
{
    auto* view = new QTableView(&page);
    auto* model = new QStandardItemModel(kRows, 5, view);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < 5; ++c)
            model->setItem(r, c, new QStandardItem(QString::number(r * 5 + c)));
    view->setModel(model);
    view->setColumnHidden(2, true);
    return view;
}

void BM_GridBuiltHidden(benchmark::State& state)
{
    TRuleRows rows;
    MakeEach(state, false, [&](QWidget& page) { return BuildGrid(&page, rows); });
}
BENCHMARK(BM_GridBuiltHidden)->Unit(benchmark::kMicrosecond);

void BM_BareTableViewHidden(benchmark::State& state)
{
    MakeEach(state, false, [](QWidget& page) { return new QTableView(&page); });
}
BENCHMARK(BM_BareTableViewHidden)->Unit(benchmark::kMicrosecond);

void BM_GridBuiltAndShown(benchmark::State& state)
{
    TRuleRows rows;
    MakeEach(state, true, [&](QWidget& page) { return BuildGrid(&page, rows); });
}
BENCHMARK(BM_GridBuiltAndShown)->Unit(benchmark::kMicrosecond);

void BM_BareTableViewShown(benchmark::State& state) { MakeEach(state, true, BareViewOverRows); }
BENCHMARK(BM_BareTableViewShown)->Unit(benchmark::kMicrosecond);

size_t HeapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// The heap kGrids grids built hidden in one page keep (over one data set: its rows are
// the record store's), beside as many bare views.
void MeasureMemory()
{
    auto measure = [](auto make) {
        QWidget page;
        make(page); // a warm-up: what every grid shares is counted in neither
        const size_t before = HeapInUse();
        for (int i = 0; i < kGrids; ++i)
            make(page);
        QApplication::processEvents();
        return double(HeapInUse() - before) / kGrids / 1024.0;
    };
    TRuleRows rows;
    const double grid = measure([&](QWidget& page) { BuildGrid(&page, rows); });
    const double bare = measure([](QWidget& page) { new QTableView(&page); });
    char line[200];
    std::snprintf(line, sizeof line, "%-58s %12.1f %12.1f %7.2f", "heap of a grid built hidden, KiB", grid, bare,
        bare > 0 ? grid / bare : 0.0);
    orvbench::Notes().push_back(line);
}

} // namespace

int main(int argc, char** argv)
{
    orvbench::TGuiProcess process(argc, argv);
    MeasureMemory();
    orvbench::Compare("a grid built hidden / a bare table view", "BM_GridBuiltHidden", "BM_BareTableViewHidden", 0);
    orvbench::Compare(
        "a grid built and shown / a bare view over its rows", "BM_GridBuiltAndShown", "BM_BareTableViewShown", 0);
    return orvbench::RunAndCompare(argc, argv);
}
