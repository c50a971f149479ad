// The figures of the report: the code scheme, the dispatcher, and the figure routines.
#pragma once

#include "drawing/canvas.h"
#include "drawing/primitives.h"

namespace fidu::core {
class TFiduProracun;
}

namespace fidu::fem {
class TFModel;
}

namespace fidu::drawing {

// Figure codes: 1 plan, 2 cross-section, otherwise model*1000 + kind*100 + sub.
int FigureCode(int model, int kind, int sub);

// Character height and outline pen width for a figure drawn into a rectangle.
void FigureSizes(const TPravokutnik& r, int& fontH, int& penW);

// Clears the rectangle, sets the sizes and the font, and draws the figure of that code; with
// no calculation (or none that succeeded) the rectangle stays white.
void PaintFigure(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun* calc, int code);

// Plan and cross-section (plan_section.cpp).
void PaintPlan(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc);
void PaintSection(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc);

// Static system and the loads of one action of model 1 or 2 (model_figures.cpp).
void PaintStaticSystem(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc,
                       int model);
void PaintLoads(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc, int model,
                int action);

// Internal-force diagrams (kind 2 M, 3 V, 4 N) and reactions of the governing combination
// (force_figures.cpp).
void PaintForces(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc, int model,
                 int kind);
void PaintReactions(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc, int model);

}  // namespace fidu::drawing
