#pragma once

#include <QTimer>
#include <vector>

#include "GuiFixture.h"
#include "LongTestGuard.h"

// What the result routine says when the printer answers a request with NAK.
inline constexpr const char* kNakMessage = "Ошибка приема команды";

// The main window connected to the virtual printer, with what the short tests sent read back
// from the printer's journal.
class ShortTestsFixture : public GuiFixture {
  protected:
    void SetUp() override {
        GuiFixture::SetUp();
        connectAndStartClean();
    }

    // The command codes the printer received since connecting, in order.
    std::vector<int> commandsSent() {
        std::vector<int> codes;
        for (const emulator::JournalEntry& entry : printer.journal())
            codes.push_back(entry.command);
        return codes;
    }

    int sent(int command) {
        int count = 0;
        for (int code : commandsSent()) count += code == command ? 1 : 0;
        return count;
    }

    // Runs `action` once, as soon as the printer has received `requests` requests. The action
    // runs from a timer, so it acts where the running test lets events through (or paints).
    void whenRequestsReach(std::size_t requests, std::function<void()> action) {
        auto* poll = new QTimer(windows->Form1.get());
        QObject::connect(poll, &QTimer::timeout, [this, poll, requests, action] {
            if (printer.journal().size() < requests) return;
            poll->stop();
            poll->deleteLater();
            action();
        });
        poll->start(5);
    }
};
