#pragma once

// Starting the window where no desktop answers: one line that says so, exit status 1.

#include <string>

namespace app {

// Whether DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM names a desktop at all.
bool DesktopNamed();

// One line for standard error: no desktop can be reached (with what the environment names),
// so the window cannot start, and how to go on from a terminal.
std::string NoDesktopLine();

// While it lives (around the application's construction), Qt's messages are held back. When
// the platform cannot reach its display Qt would abort the process after lines about plugins
// and reinstalling; NoDesktopLine() is written instead and the process exits with 1. A start
// that succeeds writes the held messages afterwards.
class QuietStart {
  public:
    QuietStart();
    ~QuietStart();
    QuietStart(const QuietStart&) = delete;
    QuietStart& operator=(const QuietStart&) = delete;
};

}  // namespace app
