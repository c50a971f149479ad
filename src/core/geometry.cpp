// Roof geometry: pitch, rafters, heights, member lengths and the post layout along the purlin.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/calculation.h"

namespace fidu::core {

double TFiduProracun::VisinaSjedala(double x) const {
    return std::min(x, Ulaz.L - x) * TanA + VisinaNazidnice;
}

void TFiduProracun::IzracunajGeometriju() {
    TFiduUlaz& u = Ulaz;
    const double L = u.L;

    // 1. trigonometry of the pitch
    AlfaRad = std::numbers::pi * u.Alfa / 180.0;
    TanA = std::tan(AlfaRad);
    CosA = std::cos(AlfaRad);
    SinA = std::sin(AlfaRad);

    // 2-3. roof length and rafters; the 1e-6 keeps an exact multiple from adding a rafter
    DuljinaPodroznice = u.Duljina + u.ZabatP + u.ZabatS;
    const int n = static_cast<int>(std::ceil(DuljinaPodroznice / u.e - 1e-6));
    BrRogova = std::max(n + 1, 2);
    RazmakRogova = DuljinaPodroznice / (BrRogova - 1);

    // 4. purlin layout
    BrPodroznica = (u.Tip == 0 || u.Tip == 1) ? 0 : (u.BrojPod <= 1 ? 1 : 2);

    // 5. heights
    VisinaNazidnice = u.Hn + u.Naz.h;
    VisinaH = (L / 2) * TanA;
    VisinaSljemena = VisinaNazidnice + VisinaH;

    // 6. rafter lengths, ridge to eaves end (eaves already from the wall axis)
    DuljinaRogaL = (L / 2 + u.StrehaL) / CosA;
    DuljinaRogaD = (L / 2 + u.StrehaD) / CosA;

    // 7-9. purlin, post and brace
    XPodroznice = BrPodroznica == 2 ? u.aPod : L / 2;
    YPodroznice = VisinaSjedala(XPodroznice);
    VisinaKladice = u.Klad.h;
    DuljinaStupa = YPodroznice - u.Pod.h - VisinaKladice;
    DuljinaRuke = std::sqrt(2.0) * u.Ruka;

    // 10. tie or collar beam
    YKlijesta = DuljinaKlijesta = RasponKlijesta = XKlijesta = 0;
    // a couple roof has ties only when asked for; a collar beam is always there
    double r = 0;
    if (u.Tip == 0) r = u.KlijRel;
    if (u.Tip == 1) r = u.PajRel < 0.05 ? 0.6 : u.PajRel;
    if (BrPodroznica == 0 && r > 0.01) {
        r = std::min(r, 0.95);
        XKlijesta = r * L / 2;
        YKlijesta = VisinaSjedala(XKlijesta);
        RasponKlijesta = L - 2 * XKlijesta;
        // between the upper faces of the two rafters at the joint, plus two projecting ends
        DuljinaKlijesta = L - 2 * (XKlijesta - (u.Rog.h / CosA) / TanA) + 0.20;
    } else if (BrPodroznica == 2) {
        YKlijesta = YPodroznice - u.Pod.h - u.Klij.h / 2;
        DuljinaKlijesta = L - 2 * ((YKlijesta - VisinaNazidnice - u.Rog.h / CosA) / TanA) + 0.20;
        RasponKlijesta = L - 2 * XPodroznice;
    }

    // 11. gable-wall axes, the end supports of the purlins
    OsZabataP = u.Dz / 2 + u.ZabatP;
    OsZabataS = u.ZabatP + u.Duljina - u.Dz / 2;
    Stupovi.clear();
    RasponPodroznice = OsZabataS - OsZabataP;

    // 12. posts under rafters so that no purlin span exceeds the allowed one
    if (BrPodroznica > 0) RasporediStupove();
}

void TFiduProracun::RasporediStupove() {
    TFiduUlaz& u = Ulaz;
    if (u.MaxRasponPod < 1.0) u.MaxRasponPod = 1.0;
    const double Lp = OsZabataS - OsZabataP;
    int n = std::max(1, static_cast<int>(std::ceil(Lp / u.MaxRasponPod - 1e-6)));
    double smaxKept = Lp;

    for (; n <= 60; ++n) {
        const int m = n - 1;
        const bool allVariants = m <= 12;
        const long variants = allVariants ? (1L << m) : 1;
        bool found = false;
        double bestScore = 0, bestSmax = 0;
        TDblArr best, posts(m);
        for (long v = 0; v < variants; ++v) {
            for (int k = 1; k <= m; ++k) {
                const double ideal = Lp * k / n + OsZabataP;
                int i = static_cast<int>(std::floor(ideal / RazmakRogova + 1e-9));
                if (allVariants) {
                    if (v & (1L << (k - 1))) ++i;
                } else if (ideal / RazmakRogova - i > 0.5) {
                    ++i;
                }
                i = std::min(i, BrRogova - 1);
                posts[k - 1] = i * RazmakRogova;
            }
            double smax = -1e300, smin = 1e300, prev = OsZabataP;
            for (int k = 0; k <= m; ++k) {
                const double next = k < m ? posts[k] : OsZabataS;
                smax = std::max(smax, next - prev);
                smin = std::min(smin, next - prev);
                prev = next;
            }
            Stupovi = posts;  // the last variant examined stays when nothing is accepted
            if (smin < 0.30) continue;
            const double score = smax + 0.01 * (smax - smin);
            if (!found || score < bestScore) {
                found = true;
                bestScore = score;
                bestSmax = smax;
                best = posts;
            }
        }
        if (found) smaxKept = bestSmax;
        if (found && bestSmax <= u.MaxRasponPod + 1e-6) {
            Stupovi = best;
            break;
        }
    }
    RasponPodroznice = smaxKept;
}

}  // namespace fidu::core
