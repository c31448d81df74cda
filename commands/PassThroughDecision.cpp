/*
 * Reads switch Sw4 from diagnostics field 4, else from status byte S3.
 */
#include "PassThroughDecision.h"

#include <cstring>

bool SwitchesAskForPassThrough(const RetData& diagnostics) {
    const char* switches = diagnostics.NumFields > 4 ? diagnostics.Fields[4] : nullptr;
    if (switches && std::strlen(switches) >= 4) return switches[3] == '0';
    return (diagnostics.StatusBytes[3] & 0x08) == 0;
}
