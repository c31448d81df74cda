/*
 * Tells whether the environment names a desktop and, while a QuietStart lives, replaces Qt's
 * message handler so messages are collected instead of printed. A fatal message writes
 * NoDesktopLine to standard error and ends the process with status 1. Otherwise destruction
 * restores the default handler and prints the collected messages in order.
 */
#include "DesktopStart.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace app {

namespace {

constexpr const char* kDesktopVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

std::vector<QString>& heldMessages() {
    // A function-local static, so the handler and the destructor share one list that exists from
    // the first call.
    static std::vector<QString> messages;
    return messages;
}

void HoldOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        // A real category prefixes the text: category qt.qpa.plugin with message X is held as
        // "qt.qpa.plugin: X".
        const QString category = QString::fromLatin1(context.category ? context.category : "");
        heldMessages().push_back(category.isEmpty() || category == QLatin1String("default")
                                     ? message
                                     : category + QStringLiteral(": ") + message);
        return;
    }
    std::fprintf(stderr, "%s\n", NoDesktopLine().c_str());
    // Returning would let Qt abort; _Exit ends the process at once, without atexit handlers or
    // destructors.
    std::_Exit(1);
}

}  // namespace

bool DesktopNamed() {
    for (const char* variable : kDesktopVariables) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

std::string NoDesktopLine() {
    std::string named;
    for (const char* variable : kDesktopVariables) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // Only set, non-empty variables are listed, comma-separated, e.g. "DISPLAY=:0,
        // QT_QPA_PLATFORM=xcb".
        named += (named.empty() ? "" : ", ") + std::string(variable) + "=" + value;
    }
    if (named.empty()) named = "DISPLAY and WAYLAND_DISPLAY are not set";
    return "kestrel: no desktop can be reached (" + named +
           "), so the window cannot start; in a terminal, kestrel-endurance --demo and "
           "kestrel-cli work without one (see their --help).";
}

QuietStart::QuietStart() {
    qInstallMessageHandler(HoldOrGiveUp);
}

QuietStart::~QuietStart() {
    // Qt's default handler comes back before the held messages are written, so later messages
    // print directly.
    qInstallMessageHandler(nullptr);
    for (const QString& message : heldMessages()) std::fprintf(stderr, "%s\n", qPrintable(message));
    heldMessages().clear();
}

}  // namespace app
