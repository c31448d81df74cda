#pragma once

#include <cstring>
#include <initializer_list>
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

// Texts bound for fields in the middle of the data must not hold the comma that separates
// fields: it would shift every field after it. A call given one refuses (-1) and sends nothing.
inline bool MiddleFieldsFit(std::initializer_list<const char*> texts) {
    for (const char* text : texts)
        if (text && std::strchr(text, ',')) return false;
    return true;
}

inline int RefuseSeparator(WindowHandle window, ResultCallback callback, int message, int command) {
    return Refuse(window, callback, message, command, -1,
                  "поле в середине данных содержит запятую, которая разделяет поля");
}
