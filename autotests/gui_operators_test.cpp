// Pages "Пароли" and "Кассиры" against the virtual printer.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>

#include "GuiFixture.h"
#include "Results.h"
#include "Windows1251.h"
#include "ui_CashiersPage.h"
#include "ui_PasswordsPage.h"

namespace {

using Messages = std::vector<std::string>;

// Each test starts connected with an empty journal, so sent() sees only the commands the test
// itself causes.
class OperatorsTest : public GuiFixture {
  protected:
    void SetUp() override {
        GuiFixture::SetUp();
        connectToPrinter();
        printer.clearJournal();
    }

    Ui::PasswordsPage& passwords() { return *ui().TabSheet8->ui(); }
    QTableWidget* grid() { return ui().TabSheet12->ui()->StringGrid2; }

    // Reads the virtual printer's state inside withPrinter; the operators vector is indexed by
    // operator number, so password(2) is operator 2's.
    std::string password(int operatorNumber) {
        std::string result;
        printer.withPrinter([&](emulator::VirtualPrinter& p) {
            result = p.state().operators[static_cast<std::size_t>(operatorNumber)].password;
        });
        return result;
    }
    std::string name(int operatorNumber) {
        std::string result;
        printer.withPrinter([&](emulator::VirtualPrinter& p) {
            // Names are kept in Windows-1251 on the printer and decoded here to compare with UTF-8
            // literals.
            result = Windows1251ToUtf8(
                p.state().operators[static_cast<std::size_t>(operatorNumber)].name);
        });
        return result;
    }
    // The decoded data of every journal entry with this command, in the order sent; empty when
    // none went out.
    std::vector<std::string> sent(int command) {
        std::vector<std::string> data;
        for (const auto& entry : printer.journal())
            if (entry.command == command) data.push_back(Windows1251ToUtf8(entry.data));
        return data;
    }
};

// ComboBox7's index is one less than the operator number: index 1 sets operator 2, as password(2)
// confirms. Button22 is disabled until the index is set.
TEST_F(OperatorsTest, SettingAPassword) {
    EXPECT_FALSE(passwords().Button22->isEnabled());
    passwords().ComboBox7->setCurrentIndex(1);
    EXPECT_TRUE(passwords().Button22->isEnabled());
    passwords().Edit19->setText("7419");
    passwords().Edit20->setText("1111");
    passwords().Button22->click();
    EXPECT_EQ(recorder.messages, Messages{"Новый пароль установлен!"});
    EXPECT_EQ(password(2), "1111");

    recorder.messages.clear();
    // 7419 was just replaced by 1111, so the printer refuses the same request.
    passwords().Edit19->setText("7419");  // no longer the password
    passwords().Button22->click();
    EXPECT_EQ(recorder.messages,
              (Messages{"Команда не разрешена", "Ошибка установки нового пароля кассира"}));
}

TEST_F(OperatorsTest, APasswordTooLongToSendFailsWithoutSending) {
    passwords().ComboBox7->setCurrentIndex(0);
    passwords().Edit19->setText("7419");
    // 200 fives after "1,7419," for operator 1 make 207 bytes, over the 189 the message allows, so
    // nothing is sent.
    passwords().Edit20->setText(QString(200, '5'));
    passwords().Button22->click();
    EXPECT_EQ(recorder.messages,
              (Messages{"Команда «Задать пароль оператора» не отправлена на регистратор: данные "
                        "длиннее 189 байт (207)",
                        "Ошибка установки нового пароля кассира"}));
    // Both messages are warnings, and command 101 never reaches the journal, leaving the password
    // as it was.
    EXPECT_EQ(recorder.kinds, std::vector<MessageKind>(2, MessageKind::Warning));
    EXPECT_TRUE(sent(101).empty());
    EXPECT_EQ(password(1), "7419");
}

TEST_F(OperatorsTest, TheEmptyLastItemSendsOperator16) {
    // Index 15 is operator 16; its request goes out as "16,1,2" and the printer answers with a
    // syntax error.
    passwords().ComboBox7->setCurrentIndex(15);
    passwords().Edit19->setText("1");
    passwords().Edit20->setText("2");
    passwords().Button22->click();
    EXPECT_EQ(sent(101), std::vector<std::string>{"16,1,2"});
    EXPECT_EQ(recorder.messages,
              (Messages{"Синтаксическая ошибка", "Ошибка установки нового пароля кассира"}));
}

TEST_F(OperatorsTest, ResettingAPasswordWithTheAdministratorPassword) {
    // Operator 3 gets a password other than 7419, so the reset to 7419 is visible; ComboBox9 index
    // 2 is operator 3.
    changePrinter([](emulator::PrinterState& s) { s.operators[3].password = "5555"; });
    EXPECT_FALSE(passwords().Button23->isEnabled());
    passwords().ComboBox9->setCurrentIndex(2);
    passwords().Edit24->setText("0000");
    passwords().Button23->click();
    EXPECT_EQ(recorder.messages, Messages{"Пароль обнулен, новое значение пароля - 7419"});
    EXPECT_EQ(password(3), "7419");
}

// testCashier is ComboBox8's index plus one, 1 by default and 13 at index 12, and 0 once free text
// is typed.
TEST_F(OperatorsTest, TestCashierIsTheSelectedPositionOrNone) {
    EXPECT_EQ(ui().TabSheet8->testCashier(), 1);
    passwords().ComboBox8->setCurrentIndex(12);
    EXPECT_EQ(ui().TabSheet8->testCashier(), 13);
    passwords().ComboBox8->setEditText("Кассир Петров");
    EXPECT_EQ(ui().TabSheet8->testCashier(), 0);
    passwords().Edit21->setText("");
    EXPECT_EQ(ui().TabSheet8->cashierPassword(), "");
}

// Enter in the box takes the typed text as it is: no new item, no item selected.
TEST_F(OperatorsTest, FreeTextInTheCashierAndPortBoxesNeverBecomesAnItem) {
    QComboBox* cashier = passwords().ComboBox8;
    cashier->lineEdit()->setText("Кассир Петров");
    // The box keeps its 13 items; the typed name stays the current text without becoming an item,
    // and testCashier falls back to 0.
    emit cashier->lineEdit()->returnPressed();
    EXPECT_EQ(cashier->count(), 13);
    EXPECT_EQ(cashier->currentText(), "Кассир Петров");
    EXPECT_EQ(ui().TabSheet8->testCashier(), 0);

    QComboBox* port = ui().ComboBox1;
    // setEnabled(true) lets the line edit take the text here; the list must still keep its 50
    // items afterwards.
    port->setEnabled(true);
    port->lineEdit()->setText("/dev/ttyUSB7");
    emit port->lineEdit()->returnPressed();
    EXPECT_EQ(port->count(), 50);
    EXPECT_EQ(port->currentText(), "/dev/ttyUSB7");
}

TEST_F(OperatorsTest, TheAdministratorPasswordShowsAStarPerCharacterAndItsCaptionFits) {
    QLineEdit* box = passwords().Edit24;
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    // The star is asked of the box's own style, which decides the echo character.
    EXPECT_EQ(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box), '*');
    QLabel* caption = passwords().Label46;
    EXPECT_LE(caption->sizeHint().width(), caption->width()) << "\"Пароль Администратора:\" cut";
}

TEST_F(OperatorsTest, ReadingNamesFillsTheGridEvenAfterAnEarlierFailure) {
    changePrinter([](emulator::PrinterState& s) {
        s.operators[1].name = Utf8ToWindows1251("Іванова");
        s.operators[13].name = Utf8ToWindows1251("Петренко");
    });
    // An ErrorCount left at 3 from before must not make this read report failure.
    MainWindowResults().ErrorCount = 3;  // left over from an earlier operation
    ui().TabSheet12->ui()->Button34->click();
    EXPECT_EQ(recorder.messages, Messages{"Успешно!"});
    // Row n, column 2 of the grid holds operator n's name; the Ukrainian І is expected back as
    // Latin I, and an untouched operator shows "Оператор 2".
    EXPECT_EQ(grid()->item(1, 2)->text(), "Iванова") << "І comes back as Latin I";
    EXPECT_EQ(grid()->item(13, 2)->text(), "Петренко");
    EXPECT_EQ(grid()->item(2, 2)->text(), "Оператор 2");
}

TEST_F(OperatorsTest, ReadingStopsAtTheFirstFailingRow) {
    // The printer answers command 112 with a NAK, so the read stops after its first request.
    control("nak-command 112");
    ui().TabSheet12->ui()->Button34->click();
    EXPECT_EQ(recorder.messages,
              (Messages{"Ошибка приема команды", "Ошибка чтения информации об операторе!"}));
    EXPECT_EQ(sent(112).size(), 1u);
}

// An answer to command 112 without the name field is no reading: the row keeps its name, so a
// following "Записать" cannot send a blank name.
TEST_F(OperatorsTest, AnAnswerWithoutTheNameIsAReadFailure) {
    // Three answers that lack the name field, one of them empty; each time row 1 keeps the name
    // put there beforehand and only one 112 is sent.
    for (const char* answer : {"1,0,0,0.00,0.00,0.00", "1", "empty"}) {
        control(std::string("answer 112 ") + answer);
        grid()->item(1, 2)->setText("Коваль");
        recorder.messages.clear();
        ui().TabSheet12->ui()->Button34->click();
        EXPECT_EQ(recorder.messages, Messages{"Ошибка чтения информации об операторе!"}) << answer;
        EXPECT_EQ(grid()->item(1, 2)->text(), "Коваль") << answer;
    }
    EXPECT_EQ(sent(112).size(), 3u) << "each read stops at the first row";
}

TEST_F(OperatorsTest, WritingNamesSkipsRowsNotToBeWrittenAndStopsAtAFailure) {
    grid()->item(1, 2)->setText("Коваль");
    // Clicking column 3 of row 2 toggles it to "не выполнять", so operator 2 is left out of the
    // write.
    ui().TabSheet12->StringGrid2SelectCell(3, 2);
    EXPECT_EQ(grid()->item(2, 3)->text(), "не выполнять");
    grid()->item(5, 1)->setText("0000");  // a wrong password stops the loop here
    ui().TabSheet12->ui()->Button32->click();
    EXPECT_EQ(recorder.messages,
              (Messages{"Команда не разрешена", "Ошибка записи информации об операторе!"}));
    EXPECT_EQ(name(1), "Коваль");
    // Requests carry "operator,password,name"; row 2 is absent and nothing follows the refused row
    // 5.
    EXPECT_EQ(sent(102), (std::vector<std::string>{"1,7419,Коваль", "3,7419,Оператор 3",
                                                   "4,7419,Оператор 4", "5,0000,Оператор 5"}));
}

TEST_F(OperatorsTest, RowsAllSkippedGiveSuccessWithoutACommand) {
    // Every row from 1 to 13 is toggled off; the header row 0 keeps "Запись", and with nothing to
    // write no 102 is sent, yet the result is success.
    for (int row = 1; row <= 13; ++row) ui().TabSheet12->StringGrid2SelectCell(3, row);
    ui().TabSheet12->StringGrid2SelectCell(3, 0);  // the header does not toggle
    EXPECT_EQ(grid()->item(0, 3)->text(), "Запись");
    ui().TabSheet12->ui()->Button32->click();
    EXPECT_EQ(recorder.messages, Messages{"Успешно!"});
    EXPECT_TRUE(sent(102).empty());
}

// A comma in a password would shift the command's fields: "7419,Вор" with the name "Петров"
// must not rename the operator "Вор". Refused naming the field, nothing sent.
TEST_F(OperatorsTest, APasswordWithACommaIsRefusedAndNothingSent) {
    passwords().ComboBox7->setCurrentIndex(1);
    passwords().Edit19->setText("7419,1");
    passwords().Edit20->setText("1111");
    passwords().Button22->click();
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].find("«Старый пароль»"), std::string::npos);
    // After the first refusal, row 2 of the grid gets a password with a comma; the write is
    // refused too, naming that row's password field.
    grid()->item(2, 1)->setText("7419,Вор");
    grid()->item(2, 2)->setText("Петров");
    ui().TabSheet12->ui()->Button32->click();
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_NE(recorder.messages[1].find("«Пароль кассира 2»"), std::string::npos);
    // The journal is empty: neither request reached the printer, and operator 2 keeps its name.
    EXPECT_TRUE(printer.journal().empty());
    EXPECT_EQ(name(2), "Оператор 2");
}

TEST_F(OperatorsTest, ANameWithACharacterThePrinterLacksIsRefused) {
    // Windows-1251 has no code for the emoji; the whole write is refused before any row is sent.
    grid()->item(3, 2)->setText("Кот 😀");
    ui().TabSheet12->ui()->Button32->click();
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].find("«Имя кассира 3» содержит символ 😀"), std::string::npos)
        << recorder.messages[0];
    EXPECT_TRUE(printer.journal().empty()) << "not even the rows before it";
}

// A name may hold commas: written as typed and read back whole.
TEST_F(OperatorsTest, ANameWithCommasGoesAndComesBackWhole) {
    // Only row 4 is left to write, so the name with commas is the last field of the single
    // request.
    for (int row = 1; row <= 13; ++row)
        if (row != 4) ui().TabSheet12->StringGrid2SelectCell(3, row);
    grid()->item(4, 2)->setText("Иванов, Иван, ст.");
    ui().TabSheet12->ui()->Button32->click();
    EXPECT_EQ(name(4), "Иванов, Иван, ст.");
    // The cell is cleared before reading, so the full name seen afterwards comes from the
    // printer's reply.
    grid()->item(4, 2)->setText("");
    ui().TabSheet12->ui()->Button34->click();
    EXPECT_EQ(grid()->item(4, 2)->text(), "Иванов, Иван, ст.");
}

}  // namespace
