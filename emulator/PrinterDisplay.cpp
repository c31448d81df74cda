// The customer display: plain rows of text, and the control sequences of command 100.

#include "DataFields.h"
#include "VirtualPrinter.h"
#include "Windows1251.h"

namespace emulator {

namespace {

constexpr int kRowLength = 20;
constexpr std::uint8_t kDle = 0x10;

// The letter each display code >= 0x80 shows (the display's own table, read backwards).
std::string GlyphText(std::uint8_t code) {
    static const std::pair<std::uint8_t, const char*> kGlyphs[] = {
        {0xB0, "Б"}, {0xB1, "Г"}, {0xB2, "Д"}, {0xB3, "Ж"}, {0xB8, "И"}, {0xB9, "Й"}, {0xBA, "Л"},
        {0xBB, "П"}, {0xBC, "У"}, {0xBF, "Ф"}, {0xC0, "Ц"}, {0xC1, "Ч"}, {0xC2, "Ш"}, {0xC3, "Щ"},
        {0xC4, "Ъ"}, {0xC5, "Ы"}, {0xC8, "Э"}, {0xC9, "Ю"}, {0xCA, "Я"}, {0xD8, "Ї"}, {0x8C, "ї"},
    };
    for (const auto& [glyph, text] : kGlyphs)
        if (glyph == code) return text;
    return "?";
}

// Reads the byte after a DLE: DLE x stands for x - 0x40 (so DLE 0x40 is 0).
struct SequenceReader {
    const std::string& data;
    std::size_t at = 0;

    bool done() const { return at >= data.size(); }
    std::uint8_t raw() { return static_cast<std::uint8_t>(data[at++]); }
    std::uint8_t value() {
        const std::uint8_t byte = raw();
        if (byte == kDle && !done()) return static_cast<std::uint8_t>(raw() - 0x40);
        return byte;
    }
};

}  // namespace

CommandResult VirtualPrinter::clearDisplay(const std::string&) {
    state_.display = CustomerDisplay{};
    return {};
}

CommandResult VirtualPrinter::upperRow(const std::string& data) {
    writeRow(0, data);
    return {};
}

CommandResult VirtualPrinter::lowerRow(const std::string& data) {
    writeRow(1, data);
    return {};
}

void VirtualPrinter::writeRow(int row, const std::string& windows1251) {
    auto* cells = &state_.display.cells[static_cast<std::size_t>(row * kRowLength)];
    for (int i = 0; i < kRowLength; ++i)
        cells[i] = i < static_cast<int>(windows1251.size())
                       ? Windows1251ToUtf8(windows1251.substr(static_cast<std::size_t>(i), 1))
                       : " ";
}

// DLE [ H p q: cursor to p; DLE [ % f: user-defined set on (1) or off (0);
// DLE [ & c b1..b5: shape of user character c; other bytes are shown at the cursor.
CommandResult VirtualPrinter::displayControl(const std::string& data) {
    CustomerDisplay& display = state_.display;
    SequenceReader reader{data};
    while (!reader.done()) {
        const std::uint8_t byte = reader.raw();
        if (byte == kDle && !reader.done() && data[reader.at] == '[') {
            ++reader.at;
            if (reader.done()) return SyntaxError();
            const char kind = static_cast<char>(reader.raw());
            if (kind == 'H') {
                display.cursor = reader.value() % 40;
                reader.value();
            } else if (kind == '%') {
                display.userSet = reader.value() == 1;
            } else if (kind == '&') {
                const std::uint8_t code = reader.value();
                for (int i = 0; i < 5; ++i) reader.value();
                if (code == 0x20 || code == 0x21) display.glyphDefined[code - 0x20] = true;
            } else {
                return SyntaxError();
            }
            continue;
        }
        std::string shown;
        if (display.userSet && byte == 0x20 && display.glyphDefined[0])
            shown = "Ґ";
        else if (display.userSet && byte == 0x21 && display.glyphDefined[1])
            shown = "Є";
        else
            shown = byte < 0x80 ? std::string(1, static_cast<char>(byte)) : GlyphText(byte);
        display.cells[static_cast<std::size_t>(display.cursor)] = shown;
        display.cursor = (display.cursor + 1) % 40;
    }
    return {};
}

std::string VirtualPrinter::displayRow(int row) const {
    std::string text;
    for (int i = 0; i < kRowLength; ++i)
        text += state_.display.cells[static_cast<std::size_t>(row * kRowLength + i)];
    return text;
}

}  // namespace emulator
