// The settings window over the embedded server: open it with the whole demo catalogue
// and a store that holds values for every page, then Apply. Until every page of the
// catalogue is built, the built pages stand in for the rest (cycled in catalogue
// order), so the window holds as many real pages as it will.
//
// Baseline: bare Qt creating the same widgets in the same process: the opened window's
// widget tree taken apart (class, parent, geometry, visibility, caption) and created
// again from Qt's own classes, then shown. Widgets a Qt class makes for itself (a scroll
// area's viewport, a tab widget's bar, a view's headers) are taken over, not made twice.
// Memory: the resident size the open window adds to the process beside what the bare
// widgets add.
#include "app/kernel/embedded.h"
#include "bench/guiprocess.h"
#include "bench/ratio.h"
#include "host/server/registration.h"
#include "host/window/Orvane_Form.h"

#include "platform/client/hostintf.h"
#include "platform/kernel/servintf.h"
#include "platform/runtime/xmlutils.h"
#include "platform/vcl/dialogs.h"
#include "platform/xml/dom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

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

// Frees what closed windows left for later and gives the heap's free pages back, so the
// next resident size counts only what is alive.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    malloc_trim(0);
}

// ---- the window --------------------------------------------------------------------

// The stored row of a parameter: its value, and the ID and VERSION a save must name.
struct TStored {
    QString value, id, version;
};

TStored Load(const QString& name)
{
    const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(
        QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"load\"><SYSPARAM NAME=\"%1\"/></REFERENCE>")
            .arg(name)));
    const xml::Element row = reply.documentElement().firstChildElement();
    return {row.firstChildElement(QStringLiteral("PARAM_VALUE")).text(), row.getAttribute(QStringLiteral("ID")),
        row.getAttribute(QStringLiteral("VERSION"))};
}

void Save(const QString& name, const TStored& stored, const QString& value)
{
    xml::Document doc;
    xml::Element root = doc.createElement(QStringLiteral("REFERENCE"));
    root.setAttribute(QStringLiteral("ref_name"), QStringLiteral("SYSPARAM"));
    root.setAttribute(QStringLiteral("action"), QStringLiteral("save"));
    xml::Element rec = doc.createElement(QStringLiteral("SYSPARAM"));
    rec.setAttribute(QStringLiteral("SYSUSER_ID"), QStringLiteral("-99999"));
    rec.setAttribute(QStringLiteral("NAME"), name);
    if (!stored.id.isEmpty()) {
        rec.setAttribute(QStringLiteral("ID"), stored.id);
        rec.setAttribute(QStringLiteral("VERSION"), stored.version);
    }
    xml::Element v = doc.createElement(QStringLiteral("PARAM_VALUE"));
    v.appendChild(doc.createCDATASection(value));
    rec.appendChild(v);
    root.appendChild(rec);
    Servintf::ParseResult(Servintf::ExecXML(root.xml()));
}

// The demo catalogue with every page that is not built yet replaced by a built one.
// The error page and the empty page stand in for nothing: they have no settings.
int StandInCatalogue(QStringList& standIns)
{
    std::set<QString> built;
    for (const orvane::TRegistrationRow& row : orvane::RegistrationTable())
        if (row.kind == orvane::TRowKind::Page && row.maker)
            built.insert(QStringLiteral("Orvane.") + QString::fromUtf8(row.coClassName));
    for (const QString& name : built)
        if (name != QLatin1String("Orvane.Err") && name != QLatin1String("Orvane.EmptyParams"))
            standIns << name;
    const TStored stored = Load(QStringLiteral("sysparam.classlist"));
    const QString& catalogue = stored.value;
    QStringList lines;
    int replaced = 0, next = 0;
    for (const QString& line : catalogue.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        const int eq = trimmed.lastIndexOf(QLatin1Char('='));
        if (eq < 0 || standIns.isEmpty()) {
            lines << line;
            continue;
        }
        const QString comName = trimmed.mid(eq + 1).trimmed();
        if (built.count(comName)) {
            lines << trimmed;
            continue;
        }
        lines << trimmed.left(eq + 1) + standIns[next++ % standIns.size()];
        ++replaced;
    }
    Save(QStringLiteral("sysparam.classlist"), stored, lines.join(QStringLiteral("\r\n")));
    return replaced;
}

struct TOpenWindow {
    com::ComPtr<IClientObject> obj;
    Tfrm_Orvane* window = nullptr;

    TOpenWindow()
    {
        auto* o = new TOrvane;
        obj = com::ComPtr<IClientObject>(o->Intf());
        Hostintf::Init(obj.Get(), QString());
        Hostintf::Show(obj.Get());
        window = o->Window();
    }
    ~TOpenWindow()
    {
        window->Close();
        obj.Reset();
    }
};

struct TFixture {
    QTemporaryDir dir;
    std::unique_ptr<Hostkernel::TEmbeddedHost> host;
    QStringList standIns;
    int replaced = 0;
    size_t pages = 0;
    size_t values = 0;

    TFixture()
    {
        host = std::make_unique<Hostkernel::TEmbeddedHost>(dir.filePath(QStringLiteral("demo.sqlite")));
        orvane::RegisterInProcessServer();
        replaced = StandInCatalogue(standIns);
        // One open and Apply, so the store holds a value for every name of every page.
        TOpenWindow w;
        w.window->SaveAll();
    }
    ~TFixture()
    {
        Settle();
        orvane::RevokeInProcessServer();
    }
};

TFixture* fixture = nullptr;

// ---- the same widgets, bare --------------------------------------------------------

struct TWidgetRecord {
    QByteArray qtClass; // the nearest Qt class we can create
    bool internal = false; // a widget of a Qt class itself (one a Qt widget may make for itself)
    int parent = -1;
    QRect geometry;
    bool visible = true;
    QString text;
    bool editable = false; // combo box
    Qt::Orientation orientation = Qt::Horizontal; // header, splitter, scroll bar
    QString tabTitle; // a page of a tab widget
};

using TMaker = std::function<QWidget*(const TWidgetRecord&, QWidget*)>;

const std::map<QByteArray, TMaker>& Makers()
{
    static const std::map<QByteArray, TMaker> makers = [] {
        std::map<QByteArray, TMaker> m;
        auto plain = [&m](const char* name, auto tag) {
            using W = typename decltype(tag)::type;
            m[name] = [](const TWidgetRecord&, QWidget* p) -> QWidget* { return new W(p); };
        };
        plain("QWidget", std::type_identity<QWidget>{});
        plain("QFrame", std::type_identity<QFrame>{});
        plain("QLabel", std::type_identity<QLabel>{});
        plain("QPushButton", std::type_identity<QPushButton>{});
        plain("QToolButton", std::type_identity<QToolButton>{});
        plain("QCheckBox", std::type_identity<QCheckBox>{});
        plain("QRadioButton", std::type_identity<QRadioButton>{});
        plain("QComboBox", std::type_identity<QComboBox>{});
        plain("QLineEdit", std::type_identity<QLineEdit>{});
        plain("QTextEdit", std::type_identity<QTextEdit>{});
        plain("QPlainTextEdit", std::type_identity<QPlainTextEdit>{});
        plain("QSpinBox", std::type_identity<QSpinBox>{});
        plain("QDoubleSpinBox", std::type_identity<QDoubleSpinBox>{});
        plain("QDateEdit", std::type_identity<QDateEdit>{});
        plain("QDateTimeEdit", std::type_identity<QDateTimeEdit>{});
        plain("QGroupBox", std::type_identity<QGroupBox>{});
        plain("QTabWidget", std::type_identity<QTabWidget>{});
        plain("QTabBar", std::type_identity<QTabBar>{});
        plain("QStackedWidget", std::type_identity<QStackedWidget>{});
        plain("QScrollArea", std::type_identity<QScrollArea>{});
        plain("QTreeView", std::type_identity<QTreeView>{});
        plain("QTreeWidget", std::type_identity<QTreeWidget>{});
        plain("QTableView", std::type_identity<QTableView>{});
        plain("QTableWidget", std::type_identity<QTableWidget>{});
        plain("QListView", std::type_identity<QListView>{});
        plain("QListWidget", std::type_identity<QListWidget>{});
        plain("QProgressBar", std::type_identity<QProgressBar>{});
        plain("QMenu", std::type_identity<QMenu>{});
        plain("QDialog", std::type_identity<QDialog>{});
        plain("QMainWindow", std::type_identity<QMainWindow>{});
        m["QHeaderView"]
            = [](const TWidgetRecord& r, QWidget* p) -> QWidget* { return new QHeaderView(r.orientation, p); };
        m["QScrollBar"]
            = [](const TWidgetRecord& r, QWidget* p) -> QWidget* { return new QScrollBar(r.orientation, p); };
        m["QSplitter"] = [](const TWidgetRecord& r, QWidget* p) -> QWidget* { return new QSplitter(r.orientation, p); };
        return m;
    }();
    return makers;
}

QByteArray CreatableClass(const QMetaObject* mo)
{
    for (; mo; mo = mo->superClass())
        if (Makers().count(mo->className()))
            return mo->className();
    return "QWidget";
}

std::vector<TWidgetRecord> TakeApart(QWidget* top)
{
    std::vector<TWidgetRecord> records;
    std::function<void(QWidget*, int)> visit = [&](QWidget* w, int parent) {
        TWidgetRecord r;
        r.qtClass = CreatableClass(w->metaObject());
        r.internal = r.qtClass == w->metaObject()->className();
        r.parent = parent;
        r.geometry = w->geometry();
        r.visible = !w->isHidden();
        if (auto* l = qobject_cast<QLabel*>(w))
            r.text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            r.text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            r.text = g->title();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            r.text = e->text();
        if (auto* c = qobject_cast<QComboBox*>(w))
            r.editable = c->isEditable();
        if (auto* h = qobject_cast<QHeaderView*>(w))
            r.orientation = h->orientation();
        else if (auto* s = qobject_cast<QScrollBar*>(w))
            r.orientation = s->orientation();
        else if (auto* s = qobject_cast<QSplitter*>(w))
            r.orientation = s->orientation();
        if (QWidget* pw = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(pw->parentWidget()); tabs && tabs->indexOf(w) >= 0)
                r.tabTitle = tabs->tabText(tabs->indexOf(w));
        records.push_back(r);
        const int self = int(records.size()) - 1;
        for (QObject* c : w->children())
            if (c->isWidgetType() && !static_cast<QWidget*>(c)->isWindow())
                visit(static_cast<QWidget*>(c), self);
    };
    visit(top, -1);
    return records;
}

// The widgets of the window itself: without the popups (a combo box's list, a menu)
// that are windows of their own.
int CountWidgets(QWidget* top)
{
    int n = 1;
    for (QObject* c : top->children())
        if (c->isWidgetType() && !static_cast<QWidget*>(c)->isWindow())
            n += CountWidgets(static_cast<QWidget*>(c));
    return n;
}

// Windows among the widgets' children (popups made before they are needed).
int CountPopups(QWidget* top)
{
    int n = 0;
    for (QWidget* c : top->findChildren<QWidget*>())
        n += c->isWindow() ? 1 : 0;
    return n;
}

// Creates the recorded widgets from Qt's classes and shows the top one; answers it.
QWidget* Rebuild(const std::vector<TWidgetRecord>& records)
{
    std::vector<QWidget*> made(records.size(), nullptr);
    std::set<QWidget*> taken;
    for (size_t i = 0; i < records.size(); ++i) {
        const TWidgetRecord& r = records[i];
        QWidget* parent = r.parent < 0 ? nullptr : made[size_t(r.parent)];
        QWidget* w = nullptr;
        if (parent && r.internal) {
            // A widget the parent's class made for itself.
            for (QObject* c : parent->children())
                if (c->isWidgetType() && c->metaObject()->className() == r.qtClass
                    && !taken.count(static_cast<QWidget*>(c))) {
                    w = static_cast<QWidget*>(c);
                    break;
                }
        }
        if (!w) {
            w = Makers().at(r.qtClass)(r, parent);
            if (parent) {
                if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
                    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && !r.tabTitle.isNull())
                        tabs->addTab(w, r.tabTitle);
                    else
                        stack->addWidget(w);
                } else if (auto* area = qobject_cast<QScrollArea*>(parent->parentWidget());
                           area && parent == area->viewport() && !area->widget()) {
                    area->setWidget(w);
                } else if (auto* split = qobject_cast<QSplitter*>(parent)) {
                    split->addWidget(w);
                }
            }
            if (!r.text.isEmpty()) {
                if (auto* l = qobject_cast<QLabel*>(w))
                    l->setText(r.text);
                else if (auto* b = qobject_cast<QAbstractButton*>(w))
                    b->setText(r.text);
                else if (auto* g = qobject_cast<QGroupBox*>(w))
                    g->setTitle(r.text);
                else if (auto* e = qobject_cast<QLineEdit*>(w))
                    e->setText(r.text);
            }
            if (auto* c = qobject_cast<QComboBox*>(w); c && r.editable)
                c->setEditable(true);
        }
        taken.insert(w);
        made[i] = w;
        w->setGeometry(r.geometry);
        if (parent)
            w->setVisible(r.visible);
    }
    made.front()->show();
    return made.front();
}

std::vector<TWidgetRecord>& Records()
{
    static std::vector<TWidgetRecord> records;
    return records;
}

// ---- benchmarks --------------------------------------------------------------------

void BM_OpenWindow(benchmark::State& state)
{
    int widgets = 0, popups = 0;
    for (auto _ : state) {
        auto w = std::make_unique<TOpenWindow>();
        state.PauseTiming();
        widgets = CountWidgets(w->window->Handle());
        popups = CountPopups(w->window->Handle());
        fixture->pages = w->window->Pages().size();
        fixture->values = size_t(w->window->Session().Exchange().Params().size());
        w.reset();
        Settle();
        state.ResumeTiming();
    }
    state.counters["pages"] = double(fixture->pages);
    state.counters["loaded_values"] = double(fixture->values);
    state.counters["widgets"] = widgets;
    state.counters["popups"] = popups;
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

void BM_BareQtWidgets(benchmark::State& state)
{
    int widgets = 0, popups = 0;
    for (auto _ : state) {
        QWidget* top = Rebuild(Records());
        state.PauseTiming();
        widgets = CountWidgets(top);
        popups = CountPopups(top);
        delete top;
        Settle();
        state.ResumeTiming();
    }
    state.counters["widgets"] = widgets;
    state.counters["popups"] = popups;
}
BENCHMARK(BM_BareQtWidgets)->Unit(benchmark::kMillisecond);

// Apply of every value of the open window: collecting every page's values, the save
// request and its reply.
void BM_ApplyAll(benchmark::State& state)
{
    TOpenWindow w;
    for (auto _ : state)
        w.window->SaveAll();
}
BENCHMARK(BM_ApplyAll)->Unit(benchmark::kMillisecond);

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

    const long before = ResidentKiB();
    long window = 0;
    {
        TOpenWindow w;
        QApplication::processEvents();
        window = ResidentKiB() - before;
    }
    Settle();
    const long beforeBare = ResidentKiB();
    QWidget* top = Rebuild(Records());
    QApplication::processEvents();
    const long bare = ResidentKiB() - beforeBare;
    delete top;
    Settle();
    char line[200];
    std::snprintf(line, sizeof line, "%-58s %12.1f %12.1f %7.2f <= 1.50 %s", "resident size of the open window, MiB",
        window / 1024.0, bare / 1024.0, bare > 0 ? double(window) / double(bare) : 0.0,
        bare > 0 && double(window) <= 1.5 * double(bare) ? "met" : "NOT MET");
    orvbench::Notes().push_back(line);
    orvbench::Notes().push_back(QStringLiteral("(window: %1 pages, %2 of them stand-ins from %3; %4 widgets)")
                                    .arg(fixture->pages)
                                    .arg(fixture->replaced)
                                    .arg(fixture->standIns.join(QStringLiteral(", ")))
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
            Records() = TakeApart(w.window->Handle());
            f.pages = w.window->Pages().size();
        }
        Settle();
        MeasureMemory();
        orvbench::Compare("open the window / bare Qt creating its widgets", "BM_OpenWindow", "BM_BareQtWidgets", 1.3);
        orvbench::Compare("Apply of every value of the open window", "BM_ApplyAll", "", 30);
        code = orvbench::RunAndCompare(argc, argv);
        fixture = nullptr;
    }
    return code;
}
