// kestrel-service's info and status beside the windows that show the same values: the same
// requests byte for byte, the same values, the same names of the status bits.

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include "ChildProcess.h"
#include "GuiFixture.h"
#include "StatusBytes.h"
#include "ui_GeneralInfoPage.h"
#include "ui_Unit5.h"

namespace {

using Lines = std::vector<std::string>;
using Frame = emulator::Bytes;

class SameRequestsTest : public GuiFixture {
  protected:
    // The requests received since the journal was cleared, without their sequence numbers and
    // checksums, which only count the exchanges: 01 LEN CMD DATA 05 03.
    std::vector<Frame> requests() const {
        std::vector<Frame> frames;
        for (const emulator::JournalEntry& entry : printer.journal()) {
            Frame frame = entry.raw;
            if (frame.size() >= 8) {
                frame.erase(frame.end() - 5, frame.end() - 1);
                frame.erase(frame.begin() + 2);
            }
            frames.push_back(frame);
        }
        return frames;
    }

    // Disconnects the window, then runs kestrel-service on the printer; its standard output.
    // `toolRequests` gets its requests after the identification that decides the code page.
    Lines runTool(const std::string& operation, std::vector<Frame>& toolRequests) {
        ui().Button2->click();
        printer.clearJournal();
        ChildProcess run({KESTREL_SERVICE, printer.path(), operation});
        Lines lines;
        for (bool ended = false; !ended;) {
            const std::string line = run.readLine(std::chrono::seconds(30), &ended);
            if (!ended || !line.empty()) lines.push_back(line);
        }
        EXPECT_EQ(run.wait(), 0);
        toolRequests = requests();
        EXPECT_FALSE(toolRequests.empty());
        if (!toolRequests.empty()) {
            EXPECT_EQ(toolRequests.front()[2], 90) << "the identification first";
            toolRequests.erase(toolRequests.begin());
        }
        return lines;
    }

    Ui::GeneralInfoPage& page() { return *ui().TabSheet4->ui(); }
    std::string box(const QLineEdit* edit) { return edit->text().toStdString(); }
};

TEST_F(SameRequestsTest, InfoAsksAndShowsWhatTheGeneralPageDoes) {
    changePrinter([](emulator::PrinterState& s) {
        s.receipt.kind = emulator::ReceiptKind::NonFiscal;
        s.taxNumberIsIdentification = true;
    });
    connectAndStartClean();
    ui().PageControl1->setCurrentWidget(ui().TabSheet4);
    const std::vector<Frame> window = requests();
    ASSERT_EQ(window.size(), 3u);
    ASSERT_TRUE(recorder.messages.empty());

    std::vector<Frame> tool;
    const Lines lines = runTool("info", tool);
    EXPECT_EQ(tool, window);
    EXPECT_EQ(
        lines,
        (Lines{"Заводской номер: " + box(page().Edit12), "Фискальный номер: " + box(page().Edit13),
               "Версия ПО: " + box(page().Edit15), "Переключатели: " + box(page().Edit8),
               "Налоговый номер: " + box(page().Edit14), "Налоговые ставки: " + box(page().Edit16),
               "[x] Фискализирован", "[ ] Открыт фискальный чек", "[ ] Открыт чек возврата",
               "[x] Открыт нефискальный чек"}));
    EXPECT_EQ(lines[4], "Налоговый номер: IД123456789012");
    EXPECT_TRUE(page().CheckBox5->isChecked());
}

TEST_F(SameRequestsTest, StatusAsksAndNamesWhatTheStatusWindowChecks) {
    connectAndStartClean();
    control("status set 2 08");
    Lines checked;
    whenModalOpens([&](QWidget* window) {
        click(window, "Button2");
        for (const StatusBit& bit : kStatusBits)
            if (find<QCheckBox>(window, bit.checkBox)->isChecked())
                checked.push_back(std::string("  ") + bit.caption);
        click(window, "Button1");
    });
    ui().Button25->click();
    const std::vector<Frame> window = requests();
    ASSERT_EQ(window.size(), 1u);

    std::vector<Frame> tool;
    const Lines lines = runTool("status", tool);
    EXPECT_EQ(tool, window);
    Lines named;
    for (const std::string& line : lines)
        if (line.rfind("  ", 0) == 0) named.push_back(line);
    EXPECT_EQ(named, checked);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Статус регистратора - байт 2 (общее назначение): 88"),
              lines.end());
}

// The names the tool gives the bits and bytes are the window's captions and titles.
TEST_F(SameRequestsTest, TheStatusBitsAreNamedAsTheWindowNamesThem) {
    QWidget* window = windows->Form5.get();
    for (const StatusBit& bit : kStatusBits) {
        const QCheckBox* box = find<QCheckBox>(window, bit.checkBox);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text().toStdString(), bit.caption) << bit.checkBox;
        const auto* group = qobject_cast<const QGroupBox*>(box->parentWidget());
        ASSERT_TRUE(group) << bit.checkBox;
        EXPECT_EQ(group->title().toStdString(),
                  kStatusByteTitles[static_cast<std::size_t>(bit.byte)])
            << bit.checkBox;
    }
}

}  // namespace
