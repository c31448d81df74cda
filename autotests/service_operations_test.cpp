// The clock, tax-rate, network and modem operations against the virtual printer on an
// in-memory line: what goes on the wire, what the views are given and which messages show.

#include <gtest/gtest.h>

#include "ClockAndTaxesOperations.h"
#include "InMemoryPrinterFixture.h"
#include "LinkState.h"
#include "MessageRecorder.h"
#include "ModemOperations.h"
#include "NetworkOperations.h"
#include "RecordingServiceHost.h"
#include "Results.h"
#include "Windows1251.h"

namespace {

using Texts = std::vector<std::string>;

// Every view of the three engines at once, recording what it is given.
class RecordingViews : public ClockAndTaxesControls,
                       public NetworkControls,
                       public ModemControls {
  public:
    // The date and time boxes as the clock engine reads them; setClock sends them with the dots of
    // the date turned into dashes, a blank, then the time.
    std::string date = "28.02.14";
    std::string time = "13:05";
    // All four rows are marked kTaxGroupEnabled, so setTaxes builds the mask 1111. The first rate
    // 20.00 goes out as written and each 00.00 as 0.00.
    TaxRows rows = {TaxRow{"20.00", kTaxGroupEnabled}, TaxRow{"00.00", kTaxGroupEnabled},
                    TaxRow{"00.00", kTaxGroupEnabled}, TaxRow{"00.00", kTaxGroupEnabled}};
    NetworkBoxes boxes{
        false, {"192.168.0.7", "255.255.0.0", "192.168.0.1", "10.1.2.3", "8080", "60", "30"}};
    // What printReport answers: the modem state report sends 108 followed by 0 when this is false
    // and 1 when it is true.
    bool print = false;

    Texts shown;          // what the views were given, in order
    Texts buttonChanges;  // "off" / "on"
    // Raised by clockWasSet; only a successful set reaches it, so a failed or refused set leaves
    // it at 0.
    int clockSetCount = 0;

    std::string dateText() override { return date; }
    std::string timeText() override { return time; }
    TaxRows taxRows() override { return rows; }
    // Records each disable and enable in order; every clock test that reaches the printer expects
    // off then on, even when the command fails or gets no answer.
    void setClockButtonsEnabled(bool enabled) override {
        buttonChanges.push_back(enabled ? "on" : "off");
    }
    void showPrinterClock(const std::string& d, const std::string& t) override {
        shown.push_back("clock " + d + " " + t);
    }
    void clockWasSet() override { ++clockSetCount; }
    // Keeps the rows it is given, so a test can check the grid after readTaxes, and notes the call
    // in shown; a failed read leaves both untouched.
    void showTaxRows(const TaxRows& r) override {
        rows = r;
        shown.push_back("taxes");
    }

    NetworkBoxes networkBoxes() override { return boxes; }
    void showDhcp(bool on) override { shown.push_back(on ? "dhcp on" : "dhcp off"); }
    void showNetworkBox(int box, const std::string& text) override {
        shown.push_back(std::to_string(box) + " " + text);
    }

    bool printReport() override { return print; }
    // Flattens the report to its state number and two text fields; a modem state of 0x0C appears
    // as 12.
    void showModemReport(const ModemReport& report) override {
        shown.push_back("state " + std::to_string(report.state) + " " +
                        report.firstUndeliveredDate + " " + report.personalisationTime);
    }
    // The raw answer is shown before it is parsed, so an answer that is not a number still
    // produces this entry.
    void showIdDevText(const std::string& text) override { shown.push_back("id " + text); }
    void showIdDevValue(std::int32_t value) override {
        shown.push_back("value " + std::to_string(value));
    }
};

class ServiceOperationsTest : public InMemoryPrinterFixture {
  protected:
    // Direct access to the emulated printer's state, so a test can arrange answers, passwords,
    // masks or flags before it runs an operation.
    emulator::PrinterState& state() { return printer.printer.state(); }
    // Each request the printer received, as "command data", with the data converted from
    // Windows-1251 to UTF-8 so it compares with the literals.
    Texts sent() const {
        Texts requests;
        for (const auto& entry : printer.journal)
            requests.push_back(std::to_string(entry.command) + " " + Windows1251ToUtf8(entry.data));
        return requests;
    }
    // Makes the printer give no answer to this one command number. The predicate replaces any
    // earlier one, so IdDevFailures installs a never-true predicate to get answers back.
    void silence(int command) {
        printer.silentWhen = [command](const InMemoryPrinter::Sent& s) {
            return s.command == command;
        };
    }

    // Collects the messages shown, in order; tests compare it whole or clear it between
    // operations.
    MessageRecorder recorder;
    RecordingServiceHost host;
    RecordingViews views;
    // Declared after host and views, so both are already constructed when the three engines are
    // built from them; the clock engine receives host twice.
    ClockAndTaxesOperations clock{host, host, views};
    NetworkOperations network{host, views};
    ModemOperations modem{host, views};
};

// --- Clock -----------------------------------------------------------------------------------

TEST_F(ServiceOperationsTest, SettingTheClockSendsThePrinterDateABlankAndTheTime) {
    // A status request (74 W) comes before the set command 61. The set command's data is the date
    // with dashes, a blank, then the time.
    EXPECT_EQ(clock.setClock(), Outcome::Done);
    EXPECT_EQ(sent(), (Texts{"74 W", "61 28-02-14 13:05"}));
    EXPECT_EQ(recorder.messages, Texts{"Успешно!"});
    EXPECT_EQ(views.clockSetCount, 1);
    EXPECT_EQ(views.buttonChanges, (Texts{"off", "on"}));
}

TEST_F(ServiceOperationsTest, TheStatusRequestsErrorsDoNotCount) {
    // Command 74 gets a NAK, yet the set still succeeds: only the set command's own result decides
    // the outcome.
    printer.nakCommands = {74};
    EXPECT_EQ(clock.setClock(), Outcome::Done);
    EXPECT_EQ(recorder.messages.back(), "Успешно!");
}

TEST_F(ServiceOperationsTest, AFailedSetShowsTheRetryTextAndEnablesTheButtonsAgain) {
    // An open fiscal receipt makes the printer refuse the set. The printer's message comes first,
    // then the retry text, and the buttons are still switched back on.
    state().receipt.kind = emulator::ReceiptKind::Fiscal;
    EXPECT_EQ(clock.setClock(), Outcome::PrinterError);
    EXPECT_EQ(recorder.messages,
              (Texts{"Команда не разрешена", "Ошибка установки времени -\n повторите !"}));
    EXPECT_EQ(views.clockSetCount, 0);
    EXPECT_EQ(views.buttonChanges, (Texts{"off", "on"}));
}

TEST_F(ServiceOperationsTest, ADateThatIsNoDateIsRefusedBeforeAnythingIsSent) {
    // February has no 31st day, so the date check refuses before any request goes out, the status
    // request included.
    views.date = "31.02.14";
    EXPECT_EQ(clock.setClock(), Outcome::Refused);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(recorder.messages, Texts{"Неверная дата «31.02.14». Ошибка!"});
}

TEST_F(ServiceOperationsTest, ReadingTheClockFillsTheBoxes) {
    // Setting the clock first gives the emulated clock known values. Only the first 20 characters,
    // up to the minutes, are compared, so whatever follows them is not checked.
    EXPECT_EQ(clock.setClock(), Outcome::Done);
    recorder.messages.clear();
    EXPECT_EQ(clock.readClock(), Outcome::Done);
    ASSERT_EQ(views.shown.size(), 1u);
    EXPECT_EQ(views.shown[0].substr(0, 20), "clock 28.02.14 13:05");
    EXPECT_EQ(recorder.messages, Texts{"Успешно!"});
    EXPECT_EQ(sent().back(), "62 ");
}

TEST_F(ServiceOperationsTest, NoAnswerToReadingTheClockChangesNothing) {
    // With no answer to 62 the outcome is NoAnswer. The timeout message comes before the same
    // retry text a failed set shows, and no clock is shown.
    silence(62);
    EXPECT_EQ(clock.readClock(), Outcome::NoAnswer);
    EXPECT_EQ(recorder.messages, (Texts{"Таймаут", "Ошибка установки времени -\n повторите !"}));
    EXPECT_TRUE(views.shown.empty());
    EXPECT_EQ(views.buttonChanges, (Texts{"off", "on"}));
}

// --- Tax rates -------------------------------------------------------------------------------

TEST_F(ServiceOperationsTest, TheStartGridSendsMask1111WithTheProgrammingPassword) {
    // The data is password 7419, then 2, then the mask 1111 from four enabled rows, then the four
    // rates with the leading zero of 00.00 dropped.
    EXPECT_EQ(clock.setTaxes(), Outcome::Done);
    EXPECT_EQ(sent(), Texts{"83 7419,2,1111,20.00,0.00,0.00,0.00"});
    EXPECT_EQ(recorder.messages, Texts{"Успешно!"});
}

TEST_F(ServiceOperationsTest, ARateWithoutAPointStopsBeforeSending) {
    // The third row loses its decimal point; the check stops the operation before the request is
    // built, so nothing is sent.
    views.rows[2].rate = "20";
    EXPECT_EQ(clock.setTaxes(), Outcome::Refused);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(recorder.messages, Texts{"Десятичная точка отсутствует!"});
}

TEST_F(ServiceOperationsTest, ARefusedSettingSaysError) {
    // Changing the programming operator's password makes the 7419 that setTaxes sends wrong. The
    // printer answers "not allowed", and the engine adds its short error.
    state().operators[emulator::kProgrammingOperator].password = "1111";
    EXPECT_EQ(clock.setTaxes(), Outcome::PrinterError);
    EXPECT_EQ(recorder.messages, (Texts{"Команда не разрешена", "Ошибка."}));
}

TEST_F(ServiceOperationsTest, ReadingMask1100EnablesАAndБOnly) {
    // Mask 1100 enables the first two groups and disables the last two; rates come back with two
    // decimals, so 7.0 reads as 7.00.
    state().taxMask = "1100";
    state().taxRates = {20.0, 7.0, 0.0, 0.0};
    EXPECT_EQ(clock.readTaxes(), Outcome::Done);
    EXPECT_EQ(views.rows[0], (TaxRow{"20.00", kTaxGroupEnabled}));
    EXPECT_EQ(views.rows[1], (TaxRow{"7.00", kTaxGroupEnabled}));
    EXPECT_EQ(views.rows[2], (TaxRow{"0.00", kTaxGroupDisabled}));
    EXPECT_EQ(views.rows[3], (TaxRow{"0.00", kTaxGroupDisabled}));
    EXPECT_EQ(recorder.messages, Texts{"Успешно!"});
}

TEST_F(ServiceOperationsTest, AFailedReadLeavesTheGrid) {
    // No answer to 83 keeps the grid as it was, because showTaxRows is never called.
    silence(83);
    EXPECT_EQ(clock.readTaxes(), Outcome::NoAnswer);
    EXPECT_EQ(recorder.messages, (Texts{"Таймаут", "Read tax error"}));
    EXPECT_TRUE(views.shown.empty());
}

// A lacking answer is a failure naming what is missing; the grid stays as it was.
TEST_F(ServiceOperationsTest, AnAnswerWithoutMaskOrRatesFailsAndLeavesTheGrid) {
    // Three answers that lack the mask or rates: an empty answer, a single field, and a mask
    // followed by only the first rate. Each must give exactly one message starting with the same
    // prefix.
    for (const char* answer : {"", "2", "2,1111,20.00"}) {
        state().answers[83] = answer;
        recorder.messages.clear();
        EXPECT_EQ(clock.readTaxes(), Outcome::PrinterError) << answer;
        ASSERT_EQ(recorder.messages.size(), 1u) << answer;
        EXPECT_EQ(recorder.messages[0].rfind("Read tax error\nВ ответе регистратора нет ", 0), 0u)
            << recorder.messages[0];
        EXPECT_TRUE(views.shown.empty()) << answer;
    }
    // After the loop, the message is the one for the last answer. That answer has a rate for group
    // А only, so the message names Б, В, Г as missing.
    EXPECT_NE(recorder.messages[0].find("ставок групп Б, В, Г"), std::string::npos);
}

// --- Network ---------------------------------------------------------------------------------

TEST_F(ServiceOperationsTest, WrittenSettingsReadBackEqual) {
    // DHCP on goes out as 1 in the first field. readSettings then shows DHCP and the seven boxes
    // in order, equal to what was written.
    views.boxes.dhcp = true;
    EXPECT_EQ(network.writeSettings(), Outcome::Done);
    EXPECT_EQ(sent(), Texts{"36 1,C0A80007,FFFF0000,C0A80001,0A010203,901F,3C00,1E00"});
    EXPECT_EQ(network.readSettings(), Outcome::Done);
    EXPECT_EQ(views.shown, (Texts{"dhcp on", "0 192.168.0.7", "1 255.255.0.0", "2 192.168.0.1",
                                  "3 10.1.2.3", "4 8080", "5 60", "6 30"}));
    EXPECT_EQ(recorder.messages, (Texts{"Успешно!", "Успешно!"}));
}

TEST_F(ServiceOperationsTest, ARefusedAddressSendsNothing) {
    // Three octets are not an address. The box with index 3 fails the check, and the write is
    // refused before sending.
    views.boxes.texts[3] = "1.2.3";
    EXPECT_EQ(network.writeSettings(), Outcome::Refused);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(recorder.messages, Texts{"Некорректный IP-адрес. Ошибка!"});
}

TEST_F(ServiceOperationsTest, ADeviceErrorFailsTheWriteButTheLastZReportFlagAloneDoesNot) {
    // The last Z-report flag only adds its own message; the write still ends Done.
    state().fiscalMemory.lastRecordError = true;
    EXPECT_EQ(network.writeSettings(), Outcome::Done);
    EXPECT_EQ(recorder.messages, (Texts{"Ошибка последнего Z-отчета", "Успешно!"}));

    recorder.messages.clear();
    // Forcing status byte 0 to 0x21 makes the printer report a syntax error. That fails the write,
    // with the printer's message first and then the engine's.
    printer.printer.forcedSet[0] = 0x21;  // syntax error
    EXPECT_EQ(network.writeSettings(), Outcome::PrinterError);
    EXPECT_EQ(recorder.messages, (Texts{"Синтаксическая ошибка", "Ошибка выполнения команды!"}));
}

TEST_F(ServiceOperationsTest, NoAnswerToTheWriteSaysTimeout) {
    // A silent 36 gives NoAnswer, with the timeout message followed by the engine's own timeout
    // text.
    silence(36);
    EXPECT_EQ(network.writeSettings(), Outcome::NoAnswer);
    EXPECT_EQ(recorder.messages, (Texts{"Таймаут", "Ошибка выполнения команды. Таймаут"}));
}

// The fields the emulator answers to the network read, and the view calls expected before the
// reading stops.
struct NetworkAnswerCase {
    const char* name;
    std::vector<std::string> fields;
    Texts shown;
};

class NetworkAnswerTest : public ServiceOperationsTest,
                          public ::testing::WithParamInterface<NetworkAnswerCase> {};

TEST_P(NetworkAnswerTest, AWrongAnswerStopsTheReading) {
    state().network = GetParam().fields;
    // Every case ends in PrinterError with the same single message, whatever boxes were filled
    // before the bad field.
    EXPECT_EQ(network.readSettings(), Outcome::PrinterError);
    EXPECT_EQ(views.shown, GetParam().shown);
    EXPECT_EQ(recorder.messages,
              Texts{"Информация переданная регистратором неверна. Чтение данных остановлено."});
}

// Seven fields are refused before any view call. A lowercase mask stops after DHCP and box 0. A G
// in the port stops after boxes 0 to 3. So boxes are filled in order up to the first bad field,
// and a first field of 0 or 1 shows DHCP off or on.
INSTANTIATE_TEST_SUITE_P(
    Answers, NetworkAnswerTest,
    ::testing::Values(
        NetworkAnswerCase{"SevenFieldsChangeNoBox",
                          {"0", "C0A80164", "FFFFFF00", "C0A80101", "0A000001", "5000", "A005"},
                          {}},
        NetworkAnswerCase{
            "SmallLetters",
            {"0", "C0A80164", "ffffff00", "C0A80101", "0A000001", "5000", "A005", "100E"},
            {"dhcp off", "0 192.168.1.100"}},
        NetworkAnswerCase{
            "BadPortDigit",
            {"1", "C0A80164", "FFFFFF00", "C0A80101", "0A000001", "50G0", "A005", "100E"},
            {"dhcp on", "0 192.168.1.100", "1 255.255.255.0", "2 192.168.1.1", "3 10.0.0.1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Modem state and ID_DEV ------------------------------------------------------------------

TEST_F(ServiceOperationsTest, TheStateReportWithAndWithoutPrinting) {
    // State 0x0C is shown as 12 in both reports. A successful report shows no message at all.
    state().modemState = 0x0C;
    EXPECT_EQ(modem.stateReport(), Outcome::Done);
    views.print = true;
    EXPECT_EQ(modem.stateReport(), Outcome::Done);
    EXPECT_EQ(sent(), (Texts{"108 0", "108 1"}));
    EXPECT_EQ(views.shown, (Texts{"state 12 01-12-26 11:45", "state 12 01-12-26 11:45"}));
    EXPECT_TRUE(recorder.messages.empty());
    // PrintModemReport takes no views and sends 108 with 1, the same request as a report with
    // printing asked for.
    EXPECT_EQ(PrintModemReport(), Outcome::Done);
    EXPECT_EQ(sent().back(), "108 1");
}

TEST_F(ServiceOperationsTest, AFailedStateReportShowsNothingNew) {
    // A silent 108 gives NoAnswer with only the timeout message, while the clock, network and
    // ID_DEV operations add their own text after it.
    silence(108);
    EXPECT_EQ(modem.stateReport(), Outcome::NoAnswer);
    EXPECT_TRUE(views.shown.empty());
    EXPECT_EQ(recorder.messages, Texts{"Таймаут"});
}

// The ID_DEV answer string, the view calls and messages expected, and the outcome.
struct IdDevAnswerCase {
    const char* name;
    const char* answer;
    Texts shown;
    Texts messages;
    Outcome outcome;
};

class IdDevAnswerTest : public ServiceOperationsTest,
                        public ::testing::WithParamInterface<IdDevAnswerCase> {};

TEST_P(IdDevAnswerTest, AnswerShownThenItsValue) {
    state().idDev = GetParam().answer;
    EXPECT_EQ(modem.readIdDev(), GetParam().outcome);
    EXPECT_EQ(views.shown, GetParam().shown);
    EXPECT_EQ(recorder.messages, GetParam().messages);
}

// 305419896 and -2 parse as int32 and are shown twice, as text and as value. 12AB is shown as text
// only and then refused as not an integer.
INSTANTIATE_TEST_SUITE_P(
    Answers, IdDevAnswerTest,
    ::testing::Values(
        IdDevAnswerCase{"Positive",
                        "305419896",
                        {"id 305419896", "value 305419896"},
                        {"Успешно!"},
                        Outcome::Done},
        IdDevAnswerCase{
            "Negative", "-2", {"id -2", "value -2"}, {"Успешно!"}, Outcome::Done},
        IdDevAnswerCase{"NotANumber",
                        "12AB",
                        {"id 12AB"},
                        {"Значение ID_DEV «12AB», переданное регистратором, не является целым "
                         "числом. Ошибка!"},
                        Outcome::PrinterError}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceOperationsTest, IdDevFailures) {
    // First command 255 goes unanswered. Then the predicate is replaced by one that never
    // silences, and status byte 0 forced to 0x22 makes the printer reject the command.
    silence(255);
    EXPECT_EQ(modem.readIdDev(), Outcome::NoAnswer);
    EXPECT_EQ(recorder.messages, (Texts{"Таймаут", "Ошибка выполнения команды. Таймаут"}));
    printer.silentWhen = [](const InMemoryPrinter::Sent&) { return false; };
    recorder.messages.clear();
    printer.printer.forcedSet[0] = 0x22;  // invalid command
    EXPECT_EQ(modem.readIdDev(), Outcome::PrinterError);
    // On a printer error the engine adds a state-check text after the printer's own message;
    // neither failure shows anything in the views.
    EXPECT_EQ(recorder.messages,
              (Texts{"Неверная команда", "Проверка состояния регистратора:\n  "}));
    EXPECT_TRUE(views.shown.empty());
}

}  // namespace
