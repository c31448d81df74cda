#include "Windows1251.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {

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

std::string Hex(unsigned long value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text += kDigits[(value >> shift) & 0xF];
    return text;
}

class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `input`; an invalid or unrepresentable sequence gives "?" and the converter goes
    // on after its first byte (after the whole UTF-8 character when reading UTF-8).
    std::string convert(std::string_view input, bool inputIsUtf8) {
        std::string output;
        output.reserve(input.size() * 2);
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char buffer[256];
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, static_cast<std::size_t>(out - buffer));
            if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
            output.push_back('?');
            std::size_t skip = inputIsUtf8 ? Utf8Length(static_cast<unsigned char>(*in)) : 1;
            if (skip > inLeft) skip = inLeft;
            in += skip;
            inLeft -= skip;
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        return output;
    }

  private:
    iconv_t handle_;
};

}  // namespace

std::string Utf8ToWindows1251(std::string_view utf8) {
    thread_local Converter converter("WINDOWS-1251", "UTF-8");
    return converter.convert(utf8, true);
}

std::string Windows1251ToUtf8(std::string_view windows1251) {
    thread_local Converter converter("UTF-8", "WINDOWS-1251");
    return converter.convert(windows1251, false);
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
