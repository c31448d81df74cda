#pragma once

// What an operation of kestrel-service read from the printer: lines for a person after the
// messages, the same values decoded for --json.

#include <string>
#include <vector>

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

  private:
    std::vector<std::string> lines_;
    std::vector<std::string> members_;
};

}  // namespace tools
