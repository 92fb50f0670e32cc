#pragma once
// The moment a program's window is on screen: the first of its top-level widgets has been
// exposed, and so painted, and the event loop has come round once more. The host's
// --exit-after-show and the bare Qt program of the cold start benchmark end there alike,
// so that both measure the same span.
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <vector>

namespace Startup {

class TFirstFrame : public QObject {
public:
    // `shown` runs once, from the event loop, with the widget that was put on screen.
    // The widgets must be shown already (they have their native windows).
    TFirstFrame(const std::vector<QWidget*>& windows, std::function<void(QWidget*)> shown) : shown_(std::move(shown))
    {
        for (QWidget* w : windows) {
            QWindow* handle = w->windowHandle();
            if (!handle)
                continue;
            if (handle->isExposed()) {
                Fire(w);
                return;
            }
            watched_.emplace_back(handle, w);
            handle->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Expose)
            for (const auto& [handle, widget] : watched_)
                if (handle == object && handle->isExposed())
                    Fire(widget);
        return false;
    }

private:
    // A widget window paints while it handles its expose event; the call comes after.
    void Fire(QWidget* widget)
    {
        if (fired_)
            return;
        fired_ = true;
        QTimer::singleShot(0, this, [this, widget] { shown_(widget); });
    }

    std::function<void(QWidget*)> shown_;
    std::vector<std::pair<QWindow*, QWidget*>> watched_;
    bool fired_ = false;
};

} // namespace Startup
