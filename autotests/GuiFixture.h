#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "AppSeams.h"
#include "ControlChannel.h"
#include "KestrelWindows.h"
#include "Link.h"
#include "LinkState.h"
#include "MessageRecorder.h"
#include "PortWrapper.h"
#include "PtyPrinter.h"
#include "QuickSilencePort.h"
#include "ui_Mainform.h"

// The tool's windows on the offscreen platform, with a virtual printer (fast mode) on a
// pseudo-terminal. Message boxes are recorded; a modal window left open for more than a few
// seconds is closed by a watchdog and fails the test, so no test can hang. A request the printer
// leaves unanswered ends at once as a timeout (QuickSilencePort), unless a test wants the five
// seconds of the real line.
class GuiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Link() = LinkState{};
        app::PaintWhileLinkWaits();
        app::SetTerminateFunction([this] { ++terminations; });
        ASSERT_TRUE(printer.start()) << printer.error();
        app::SetSystemFolders(machine);
        if (!silenceTakesItsTime)
            SetPortWrapper([this](std::unique_ptr<SerialPort> line) -> std::unique_ptr<SerialPort> {
                return std::make_unique<QuickSilencePort>(std::move(line), printer);
            });
        windows = std::make_unique<KestrelWindows>();
        windows->Form1->show();
        watchdog.setInterval(100);
        QObject::connect(&watchdog, &QTimer::timeout, [this] { watchModalWindows(); });
        watchdog.start();
    }

    void TearDown() override {
        watchdog.stop();
        windows.reset();
        ClosePort();
        SetPortWrapper({});
        Link() = LinkState{};
        SetWaitHook(nullptr);
        app::SetTerminateFunction(nullptr);
        app::SetSystemFolders({});
    }

    TForm1& form1() { return *windows->Form1; }
    Ui::TForm1& ui() { return *windows->Form1->ui(); }

    template <typename T = QWidget>
    T* find(QWidget* root, const char* name) {
        T* widget = root->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << "no widget " << name;
        return widget;
    }

    void click(QWidget* root, const char* name) { find<QAbstractButton>(root, name)->click(); }

    void control(const std::string& line) {
        ASSERT_EQ(emulator::RunControlCommand(printer, line), "ok") << line;
    }

    void changePrinter(const std::function<void(emulator::PrinterState&)>& change) {
        printer.withPrinter([&](emulator::VirtualPrinter& p) { change(p.state()); });
    }

    // Connects to the virtual printer as a user would: its path typed into the port box.
    void connectToPrinter() {
        ui().ComboBox1->setEditText(QString::fromStdString(printer.path()));
        ui().Button2->click();
    }

    // Connects, then forgets what connecting sent and showed, so a test sees only its own.
    void connectAndStartClean() {
        connectToPrinter();
        printer.clearJournal();
        recorder.messages.clear();
        recorder.kinds.clear();
    }

    // Runs `inside` once the next modal window is open and has done what it does on opening.
    void whenModalOpens(std::function<void(QWidget*)> inside) {
        auto* poll = new QTimer(windows->Form1.get());
        auto* waited = new QElapsedTimer;
        waited->start();
        QObject::connect(poll, &QTimer::timeout, [poll, waited, inside] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal && waited->elapsed() < 10000) return;
            poll->stop();
            poll->deleteLater();
            delete waited;
            if (!modal) {
                ADD_FAILURE() << "no modal window opened";
                return;
            }
            inside(modal);
        });
        poll->start(20);
    }

    emulator::PtyPrinter printer{{true, false}};
    bool silenceTakesItsTime = false;  // set before SetUp
    // The machine the port box looks at: none of its serial adapters, unless a test gives some;
    // its programs as they are.
    SystemFolders machine{"/kestrel-no-devices", "/proc", "/kestrel-no-devices"};
    std::unique_ptr<KestrelWindows> windows;
    MessageRecorder recorder;
    int terminations = 0;

  private:
    void watchModalWindows() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            modalOpenFor.invalidate();
            return;
        }
        if (!modalOpenFor.isValid()) modalOpenFor.start();
        if (modalOpenFor.elapsed() < 12000) return;  // beyond a 5-second silence or two
        ADD_FAILURE() << "a modal window was left open: " << modal->objectName().toStdString();
        modal->close();
        modalOpenFor.invalidate();
    }

    QTimer watchdog;
    QElapsedTimer modalOpenFor;
};
