// orvane-host on a real X display, closed as a person closes its window: by OK (F9),
// by the Cancel button and by Esc. Each time the host ends with 0 within a second,
// instead of staying alive with its window hidden.
#include "tests/support/real_display.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

static const bool kRealDisplay = orvtest::useRealDisplay();

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kExitWithinMs = 10000; // the sanitizers' own teardown at exit, on a busy machine
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kExitWithinMs = 10000;
#else
constexpr int kExitWithinMs = 1000;
#endif
#else
constexpr int kExitWithinMs = 1000;
#endif

// xdotool run against the test's display; true when it succeeded.
bool xdotool(const QStringList& args, QString* out = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), orvtest::realDisplay());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(20000))
        return false;
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct CloseCase {
    const char* name;
    QStringList keys; // what the user presses once the window has the keyboard
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class HostExit : public ::testing::TestWithParam<CloseCase> { };

TEST_P(HostExit, EndsWithZeroWhenItsWindowCloses)
{
    ORVTEST_REQUIRE_REAL_DISPLAY();
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "NO XDOTOOL: install the package xdotool to drive the host's window";
    QTemporaryDir dir;
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), orvtest::realDisplay());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    host.setProcessEnvironment(env);
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QStringLiteral(ORVANE_HOST),
        {QStringLiteral("--registry"), dir.filePath(QStringLiteral("registry")), QStringLiteral("--store"),
            dir.filePath(QStringLiteral("demo.sqlite"))});
    ASSERT_TRUE(host.waitForStarted(10000));

    QString window;
    ASSERT_TRUE(xdotool(
        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
            QString::number(host.processId()), QStringLiteral("--name"), QStringLiteral("Системные параметры")},
        &window))
        << "the settings window did not appear";
    window = window.section(QLatin1Char('\n'), 0, 0);
    // The window has the keyboard before the user presses anything.
    QString focused;
    QElapsedTimer focusing;
    focusing.start();
    do {
        xdotool({QStringLiteral("windowfocus"), window});
        QThread::msleep(100);
        xdotool({QStringLiteral("getwindowfocus")}, &focused);
    } while (focused != window && focusing.elapsed() < 10000);
    ASSERT_EQ(focused, window) << "the settings window did not take the keyboard";
    QThread::msleep(200); // its first events (the tree takes the focus) are done
    ASSERT_EQ(host.state(), QProcess::Running);

    const CloseCase& c = GetParam();
    for (const QString& key : c.keys)
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("--window"), window, key}));
    QElapsedTimer clock;
    clock.start();
    const bool ended = host.waitForFinished(kExitWithinMs);
    if (!ended) {
        host.kill();
        host.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << c.name << ": the host still runs " << kExitWithinMs << " ms after its window closed";
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << c.name;
    EXPECT_EQ(host.exitCode(), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(ByEveryClose, HostExit,
    ::testing::Values(CloseCase{"OK (F9)", {QStringLiteral("F9")}},
        // From the tree backwards: Apply is disabled, so the Cancel button; Space presses it.
        CloseCase{"Cancel", {QStringLiteral("shift+Tab"), QStringLiteral("space")}},
        CloseCase{"Esc", {QStringLiteral("Escape")}}),
    [](const auto& info) {
        return std::string(info.index == 0 ? "Ok" : info.index == 1 ? "Cancel" : "Esc");
    });

} // namespace
