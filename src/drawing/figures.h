// The figures of the report: the dispatcher and the figure routines.
#pragma once

#include <span>
#include <string>

#include "drawing/canvas.h"
#include "drawing/primitives.h"
#include "report/figure_id.h"

namespace fidu::core {
class TFiduProracun;
}

namespace fidu::fem {
class TFModel;
}

namespace fidu::drawing {

// Character height and outline pen width for a figure drawn into a rectangle.
void FigureSizes(const TPravokutnik& r, int& fontH, int& penW);

// Clears the rectangle, sets the sizes and the font, and draws the figure; with no calculation
// (or none that succeeded) the rectangle stays white.
void PaintFigure(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun* calc,
                 const report::TFigureId& figure);

// Plan and cross-section (plan_section.cpp).
void PaintPlan(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc);
void PaintSection(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc);

// Static system and the loads of one action (model_figures.cpp): of a model of the
// calculation, or of the frame given; `model` chooses the title. `f` are the factors over the
// frame's load cases that make up the action (ActionFactors).
void PaintStaticSystem(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc,
                       report::TFigureModel model);
void PaintStaticSystem(TCanvas& c, const TPravokutnik& r, const fem::TFModel& m,
                       report::TFigureModel model);
void PaintLoads(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc,
                report::TFigureModel model, int action);
// `whose` names the member loaded when the model stands for one of several (a purlin).
void PaintLoads(TCanvas& c, const TPravokutnik& r, const fem::TFModel& m, std::span<const double> f,
                int action, const std::string& whose = {});

// Internal-force diagrams (Moments, ShearForces, AxialForces) and reactions of the governing
// combination (force_figures.cpp): of a model of the calculation, or of a solved frame under
// the factors f with the combination's caption. Nothing is drawn without a solved model or
// factors.
void PaintForces(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc,
                 report::TFigureModel model, report::TFigureKind kind);
void PaintForces(TCanvas& c, const TPravokutnik& r, const fem::TFModel& m,
                 std::span<const double> f, const std::string& caption, report::TFigureKind kind);
void PaintReactions(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc,
                    report::TFigureModel model);
void PaintReactions(TCanvas& c, const TPravokutnik& r, const fem::TFModel& m,
                    std::span<const double> f, const std::string& caption);

}  // namespace fidu::drawing
