/*
 * Reads the --pass-through choice into an optional and puts it into effect on the open port. A
 * given 0 or 1 is set directly. With auto, one diagnostics exchange runs and its callback copies
 * the record into file-scope state; the setting then comes from the printer's switches in that
 * record. An identification that never arrives, or arrives flagged, ends with kLineError.
 */
#include "PassThroughOption.h"

#include <cstdio>

#include "Commands.h"
#include "FlagNames.h"
#include "Link.h"
#include "PassThroughDecision.h"

namespace tools {

const char* const kPassThroughUsage =
    "  --pass-through auto|0|1   auto (the default): as connecting does, from the printer's\n"
    "                            switches (one identification exchange first; no answer to it\n"
    "                            ends the run with status 2, nothing else sent); 1: the data\n"
    "                            pass untranslated; 0: in the printer's code page\n";

void AddPassThroughOption(OptionParser& parser, PassThroughChoice& choice) {
    // Each --pass-through overwrites the choice, so the last one on the command line wins. "auto"
    // resets it to nullopt and undoes an earlier 0 or 1.
    parser.addValue("--pass-through", [&choice](std::string_view value) {
        if (value == "auto") {
            choice.reset();
            return std::string();
        }
        // Only 0 or 1 pass. "2" or "yes" returns the message below, and parsing stops there.
        const std::optional<int> flag = ParseNumber(value, 0, 1);
        if (!flag) return std::string("--pass-through takes auto, 0 or 1");
        choice = *flag;
        return std::string();
    });
}

namespace {

// KeepIdentification gets only the record, so its copy lands here. g_identified tells whether the
// callback ran at all.
RetData g_identification{};
bool g_identified = false;

void KeepIdentification(RetData& result) {
    g_identification = result;
    g_identified = true;
}

}  // namespace

ExitStatus ApplyPassThrough(const PassThroughChoice& choice, const char* tool,
                            const std::function<void(const RetData& identification)>& seen) {
    if (choice) {
        SetPassThrough(static_cast<std::uint8_t>(*choice));
        return kDone;
    }
    // Cleared before the exchange, so a record left from an earlier call is never taken for this
    // one's answer.
    g_identified = false;
    GetDiagnostics(0, KeepIdentification, 0, 1);
    if (g_identified && seen) seen(g_identification);
    // Any link-level flag or rfRefused in the answer means no setting is made, and the call falls
    // through to kLineError.
    if (g_identified && (g_identification.Flags & (kLinkLevelFlags | rfRefused)) == 0) {
        SetPassThrough(SwitchesAskForPassThrough(g_identification) ? 1 : 0);
        return kDone;
    }
    // When the port itself went away, this message is skipped.
    if (!PortLost())
        std::fprintf(stderr,
                     "%s: no valid answer to the identification that decides the code page "
                     "(%s); nothing else was sent\n",
                     tool, g_identified ? FlagNames(g_identification.Flags).c_str() : "refused");
    return kLineError;
}

}  // namespace tools
