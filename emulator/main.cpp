// kestrel-emu: a virtual VK4410T on a pseudo-terminal. Prints the device path to open, then
// serves until SIGINT, SIGTERM or SIGHUP; control commands are read from standard input.

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "ControlChannel.h"
#include "DeviceLink.h"
#include "ProgramInfo.h"
#include "PtyPrinter.h"
#include "StandardDescriptors.h"
#include "Windows1251.h"

namespace {

const char* const kUsage =
    "usage: kestrel-emu [--fast] [--codepage 1251|printer] [--link PATH] [--tape FILE] [--trace]\n"
    "                   [--trace-no-times]\n"
    "Control commands on standard input; type help.\n"
    "  --fast                    every command answers at once (no printing time)\n"
    "  --codepage 1251|printer   1251: bytes as they are (switch Sw4 off); printer: its own\n"
    "                            code page\n"
    "  --link PATH               also make PATH a symbolic link to the device (removed on\n"
    "                            exit); refused when PATH is anything else, or a link to a live\n"
    "                            device\n"
    "  --tape FILE               write everything printed to FILE\n"
    "  -h, --help                show this help and exit\n"
    "  --version                 show the version and exit\n"
    "  --trace                   every exchange on the wire on standard error, in the tool's\n"
    "                            trace layout\n"
    "  --trace-no-times          the same without times, to compare with the tool's trace by\n"
    "                            diff\n"
    "exit status: 0 stopped by a signal, 1 could not start, 2 wrong arguments\n";

struct EmulatorOptions {
    emulator::PtyPrinter::Options printer;
    std::string link;
    std::string tape;
    bool trace = false;
    bool traceTimes = true;
};

// Reads the options; a mistake comes back as its message for standard error, "" when there is
// none.
std::string ParseOptions(int argc, char** argv, EmulatorOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--fast") {
            options.printer.fast = true;
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--trace-no-times") {
            options.trace = true;
            options.traceTimes = false;
        } else if (argument == "--codepage" && hasValue) {
            const std::string value = argv[++i];
            if (value != "1251" && value != "printer") return "--codepage takes 1251 or printer";
            options.printer.windows1251 = value == "1251";
        } else if (argument == "--link" && hasValue) {
            options.link = argv[++i];
        } else if (argument == "--tape" && hasValue) {
            options.tape = argv[++i];
        } else if (argument == "--codepage" || argument == "--link" || argument == "--tape") {
            return argument + " needs a value";
        } else {
            return (argument.rfind('-', 0) == 0 ? "unknown option " : "unexpected ") + argument;
        }
    }
    return "";
}

// A terminal lets only its foreground job read it; a job started with & that reads is stopped
// by the shell (SIGTTIN) and would answer nothing more. Commands are read from a terminal only
// while in the foreground; a pipe or a file is read at any time.
bool MayReadControlInput() {
    if (!::isatty(0)) return true;
    const pid_t foreground = ::tcgetpgrp(0);
    return foreground < 0 || foreground == ::getpgrp();  // < 0: not our controlling terminal
}

// How often a job in the background looks whether it has been brought to the foreground.
constexpr int kForegroundCheckMs = 300;

// Follows the printer's device after a control command: `hangup` takes the link away (so that
// nothing follows it into a terminal that reuses the freed number), `replug` puts it back.
void FollowDevice(emulator::DeviceLink* link, const std::string& before, const std::string& now) {
    if (!link || before == now) return;
    link->remove();
    if (!now.empty() && !link->place(now))
        std::fprintf(stderr, "kestrel-emu: %s\n", link->error().c_str());
}

void RunControlLines(emulator::PtyPrinter& printer, std::string& pending,
                     emulator::DeviceLink* link) {
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        const std::string before = printer.path();
        const std::string reply = emulator::RunControlCommand(printer, line);
        FollowDevice(link, before, printer.path());
        if (!reply.empty()) std::cout << reply << (reply.back() == '\n' ? "" : "\n") << std::flush;
    }
}

// Reads control lines until a signal arrives.
void Serve(emulator::PtyPrinter& printer, int signals, emulator::DeviceLink* link) {
    std::string pending;
    bool inputOpen = true;
    for (;;) {
        const bool reading = inputOpen && MayReadControlInput();
        pollfd watched[2] = {{signals, POLLIN, 0}, {reading ? 0 : -1, POLLIN, 0}};
        if (poll(watched, 2, inputOpen && !reading ? kForegroundCheckMs : -1) < 0) continue;
        if (watched[0].revents) return;
        if (!watched[1].revents) continue;
        char buffer[512];
        const ssize_t count = ::read(0, buffer, sizeof buffer);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (count < 0 && errno == EIO && !MayReadControlInput()) continue;  // sent to background
        if (count <= 0) {
            inputOpen = false;  // no more commands; go on serving
            continue;
        }
        pending.append(buffer, static_cast<std::size_t>(count));
        RunControlLines(printer, pending, link);
    }
}

}  // namespace

int main(int argc, char** argv) {
    TakeClosedStandardDescriptors();  // before anything opened can take 0, 1 or 2
    if (AnswerHelpOrVersion(argc, argv, "kestrel-emu", kUsage)) return 0;
    EmulatorOptions options;
    if (const std::string error = ParseOptions(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "kestrel-emu: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);                    // the terminal it was started from closed
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // before the server thread starts
    const int signals = signalfd(-1, &stopSignals, SFD_CLOEXEC);
    // A read or write between the foreground check and the call itself fails with EIO instead
    // of stopping the whole printer.
    std::signal(SIGTTIN, SIG_IGN);
    std::signal(SIGTTOU, SIG_IGN);

    emulator::PtyPrinter printer(options.printer);
    std::ofstream tape;
    if (!options.tape.empty()) {
        tape.open(options.tape, std::ios::trunc);
        if (!tape) {
            std::fprintf(stderr, "kestrel-emu: cannot write %s: %s\n", options.tape.c_str(),
                         std::strerror(errno));
            return 1;
        }
        printer.withPrinter([&](emulator::VirtualPrinter& p) {
            p.onPrint = [&tape](const std::string& line) { tape << line << '\n' << std::flush; };
        });
    }
    if (options.trace)
        printer.setWireTrace(std::make_shared<emulator::WireTrace>(
            [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); },
            options.traceTimes));
    if (!printer.start()) {
        std::fprintf(stderr, "kestrel-emu: %s\n", printer.error().c_str());
        return 1;
    }
    std::optional<emulator::DeviceLink> link;
    if (!options.link.empty()) {
        link.emplace(options.link);
        if (!link->place(printer.path())) {
            std::fprintf(stderr, "kestrel-emu: %s\n", link->error().c_str());
            return 1;
        }
    }
    std::cout << printer.path() << std::endl;
    Serve(printer, signals, link ? &*link : nullptr);
    return 0;  // the link goes with `link`, while it still points at this printer
}
