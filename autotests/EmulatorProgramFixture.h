#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ChildProcess.h"

// kestrel-emu running beside the test as a program of its own (fast, Windows-1251 on the wire),
// for tests of the command-line tools as separate processes. KESTREL_EMU names the program.
class EmulatorProgramFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        printer = std::make_unique<ChildProcess>(
            std::vector<std::string>{KESTREL_EMU, "--fast", "--codepage", "1251"});
        path = printer->readLine();
        ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    }
    void TearDown() override { printer->stop(); }

    // One control command; the emulator must take it.
    void Control(const std::string& line) {
        printer->writeLine(line);
        ASSERT_EQ(printer->readLine(), "ok") << line;
    }

    std::unique_ptr<ChildProcess> printer;
    std::string path;  // the printer's device
};
