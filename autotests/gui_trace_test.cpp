// The trace window and the quick turnaround box, against the virtual printer.

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>

#include "GuiFixture.h"
#include "ScratchFolder.h"
#include "TraceBuffer.h"
#include "TraceWindow.h"
#include "ui_TraceWindow.h"

namespace {

using Lines = std::vector<std::string>;

// The window's lines without their times of day.
Lines Untimed(const QString& text) {
    // Each non-empty line must open with a time of day as hh:mm:ss.mmm and two spaces, and only
    // the rest is kept; a line without that opening is kept whole with "untimed: " in front, so a
    // size or text check fails visibly instead of losing it. For example, "10:11:12.345  ->   74
    // ..." becomes "->   74 ...".
    Lines lines;
    const std::regex timed(R"(^\d\d:\d\d:\d\d\.\d{3}  (.*)$)");
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        std::smatch match;
        const std::string utf8 = line.toStdString();
        lines.push_back(std::regex_match(utf8, match, timed) ? match[1].str() : "untimed: " + utf8);
    }
    return lines;
}

class TraceWindowTest : public GuiFixture {
  protected:
    // The trace window is the one owned by the main form of the fixture; traceUi and shown read
    // its widgets directly.
    TraceWindow& trace() { return *form1().traceWindow(); }
    Ui::TraceWindow& traceUi() { return *trace().ui(); }
    QString shown() { return traceUi().TraceText->toPlainText(); }

    // Exchanges straight on the link, as a test page would make them.
    void exchanges(int count) {
        // Each call runs command 74 with data "X", with no window and no callback, so it adds one
        // exchange's lines to the trace without touching any button.
        for (int i = 0; i < count; ++i) ExecuteCommandWithCallback(nullptr, 0, 74, "X");
    }
};

// The printer's own wire trace collects its lines under a mutex, and they are compared with the
// window's; the "false" argument is passed as given.
TEST_F(TraceWindowTest, OpensBesideTheMainWindowWithTheLinesOfEachExchange) {
    std::vector<std::string> printerLines;
    std::mutex printerMutex;
    printer.setWireTrace(std::make_shared<emulator::WireTrace>(
        [&](const std::string& line) {
            std::lock_guard lock(printerMutex);
            printerLines.push_back(line);
        },
        false));
    // The three expected lines come from the exchange made while connecting, before the trace
    // button is clicked, so the window must show what was traced before it opened.
    connectToPrinter();
    click(&form1(), "TraceButton");
    EXPECT_TRUE(trace().isVisible());
    // The window is non-modal and the main form stays enabled, so both can be used side by side.
    EXPECT_EQ(trace().windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form1().isEnabled());

    const Lines lines = Untimed(shown());
    ASSERT_EQ(lines.size(), 3u) << shown().toStdString();
    EXPECT_EQ(lines[0],
              "->   90 Запрос диагностической информации  \"1\"  01 25 21 5A 31 05 30 30 3D 36 03");
    EXPECT_TRUE(lines[1].starts_with("<-   90 Запрос диагностической информации  \"3.30-250913,"))
        << lines[1];
    EXPECT_TRUE(
        std::regex_search(lines[2], std::regex("^==   90 .* конец  rfNumbersProgrammed .* мс$")))
        << lines[2];
    // The printer's trace is detached before its lines are read, so no further line is appended
    // while they are compared.
    printer.setWireTrace(nullptr);
    std::lock_guard lock(printerMutex);
    ASSERT_EQ(printerLines.size(), 3u);
    EXPECT_EQ(printerLines[0], lines[0]);
    EXPECT_EQ(printerLines[1], lines[1]);
    // rfind(prefix, 0) == 0 checks that the window's end line begins with the printer's end line;
    // the window adds the duration after it.
    EXPECT_EQ(lines[2].rfind(printerLines[2], 0), 0u) << "the same end, then the duration";
}

// In a window 200 pixels high, thirty exchanges overflow the text, so the scroll bar gets a range;
// showNewLines is called before each check to bring the buffered lines into the widget.
TEST_F(TraceWindowTest, FollowsNewLinesUnlessScrolledUp) {
    connectToPrinter();
    SetQuickTurnaround(true);
    click(&form1(), "TraceButton");
    trace().resize(600, 200);
    exchanges(30);
    trace().showNewLines();
    QScrollBar* bar = traceUi().TraceText->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    // With the bar moved to the top, new lines must leave it there rather than jump to the end.
    bar->setValue(0);
    exchanges(5);
    trace().showNewLines();
    EXPECT_EQ(bar->value(), 0);
    // 36 exchanges: one from connecting, then 30 and 5.
    EXPECT_EQ(traceUi().TraceCount->text(), QStringLiteral("Обменов: 36"));
}

TEST_F(TraceWindowTest, ClearEmptiesTheWindowAndSaveWritesUtf8) {
    connectToPrinter();
    click(&form1(), "TraceButton");
    ScratchFolder folder;
    const auto file = folder / "trace.txt";
    // The save dialog is replaced by a function that returns the scratch path; it is reset to
    // nullptr at the end so later tests get the dialog again.
    app::SetSaveFileNameFunction(
        [&](QWidget*, const QString&) { return QString::fromStdString(file.string()); });
    click(&trace(), "TraceSaveButton");
    const std::string saved = ScratchFolder::Read(file);
    std::string expected;
    // The file must hold every buffered line, each followed by "\n", the last one included.
    for (const std::string& line : trace().buffer().lines()) expected += line + "\n";
    EXPECT_EQ(saved, expected);
    EXPECT_NE(saved.find("\xD0\x97\xD0\xB0\xD0\xBF\xD1\x80\xD0\xBE\xD1\x81"), std::string::npos)
        << "\"Запрос\" in UTF-8";
    // Decoding as UTF-8 and encoding again gives back the same bytes only if the file is valid
    // UTF-8, because Qt replaces bad sequences when it decodes.
    EXPECT_EQ(QString::fromUtf8(saved.data(), static_cast<qsizetype>(saved.size())).toStdString(),
              saved);

    // Clear must empty both the widget and the buffer; the next exchange then shows exactly its
    // own three lines, and no earlier line comes back.
    click(&trace(), "TraceClearButton");
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(trace().buffer().lines().empty());
    exchanges(1);
    trace().showNewLines();
    EXPECT_EQ(Untimed(shown()).size(), 3u);
    app::SetSaveFileNameFunction(nullptr);
}

TEST_F(TraceWindowTest, KeepsOnlyTheLastExchangesInTheWindow) {
    connectToPrinter();
    SetQuickTurnaround(true);
    // A window with a limit of two exchanges: after 3 and then 2 more, only the last two stay, 2 ×
    // 3 = 6 lines.
    TraceWindow small(nullptr, 2);  // traces from now on instead of the main window's
    small.show();
    exchanges(3);
    small.showNewLines();
    exchanges(2);
    small.showNewLines();
    const Lines lines = Untimed(small.ui()->TraceText->toPlainText());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(lines[0].starts_with("->   74"));
    EXPECT_EQ(small.buffer().exchanges(), 2u);
    // The widget's text and the buffer's lines, passed through the same Untimed, must match, so
    // the window drops exactly the lines the buffer dropped.
    EXPECT_EQ(Untimed(QString::fromStdString([&] {
                  std::string all;
                  for (const std::string& line : small.buffer().lines()) all += line + "\n";
                  return all;
              }())),
              lines);
}

// An exchange runs from its "->" line to its "==" line; takeChange reports the lines added since
// the last take and how many of the lines already taken were dropped. Trace: a (3 lines) and b (4)
// give 7 added; c drops a's 3; d and e drop b and c, 4 + 2 = 6; f and g drop d and e, 6; h, i and
// j drop f and g, 4, while h came and went between two takes and shows up in neither count.
TEST(TraceBufferTest, DropsTheOldestExchangesWhole) {
    TraceBuffer buffer(2);
    // An exchange has wireLines "<-" lines plus its two ends, so "a" with 1 wire line is 3 lines.
    const auto exchange = [&](const std::string& name, int wireLines) {
        buffer.add("->  " + name);
        for (int i = 0; i < wireLines; ++i) buffer.add("<-  " + name);
        buffer.add("==  " + name);
    };
    exchange("a", 1);
    exchange("b", 2);
    EXPECT_EQ(buffer.takeChange().added.size(), 7u);
    exchange("c", 0);
    TraceBuffer::Change change = buffer.takeChange();
    EXPECT_EQ(change.dropped, 3u);  // a, already taken
    EXPECT_EQ(change.added, (Lines{"->  c", "==  c"}));
    exchange("d", 1);
    exchange("e", 1);
    change = buffer.takeChange();
    EXPECT_EQ(change.dropped, 6u);  // b and c, both taken
    EXPECT_EQ(change.added, (Lines{"->  d", "<-  d", "==  d", "->  e", "<-  e", "==  e"}));
    exchange("f", 0);
    exchange("g", 0);
    EXPECT_EQ(buffer.takeChange().dropped, 6u);  // d and e
    exchange("h", 0);
    exchange("i", 0);
    exchange("j", 0);
    change = buffer.takeChange();
    EXPECT_EQ(change.dropped, 4u);  // f and g; h went before it was ever taken
    EXPECT_EQ(change.added, (Lines{"->  i", "==  i", "->  j", "==  j"}));
    EXPECT_EQ(buffer.lines(), (std::deque<std::string>{"->  i", "==  i", "->  j", "==  j"}));
    EXPECT_EQ(buffer.exchanges(), 2u);
}

class QuickBoxTest : public GuiFixture {};

TEST_F(QuickBoxTest, OffAtStartAndSwitchesTheLinkFromTheNextExchange) {
    // The box starts unchecked, and each click toggles QuickTurnaround for the exchanges that
    // follow.
    auto* box = find<QCheckBox>(&form1(), "QuickTurnaroundBox");
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(QuickTurnaround());
    connectToPrinter();
    box->click();
    EXPECT_TRUE(QuickTurnaround());
    // Without it the 100 ms drain read alone makes every exchange longer than 100 ms; the best
    // of a few exchanges stays clear of that even on a busy machine.
    auto best = std::chrono::steady_clock::duration::max();
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        ExecuteCommandWithCallback(nullptr, 0, 74, "X");
        best = std::min(best, std::chrono::steady_clock::now() - start);
    }
    // The minimum over five runs is used rather than one measurement, so a single slow run on a
    // loaded machine does not fail the check.
    EXPECT_LT(best, std::chrono::milliseconds(100));
    box->click();
    EXPECT_FALSE(QuickTurnaround());
}

}  // namespace
