// Drawing routines for a plane-frame model, shared by the model, force and reaction figures.
#pragma once

#include <span>
#include <string>

#include "drawing/canvas.h"
#include "drawing/primitives.h"
#include "fem/frame_model.h"
#include "report/figure_id.h"

namespace fidu::core {
class TFiduProracun;
struct TModelRoga;
}

namespace fidu::drawing {

// Extreme node coordinates of a model, m. An empty model keeps the start values.
struct TGraniceModela {
    double MinX = 1e9, MinY = 1e9, MaxX = -1e9, MaxY = -1e9;
    // s: the larger extent of the model.
    double Opseg() const;
};

TGraniceModela ModelBounds(const fem::TFModel& m);

// Every element as a line; the pen is left solid and 1 wide in that colour.
void PaintElements(TCanvas& c, const TView& v, const fem::TFModel& m, int penW, TBoja colour);
// A white circle a quarter of the element length inside every released element end.
void PaintHinges(TCanvas& c, const TView& v, const fem::TFModel& m);
// Pin, roller or horizontal-restraint symbol at every node restrained in x or y.
void PaintSupports(TCanvas& c, const TView& v, const fem::TFModel& m);
// Horizontal dimension chain of the member end points at the world ordinate y.
void PaintDimChain(TCanvas& c, const TView& v, const fem::TFModel& m, double y);

// Factors over the load cases of a model that make up one characteristic action (0..7).
// Rafter pair: the action's own load case. Purlin model: the unit line load times the purlin
// load of that action on the more heavily loaded purlin (the left one on a tie), plus the
// self weight for G. Empty for an action or model that does not exist.
fem::TDblArr ActionFactors(const core::TFiduProracun& calc, report::TFigureModel model, int action);

// The purlin whose loads the purlin model shows for an action: 0 left, 1 right (the one that
// carries more of it); and its name for a figure title ("lijeva podrožnica"), empty without
// purlins.
int ShownPurlin(const core::TModelRoga& rog, int action);
std::string PurlinName(const core::TFiduProracun& calc, int action);

// Global load vector (qx, qy) of an element, kN/m of element length, summed over the load
// cases with the factors f.
fem::TTocka ElementLoad(const fem::TFModel& m, std::span<const double> f, int e);

// Whether a diagram value at a member end on this node is labelled: supports, point loads of
// the load cases that f weighs, hinges, free ends, branchings and kinks.
bool IsLabelNode(const fem::TFModel& m, int node, std::span<const double> f);

// One force diagram: its model, combination, kind and scale (metres for the largest value).
struct TDijagram {
    const fem::TFModel* Model = nullptr;
    std::span<const double> F;
    report::TFigureKind Kind = report::TFigureKind::Moments;
    double Hd = 1;
    double FMax = 1;
    // Offset of the diagram from the element axis along the left normal, m.
    double Ordinata(double value) const;
};

// Writes a diagram value (FmtNum, 2 decimals) beside its ordinate at the fraction t of e.
void PaintValueLabel(TCanvas& c, const TView& v, const TDijagram& d, int e, double value, double t);

// Font colour only; height and weight stay.
void SetFontColour(TCanvas& c, TBoja colour);

}  // namespace fidu::drawing
