/*
 * Collects an operation's output as text lines and as JSON members, and joins the members into one
 * JSON object.
 */
#include "OperationReport.h"

#include "ResultPrinter.h"

namespace tools {

void OperationReport::add(const std::string& line, const std::string& key,
                          const std::string& json) {
    lines_.push_back(line);
    addJson(key, json);
}

void OperationReport::addJson(const std::string& key, const std::string& json) {
    members_.push_back(JsonText(key) + ":" + json);
}

std::string OperationReport::json() const {
    std::string text = "{";
    // Members are joined with commas in the order they were added, and duplicate keys stay as
    // added. No members gives "{}".
    for (std::size_t i = 0; i < members_.size(); ++i) text += (i ? "," : "") + members_[i];
    return text + "}";
}

}  // namespace tools
