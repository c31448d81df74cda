#pragma once

// --pass-through auto|0|1 of the tools that send text: whether the link passes the data bytes
// as they are or translates them to the printer's code page.

#include <functional>
#include <optional>

#include "ExitStatus.h"
#include "RetData.h"
#include "ToolOptions.h"

namespace tools {

// 0 or 1 as given; nullopt for auto: decided from the printer's switches, as connecting does.
using PassThroughChoice = std::optional<int>;

void AddPassThroughOption(OptionParser& parser, PassThroughChoice& choice);

// The usage lines of the option.
extern const char* const kPassThroughUsage;

// Puts the choice into effect on the open port. With auto, one identification exchange asks the
// printer for its switches; `seen` gets its record. Returns kDone when the setting is made;
// kLineError when the identification got no valid answer (said on standard error after `tool`,
// unless the port went away, which is told once as such), and then nothing else is to be sent:
// the data would go out in a code page the printer may not read, after a second wait for a
// printer that is not there.
ExitStatus ApplyPassThrough(const PassThroughChoice& choice, const char* tool,
                            const std::function<void(const RetData& identification)>& seen = {});

}  // namespace tools
