/*
 * Draws a black-outlined circle in the current brush colour, centred in the widget.
 */
#include "ShapeIndicator.h"

#include <QPainter>

ShapeIndicator::ShapeIndicator(QWidget* parent) : QWidget(parent) {}

void ShapeIndicator::setBrushColor(const QColor& color) {
    brushColor_ = color;
    update();
}

void ShapeIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(brushColor_);
    // Example: a widget of 30×20 gives side 18, drawn at (6, 1).
    const int side = qMin(width(), height()) - 2;
    painter.drawEllipse((width() - side) / 2, (height() - side) / 2, side, side);
}
