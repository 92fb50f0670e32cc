// The bare Qt program of the cold start benchmark: reads a widget tree written by the
// benchmark (the opened settings window taken apart), makes the same widgets from Qt's
// own classes, shows them and ends once they are on screen, as orvane-host does with
// --exit-after-show.
#include "app/firstframe.h"
#include "bench/widgettree.h"

#include <QApplication>
#include <QTextStream>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const std::vector<orvbench::TWidgetRecord> records
        = args.size() == 2 ? orvbench::ReadTree(args[1]) : std::vector<orvbench::TWidgetRecord>();
    if (records.empty()) {
        QTextStream(stderr) << "usage: orv_bare_window TREE-FILE (a widget tree the cold start benchmark wrote)"
                            << Qt::endl;
        return 2;
    }
    const std::unique_ptr<QWidget> top(orvbench::Rebuild(records));
    Startup::TFirstFrame firstFrame({top.get()}, [](QWidget*) { QCoreApplication::exit(0); });
    return QApplication::exec();
}
