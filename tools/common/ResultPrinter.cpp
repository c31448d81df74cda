/*
 * Renders a command's result record as labelled text lines or as one JSON object. The record's
 * strings are Windows-1251 and are converted to UTF-8 first; in JSON they are then escaped by
 * JsonText. Status bytes print as six hex pairs. Flag names come from FlagNames as one
 * space-separated string, which the JSON form splits into an array.
 */
#include "ResultPrinter.h"

#include <cstdio>

#include "FlagNames.h"
#include "Windows1251.h"

namespace {

std::string Hex(const std::uint8_t* bytes, int count) {
    std::string text;
    // Room for a space, two digits and the terminator. Bytes {0x0A, 0xFF} give "0A FF": the space
    // goes only before the second and later bytes.
    char digits[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(digits, sizeof digits, i ? " %02X" : "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

std::string JsonString(const char* windows1251) {
    // A null pointer becomes an empty JSON string instead of a crash.
    return JsonText(Windows1251ToUtf8(windows1251 ? windows1251 : ""));
}

}  // namespace

std::string JsonText(std::string_view utf8) {
    std::string text = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            text += escaped;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text + "\"";
}

std::string ResultAsText(const RetData& result) {
    const std::string flags = FlagNames(result.Flags);
    std::string text =
        "command: " + std::to_string(result.Cmd) + " " + Windows1251ToUtf8(result.CmdName) + "\n";
    text += "flags: " + (flags.empty() ? std::string("none") : flags) + "\n";
    text += "status: " + Hex(result.StatusBytes, 6) + "\n";
    text += "answer: " + Windows1251ToUtf8(result.Answer) + "\n";
    for (int i = 0; i < result.NumFields; ++i)
        text += "field " + std::to_string(i) + ": " + Windows1251ToUtf8(result.Fields[i]) + "\n";
    return text;
}

std::string ResultAsJson(const RetData& result) {
    std::string json = "{\"command\":" + std::to_string(result.Cmd);
    json += ",\"name\":" + JsonString(result.CmdName);
    json += ",\"flags\":" + std::to_string(result.Flags);
    json += ",\"flagNames\":[";
    const std::string names = FlagNames(result.Flags);
    // Splits on spaces: "A B" yields ["A","B"]. An empty names string leaves the array empty.
    for (std::size_t start = 0; start < names.size();) {
        std::size_t end = names.find(' ', start);
        if (end == std::string::npos) end = names.size();
        json += (start ? ",\"" : "\"") + names.substr(start, end - start) + "\"";
        start = end + 1;
    }
    json += "],\"status\":\"" + Hex(result.StatusBytes, 6) + "\"";
    json += ",\"sent\":" + JsonString(result.SentData);
    json += ",\"answer\":" + JsonString(result.Answer);
    json += ",\"fields\":[";
    for (int i = 0; i < result.NumFields; ++i)
        json += (i ? "," : "") + JsonString(result.Fields[i]);
    return json + "]}\n";
}
