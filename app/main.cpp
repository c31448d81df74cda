// kestrel: the VK4410T service and test tool.

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "AppSeams.h"
#include "ApplicationLook.h"
#include "DesktopStart.h"
#include "KestrelWindows.h"
#include "ProgramInfo.h"
#include "PtyPrinter.h"
#include "StandardDescriptors.h"

namespace {

// The same text serves --help and follows every argument error.
const char* const kUsage =
    "usage: kestrel [--demo | --port DEVICE]\n"
    "The VK4410T service and test tool: one window on the desktop.\n"
    "  --demo                    start a virtual VK4410T inside the tool and preselect its port\n"
    "  --port DEVICE             preselect a serial device (COM3, /dev/ttyUSB0 ...)\n"
    "  -h, --help                show this help and exit\n"
    "  --version                 show the version and exit\n"
    "exit status: 0 the window was closed, 1 the tool could not start, 2 wrong arguments\n";

struct StartOptions {
    bool demo = false;
    QString port;
};

// Read before Qt starts, so that a mistake is told without a display. Returns the mistake's
// message, "" when there is none.
std::string ParseOptions(int argc, char** argv, StartOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--demo") {
            options.demo = true;
        } else if (argument == "--port" && i + 1 < argc) {
            options.port = QString::fromLocal8Bit(argv[++i]);
        } else if (argument == "--port") {
            return "--port needs a value";
        } else {
            // rfind at position 0 tests for a leading dash: "-x" gives "unknown option -x", and
            // "foo" gives "unexpected foo".
            return (argument.rfind('-', 0) == 0 ? "unknown option " : "unexpected ") + argument;
        }
    }
    // The demo's port is its own virtual printer's: a port given too would be dropped unseen.
    if (options.demo && !options.port.isEmpty()) return "--demo or --port, not both";
    return "";
}

// Ends the process with one line and exit status 1 when the platform finds no desktop.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
    // The QuietStart object lives only while QApplication is constructed.
    const app::QuietStart quiet;
    return std::make_unique<QApplication>(argc, argv);
}

int Run(QApplication& application, const StartOptions& options) {
    app::InstallMessageBoxes();
    app::PaintWhileLinkWaits();
    // The virtual printer is declared before the windows, so it is destroyed after them.
    std::unique_ptr<emulator::PtyPrinter> demoPrinter;
    KestrelWindows windows;
    if (options.demo) {
        demoPrinter = std::make_unique<emulator::PtyPrinter>(emulator::PtyPrinter::Options{});
        // A virtual printer that fails to start does not stop the tool: the window opens with no
        // port preselected.
        if (demoPrinter->start())
            windows.Form1->preselectPort(QString::fromStdString(demoPrinter->path()));
        else
            std::fprintf(stderr, "kestrel: no virtual printer: %s\n", demoPrinter->error().c_str());
    } else if (!options.port.isEmpty()) {
        windows.Form1->preselectPort(options.port);
    }
    windows.Form1->show();
    return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
    TakeClosedStandardDescriptors();  // before anything opened can take 0, 1 or 2
    // Help and version are answered before ParseOptions, which would reject them as unknown
    // options.
    if (AnswerHelpOrVersion(argc, argv, "kestrel", kUsage)) return 0;
    StartOptions options;
    if (const std::string error = ParseOptions(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "kestrel: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // The desktop is checked before QApplication exists, so a missing display ends the run with
    // one line and status 1.
    if (!app::DesktopNamed()) {
        std::fprintf(stderr, "%s\n", app::NoDesktopLine().c_str());
        return 1;
    }
    // QApplication keeps a reference to argc, so both argc and the application live until main
    // returns.
    const std::unique_ptr<QApplication> started = StartApplication(argc, argv);
    QApplication& application = *started;
    application.setApplicationName(app::ApplicationTitle());
    application.setApplicationVersion(QString::fromLatin1(KestrelVersion()));
    application.setDesktopFileName(QStringLiteral("kestrel"));
    app::DressApplication(application);
    // An exception from Run is shown in a message box while the application still exists, and the
    // status is 1.
    try {
        return Run(application, options);
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, app::ApplicationTitle(), QString::fromUtf8(error.what()));
        return 1;
    }
}
