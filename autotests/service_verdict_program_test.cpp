// kestrel-service against kestrel-emu: what goes on the line, and exit statuses and JSON that
// say what happened.

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "ServiceProgramFixture.h"

namespace {

// The requests of a trace, one line each ("->" lines), in their order.
std::vector<std::string> Requests(const std::string& trace) {
    std::vector<std::string> requests;
    for (std::size_t start = 0; start < trace.size();) {
        std::size_t end = trace.find('\n', start);
        if (end == std::string::npos) end = trace.size();
        if (trace.compare(start, 2, "->") == 0)
            requests.push_back(trace.substr(start, end - start));
        start = end + 1;
    }
    return requests;
}

struct CodePageCase {
    const char* name;
    const char* codePage;  // the printer's switch Sw4, as the emulator takes it
    std::vector<std::string> options;
    std::size_t requests;        // identification and deletion, or the deletion alone
    const char* passwordOnWire;  // "Пароль" as it goes out, in hex
};

class CodePageTest : public ServiceProgramTest,
                     public ::testing::WithParamInterface<CodePageCase> {};

// A Cyrillic password goes out in the code page the printer's switches ask for, as the window
// sends it after connecting; --pass-through 0 or 1 decides without asking.
TEST_P(CodePageTest, CyrillicGoesOutAsThePrinterReadsIt) {
    Control(std::string("codepage ") + GetParam().codePage);
    const auto trace = folder / "wire.trace";
    std::vector<std::string> arguments{"--trace-no-times", "--trace-file", trace.string()};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    arguments.insert(arguments.end(), {"PORT", "delete-articles", "Пароль"});
    const ServiceRun run = Run(arguments);
    EXPECT_EQ(run.status, 1) << run.output() << run.errors;  // the printer's password is 7419
    const std::vector<std::string> requests = Requests(ScratchFolder::Read(trace));
    ASSERT_EQ(requests.size(), GetParam().requests) << ScratchFolder::Read(trace);
    if (requests.size() == 2) {
        EXPECT_EQ(requests[0].rfind("->   90 ", 0), 0u) << requests[0];
    }
    EXPECT_NE(requests.back().find(std::string(" 44 41 2C ") + GetParam().passwordOnWire + " 05 "),
              std::string::npos)
        << requests.back();
}

INSTANTIATE_TEST_SUITE_P(
    Switches, CodePageTest,
    ::testing::Values(
        CodePageCase{"PrintersOwn", "printer", {}, 2, "8F A0 B0 AE AB BC"},
        CodePageCase{"Windows1251", "1251", {}, 2, "CF E0 F0 EE EB FC"},
        CodePageCase{
            "ForcedTranslation", "printer", {"--pass-through", "0"}, 1, "8F A0 B0 AE AB BC"},
        CodePageCase{"ForcedPassThrough", "printer", {"--pass-through=1"}, 1, "CF E0 F0 EE EB FC"}),
    [](const auto& info) { return std::string(info.param.name); });

// No answer to the identification: one wait, the operation not sent, a timeout.
TEST_F(ServiceProgramTest, AnUnansweredIdentificationEndsTheRunAsATimeout) {
    Control("silent 1");
    const auto trace = folder / "wire.trace";
    const auto start = std::chrono::steady_clock::now();
    const ServiceRun run =
        Run({"--json", "--trace-no-times", "--trace-file", trace.string(), "PORT", "drawer"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(9)) << "one wait";
    EXPECT_EQ(run.status, 2) << run.errors;
    EXPECT_EQ(Requests(ScratchFolder::Read(trace)).size(), 1u) << ScratchFolder::Read(trace);
    EXPECT_NE(run.errors.find("no valid answer to the identification"), std::string::npos)
        << run.errors;
    ASSERT_EQ(run.lines.size(), 1u) << run.output();
    EXPECT_EQ(run.lines[0].rfind("{\"operation\":\"drawer\",\"outcome\":\"no-answer\","
                                 "\"exitStatus\":2,\"messages\":[],\"exchanges\":[{\"command\":90,",
                                 0),
              0u)
        << run.lines[0];
}

// A refused argument sends nothing, not even the identification, and is exit 3 even where no
// port could be opened; the window's own message says why.
struct JudgedCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> lines;  // standard output
    const char* error;               // standard error holds it
};

class JudgedBeforeThePortTest : public ServiceProgramTest,
                                public ::testing::WithParamInterface<JudgedCase> {};

TEST_P(JudgedBeforeThePortTest, RefusesWithStatus3AndSendsNothing) {
    for (const char* port : {"/dev/kestrel-no-such-port", "PORT"}) {
        const auto trace = folder / "wire.trace";
        std::vector<std::string> arguments{"--trace-file", trace.string(), port};
        arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
        const ServiceRun run = Run(arguments);
        EXPECT_EQ(run.status, 3) << port << "\n" << run.output() << run.errors;
        EXPECT_EQ(run.lines, GetParam().lines) << port;
        EXPECT_NE(run.errors.find(GetParam().error), std::string::npos) << run.errors;
        EXPECT_TRUE(Requests(ScratchFolder::Read(trace)).empty()) << ScratchFolder::Read(trace);
    }
}

const char* const kBadPulse[] = {"Некорректная длина импульса ", "   исправьте!!!"};

INSTANTIATE_TEST_SUITE_P(
    Arguments, JudgedBeforeThePortTest,
    ::testing::Values(
        JudgedCase{"PulseNotANumber", {"drawer", "abc"}, {kBadPulse[0], kBadPulse[1]}, ""},
        JudgedCase{"PulseTooLong", {"drawer", "151"}, {kBadPulse[0], kBadPulse[1]}, ""},
        JudgedCase{"AmountNotPositive",
                   {"cash-in", "0"},
                   {"Некорректная сумма для вноса/выноса", "   исправьте!!!"},
                   ""},
        JudgedCase{"AmountWithThreeDecimals",
                   {"cash-in", "0.001"},
                   {"Сумма «0.001» не может быть передана как есть: больше двух знаков после "
                    "запятой"},
                   ""},
        JudgedCase{"AmountBeyondWhatADoubleHolds",
                   {"cash-out", "99999999999999999999999"},
                   {"Сумма «99999999999999999999999» не может быть передана как есть: в ней "
                    "больше цифр, чем передаётся точно"},
                   ""},
        JudgedCase{"RecordNumberNegative",
                   {"periodic", "short", "number", "-1", "5"},
                   {"Номер записи «-1» вне пределов 0 - 9999"},
                   ""},
        JudgedCase{"RecordNumberTooLarge",
                   {"periodic", "full", "number", "1", "10000"},
                   {"Номер записи «10000» вне пределов 0 - 9999"},
                   ""},
        JudgedCase{"TaxRateNotANumber",
                   {"taxes", "set", "1111", "20.00", "1.2.3", "0.00", "0.00"},
                   {"Ставка налога группы Б «1.2.3» не является числом. Ошибка!"},
                   ""},
        JudgedCase{"EmojiInThePassword",
                   {"delete-articles", "7419😀"},
                   {},
                   "Поле «Пароль» содержит символ 😀 (U+1F600), которого нет в кодировке "
                   "Windows-1251"},
        JudgedCase{"EmojiInAPasswordOption",
                   {"--reports-password", "7419😀", "report", "x"},
                   {},
                   "😀 (U+1F600)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The operations of the pages "Пароли" and "Кассиры": the operator numbers the pages offer, the
// administrator's password that has no default, the words, and texts the printer cannot take.
INSTANTIATE_TEST_SUITE_P(
    OperatorArguments, JudgedBeforeThePortTest,
    ::testing::Values(
        JudgedCase{"ResetWithoutTheAdministratorPassword",
                   {"reset-password", "3"},
                   {},
                   "reset-password needs --admin-password P"},
        JudgedCase{"AdministratorPasswordWithoutValue",
                   {"reset-password", "3", "--admin-password"},
                   {},
                   "--admin-password needs a value"},
        JudgedCase{"CashierZero",
                   {"cashier-name", "0", "Петро"},
                   {},
                   "the cashier's number is 1 to 13, not 0"},
        JudgedCase{"Cashier14",
                   {"cashier-name", "14", "Петро"},
                   {},
                   "the cashier's number is 1 to 13, not 14"},
        JudgedCase{"Operator16",
                   {"operator-password", "16", "7419", "1"},
                   {},
                   "the operator's number is 1 to 15, not 16"},
        JudgedCase{"Reset15",
                   {"reset-password", "15", "--admin-password", "0000"},
                   {},
                   "the operator's number is 1 to 14, not 15"},
        JudgedCase{
            "CashierNotANumber", {"reset-password", "x", "--admin-password", "0000"}, {}, "not x"},
        JudgedCase{"UnknownOption",
                   {"cashier-name", "3", "Кот", "--pasword", "1"},
                   {},
                   "unknown option --pasword"},
        JudgedCase{"PasswordGivenTwice",
                   {"cashier-name", "3", "Кот", "--password", "1", "--password=2"},
                   {},
                   "--password is given twice"},
        JudgedCase{"CashiersTakeNoArgument", {"cashiers", "1"}, {}, "unexpected argument 1"},
        JudgedCase{"CommaInTheOldPassword",
                   {"operator-password", "1", "74,19", "1111"},
                   {"Поле «Старый пароль» не может содержать запятую: она разделяет поля "
                    "команды"},
                   ""},
        JudgedCase{"CommaInTheRowsPassword",
                   {"cashier-name", "2", "Петров", "--password", "7419,Вор"},
                   {"Поле «Пароль кассира 2» не может содержать запятую: она разделяет поля "
                    "команды"},
                   ""},
        JudgedCase{"CommaInTheAdministratorPassword",
                   {"reset-password", "2", "--admin-password", "00,00"},
                   {"Поле «Пароль Администратора» не может содержать запятую: она разделяет "
                    "поля команды"},
                   ""},
        JudgedCase{"NameWithoutA1251Form",
                   {"cashier-name", "3", "Кот 😀"},
                   {"Поле «Имя кассира 3» содержит символ 😀 (U+1F600), которого нет в "
                    "кодировке Windows-1251"},
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The Z report printed, then the deletion after it was refused unsent: something went out, so
// this is a failed command (1), not a refusal that sent nothing (3).
TEST_F(ServiceProgramTest, ARefusalAfterSomethingWasSentIsAFailure) {
    const ServiceRun run = Run({"--json", "--programming-password", std::string(190, '7'), "PORT",
                                "report", "z", "--delete-articles"});
    EXPECT_EQ(run.status, 1) << run.output() << run.errors;
    ASSERT_EQ(run.lines.size(), 1u) << run.output();
    EXPECT_NE(run.lines[0].find("\"outcome\":\"printer-error\",\"exitStatus\":1,\"messages\":[{"
                                "\"text\":\"Отчет - успешно\""),
              std::string::npos)
        << run.lines[0];
    EXPECT_NE(run.lines[0].find("не отправлена на регистратор"), std::string::npos) << run.lines[0];
}

// Closing a receipt is two requests (33, then 56): a close whose first request got only NAKs is a
// line error (2) even though the second was answered, not a printer error judged by the last.
TEST_F(ServiceProgramTest, ACloseIsJudgedByBothItsRequests) {
    Control("nak-command 33");
    const ServiceRun run = Run({"PORT", "zero-receipt"});
    EXPECT_EQ(run.status, 2) << run.output() << run.errors;
}

// The status request before the void only tells what is open: its error flags do not count.
TEST_F(ServiceProgramTest, TheVoidsStatusRequestDoesNotCount) {
    Control("ram-reset");  // every answer now says the clock is not set
    const ServiceRun run = Run({"PORT", "void"});
    EXPECT_EQ(run.lines, (std::vector<std::string>{"Дата и время неверны", "Нет открытых чеков"}));
    EXPECT_EQ(run.status, 0) << run.errors;
}

// The port goes away in the middle: the JSON says so with the status the process exits with,
// and lists what was exchanged until then.
TEST_F(ServiceProgramTest, JsonOfALostPortSaysPortLost) {
    Control("slow 1500");
    auto running = std::async(std::launch::async, [this] {
        return Run({"--json", "--pass-through", "1", "PORT", "drawer"});
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Control("hangup");
    const ServiceRun run = running.get();
    EXPECT_EQ(run.status, 4) << run.output();
    ASSERT_EQ(run.lines.size(), 1u) << run.output();
    EXPECT_EQ(run.lines[0].rfind("{\"operation\":\"drawer\",\"outcome\":\"port-lost\","
                                 "\"exitStatus\":4,",
                                 0),
              0u)
        << run.lines[0];
    EXPECT_NE(run.lines[0].find("\"exchanges\":[{\"command\":106,"), std::string::npos)
        << run.lines[0];
}

}  // namespace
