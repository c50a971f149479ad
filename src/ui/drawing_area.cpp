// The paint box of the drawings page.
#include "ui/drawing_area.h"

#include <QImage>
#include <QPaintEvent>

namespace fidu::ui {

namespace {
constexpr int kMinSize = 20;  // pixels; smaller areas are not drawn at all
}

TDrawingArea::TDrawingArea(QWidget* parent) : QWidget(parent) {
    // Every repaint covers the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage TDrawingArea::Render() const {
    const QSize size = this->size();
    if (size.width() < kMinSize || size.height() < kMinSize) return {};
    const qreal ratio = devicePixelRatioF();
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    if (Painter) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        Painter(p, size);
    }
    return image;
}

void TDrawingArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QImage image = Render();
    if (image.isNull()) {
        // Too small to draw: keep the page's own background.
        p.fillRect(rect(), palette().window());
        return;
    }
    p.drawImage(0, 0, image);
}

}  // namespace fidu::ui
