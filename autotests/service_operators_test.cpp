// The operator password and cashier name engines against the virtual printer on a
// pseudo-terminal: what goes on the line, what is shown, how each ends.

#include <functional>

#include "CashierNames.h"
#include "ControlChannel.h"
#include "EmulatorFixture.h"
#include "MessageRecorder.h"
#include "OperatorPasswords.h"
#include "Results.h"
#include "Windows1251.h"

namespace {

using Texts = std::vector<std::string>;

// A place with no window: every message through the message seam (where the recorder takes it,
// in order with the result routine's), each event point counted.
class CountingHost : public WindowlessHost {
  public:
    // Forwards to ShowMessage instead of keeping the text, so the recorder sees these messages
    // interleaved with those of the result routine.
    void show(const std::string& text, MessageKind kind) override { ShowMessage(text, kind); }
    // Counted so a test can tell how many times events were let through around a command.
    void pumpEvents() override { ++pumps; }
    int pumps = 0;
};

// The names shown, as "number name".
class ShownNames : public CashierGridControls {
  public:
    void showName(int number, const std::string& name) override {
        shown.push_back(std::to_string(number) + " " + name);
    }
    Texts shown;
};

// The printer takes Windows-1251 as it is (switch Sw4 off): what the engine sends is what it
// receives.
class OperatorsEngineTest : public EmulatorFixture {
  protected:
    OperatorsEngineTest() : EmulatorFixture(true) {}

    void SetUp() override {
        EmulatorFixture::SetUp();
        // Resets the shared result state, so an error count left by an earlier test does not reach
        // this one.
        MainWindowResults() = ResultState{};
    }

    // The data of every request the printer received, as "command data".
    Texts sent() {
        Texts requests;
        // Requests come from the emulator's journal; their data is converted to UTF-8 for
        // comparison.
        for (const auto& entry : printer.journal())
            requests.push_back(std::to_string(entry.command) + " " + Windows1251ToUtf8(entry.data));
        return requests;
    }
    void control(const std::string& line) {
        // An empty line means no preparation. Any other line must be accepted by the emulator with
        // "ok", or the test stops.
        if (line.empty()) return;
        ASSERT_EQ(emulator::RunControlCommand(printer, line), "ok") << line;
    }

    MessageRecorder recorder;
    CountingHost host;
};

// One password operation: an optional emulator control line, the call itself, and the expected
// messages, outcome, requests and event pumps.
struct PasswordCase {
    const char* name;
    std::string control;  // for the printer first, when given
    std::function<Outcome(Host& host)> run;
    Texts messages;
    Outcome outcome;
    Texts sent;
    int pumps = 2;  // before and after the command; none around a refusal
};

class PasswordCommandTest : public OperatorsEngineTest,
                            public ::testing::WithParamInterface<PasswordCase> {};

// Events are let through before and after a command that goes out, never around a refusal.
TEST_P(PasswordCommandTest, SendsShowsAndEndsAsThePageDoes) {
    control(GetParam().control);
    EXPECT_EQ(GetParam().run(host), GetParam().outcome);
    EXPECT_EQ(recorder.messages, GetParam().messages);
    EXPECT_EQ(sent(), GetParam().sent);
    EXPECT_EQ(host.pumps, GetParam().pumps);
}

// Builds the call for a case. The lambda captures by value, so it keeps its own copies of the
// arguments until the test runs it.
std::function<Outcome(Host&)> Change(int number, std::string oldPassword, std::string newPassword) {
    return [=](Host& host) {
        return ChangeOperatorPassword(host, {number, oldPassword, newPassword});
    };
}

std::function<Outcome(Host&)> Reset(int number, std::string administrator) {
    return [=](Host& host) { return ResetOperatorPasswordTo7419(host, {number, administrator}); };
}

const char* const kSetFailed = "Ошибка установки нового пароля кассира";
const char* const kResetFailed = "Ошибка обнуления пароля кассира";

// Only the field-check refusals (a comma, or a character with no Windows-1251 form) set pumps to
// 0. The two cases the library refuses keep the default of two pumps while sending nothing. The
// long password gives "1,7419," (7 bytes) plus 200 bytes, 207, over the 189 limit; operator 16 is
// outside 1 to 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordCommandTest,
    ::testing::Values(
        PasswordCase{"ChangeDone",
                     "",
                     Change(2, "7419", "1111"),
                     {"Новый пароль установлен!"},
                     Outcome::Done,
                     {"101 2,7419,1111"}},
        PasswordCase{"ChangeWithAWrongOldPassword",
                     "",
                     Change(2, "0000", "1111"),
                     {"Команда не разрешена", kSetFailed},
                     Outcome::PrinterError,
                     {"101 2,0000,1111"}},
        PasswordCase{"ChangeUnanswered",
                     "nak-command 101",
                     Change(1, "7419", "1"),
                     {"Ошибка приема команды", kSetFailed},
                     Outcome::NoAnswer,
                     {"101 1,7419,1"}},
        PasswordCase{"ChangeWithACommaInTheOldPassword",
                     "",
                     Change(2, "7419,1", "1111"),
                     {"Поле «Старый пароль» не может содержать запятую: она разделяет поля "
                      "команды"},
                     Outcome::Refused,
                     {},
                     0},
        PasswordCase{"ChangeWithACommaInTheNewPassword",
                     "",
                     Change(2, "7419", "1,1"),
                     {"Поле «Новый пароль» не может содержать запятую: она разделяет поля "
                      "команды"},
                     Outcome::Refused,
                     {},
                     0},
        PasswordCase{"ChangeToAPasswordWithoutA1251Form",
                     "",
                     Change(2, "7419", "пароль😀"),
                     {"Поле «Новый пароль» содержит символ 😀 (U+1F600), которого нет в "
                      "кодировке Windows-1251"},
                     Outcome::Refused,
                     {},
                     0},
        PasswordCase{"ChangeTooLongForTheLibrary",
                     "",
                     Change(1, "7419", std::string(200, '5')),
                     {"Команда «Задать пароль оператора» не отправлена на регистратор: данные "
                      "длиннее 189 байт (207)",
                      kSetFailed},
                     Outcome::Refused,
                     {}},
        PasswordCase{"ResetDone",
                     "",
                     Reset(3, "0000"),
                     {"Пароль обнулен, новое значение пароля - 7419"},
                     Outcome::Done,
                     {"119 3,0000"}},
        PasswordCase{"ResetWithAWrongAdministratorPassword",
                     "",
                     Reset(3, "1234"),
                     {"Команда не разрешена", kResetFailed},
                     Outcome::PrinterError,
                     {"119 3,1234"}},
        PasswordCase{"ResetWithACommaInTheAdministratorPassword",
                     "",
                     Reset(3, "00,00"),
                     {"Поле «Пароль Администратора» не может содержать запятую: она разделяет "
                      "поля команды"},
                     Outcome::Refused,
                     {},
                     0},
        PasswordCase{"ResetOfAnOperatorTheLibraryRefuses",
                     "",
                     Reset(16, "0000"),
                     {"Команда «Обнулить операторские пароли» не отправлена на регистратор: "
                      "номер оператора 16 вне пределов от 1 до 15",
                      kResetFailed},
                     Outcome::Refused,
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OperatorsEngineTest, AChangedPasswordIsThePrintersAndAResetGivesBack7419) {
    // Reads the stored password of operator 5 through withPrinter, so each check sees the
    // emulator's state as it is after the call.
    const auto password = [this] {
        std::string now;
        printer.withPrinter(
            [&](emulator::VirtualPrinter& p) { now = p.state().operators[5].password; });
        return now;
    };
    ASSERT_EQ(ChangeOperatorPassword(host, {5, "7419", "2468"}), Outcome::Done);
    EXPECT_EQ(password(), "2468");
    ASSERT_EQ(ResetOperatorPasswordTo7419(host, {5, "0000"}), Outcome::Done);
    EXPECT_EQ(password(), "7419");
}

// Every name in order, a name with commas whole; an error count left by an earlier operation
// is not the first row's.
TEST_F(OperatorsEngineTest, ReadingShowsEveryNameInOrder) {
    printer.withPrinter([](emulator::VirtualPrinter& p) {
        // The name is stored in Windows-1251, as the printer holds it; its commas must not split
        // the name when it is read.
        p.state().operators[2].name = Utf8ToWindows1251("Петренко, Іван, ст.");
    });
    // Set before the reading starts; the reading must still end Done with a single success
    // message.
    MainWindowResults().ErrorCount = 3;
    ShownNames names;
    EXPECT_EQ(ReadCashierNames(host, names), Outcome::Done);
    EXPECT_EQ(recorder.messages, Texts{"Успешно!"});
    ASSERT_EQ(names.shown.size(), 13u);
    EXPECT_EQ(names.shown[0], "1 Оператор 1");
    EXPECT_EQ(names.shown[1], "2 Петренко, Іван, ст.");
    EXPECT_EQ(names.shown[12], "13 Оператор 13");
    // One request 112 per cashier, from 1 to 13.
    EXPECT_EQ(sent().front(), "112 1");
    EXPECT_EQ(sent().back(), "112 13");
}

struct ReadFailureCase {
    const char* name;
    std::string control;
    Texts messages;
    Outcome outcome;
};

class ReadFailureTest : public OperatorsEngineTest,
                        public ::testing::WithParamInterface<ReadFailureCase> {};

// The first row fails: nothing is shown and nothing more is asked.
TEST_P(ReadFailureTest, EndsAtTheFirstRow) {
    control(GetParam().control);
    ShownNames names;
    EXPECT_EQ(ReadCashierNames(host, names), GetParam().outcome);
    EXPECT_EQ(recorder.messages, GetParam().messages);
    EXPECT_TRUE(names.shown.empty());
    // Only the first request went out.
    EXPECT_EQ(sent(), Texts{"112 1"});
}

const char* const kReadFailed = "Ошибка чтения информации об операторе!";

// nak-command leaves 112 unanswered, and "status set 0 02" forces an invalid-command status. The
// last two answers lack the name, one with fields and one empty; they give only the engine's read
// failure, because the printer itself reported no error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFailureTest,
    ::testing::Values(ReadFailureCase{"Unanswered",
                                      "nak-command 112",
                                      {"Ошибка приема команды", kReadFailed},
                                      Outcome::NoAnswer},
                      ReadFailureCase{"PrinterError",
                                      "status set 0 02",
                                      {"Неверная команда", kReadFailed},
                                      Outcome::PrinterError},
                      ReadFailureCase{"AnswerWithoutTheName",
                                      "answer 112 1,0,0,0.00,0.00,0.00",
                                      {kReadFailed},
                                      Outcome::PrinterError},
                      ReadFailureCase{
                          "EmptyAnswer", "answer 112 empty", {kReadFailed}, Outcome::PrinterError}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row holds the cashier number, its password and the name to write.
struct WriteCase {
    const char* name;
    std::vector<CashierRow> rows;
    Texts messages;
    Outcome outcome;
    Texts sent;
};

class WriteNamesTest : public OperatorsEngineTest,
                       public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteNamesTest, WritesInOrderUntilTheFirstFailure) {
    EXPECT_EQ(WriteCashierNames(host, GetParam().rows), GetParam().outcome);
    EXPECT_EQ(recorder.messages, GetParam().messages);
    EXPECT_EQ(sent(), GetParam().sent);
}

const char* const kWriteFailed = "Ошибка записи информации об операторе!";

// Rows go out in order as "102 number,password,name". At a refused password the remaining rows are
// not sent, so row 5 never goes out. A comma in a password, or a name with no Windows-1251 form,
// refuses before any row is sent, the valid first row included. With no rows the operation reports
// success without a request.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteNamesTest,
    ::testing::Values(WriteCase{"EveryRow",
                                {{1, "7419", "Коваль"}, {4, "7419", "Іванов, Іван, ст."}},
                                {"Успешно!"},
                                Outcome::Done,
                                {"102 1,7419,Коваль", "102 4,7419,Іванов, Іван, ст."}},
                      WriteCase{"NoRows", {}, {"Успешно!"}, Outcome::Done, {}},
                      WriteCase{"StopsAtAWrongPassword",
                                {{1, "7419", "А"}, {3, "0000", "Б"}, {5, "7419", "В"}},
                                {"Команда не разрешена", kWriteFailed},
                                Outcome::PrinterError,
                                {"102 1,7419,А", "102 3,0000,Б"}},
                      WriteCase{
                          "ACommaInAPasswordSendsNoRow",
                          {{1, "7419", "А"}, {2, "7419,Вор", "Петров"}},
                          {"Поле «Пароль кассира 2» не может содержать запятую: она разделяет поля "
                           "команды"},
                          Outcome::Refused,
                          {}},
                      WriteCase{"ANameWithoutA1251FormSendsNoRow",
                                {{1, "7419", "А"}, {3, "7419", "Кот 😀"}},
                                {"Поле «Имя кассира 3» содержит символ 😀 (U+1F600), которого нет в "
                                 "кодировке Windows-1251"},
                                Outcome::Refused,
                                {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
