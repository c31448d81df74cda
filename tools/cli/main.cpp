// kestrel-cli: one command to the printer, its result on standard output.

#include <cstdio>
#include <string>

#include "CliOptions.h"
#include "Commands.h"
#include "ExitStatus.h"
#include "FlagNames.h"
#include "Link.h"
#include "PassThroughDecision.h"
#include "Platform.h"
#include "PortLoss.h"
#include "PortOpenReason.h"
#include "ProgramInfo.h"
#include "ResultPrinter.h"
#include "Results.h"

namespace {

using namespace tools;

RetData g_result{};
bool g_delivered = false;

void Keep(RetData& result) {
    g_result = result;
    g_delivered = true;
}

// Decides the code-page translation as connecting does: from the switches in the printer's
// diagnostic answer. When no answer comes, the link keeps its own setting and the person is
// told.
void PassThroughFromTheSwitches() {
    g_delivered = false;
    GetDiagnostics(0, Keep, 0, 1);
    const bool answered = g_delivered && (g_result.Flags & kLinkLevelFlags) == 0;
    g_delivered = false;
    if (PortLost()) return;  // told once, after the command, as the loss of the port
    if (!answered) {
        std::fprintf(stderr,
                     "kestrel-cli: the printer's switches could not be read (%s); the code page "
                     "is left as the link has it\n",
                     FlagNames(g_result.Flags).c_str());
        return;
    }
    SetPassThrough(SwitchesAskForPassThrough(g_result) ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    StartProgram(argc, argv);
    const std::string usage = std::string(kCliUsage) + kLinkOptionsUsage;
    if (AnswerHelpOrVersion(argc, argv, "kestrel-cli", usage.c_str()))
        return CheckedOutput(kDone, "kestrel-cli");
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
    if (OpenPortByName(options->line.port, options->line.baud) < 0) {
        std::fprintf(stderr, "kestrel-cli: %s\n", PortCannotBeOpenedMessage().c_str());
        return kPortNotOpened;
    }
    if (options->passThrough)
        SetPassThrough(static_cast<std::uint8_t>(*options->passThrough));
    else
        PassThroughFromTheSwitches();
    const int sent = SendCommand(0, Keep, 0, options->command, options->data.c_str());
    ClosePort();
    if (PortLost()) {
        std::fprintf(stderr, "kestrel-cli: %s\n", PortLostText(options->line.port).c_str());
        return kPortNotOpened;
    }
    if (sent != 0 || !g_delivered) {
        std::fprintf(stderr, "kestrel-cli: the link refused the command: %s\n", RefusalReason());
        return kRefused;
    }
    const std::string output = options->json ? ResultAsJson(g_result) : ResultAsText(g_result);
    std::fputs(output.c_str(), stdout);
    const ExitStatus status = ExchangeStatus(g_result);
    if (status == kLineError)
        std::fprintf(stderr, "kestrel-cli: no valid answer (%s)\n",
                     FlagNames(g_result.Flags).c_str());
    if (status == kPrinterError)
        std::fprintf(stderr, "kestrel-cli: the printer reports an error: %s (%s)\n",
                     ErrorMessageFor(g_result.Flags), FlagNames(g_result.Flags).c_str());
    return CheckedOutput(status, "kestrel-cli");
}
