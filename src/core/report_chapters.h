// The chapter writers of the calculation report: each formats stage records, computing nothing.
#pragma once

#include <string>

#include "report/report.h"

namespace fidu::core {

struct TStanje;

// Title block and "1. Tehnički opis i propisi": the roof described, the standards applied.
void WriteTitleAndDescription(report::TIzvjestaj& r, const TStanje& s, const std::string& datum);
// "2. Geometrija krovišta"
void WriteGeometryChapter(report::TIzvjestaj& r, const TStanje& s);
// "3. Materijal"
void WriteMaterialChapter(report::TIzvjestaj& r, const TStanje& s);
// "4. Analiza opterećenja": permanent load, snow, wind.
void WriteActionsChapter(report::TIzvjestaj& r, const TStanje& s);
// "5. Kombinacije djelovanja"
void WriteCombinationsChapter(report::TIzvjestaj& r, const TStanje& s);
// "6. Proračun rogova": reactions, forces, strength, deflection, tie or collar beam.
void WriteRafterChapter(report::TIzvjestaj& r, const TStanje& s);
// "7. Proračun podrožnice": system, loads, strength, deflection, bearing on the gable wall.
void WritePurlinChapter(report::TIzvjestaj& r, const TStanje& s);
// "8. Proračun stupova": posts, sill blocks and the purlin's bearing on the post.
void WritePostChapter(report::TIzvjestaj& r, const TStanje& s);
// "9. Proračun ruku (kosnika)": knee braces.
void WriteBraceChapter(report::TIzvjestaj& r, const TStanje& s);
// "10. Proračun kliješta": ties of the main truss under the wind's thrust.
void WriteTieChapter(report::TIzvjestaj& r, const TStanje& s);
// "12. Ležajevi i spojevi": rafter bearings, the wall plate between anchors, uplift.
void WriteBearingsChapter(report::TIzvjestaj& r, const TStanje& s);
// "13. Iskaz drvene građe"
void WriteTimberBillChapter(report::TIzvjestaj& r, const TStanje& s);
// "14. Zaključak - pregled iskoristivosti": every utilisation, the verdict, the notes.
void WriteConclusionChapter(report::TIzvjestaj& r, const TStanje& s);

// The whole report of a successful run.
report::TIzvjestaj WriteReport(const TStanje& s, const std::string& datum);

}  // namespace fidu::core
