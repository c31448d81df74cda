#pragma once

#include <string>

#include "Link.h"

// Refuses the call for an argument it rejects: nothing is sent, and the call's result routine
// learns why, as for a refusal by the link. Returns `code`.
inline int Refuse(WindowHandle window, ResultCallback callback, int message, int command, int code,
                  const std::string& reason) {
    return RefuseCommand(window, callback, message, command, "", reason, code);
}

// Hands one formatted data field to the link.
inline int Send(WindowHandle window, ResultCallback callback, int message, int command,
                const std::string& data = "") {
    return SendCommand(window, callback, message, command, data.c_str());
}
