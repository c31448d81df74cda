#pragma once

#include <string>

#include "Link.h"

// Hands one formatted data field to the link.
inline int Send(WindowHandle window, ResultCallback callback, int message, int command,
                const std::string& data = "") {
    return SendCommand(window, callback, message, command, data.c_str());
}
