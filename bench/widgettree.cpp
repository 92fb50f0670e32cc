/*
 * Turns a live Qt widget tree into a flat list of plain records, stores that list in a binary
 * file, and builds a similar tree from it with stock Qt classes alone. TakeApart lists widgets
 * parents first and each record names its parent by index; WriteTree and ReadTree keep that order,
 * and Rebuild relies on it to find a parent already made. The table in Makers ties both ends
 * together: CreatableClass picks names from it and Rebuild creates widgets through it. Several
 * record fields change meaning with the class, so capture in TakeApart and restoring in ShowState,
 * ShowCurrentTabs and Rebuild have to change together. Layouts, signal connections and windows
 * below the top are not carried over.
 */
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
#include <QTreeWidgetItemIterator>

#include <functional>
#include <map>
#include <set>
#include <type_traits>

namespace orvbench {

namespace {

using TMaker = std::function<QWidget*(const TWidgetRecord&, QWidget*)>;

// Maps a class name to a function that makes such a widget under a given parent. The table is
// built once, on first use, and only read afterwards. A key must equal the class's
// metaObject()->className(), because CreatableClass searches by that string.
const std::map<QByteArray, TMaker>& Makers()
{
    static const std::map<QByteArray, TMaker> makers = [] {
        std::map<QByteArray, TMaker> m;
        // The tag is an empty std::type_identity, so the widget type reaches the generic lambda
        // without a widget being constructed just to name it.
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
        // These classes need an orientation in their constructor, so they take it from the record
        // instead of going through plain.
        m["QHeaderView"]
            = [](const TWidgetRecord& r, QWidget* p) -> QWidget* { return new QHeaderView(r.orientation, p); };
        m["QScrollBar"]
            = [](const TWidgetRecord& r, QWidget* p) -> QWidget* { return new QScrollBar(r.orientation, p); };
        m["QSplitter"] = [](const TWidgetRecord& r, QWidget* p) -> QWidget* { return new QSplitter(r.orientation, p); };
        // Made by the splitter for each pane; made here only for a pane that is missing.
        m["QSplitterHandle"] = [](const TWidgetRecord& r, QWidget* p) -> QWidget* {
            // A handle can only be constructed for a splitter, so the parent passed in has to be
            // one; for any other parent the cast gives null.
            return new QSplitterHandle(r.orientation, qobject_cast<QSplitter*>(p));
        };
        return m;
    }();
    return makers;
}

// Walks from the widget's own class up through its bases and returns the first name Makers knows.
// A subclass of QLineEdit gives "QLineEdit"; a direct subclass of QAbstractScrollArea, which is
// not in the table, gives its base "QFrame". The result can therefore be passed to Makers().at()
// without a miss.
QByteArray CreatableClass(const QMetaObject* mo)
{
    for (; mo; mo = mo->superClass())
        if (Makers().count(mo->className()))
            return mo->className();
    return "QWidget";
}

} // namespace

// Walks the tree depth first and gives each widget one record. The top gets parent -1, the others
// the index of their parent's record.
std::vector<TWidgetRecord> TakeApart(QWidget* top)
{
    std::vector<TWidgetRecord> records;
    std::function<void(QWidget*, int)> visit = [&](QWidget* w, int parent) {
        TWidgetRecord r;
        r.qtClass = CreatableClass(w->metaObject());
        // True when the widget's exact class is in the table, false when a base class stands in
        // for it. Only then does Rebuild look for a child that the new parent has already made,
        // such as a scroll area's viewport; a widget of a derived class is always made anew.
        r.internal = r.qtClass == w->metaObject()->className();
        r.parent = parent;
        r.geometry = w->geometry();
        // isHidden() tells whether the widget itself is hidden. isVisible() would also be false
        // for all children of a window not yet shown.
        r.visible = !w->isHidden();
        // WA_ForceDisabled marks a widget disabled by itself. One that is grey only because its
        // parent is disabled counts as enabled here and turns grey again through its rebuilt
        // parent.
        r.enabled = !w->testAttribute(Qt::WA_ForceDisabled);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            r.text = l->text();
            r.wordWrap = l->wordWrap();
            r.alignment = int(l->alignment());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            r.text = b->text();
            r.checked = b->isCheckable() && b->isChecked();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            r.text = g->title();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            r.text = e->text();
            r.readOnly = e->isReadOnly();
            r.alignment = int(e->alignment());
            r.password = e->echoMode() != QLineEdit::Normal;
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            r.editable = c->isEditable();
            for (int i = 0; i < c->count(); ++i)
                r.items << c->itemText(i);
            r.current = c->currentIndex();
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            r.readOnly = t->isReadOnly();
            r.body = t->toPlainText();
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            r.readOnly = t->isReadOnly();
            r.body = t->toPlainText();
        }
        if (auto* t = qobject_cast<QTabWidget*>(w))
            r.current = t->currentIndex();
        // For a scroll area wordWrap holds widgetResizable instead; Rebuild reads it back when it
        // sets the area's widget.
        if (auto* a = qobject_cast<QScrollArea*>(w))
            r.wordWrap = a->widgetResizable();
        // Labels, item views and text edits are QFrames too, so the style is kept only for records
        // that will be rebuilt as a plain QFrame.
        if (auto* f = qobject_cast<QFrame*>(w); f && r.qtClass == "QFrame")
            r.frame = f->frameStyle();
        // Only a palette set on the widget is recorded. An inherited one is left out and comes
        // from the parent again.
        if (w->testAttribute(Qt::WA_SetPalette))
            r.palette = w->palette();
        if (auto* l = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < l->count(); ++i) {
                QListWidgetItem* it = l->item(i);
                r.items << it->text();
                // For a list widget a mark is the item's check state, or -1 when the item is not
                // user checkable, which tells ShowState to leave its flags and state alone.
                r.marks << ((it->flags() & Qt::ItemIsUserCheckable) ? int(it->checkState()) : -1);
            }
        if (auto* t = qobject_cast<QTreeWidget*>(w)) {
            for (int c = 0; c < t->columnCount(); ++c)
                r.headers << t->headerItem()->text(c);
            // Flattens the tree with parents first, one line per item: its depth, then the column
            // texts, separated by tabs. A child with the texts "a" and "b" under a top item
            // becomes "1", "a", "b" joined by tabs. Here a mark means expanded (1) or collapsed
            // (0).
            std::function<void(QTreeWidgetItem*, int)> item = [&](QTreeWidgetItem* it, int depth) {
                QStringList line{QString::number(depth)};
                for (int c = 0; c < t->columnCount(); ++c)
                    line << it->text(c);
                r.items << line.join(u'\t');
                r.marks << (it->isExpanded() ? 1 : 0);
                for (int i = 0; i < it->childCount(); ++i)
                    item(it->child(i), depth + 1);
            };
            for (int i = 0; i < t->topLevelItemCount(); ++i)
                item(t->topLevelItem(i), 0);
            for (int c = 0; c < t->columnCount(); ++c)
                r.sizes << t->columnWidth(c);
            // The iterator visits items in the same parents-first order as the lines above, so
            // current is also the position of the current item in r.items.
            int index = 0;
            for (QTreeWidgetItemIterator it(t); *it; ++it, ++index)
                if (*it == t->currentItem())
                    r.current = index;
        }
        if (auto* h = qobject_cast<QHeaderView*>(w))
            r.orientation = h->orientation();
        else if (auto* s = qobject_cast<QScrollBar*>(w))
            r.orientation = s->orientation();
        else if (auto* s = qobject_cast<QSplitter*>(w)) {
            r.orientation = s->orientation();
            r.sizes = s->sizes();
        } else if (auto* h = qobject_cast<QSplitterHandle*>(w))
            r.orientation = h->orientation();
        // A handle is also a child of the splitter and indexOf() would give it a number as well,
        // so handles are excluded and pane is set for real panes only.
        if (auto* s = qobject_cast<QSplitter*>(w->parentWidget()); s && !qobject_cast<QSplitterHandle*>(w))
            r.pane = s->indexOf(w);
        // A page's parent is the stacked widget inside the tab widget, so the tab widget is two
        // levels up. The indexOf() test keeps out other widgets at that depth that are not pages.
        if (QWidget* pw = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(pw->parentWidget()); tabs && tabs->indexOf(w) >= 0)
                r.tabTitle = tabs->tabText(tabs->indexOf(w));
        // Stored before the children are visited, which is what puts a parent's index below those
        // of its children.
        records.push_back(r);
        const int self = int(records.size()) - 1;
        for (QObject* c : w->children())
            if (c->isWidgetType() && !static_cast<QWidget*>(c)->isWindow())
                visit(static_cast<QWidget*>(c), self);
    };
    visit(top, -1);
    return records;
}

// Counts the top and the widgets below it with the same filter as TakeApart, so for the same tree
// the result equals the number of records.
int CountWidgets(QWidget* top)
{
    int n = 1;
    for (QObject* c : top->children())
        if (c->isWidgetType() && !static_cast<QWidget*>(c)->isWindow())
            n += CountWidgets(static_cast<QWidget*>(c));
    return n;
}

// Counts the windows at any depth below the top, such as menus and dialogs. TakeApart skips these
// together with everything inside them.
int CountPopups(QWidget* top)
{
    int n = 0;
    for (QWidget* c : top->findChildren<QWidget*>())
        n += c->isWindow() ? 1 : 0;
    return n;
}

namespace {

// What a bare program sets so that the widget looks as recorded besides its caption.
void ShowState(const TWidgetRecord& r, QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Items are added only to an empty box, so one that its parent has already filled does not
        // get them twice. They must be there before the index is set.
        if (!r.items.isEmpty() && c->count() == 0)
            c->addItems(r.items);
        if (r.current != c->currentIndex())
            c->setCurrentIndex(r.current);
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        if (l->count() == 0)
            for (qsizetype i = 0; i < r.items.size(); ++i) {
                auto* it = new QListWidgetItem(r.items[i], l);
                if (i < r.marks.size() && r.marks[i] >= 0) {
                    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                    it->setCheckState(Qt::CheckState(r.marks[i]));
                }
            }
    } else if (auto* t = qobject_cast<QTreeWidget*>(w)) {
        if (!r.headers.isEmpty()) {
            t->setColumnCount(int(r.headers.size()));
            t->setHeaderLabels(r.headers);
        }
        std::vector<QTreeWidgetItem*> open; // the last item made at each depth
        for (const QString& line : r.items) {
            QStringList texts = line.split(u'\t');
            const int depth = texts.takeFirst().toInt();
            // Drops the items at this depth and deeper, so that back() is the parent, one level
            // up. With depths 0, 1, 1 the second child finds two open items, cuts them to one and
            // is added under the top item again.
            open.resize(size_t(depth));
            auto* it = depth == 0 ? new QTreeWidgetItem(t, texts) : new QTreeWidgetItem(open.back(), texts);
            open.push_back(it);
        }
        // Expanded once every item is there, parents first, as a user's clicks would.
        QTreeWidgetItemIterator each(t);
        for (qsizetype i = 0; *each; ++each, ++i)
            if (i < r.marks.size() && r.marks[i])
                (*each)->setExpanded(true);
        // Comes after the column count is set, since the widths belong to columns that must exist.
        for (int c = 0; c < int(r.sizes.size()); ++c)
            t->setColumnWidth(c, r.sizes[c]);
        // Steps through the items in the order in which TakeApart numbered them; a negative index
        // means that no current item was recorded.
        if (r.current >= 0) {
            QTreeWidgetItemIterator it(t);
            for (int i = 0; *it && i < r.current; ++i)
                ++it;
            t->setCurrentItem(*it);
        }
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setReadOnly(r.readOnly);
        if (r.alignment != int(e->alignment()))
            e->setAlignment(Qt::Alignment(r.alignment));
        if (r.password)
            e->setEchoMode(QLineEdit::Password);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (r.wordWrap)
            l->setWordWrap(true);
        if (r.alignment != int(l->alignment()))
            l->setAlignment(Qt::Alignment(r.alignment));
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        te->setReadOnly(r.readOnly);
        if (!r.body.isEmpty())
            te->setPlainText(r.body);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        pe->setReadOnly(r.readOnly);
        if (!r.body.isEmpty())
            pe->setPlainText(r.body);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && r.checked)
        b->setChecked(true);
    if (auto* f = qobject_cast<QFrame*>(w); f && r.qtClass == "QFrame" && r.frame != f->frameStyle())
        f->setFrameStyle(r.frame);
    if (r.palette)
        w->setPalette(*r.palette);
    if (!r.enabled)
        w->setEnabled(false);
}

// A tab widget shows the recorded page once its pages are all there.
// and a splitter its panes in the recorded sizes.
void ShowCurrentTabs(const std::vector<TWidgetRecord>& records, const std::vector<QWidget*>& made)
{
    // made runs parallel to records. Page 0 needs no call, because the first page added becomes
    // the current one.
    for (size_t i = 0; i < records.size(); ++i)
        if (auto* t = qobject_cast<QTabWidget*>(made[i]); t && records[i].current > 0)
            t->setCurrentIndex(records[i].current);
        else if (auto* s = qobject_cast<QSplitter*>(made[i]); s && !records[i].sizes.isEmpty())
            s->setSizes(records[i].sizes);
}

} // namespace

// Makes the widgets in record order, shows the top and returns it; it has no parent, so the caller
// owns it. The list must not be empty, each parent must come before its children, and a class name
// that Makers lacks makes at() throw.
QWidget* Rebuild(const std::vector<TWidgetRecord>& records)
{
    std::vector<QWidget*> made(records.size(), nullptr);
    // Widgets already matched to a record, whether found or made here. Without it the second of
    // two sibling QLabels would find the first one and reuse it instead of getting its own.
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
                    // A page of a tab widget has to go in through addTab(), which also makes its
                    // tab; added to the inner stack directly it would have none.
                    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && !r.tabTitle.isNull())
                        tabs->addTab(w, r.tabTitle);
                    else
                        stack->addWidget(w);
                } else if (auto* area = qobject_cast<QScrollArea*>(parent->parentWidget());
                           area && parent == area->viewport() && !area->widget()) {
                    // The parent's record is the viewport and that record's parent is the scroll
                    // area, whose wordWrap field carries widgetResizable.
                    area->setWidgetResizable(records[size_t(records[size_t(r.parent)].parent)].wordWrap);
                    area->setWidget(w);
                } else if (auto* split = qobject_cast<QSplitter*>(parent)) {
                    split->insertWidget(r.pane, w);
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
            // Making the box editable creates its line edit at once, so the line edit's own
            // record, which comes later, can claim it instead of making a second one.
            if (auto* c = qobject_cast<QComboBox*>(w); c && r.editable)
                c->setEditable(true);
        }
        // Runs for found and newly made widgets alike, while the captions above are set only on
        // new ones.
        ShowState(r, w);
        taken.insert(w);
        made[i] = w;
        // No layouts are rebuilt, so the recorded geometry is what places a widget. It is set
        // after the widget has joined its container, as joining may move it.
        w->setGeometry(r.geometry);
        if (parent)
            w->setVisible(r.visible);
    }
    ShowCurrentTabs(records, made);
    // The top is shown last, when its children have their state, and regardless of its own
    // recorded visibility.
    made.front()->show();
    return made.front();
}

namespace {

// Bumped when the records change, so that a file of another build is not misread.
constexpr quint32 kTreeFormat = 8;

} // namespace

// Writes the format number, the count, the fixed fields of every record and then the palettes of
// those that have one. ReadTree must read the same fields in the same order and widths, so a
// change here needs the same change there and a new kTreeFormat.
bool WriteTree(const QString& path, const std::vector<TWidgetRecord>& records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&file);
    out << kTreeFormat << quint32(records.size());
    for (const TWidgetRecord& r : records)
        out << r.qtClass << r.internal << qint32(r.parent) << r.geometry << r.visible << r.text << r.editable
            << qint32(r.orientation) << r.tabTitle << r.enabled << r.checked << r.readOnly << r.body << r.items
            << r.headers << qint32(r.current) << r.wordWrap << qint32(r.alignment) << r.password << r.sizes
            << qint32(r.frame) << r.marks << qint32(r.pane) << bool(r.palette);
    for (const TWidgetRecord& r : records)
        if (r.palette)
            out << *r.palette;
    // Small writes may still sit in the file's buffer while the stream reports Ok; flush() brings
    // a failure such as a full disk into the result.
    return out.status() == QDataStream::Ok && file.flush();
}

// Returns the records, or an empty list on any failure: a file that does not open, another format,
// a short file or parents out of order.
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
        // Fixed-width locals match what WriteTree stored; they are converted to the record's own
        // types below.
        qint32 parent = -1, orientation = Qt::Horizontal, current = -1;
        qint32 alignment = 0, frame = 0, pane = -1;
        bool hasPalette = false;
        in >> r.qtClass >> r.internal >> parent >> r.geometry >> r.visible >> r.text >> r.editable >> orientation
            >> r.tabTitle >> r.enabled >> r.checked >> r.readOnly >> r.body >> r.items >> r.headers >> current
            >> r.wordWrap >> alignment >> r.password >> r.sizes >> frame >> r.marks >> pane >> hasPalette;
        r.pane = pane;
        r.frame = frame;
        r.current = current;
        r.alignment = alignment;
        // An empty palette marks the record, so the second pass knows which records have a palette
        // waiting at the end of the file.
        if (hasPalette)
            r.palette.emplace();
        r.parent = parent;
        r.orientation = Qt::Orientation(orientation);
    }
    for (TWidgetRecord& r : records)
        if (r.palette)
            in >> *r.palette;
    // A parent always comes before its children.
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].parent >= int(i) || (i > 0 && records[i].parent < 0))
            return {};
    // A stream keeps its first error, so one test after all the reads covers every field. A file
    // with no records is refused too, as Rebuild needs a top widget.
    if (in.status() != QDataStream::Ok || records.empty())
        return {};
    return records;
}

} // namespace orvbench
