// kestrel-emu and kestrel-cli as two separate programs.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "ChildProcess.h"

namespace {

std::string RunCli(const std::string& arguments, int* status) {
    FILE* pipe = popen((std::string(KESTREL_CLI) + " " + arguments + " 2>&1").c_str(), "r");
    std::string output;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int result = pclose(pipe);
    *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

class EmulatorProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        link = std::filesystem::temp_directory_path() / ("kestrel-emu-" + std::to_string(getpid()));
        tape = link.string() + ".tape";
        emulatorProcess = std::make_unique<ChildProcess>(std::vector<std::string>{
            KESTREL_EMU, "--fast", "--link", link.string(), "--tape", tape.string()});
        ASSERT_TRUE(emulatorProcess->running());
        path = emulatorProcess->readLine();
        ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    }

    std::filesystem::path link;
    std::filesystem::path tape;
    std::string path;
    std::unique_ptr<ChildProcess> emulatorProcess;
};

TEST_F(EmulatorProgramTest, CliTalksToTheEmulatorThroughItsLink) {
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), path);
    int status = -1;
    const std::string output = RunCli("--json " + link.string() + " 90 1", &status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("\"fields\":[\"3.30-250913\",\"3F7A\",\"0\",\"0\",\"1011000\""),
              std::string::npos)
        << output;

    RunCli("--pass-through 0 " + path + " 38", &status);
    RunCli("--pass-through 0 " + path + " 42 'Тест стрічки'", &status);
    RunCli("--pass-through 0 " + path + " 39", &status);
    EXPECT_EQ(status, 0);

    emulatorProcess->writeLine("nak 1");
    EXPECT_EQ(emulatorProcess->readLine(), "ok");
    RunCli(path + " 74 X", &status);
    EXPECT_EQ(status, 2);

    emulatorProcess->writeLine("receipt fiscal");
    EXPECT_EQ(emulatorProcess->readLine(), "ok");
    const std::string refused = RunCli(path + " 69 7419,0", &status);
    EXPECT_EQ(status, 1) << refused;
    EXPECT_NE(refused.find("rfNotAllowed"), std::string::npos);

    EXPECT_EQ(emulatorProcess->stop(SIGTERM), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    std::ifstream printed(tape);
    std::string all((std::istreambuf_iterator<char>(printed)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("Тест стрiчки"), std::string::npos) << all;
    std::filesystem::remove(tape);
}

TEST_F(EmulatorProgramTest, ControlChannelAnswersEveryLine) {
    emulatorProcess->writeLine("frobnicate");
    EXPECT_EQ(emulatorProcess->readLine(), "unknown command; try help");
    emulatorProcess->writeLine("path");
    EXPECT_EQ(emulatorProcess->readLine(), path);
    emulatorProcess->writeLine("show display");
    EXPECT_EQ(emulatorProcess->readLine(), "|                    |");
    EXPECT_EQ(emulatorProcess->stop(SIGINT), 0);
    std::filesystem::remove(tape);
}

TEST(EmulatorTraceProgramTest, TracesOfOneRunCompareLineForLine) {
    const auto folder = std::filesystem::temp_directory_path();
    const std::string id = std::to_string(getpid());
    const auto printerTrace = folder / ("kestrel-emu-trace-" + id);
    const auto toolTrace = folder / ("kestrel-cli-trace-" + id);
    ChildProcess emulatorProcess({KESTREL_EMU, "--fast", "--trace-no-times"}, printerTrace);
    const std::string path = emulatorProcess.readLine();
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;

    int status = -1;
    RunCli("--pass-through 0 --trace-no-times --trace-file " + toolTrace.string() + " " + path +
               " 112 1",
           &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(emulatorProcess.stop(SIGTERM), 0);
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string tool = read(toolTrace);
    EXPECT_NE(tool.find("->  112 Информация об операторе  \"1\"  01 25 21 70 31 05 30 30 3E 3C 03\n"
                        "<-  112 Информация об операторе  \"1,0,0.00,0.00,0.00,0.00,Оператор 1\""),
              std::string::npos)
        << tool;
    EXPECT_EQ(tool, read(printerTrace));
    std::filesystem::remove(printerTrace);
    std::filesystem::remove(toolTrace);
}

TEST_F(EmulatorProgramTest, TraceOnStandardErrorCarriesTimes) {
    int status = -1;
    const std::string output = RunCli("--trace " + path + " 74 X", &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::regex_search(
        output,
        std::regex(R"(\d\d:\d\d:\d\d\.\d{3}  ->   74 [^\n]*01 25 21 4A 58 05 30 30 3E 3D 03\n)")))
        << output;
    EXPECT_TRUE(std::regex_search(output, std::regex(R"(==   74 [^\n]*конец  [^\n]* мс\n)")))
        << output;
    emulatorProcess->stop(SIGTERM);
    std::filesystem::remove(tape);
}

}  // namespace
