#pragma once
// The process of a benchmark that makes windows: Qt's offscreen platform unless another
// is asked for, a private configuration directory, and a dialog service that answers
// every box at once. Made once at the top of main, before anything else of Qt.
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

namespace orvbench {

class TSilentDialogs : public vcl::TDialogService {
public:
    int Run(vcl::TDialogRequest&) override { return 1; }
};

class TGuiProcess {
public:
    TGuiProcess(int& argc, char** argv)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        app_ = std::make_unique<QApplication>(argc, argv);
        vcl::SetDialogService(std::make_shared<TSilentDialogs>());
    }

private:
    QTemporaryDir config_;
    std::unique_ptr<QApplication> app_;
};

} // namespace orvbench
