#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "ExchangeTrace.h"
#include "TraceBuffer.h"

namespace Ui {
class TraceWindow;
}

// The exchange trace in a window of its own, beside the main window (not modal). It traces
// from the moment it is made and keeps the last kTraceExchangeLimit exchanges. Lines reach the
// text box on a timer, so an exchange never waits for the widget; the box follows new lines
// unless the user has scrolled up.
class TraceWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr std::size_t kTraceExchangeLimit = 10000;

    explicit TraceWindow(QWidget* parent = nullptr,
                         std::size_t exchangeLimit = kTraceExchangeLimit);
    ~TraceWindow() override;

    Ui::TraceWindow* ui() const { return ui_.get(); }
    const TraceBuffer& buffer() const { return buffer_; }

    // Brings the new lines into the text box now (the timer does it every 100 ms).
    void showNewLines();

  public slots:
    void TraceClearButtonClick();
    void TraceSaveButtonClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showAllLines();
    void dropFirstLines(std::size_t count);
    void showCount();

    std::unique_ptr<Ui::TraceWindow> ui_;
    TraceBuffer buffer_;
    ExchangeTrace trace_;
    QTimer refresh_;
};
