#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Link.h"
#include "LinkState.h"
#include "MemoryPort.h"
#include "PrinterFrame.h"

// One request as it went over the line: its command code and data field.
struct Exchange {
    int command;
    std::string data;
    bool operator==(const Exchange&) const = default;
};

inline void PrintTo(const Exchange& e, std::ostream* os) {
    *os << e.command << " [";
    for (unsigned char c : e.data) *os << ' ' << std::hex << int(c) << std::dec;
    *os << " ]";
}

// A link as at program start, on an in-memory line whose replies the test scripts.
class LinkFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Link() = LinkState{};
        line = std::make_shared<MemoryLine>();
        AttachPort(std::make_unique<MemoryPort>(line));
        delivered.clear();
        SetUpDelivery();
    }
    void TearDown() override { Link() = LinkState{}; }

    // Results delivered to the test's callback, oldest first.
    static inline std::vector<RetData> delivered;
    static void Record(RetData& result) { delivered.push_back(result); }
    void SetUpDelivery() { Link().storedCallback = nullptr; }

    // Runs one exchange through SendCommand with the recording callback.
    int Send(int command, const std::string& data = "") {
        return SendCommand(0, Record, 0, command, data.c_str());
    }

    // An answer frame from the printer's side.
    static std::vector<std::uint8_t> Answer(const std::string& data,
                                            emulator::StatusBytes status = {},
                                            std::uint8_t command = 0x4A,
                                            std::uint8_t sequence = 0x21) {
        return emulator::BuildAnswer(sequence, command, data, status);
    }

    std::vector<std::uint8_t> Written() const { return line->written; }

    // Every request written so far, one per write.
    std::vector<Exchange> Sent() const {
        std::vector<Exchange> sent;
        std::size_t at = 0;
        for (std::size_t size : line->writes) {
            const auto* frame = line->written.data() + at;
            sent.push_back({frame[3], std::string(frame + 4, frame + size - 6)});
            at += size;
        }
        return sent;
    }

    std::shared_ptr<MemoryLine> line;
};
