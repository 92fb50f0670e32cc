#pragma once
// A window's widget tree taken apart (class, parent, geometry, visibility, caption and the
// state a user sees: enabled, checked, read-only, colours, alignment, wrapping, the current
// tab, a combo box's, list's or tree's items)
// and made again from Qt's own classes: the bare Qt baseline of the window benchmarks. Qt
// alone, so that a bare program can build the same widgets from a file.
#include <QByteArray>
#include <QList>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace orvbench {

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
    // What the widget shows besides its caption.
    bool enabled = true; // disabled by itself (not only through a disabled parent)
    bool checked = false; // a check box or radio button
    bool readOnly = false; // a line or text edit
    QString body; // a text edit's plain text
    QStringList items; // a combo box's or list's items; a tree's, each "depth\tcolumn\t..."
    QList<int> marks; // per item: a list's check state (-1: none), a tree's expanded (1) or not
    QStringList headers; // a tree's column captions
    // A combo box's current item, a tab widget's current page, a tree's current item (in
    // the order of `items`).
    int current = -1;
    int pane = -1; // a splitter pane's place among the panes
    QList<int> sizes; // a splitter's panes, a tree's columns
    int frame = 0; // a plain frame's shape and shadow (QFrame::frameStyle)
    bool wordWrap = false; // a label wraps its text; a scroll area sizes its widget
    int alignment = 0; // a label's or line edit's Qt::Alignment
    bool password = false; // a line edit showing dots
    std::optional<QPalette> palette; // set on the widget itself
};

// The widget tree under `top` (itself first), parents before their children.
std::vector<TWidgetRecord> TakeApart(QWidget* top);

// Creates the recorded widgets from Qt's classes and shows the top one; answers it.
// Widgets a Qt class makes for itself (a scroll area's viewport, a tab widget's bar, a
// view's headers) are taken over, not made twice.
QWidget* Rebuild(const std::vector<TWidgetRecord>& records);

// The widgets of the window itself: without the popups (a combo box's list, a menu)
// that are windows of their own.
int CountWidgets(QWidget* top);

// Windows among the widgets' children (popups made before they are needed).
int CountPopups(QWidget* top);

// The records in a file and back; ReadTree answers an empty list for a file that does
// not open or holds no tree.
bool WriteTree(const QString& path, const std::vector<TWidgetRecord>& records);
std::vector<TWidgetRecord> ReadTree(const QString& path);

} // namespace orvbench
