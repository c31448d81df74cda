#pragma once

// What the application carries wherever it runs, even from the build folder: Qt's own texts
// (dialogs, context menus, the calendar) in Russian like the rest of the window, and its icon.

#include <QIcon>

class QApplication;

namespace app {

// Loads Qt's Russian translation built into the program and makes dates Russian; false when
// the translation cannot be read.
bool SpeakRussian(QApplication& application);

// The tool's icon, built into the program.
QIcon KestrelIcon();

// Both, for every window of the application.
void DressApplication(QApplication& application);

}  // namespace app
