// kestrel-cli: one command to the printer, its result on standard output.

#include <cstdio>
#include <string>

#include "CliOptions.h"
#include "Commands.h"
#include "ExitStatus.h"
#include "FlagNames.h"
#include "Link.h"
#include "PassThroughOption.h"
#include "Platform.h"
#include "PortLoss.h"
#include "PortOpenReason.h"
#include "ProgramInfo.h"
#include "ResultPrinter.h"
#include "Results.h"
#include "StandardDescriptors.h"

namespace {

using namespace tools;

// Filled only by Keep, the callback handed to SendCommand. g_delivered tells whether any record
// arrived.
RetData g_result{};
bool g_delivered = false;

// Copies the record so main can read it after SendCommand returns.
void Keep(RetData& result) {
    g_result = result;
    g_delivered = true;
}

}  // namespace

int main(int argc, char** argv) {
    TakeClosedStandardDescriptors();  // before anything opened can take 0, 1 or 2
    StartProgram(argc, argv);
    const std::string usage =
        std::string(kCliUsage) + kPassThroughUsage + kLinkOptionsUsage + kCliExitStatuses;
    // Help and version need no port. Their status still checks that the text reached standard
    // output.
    if (AnswerHelpOrVersion(argc, argv, "kestrel-cli", usage.c_str()))
        return CheckedOutput(kDone, "kestrel-cli");
    std::string error;
    const std::optional<CliOptions> options = ParseCliOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "kestrel-cli: %s\n%s", error.c_str(), usage.c_str());
        // An argument error prints the message and the whole usage, and exits with nothing opened.
        return kRefused;
    }
    if (OpenPortByName(options->line.port, options->line.baud) < 0) {
        std::fprintf(stderr, "kestrel-cli: %s\n", PortCannotBeOpenedMessage().c_str());
        return kPortNotOpened;
    }
    LinkSetup linkSetup;
    // Opening the trace file can fail; the port is already open, so it is closed before exiting.
    if (!linkSetup.start(options->link, error)) {
        ClosePort();
        std::fprintf(stderr, "kestrel-cli: %s\n", error.c_str());
        return kRefused;
    }
    const ExitStatus decided = ApplyPassThrough(options->passThrough, "kestrel-cli");
    // The command goes out only when the pass-through step decided kDone. Otherwise sent is -1,
    // and that step's status is returned below.
    const int sent =
        decided == kDone ? SendCommand(0, Keep, 0, options->command, options->data.c_str()) : -1;
    // Closed before anything is printed, whatever the exchange did.
    ClosePort();
    // A lost port outranks every other outcome and maps to kPortNotOpened.
    if (PortLost()) {
        std::fprintf(stderr, "kestrel-cli: %s\n", PortLostText(options->line.port).c_str());
        // Each exit after LinkSetup started goes through checked, which turns the status into
        // kOutputLost when the trace file could not be fully written.
        return linkSetup.checked(kPortNotOpened, "kestrel-cli");
    }
    if (decided != kDone) return linkSetup.checked(decided, "kestrel-cli");
    // A nonzero return and a callback that never ran both count as refusals.
    if (sent != 0 || !g_delivered) {
        std::fprintf(stderr, "kestrel-cli: the link refused the command: %s\n", RefusalReason());
        return linkSetup.checked(kRefused, "kestrel-cli");
    }
    const std::string output = options->json ? ResultAsJson(g_result) : ResultAsText(g_result);
    std::fputs(output.c_str(), stdout);
    // ExchangeStatus tests a refusal flag first, then link flags, then a printer error message.
    const ExitStatus status = ExchangeStatus(g_result);
    if (status == kLineError)
        std::fprintf(stderr, "kestrel-cli: no valid answer (%s)\n",
                     FlagNames(g_result.Flags).c_str());
    if (status == kPrinterError)
        std::fprintf(stderr, "kestrel-cli: the printer reports an error: %s (%s)\n",
                     ErrorMessageFor(g_result.Flags), FlagNames(g_result.Flags).c_str());
    // CheckedOutput checks standard output first, then checked checks the trace file. Either
    // failure yields kOutputLost.
    return linkSetup.checked(CheckedOutput(status, "kestrel-cli"), "kestrel-cli");
}
