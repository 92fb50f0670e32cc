// The bare Qt program of the cold start benchmark: reads a widget tree written by the
// benchmark (the opened settings window taken apart), makes the same widgets from Qt's
// own classes, shows them and ends once they are on screen, as orvane-host does with
// --exit-after-show (neither deletes its widgets). It prints the CPU time it took to read
// the file ("read: S").
#include "app/firstframe.h"
#include "bench/widgettree.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <ctime>

namespace {

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const double readStart = CpuSeconds();
    const std::vector<orvbench::TWidgetRecord> records
        = args.size() == 2 ? orvbench::ReadTree(args[1]) : std::vector<orvbench::TWidgetRecord>();
    const double readSeconds = CpuSeconds() - readStart;
    if (records.empty()) {
        QTextStream(stderr) << "usage: orv_bare_window TREE-FILE (a widget tree the cold start benchmark wrote)"
                            << Qt::endl;
        return 2;
    }
    // Reading the file is the benchmark's business, not the program's: it says how long
    // it took, and the benchmark does not count it.
    std::printf("read: %.6f\n", readSeconds);
    std::fflush(stdout);
    // The widgets are left to the end of the process, as orvane-host leaves its window:
    // what either program would do after its window is on screen is not its start.
    QWidget* const top = orvbench::Rebuild(records);
    Startup::TFirstFrame firstFrame({top}, [](QWidget*) { QCoreApplication::exit(0); });
    return QApplication::exec();
}
