// kestrel-service's operations of the pages "Пароли" and "Кассиры" against kestrel-emu, as two
// separate programs.

#include "ServiceProgramFixture.h"

namespace {

using Lines = std::vector<std::string>;

// The text expected from cashiers on a freshly started emulator: the success line, then one line
// per cashier 1 to 13 with its default name "Оператор N".
Lines CashierLines() {
    Lines lines{"Успешно!"};
    for (int n = 1; n <= 13; ++n)
        lines.push_back("Кассир " + std::to_string(n) + ": Оператор " + std::to_string(n));
    return lines;
}

// Failure lines the engine adds after the printer's own message, or shows alone when the answer
// lacks the name.
const char* const kReadFailed = "Ошибка чтения информации об операторе!";
const char* const kWriteFailed = "Ошибка записи информации об операторе!";

// Each case gives the arguments, a control line for the emulator (empty for none), the expected
// output lines and the exit status. The long password makes "1,7419," (7 bytes) plus 200 bytes,
// 207 in all, which is over the 189 limit, so it is refused unsent. reset-password accepts the
// number before or after --admin-password.
INSTANTIATE_TEST_SUITE_P(
    Operators, ServiceOperationTest,
    ::testing::Values(
        OperationCase{"Cashiers", {"PORT", "cashiers"}, "", CashierLines(), 0},
        OperationCase{"CashiersUnanswered",
                      {"PORT", "--pass-through", "1", "cashiers"},  // no identification
                      "nak-command 112",
                      {"Ошибка приема команды", kReadFailed},
                      2},
        OperationCase{"CashiersAnswerWithoutTheName",
                      {"PORT", "cashiers"},
                      "answer 112 1,0,0",
                      {kReadFailed},
                      1},
        OperationCase{
            "CashierName", {"PORT", "cashier-name", "2", "Петренко"}, "", {"Успешно!"}, 0},
        OperationCase{"CashierNameWithTheRowsPassword",
                      {"PORT", "cashier-name", "--password=1111", "2", "Петренко"},
                      "",
                      {"Команда не разрешена", kWriteFailed},
                      1},
        OperationCase{"OperatorPassword",
                      {"PORT", "operator-password", "3", "7419", "1234"},
                      "",
                      {"Новый пароль установлен!"},
                      0},
        OperationCase{"OperatorPasswordWrongOld",
                      {"PORT", "operator-password", "3", "0000", "1234"},
                      "",
                      {"Команда не разрешена", "Ошибка установки нового пароля кассира"},
                      1},
        OperationCase{"OperatorPasswordTooLongToSend",
                      {"PORT", "--pass-through", "1", "operator-password", "1", "7419",
                       std::string(200, '5')},
                      "",
                      {"Команда «Задать пароль оператора» не отправлена на регистратор: данные "
                       "длиннее 189 байт (207)",
                       "Ошибка установки нового пароля кассира"},
                      3},
        OperationCase{"ResetPassword",
                      {"PORT", "reset-password", "13", "--admin-password", "0000"},
                      "",
                      {"Пароль обнулен, новое значение пароля - 7419"},
                      0},
        OperationCase{"ResetPasswordWrongAdministrator",
                      {"PORT", "reset-password", "--admin-password", "1234", "1"},
                      "",
                      {"Команда не разрешена", "Ошибка обнуления пароля кассира"},
                      1}),
    [](const auto& info) { return std::string(info.param.name); });

// A name with commas is written as one and read back whole, in the JSON as in the text.
TEST_F(ServiceProgramTest, AWrittenNameReadsBackWhole) {
    // The commas stay inside the name, and the reading returns it whole.
    const ServiceRun written = Run({"PORT", "cashier-name", "5", "Іваненко, ст."});
    ASSERT_EQ(written.lines, Lines{"Успешно!"}) << written.errors;
    const ServiceRun text = Run({"PORT", "cashiers"});
    // 14 lines: the success line, then 13 cashiers, so index 5 is cashier 5.
    ASSERT_EQ(text.lines.size(), 14u) << text.output();
    EXPECT_EQ(text.lines[5], "Кассир 5: Іваненко, ст.");
    // With --json the whole result is one line, holding a values object with the cashier list and
    // the outcome.
    const ServiceRun json = Run({"--json", "PORT", "cashiers"});
    ASSERT_EQ(json.lines.size(), 1u) << json.output();
    EXPECT_NE(json.lines[0].find("\"values\":{\"cashiers\":[{\"number\":1,\"name\":\"Оператор "
                                 "1\"},"),
              std::string::npos)
        << json.lines[0];
    EXPECT_NE(json.lines[0].find("{\"number\":5,\"name\":\"Іваненко, ст.\"}"), std::string::npos)
        << json.lines[0];
    EXPECT_NE(json.lines[0].find("\"outcome\":\"success\""), std::string::npos);
}

// A changed password authorises the next name; a reset brings back 7419.
TEST_F(ServiceProgramTest, APasswordChangedThenResetAuthorisesTheNames) {
    // After the change, naming cashier 7 without a password fails with status 1 and succeeds with
    // --password 2468; after the reset, the default password works again.
    ASSERT_EQ(Run({"PORT", "operator-password", "7", "7419", "2468"}).status, 0);
    EXPECT_EQ(Run({"PORT", "cashier-name", "7", "Ні"}).status, 1);
    EXPECT_EQ(Run({"PORT", "cashier-name", "7", "Так", "--password", "2468"}).status, 0);
    ASSERT_EQ(Run({"PORT", "reset-password", "7", "--admin-password", "0000"}).status, 0);
    EXPECT_EQ(Run({"PORT", "cashier-name", "7", "Знову"}).status, 0);
}

TEST_F(ServiceProgramTest, HelpListsTheOperatorOperations) {
    const ServiceRun run = Run({"--help"});
    // Each operation must appear as its own line, with a two-space indent and its arguments.
    for (const char* operation :
         {"  cashiers\n", "  cashier-name N NAME [--password P]\n",
          "  operator-password N OLD NEW\n", "  reset-password N --admin-password P\n"})
        EXPECT_NE(run.output().find(operation), std::string::npos) << operation;
}

}  // namespace
