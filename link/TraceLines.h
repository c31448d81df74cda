#pragma once

// The lines of an exchange trace, one per event on the wire. A line reads
//   [HH:MM:SS.mmm  ]DIR  BODY
// where DIR is "->" for what the tool sent, "<-" for what the printer sent and "==" for the end
// of the exchange. Bodies:
//   frame    " 74 Получить состояние регистратора  \"X\"  01 25 21 4A 58 05 30 30 3E 3D 03"
//   SYN run  "SYN ×3  16"
//   NAK      "NAK  15"
//   others   "вне кадра  0D 0A"
//   late     "поздние байты пропущены" after the lines of bytes that belong to an earlier exchange
//   end      " 74 Получить состояние регистратора  конец  rfFiscalized rfTaxRatesSet[  101.3 мс]"
//   cut      "пропущено строк обмена: 2500"
// An exchange keeps its first kLinesPerExchange lines; what it has beyond them is counted and
// told in one line before the closing line, so a line that keeps sending cannot fill memory.
// The data text is the frame's data field read back as the link reads answers (through the
// printer's code page unless the pass-through flag is set), in UTF-8, with control bytes as ".".
// All texts are UTF-8.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace trace {

enum class FrameKind { Request, Answer };

constexpr std::size_t kLinesPerExchange = 1000;

// "HH:MM:SS.mmm" in local time.
std::string TimeOfDay(std::chrono::system_clock::time_point at);
// "01 25 21" for the bytes.
std::string Hex(const std::uint8_t* bytes, std::size_t size);

// Body of a frame line; `frame` runs from its 0x01 (to its 0x03 when it is whole).
std::string FrameBody(FrameKind kind, const std::uint8_t* frame, std::size_t size,
                      std::uint8_t passThrough);
std::string SynBody(std::size_t count);
std::string NakBody();
std::string StrayBody(const std::uint8_t* bytes, std::size_t size);
std::string LateBody();
// Body of the line that tells how many lines of the exchange were left out.
std::string LeftOutBody(std::size_t count);
// Body of the closing line; without `duration` it leaves the time out.
std::string EndBody(int command, std::uint32_t flags,
                    std::optional<std::chrono::microseconds> duration);

// Whether `line` is the closing line of an exchange, with or without its time of day.
bool ClosesExchange(const std::string& line);

}  // namespace trace
