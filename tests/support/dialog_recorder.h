#pragma once
// The dialog service of every test executable: it answers every box without showing
// it and records what was asked, so no test ever waits on a modal dialog.
//
//   orvtest::dialogs().Answer(vcl::IDNO);           // the next box answers No
//   page.Save();
//   EXPECT_EQ(orvtest::dialogs().Last().Text, "…");
#include "platform/vcl/dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace orvtest {

struct RecordedDialog {
    vcl::TDialogKind Kind;
    QString Caption;
    QString Text;
    QString Details;
    vcl::UINT Flags = 0;
    vcl::TMsgDlgType DlgType = vcl::TMsgDlgType::mtInformation;
    vcl::TMsgDlgButtons Buttons = 0;
    int Answer = 0;
};

class DialogRecorder : public vcl::TDialogService {
public:
    int Run(vcl::TDialogRequest& request) override;

    // The next box answers this (a button ID, a modal result, 1/0 for the font dialog).
    void Answer(int result);
    // The next box is answered by the function, which may also fill in the request
    // (the font chosen) or act on the modal form before answering.
    void AnswerWith(std::function<int(vcl::TDialogRequest&)> answer);
    // Boxes without a queued answer take their default button.

    const std::vector<RecordedDialog>& Dialogs() const { return dialogs_; }
    int Count() const { return int(dialogs_.size()); }
    const RecordedDialog& Last() const;
    QStringList Texts() const;
    int PendingAnswers() const { return int(answers_.size()); }
    // Forgets the boxes and the answers not used (runs before every test).
    void Clear();

private:
    std::vector<RecordedDialog> dialogs_;
    std::deque<std::function<int(vcl::TDialogRequest&)>> answers_;
};

// The recorder installed for this test executable.
DialogRecorder& dialogs();

} // namespace orvtest
