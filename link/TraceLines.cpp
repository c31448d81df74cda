#include "TraceLines.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "CodePage.h"
#include "LocalTime.h"
#include "FlagNames.h"
#include "Link.h"
#include "Windows1251.h"

namespace trace {

namespace {

constexpr std::uint8_t kSyn = 0x16;
// LEN counts the bytes from LEN through the post-amble plus 0x20: four besides the data in a
// request, eleven in an answer.
constexpr std::uint8_t kRequestLengthBase = 0x24;
constexpr std::uint8_t kAnswerLengthBase = 0x2B;
constexpr std::size_t kDataOffset = 4;

// " 74 Получить состояние регистратора", made once per code; a code without a name in the
// catalogue reads " 37 команда 37", since "Неверная команда" would read like an error.
const std::string& CodeAndName(int command) {
    static const std::array<std::string, 256> lines = [] {
        std::array<std::string, 256> made;
        for (int code = 0; code < 256; ++code) {
            char text[8];
            std::snprintf(text, sizeof text, "%3d ", code);
            const char* name = CatalogueName(code);
            made[static_cast<std::size_t>(code)] =
                text + (name ? Windows1251ToUtf8(name) : "команда " + std::to_string(code));
        }
        return made;
    }();
    return lines[static_cast<std::size_t>(command & 0xFF)];
}

std::string DataText(const std::uint8_t* data, std::size_t size, std::uint8_t passThrough) {
    const CodePageTable& table = ReceiveTable();
    std::string windows1251(size, '.');
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = passThrough ? data[i] : table[data[i]];
        if (byte >= 0x20 && byte != 0x7F) windows1251[i] = static_cast<char>(byte);
    }
    return Windows1251ToUtf8(windows1251);
}

// How many data bytes the frame holds: what LEN announces, as far as the bytes reach.
std::size_t DataSize(FrameKind kind, const std::uint8_t* frame, std::size_t size) {
    if (size <= kDataOffset) return 0;
    const std::uint8_t base = kind == FrameKind::Request ? kRequestLengthBase : kAnswerLengthBase;
    const std::size_t announced = frame[1] > base ? frame[1] - base : 0;
    std::size_t available = size - kDataOffset;
    if (frame[size - 1] == 0x03) --available;
    return announced < available ? announced : available;
}

}  // namespace

std::string TimeOfDay(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(at);
    const auto milliseconds =
        duration_cast<std::chrono::milliseconds>(at.time_since_epoch()) % 1000;
    // The local time is looked up once a second: an exchange's lines mostly share it.
    static thread_local std::time_t cachedSecond = -1;
    static thread_local std::tm local{};
    if (seconds != cachedSecond) {
        local = LocalTime(seconds);
        cachedSecond = seconds;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(milliseconds.count()));
    return text;
}

std::string Hex(const std::uint8_t* bytes, std::size_t size) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(size * 3);
    for (std::size_t i = 0; i < size; ++i) {
        if (i) text += ' ';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

std::string FrameBody(FrameKind kind, const std::uint8_t* frame, std::size_t size,
                      std::uint8_t passThrough) {
    std::string body = size > 3 ? CodeAndName(frame[3]) : "  ? кадр оборван";
    body += "  \"";
    body += DataText(frame + kDataOffset, DataSize(kind, frame, size), passThrough);
    body += "\"  ";
    body += Hex(frame, size);
    return body;
}

std::string SynBody(std::size_t count) {
    // The byte once: a busy printer sends thousands of them.
    const std::uint8_t syn = kSyn;
    return "SYN ×" + std::to_string(count) + "  " + Hex(&syn, 1);
}

std::string NakBody() {
    return "NAK  15";
}

std::string LateBody() {
    return "поздние байты пропущены";
}

std::string StrayBody(const std::uint8_t* bytes, std::size_t size) {
    return "вне кадра  " + Hex(bytes, size);
}

std::string LeftOutBody(std::size_t count) {
    return "пропущено строк обмена: " + std::to_string(count);
}

std::string EndBody(int command, std::uint32_t flags,
                    std::optional<std::chrono::microseconds> duration) {
    std::string body = CodeAndName(command) + "  конец  ";
    body += flags ? FlagNames(flags) : "без флагов";
    if (duration) {
        char time[32];
        std::snprintf(time, sizeof time, "  %.1f мс",
                      static_cast<double>(duration->count()) / 1000.0);
        body += time;
    }
    return body;
}

bool ClosesExchange(const std::string& line) {
    constexpr std::size_t kTimeWidth = 14;  // "HH:MM:SS.mmm  "
    if (line.rfind("==  ", 0) == 0) return true;
    return line.size() > kTimeWidth && line.compare(kTimeWidth, 4, "==  ") == 0;
}

}  // namespace trace
