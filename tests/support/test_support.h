#pragma once
// Helpers every test executable can use.
#include <QString>
#include <functional>

namespace orvtest {

// The repository's top directory (seed files, sample data).
QString sourceDir();

// The private configuration directory of this test run (XDG_CONFIG_HOME).
QString configDir();

// Runs what the test queued for later (a released form's deferred free, queued calls)
// while the test's own objects still exist, so nothing queued outlives them.
void FlushPostedEvents();

// Hooks run once after the QApplication exists and before the first test, so a
// layer can install its test doubles (the dialog recorder, for instance) without
// the shared main knowing the layer.
void addStartupHook(std::function<void()> hook);

} // namespace orvtest
