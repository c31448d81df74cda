#pragma once

#include <QColor>
#include <QWidget>

// A filled circle whose colour can be read and set: the connection indicator.
class ShapeIndicator : public QWidget {
    Q_OBJECT
  public:
    explicit ShapeIndicator(QWidget* parent = nullptr);

    QColor brushColor() const { return brushColor_; }
    void setBrushColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor brushColor_{255, 0, 0};
};
