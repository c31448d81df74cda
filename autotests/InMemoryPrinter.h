#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Link.h"
#include "MemoryPort.h"
#include "PrinterFrame.h"
#include "VirtualPrinter.h"

// The virtual printer answering on an in-memory line: every exchange of a long run costs no
// time, and a request can be left without answer (a timeout) at once.
class InMemoryPrinter {
  public:
    struct Sent {
        int command;
        std::string data;  // Windows-1251, as the printer understood it
    };

    InMemoryPrinter() : printer(emulator::Durations::Fast()) {
        line = std::make_shared<MemoryLine>();
        line->responder = [this](const std::vector<std::uint8_t>& request) {
            return answer(request);
        };
    }

    // Puts the line under the link, as opening the port would.
    void attach() { AttachPort(std::make_unique<MemoryPort>(line)); }

    emulator::VirtualPrinter printer;
    std::shared_ptr<MemoryLine> line;
    std::vector<Sent> journal;
    // Requests left without answer (the link then times out); a request NAKed.
    std::function<bool(const Sent&)> silentWhen = [](const Sent&) { return false; };
    std::set<int> nakCommands;

  private:
    MemoryLine::Reply answer(const std::vector<std::uint8_t>& request) {
        emulator::RequestParser parser;
        std::optional<emulator::ParsedFrame> frame;
        for (std::uint8_t byte : request)
            if (auto parsed = parser.feed(byte)) frame = parsed;
        if (!frame || !frame->valid) return {MemoryLine::byte(emulator::kNak)};
        const Sent sent{frame->request.command, printer.fromLine(frame->request.data)};
        journal.push_back(sent);
        if (silentWhen(sent)) return {};
        if (nakCommands.count(sent.command)) return {MemoryLine::byte(emulator::kNak)};
        const emulator::CommandResult result = printer.execute(frame->request.command, sent.data);
        MemoryLine::Reply reply;
        for (std::uint8_t byte :
             emulator::BuildAnswer(frame->request.sequence, frame->request.command,
                                   printer.toLine(result.data), printer.status(result)))
            reply.push_back(MemoryLine::byte(byte));
        return reply;
    }
};
