#pragma once
// The real dialog service for tests that must see what a person sees: boxes and modal
// forms are shown by Qt, with their own event loops and modality, and the test acts
// on each one as the user would, from inside its loop.
//
//   orvtest::RealDialogs real;                        // the recorder comes back at the end
//   real.Next([](QWidget* modal) { clickButton(modal, "OK"); });
//   page->fr_ConvertChars_->NewAction->Execute();     // returns once the editor closed
//   EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

namespace vcl {
class TDialogService;
}

namespace orvtest {

class RealDialogs {
public:
    RealDialogs();
    ~RealDialogs();
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;

    // The next modal window to appear is handed to the action (once it is shown and
    // is the active modal widget); the actions run in the order they were queued.
    void Next(std::function<void(QWidget* modal)> action);
    // The modal windows handled so far (their titles), and the texts of the boxes.
    const QStringList& Titles() const { return titles_; }
    const QStringList& Texts() const { return texts_; }
    int Pending() const { return int(actions_.size()); }

private:
    void Poll();
    std::shared_ptr<vcl::TDialogService> previous_;
    std::deque<std::function<void(QWidget*)>> actions_;
    QStringList titles_;
    QStringList texts_;
    std::unique_ptr<QObject> timer_;
    QWidget* lastHandled_ = nullptr;
    std::unique_ptr<class HideWatch> watch_;
    // How long a modal window may stay open with nothing to answer it.
    static constexpr qint64 kStuckMs = 60000;
    QElapsedTimer stuck_;
    QWidget* stuckModal_ = nullptr;
};

// Clicks the button of a box or form whose text is the caption.
bool ClickButton(QWidget* window, const QString& caption);

} // namespace orvtest
