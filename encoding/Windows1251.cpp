#include "Windows1251.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace {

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
            std::size_t skip = inputIsUtf8 ? utf8Length(static_cast<unsigned char>(*in)) : 1;
            if (skip > inLeft) skip = inLeft;
            in += skip;
            inLeft -= skip;
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        return output;
    }

  private:
    static std::size_t utf8Length(unsigned char lead) {
        if (lead >= 0xF0 && lead < 0xF8) return 4;
        if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
        if (lead >= 0xC0) return 2;
        return 1;
    }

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
