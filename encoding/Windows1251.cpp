#include "Windows1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The characters of bytes 0x80 to 0xFF (below them Windows-1251 is ASCII). 0x98 has none and
// reads as "?"; the rest come back to the same byte, so both directions use this one table.
constexpr char16_t kNone = 0;
constexpr std::array<char16_t, 128> kUpperHalf = {
    // 0x80: Ђ Ѓ ‚ ѓ „ … † ‡ € ‰ Љ ‹ Њ Ќ Ћ Џ
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    // 0x90: ђ ‘ ’ “ ” • – — (none) ™ љ › њ ќ ћ џ
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    kNone, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    // 0xA0: no-break space Ў ў Ј ¤ Ґ ¦ § Ё © Є « ¬ soft hyphen ® Ї
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    // 0xB0: ° ± І і ґ µ ¶ · ё № є » ј Ѕ ѕ ї
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0 to 0xFF: А to я in alphabetical order, without Ё and ё
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The number of bytes of the UTF-8 character that `lead` begins; 1 for a byte that begins none.
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Whether `character` is a lead byte that begins a character followed by all of its
// continuation bytes.
bool IsWholeCharacter(std::string_view character, std::size_t length) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() != length || (lead >= 0x80 && lead < 0xC2) || lead >= 0xF5) return false;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(character[i]) & 0xC0) != 0x80) return false;
    return true;
}

// The code point of one whole, valid UTF-8 character.
unsigned long CodePoint(std::string_view character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    if (character.size() == 1) return byte(0);
    unsigned long value = byte(0) & (0x7Fu >> character.size());
    for (std::size_t i = 1; i < character.size(); ++i) value = value << 6 | (byte(i) & 0x3Fu);
    return value;
}

// Whether a whole character's code point is one UTF-8 allows in that many bytes: no longer form
// than needed (E0 80 80), no surrogate halves, nothing past U+10FFFF.
bool IsValidCodePoint(unsigned long code, std::size_t length) {
    static const unsigned long kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= kShortest[length] && (code < 0xD800 || code > 0xDFFF) && code <= 0x10FFFF;
}

// The Windows-1251 byte for `code`, or nothing.
std::optional<char> ByteFor(unsigned long code) {
    if (code < 0x80) return static_cast<char>(code);
    const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), static_cast<char16_t>(code));
    if (code > 0xFFFF || code == kNone || found == kUpperHalf.end()) return std::nullopt;
    return static_cast<char>(0x80 + (found - kUpperHalf.begin()));
}

void AppendUtf8(std::string& text, unsigned long code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Hex(unsigned long value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text += kDigits[(value >> shift) & 0xF];
    return text;
}

}  // namespace

std::string Utf8ToWindows1251(std::string_view utf8) {
    std::string windows1251;
    windows1251.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        // A broken or unrepresentable character gives one "?" and reading goes on after as many
        // bytes as its first byte announced.
        const std::size_t length =
            std::min(Utf8Length(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        const std::string_view character = utf8.substr(at, length);
        std::optional<char> byte;
        if (IsWholeCharacter(character, Utf8Length(static_cast<unsigned char>(utf8[at])))) {
            const unsigned long code = CodePoint(character);
            if (IsValidCodePoint(code, length)) byte = ByteFor(code);
        }
        windows1251 += byte.value_or('?');
        at += length;
    }
    return windows1251;
}

std::string Windows1251ToUtf8(std::string_view windows1251) {
    std::string utf8;
    utf8.reserve(windows1251.size() * 2);
    for (const char byte : windows1251) {
        const auto value = static_cast<unsigned char>(byte);
        const char16_t code = value < 0x80 ? value : kUpperHalf[value - 0x80];
        AppendUtf8(utf8, value >= 0x80 && code == kNone ? '?' : code);
    }
    return utf8;
}

std::optional<std::string> Utf8ToWindows1251Exactly(std::string_view utf8,
                                                    std::string& unsupported) {
    std::string windows1251;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = Utf8Length(static_cast<unsigned char>(utf8[at]));
        if (!IsWholeCharacter(utf8.substr(at, length), length)) {
            unsupported = "0x" + Hex(static_cast<unsigned char>(utf8[at]), 2);
            return std::nullopt;
        }
        const std::string_view character = utf8.substr(at, length);
        const std::string converted = Utf8ToWindows1251(character);
        if (converted.size() != 1 || (converted == "?" && character != "?")) {
            const unsigned long code = CodePoint(character);
            unsupported = std::string(character) + " (U+" + Hex(code, code > 0xFFFF ? 5 : 4) + ")";
            return std::nullopt;
        }
        windows1251 += converted;
        at += length;
    }
    return windows1251;
}
