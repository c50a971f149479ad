// Snow and wind functions of the load standards for a duopitch roof.
#include "standards/snow_wind.h"

#include <algorithm>
#include <cmath>

namespace fidu::standards {

namespace {

// Computes snow and wind coefficients from constant tables and closed formulas, with no state kept
// between calls. An unknown terrain category falls back to index 2, while zones and wind pitches
// are clamped to the nearest table end. Both pressure coefficient functions interpolate linearly
// between the pitches of kNagibi, so the columns of their tables must follow its order.
struct Teren {
    const char* name;
    double z0, zmin;  // m
};

constexpr Teren kTereni[BrojKategorija] = {
    {"0", 0.003, 1}, {"I", 0.01, 1}, {"II", 0.05, 2}, {"III", 0.3, 5}, {"IV", 1.0, 10}};

constexpr const char* kZone[BrojZona] = {"F", "G", "H", "I", "J"};

constexpr double kNagibi[6] = {5, 15, 30, 45, 60, 75};

// [zone][set][pitch]: first set suction (or less favourable), second set pressure
constexpr double kCpe[BrojZona][2][6] = {
    {{-1.7, -0.9, -0.5, 0.0, 0.7, 0.8}, {0.0, 0.2, 0.7, 0.7, 0.7, 0.8}},
    {{-1.2, -0.8, -0.5, 0.0, 0.7, 0.8}, {0.0, 0.2, 0.7, 0.7, 0.7, 0.8}},
    {{-0.6, -0.3, -0.2, 0.0, 0.7, 0.8}, {0.0, 0.2, 0.4, 0.6, 0.7, 0.8}},
    {{-0.6, -0.4, -0.4, -0.2, -0.2, -0.2}, {0.2, 0.0, 0.0, 0.0, -0.2, -0.2}},
    {{-0.6, -1.0, -0.5, -0.3, -0.3, -0.3}, {0.2, 0.0, 0.0, 0.0, -0.3, -0.3}},
};

int ValidKategorija(int kat) {
    return (kat < 0 || kat >= BrojKategorija) ? 2 : kat;
}

}  // namespace

// The branches meet without a jump: the slope gives 0.8 at 30° and 0 at 60°; 45° gives 0.4.
double Mi1Za(double alfa) {
    if (alfa <= 30) return 0.8;
    if (alfa < 60) return 0.8 * (60 - alfa) / 30;
    return 0.0;
}

TVjetar VjetarZa(int kat, double vb0, double z) {
    kat = ValidKategorija(kat);
    TVjetar w;
    w.Kategorija = kat;
    w.Vb0 = vb0;
    w.Vb = vb0;
    w.Z = z;
    w.Z0 = kTereni[kat].z0;
    w.Zmin = kTereni[kat].zmin;
    // Below Zmin the profile stays constant. This also keeps ze / Z0 well above 1, so the
    // logarithm that Iv divides by is positive.
    const double ze = std::max(z, w.Zmin);
    w.Kr = 0.19 * std::pow(w.Z0 / 0.05, 0.07);
    w.Cr = w.Kr * std::log(ze / w.Z0);
    w.Vm = w.Cr * w.Vb;
    w.Iv = 1.0 / std::log(ze / w.Z0);
    w.Qb = 0.625 * w.Vb * w.Vb / 1000.0;
    w.Qp = (1 + 7 * w.Iv) * 0.5 * 1.25 * w.Vm * w.Vm / 1000.0;
    // A zero wind speed gives 0 here instead of 0 / 0.
    w.CeZ = w.Qb > 0 ? w.Qp / w.Qb : 0.0;
    return w;
}

double CpeZa(int zona, bool drugiSet, double alfa) {
    zona = std::clamp(zona, 0, BrojZona - 1);
    alfa = std::clamp(alfa, 5.0, 75.0);
    // Stopping at 4 keeps i + 1 inside the six pitches. For 20°, i is 1 and t is 5 / 15; zone F,
    // first set, gives -0.9 + 0.4 / 3 = -0.767.
    int i = 0;
    while (i < 4 && alfa > kNagibi[i + 1]) ++i;
    const double t = (alfa - kNagibi[i]) / (kNagibi[i + 1] - kNagibi[i]);
    const double* v = kCpe[zona][drugiSet ? 1 : 0];
    return v[i] + (v[i + 1] - v[i]) * t;
}

double Cpe90Za(int zona, double alfa) {
    // HRN EN 1991-1-4, Table 7.4b, c_pe,10 (all suction)
    static constexpr double kCpe90[4][6] = {
        {-1.6, -1.3, -1.1, -1.1, -1.1, -1.1},  // F
        {-1.3, -1.3, -1.4, -1.4, -1.2, -1.2},  // G
        {-0.7, -0.6, -0.8, -0.9, -0.8, -0.8},  // H
        {-0.6, -0.5, -0.5, -0.5, -0.5, -0.5},  // I
    };
    // This table has four rows, so zone 4 (J) takes the values of I.
    zona = std::clamp(zona, 0, 3);
    alfa = std::clamp(alfa, 5.0, 75.0);
    int i = 0;
    while (i < 4 && alfa > kNagibi[i + 1]) ++i;
    const double t = (alfa - kNagibi[i]) / (kNagibi[i + 1] - kNagibi[i]);
    const double* v = kCpe90[zona];
    return v[i] + (v[i + 1] - v[i]) * t;
}

std::string NazivKategorije(int kat) {
    return kTereni[ValidKategorija(kat)].name;
}

std::string NazivZone(int zona) {
    return kZone[std::clamp(zona, 0, BrojZona - 1)];
}

}  // namespace fidu::standards
