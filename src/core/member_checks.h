// Strength, deflection and bearing verifications of timber members after HRN EN 1995-1-1: each
// scans a solved frame model (or takes forces) and returns a result record with the values its
// report lines show. Writing them is check_writers.h.
#pragma once

#include <string>
#include <vector>

#include "core/combinations.h"
#include "core/formatting.h"
#include "core/input.h"
#include "core/roof_types.h"
#include "fem/frame_model.h"
#include "standards/timber.h"

namespace fidu::core {

// What every check needs besides forces: the material, the service class and the combinations.
// It refers to records of the run (or of a test); it must not outlive them.
struct TPodlogaProvjere {
    const standards::TMaterijal& Mat;
    int SC = 1;
    const TKombinacije& Komb;
};

// Section values of a member group of `n` equal pieces (m², m³, m⁴, m).
struct TPresjekClana {
    int n = 1;
    double A = 0, W = 0, I = 0;
    double d = 0, i = 0;  // buckling depth and radius of gyration
};
TPresjekClana PresjekClana(double b, double h, int pieces, bool weakAxis);

// Design strengths for one load-duration class (N/mm²).
struct TCvrstoce {
    double kmod = 0, kh = 1, kht = 1;
    double fmd = 0, fc0d = 0, ft0d = 0, fvd = 0;
};
TCvrstoce Cvrstoce(const standards::TMaterijal& m, int sc, int trajanje, double b, double h);

// Strength result of one member group under the ultimate combinations.
struct TClanRez {
    bool Valid = false;
    std::string Name;
    double B = 0, H = 0;  // m, one piece
    int Pieces = 1;
    double Lef = 0;  // m
    bool WeakAxis = false;
    TPresjekClana Presjek;
    double Eta = -1, EtaV = -1;
    int Komb = 0, Variant = 0;    // governing bending-and-axial entry
    int KombV = 0, VariantV = 0;  // governing shear entry
    double N = 0, V = 0, M = 0;   // kN, kN, kNm; N positive in tension
    double VShear = 0;            // kN
    int Elem = 0;
    double Pos = 0;
    std::string Stap;  // member holding the governing point
    double X = 0;      // m from that member's first node
    standards::TIzvijanje Izvijanje;
    TCvrstoce F, FV;                // strengths of the governing entries
    double SigmaM = 0, Sigma0 = 0;  // N/mm² at the governing point
    double Tau = 0;                 // N/mm² of the governing shear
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

// Compression perpendicular to the grain at a bearing.
struct TLezajRez {
    bool Valid = false;   // false when no combination could be judged
    int Komb = 0;         // governing ultimate combination
    double F = 0;         // kN, uplift taken as 0
    double L = 0, B = 0;  // contact length and width, m
    double Kmod = 0, Fc90d = 0;
    double Lef = 0, Aef = 0;  // m, m²
    double Sigma = 0;         // N/mm²
    double Eta = 0;
};

// The nodes along consecutive members, the first node of every later member skipped, since it
// repeats the last node of the member before it.
TIntArr MemberChain(const fem::TFModel& model, const TIntArr& members);

// The nodes of a chain where a moving point load stands: all of them, or at most
// kNajvisePolozajaQ evenly spread, the first and the last always among them.
TIntArr PolozajiPokretneSile(const TIntArr& chain);

TClanRez ScanStrength(const TPodlogaProvjere& p, const fem::TFModel& model,
                      const TModelKombArr& entries, TVrstaClana kind, const TPresjek& section,
                      int pieces, double lef, bool weakAxis, const std::string& name);

TProgibRez ScanDeflection(const fem::TFModel& model, const TIntArr& chain,
                          const std::vector<bool>& supported, const TModelKombGSUArr& entries);

// The bearing governed by force/k_mod over the (combination, force) pairs; pairs whose
// combination lies outside the list are passed over.
TLezajRez CheckBearing(const TPodlogaProvjere& p, double l, double b, const TIntArr& combinations,
                       const TDblArr& forces);

// Whether a strength or deflection result can be reported against these combinations.
bool MozeSeIspisati(const TClanRez& r, const TKombinacije& k);
bool MozeSeIspisati(const TProgibRez& r, const TKombinacije& k);

}  // namespace fidu::core
