// kestrel-cli: one command to the printer, its result on standard output.

#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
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
    return status;
}
