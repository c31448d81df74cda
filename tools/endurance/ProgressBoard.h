#pragma once

// The progress of a burn-in on standard output: one line per printer (port, factory number,
// pass, sub-test, errors so far). On a terminal the lines are refreshed in place; otherwise a
// printer gets a plain line whenever its pass or sub-test changes. Messages for the user go to
// standard error through the board, so they never tear the lines apart.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "PrinterRecord.h"

class ProgressBoard {
  public:
    enum class Mode { InPlace, Plain, Silent };

    ProgressBoard(const std::vector<std::unique_ptr<PrinterRecord>>& records, Mode mode);

    // Shows what changed since the last call.
    void refresh();
    // One message line on standard error, the printer's port in front.
    void tell(const std::string& port, const std::string& text);
    // Takes the lines refreshed in place off the terminal.
    void erase();
    // Writes `text` on standard output below the lines.
    void print(const std::string& text);

    // The system's reason when standard output could not be written; empty while it could.
    const std::string& outputError() const { return outputError_; }

  private:
    static std::string lineFor(const PrinterSnapshot& printer);
    void drawInPlace(const std::vector<std::string>& lines);
    void write(const std::string& text);
    void eraseLocked();

    const std::vector<std::unique_ptr<PrinterRecord>>& records_;
    const Mode mode_;
    std::mutex mutex_;
    std::vector<std::string> shown_;  // the line last shown per printer
    int drawnLines_ = 0;              // lines of the in-place block on the terminal now
    std::string outputError_;
};
