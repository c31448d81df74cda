// kestrel: the VK4410T service and test tool.

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <memory>

#include "AppSeams.h"
#include "KestrelWindows.h"
#include "PtyPrinter.h"

namespace {

const char* const kUsage =
    "usage: kestrel [--demo | --port DEVICE]\n"
    "  --demo         start a virtual VK4410T inside the tool and preselect its port\n"
    "  --port DEVICE  preselect a serial device (COM3, /dev/ttyUSB0 ...)\n";

struct StartOptions {
    bool demo = false;
    QString port;
};

bool ParseOptions(const QStringList& arguments, StartOptions& options) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--demo")) {
            options.demo = true;
        } else if (arguments[i] == QLatin1String("--port") && i + 1 < arguments.size()) {
            options.port = arguments[++i];
        } else {
            return false;
        }
    }
    return true;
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
    QApplication application(argc, argv);
    application.setApplicationName(app::ApplicationTitle());
    StartOptions options;
    if (!ParseOptions(application.arguments(), options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        return Run(application, options);
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, app::ApplicationTitle(), QString::fromUtf8(error.what()));
        return 1;
    }
}
