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

    d.SirinaZgrade = g.Mjere.L + u.Dz;
    d.EVjetar90 = std::min(d.SirinaZgrade, 2 * z);
    for (int zone = 0; zone < 4; ++zone) d.Cpe90[zone] = standards::Cpe90Za(zone, u.Alfa);

    d.Qk = u.qk;
    d.QkSila = u.Qk;
    return d;
}

double TlakVjetra90(const TDjelovanja& d, int zone) {
    return (d.Cpe90[std::clamp(zone, 0, 3)] - d.CpiPlus) * d.Vjetar.Qp;
}

int ZonaUzduz(const TDjelovanja& d, double s) {
    if (s < d.EVjetar90 / 10) return 1;
    return s < d.EVjetar90 / 2 ? 2 : 3;
}

double TlakVjetra(const TFiduUlaz& u, const TGeometrija& g, const TDjelovanja& d, Djelovanje k,
                  double x, int& zone, bool rubniRog) {
    const double L = g.Mjere.L;
    if (k == dW3) {
        // across the roof from either eaves edge
        const double odRuba = std::min(x + g.Mjere.StrehaL, L + g.Mjere.StrehaD - x);
        zone = odRuba < d.EVjetar90 / 4 ? 0 : 1;
        return TlakVjetra90(d, zone);
    }
    const bool fromLeft = k == dW1L || k == dW2L;
    const bool pressureCase = k == dW2L || k == dW2D;
    const double xw = fromLeft ? x : L - x;  // from the windward wall axis
    const double a = fromLeft ? g.Mjere.StrehaL : g.Mjere.StrehaD;
    const double e10 = d.EVjetar / 10.0;
    bool secondSet = false;
    if (xw < L / 2) {
        zone = xw < e10 - a ? (rubniRog ? 0 : 1) : 2;  // F or G within e/10 of the edge, else H
        secondSet = pressureCase;
    } else {
        zone = xw < L / 2 + e10 ? 4 : 3;  // J near the ridge, else I
    }
    const double cpe = standards::CpeZa(zone, secondSet, u.Alfa);
    const double cpi = pressureCase ? d.CpiMinus : d.CpiPlus;
    return (cpe - cpi) * d.Vjetar.Qp;
}

}  // namespace fidu::core
