// Figures of one calculation drawn once for all the files of one command: the Word document
// and the PDF show the same pictures at the same pixel sizes, and drawing a force diagram
// (placing its labels) costs far more than playing back what it drew.
#pragma once

#include <array>
#include <map>

#include "drawing/canvas_tape.h"
#include "report/figure_id.h"

namespace fidu::core {
class TFiduProracun;
}

namespace fidu::exporter {

// Holds one calculation's figures. Every canvas it paints on must measure text the same way
// (the same TextMeasure): a figure's labels are placed from the widths of the first canvas.
class TFigureCache {
  public:
    // Paints the figure into (0, 0, width, height) of `c` as drawing::PaintFigure does: the
    // first time by drawing it, afterwards by playing what that drawing did. A drawing that
    // throws leaves nothing behind.
    void Paint(drawing::TCanvas& c, int width, int height, const core::TFiduProracun* calc,
               const report::TFigureId& figure);

  private:
    std::map<std::array<int, 4>, drawing::TCanvasTape> tapes_;  // code, width, height, calc given
};

}  // namespace fidu::exporter
