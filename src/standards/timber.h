// Timber strength classes and the service-class and load-duration factors of the timber code.
#pragma once

#include <string>

namespace fidu::standards {

// Properties of one strength class. Strengths and moduli in N/mm², densities in kg/m³.
struct TMaterijal {
    std::string Naziv;
    bool Lijepljeno = false;  // glued laminated timber
    double Fmk = 0, Ft0k = 0, Fc0k = 0, Fc90k = 0, Fvk = 0;
    double E0mean = 0, E005 = 0, Gmean = 0;
    double RhoK = 0, RhoMean = 0;
    double GamaM = 0;
};

inline constexpr int BrojRazreda = 13;
inline constexpr int BrojTrajanja = 5;

std::string NazivRazreda(int i);
TMaterijal DajMaterijal(int i);
// Name of load-duration class d (0 "stalno" .. 4 "trenutno"); out of range is clamped.
std::string NazivTrajanja(int d);
double KmodZa(int sc, int d);
double KdefZa(int sc);
double KhZa(const TMaterijal& m, double h);

// Flexural buckling of a column (HRN EN 1995-1-1, 6.3.2): slenderness, relative slenderness,
// k and the instability factor k_c (1 when λ_rel ≤ 0,3).
struct TIzvijanje {
    double Lambda = 0, LambdaRel = 0;
    double K = 0, Kc = 1;
};
// lef: buckling length, i: radius of gyration (m); lef 0 means no buckling length.
TIzvijanje Izvijanje(double lef, double i, const TMaterijal& m);

}  // namespace fidu::standards
