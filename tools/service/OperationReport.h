#pragma once

// What an operation of kestrel-service read from the printer (lines for a person after the
// messages, the same values decoded for --json) and, for the operations that judge their
// exchanges themselves, the exit status they judged.

#include <optional>
#include <string>
#include <vector>

#include "ExitStatus.h"

namespace tools {

class OperationReport {
  public:
    // One value: its line of text and its JSON member (`json` is already JSON: a number, true,
    // false, a quoted string, an object or an array).
    void add(const std::string& line, const std::string& key, const std::string& json);
    // One more line of text with no JSON member of its own.
    void addLine(const std::string& line) { lines_.push_back(line); }
    // A JSON member with no line of text of its own.
    void addJson(const std::string& key, const std::string& json);

    bool empty() const { return lines_.empty() && members_.empty(); }
    const std::vector<std::string>& lines() const { return lines_; }
    // The values as one JSON object.
    std::string json() const;

    // The operation's own verdict: it decides which exchanges count (a status request asked
    // only in passing, a flag that does not fail the command) and whether an answer was usable.
    std::optional<ExitStatus> verdict;

  private:
    std::vector<std::string> lines_;
    std::vector<std::string> members_;
};

// The report of this run of the tool; main prints it after the operation.
OperationReport& RunReport();

}  // namespace tools
