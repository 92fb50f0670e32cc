#include "bench/widgettree.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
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
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <set>
#include <type_traits>

namespace orvbench {

namespace {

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

} // namespace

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

int CountWidgets(QWidget* top)
{
    int n = 1;
    for (QObject* c : top->children())
        if (c->isWidgetType() && !static_cast<QWidget*>(c)->isWindow())
            n += CountWidgets(static_cast<QWidget*>(c));
    return n;
}

int CountPopups(QWidget* top)
{
    int n = 0;
    for (QWidget* c : top->findChildren<QWidget*>())
        n += c->isWindow() ? 1 : 0;
    return n;
}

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

namespace {

// Bumped when the records change, so that a file of another build is not misread.
constexpr quint32 kTreeFormat = 1;

} // namespace

bool WriteTree(const QString& path, const std::vector<TWidgetRecord>& records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&file);
    out << kTreeFormat << quint32(records.size());
    for (const TWidgetRecord& r : records)
        out << r.qtClass << r.internal << qint32(r.parent) << r.geometry << r.visible << r.text << r.editable
            << qint32(r.orientation) << r.tabTitle;
    return out.status() == QDataStream::Ok && file.flush();
}

std::vector<TWidgetRecord> ReadTree(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    quint32 format = 0, count = 0;
    in >> format >> count;
    if (format != kTreeFormat)
        return {};
    std::vector<TWidgetRecord> records(count);
    for (TWidgetRecord& r : records) {
        qint32 parent = -1, orientation = Qt::Horizontal;
        in >> r.qtClass >> r.internal >> parent >> r.geometry >> r.visible >> r.text >> r.editable >> orientation
            >> r.tabTitle;
        r.parent = parent;
        r.orientation = Qt::Orientation(orientation);
    }
    // A parent always comes before its children.
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].parent >= int(i) || (i > 0 && records[i].parent < 0))
            return {};
    if (in.status() != QDataStream::Ok || records.empty())
        return {};
    return records;
}

} // namespace orvbench
