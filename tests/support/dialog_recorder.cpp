/*
 * Answers dialog requests from a queue and keeps a copy of each one. A static initialiser
 * registers a startup hook, which installs the one shared recorder and a listener that clears it
 * before each test. Answers must therefore be queued inside the test, ahead of the code that opens
 * the box.
 */
#include "tests/support/dialog_recorder.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace orvtest {

namespace {
std::shared_ptr<DialogRecorder>& recorder()
{
    static auto r = std::make_shared<DialogRecorder>();
    return r;
}

// Every test starts with no boxes recorded and no answers queued.
class ClearDialogs : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { recorder()->Clear(); }
};

const bool installed = [] {
    addStartupHook([] {
        vcl::SetDialogService(recorder());
        ::testing::UnitTest::GetInstance()->listeners().Append(new ClearDialogs);
    });
    return true;
}();
} // namespace

DialogRecorder& dialogs()
{
    (void)installed;
    return *recorder();
}

int DialogRecorder::Run(vcl::TDialogRequest& request)
{
    int answer = request.DefaultAnswer();
    if (!answers_.empty()) {
        // Taken off the queue before it runs, so a box opened from inside the answer function gets
        // the next answer.
        auto next = std::move(answers_.front());
        answers_.pop_front();
        answer = next(request);
    }
    RecordedDialog d;
    d.Kind = request.Kind;
    d.Caption = request.Caption;
    d.Text = request.Text;
    d.Details = request.Details;
    d.Flags = request.Flags;
    d.DlgType = request.DlgType;
    d.Buttons = request.Buttons;
    d.Answer = answer;
    // Stored after answering, so the record shows changes the function made to the request, and a
    // nested box comes before its outer one.
    dialogs_.push_back(d);
    return answer;
}

void DialogRecorder::Answer(int result)
{
    answers_.push_back([result](vcl::TDialogRequest&) { return result; });
}

void DialogRecorder::AnswerWith(std::function<int(vcl::TDialogRequest&)> answer)
{
    answers_.push_back(std::move(answer));
}

const RecordedDialog& DialogRecorder::Last() const
{
    // back() on an empty vector would be undefined behaviour.
    if (dialogs_.empty())
        throw std::logic_error("no dialog was shown");
    return dialogs_.back();
}

QStringList DialogRecorder::Texts() const
{
    QStringList l;
    for (const auto& d : dialogs_)
        l << d.Text;
    return l;
}

void DialogRecorder::Clear()
{
    dialogs_.clear();
    answers_.clear();
}

} // namespace orvtest
