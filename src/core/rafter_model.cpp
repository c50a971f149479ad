// The rafter pair as a plane frame under the eight actions; purlin loads and wind resultants.
#include <algorithm>
#include <cmath>

#include "core/calculation.h"

namespace fidu::core {

namespace {

constexpr double kBliskeTocke = 0.02;  // m: break points closer than this give one node
constexpr double kTol = 1e-6;

// Offers x to the break-point list when it lies on the rafter and away from every taken point.
struct TockeLoma {
    double xMin, xMax;
    std::vector<double> x;
    void Ponudi(double v) {
        if (v < xMin - kTol || v > xMax + kTol) return;
        for (double p : x)
            if (std::fabs(p - v) < kBliskeTocke) return;
        x.push_back(v);
    }
};

}  // namespace

void TFiduProracun::ModelirajRog() {
    const TFiduUlaz& u = Ulaz;
    const double L = u.L;
    auto y = [this](double x) { return VisinaSjedala(x); };

    // 1. a new model with one load case per action
    ModelRoga = std::make_unique<fem::TFModel>(BrojDjelovanja);
    fem::TFModel& m = *ModelRoga;
    ClanoviRoga.clear();
    CvorLijevo = CvorDesno = CvorPodL = CvorPodD = CvorSljeme = CvorKlijL = CvorKlijD = -1;

    // 2-3. break points of the rafter line
    TockeLoma t{-u.StrehaL, L + u.StrehaD, {}};
    t.Ponudi(0);
    t.Ponudi(L / 2);
    t.Ponudi(L);
    if (BrPodroznica == 2) {
        t.Ponudi(XPodroznice);
        t.Ponudi(L - XPodroznice);
    }
    if (BrPodroznica == 0 && XKlijesta > 0) {
        t.Ponudi(XKlijesta);
        t.Ponudi(L - XKlijesta);
    }
    if (u.StrehaL > 0.01) t.Ponudi(-u.StrehaL);
    if (u.StrehaD > 0.01) t.Ponudi(L + u.StrehaD);
    const double d = EVjetar / 10;  // wind zone width e/10
    if (d - u.StrehaL < L / 2 - 0.05) t.Ponudi(d - u.StrehaL);
    if (L + u.StrehaD - d > L / 2 + 0.05) t.Ponudi(L + u.StrehaD - d);
    if (L / 2 - d > 0.05 - std::min(u.StrehaL, u.StrehaD)) {
        t.Ponudi(L / 2 - d);
        t.Ponudi(L / 2 + d);
    }
    std::sort(t.x.begin(), t.x.end());

    // 4. rafter members of about 0.20 m elements, hinged at the ridge, with their loads
    const double snijeg = u.Ce * u.Ct * u.sk * RazmakRogova * CosA;
    for (std::size_t i = 0; i + 1 < t.x.size(); ++i) {
        const double x1 = t.x[i], x2 = t.x[i + 1];
        const int a = m.Cvor(x1, y(x1)), b = m.Cvor(x2, y(x2));
        const int n =
            std::max(2, static_cast<int>(std::nearbyint(std::fabs(x2 - x1) / CosA / 0.2)));
        const bool lijevo = x2 <= L / 2 + kTol;
        const bool zglobA = !lijevo && std::fabs(x1 - L / 2) < kTol;
        const bool zglobB = lijevo && std::fabs(x2 - L / 2) < kTol;
        const int c = m.DodajClan(a, b, lijevo ? "rog lijevo" : "rog desno", 1, n, zglobA, zglobB,
                                  u.Rog.b, u.Rog.h, Materijal.E0mean);
        ClanoviRoga.push_back(c);
        const double xm = (x1 + x2) / 2;
        m.OptGlobalno(c, dG, 0, -GRog);
        for (int k = dS1; k <= dS3; ++k) {
            const bool pola = (k == dS2 && xm < L / 2) || (k == dS3 && xm > L / 2);
            m.OptGlobalno(c, k, 0, -(pola ? 0.5 : 1.0) * Mi1 * snijeg);
        }
        // elements run towards +x, so local y points out of the roof: pressure acts inwards
        for (int k = dW1L; k <= dW2D; ++k) {
            int zone = 0;
            m.OptLokalno(c, k, 0, -TlakVjetra(k, xm, zone) * RazmakRogova);
        }
    }

    // 5. supports: pinned wall plates, purlins or the ridge purlin vertical only
    CvorLijevo = m.NadjiCvor(0, y(0));
    CvorDesno = m.NadjiCvor(L, y(L));
    CvorSljeme = m.NadjiCvor(L / 2, y(L / 2));
    m.Oslonac(CvorLijevo, true, true, false);
    m.Oslonac(CvorDesno, true, true, false);
    if (BrPodroznica == 2) {
        CvorPodL = m.NadjiCvor(XPodroznice, y(XPodroznice));
        CvorPodD = m.NadjiCvor(L - XPodroznice, y(L - XPodroznice));
        m.Oslonac(CvorPodL, false, true, false);
        m.Oslonac(CvorPodD, false, true, false);
    } else if (BrPodroznica == 1) {
        m.Oslonac(CvorSljeme, false, true, false);
    }

    // 6. tie or collar beam, pinned at both ends
    if (BrPodroznica == 0 && XKlijesta > 0) {
        CvorKlijL = m.NadjiCvor(XKlijesta, y(XKlijesta));
        CvorKlijD = m.NadjiCvor(L - XKlijesta, y(L - XKlijesta));
        const bool pajanta = u.Tip == 1;
        if (CvorKlijL < 0 || CvorKlijD < 0) {
            // the joint fell within 2 cm of the wall plate or the ridge: no node of its own
            Greska = pajanta ? "Model roga: pajanta je preblizu nazidnici ili sljemenu (manje od "
                               "2 cm) - promijenite visinu pajante."
                             : "Model roga: kliješta su preblizu nazidnici ili sljemenu (manje od "
                               "2 cm) - promijenite visinu kliješta.";
            return;
        }
        if (pajanta) {
            const int c = m.DodajClan(CvorKlijL, CvorKlijD, "pajanta", 6, 6, true, true, u.Paj.b,
                                      u.Paj.h, Materijal.E0mean);
            m.OptGlobalno(c, dG, 0, -PresjekA(u.Paj) * GamaDrva);
        } else {
            const int c = m.DodajClan(CvorKlijL, CvorKlijD, "kliješta", 2, 4, true, true,
                                      u.BrKlijesta * u.Klij.b, u.Klij.h, Materijal.E0mean);
            m.OptGlobalno(c, dG, 0, -PresjekA(u.Klij) * GamaDrva * u.BrKlijesta);
        }
    }

    // 7. solve
    if (!m.Rijesi()) {
        Greska = "Model roga: " + m.Poruka;
        return;
    }

    // 8. horizontal resultant of the loads normal to the rafters
    for (int a = 0; a < BrojDjelovanja; ++a) {
        double h = 0;
        for (std::size_t e = 0; e < m.Elementi.size(); ++e) {
            const fem::TElement& el = m.Elementi[e];
            if (m.Clanovi[el.Clan].Vrsta != 1) continue;
            h -= m.Opterecenja[a][e].Qt * el.Le * el.Cy;
        }
        HVjetar[a] = h;
    }

    // 9. purlin line loads: the rafter's support reaction per metre of purlin
    for (int a = 0; a < BrojDjelovanja; ++a) {
        OpterPodroznice[a] = {0, 0};
        auto ry = [&](int node) { return m.Reakcije[a][3 * node + 1]; };
        if (BrPodroznica == 2) {
            OpterPodroznice[a][0] = ry(CvorPodL) / RazmakRogova;
            OpterPodroznice[a][1] = ry(CvorPodD) / RazmakRogova;
        } else if (BrPodroznica == 1) {
            OpterPodroznice[a][0] = OpterPodroznice[a][1] = ry(CvorSljeme) / RazmakRogova;
        }
    }
}

const fem::TFModel* TFiduProracun::Model(int i) const {
    if (i == 1) return ModelRoga.get();
    if (i == 2) return ModelPodroznice.get();
    if (i == 3) return ModelTreci.get();
    return nullptr;
}

bool TFiduProracun::ModelResult(int i, const fem::TFModel*& m, TDblArr& f,
                                std::string& caption) const {
    m = Model(i);
    if (!m || !m->Rijeseno || KombModela[i].empty()) return false;
    f = KombModela[i];
    caption = OpisModela[i];
    return true;
}

}  // namespace fidu::core
