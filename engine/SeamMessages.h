#pragma once

#include "Host.h"
#include "MessageBox.h"

// Messages shown through the message seam (ShowMessage): the window's boxes, a tool's standard
// output or a test's recorder, whichever is set for the calling thread.
class SeamMessages : public Messages {
  public:
    void show(const std::string& text, MessageKind kind) override { ShowMessage(text, kind); }
};
