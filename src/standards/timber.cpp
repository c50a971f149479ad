// The class table of solid and glued laminated timber, and k_mod, k_def and k_h.
#include "standards/timber.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace fidu::standards {

namespace {

// Looks up timber properties by class number and derives the strength, creep and buckling factors
// from them. A class number is a row position in kRazredi, and one out of range falls back to
// index 5, C24. DajMaterijal copies a row into a TMaterijal, whose Lijepljeno flag then selects
// the formulas in KhZa and Izvijanje.
struct Row {
    const char* name;
    double v[10];  // fmk ft0k fc0k fc90k fvk E0mean E005 Gmean rhok rhomean
};

// Row order matters: the fallback index 5 and the glulam limit 10 in DajMaterijal both count
// positions here.
constexpr std::array<Row, BrojRazreda> kRazredi{{
    {"C14", {14, 8, 16, 2.0, 3.0, 7000, 4700, 440, 290, 350}},
    {"C16", {16, 10, 17, 2.2, 3.2, 8000, 5400, 500, 310, 370}},
    {"C18", {18, 11, 18, 2.2, 3.4, 9000, 6000, 560, 320, 380}},
    {"C20", {20, 12, 19, 2.3, 3.6, 9500, 6400, 590, 330, 390}},
    {"C22", {22, 13, 20, 2.4, 3.8, 10000, 6700, 630, 340, 410}},
    {"C24", {24, 14, 21, 2.5, 4.0, 11000, 7400, 690, 350, 420}},
    {"C27", {27, 16, 22, 2.6, 4.0, 11500, 7700, 720, 370, 450}},
    {"C30", {30, 18, 23, 2.7, 4.0, 12000, 8000, 750, 380, 460}},
    {"C35", {35, 21, 25, 2.8, 4.0, 13000, 8700, 810, 400, 480}},
    {"C40", {40, 24, 26, 2.9, 4.0, 14000, 9400, 880, 420, 500}},
    {"GL24h", {24, 19.2, 24, 2.5, 3.5, 11500, 9600, 650, 385, 420}},
    {"GL28h", {28, 22.3, 28, 2.5, 3.5, 12600, 10500, 650, 425, 460}},
    {"GL32h", {32, 25.6, 32, 2.5, 3.5, 14200, 11800, 650, 440, 490}},
}};

constexpr std::array<const char*, BrojTrajanja> kTrajanja{"stalno", "dugotrajno", "srednjetrajno",
                                                          "kratkotrajno", "trenutno"};

constexpr double kKmod[2][BrojTrajanja] = {{0.60, 0.70, 0.80, 0.90, 1.10},
                                           {0.50, 0.55, 0.65, 0.70, 0.90}};

int ValidClass(int i) {
    return (i < 0 || i >= BrojRazreda) ? 5 : i;
}

}  // namespace

std::string NazivRazreda(int i) {
    return kRazredi[ValidClass(i)].name;
}

TMaterijal DajMaterijal(int i) {
    i = ValidClass(i);
    const Row& r = kRazredi[i];
    TMaterijal m;
    m.Naziv = r.name;
    m.Lijepljeno = i >= 10;
    m.Fmk = r.v[0];
    m.Ft0k = r.v[1];
    m.Fc0k = r.v[2];
    m.Fc90k = r.v[3];
    m.Fvk = r.v[4];
    m.E0mean = r.v[5];
    m.E005 = r.v[6];
    m.Gmean = r.v[7];
    m.RhoK = r.v[8];
    m.RhoMean = r.v[9];
    m.GamaM = m.Lijepljeno ? 1.25 : 1.3;
    return m;
}

std::string NazivTrajanja(int d) {
    return kTrajanja[std::clamp(d, 0, BrojTrajanja - 1)];
}

double KmodZa(int sc, int d) {
    // Service classes below 3 share the first row; 3 and above take the second.
    return kKmod[sc < 3 ? 0 : 1][std::clamp(d, 0, BrojTrajanja - 1)];
}

double KdefZa(int sc) {
    if (sc == 1) return 0.6;
    if (sc == 2) return 0.8;
    return 2.0;
}

// Takes h in metres. The negated test gives 1 for NaN as well as for zero or negative heights. A
// sawn depth of 100 mm gives 1.5^0.2 = 1.084; the caps take over below about 40 mm for sawn timber
// and 231 mm for glulam.
double KhZa(const TMaterijal& m, double h) {
    const double hmm = 1000.0 * h;
    if (!(hmm > 0)) return 1.0;
    if (m.Lijepljeno) return hmm < 600 ? std::min(std::pow(600.0 / hmm, 0.1), 1.1) : 1.0;
    return hmm < 150 ? std::min(std::pow(150.0 / hmm, 0.2), 1.3) : 1.0;
}

TIzvijanje Izvijanje(double lef, double i, const TMaterijal& m) {
    TIzvijanje r;
    // With no buckling length the division by i is skipped, and the zero slenderness leaves Kc at
    // its default 1.
    r.Lambda = lef > 0 ? lef / i : 0.0;
    r.LambdaRel = r.Lambda / std::numbers::pi * std::sqrt(m.Fc0k / m.E005);
    if (r.LambdaRel > 0.3) {
        const double betaC = m.Lijepljeno ? 0.1 : 0.2;  // straightness of glulam / sawn timber
        r.K = 0.5 * (1 + betaC * (r.LambdaRel - 0.3) + r.LambdaRel * r.LambdaRel);
        // K is at least (1 + LambdaRel²) / 2, hence never below LambdaRel, so the root is real.
        // Sawn timber with LambdaRel 1 gives K = 1.07 and Kc = 0.689.
        r.Kc = 1 / (r.K + std::sqrt(r.K * r.K - r.LambdaRel * r.LambdaRel));
    }
    return r;
}

}  // namespace fidu::standards
