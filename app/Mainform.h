#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "Host.h"
#include "Results.h"

namespace Ui {
class TForm1;
}
class TForm4;
class TForm5;
class TraceWindow;
class PasswordsPage;

// The main window: port and speed, connecting, the status-bytes window and the twelve pages.
// Closing it ends the tool.
class TForm1 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The two secondary windows, created after the main window.
    void attachWindows(TForm4* stateDialog, TForm5* statusWindow);

    // A port to put into the port box when the window first shows (demo mode, --port).
    void preselectPort(const QString& port) { preselectedPort_ = port; }

    Ui::TForm1* ui() const { return ui_.get(); }
    TraceWindow* traceWindow() const { return traceWindow_; }
    // Page "Пароли": the test cashier and passwords every test and operation sends.
    PasswordsPage& passwordsPage() const;

    // The run state the pages and their engines share, also by its members' own names.
    RunState& runState() { return runState_; }

  private:
    RunState runState_;

  public:
    bool& StopRequested = runState_.StopRequested;
    int& BusyCode = runState_.BusyCode;
    int& TotalErrors = runState_.TotalErrors;
    bool& LongTestRunning = runState_.LongTestRunning;  // one long test at a time (LongTestGuard)

    bool connected() const;

  public slots:
    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button25Click();
    void TraceButtonClick();
    void PageControl1Change();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void layOutWindow();
    void connectPrinter();
    void disconnectPrinter();
    void portLost();
    void showConnected(bool connected);
    void selectPageQuietly(int index);
    void fillPortBox();

    std::unique_ptr<Ui::TForm1> ui_;
    ResultState results_;
    TForm4* stateDialog_ = nullptr;
    TForm5* statusWindow_ = nullptr;
    TraceWindow* traceWindow_ = nullptr;  // a window of its own, owned by this one
    bool traceWindowPlaced_ = false;
    QString preselectedPort_;
    bool activated_ = false;
    bool changingPageItself_ = false;
};
