// Report lines of the member checks: each writer formats one result record, computing nothing.
#pragma once

#include <string>
#include <vector>

#include "core/actions.h"
#include "core/member_checks.h"
#include "report/figure_id.h"
#include "report/report.h"

namespace fidu::core {

// Why the buckling depth of a member of several boards is that of one board.
inline constexpr const char* kIzvijanjeDaske =
    "Daske su međusobno spojene samo na krajevima, pa nisu složeni štap (HRN EN 1995-1-1, "
    "dodatak C): svaka daska izvija se zasebno, d = b jedne daske.";

// Section, bending with axial force (with buckling) and shear of a strength result; `note`
// names the side under two purlins.
void WriteStrength(report::TIzvjestaj& rep, const TPodlogaProvjere& p, const TClanRez& r,
                   const std::string& note);

// noteInst and noteFin name the side (under two purlins) where each deflection governs.
void WriteDeflection(report::TIzvjestaj& rep, const TPodlogaProvjere& p, const TDjelovanja& d,
                     const TProgibRez& r, const std::string& noteInst,
                     const std::string& noteFin);

// A numbered section with the check of compression perpendicular to the grain.
void WriteBearing(report::TIzvjestaj& rep, const TPodlogaProvjere& p, const std::string& heading,
                  const std::string& intro, const TLezajRez& r);

// Characteristic support reactions of every load case at the given nodes.
void WriteReactionsTable(report::TIzvjestaj& rep, const fem::TFModel& model, const TIntArr& nodes,
                         const std::vector<std::string>& labels, const std::string& unit);

// The moment, shear, axial-force and reaction figures of a model's governing combination.
void WriteForceFigures(report::TIzvjestaj& r, report::TFigureModel model,
                       const std::string& oznaka);

}  // namespace fidu::core
