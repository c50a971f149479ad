// The rafter chapter: the rafter pair's reactions, forces, strength and deflection, and the tie
// or collar beam.
#include "core/calculation.h"
#include "core/check_writers.h"
#include "core/report_chapters.h"

namespace fidu::core {

namespace {

using report::TFigureKind;
using report::TFigureModel;

// Writes chapter 6, from the static system of the rafter pair through reactions and forces to the
// strength and deflection proofs. The number of purlins decides which supports the text names and
// which nodes the reaction table lists. The governing combination of the rafter's strength result
// selects the force figures, and a tie or collar beam adds a last section if it has a result.
void WriteRafterSystem(report::TIzvjestaj& r, int brPodroznica) {
    std::string sustav =
        "Rog je modeliran kao kontinuirani nosač u ravnini para rogova (lijevi i desni rog "
        "zajedno), s ležajevima: nazidnice - nepomični zglobni ležajevi";
    // Two purlins support the rafters between plate and ridge, one supports them at the ridge.
    // With none, neither phrase is added and the wall plates remain the only supports named.
    if (brPodroznica == 2) sustav += ", podrožnice - pomični ležajevi (vertikalni oslonac)";
    if (brPodroznica == 1) sustav += ", sljemena podrožnica - vertikalni oslonac u sljemenu";
    r.AddParagraph(sustav + ". U sljemenu je zglob. Prepust strehe djeluje kao konzola.");
    r.AddFigure(report::ModelFigure(TFigureModel::RafterPair, TFigureKind::StaticSystem),
                "Statički sustav para rogova");
    r.AddFigure(report::ModelFigure(TFigureModel::RafterPair, TFigureKind::Loads, dG),
                "Stalno opterećenje roga G [kN/m]");
}

// Node list and heading list are matched by position, so they must change together and keep the
// order from left to right. The three cases follow the supports described by WriteRafterSystem; a
// support missing here would leave its reaction out of the table.
void WriteRafterReactions(report::TIzvjestaj& r, const TModelRoga& m, int brPodroznica) {
    r.AddSection("6.1 Reakcije za karakteristična djelovanja (po jednom rogu)");
    if (brPodroznica == 2)
        WriteReactionsTable(r, m.Model, {m.CvorLijevo, m.CvorPodL, m.CvorPodD, m.CvorDesno},
                            {"Naz.L", "Pod.L", "Pod.D", "Naz.D"}, "kN po rogu");
    else if (brPodroznica == 1)
        WriteReactionsTable(r, m.Model, {m.CvorLijevo, m.CvorSljeme, m.CvorDesno},
                            {"Naz.L", "Slj.", "Naz.D"}, "kN po rogu");
    else
        WriteReactionsTable(r, m.Model, {m.CvorLijevo, m.CvorDesno}, {"Naz.L", "Naz.D"},
                            "kN po rogu");
}

}  // namespace

// The rafter model and the rafter results must be present in the state before this call, as both
// are dereferenced.
void WriteRafterChapter(report::TIzvjestaj& r, const TStanje& s) {
    const TFiduUlaz& u = s.Ulaz;
    const TGeometrija& g = s.Geometrija;
    const TRezultatiRoga& rez = *s.RezultatiRoga;
    const TPodlogaProvjere p{s.Materijal, u.SC, s.Kombinacije};

    r.AddPageBreak();
    r.AddChapter("6. Proračun rogova");
    WriteRafterSystem(r, g.BrPodroznica);
    WriteRafterReactions(r, *s.Rog, g.BrPodroznica);

    // The combination that governs the rafter's strength also names section 6.2 and picks its
    // figures, so the forces shown belong to the proof in 6.3.
    const TKomb& k = s.Kombinacije.GSN.at(rez.Rog.Komb);
    r.AddSection("6.2 Unutarnje sile - mjerodavna kombinacija " + k.Oznaka);
    WriteForceFigures(r, TFigureModel::RafterPair, k.Oznaka);

    r.AddSection("6.3 Dokaz nosivosti roga (GSN)");
    r.AddParagraph(
        "Rog je bočno pridržan letvama i daščanom oplatom; izvijanje se provjerava u ravnini "
        "roga, s duljinom izvijanja jednakom najvećem rasponu polja.");
    const TModelRoga& rog = *s.Rog;
    // Rafter, tie and collar beam share one frame model but may be governed by different
    // combinations. The note is therefore built from the Komb and Variant of the member passed in.
    const auto napomenaGSN = [&](const TClanRez& c) {
        return NapomenaRoga(s.Kombinacije.GSN.at(c.Komb).Fakt, c.Variant, rog);
    };
    WriteStrength(r, p, rez.Rog, napomenaGSN(rez.Rog));

    r.AddSection("6.4 Dokaz uporabljivosti roga (GSU)");
    // The instantaneous and final deflections each bring their own combination and variant, so the
    // two notes can differ.
    WriteDeflection(
        r, p, s.Djelovanja, rez.Progib,
        NapomenaRoga(s.Kombinacije.GSU.at(rez.Progib.KombInst).FaktInst, rez.Progib.VariantInst,
                     rog),
        NapomenaRoga(s.Kombinacije.GSU.at(rez.Progib.KombFin).FaktInst, rez.Progib.VariantFin,
                     rog));

    // At most one of the two members is reported, so the number 6.5 is used once. If neither has a
    // result, the chapter ends with the deflection proof.
    if (rez.Klijesta) {
        r.AddSection("6.5 Kliješta roženičkog krovišta");
        r.AddParagraph(
            "Kliješta su zglobno spojena s rogovima; preuzimaju uzdužnu silu (vlak ili tlak).");
        WriteStrength(r, p, *rez.Klijesta, napomenaGSN(*rez.Klijesta));
    } else if (rez.Pajanta) {
        r.AddSection("6.5 Pajanta");
        r.AddParagraph("Pajanta je zglobno spojena s rogovima na sistemskoj duljini l = " +
                       Fmt2(g.RasponKlijesta) +
                       " m; preuzima uzdužnu silu (pretežno tlak) i savijanje od vlastite "
                       "težine. Izvijanje oko slabije osi presjeka.");
        WriteStrength(r, p, *rez.Pajanta, napomenaGSN(*rez.Pajanta));
    }
}

}  // namespace fidu::core
