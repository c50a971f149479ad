// Chapter 6: the rafter pair's reactions, forces, strength and deflection, tie or collar beam.
#include <algorithm>
#include <cmath>

#include "core/calculation.h"

namespace fidu::core {

TIntArr MemberChain(const fem::TFModel& m, const TIntArr& members) {
    TIntArr chain;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const TIntArr nodes = m.CvoroviClana(members[i]);
        chain.insert(chain.end(), nodes.begin() + (i == 0 ? 0 : 1), nodes.end());
    }
    return chain;
}

void TFiduProracun::PisiPoglavlje6() {
    const TFiduUlaz& u = Ulaz;
    const fem::TFModel& m = *ModelRoga;
    auto& r = Izvjestaj;

    // 1-3. system
    r.AddPageBreak();
    r.AddChapter("6. Proračun rogova");
    std::string sustav =
        "Rog je modeliran kao kontinuirani nosač u ravnini para rogova (lijevi i desni rog "
        "zajedno), s ležajevima: nazidnice - nepomični zglobni ležajevi";
    if (BrPodroznica == 2) sustav += ", podrožnice - pomični ležajevi (vertikalni oslonac)";
    if (BrPodroznica == 1) sustav += ", sljemena podrožnica - vertikalni oslonac u sljemenu";
    r.AddParagraph(sustav + ". U sljemenu je zglob. Prepust strehe djeluje kao konzola.");
    r.AddFigure(1000, "Statički sustav para rogova");
    r.AddFigure(1100, "Stalno opterećenje roga G [kN/m]");

    // 4. characteristic reactions
    r.AddSection("6.1 Reakcije za karakteristična djelovanja (po jednom rogu)");
    if (BrPodroznica == 2)
        ReactionsTable(*this, m, {CvorLijevo, CvorPodL, CvorPodD, CvorDesno},
                       {"Naz.L", "Pod.L", "Pod.D", "Naz.D"}, "kN po rogu");
    else if (BrPodroznica == 1)
        ReactionsTable(*this, m, {CvorLijevo, CvorSljeme, CvorDesno}, {"Naz.L", "Slj.", "Naz.D"},
                       "kN po rogu");
    else
        ReactionsTable(*this, m, {CvorLijevo, CvorDesno}, {"Naz.L", "Naz.D"}, "kN po rogu");

    // 5. chain, supports and the buckling length: the longest span between supports
    const TIntArr chain = MemberChain(m, ClanoviRoga);
    std::vector<bool> supported(chain.size());
    double lef = 0;
    int prev = -1;
    for (std::size_t k = 0; k < chain.size(); ++k) {
        supported[k] = m.ImaOslonac(chain[k]) || chain[k] == CvorSljeme;
        if (!supported[k]) continue;
        if (prev >= 0) {
            const auto &p = m.Cvorovi[prev], &q = m.Cvorovi[chain[k]];
            lef = std::max(lef, std::hypot(q.X - p.X, q.Y - p.Y));
        }
        prev = chain[k];
    }

    // 6-7. strength scan and the governing combination for the force figures
    const TModelKombArr gsn = ModelKombGSN(KombGSN);
    RezRog = ScanStrength(*this, m, gsn, 1, u.Rog, 1, lef, false, "Rog");
    const TKomb& k = KombGSN.at(RezRog.Komb);
    KombModela[1] = TDblArr(k.Fakt.begin(), k.Fakt.end());
    OpisModela[1] = k.Oznaka + " = " + k.Opis;
    r.AddSection("6.2 Unutarnje sile - mjerodavna kombinacija " + k.Oznaka);
    r.AddFigure(1200, "Dijagram momenata savijanja M_{Ed} [kNm] - " + k.Oznaka);
    r.AddFigure(1300, "Dijagram poprečnih sila V_{Ed} [kN] - " + k.Oznaka);
    r.AddFigure(1400, "Dijagram uzdužnih sila N_{Ed} [kN] - " + k.Oznaka);
    r.AddFigure(1500, "Reakcije [kN] - " + k.Oznaka);

    // 8. strength
    r.AddSection("6.3 Dokaz nosivosti roga (GSN)");
    r.AddParagraph(
        "Rog je bočno pridržan letvama i daščanom oplatom; izvijanje se provjerava u ravnini "
        "roga, s duljinom izvijanja jednakom najvećem rasponu polja.");
    ReportStrength(*this, m, RezRog, "");

    // 9. serviceability
    r.AddSection("6.4 Dokaz uporabljivosti roga (GSU)");
    ProgibRog = ScanDeflection(m, chain, supported, ModelKombGSU(KombGSU));
    ReportDeflection(*this, ProgibRog, "Rog", "");

    // 10-11. tie of the couple roof, collar beam of the collar roof
    if (u.Tip == 0 && XKlijesta > 0) {
        r.AddSection("6.5 Kliješta roženičkog krovišta");
        r.AddParagraph(
            "Kliješta su zglobno spojena s rogovima; preuzimaju uzdužnu silu (vlak ili tlak).");
        RezKlij =
            ScanStrength(*this, m, gsn, 2, u.Klij, u.BrKlijesta, RasponKlijesta, true, "Kliješta");
        ReportStrength(*this, m, RezKlij, "");
    } else if (u.Tip == 1 && XKlijesta > 0) {
        r.AddSection("6.5 Pajanta");
        r.AddParagraph("Pajanta je zglobno spojena s rogovima na sistemskoj duljini l = " +
                       Fmt2(RasponKlijesta) +
                       " m; preuzima uzdužnu silu (pretežno tlak) i savijanje od vlastite "
                       "težine. Izvijanje oko slabije osi presjeka.");
        RezPaj = ScanStrength(*this, m, gsn, 6, u.Paj, 1, RasponKlijesta, true, "Pajanta");
        ReportStrength(*this, m, RezPaj, "");
    }
}

}  // namespace fidu::core
