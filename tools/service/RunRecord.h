#pragma once

#include <string>
#include <vector>

#include "ExitStatus.h"
#include "MessageBox.h"
#include "OperationReport.h"
#include "Outcome.h"
#include "RetData.h"

namespace tools {

// What one run of kestrel-service showed and exchanged. While it lives it takes the messages the
// window would show (printed at once, one per line, unless kept for JSON) and watches every
// exchange.
class RunRecord {
  public:
    explicit RunRecord(bool json);
    ~RunRecord();
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;

    // Lists an exchange. The operation's own exchanges are listed as they happen; one asked in
    // passing (the identification that decides the code page) is listed through this.
    void list(const RetData& result);

    // The exit status of the operation's run: a lost port; else what the operation's outcome
    // maps to. A refusal after something went out to the printer is no longer "nothing sent":
    // it counts as a failed command.
    ExitStatus status(Outcome end) const;
    // The run as one JSON object and a line break, its outcome and exit status as `status`
    // says; the values read as "values".
    std::string json(const std::string& operation, ExitStatus status,
                     const OperationReport& report) const;

  private:
    struct Message {
        std::string text;
        MessageKind kind;
    };
    bool json_;
    std::vector<Message> messages_;
    std::vector<std::string> exchanges_;  // each as a JSON object
    bool sent_ = false;  // a request went out on the line
};

}  // namespace tools
