#include "tests/support/real_dialogs.h"

#include "platform/vcl/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace orvtest {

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
    vcl::SetDialogService(previous_);
}

void RealDialogs::Next(std::function<void(QWidget*)> action) { actions_.push_back(std::move(action)); }

void RealDialogs::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == lastHandled_ || actions_.empty())
        return;
    lastHandled_ = modal;
    titles_ << modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        texts_ << box->text();
    auto action = std::move(actions_.front());
    actions_.pop_front();
    // Once the action ran the same widget may come back as a new modal window.
    QTimer::singleShot(0, modal, [this, modal, action = std::move(action)] {
        action(modal);
        lastHandled_ = nullptr;
    });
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
