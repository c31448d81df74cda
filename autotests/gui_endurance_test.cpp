// Page "Тест РРО": a run through the window, stop, refusals, saving and clearing the log.

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <regex>

#include "ChildProcess.h"
#include "CommaLocale.h"
#include "GuiFixture.h"
#include "ScratchFolder.h"
#include "ui_EndurancePage.h"

namespace {

using Messages = std::vector<std::string>;

// The fixture connects to the emulated printer, empties the pause box Edit1 to "0" and sets the
// page's timer wait to 0, so runs do not idle between steps.
class EnduranceGuiTest : public GuiFixture {
  protected:
    void SetUp() override {
        GuiFixture::SetUp();
        connectToPrinter();
        page().Edit1->setText("0");
        ui().TabSheet1->setTimerWaitMs(0);
    }

    Ui::EndurancePage& page() { return *ui().TabSheet1->ui(); }
    // The log is split on newlines. Tests read it from both ends, and the error total sits second
    // from last.
    QStringList log() { return page().RichEdit1->toPlainText().split('\n'); }
};

TEST_F(EnduranceGuiTest, ARunWithoutFiscalReceiptsShowsItsLogProgressAndButtons) {
    page().CheckBox1->setChecked(true);
    control("codepage 1251");  // one exchange per display row: the run takes half the time
    click(&form1(), "QuickTurnaroundBox");  // the same bytes, without a 100 ms drain after each
    QStringList progress;
    // A 30 ms timer samples LabelProgress while the click is running, because the label is cleared
    // again by the time the click returns. Each distinct non-empty text is kept once.
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const QString text = page().LabelProgress->text();
        if (!text.isEmpty() && !progress.contains(text)) progress << text;
    });
    sampler.start(30);
    // The click returns only after the run ends. The sampler fires from the events the run lets
    // through along the way.
    page().Button3->click();
    sampler.stop();
    EXPECT_TRUE(recorder.messages.empty());
    const QStringList lines = log();
    EXPECT_EQ(lines.first(), "Тест Velkor VK4410T");
    EXPECT_TRUE(lines.contains("Тест индикаторов клиента - успешно"));
    EXPECT_FALSE(lines.contains("Z-отчет"));
    EXPECT_EQ(lines[lines.size() - 2], "Общее количество ошибок: 0");
    EXPECT_TRUE(page().Button3->isEnabled());
    EXPECT_FALSE(page().Button4->isEnabled());
    EXPECT_EQ(form1().BusyCode, 0);
    // The collected texts are joined into the failure message, so a miss shows which progress
    // texts were actually seen.
    EXPECT_TRUE(progress.contains("Проход 1 из 1, подтест 8")) << progress.join("; ").toStdString();
    EXPECT_EQ(page().LabelProgress->text(), "");
}

TEST_F(EnduranceGuiTest, StopIsSeenAtTheNextCheckpoint) {
    // The stop is scheduled before the click, so it fires from inside the run's event pumping. The
    // run notices it at a checkpoint and logs the stop line, and StopRequested is cleared
    // afterwards.
    QTimer::singleShot(300, [this] { page().Button4->click(); });
    page().Button3->click();
    EXPECT_EQ(log().last(), "Тест остановлен");
    EXPECT_TRUE(page().Button3->isEnabled());
    EXPECT_FALSE(page().Button4->isEnabled());
    EXPECT_FALSE(form1().StopRequested);
}

TEST_F(EnduranceGuiTest, ClosingTheWindowStopsARunningTest) {
    // Button1 closes the main window while the run is in progress. The run must still log its stop
    // line, and the form ends hidden.
    QTimer::singleShot(300, [this] { ui().Button1->click(); });
    page().Button3->click();
    EXPECT_EQ(log().last(), "Тест остановлен");
    EXPECT_FALSE(form1().isVisible());
}

TEST_F(EnduranceGuiTest, TheLogShowsBothScrollBarsAlways) {
    EXPECT_EQ(page().RichEdit1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(page().RichEdit1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(EnduranceGuiTest, PassesMustBeANumber) {
    // An empty pass count is refused before anything is written to the log, and Start stays
    // enabled.
    page().ComboBox2->setEditText("");
    page().Button3->click();
    EXPECT_EQ(recorder.messages, Messages{"Неверное количество циклов теста"});
    EXPECT_TRUE(page().RichEdit1->document()->isEmpty());
    EXPECT_TRUE(page().Button3->isEnabled());
}

TEST_F(EnduranceGuiTest, AnUnfitPrinterOpensTheDialogAndEndsTheTool) {
    // The printer reports an open non-fiscal receipt. The run then opens a modal whose Memo1 lists
    // the reason, and closing it ends the tool exactly once.
    control("receipt non-fiscal");
    QString listed;
    whenModalOpens([&](QWidget* window) {
        listed = window->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        window->close();
    });
    page().Button3->click();
    EXPECT_EQ(listed, "Открыт нефискальный чек");
    EXPECT_EQ(terminations, 1);
}

class LogFileTest : public EnduranceGuiTest {
  protected:
    void SetUp() override {
        EnduranceGuiTest::SetUp();
        // The save dialog is replaced by a lambda that records the filter asked for and returns
        // chosen. An empty chosen therefore acts as a cancelled dialog.
        app::SetSaveFileNameFunction([this](QWidget*, const QString& filter) {
            askedFilter = filter;
            return chosen;
        });
    }
    void TearDown() override {
        // The hook is reset, so later tests get the real dialog again.
        app::SetSaveFileNameFunction(nullptr);
        EnduranceGuiTest::TearDown();
    }

    ScratchFolder folder;
    QString chosen;
    QString askedFilter;
};

TEST_F(LogFileTest, SavesTheLogInWindows1251AndClearsIt) {
    page().RichEdit1->appendPlainText("Тест");
    page().RichEdit1->appendPlainText(" ");
    chosen = QString::fromStdString((folder / "run.log").string());
    page().Button5->click();
    EXPECT_EQ(askedFilter, app::AllFilesFilter());
    // The expected bytes are the log's two lines encoded in Windows-1251, each ended by CR LF. The
    // line holding only a space is kept.
    EXPECT_EQ(ScratchFolder::Read(folder / "run.log"), "\xD2\xE5\xF1\xF2\r\n \r\n");
    page().Button6->click();
    EXPECT_TRUE(page().RichEdit1->document()->isEmpty());
    page().Button5->click();
    // Once Button6 has cleared the log, saving again overwrites the same file with zero bytes.
    EXPECT_EQ(ScratchFolder::Read(folder / "run.log"), "") << "an empty log gives an empty file";
}

// The save dialog reads "Все файлы (*.*)" and still offers files without a dot, as most are here.
TEST_F(LogFileTest, TheAllFilesFilterShowsFilesWithoutADot) {
    // One file without a dot and one with a dot, so the listing can show that the filter admits
    // both.
    std::ofstream(folder / "run") << "x";
    std::ofstream(folder / "run.log") << "x";
    QFileDialog dialog;
    // The non-native dialog is needed for its QFileSystemModel and fileTypeCombo children to exist
    // and be found.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(app::AllFilesFilter());
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    bool loaded = false;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, [&loaded] { loaded = true; });
    const QString path = QString::fromStdString(folder.path().string());
    dialog.setDirectory(path);
    QElapsedTimer waited;
    waited.start();
    // The model loads the folder asynchronously. Events are pumped for up to 5 s until
    // directoryLoaded fires; before that, rowCount would be zero.
    while (!loaded && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(loaded);
    QStringList shown;
    const QModelIndex root = model->index(path);
    for (int row = 0; row < model->rowCount(root); ++row)
        shown << model->index(row, 0, root).data().toString();
    EXPECT_TRUE(shown.contains(QStringLiteral("run"))) << shown.join(' ').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("run.log")));
    const auto* filters = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(filters, nullptr);
    EXPECT_EQ(filters->currentText(), QStringLiteral("Все файлы (*.*)"));
}

TEST_F(LogFileTest, CancellingWritesNothingAndAFailureKeepsTheLog) {
    page().RichEdit1->appendPlainText("Тест");
    // The first save is cancelled: there is no message and nothing is written. The second save
    // targets a folder that does not exist, so it fails with one message naming the path and
    // leaves the log untouched.
    chosen.clear();
    page().Button5->click();
    EXPECT_TRUE(recorder.messages.empty());
    chosen = QString::fromStdString((folder / "missing" / "run.log").string());
    page().Button5->click();
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].find((folder / "missing" / "run.log").string()),
              std::string::npos);
    EXPECT_EQ(page().RichEdit1->toPlainText(), "Тест");
}

// A stop asked for during a run is kept when the user disconnects and connects again before the
// next checkpoint.
TEST_F(EnduranceGuiTest, ConnectingAgainKeepsAStopAskedFor) {
    page().CheckBox1->setChecked(true);
    // Stop, disconnect and connect all happen before the next checkpoint. The stop request must
    // survive the reconnect.
    QTimer::singleShot(300, [this] {
        page().Button4->click();
        ui().Button2->click();  // "Отключить"
        ui().Button2->click();  // "Подключить"
    });
    page().Button3->click();
    EXPECT_EQ(log().last(), "Тест остановлен");
}

// "Стоп" ends a long pause at once; the run stops at the checkpoint that follows.
TEST_F(EnduranceGuiTest, StopEndsALongPauseEarly) {
    // The 20 s pause must be cut short by the stop at 800 ms; the 8 s bound shows that it did not
    // run out.
    page().Edit1->setText("20000");
    QTimer::singleShot(800, [this] { page().Button4->click(); });
    QElapsedTimer took;
    took.start();
    page().Button3->click();
    EXPECT_LT(took.elapsed(), 8000);
    EXPECT_EQ(log().last(), "Тест остановлен");
}

// A printer that keeps sending SYN keeps the exchange waiting; after a few seconds "Стоп" is let
// through and ends it as a printer that stopped answering.
TEST_F(EnduranceGuiTest, StopEndsAnExchangeKeptWaitingBySyn) {
    page().CheckBox1->setChecked(true);
    // From 1.5 s the emulator sends SYN without end. The stop at 7 s must end the exchange as a
    // timeout ("Таймаут"). SYN is switched off afterwards so later exchanges behave normally.
    QTimer::singleShot(1500, [this] { control("syn forever"); });
    QTimer::singleShot(7000, [this] { page().Button4->click(); });
    QElapsedTimer took;
    took.start();
    page().Button3->click();
    control("syn off");
    EXPECT_LT(took.elapsed(), 15000);
    EXPECT_EQ(log().last(), "Тест остановлен");
    EXPECT_NE(std::find(recorder.messages.begin(), recorder.messages.end(), "Таймаут"),
              recorder.messages.end());
}

// The date line of the log: the window writes it as kestrel-endurance does, under the same
// locale.
struct DateLineCase {
    const char* name;
    const char* locale;  // "" for the Russian one, generated when the system has none
    const char* shape;   // the line with every digit as 9
};

class DateLineTest : public EnduranceGuiTest,
                     public ::testing::WithParamInterface<DateLineCase> {
  protected:
    // The third line of a run started in the window and stopped at once.
    std::string windowDateLine() {
        // The stop comes 100 ms in, so the run ends just after writing its header lines.
        QTimer::singleShot(100, [this] { page().Button4->click(); });
        page().Button3->click();
        const QStringList lines = log();
        // A log shorter than three lines yields an empty string, so the comparison fails instead
        // of indexing past the end.
        return lines.size() > 2 ? lines[2].toStdString() : "";
    }

    // The third line of kestrel-endurance --demo under the process's locale.
    static std::string toolDateLine() {
        // The time locale now set in this process is handed to the child through LC_ALL, so both
        // sides format the date under the same rules.
        const std::string locale = std::setlocale(LC_TIME, nullptr);
        ChildProcess run({"/usr/bin/env", "LC_ALL=" + locale, KESTREL_ENDURANCE, "--demo",
                          "--delay", "0"});
        // The first two lines are skipped and the third is the date line. The demo is then killed,
        // since it would otherwise keep running.
        run.readLine();
        run.readLine();
        const std::string line = run.readLine();
        run.stop(SIGKILL);
        return line;
    }

    static std::string Shape(const std::string& line) {
        // Every digit becomes 9, so only the layout is compared; for example, "12/34/56 78:90:12"
        // becomes "99/99/99 99:99:99".
        return std::regex_replace(line, std::regex("[0-9]"), "9");
    }
};

TEST_P(DateLineTest, IsTheSameInTheWindowAndTheTool) {
    CommaLocale russian(KESTREL_LOCALES);
    // A non-empty locale is set directly. An empty one asks CommaLocale to enter a Russian locale,
    // and the test is skipped if none can be had.
    if (*GetParam().locale)
        std::setlocale(LC_ALL, GetParam().locale);
    else if (!russian.enter())
        GTEST_SKIP() << "no Russian locale can be had here";
    const std::string window = windowDateLine();
    const std::string tool = toolDateLine();
    EXPECT_EQ(Shape(window), GetParam().shape) << window;
    EXPECT_EQ(Shape(tool), GetParam().shape) << tool;
    // The environment's default locale is restored, so later tests do not inherit this case's
    // locale.
    std::setlocale(LC_ALL, "");
}

INSTANTIATE_TEST_SUITE_P(Locales, DateLineTest,
                         ::testing::Values(DateLineCase{"C", "C", "99/99/99 99:99:99"},
                                           DateLineCase{"Russian", "", "99.99.9999 99:99:99"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
