#pragma once

#include <QFrame>
#include <QTimer>

// A running clock of the PC, hours, minutes and seconds. It asks for the time every 450 ms and
// at every repaint (`timeAsked`), so whoever listens keeps its boxes current; a click on it is
// `clicked`.
class ClockDisplay : public QFrame {
    Q_OBJECT
  public:
    explicit ClockDisplay(QWidget* parent = nullptr);

    QSize sizeHint() const override;

  signals:
    void timeAsked();
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QTimer ticks_;
};
