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

// While the link waits for the printer, the windows keep painting under the wait cursor; of user
// input only "Стоп", "Отключить" and closing the window act (OperationGate.h).
void PaintWhileLinkWaits();

// A short operation's event point: the windows paint; of user input only "Стоп", "Отключить" and
// closing the window act, the rest is dropped. The wait cursor shows.
void PumpEvents();

// A long test's checkpoint: the window handles all its pending events, user input included, so
// "Стоп" and the other pages' short operations act. The wait cursor shows.
void LetEventsThroughAtCheckpoint();

// Waits `milliseconds` (nothing for 0 or less) with the windows painting; "Стоп", "Отключить" and
// closing the window end the wait early, other input is dropped.
void WaitPainting(int milliseconds);

// Where the port box and the reasons a port cannot be opened look for the serial devices and
// the programs of this machine (/dev, /proc and /sys as they are, unless a test gives its own).
void SetSystemFolders(const SystemFolders& folders);
const SystemFolders& CurrentSystemFolders();

}  // namespace app
