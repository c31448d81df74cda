// kestrel-emu: a virtual VK4410T on a pseudo-terminal. Prints the device path to open, then
// serves until SIGINT or SIGTERM; control commands are read from standard input.

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "ControlChannel.h"
#include "PtyPrinter.h"
#include "Windows1251.h"

namespace {

const char* const kUsage =
    "usage: kestrel-emu [--fast] [--codepage 1251|printer] [--link PATH] [--tape FILE] [--trace]\n"
    "                   [--trace-no-times]\n"
    "  --fast       every command answers at once (no printing time)\n"
    "  --codepage   1251: bytes as they are (switch Sw4 off); printer: its own code page\n"
    "  --link PATH  also make PATH a symbolic link to the device (removed on exit)\n"
    "  --tape FILE  write everything printed to FILE\n"
    "  --trace      every exchange on the wire on standard error, in the tool's trace layout\n"
    "  --trace-no-times  the same without times, to compare with the tool's trace by diff\n"
    "Control commands on standard input; type help.\n";

struct EmulatorOptions {
    emulator::PtyPrinter::Options printer;
    std::string link;
    std::string tape;
    bool trace = false;
    bool traceTimes = true;
};

bool ParseOptions(int argc, char** argv, EmulatorOptions& options) {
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
            if (value != "1251" && value != "printer") return false;
            options.printer.windows1251 = value == "1251";
        } else if (argument == "--link" && hasValue) {
            options.link = argv[++i];
        } else if (argument == "--tape" && hasValue) {
            options.tape = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// Points the link at the printer's device, replacing what was there.
bool MakeLink(const std::string& link, const std::string& device) {
    ::unlink(link.c_str());
    if (symlink(device.c_str(), link.c_str()) == 0) return true;
    std::fprintf(stderr, "kestrel-emu: cannot make the link %s: %s\n", link.c_str(),
                 std::strerror(errno));
    return false;
}

// Reads control lines until a signal arrives.
void Serve(emulator::PtyPrinter& printer, int signals, const std::string& link) {
    std::string pending;
    bool inputOpen = true;
    for (;;) {
        pollfd watched[2] = {{signals, POLLIN, 0}, {inputOpen ? 0 : -1, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) continue;
        if (watched[0].revents) return;
        if (!watched[1].revents) continue;
        char buffer[512];
        const ssize_t count = ::read(0, buffer, sizeof buffer);
        if (count <= 0) {
            inputOpen = false;  // no more commands; go on serving
            continue;
        }
        pending.append(buffer, static_cast<std::size_t>(count));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            const std::string reply = emulator::RunControlCommand(printer, line);
            if (line.rfind("replug", 0) == 0 && !link.empty() && !printer.path().empty())
                MakeLink(link, printer.path());
            if (!reply.empty())
                std::cout << reply << (reply.back() == '\n' ? "" : "\n") << std::flush;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    EmulatorOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // before the server thread starts
    const int signals = signalfd(-1, &stopSignals, SFD_CLOEXEC);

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
    if (!options.link.empty() && !MakeLink(options.link, printer.path())) return 1;
    std::cout << printer.path() << std::endl;
    Serve(printer, signals, options.link);
    if (!options.link.empty()) ::unlink(options.link.c_str());
    return 0;
}
