// The drawing canvas on a QPainter: the screen backend of the figures.
#pragma once

#include <QFont>
#include <QPainter>
#include <string>

#include "drawing/canvas.h"

namespace fidu::ui {

// "Arial" (Liberation Sans where Arial is missing) with a character height in pixels.
QFont CanvasFont(int heightPx, bool bold);

// Width in pixels of a UTF-8 text in CanvasFont, for the screen (files use TFontMeasure).
int CanvasTextWidth(const std::string& utf8, int heightPx, bool bold);

// Draws with GDI's pixel rules: a one-pixel line at x covers pixel column x, and boxes exclude
// their right and bottom edges. The painter's state is restored when the canvas goes away.
class TQtCanvas : public drawing::TCanvas {
  public:
    // `minPenWidth`: no line is drawn thinner, in the painter's units (a figure shown small
    // keeps lines of one screen pixel).
    explicit TQtCanvas(QPainter& painter, double minPenWidth = 0);
    ~TQtCanvas() override;
    TQtCanvas(const TQtCanvas&) = delete;
    TQtCanvas& operator=(const TQtCanvas&) = delete;

    void Line(int x1, int y1, int x2, int y2) override;
    void Polyline(const std::vector<drawing::TTockaPx>& pts) override;
    void Polygon(const std::vector<drawing::TTockaPx>& pts) override;
    void Rectangle(int l, int t, int r, int b) override;
    void Ellipse(int l, int t, int r, int b) override;
    void FillRect(const drawing::TPravokutnik& r, drawing::TBoja c) override;
    void Text(int x, int y, const std::string& utf8) override;
    int TextWidth(const std::string& utf8) override;

  protected:
    void PenChanged() override;
    void BrushChanged() override;
    void FontChanged() override;

  private:
    QPainter& p_;
    double minPenWidth_ = 0;
};

}  // namespace fidu::ui
