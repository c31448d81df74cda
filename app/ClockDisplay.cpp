/*
 * Draws the PC's clock as hh:mm:ss in a sunken panel and repaints on a 450 ms timer. Each tick and
 * each paint signals timeAsked, and a left-button release inside the frame signals clicked.
 */
#include "ClockDisplay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTime>

#include "PcClock.h"

ClockDisplay::ClockDisplay(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont large = font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    setFont(large);
    // Each tick emits timeAsked and schedules a repaint, so the shown second lags the PC by at
    // most one interval.
    ticks_.setInterval(450);
    connect(&ticks_, &QTimer::timeout, this, [this] {
        emit timeAsked();
        update();
    });
    ticks_.start();
}

QSize ClockDisplay::sizeHint() const {
    // Eight wide digits measure the widest time the font can show, and the added 24 by 12 pixels
    // leave a margin around it.
    const QSize text = fontMetrics().size(0, QStringLiteral("88:88:88"));
    return text + QSize(24, 12);
}

void ClockDisplay::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    emit timeAsked();
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter,
                     app::PcNow().time().toString(QStringLiteral("hh:mm:ss")));
}

void ClockDisplay::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // A press that is dragged off the frame before release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
