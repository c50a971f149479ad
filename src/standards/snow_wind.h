// Snow shape coefficient, peak velocity pressure and external pressure coefficients of a
// duopitch roof (HRN EN 1991-1-3, HRN EN 1991-1-4).
#pragma once

#include <string>

namespace fidu::standards {

// The wind record at one reference height. Velocities in m/s, pressures in kN/m².
struct TVjetar {
    double Vb0 = 0, Vb = 0;
    double Z = 0, Z0 = 0, Zmin = 0;
    double Kr = 0, Cr = 0, Vm = 0, Iv = 0;
    double Qb = 0, Qp = 0, CeZ = 0;
    int Kategorija = 0;
};

inline constexpr int BrojKategorija = 5;
inline constexpr int BrojZona = 5;

double Mi1Za(double alfa);
TVjetar VjetarZa(int kat, double vb0, double z);
double CpeZa(int zona, bool drugiSet, double alfa);
// c_pe,10 of a duopitch roof for wind along the ridge (θ = 90°), zones 0 F, 1 G, 2 H, 3 I.
double Cpe90Za(int zona, double alfa);

std::string NazivKategorije(int kat);  // "0", "I", ... "IV"; out of range gives "II"
std::string NazivZone(int zona);       // "F", "G", "H", "I", "J"

}  // namespace fidu::standards
