/*
 * Entry point shared by the test executables: it settles the environment, creates the application,
 * runs the hooks and then the tests. The order matters, since Qt picks its platform and display
 * when the QApplication is constructed, while the hooks expect that application to exist.
 */
#include "tests/support/real_display.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// Function-local, so addStartupHook works from static initialisers that run before this file's
// own.
std::vector<std::function<void()>>& hooks()
{
    static std::vector<std::function<void()>> h;
    return h;
}
QString g_configDir;
} // namespace

namespace orvtest {

QString sourceDir()
{
    const QByteArray dir = qgetenv("ORVANE_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(ORV_SOURCE_DIR) : QString::fromLocal8Bit(dir);
}

QString configDir() { return g_configDir; }

void FlushPostedEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    // Deletions posted at the current event loop level are delivered only when asked for by type;
    // the first call may also have queued more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void addStartupHook(std::function<void()> hook) { hooks().push_back(std::move(hook)); }

} // namespace orvtest

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Nothing a test writes (registry, window layouts) may reach the user's own files.
    QTemporaryDir config;
    g_configDir = config.path();
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qunsetenv("ORVANE_REGISTRY");

    // An executable whose tests need real focus runs on a private Xvfb; listing its
    // tests needs none.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || qstrcmp(argv[i], "--gtest_list_tests") == 0;
    if (orvtest::realDisplayRequested() && !listing)
        orvtest::startRealDisplay();
    // Declared before app and so destroyed after it: the X server outlives Qt's use of it.
    struct StopDisplay {
        ~StopDisplay() { orvtest::stopRealDisplay(); }
    } stopDisplay;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane tests"));
    for (auto& hook : hooks())
        hook();
    return RUN_ALL_TESTS();
}
