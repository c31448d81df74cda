#include <cstring>
#include <string>
#include <vector>

#include "Commands.h"
#include "DisplayGlyphs.h"
#include "Send.h"

namespace {

constexpr std::size_t kRowLength = 20;

const std::string kGlyph20 = "\x10\x5B\x26\x20\x10\x4B\xD0\x84\x21\x10\x40";  // Ґ ґ
const std::string kGlyph21 = "\x10\x5B\x26\x21\x74\x61\xC8\x45\xC0";          // Є є
const std::string kUserSetOn = "\x10\x5B\x25\x10\x41";
const std::string kUserSetOff = "\x10\x5B\x25\x10\x40";

struct Row {
    int plainCommand;
    std::uint8_t positionByte;
};
constexpr Row kUpperRow{47, 0x40};
constexpr Row kLowerRow{35, 0x54};

constexpr int kDisplayControl = 100;

bool IsGheUpturn(unsigned char c) {
    return c == 0xA5 || c == 0xB4;
}  // Ґ ґ
bool IsUkrainianIe(unsigned char c) {
    return c == 0xAA || c == 0xBA;
}  // Є є

std::string PositionSequence(const Row& row) {
    return std::string("\x10\x5B\x48\x10") + static_cast<char>(row.positionByte) + "\x10\x58";
}

// The row's text in display codes, switching the user-defined set (where Ґ and Є are drawn at
// 0x20 and 0x21) on and off as needed.
std::string DisplayOutput(const char* text) {
    std::string output;
    bool userSet = false;
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (IsGheUpturn(c) || IsUkrainianIe(c)) {
            if (!userSet) output += kUserSetOn;
            userSet = true;
            output += IsGheUpturn(c) ? '\x20' : '\x21';
        } else if (c == 0x20 || c == 0x21) {
            if (userSet) output += kUserSetOff;
            userSet = false;
            output += static_cast<char>(c);
        } else if (c < 0x80) {
            output += static_cast<char>(c);
        } else {
            output += static_cast<char>(DisplayGlyphTable()[c - 0x80]);
        }
    }
    if (userSet) output += kUserSetOff;
    return output;
}

bool Contains(const char* text, bool (*matches)(unsigned char)) {
    for (const char* p = text; *p; ++p)
        if (matches(static_cast<unsigned char>(*p))) return true;
    return false;
}

int DisplayRow(WindowHandle window, ResultCallback callback, int message, char* text,
               const Row& row) {
    if (std::strlen(text) > kRowLength) text[kRowLength] = 0;
    if (PassThrough()) return Send(window, callback, message, row.plainCommand, text);
    std::vector<std::string> sequences;
    if (Contains(text, IsGheUpturn)) sequences.push_back(kGlyph20);
    if (Contains(text, IsUkrainianIe)) sequences.push_back(kGlyph21);
    sequences.push_back(PositionSequence(row));
    if (std::string output = DisplayOutput(text); !output.empty())
        sequences.push_back(std::move(output));
    // Each exchange reaches the callback on its own. A refused one has reached it too; the rest
    // of the row would only be refused again or land in the wrong place, so the row ends there.
    for (const std::string& sequence : sequences)
        if (const int refused = Send(window, callback, message, kDisplayControl, sequence))
            return refused;
    return 0;
}

}  // namespace

int DisplayUpperRow(WindowHandle window, ResultCallback callback, int message, char* text) {
    return DisplayRow(window, callback, message, text, kUpperRow);
}

int DisplayLowerRow(WindowHandle window, ResultCallback callback, int message, char* text) {
    return DisplayRow(window, callback, message, text, kLowerRow);
}

int ClearDisplay(WindowHandle window, ResultCallback callback, int message) {
    return Send(window, callback, message, 33);
}
