// The link on a real terminal device: a pseudo-terminal pair stands in for the serial line.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <termios.h>

#include <chrono>

#include "Link.h"
#include "LinkState.h"
#include "PortName.h"
#include "PseudoTerminal.h"
#include "TermiosPort.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Status bytes the answering side sends back; the control-byte test below expects the link to read
// them as rfFmFormatted, rfFiscalized, rfTaxRatesSet and rfNumbersProgrammed.
const emulator::StatusBytes kReady = {0, 0, 0, 0, 0, 0x3A};

// Whole milliseconds since `since`, taken on the steady clock so that a change to the system clock
// cannot push a timing check out of its bounds.
long long ElapsedMs(Clock::time_point since) {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - since).count();
}

// User plus system CPU time of the whole process, in seconds, from getrusage; seconds and
// microseconds are summed separately, e.g. 1 s 600000 µs user and 0 s 500000 µs system give 1 +
// 1.1 = 2.1. A low figure shows a wait blocked rather than polled.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Each test gets a fresh pseudo-terminal pair and a default link state; the state is reset again
// after closing, so no open port or lost-port flag carries into the next test.
class SerialLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Link() hands back the link state by reference, so assigning a default LinkState wipes
        // whatever an earlier test left there.
        Link() = LinkState{};
        // An empty path means the pair could not be made, and every test below would then fail for
        // that reason alone.
        ASSERT_FALSE(terminal.path().empty());
    }
    void TearDown() override {
        // Called whether or not the test opened a port.
        ClosePort();
        Link() = LinkState{};
    }

    PseudoTerminal terminal;
};

// The settings are read back from the open descriptor with tcgetattr, so the checks see what the
// kernel holds for the line.
TEST_F(SerialLineTest, OpensByPathWithRawEightNoneOneAtTheGivenSpeed) {
    const int descriptor = OpenPortByPath(terminal.path(), 115200);
    ASSERT_GE(descriptor, 0) << LastOpenError();
    termios settings{};
    ASSERT_EQ(tcgetattr(descriptor, &settings), 0);
    EXPECT_EQ(cfgetispeed(&settings), static_cast<speed_t>(B115200));
    EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B115200));
    // Raw 8N1: eight data bits, no parity, one stop bit.
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_FALSE(settings.c_cflag & (PARENB | CSTOPB));
    // No echo, no line editing, no signal characters and no extended input processing, so each
    // byte reaches the reader as it was sent.
    EXPECT_FALSE(settings.c_lflag & (ECHO | ICANON | ISIG | IEXTEN));
    // No CR/LF translation, no XON/XOFF flow control and no stripping of the eighth bit.
    EXPECT_FALSE(settings.c_iflag & (ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP));
    EXPECT_FALSE(settings.c_oflag & OPOST);
}

// The settings are taken before the port code touches the terminal, then compared with those found
// after an open at 9600 and a close.
TEST_F(SerialLineTest, ClosingPutsBackTheSettingsThePortHad) {
    termios before{};
    {
        // A separate descriptor, closed at once, used only to read the settings; O_NOCTTY keeps
        // the terminal from becoming the test's controlling terminal.
        const int probe = ::open(terminal.path().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(probe, 0);
        tcgetattr(probe, &before);
        ::close(probe);
    }
    ASSERT_GE(OpenPortByPath(terminal.path(), 9600), 0);
    EXPECT_NE(ClosePort(), 0);
    const int probe = ::open(terminal.path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(probe, 0);
    termios after{};
    tcgetattr(probe, &after);
    ::close(probe);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
}

// TermiosPort is driven directly here; with nothing arriving, one read must give
// ReadStatus::Nothing after about 100 ms, accepted between 90 and 400 ms to allow for scheduling.
TEST_F(SerialLineTest, OneByteReadGivesUpAfterAbout100Ms) {
    auto port = TermiosPort::open(terminal.path(), 19200);
    ASSERT_TRUE(port);
    std::uint8_t byte;
    const auto start = Clock::now();
    EXPECT_EQ(port->readByte(byte), SerialPort::ReadStatus::Nothing);
    EXPECT_GE(ElapsedMs(start), 90);
    EXPECT_LE(ElapsedMs(start), 400);
}

// Nothing reads or answers on the other side, so the exchange has to end by itself with rfTimeout
// after 4.8 to 7 seconds.
TEST_F(SerialLineTest, SilentPrinterEndsTheExchangeAfterAboutFiveSeconds) {
    ASSERT_GE(OpenPortByPath(terminal.path(), 19200), 0);
    const auto start = Clock::now();
    // The call returns 0 even though nothing answered; the outcome is read from
    // LastRetData().Flags.
    ASSERT_EQ(ExecuteCommandWithCallback(nullptr, 0, 74, "X"), 0);
    EXPECT_EQ(LastRetData().Flags, static_cast<std::uint32_t>(rfTimeout));
    EXPECT_GE(ElapsedMs(start), 4800);
    EXPECT_LE(ElapsedMs(start), 7000);
    EXPECT_FALSE(PortLost()) << "a silent printer on a line still there is no lost port";
}

TEST_F(SerialLineTest, FrameIsAnsweredAndControlBytesSurviveTheLine) {
    // CR, XON and XOFF inside the data: a port left in cooked mode would turn CR into LF,
    // swallow XON/XOFF and hold the bytes back for a line end.
    const std::string data =
        "A\x0D"
        "B\x11"
        "C\x13"
        "D";
    // Filled by the responder with the data bytes that actually arrived, then compared after the
    // exchange.
    std::string seen;
    // The responder answers each request from the other side of the pair, echoing its sequence and
    // command and sending `data` with the kReady status.
    Responder responder(terminal, [&](const emulator::Request& request) {
        seen = request.data;
        return emulator::BuildAnswer(request.sequence, request.command, data, kReady);
    });
    ASSERT_GE(OpenPortByPath(terminal.path(), 19200), 0);
    const auto start = Clock::now();
    // The request data also carries CR, XON and XOFF, so both directions are checked; one second
    // is far short of the five-second timeout.
    ASSERT_EQ(ExecuteCommandWithCallback(nullptr, 0, 74, "\x0D\x11\x13"), 0);
    EXPECT_LE(ElapsedMs(start), 1000);
    EXPECT_EQ(seen, "\x0D\x11\x13");
    EXPECT_EQ(LastRetData().Flags, static_cast<std::uint32_t>(rfFmFormatted | rfFiscalized |
                                                              rfTaxRatesSet | rfNumbersProgrammed));
    EXPECT_EQ(std::string(LastRetData().Answer), data);
}

// Root (as in CI) is not stopped by TIOCEXCL; the advisory lock is what refuses the second open.
TEST_F(SerialLineTest, PortHeldByAnotherProgramIsRefused) {
    // A second descriptor on the same device takes an exclusive non-blocking flock, as another
    // program holding the port would.
    const int holder = ::open(terminal.path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(OpenPortByPath(terminal.path(), 19200), -1);
    EXPECT_NE(LastOpenError().find("busy"), std::string::npos) << LastOpenError();
    ::close(holder);
    // Once the holder closes, its lock is gone and the same path opens.
    EXPECT_GE(OpenPortByPath(terminal.path(), 19200), 0);
}

struct MissingPortCase {
    const char* name;
    std::string port;
};

// Builds on the SerialLineTest setup, so a working pseudo-terminal is at hand to show that a
// failed open leaves the link usable.
class MissingPortTest : public SerialLineTest,
                        public ::testing::WithParamInterface<MissingPortCase> {};

TEST_P(MissingPortTest, CannotBeOpenedAndAnotherPortStillCan) {
    EXPECT_EQ(OpenPortByName(GetParam().port, 19200), -1);
    EXPECT_FALSE(LastOpenError().empty());
    EXPECT_GE(OpenPortByPath(terminal.path(), 19200), 0);
}

// A path that does not exist, a device that is not a terminal, a word that is neither a path nor a
// port name, and COM0, which maps to no device.
INSTANTIATE_TEST_SUITE_P(Names, MissingPortTest,
                         ::testing::Values(MissingPortCase{"NoSuchDevice",
                                                           "/dev/kestrel-no-such-port"},
                                           MissingPortCase{"NotATerminal", "/dev/null"},
                                           MissingPortCase{"NotAPortName", "printer"},
                                           MissingPortCase{"PortZero", "COM0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// hangUp drops the line under an open port: the exchange must end as rfTimeout within six seconds
// and half a CPU second, mark the port lost and let the device go.
TEST_F(SerialLineTest, UnpluggedLineEndsAsTimeoutWithoutSpinningAndCanBeOpenedAfresh) {
    ASSERT_GE(OpenPortByPath(terminal.path(), 19200), 0);
    terminal.hangUp();
    const auto start = Clock::now();
    const double cpuBefore = CpuSeconds();
    ASSERT_EQ(ExecuteCommandWithCallback(nullptr, 0, 74, "X"), 0);
    EXPECT_EQ(LastRetData().Flags, static_cast<std::uint32_t>(rfTimeout));
    EXPECT_LE(ElapsedMs(start), 6000);
    EXPECT_LE(CpuSeconds() - cpuBefore, 0.5);
    EXPECT_TRUE(PortLost());
    EXPECT_FALSE(Link().port) << "the device is let go at once";

    // While lost, every exchange ends at once.
    const auto again = Clock::now();
    // Twenty exchanges within 200 ms in all, about 10 ms each at worst, so none of them waits on
    // the line.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(ExecuteCommandWithCallback(nullptr, 0, 74, "X"), 0);
        EXPECT_EQ(LastRetData().Flags, static_cast<std::uint32_t>(rfTimeout));
    }
    EXPECT_LE(ElapsedMs(again), 200);
    ClosePort();
    EXPECT_TRUE(PortLost()) << "lost until the next open";

    // A second pair with an answering responder shows that a lost link recovers by opening another
    // device.
    PseudoTerminal replacement;
    Responder responder(replacement, [](const emulator::Request& request) {
        return emulator::BuildAnswer(request.sequence, request.command, "OK", kReady);
    });
    ASSERT_GE(OpenPortByPath(replacement.path(), 19200), 0);
    EXPECT_FALSE(PortLost());
    // The return value is not checked; the answer text alone shows a real exchange took place.
    ExecuteCommandWithCallback(nullptr, 0, 74, "X");
    EXPECT_STREQ(LastRetData().Answer, "OK");
}

}  // namespace

namespace {

struct PortNameCase {
    const char* name;
    std::string port;
    // std::nullopt when the name should map to no device.
    std::optional<std::string> device;
};

class PortNameTest : public ::testing::TestWithParam<PortNameCase> {};

TEST_P(PortNameTest, NamesMapToDevices) {
    EXPECT_EQ(DeviceForPortName(GetParam().port), GetParam().device);
}

// COMn maps to /dev/ttyS(n-1), so COM50 gives /dev/ttyS49, and case is ignored; an absolute /dev
// path passes through unchanged; COM0, a bare COM, trailing non-digits, a relative name and an
// empty string map to nothing.
INSTANTIATE_TEST_SUITE_P(Names, PortNameTest,
                         ::testing::Values(PortNameCase{"Com1", "COM1", "/dev/ttyS0"},
                                           PortNameCase{"Com50", "COM50", "/dev/ttyS49"},
                                           PortNameCase{"LowerCase", "com3", "/dev/ttyS2"},
                                           PortNameCase{"UsbAdapter", "/dev/ttyUSB0",
                                                        "/dev/ttyUSB0"},
                                           PortNameCase{"Com0", "COM0", std::nullopt},
                                           PortNameCase{"NoNumber", "COM", std::nullopt},
                                           PortNameCase{"NotANumber", "COM1a", std::nullopt},
                                           PortNameCase{"Relative", "ttyS0", std::nullopt},
                                           PortNameCase{"Empty", "", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
