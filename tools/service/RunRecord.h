#pragma once

#include <string>
#include <vector>

#include "ExitStatus.h"
#include "MessageBox.h"
#include "OperationReport.h"
#include "ServiceOperation.h"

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

    // The exit status of the run: the operation's own verdict when it gives one, else the worst
    // exchange, else what the operation says.
    ExitStatus status(ServiceOutcome end, const OperationReport& report) const;
    // The run as one JSON object and a line break; the values read as "values".
    std::string json(const std::string& operation, ServiceOutcome end,
                     const OperationReport& report) const;

  private:
    struct Message {
        std::string text;
        MessageKind kind;
    };
    bool json_;
    std::vector<Message> messages_;
    std::vector<std::string> exchanges_;  // each as a JSON object
    ExitStatus worstExchange_ = kDone;
};

}  // namespace tools
