#pragma once

#include <cstring>
#include <initializer_list>
#include <string>

#include "Link.h"

// Hands one formatted data field to the link.
inline int Send(WindowHandle window, ResultCallback callback, int message, int command,
                const std::string& data = "") {
    return SendCommand(window, callback, message, command, data.c_str());
}

// Texts bound for fields in the middle of the data must not hold the comma that separates
// fields: it would shift every field after it. A call given one refuses (-1) and sends nothing.
inline bool MiddleFieldsFit(std::initializer_list<const char*> texts) {
    for (const char* text : texts)
        if (text && std::strchr(text, ',')) return false;
    return true;
}
