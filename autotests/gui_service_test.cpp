// Pages "Денежный ящик, внос-вынос, обнуление артикулов" and "Дополнительные функции" as real
// widgets against the virtual printer, clicked by object name.

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "GuiFixture.h"
#include "Windows1251.h"
#include "ui_PasswordsPage.h"

namespace {

using Messages = std::vector<std::string>;

// One journal request as its command code and its data, converted from Windows-1251 to UTF-8 so
// expectations can be plain string literals. The defaulted == lets whole vectors be compared.
struct Sent {
    int command;
    std::string data;
    bool operator==(const Sent&) const = default;
};

// gtest calls this to print Sent values in failure output, as the code followed by the quoted
// data.
void PrintTo(const Sent& sent, std::ostream* out) {
    *out << sent.command << " \"" << sent.data << "\"";
}

class ReportAndCashPagesTest : public GuiFixture {
  protected:
    // Every test in this fixture begins connected, through connectAndStartClean after the base
    // setup.
    void SetUp() override {
        GuiFixture::SetUp();
        connectAndStartClean();
    }

    QWidget* page5() { return ui().TabSheet5; }
    QWidget* page3() { return ui().TabSheet3; }
    // Finds a widget of type T by object name on TabSheet5.
    template <typename T>
    T* on5(const char* name) {
        return find<T>(page5(), name);
    }
    // Rebuilds the list from every entry the printer journal holds, in journal order, on each
    // call.
    std::vector<Sent> sent() {
        std::vector<Sent> requests;
        for (const auto& entry : printer.journal())
            requests.push_back({entry.command, Windows1251ToUtf8(entry.data)});
        return requests;
    }
};

// The report list starts at index 0. The password is read from Edit23 on TabSheet8 at the click,
// so "7419" goes out as "7419,S".
TEST_F(ReportAndCashPagesTest, AtStartTheSoldArticlesReportRunsWithoutTheDeletionBox) {
    EXPECT_EQ(on5<QComboBox>("ComboBox10")->currentIndex(), 0);
    EXPECT_TRUE(on5<QCheckBox>("CheckBox6")->isHidden());
    ui().TabSheet8->ui()->Edit23->setText(QStringLiteral("7419"));
    click(page5(), "Button14");
    EXPECT_EQ(sent(), (std::vector<Sent>{{111, "7419,S"}}));
    EXPECT_EQ(recorder.messages, Messages{"Отчет - успешно"});
    EXPECT_EQ(form1().BusyCode, 0);
}

// Index 4 shows CheckBox6 and index 3 hides it, but hiding leaves it checked. The click at index 3
// then sends the report with Edit22's password and a second request, 107 "DA,7419". Afterwards the
// box is unchecked.
TEST_F(ReportAndCashPagesTest, TheDeletionBoxHiddenByTheXReportStaysCheckedAndIsObeyed) {
    auto* reports = on5<QComboBox>("ComboBox10");
    auto* deletion = on5<QCheckBox>("CheckBox6");
    reports->setCurrentIndex(4);
    EXPECT_FALSE(deletion->isHidden());
    deletion->setChecked(true);
    reports->setCurrentIndex(3);
    EXPECT_TRUE(deletion->isHidden());
    EXPECT_TRUE(deletion->isChecked());
    ui().TabSheet8->ui()->Edit22->setText(QStringLiteral("7419"));
    click(page5(), "Button14");
    EXPECT_EQ(sent(), (std::vector<Sent>{{69, "7419,2"}, {107, "DA,7419"}}));
    EXPECT_FALSE(deletion->isChecked());
    EXPECT_EQ(form1().BusyCode, 0);
}

// The password typed just before the click is the one sent. The printer refuses "1111", giving two
// messages and no success.
TEST_F(ReportAndCashPagesTest, ThePasswordsAreReadFromThePasswordsPageAtTheCall) {
    on5<QComboBox>("ComboBox10")->setCurrentIndex(4);
    ui().TabSheet8->ui()->Edit23->setText(QStringLiteral("1111"));
    click(page5(), "Button14");
    EXPECT_EQ(sent(), (std::vector<Sent>{{69, "1111,0"}}));
    EXPECT_EQ(recorder.messages, (Messages{"Команда не разрешена", "Ошибка отчета"}));
}

// Button24 stays disabled until one of the RadioGroup3 buttons is chosen. At the start all number
// and date boxes are hidden, and the short report type is selected.
TEST_F(ReportAndCashPagesTest, ThePeriodicReportWaitsForItsTypeAndShowsItsBoxes) {
    auto* run = on5<QPushButton>("Button24");
    EXPECT_FALSE(run->isEnabled());
    auto* byNumber = on5<QRadioButton>("RadioGroup3Number");
    auto* byDate = on5<QRadioButton>("RadioGroup3Date");
    EXPECT_FALSE(byNumber->isChecked());
    EXPECT_FALSE(byDate->isChecked());
    EXPECT_TRUE(on5<QRadioButton>("RadioGroup4Short")->isChecked());
    for (const char* name :
         {"Label40", "Label41", "Edit25", "Edit26", "Label38", "Label39", "DateEdit1", "DateEdit2"})
        EXPECT_TRUE(on5<QWidget>(name)->isHidden()) << name;

    // By number: Edit26 "12" goes out as "0012", with both numbers padded to four digits.
    byNumber->click();
    EXPECT_TRUE(run->isEnabled());
    EXPECT_FALSE(on5<QLineEdit>("Edit25")->isHidden());
    EXPECT_TRUE(on5<QLineEdit>("Edit26")->isEnabled());
    EXPECT_TRUE(on5<QDateEdit>("DateEdit1")->isHidden());
    on5<QLineEdit>("Edit26")->setText(QStringLiteral("12"));
    click(page5(), "Button24");

    // By date: the number boxes become hidden and disabled. The first click, with no dates picked,
    // sends nothing and gives the Warning checked below as kinds[1]. Dates go out as ddMMyy.
    byDate->click();
    EXPECT_TRUE(on5<QLineEdit>("Edit25")->isHidden());
    EXPECT_FALSE(on5<QLineEdit>("Edit25")->isEnabled());
    EXPECT_TRUE(on5<QDateEdit>("DateEdit2")->isEnabled());
    click(page5(), "Button24");  // no dates picked yet: nothing sent
    on5<QRadioButton>("RadioGroup4Full")->click();
    on5<QDateEdit>("DateEdit1")->setDate(QDate(2014, 2, 1));
    on5<QDateEdit>("DateEdit2")->setDate(QDate(2014, 2, 28));
    click(page5(), "Button24");

    EXPECT_EQ(sent(), (std::vector<Sent>{{95, "7419,0001,0012"}, {94, "7419,010214,280214"}}));
    ASSERT_EQ(recorder.messages.size(), 3u);
    EXPECT_EQ(recorder.messages[0], "Сокращенный отчет выполнен!");
    EXPECT_EQ(recorder.kinds[1], MessageKind::Warning);
    EXPECT_EQ(recorder.messages[2], "Полный отчет выполнен!");
}

// A number box holding "1x" is refused before sending, and the message quotes the text.
TEST_F(ReportAndCashPagesTest, ANumberBoxThatHoldsNoNumberSendsNothing) {
    on5<QRadioButton>("RadioGroup3Number")->click();
    on5<QLineEdit>("Edit25")->setText(QStringLiteral("1x"));
    click(page5(), "Button24");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(recorder.messages, Messages{"\"1x\" не является целым числом"});
}

TEST_F(ReportAndCashPagesTest, TheDateBoxesTakeNoTypedInput) {
    on5<QRadioButton>("RadioGroup3Date")->click();
    auto* box = on5<QDateEdit>("DateEdit1");
    box->setFocus();
    // Each digit or dot is sent as a key press. The date stays at minimumDate, so typed keys
    // change nothing.
    for (const QChar c : QStringLiteral("01.02.14")) {
        QKeyEvent press(QEvent::KeyPress, c == '.' ? Qt::Key_Period : Qt::Key_0 + c.digitValue(),
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
    EXPECT_EQ(box->date(), box->minimumDate());
    EXPECT_EQ(box->displayFormat(), QStringLiteral("dd.MM.yy"));
    EXPECT_EQ(box->maximumDate(), QDate(2099, 12, 31));
}

// 1 January 2000 is a date like any other; "nothing picked" is none the calendar offers.
TEST_F(ReportAndCashPagesTest, TheFirstOfJanuary2000IsAUsableDate) {
    on5<QRadioButton>("RadioGroup3Date")->click();
    auto* first = on5<QDateEdit>("DateEdit1");
    auto* last = on5<QDateEdit>("DateEdit2");
    // Before a date is picked the box shows blank text. Once set, 2000-01-01 displays as
    // "01.01.00" and is sent as "010100".
    EXPECT_EQ(first->text().trimmed(), "");
    first->setDate(QDate(2000, 1, 1));
    last->setDate(QDate(2000, 1, 1));
    EXPECT_EQ(first->text(), "01.01.00");
    click(page5(), "Button24");
    EXPECT_EQ(sent(), (std::vector<Sent>{{79, "7419,010100,010100"}}));
    EXPECT_EQ(recorder.messages, Messages{"Сокращенный отчет выполнен!"});

    // The page must be current so the box is shown and F4 can open its calendar popup. The popup
    // window is closed at the end so it does not outlive the test.
    ui().PageControl1->setCurrentWidget(page5());
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(first, &f4);
    ASSERT_TRUE(first->calendarWidget()->isVisible());
    EXPECT_EQ(first->calendarWidget()->minimumDate(), QDate(2000, 1, 1));
    first->calendarWidget()->window()->close();
}

// Button13 is followed by Button15, which finds no receipt open. Only the last request is checked:
// 74 "X".
TEST_F(ReportAndCashPagesTest, ZeroReceiptThenVoidWithNothingOpen) {
    click(page5(), "Button13");
    click(page5(), "Button15");
    EXPECT_EQ(recorder.messages, (Messages{"Фискальный чек - успешно", "Нет открытых чеков"}));
    EXPECT_EQ(sent().back(), (Sent{74, "X"}));
    EXPECT_EQ(form1().BusyCode, 0);
}

// The Z-report on TabSheet11 reads Edit23 at each click: "1111" is refused, then "7419" succeeds.
TEST_F(ReportAndCashPagesTest, TheClockPageZReportUsesTheReportsPassword) {
    ui().TabSheet8->ui()->Edit23->setText(QStringLiteral("1111"));
    click(ui().TabSheet11, "Button35");
    ui().TabSheet8->ui()->Edit23->setText(QStringLiteral("7419"));
    click(ui().TabSheet11, "Button35");
    EXPECT_EQ(sent(), (std::vector<Sent>{{69, "1111,0"}, {69, "7419,0"}}));
    EXPECT_EQ(recorder.messages,
              (Messages{"Команда не разрешена", "Ошибка отчета", "Z-отчет - успешно"}));
}

// The defaults "20" in Edit9 and "7419" in Edit18 go out as typed. Amounts are sent with two
// decimals: "100" becomes "100.00", and "12.5" at index 1 becomes "-12.50".
TEST_F(ReportAndCashPagesTest, TheCashPageSendsWhatIsTyped) {
    ui().PageControl1->setCurrentWidget(page3());
    EXPECT_EQ(find<QLineEdit>(page3(), "Edit9")->text(), "20");
    EXPECT_EQ(find<QLineEdit>(page3(), "Edit18")->text(), "7419");
    click(page3(), "Button10");
    find<QLineEdit>(page3(), "Edit17")->setText(QStringLiteral("100"));
    click(page3(), "Button20");  // a cash-in: the page change put the box on it
    find<QComboBox>(page3(), "ComboBox6")->setCurrentIndex(1);
    find<QLineEdit>(page3(), "Edit17")->setText(QStringLiteral("12.5"));
    click(page3(), "Button20");
    click(page3(), "Button21");
    EXPECT_EQ(sent(),
              (std::vector<Sent>{{106, "20"}, {70, "100.00"}, {70, "-12.50"}, {107, "DA,7419"}}));
    EXPECT_EQ(recorder.messages,
              (Messages{"Открыть ящик - успешно", "Служебный внос/вынос - успешно",
                        "Служебный внос/вынос - успешно", "Удаление артикулов - успешно"}));
    EXPECT_EQ(form1().BusyCode, 0);
}

// ComboBox6 is editable and starts at index -1. Text that is not one of its items still leads to a
// positive amount, "5.00".
TEST_F(ReportAndCashPagesTest, TheCashBoxStartsWithNothingSelectedAndTypedTextIsACashIn) {
    auto* box = find<QComboBox>(page3(), "ComboBox6");
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_TRUE(box->isEditable());
    box->setEditText(QStringLiteral("вынос"));
    find<QLineEdit>(page3(), "Edit17")->setText(QStringLiteral("5"));
    click(page3(), "Button20");
    EXPECT_EQ(sent(), (std::vector<Sent>{{70, "5.00"}}));
}

// The amount box takes what the command line takes: an amount that would go out as another
// number is refused, naming it.
TEST_F(ReportAndCashPagesTest, AnAmountThatCannotGoOutAsTypedSendsNothing) {
    // One amount has too many decimals and the other too many digits. Both are refused without
    // sending, and each message names its amount.
    for (const char* amount : {"0.001", "99999999999999999999999"}) {
        find<QLineEdit>(page3(), "Edit17")->setText(QString::fromUtf8(amount));
        click(page3(), "Button20");
    }
    EXPECT_TRUE(sent().empty());
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].rfind("Сумма «0.001» не может быть передана как есть", 0), 0u)
        << recorder.messages[0];
    EXPECT_EQ(recorder.messages[1].rfind("Сумма «99999999999999999999999»", 0), 0u)
        << recorder.messages[1];
    EXPECT_EQ(form1().BusyCode, 0);
}

TEST_F(ReportAndCashPagesTest, ARefusedPulseSendsNothing) {
    // "4", "151" and an empty box all get the same message, and no request is sent.
    for (const char* pulse : {"4", "151", ""}) {
        find<QLineEdit>(page3(), "Edit9")->setText(QString::fromUtf8(pulse));
        click(page3(), "Button10");
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(recorder.messages, Messages(3, "Некорректная длина импульса \n   исправьте!!!"));
    EXPECT_EQ(form1().BusyCode, 0);
}

}  // namespace
