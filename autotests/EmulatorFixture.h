#pragma once

#include <gtest/gtest.h>

#include "Link.h"
#include "LinkState.h"
#include "PtyPrinter.h"

// The link opened on a virtual printer serving on a pseudo-terminal, in fast mode.
class EmulatorFixture : public ::testing::Test {
  protected:
    explicit EmulatorFixture(bool windows1251 = false) : printer({true, windows1251}) {}

    void SetUp() override {
        Link() = LinkState{};
        ASSERT_TRUE(printer.start()) << printer.error();
        ASSERT_GE(OpenPortByPath(printer.path(), 19200), 0) << LastOpenError();
    }
    void TearDown() override {
        ClosePort();
        Link() = LinkState{};
    }

    // One exchange; the record it ended in.
    const RetData& Exchange(int command, const std::string& data = "") {
        ExecuteCommandWithCallback(nullptr, 0, command, data.c_str());
        return LastRetData();
    }

    static std::string Field(const RetData& result, int index) {
        return index < result.NumFields ? result.Fields[index] : "<missing>";
    }

    emulator::PtyPrinter printer;
};
