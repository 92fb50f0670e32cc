#pragma once
// A window's widget tree taken apart (class, parent, geometry, visibility, caption) and
// made again from Qt's own classes: the bare Qt baseline of the window benchmarks. Qt
// alone, so that a bare program can build the same widgets from a file.
#include <QByteArray>
#include <QRect>
#include <QString>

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
