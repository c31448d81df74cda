#pragma once

#include <optional>
#include <string>

#include "LinkOptions.h"
#include "PassThroughOption.h"
#include "ToolOptions.h"

// What the command line asks kestrel-cli to do.
struct CliOptions {
    tools::LineOptions line;
    int command = 0;
    std::string data;  // Windows-1251 bytes as they go to the link
    tools::PassThroughChoice passThrough;
    bool json = false;
    LinkOptions link;
};

// Parses the arguments. On a mistake returns nullopt with `error` set to a message for stderr.
std::optional<CliOptions> ParseCliOptions(int argc, char** argv, std::string& error);

extern const char* const kCliUsage;
// After the wire options.
extern const char* const kCliExitStatuses;
