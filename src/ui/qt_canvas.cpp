// The QPainter canvas: pens, brushes and text of the figures with GDI's pixel rules.
#include "ui/qt_canvas.h"

#include <QFontMetrics>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <algorithm>

namespace fidu::ui {

namespace {

QColor ToQColor(drawing::TBoja c) {
    return QColor(c.R, c.G, c.B);
}

QPolygonF ToPolygon(const std::vector<drawing::TTockaPx>& pts) {
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(pts.size()));
    for (const auto& p : pts) poly << QPointF(p.X, p.Y);
    return poly;
}

// GDI's dash-dot of a one-pixel pen: 9 on, 6 off, 3 on, 6 off (Qt scales it by the width).
const QVector<qreal> kDashDot{9, 6, 3, 6};

}  // namespace

QFont CanvasFont(int heightPx, bool bold) {
    QFont f;
    f.setFamilies({"Arial", "Liberation Sans"});
    f.setPixelSize(heightPx < 1 ? 1 : heightPx);
    f.setBold(bold);
    // GDI's TextOut does not kern; neither do we, so widths agree with the metafiles.
    f.setKerning(false);
    return f;
}

int CanvasTextWidth(const std::string& utf8, int heightPx, bool bold) {
    return QFontMetrics(CanvasFont(heightPx, bold)).horizontalAdvance(QString::fromUtf8(utf8));
}

TQtCanvas::TQtCanvas(QPainter& painter, double minPenWidth)
    : p_(painter), minPenWidth_(minPenWidth) {
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setRenderHint(QPainter::TextAntialiasing);
    p_.setBackgroundMode(Qt::TransparentMode);
    // Integer coordinates become pixel centres, so a one-pixel line lights one pixel column
    // instead of blurring over two.
    p_.translate(0.5, 0.5);
    PenChanged();
    BrushChanged();
    FontChanged();
}

TQtCanvas::~TQtCanvas() {
    p_.restore();
}

void TQtCanvas::PenChanged() {
    QPen pen(ToQColor(PenBoja), std::max<qreal>(PenSirina, minPenWidth_));
    if (PenStil == drawing::StilOlovke::CrtaTocka) {
        pen.setDashPattern(kDashDot);
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setCapStyle(Qt::RoundCap);  // as GDI's wide pens
    }
    // A one-pixel GDI pen fills its corner pixels; wide ones are rounded.
    pen.setJoinStyle(PenSirina <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
    p_.setPen(pen);
}

void TQtCanvas::BrushChanged() {
    switch (KistStil) {
        case drawing::StilKista::Prazan:
            p_.setBrush(Qt::NoBrush);
            break;
        case drawing::StilKista::Pun:
            p_.setBrush(ToQColor(KistBoja));
            break;
        case drawing::StilKista::KosaSrafura:
            p_.setBrush(QBrush(ToQColor(KistBoja), Qt::BDiagPattern));
            break;
    }
}

void TQtCanvas::FontChanged() {
    p_.setFont(CanvasFont(FontVisina, FontBold));
}

void TQtCanvas::Line(int x1, int y1, int x2, int y2) {
    p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void TQtCanvas::Polyline(const std::vector<drawing::TTockaPx>& pts) {
    if (pts.size() < 2) return;
    p_.drawPolyline(ToPolygon(pts));
}

void TQtCanvas::Polygon(const std::vector<drawing::TTockaPx>& pts) {
    if (pts.size() < 2) return;
    p_.drawPolygon(ToPolygon(pts));  // odd-even fill, as GDI's ALTERNATE
}

// The outline runs through the centres of the first and the last pixel inside the box.
void TQtCanvas::Rectangle(int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    p_.drawRect(QRectF(l, t, r - l - 1, b - t - 1));
}

void TQtCanvas::Ellipse(int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    p_.drawEllipse(QRectF(l, t, r - l - 1, b - t - 1));
}

void TQtCanvas::FillRect(const drawing::TPravokutnik& r, drawing::TBoja c) {
    if (r.Width() <= 0 || r.Height() <= 0) return;
    // Whole pixels: undo the half-pixel shift.
    p_.fillRect(QRectF(r.Left - 0.5, r.Top - 0.5, r.Width(), r.Height()), ToQColor(c));
}

void TQtCanvas::Text(int x, int y, const std::string& utf8) {
    if (utf8.empty()) return;
    const QPen pen = p_.pen();
    p_.setPen(ToQColor(FontBoja));
    // (x, y) is the top-left corner; QPainter places text by its baseline.
    const int ascent = QFontMetrics(p_.font()).ascent();
    p_.drawText(QPointF(x - 0.5, y - 0.5 + ascent), QString::fromUtf8(utf8));
    p_.setPen(pen);
}

int TQtCanvas::TextWidth(const std::string& utf8) {
    return CanvasTextWidth(utf8, FontVisina, FontBold);
}

}  // namespace fidu::ui
