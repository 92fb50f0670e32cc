/*
 * Runs a private Xvfb for the test process and points Qt at it through the environment. Test files
 * record their request during static initialisation; startRealDisplay then tries display numbers
 * through tryDisplay until a server is up, and must run before the QApplication is constructed.
 * The outcome stays in g_display, g_error and g_server for the accessors and stopRealDisplay.
 */
#include "tests/support/real_display.h"

#include <QByteArray>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvtest {

namespace {
bool& requested()
{
    // Local to the function, so it is ready whichever file's static initialiser asks first.
    static bool r = false;
    return r;
}
QString g_display;
QString g_error;
pid_t g_server = 0;

bool exists(const QString& path) { return QFileInfo::exists(path); }

// Starts Xvfb on display n; true once its socket answers.
bool tryDisplay(int n)
{
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
    if (exists(socket) || exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
        return false;
    const QByteArray display = ':' + QByteArray::number(n);
    const char* argv[]
        = {"Xvfb", display.constData(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset", nullptr};
    // The server ends with the test process, also when the process is killed.
    const pid_t pid = fork();
    if (pid < 0) {
        g_error = QStringLiteral("Xvfb could not be started (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        execvp("Xvfb", const_cast<char**>(argv));
        // Reached only if exec failed. _exit skips the exit handlers and buffered output inherited
        // from the parent, and 127 tells the polling loop that no server ran.
        _exit(127);
    }
    // 100 rounds of 50 ms make the five seconds; waitpid ends the wait early if the server dies.
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
                g_error = QStringLiteral("Xvfb could not be started; install the package xvfb");
                return false;
            }
            g_error = QStringLiteral("Xvfb on %1 ended at once").arg(QString::fromLatin1(display));
            return false; // another run took the display first
        }
        if (exists(socket)) {
            g_server = pid;
            g_display = QString::fromLatin1(display);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    g_error = QStringLiteral("Xvfb on %1 did not answer within five seconds").arg(QString::fromLatin1(display));
    return false;
}
} // namespace

bool useRealDisplay()
{
    requested() = true;
    return true;
}

bool realDisplayRequested() { return requested(); }
QString realDisplay() { return g_display; }
QString realDisplayError() { return g_error; }

void startRealDisplay()
{
    // Test runs in parallel each take their own display number.
    const int base = 100 + int(getpid() % 400);
    // Process 1234 starts at 100 + 34 and tries 134 to 173 at most.
    for (int i = 0; i < 40 && g_display.isEmpty(); ++i) {
        if (tryDisplay(base + i))
            break;
        // A failed start would repeat on every number, so the loop gives up. It knows the case by
        // this prefix, which the messages in tryDisplay must keep.
        if (g_error.startsWith(QLatin1String("Xvfb could not be started")))
            break;
    }
    if (g_display.isEmpty()) {
        std::fprintf(stderr, "\n*** NO X DISPLAY: %s. The tests that need one are SKIPPED. ***\n\n",
            g_error.toLocal8Bit().constData());
        return;
    }
    // Earlier numbers may have failed before one worked.
    g_error.clear();
    qputenv("DISPLAY", g_display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("XAUTHORITY");
}

void stopRealDisplay()
{
    // kill with 0 would signal the whole process group, this process included.
    if (g_server <= 0)
        return;
    kill(g_server, SIGTERM);
    waitpid(g_server, nullptr, 0);
    g_server = 0;
}

} // namespace orvtest
