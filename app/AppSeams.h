#pragma once

// The places where the windows meet the desktop, set once by the application and replaced by
// tests: message boxes, the file-save dialog, ending the application, and painting while the
// link waits for the printer.

#include <QString>
#include <functional>

#include "SerialDevices.h"

class QWidget;

namespace app {

// The title every message box carries.
QString ApplicationTitle();

// Shows the tool's messages in modal boxes with one OK button.
void InstallMessageBoxes();

// Asks for a file to save to; an empty text when the user cancels.
using SaveFileNameFunction = std::function<QString(QWidget* parent, const QString& filter)>;
void SetSaveFileNameFunction(SaveFileNameFunction ask);
// "Все файлы (*.*)" as the user reads it, matching every file: on Linux many files have no dot.
QString AllFilesFilter();
QString AskSaveFileName(QWidget* parent, const QString& filter);

// Ends the application (the event loop returns and the tool exits).
using TerminateFunction = std::function<void()>;
void SetTerminateFunction(TerminateFunction terminate);
void TerminateApplication();

// While the link waits for the printer, the windows keep painting under the wait cursor; user
// input waits.
void PaintWhileLinkWaits();

// Lets the window handle all its pending events, user input included. Called by a handler at its
// checkpoints, so the wait cursor shows.
void PumpEvents();

// Waits `milliseconds` (nothing for 0 or less) with the windows painting; user input waits.
void WaitPainting(int milliseconds);

// Where the port box and the reasons a port cannot be opened look for the serial devices and
// the programs of this machine (/dev, /proc and /sys as they are, unless a test gives its own).
void SetSystemFolders(const SystemFolders& folders);
const SystemFolders& CurrentSystemFolders();

}  // namespace app
