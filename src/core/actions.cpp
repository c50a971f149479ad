// Characteristic actions: permanent load, snow and wind with the net wind pressure per zone.
#include <algorithm>

#include "core/calculation.h"

namespace fidu::core {

void TFiduProracun::IzracunajDjelovanja() {
    const TFiduUlaz& u = Ulaz;
    // 1-2. permanent load per metre of rafter: the rafter itself and the roofing it carries
    GamaDrva = Materijal.RhoMean * 9.81 / 1000.0;
    GRog = PresjekA(u.Rog) * GamaDrva + u.g * RazmakRogova;

    // 3-5. snow and creep
    Mi1 = standards::Mi1Za(u.Alfa);
    SnijegS = Mi1 * u.Ce * u.Ct * u.sk;
    if (u.A > 1000) {
        Psi0S = 0.7;
        Psi2S = 0.2;
    } else {
        Psi0S = 0.5;
        Psi2S = 0.0;
    }
    Kdef = standards::KdefZa(u.SC);

    // 6-7. wind at the top of the rafters at the ridge
    const double z = u.Vijenac + u.Hn + u.Naz.h + VisinaH + u.Rog.h / CosA;
    Vjetar = standards::VjetarZa(u.Teren, u.vb0, z);
    EVjetar = std::min(u.Duljina, 2 * z);

    // 8. internal pressure
    CpiPlus = u.Cpi ? 0.2 : 0.0;
    CpiMinus = u.Cpi ? -0.3 : 0.0;
}

double TFiduProracun::TlakVjetra(int k, double x, int& zone) const {
    const double L = Ulaz.L;
    const bool fromLeft = k == dW1L || k == dW2L;
    const bool pressureCase = k == dW2L || k == dW2D;
    const double xw = fromLeft ? x : L - x;  // from the windward wall axis
    const double a = fromLeft ? Ulaz.StrehaL : Ulaz.StrehaD;
    const double d = EVjetar / 10.0;
    bool secondSet = false;
    if (xw < L / 2) {
        zone = xw < d - a ? 1 : 2;  // G within e/10 of the roof edge, else H
        secondSet = pressureCase;
    } else {
        zone = xw < L / 2 + d ? 4 : 3;  // J near the ridge, else I
    }
    const double cpe = standards::CpeZa(zone, secondSet, Ulaz.Alfa);
    const double cpi = pressureCase ? CpiMinus : CpiPlus;
    return (cpe - cpi) * Vjetar.Qp;
}

}  // namespace fidu::core
