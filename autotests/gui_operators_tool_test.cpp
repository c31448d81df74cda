// The pages "Пароли" and "Кассиры" and kestrel-service's operations for the same values put the
// same requests on the line: the window first, then, with the window disconnected and the
// printer as it was, the tool on the same virtual printer.

#include <functional>

#include "ChildProcess.h"
#include "GuiFixture.h"
#include "ScratchFolder.h"
#include "ui_CashiersPage.h"
#include "ui_PasswordsPage.h"

namespace {

using Frames = std::vector<emulator::Bytes>;

class WindowAndToolTest;

struct SameRequestsCase {
    const char* name;
    std::function<void(WindowAndToolTest& test)> window;  // fills the page in and clicks
    std::vector<std::string> tool;                        // the operation and its arguments
    std::size_t requests;                                 // the window's
};

class WindowAndToolTest : public GuiFixture,
                          public ::testing::WithParamInterface<SameRequestsCase> {
  public:
    Ui::PasswordsPage& passwords() { return *ui().TabSheet8->ui(); }
    Ui::CashiersPage& cashiers() { return *ui().TabSheet12->ui(); }
    QTableWidget* grid() { return cashiers().StringGrid2; }

    // Only row `row` of the grid is written, with this password and name.
    void writeOnly(int row, const QString& password, const QString& name) {
        for (int other = 1; other <= 13; ++other)
            if (other != row) ui().TabSheet12->StringGrid2SelectCell(3, other);
        grid()->item(row, 1)->setText(password);
        grid()->item(row, 2)->setText(name);
        cashiers().Button32->click();
    }

  protected:
    // Each request frame as it came, its sequence number and checksum left out: they count
    // exchanges, not what was asked.
    Frames requests() {
        Frames frames;
        for (const auto& entry : printer.journal()) {
            emulator::Bytes frame = entry.raw;
            if (frame.size() < 8) continue;
            frame.erase(frame.end() - 5, frame.end() - 1);
            frame.erase(frame.begin() + 2);
            frames.push_back(frame);
        }
        return frames;
    }

    // Runs kestrel-service on the printer to its end; its exit status.
    int runTool(const std::vector<std::string>& operation) {
        std::vector<std::string> arguments{KESTREL_SERVICE, printer.path()};
        arguments.insert(arguments.end(), operation.begin(), operation.end());
        ChildProcess tool(arguments, (folder / "stderr.txt").string());
        for (bool ended = false; !ended;) tool.readLine(std::chrono::seconds(30), &ended);
        return tool.wait();
    }

    ScratchFolder folder;
};

// The identification that the tool asks first to decide the code page is no request of the
// operation's: it is left out.
TEST_P(WindowAndToolTest, TheToolSendsTheWindowsBytes) {
    connectToPrinter();
    emulator::PrinterState before;
    printer.withPrinter([&](emulator::VirtualPrinter& p) { before = p.state(); });
    printer.clearJournal();
    GetParam().window(*this);
    const Frames window = requests();
    ASSERT_EQ(window.size(), GetParam().requests) << recorder.messages.size();

    ui().Button2->click();  // "Отключить": the port is the tool's now
    changePrinter([&](emulator::PrinterState& state) { state = before; });
    printer.clearJournal();
    runTool(GetParam().tool);
    Frames tool = requests();
    ASSERT_FALSE(tool.empty()) << ScratchFolder::Read(folder / "stderr.txt");
    EXPECT_EQ(printer.journal().front().command, 90);
    tool.erase(tool.begin());
    EXPECT_EQ(tool, window);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, WindowAndToolTest,
    ::testing::Values(
        SameRequestsCase{"OperatorPassword",
                         [](WindowAndToolTest& test) {
                             test.passwords().ComboBox7->setCurrentIndex(2);
                             test.passwords().Edit19->setText("7419");
                             test.passwords().Edit20->setText("Пароль1");
                             test.passwords().Button22->click();
                         },
                         {"operator-password", "3", "7419", "Пароль1"},
                         1},
        SameRequestsCase{"ReportsOperatorPassword",
                         [](WindowAndToolTest& test) {
                             test.passwords().ComboBox7->setCurrentIndex(14);
                             test.passwords().Edit19->setText("7419");
                             test.passwords().Edit20->setText("1515");
                             test.passwords().Button22->click();
                         },
                         {"operator-password", "15", "7419", "1515"},
                         1},
        SameRequestsCase{"ResetPassword",
                         [](WindowAndToolTest& test) {
                             test.passwords().ComboBox9->setCurrentIndex(4);
                             test.passwords().Edit24->setText("0000");
                             test.passwords().Button23->click();
                         },
                         {"reset-password", "5", "--admin-password", "0000"},
                         1},
        SameRequestsCase{"ResetTheLastOperatorTheBoxOffers",
                         [](WindowAndToolTest& test) {
                             test.passwords().ComboBox9->setCurrentIndex(13);
                             test.passwords().Edit24->setText("0000");
                             test.passwords().Button23->click();
                         },
                         {"reset-password", "14", "--admin-password", "0000"},
                         1},
        SameRequestsCase{"Cashiers",
                         [](WindowAndToolTest& test) { test.cashiers().Button34->click(); },
                         {"cashiers"},
                         13},
        SameRequestsCase{
            "CashierName",
            [](WindowAndToolTest& test) { test.writeOnly(6, "7419", "Коваль, Ю. І."); },
            {"cashier-name", "6", "Коваль, Ю. І."},
            1},
        SameRequestsCase{"CashierNameWithTheRowsPassword",
                         [](WindowAndToolTest& test) { test.writeOnly(9, "Ключ", "Дмитро"); },
                         {"cashier-name", "9", "Дмитро", "--password", "Ключ"},
                         1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
