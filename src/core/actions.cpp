// Characteristic actions: permanent load, snow and wind with the net wind pressure per zone.
#include "core/actions.h"

#include <algorithm>

namespace fidu::core {

namespace {

constexpr double kG = 9.81;                // m/s²
constexpr double kVisokaNadmorska = 1000;  // m: above it snow lies longer (ψ factors)

}  // namespace

TDjelovanja ComputeActions(const TFiduUlaz& u, const TGeometrija& g,
                           const standards::TMaterijal& mat) {
    TDjelovanja d;
    // permanent load per metre of rafter: the rafter itself and the roofing it carries
    d.GamaDrva = mat.RhoMean * kG / 1000.0;
    d.GRog = PresjekA(u.Rog) * d.GamaDrva + u.g * g.RazmakRogova;

    d.Mi1 = standards::Mi1Za(u.Alfa);
    d.SnijegS = d.Mi1 * u.Ce * u.Ct * u.sk;
    if (u.A > kVisokaNadmorska) {
        d.Psi0S = 0.7;
        d.Psi2S = 0.2;
    } else {
        d.Psi0S = 0.5;
        d.Psi2S = 0.0;
    }
    d.Kdef = standards::KdefZa(u.SC);

    // wind at the top of the rafters at the ridge
    const double z = u.Vijenac + u.Hn + u.Naz.h + g.VisinaH + u.Rog.h / g.CosA;
    d.Vjetar = standards::VjetarZa(u.Teren, u.vb0, z);
    d.EVjetar = std::min(g.Mjere.Duljina, 2 * z);

    d.CpiPlus = u.Cpi ? 0.2 : 0.0;
    d.CpiMinus = u.Cpi ? -0.3 : 0.0;
    return d;
}

double TlakVjetra(const TFiduUlaz& u, const TGeometrija& g, const TDjelovanja& d, Djelovanje k,
                  double x, int& zone) {
    const double L = g.Mjere.L;
    const bool fromLeft = k == dW1L || k == dW2L;
    const bool pressureCase = k == dW2L || k == dW2D;
    const double xw = fromLeft ? x : L - x;  // from the windward wall axis
    const double a = fromLeft ? g.Mjere.StrehaL : g.Mjere.StrehaD;
    const double e10 = d.EVjetar / 10.0;
    bool secondSet = false;
    if (xw < L / 2) {
        zone = xw < e10 - a ? 1 : 2;  // G within e/10 of the roof edge, else H
        secondSet = pressureCase;
    } else {
        zone = xw < L / 2 + e10 ? 4 : 3;  // J near the ridge, else I
    }
    const double cpe = standards::CpeZa(zone, secondSet, u.Alfa);
    const double cpi = pressureCase ? d.CpiMinus : d.CpiPlus;
    return (cpe - cpi) * d.Vjetar.Qp;
}

}  // namespace fidu::core
