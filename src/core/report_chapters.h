// The chapter writers of the calculation report: each formats stage records, computing nothing.
#pragma once

#include <string>

#include "report/report.h"

namespace fidu::core {

struct TStanje;

// Title block, technical description and the standards applied.
void WriteTitleAndDescription(report::TIzvjestaj& r, const TStanje& s, const std::string& datum);
void WriteGeometryChapter(report::TIzvjestaj& r, const TStanje& s);
void WriteMaterialChapter(report::TIzvjestaj& r, const TStanje& s);
void WriteActionsChapter(report::TIzvjestaj& r, const TStanje& s);
void WriteCombinationsChapter(report::TIzvjestaj& r, const TStanje& s);
// Rafter pair: reactions, forces, strength, deflection, tie or collar beam.
void WriteRafterChapter(report::TIzvjestaj& r, const TStanje& s);
// Purlin: system, loads, strength, deflection, bearing on the gable wall.
void WritePurlinChapter(report::TIzvjestaj& r, const TStanje& s);
// Posts with their sill blocks and the purlin's bearing on them.
void WritePostChapter(report::TIzvjestaj& r, const TStanje& s);
void WriteBraceChapter(report::TIzvjestaj& r, const TStanje& s);
// Ties of the main truss under the wind's thrust.
void WriteTieChapter(report::TIzvjestaj& r, const TStanje& s);
// Bearings of the rafters, the wall plate between anchors and uplift.
void WriteBearingsChapter(report::TIzvjestaj& r, const TStanje& s);
void WriteTimberBillChapter(report::TIzvjestaj& r, const TStanje& s);
// Utilisation of every check, the overall verdict and the notes.
void WriteConclusionChapter(report::TIzvjestaj& r, const TStanje& s);

// The whole report of a successful run.
report::TIzvjestaj WriteReport(const TStanje& s, const std::string& datum);

}  // namespace fidu::core
