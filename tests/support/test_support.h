#pragma once
// Helpers every test executable can use.
#include <QString>
#include <functional>

namespace orvtest {

// The repository's top directory (seed files, sample data).
QString sourceDir();

// The private configuration directory of this test run (XDG_CONFIG_HOME).
QString configDir();

// Hooks run once after the QApplication exists and before the first test, so a
// layer can install its test doubles (the dialog recorder, for instance) without
// the shared main knowing the layer.
void addStartupHook(std::function<void()> hook);

} // namespace orvtest
