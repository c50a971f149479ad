// The input record of one roof, its cross-section record and the default input.
#pragma once

#include <string>

#include "core/roof_types.h"

namespace fidu::core {

// A rectangular cross-section in metres: b is the width, h the depth.
struct TPresjek {
    double b = 0.0;
    double h = 0.0;
};

TPresjek Presjek(double b, double h);
double PresjekA(const TPresjek& p);   // area b*h (m²)
double PresjekWz(const TPresjek& p);  // h*b²/6 (m³), bending about the axis parallel to h

// Everything the user enters for one roof, as typed: the run never changes it. Lengths in m, loads
// in kN/m², pitch in degrees.
struct TFiduUlaz {
    std::string Naziv;
    std::string Investitor;
    std::string Lokacija;
    std::string Projektant;
    TVrstaKrovista Tip = TVrstaKrovista::Rozenicko;
    int BrojPod = 0;  // purlins of the purlin roof: 1 or 2
    double VS = 0.0;  // external width of the house
    double VD = 0.0;  // external length of the house
    double Dz = 0.0;  // wall thickness
    double MaxRasponPod = 0.0;
    double L = 0.0;        // span between wall-plate axes, used when VS is 0
    double Duljina = 0.0;  // length of the building, used when VD is 0
    double Alfa = 0.0;
    double StrehaL = 0.0;  // eaves overhangs from the outer wall face
    double StrehaD = 0.0;
    double ZabatP = 0.0;  // gable overhangs from the outer face of the gable wall
    double ZabatS = 0.0;
    double e = 0.0;   // approximate rafter spacing
    double Hn = 0.0;  // knee-wall height
    double aPod = 0.0;
    double Ruka = 0.0;  // horizontal projection of a 45° knee brace, 0 = none
    double KlijRel = 0.0;
    double PajRel = 0.0;
    int BrKlijesta = 0;
    double RazmakSidra = 0.0;
    double Vijenac = 0.0;
    double DuljKladice = 0.0;
    TPresjek Rog, Pod, Naz, Stup, Klij, Ruk, Klad, Paj, MalaKlij, Ukruta, SljGreda;
    int Mat = 0;  // strength class index 0..12
    int SC = 0;   // service class 1..3
    int TrajSnijega = 0;
    double g = 0.0;   // roofing weight per m² of roof surface
    double sk = 0.0;  // characteristic ground snow load
    double A = 0.0;   // altitude (m)
    double Ce = 0.0;
    double Ct = 0.0;
    double vb0 = 0.0;  // m/s
    int Teren = 0;     // terrain category index 0..4
    bool Cpi = false;  // take the internal pressure into account
    // Imposed load of a roof accessible only for maintenance (category H): per m² of plan and
    // the point load (kN); 0 = none.
    double qk = 0.0;
    double Qk = 0.0;
};

void ZadaniUlaz(TFiduUlaz& u);

}  // namespace fidu::core
