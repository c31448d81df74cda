// kestrel-cli: one command to the printer, its result on standard output.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "CliOptions.h"
#include "FlagNames.h"
#include "Link.h"
#include "ResultPrinter.h"
#include "Results.h"

namespace {

enum ExitStatus {
    kDone = 0,
    kPrinterError = 1,
    kLineError = 2,
    kRefused = 3,
    kPortNotOpened = 4,
    kOutputLost = 5,
};

RetData g_result{};
bool g_delivered = false;

void Keep(RetData& result) {
    g_result = result;
    g_delivered = true;
}

int StatusFor(const RetData& result) {
    if (result.Flags & kLinkLevelFlags) return kLineError;
    if (ErrorMessageFor(result.Flags)) return kPrinterError;
    return kDone;
}

// The command's own status, unless what was printed did not reach standard output (a full
// disk, a reader that went away): that is said on standard error with the command's status.
int CheckedOutput(int status) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    std::fprintf(stderr, "kestrel-cli: standard output could not be written (%s); status %d\n",
                 std::strerror(errno != 0 ? errno : EIO), status);
    return kOutputLost;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);  // a reader that went away is a failed write, reported
    std::string error;
    const std::optional<CliOptions> options = ParseCliOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "kestrel-cli: %s\n%s%s", error.c_str(), kCliUsage, kLinkOptionsUsage);
        return kRefused;
    }
    LinkSetup linkSetup;
    if (!linkSetup.start(options->link, error)) {
        std::fprintf(stderr, "kestrel-cli: %s\n", error.c_str());
        return kRefused;
    }
    if (OpenPortByName(options->port, options->baud) < 0) {
        std::fprintf(stderr, "kestrel-cli: cannot open the port: %s\n", LastOpenError().c_str());
        return kPortNotOpened;
    }
    if (options->passThrough) SetPassThrough(static_cast<std::uint8_t>(*options->passThrough));
    const int sent = SendCommand(0, Keep, 0, options->command, options->data.c_str());
    ClosePort();
    if (sent != 0 || !g_delivered) {
        std::fprintf(stderr,
                     "kestrel-cli: the link refused the command (data longer than 189 "
                     "bytes?)\n");
        return kRefused;
    }
    const std::string output = options->json ? ResultAsJson(g_result) : ResultAsText(g_result);
    std::fputs(output.c_str(), stdout);
    const int status = StatusFor(g_result);
    if (status == kLineError)
        std::fprintf(stderr, "kestrel-cli: no valid answer (%s)\n",
                     FlagNames(g_result.Flags).c_str());
    if (status == kPrinterError)
        std::fprintf(stderr, "kestrel-cli: the printer reports an error: %s (%s)\n",
                     ErrorMessageFor(g_result.Flags), FlagNames(g_result.Flags).c_str());
    return CheckedOutput(status);
}
