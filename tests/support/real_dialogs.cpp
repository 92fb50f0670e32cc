#include "tests/support/real_dialogs.h"

#include "platform/vcl/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace orvtest {

// Calls back when the watched widget is hidden.
class HideWatch : public QObject {
public:
    HideWatch(QWidget* widget, std::function<void()> hidden) : widget_(widget), hidden_(std::move(hidden))
    {
        widget->installEventFilter(this);
    }
    ~HideWatch() override
    {
        if (widget_)
            widget_->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::Hide)
            hidden_();
        return false;
    }

private:
    QPointer<QWidget> widget_;
    std::function<void()> hidden_;
};

RealDialogs::RealDialogs() : previous_(vcl::SetDialogService(nullptr))
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [this] { Poll(); });
    timer->start();
    timer_.reset(timer);
}

RealDialogs::~RealDialogs()
{
    timer_.reset();
    watch_.reset();
    vcl::SetDialogService(previous_);
}

void RealDialogs::Next(std::function<void(QWidget*)> action) { actions_.push_back(std::move(action)); }

void RealDialogs::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        stuck_.invalidate();
        return;
    }
    if (modal == lastHandled_ || actions_.empty()) {
        // A modal window no action will answer keeps the test in its loop until the
        // test runner kills it, saying nothing: fail with its title and close it.
        if (!stuck_.isValid() || stuckModal_ != modal) {
            stuck_.start();
            stuckModal_ = modal;
        } else if (stuck_.elapsed() > kStuckMs) {
            stuck_.invalidate();
            ADD_FAILURE() << "the modal window \"" << modal->windowTitle().toStdString() << "\" stayed open for "
                          << kStuckMs / 1000 << " s with no action to answer it ("
                          << (actions_.empty() ? "none queued" : "already handled") << "); closed by the test";
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
        return;
    }
    stuck_.invalidate();
    lastHandled_ = modal;
    // The window counts as a new one only once it has been hidden: a form that hides
    // itself a moment after the action returned (handing its row back) must not take
    // the answer meant for the box that opens next.
    watch_ = std::make_unique<HideWatch>(modal, [this, modal] {
        if (lastHandled_ == modal)
            lastHandled_ = nullptr;
    });
    titles_ << modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        texts_ << box->text();
    auto action = std::move(actions_.front());
    actions_.pop_front();
    QTimer::singleShot(0, modal, [modal, action = std::move(action)] { action(modal); });
}

bool ClickButton(QWidget* window, const QString& caption)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        QString text = b->text();
        text.remove(QLatin1Char('&'));
        if (text == caption && b->isVisible() && b->isEnabled()) {
            b->click();
            return true;
        }
    }
    return false;
}

} // namespace orvtest
