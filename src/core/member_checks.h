// Strength, deflection and bearing verifications of timber members after HRN EN 1995-1-1,
// each as a scan of a solved frame model and a report step that records the utilisation.
#pragma once

#include <string>
#include <vector>

#include "core/combinations.h"
#include "core/formatting.h"
#include "core/input.h"
#include "fem/frame_model.h"

namespace fidu::core {

class TFiduProracun;

// Strength result of one member group.
struct TClanRez {
    bool Valid = false;
    std::string Name;
    double B = 0, H = 0;  // m, one piece
    int Pieces = 1;
    double Lef = 0;  // m
    bool WeakAxis = false;
    double Eta = -1, EtaV = -1;
    int Komb = 0, Variant = 0;
    int KombV = 0, VariantV = 0;
    double N = 0, V = 0, M = 0;  // kN, kN, kNm; N positive in tension
    double VShear = 0;           // kN
    int Elem = 0;
    double Pos = 0;
    double Lambda = 0, LambdaRel = 0;
    double K = 0, Kc = 1;
};

// Deflection result of one member line.
struct TProgibRez {
    bool Valid = false;
    double LSeg = 0;  // m
    double WInst = 0, WFin = 0;
    double WLimInst = 0, WLimFin = 0;
    double Eta = -1;
    int KombInst = 0, KombFin = 0;
    int VariantInst = 0, VariantFin = 0;
    bool Cantilever = false;
};

// The nodes along consecutive members, the first node of every later member skipped, since it
// repeats the last node of the member before it.
TIntArr MemberChain(const fem::TFModel& model, const TIntArr& members);

TClanRez ScanStrength(const TFiduProracun& c, const fem::TFModel& model,
                      const TModelKombArr& entries, int kind, const TPresjek& section, int pieces,
                      double lef, bool weakAxis, const std::string& name);
void ReportStrength(TFiduProracun& c, const fem::TFModel& model, const TClanRez& r,
                    const std::string& note);

TProgibRez ScanDeflection(const fem::TFModel& model, const TIntArr& chain,
                          const std::vector<bool>& supported, const TModelKombGSUArr& entries);
void ReportDeflection(TFiduProracun& c, const TProgibRez& r, const std::string& name,
                      const std::string& note);

void ReactionsTable(TFiduProracun& c, const fem::TFModel& model, const TIntArr& nodes,
                    const std::vector<std::string>& labels, const std::string& unit);
void CheckBearing(TFiduProracun& c, const std::string& heading, const std::string& intro,
                  const std::string& element, double l, double b, const TIntArr& combinations,
                  const TDblArr& forces);

}  // namespace fidu::core
