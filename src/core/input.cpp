// The cross-section helpers and the default input record.
#include "core/input.h"

namespace fidu::core {

TPresjek Presjek(double b, double h) {
    return TPresjek{b, h};
}

double PresjekA(const TPresjek& p) {
    return p.b * p.h;
}

// The width is squared, not the depth: 0.10 by 0.20 m gives 0.20 · 0.01 / 6 ≈ 0.000333 m³.
double PresjekWz(const TPresjek& p) {
    return p.h * p.b * p.b / 6.0;
}

void ZadaniUlaz(TFiduUlaz& u) {
    // Clears the whole record first, so fields not set below, such as Investitor, keep nothing
    // from before.
    u = TFiduUlaz{};
    u.Naziv = "Obiteljska kuća";
    u.Tip = TVrstaKrovista::Stolica;
    u.BrojPod = 2;
    // Above 0, VS and VD take precedence over L and Duljina in OsneMjere: the span becomes 12.3 −
    // 0.30 = 12.0 m.
    u.VS = 12.3;
    u.VD = 12.6;
    u.Dz = 0.30;
    u.MaxRasponPod = 4.00;
    u.L = 12.0;
    u.Duljina = 13.2;
    u.Alfa = 38;
    u.StrehaL = 0.45;
    u.StrehaD = 0.45;
    u.ZabatP = 0.30;
    u.ZabatS = 0.30;
    // An upper limit: 12.6 + 2 · 0.30 = 13.2 m of roof needs 17 spaces, so ComputeGeometry sets
    // the rafters about 0.776 m apart.
    u.e = 0.80;
    u.Hn = 0.50;
    u.aPod = 3.80;
    u.Ruka = 1.00;
    u.KlijRel = 0;
    u.PajRel = 0.60;
    u.BrKlijesta = 2;
    u.RazmakSidra = 1.00;
    u.Vijenac = 6.00;
    u.DuljKladice = 1.20;
    u.Rog = Presjek(0.10, 0.20);
    u.Pod = Presjek(0.18, 0.24);
    u.Naz = Presjek(0.16, 0.14);
    u.Stup = Presjek(0.18, 0.18);
    u.Klij = Presjek(0.08, 0.16);
    u.Ruk = Presjek(0.12, 0.12);
    u.Klad = Presjek(0.18, 0.18);
    u.Paj = Presjek(0.12, 0.16);
    u.MalaKlij = Presjek(0.028, 0.15);
    u.Ukruta = Presjek(0.028, 0.14);
    u.SljGreda = Presjek(0.10, 0.10);
    u.Mat = 5;
    u.SC = 2;
    u.TrajSnijega = 3;
    u.g = 0.80;
    u.sk = 1.25;
    u.A = 150;
    u.Ce = 1.0;
    u.Ct = 1.0;
    u.vb0 = 25;
    u.Teren = 2;
    u.Cpi = true;
    u.qk = 0.40;  // HRN EN 1991-1-1, Table 6.10, recommended values
    u.Qk = 1.0;
}

}  // namespace fidu::core
