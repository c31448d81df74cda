// Why a port cannot be opened: the serial devices the system shows, and the reason put into
// words from a real failed opening.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "HeldPort.h"
#include "Link.h"
#include "LinkState.h"
#include "PortOpenReason.h"
#include "PseudoTerminal.h"
#include "ScratchFolder.h"
#include "SerialDevices.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// A /dev and a /sys of a bench PC with two USB adapters, a modem and one real COM port.
class FakeSystemTest : public ::testing::Test {
  protected:
    // Fake device nodes are plain files: ttyUSB10 checks numeric order, a bare ttyUSB has no
    // number, tty0 is no serial device, and ttyS0 and ttyS1 differ only in their sysfs type.
    void SetUp() override {
        for (const char* name : {"ttyUSB0", "ttyUSB1", "ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0",
                                 "ttyS1", "tty0", "ttyUSB"})
            Touch(dev() / name);
        fs::create_directories(dev() / "serial" / "by-id");
        // Relative links, resolved from by-id two levels up to the device node.
        fs::create_symlink("../../ttyUSB1", dev() / "serial" / "by-id" / "usb-FTDI_FT232R-if00");
        fs::create_symlink("../../ttyACM0", dev() / "serial" / "by-id" / "usb-Velkor_Modem-if00");
        Write(sys() / "class" / "tty" / "ttyS0" / "type", "4\n");  // a 16550A is there
        Write(sys() / "class" / "tty" / "ttyS1" / "type", "0\n");  // a node with no UART
        // The functions under test read only these three roots; the proc folder is never created.
        folders = SystemFolders{dev().string(), (folder / "proc").string(), sys().string()};
    }

    fs::path dev() const { return folder / "dev"; }
    fs::path sys() const { return folder / "sys"; }
    std::string Dev(const std::string& name) const { return (dev() / name).string(); }

    static void Touch(const fs::path& file) { Write(file, ""); }
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    ScratchFolder folder;
    SystemFolders folders;
};

// By-id names come first, then adapters that have no by-id link, in numeric order, so ttyUSB2
// precedes ttyUSB10; ttyUSB1 and ttyACM0 appear only under their stable names, and ttyUSB, tty0
// and the ttyS nodes are left out.
TEST_F(FakeSystemTest, PluggedDevicesListStableNamesFirstThenAdaptersWithoutOne) {
    EXPECT_EQ(
        PluggedSerialDevices(folders),
        (Names{Dev("serial/by-id/usb-FTDI_FT232R-if00"), Dev("serial/by-id/usb-Velkor_Modem-if00"),
               Dev("ttyUSB0"), Dev("ttyUSB2"), Dev("ttyUSB10")}));
}

// ttyS1, whose type is 0, is left out.
TEST_F(FakeSystemTest, BuiltInPortsAreThoseWithAUartBehindThem) {
    EXPECT_EQ(BuiltInSerialPorts(folders), Names{Dev("ttyS0")});
}

// All three roots point at a folder that does not exist: both lists come back empty instead of
// failing, and the reason then says that no serial ports were found.
TEST_F(FakeSystemTest, ASystemWithoutSerialDevicesListsNone) {
    const SystemFolders empty{(folder / "none").string(), (folder / "none").string(),
                              (folder / "none").string()};
    EXPECT_TRUE(PluggedSerialDevices(empty).empty());
    EXPECT_TRUE(BuiltInSerialPorts(empty).empty());
    // The failure is given as the name typed, the device it maps to, the errno and the speed.
    EXPECT_NE(PortOpenReason({"COM7", "/dev/ttyS6", ENOENT, 19200}, empty)
                  .find("Последовательных портов в системе не найдено."),
              std::string::npos);
}

// The typed name and its device come first, then every port found: plugged devices in the order
// above, then built-in ports under their COM name, ttyS0 as COM1.
TEST_F(FakeSystemTest, AMissingDeviceIsToldWithTheDevicesThatExist) {
    EXPECT_EQ(PortOpenReason({"COM7", "/dev/ttyS6", ENOENT, 19200}, folders),
              "Устройства COM7 (/dev/ttyS6) нет в системе. Последовательные порты в системе: " +
                  Dev("serial/by-id/usb-FTDI_FT232R-if00") + ", " +
                  Dev("serial/by-id/usb-Velkor_Modem-if00") + ", " + Dev("ttyUSB0") + ", " +
                  Dev("ttyUSB2") + ", " + Dev("ttyUSB10") + ", COM1 (" + Dev("ttyS0") + ").");
}

// Real openings that fail, and what the engineer is told.
struct ReasonCase {
    const char* name;
    std::string port;  // "PTY": the pseudo-terminal, "FILE": a plain file
    int baud;
    const char* told;
};

// The link is reset by hand before and after each case, and each case gets its own pseudo-terminal
// and scratch folder.
class PortOpenReasonTest : public ::testing::TestWithParam<ReasonCase> {
  protected:
    void SetUp() override { Link() = LinkState{}; }
    void TearDown() override {
        ClosePort();
        Link() = LinkState{};
    }

    // "PTY" gives the pseudo-terminal, "FILE" writes a small plain file and gives its path, and
    // anything else is used as given.
    std::string Port() const {
        if (GetParam().port == "PTY") return terminal.path();
        if (GetParam().port == "FILE") {
            std::ofstream(folder / "printer.txt") << "not a port";
            return (folder / "printer.txt").string();
        }
        return GetParam().port;
    }

    PseudoTerminal terminal;
    ScratchFolder folder;
};

TEST_P(PortOpenReasonTest, TheSystemsReasonIsPutIntoWords) {
    const std::string port = Port();
    // Every case has to fail to open; the message is then read back from the link.
    ASSERT_EQ(OpenPortByName(port, GetParam().baud), -1);
    const std::string message = PortCannotBeOpenedMessage();
    // rfind at position 0 checks that the message starts with the heading line.
    EXPECT_EQ(message.rfind("Невозможно подключить порт\n", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().told), std::string::npos) << message;
    // Exactly one newline: the heading, then the reason on the line after it.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "two lines: " << message;
}

// The speed case opens a real terminal at 12345 baud, which has no termios speed constant.
INSTANTIATE_TEST_SUITE_P(
    Failures, PortOpenReasonTest,
    ::testing::Values(ReasonCase{"MissingPath", "/dev/kestrel-no-such-port", 19200,
                                 "Устройства /dev/kestrel-no-such-port нет в системе."},
                      ReasonCase{"NotAPortName", "printer", 19200, "«printer» — не имя порта"},
                      ReasonCase{"PlainFile", "FILE", 19200, " — не последовательный порт."},
                      ReasonCase{"NullDevice", "/dev/null", 19200,
                                 "/dev/null — не последовательный порт."},
                      ReasonCase{"Folder", "/", 19200, "/ — не последовательный порт."},
                      ReasonCase{"SpeedTermiosDoesNotKnow", "PTY", 12345,
                                 "Скорость 12345 бод не поддерживается"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PortHeldTest, TheProgramHoldingThePortIsNamed) {
    PseudoTerminal terminal;
    HeldPort holder(terminal.path());
    // HeldPort keeps the terminal open from an outside program; when that program cannot run, the
    // test is skipped rather than failed.
    if (!holder.held()) GTEST_SKIP() << HeldPort::kProgram << " is needed to hold the port";
    ASSERT_EQ(OpenPortByPath(terminal.path(), 19200), -1);
    EXPECT_EQ(LastOpenFailure().error, EBUSY);
    const std::string reason = PortOpenReason(LastOpenFailure());
    EXPECT_EQ(reason.rfind("Порт " + terminal.path() + " занят другой программой: ", 0), 0u)
        << reason;
    // The holding process is named with its pid; HeldPort's program shows up as "sleep".
    EXPECT_NE(reason.find("sleep (pid "), std::string::npos) << reason;
}

TEST(PortHeldTest, ABusyPortWhoseHolderCannotBeSeenSaysSo) {
    ScratchFolder folder;
    // Real /dev and /sys, but an empty /proc, so no process can be matched to the busy port and
    // the message says the holder is unknown.
    const SystemFolders blind{"/dev", (folder / "proc").string(), "/sys"};
    EXPECT_EQ(PortOpenReason({"COM1", "/dev/ttyS0", EBUSY, 19200}, blind),
              "Порт COM1 (/dev/ttyS0) занят другой программой (какой — система не сообщает). "
              "Закройте её и подключитесь снова.");
}

}  // namespace
