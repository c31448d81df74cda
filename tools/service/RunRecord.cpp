/*
 * Records one run of an operation. For its whole lifetime it hooks the message box and the result
 * watcher, keeping each message (echoed to stdout unless JSON is requested) and each listed
 * exchange with the printer. Afterwards, status turns the run's outcome into an exit status, and
 * json assembles the final document from the messages, the exchanges and the report. Construct it
 * before the operation runs and keep it until the end; the destructor unhooks both callbacks.
 */
#include "RunRecord.h"

#include <cstdio>

#include "Link.h"
#include "ResultPrinter.h"
#include "Results.h"

namespace tools {

namespace {

// What the JSON calls a run that ends with `status`.
const char* JsonOutcome(ExitStatus status) {
    // kPortNotOpened is split by PortLost(). kOutputLost, and any value the switch does not name,
    // falls through to "output-lost".
    switch (status) {
        case kDone:
            return "success";
        case kPrinterError:
            return "printer-error";
        case kLineError:
            return "no-answer";
        case kRefused:
            return "refused";
        case kPortNotOpened:
            return PortLost() ? "port-lost" : "port-not-opened";
        case kOutputLost:
            break;
    }
    return "output-lost";
}

}  // namespace

RunRecord::RunRecord(bool json) : json_(json) {
    SetMessageBox([this](std::string_view text, MessageKind kind) {
        messages_.push_back({std::string(text), kind});
        // In JSON mode messages are only kept, so stdout carries just the final document.
        if (json_) return;
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    WatchResults([this](const RetData& result) {
        // Once the port is gone every further call is refused unsent: no exchange to list.
        if (PortLost() && (result.Flags & rfRefused)) return;
        list(result);
    });
}

void RunRecord::list(const RetData& result) {
    std::string exchange = ResultAsJson(result);
    exchange.pop_back();  // the line break
    exchanges_.push_back(exchange);
    // sent_ records that at least one listed result lacked rfRefused.
    if (!(result.Flags & rfRefused)) sent_ = true;
}

RunRecord::~RunRecord() {
    WatchResults(nullptr);
    SetMessageBox(nullptr);
}

ExitStatus RunRecord::status(Outcome end) const {
    // A lost port overrides any outcome. A refused outcome after something was sent becomes
    // kPrinterError; for example, a refusal that follows an accepted exchange reports a printer
    // error.
    if (PortLost()) return kPortNotOpened;
    const ExitStatus judged = ExitStatusFor(end);
    return judged == kRefused && sent_ ? kPrinterError : judged;
}

std::string RunRecord::json(const std::string& operation, ExitStatus exitStatus,
                            const OperationReport& report) const {
    std::string text = "{\"operation\":" + JsonText(operation);
    text += ",\"outcome\":\"" + std::string(JsonOutcome(exitStatus)) + "\"";
    text += ",\"exitStatus\":" + std::to_string(exitStatus);
    text += ",\"messages\":[";
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        const char* kind = messages_[i].kind == MessageKind::Warning ? "warning" : "information";
        text += (i ? ",{\"text\":" : "{\"text\":") + JsonText(messages_[i].text) + ",\"kind\":\"" +
                kind + "\"}";
    }
    text += "],\"exchanges\":[";
    for (std::size_t i = 0; i < exchanges_.size(); ++i) text += (i ? "," : "") + exchanges_[i];
    text += "]";
    // "values" appears only when the report holds at least one line or member.
    if (!report.empty()) text += ",\"values\":" + report.json();
    return text + "}\n";
}

}  // namespace tools
