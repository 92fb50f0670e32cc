#pragma once
// Tests that need what only a real X display gives: keyboard focus that moves between
// windows and widgets, window activation, fonts as a user sees them. A test file asks
// for it once, at namespace scope:
//
//   static const bool kRealDisplay = orvtest::useRealDisplay();
//
// The test executable then starts its own Xvfb before the QApplication exists and
// runs on the xcb platform; each such test begins with ORVTEST_REQUIRE_REAL_DISPLAY(),
// which skips it, loudly and with the reason, only when no X server could start.
#include <QString>

namespace orvtest {

// Asks the shared main for a private X display; call from a static initialiser.
bool useRealDisplay();
// Whether the executable asked for one.
bool realDisplayRequested();
// The display the tests run on (":93"), empty when none could start.
QString realDisplay();
// Why no display could start (empty when one runs).
QString realDisplayError();

// Started by the shared main before the application exists; stopped at exit.
void startRealDisplay();
void stopRealDisplay();

} // namespace orvtest

#define ORVTEST_REQUIRE_REAL_DISPLAY()                                                                                 \
    do {                                                                                                               \
        if (::orvtest::realDisplay().isEmpty())                                                                        \
            GTEST_SKIP() << "NO X DISPLAY: this test needs a real X server (Xvfb) and none could start: "              \
                         << ::orvtest::realDisplayError().toStdString();                                               \
    } while (0)
