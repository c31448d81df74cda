#pragma once

// kestrel-service run beside kestrel-emu, as two separate programs; the operations' table test.

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "EmulatorProgramFixture.h"
#include "ScratchFolder.h"

struct ServiceRun {
    int status;
    std::vector<std::string> lines;  // standard output
    std::string errors;              // standard error
    std::string output() const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }
};

class ServiceProgramTest : public EmulatorProgramFixture {
  protected:
    // Runs kestrel-service to its end; "PORT" among the arguments stands for the printer's path.
    ServiceRun Run(std::vector<std::string> arguments) {
        for (std::string& argument : arguments)
            if (argument == "PORT") argument = path;
        arguments.insert(arguments.begin(), KESTREL_SERVICE);
        ChildProcess run(arguments, (folder / "stderr.txt").string());
        ServiceRun result{};
        for (;;) {
            bool ended = false;
            const std::string line = run.readLine(std::chrono::seconds(30), &ended);
            if (ended) {
                if (!line.empty()) result.lines.push_back(line);
                break;
            }
            result.lines.push_back(line);
        }
        result.status = run.wait();
        result.errors = ScratchFolder::Read(folder / "stderr.txt");
        return result;
    }

    ScratchFolder folder;
};

// The lines of `first`, then those of `more`.
inline std::vector<std::string> Then(std::vector<std::string> first,
                                     const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// One run of an operation: its command line, what must stand on standard output, its status.
struct OperationCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string controls;  // control commands for the printer first, ";" between
    std::vector<std::string> lines;
    int status;
};

class ServiceOperationTest : public ServiceProgramTest,
                             public ::testing::WithParamInterface<OperationCase> {};
