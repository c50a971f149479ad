// The paint box of the drawings page: paints off screen through a callback, then copies.
#pragma once

#include <QPainter>
#include <QSize>
#include <QWidget>
#include <functional>

namespace fidu::ui {

class TDrawingArea : public QWidget {
  public:
    explicit TDrawingArea(QWidget* parent = nullptr);

    // Draws onto a white bitmap of the area's size; not called when the area is narrower or
    // lower than 20 pixels.
    std::function<void(QPainter&, QSize)> Painter;

    // The picture a repaint would show now (empty below 20 × 20 pixels).
    QImage Render() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace fidu::ui
