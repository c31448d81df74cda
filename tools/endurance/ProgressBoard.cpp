/*
 * Builds one line per printer from snapshots without their passes and writes them under one mutex.
 * In place, the whole block is redrawn by moving the cursor up over the rows drawn last time; in
 * plain mode only lines that differ from the last ones shown are written. Messages clear the block
 * and redraw it below themselves, and after a failed write nothing more is sent to standard
 * output.
 */
#include "ProgressBoard.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "EnduranceRun.h"
#include "PrinterRun.h"

namespace {

// Terminal control sequences: cursor up by a count, return and clear the line, clear from the
// cursor to the end of the screen.
const char* const kCursorUp = "\033[%dA";
const char* const kClearLine = "\r\033[K";
const char* const kClearBelow = "\033[J";

}  // namespace

ProgressBoard::ProgressBoard(const std::vector<std::unique_ptr<PrinterRecord>>& records, Mode mode)
    : records_(records), mode_(mode), shown_(records.size()) {}

std::string ProgressBoard::lineFor(const PrinterSnapshot& printer) {
    std::string line = printer.port + "  № " +
                       (printer.factoryNumber.empty() ? "—" : printer.factoryNumber) + "  ";
    if (printer.finished) {
        line += "проходов: " + std::to_string(printer.passesDone) +
                "  ошибок: " + std::to_string(printer.errors) + "  тест " +
                StatusMeaning(printer.status);
        return line;
    }
    if (printer.pass == 0) return line + "начало теста";
    line += "проход " + std::to_string(printer.pass) + "/" + std::to_string(printer.passes);
    if (printer.subtest != 0)
        line += "  подтест " + std::to_string(printer.subtest) + " " +
                EnduranceSubtestTitle(printer.subtest);
    return line + "  ошибок: " + std::to_string(printer.errors);
}

void ProgressBoard::refresh() {
    if (mode_ == Mode::Silent) return;
    std::vector<std::string> lines;
    // Each record is locked on its own while copied, before the board's lock is taken.
    for (const auto& record : records_) lines.push_back(lineFor(record->snapshot(false)));
    const std::lock_guard<std::mutex> lock(mutex_);
    if (mode_ == Mode::InPlace) {
        // A block not on screen, at the start or after erase or print, is drawn even when no line
        // changed.
        if (lines != shown_ || drawnLines_ == 0) drawInPlace(lines);
    } else {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] != shown_[i]) write(lines[i] + "\n");
    }
    shown_ = lines;
}

void ProgressBoard::drawInPlace(const std::vector<std::string>& lines) {
    std::string text;
    if (drawnLines_ > 0) {
        char up[32];
        std::snprintf(up, sizeof up, kCursorUp, drawnLines_);
        text += up;
    }
    // Each row is cleared first, so a shorter line leaves no tail of the longer one it replaces.
    for (const std::string& line : lines) text += kClearLine + line + "\n";
    write(text);
    drawnLines_ = static_cast<int>(lines.size());
}

void ProgressBoard::tell(const std::string& port, const std::string& text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // eraseLocked zeroes drawnLines_, so whether the block was up is read first; it is redrawn
    // below the message.
    const bool wasDrawn = drawnLines_ > 0;
    eraseLocked();
    std::fprintf(stderr, "%s: %s\n", port.c_str(), text.c_str());
    std::fflush(stderr);
    if (wasDrawn) drawInPlace(shown_);
}

void ProgressBoard::erase() {
    const std::lock_guard<std::mutex> lock(mutex_);
    eraseLocked();
}

void ProgressBoard::eraseLocked() {
    if (drawnLines_ == 0) return;
    char up[32];
    std::snprintf(up, sizeof up, kCursorUp, drawnLines_);
    write(std::string(up) + kClearBelow);
    drawnLines_ = 0;
}

void ProgressBoard::print(const std::string& text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    drawnLines_ = 0;  // what is below stays below
    write(text);
}

// Standard output that cannot be written is noted once; nothing more is tried on it.
void ProgressBoard::write(const std::string& text) {
    if (!outputError_.empty()) return;
    errno = 0;
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return;
    // When the failure left errno at 0, the text for EIO is kept.
    outputError_ = std::strerror(errno != 0 ? errno : EIO);
}
