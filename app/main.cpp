// kestrel: the VK4410T service and test tool.

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "AppSeams.h"
#include "KestrelWindows.h"
#include "ProgramInfo.h"
#include "PtyPrinter.h"
#include "StandardDescriptors.h"

namespace {

const char* const kUsage =
    "usage: kestrel [--demo | --port DEVICE]\n"
    "The VK4410T service and test tool: one window on the desktop.\n"
    "  --demo         start a virtual VK4410T inside the tool and preselect its port\n"
    "  --port DEVICE  preselect a serial device (COM3, /dev/ttyUSB0 ...)\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "exit status: 0 the window was closed, 1 the tool could not start, 2 wrong arguments\n";

struct StartOptions {
    bool demo = false;
    QString port;
};

// Read before Qt starts, so that a mistake is told without a display.
bool ParseOptions(int argc, char** argv, StartOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--demo") {
            options.demo = true;
        } else if (argument == "--port" && i + 1 < argc) {
            options.port = QString::fromLocal8Bit(argv[++i]);
        } else {
            return false;
        }
    }
    return true;
}

// Qt ends the process on its own when it finds no display; say what is missing instead.
bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

int Run(QApplication& application, const StartOptions& options) {
    app::InstallMessageBoxes();
    app::PaintWhileLinkWaits();
    std::unique_ptr<emulator::PtyPrinter> demoPrinter;
    KestrelWindows windows;
    if (options.demo) {
        demoPrinter = std::make_unique<emulator::PtyPrinter>(emulator::PtyPrinter::Options{});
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
    if (AnswerHelpOrVersion(argc, argv, "kestrel", kUsage)) return 0;
    StartOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!HasDisplay()) {
        std::fputs(
            "kestrel needs a desktop session (DISPLAY or WAYLAND_DISPLAY is not set).\n"
            "Without one: kestrel-cli and kestrel-endurance, see their --help.\n",
            stderr);
        return 1;
    }
    QApplication application(argc, argv);
    application.setApplicationName(app::ApplicationTitle());
    application.setApplicationVersion(QString::fromLatin1(KestrelVersion()));
    application.setDesktopFileName(QStringLiteral("kestrel"));
    try {
        return Run(application, options);
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, app::ApplicationTitle(), QString::fromUtf8(error.what()));
        return 1;
    }
}
