#include "RunRecord.h"

#include <cstdio>

#include "ResultPrinter.h"
#include "Results.h"

namespace tools {

namespace {

const char* OutcomeName(ExitStatus status) {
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
            return "port-not-opened";
        case kOutputLost:
            break;
    }
    return "output-lost";
}

}  // namespace

RunRecord::RunRecord(bool json) : json_(json) {
    SetMessageBox([this](std::string_view text, MessageKind kind) {
        messages_.push_back({std::string(text), kind});
        if (json_) return;
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    WatchResults([this](const RetData& result) {
        std::string exchange = ResultAsJson(result);
        exchange.pop_back();  // the line break
        exchanges_.push_back(exchange);
        worstExchange_ = Worse(worstExchange_, ExchangeStatus(result));
    });
}

RunRecord::~RunRecord() {
    WatchResults(nullptr);
    SetMessageBox(nullptr);
}

ExitStatus RunRecord::status(ServiceOutcome end, const OperationReport& report) const {
    if (report.verdict) return *report.verdict;
    if (worstExchange_ != kDone) return worstExchange_;
    // A failure that no answer explains was refused before anything went out.
    return end == ServiceOutcome::Succeeded ? kDone : kRefused;
}

std::string RunRecord::json(const std::string& operation, ServiceOutcome end,
                            const OperationReport& report) const {
    const ExitStatus exitStatus = status(end, report);
    std::string text = "{\"operation\":" + JsonText(operation);
    text += ",\"outcome\":\"" + std::string(OutcomeName(exitStatus)) + "\"";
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
    if (!report.empty()) text += ",\"values\":" + report.json();
    return text + "}\n";
}

}  // namespace tools
