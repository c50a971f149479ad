// The chapters of the purlin roof: purlin, posts with sill blocks, knee braces, and the ties
// of the main truss.
#include "core/calculation.h"
#include "core/check_writers.h"
#include "core/report_chapters.h"
#include "report/number_format.h"

namespace fidu::core {

using report::FmtNum;

namespace {

// Writes report chapters 7 to 10 on the purlin, its posts, the knee braces and the ties of the
// main truss. The figures come from a finished calculation state; only small products, such as the
// purlin's self-weight, are worked out here. The purlin chapter calls the two local helpers for
// system and loads, then passes its results to the shared strength, deflection and bearing
// writers. The other chapters use those writers or print their formulas directly. Chapter and
// section numbers are fixed text, so the functions must be called in the order they stand.
void WritePurlinSystem(report::TIzvjestaj& r, const TStanje& s) {
    const TGeometrija& g = s.Geometrija;
    r.AddParagraph(
        "Podrožnica je modelirana kao kontinuirani nosač u uzdužnom smjeru krovišta. Leži na "
        "zabatnim zidovima (osi zidova na " +
        Fmt2(g.OsZabataP) + " m i " + Fmt2(g.OsZabataS) + " m od prednjeg ruba krova) i na " +
        std::to_string(g.Stupovi.size()) +
        " stup(a) stolice (zglobni spoj na vrhu stupa), poduprta rukama pod 45{deg}. Stupovi su "
        "postavljeni ispod rogova tako da raspon podrožnice ne prelazi " +
        Fmt2(g.Mjere.MaxRasponPod) + " m (najveći raspon " + Fmt2(g.RasponPodroznice) +
        " m). Stupovi su u dnu zglobno oslonjeni preko kladica na AB ploču. Opterećenje "
        "podrožnice jednako je reakciji roga podijeljenoj s razmakom rogova: q = R_{y}/e.");
}

// Index 0 of the load arrays is the left purlin and index 1 the right. Only strane == 2 prints
// both; with another value the single column shows index 0.
void WritePurlinLoads(report::TIzvjestaj& r, const TStanje& s, int strane) {
    const TModelRoga& rog = *s.Rog;
    // The first entry is the heading and "|" separates the cells, so the heading must have as many
    // columns as the rows built by red.
    std::vector<std::string> t{strane == 2 ? "Djelovanje|q lijeva [kN/m]|q desna [kN/m]"
                                           : "Djelovanje|q [kN/m]"};
    // Builds one table row. The right-hand value d is dropped unless there are two sides, so
    // callers can pass both values in either case.
    const auto red = [&](const std::string& naziv, double l, double d) {
        std::string row = naziv + "|" + FmtNum(3, l);
        if (strane == 2) {
            row += "|";
            row += FmtNum(3, d);
        }
        t.push_back(row);
    };
    // Stops before dQ because the imposed load acts as a point force and gets its own paragraph
    // below. dW3 is skipped here since it takes three rows, one for each wind zone.
    for (int a = 0; a < dQ; ++a)
        if (a != dW3) red(KratkiNaziv(a), rog.OpterPodroznice[a][0], rog.OpterPodroznice[a][1]);
    // wind along the ridge reaches the purlin zone by zone
    red("W3 (zabatni pojas, do e/10)", rog.OpterPodroznice[dW3][0], rog.OpterPodroznice[dW3][1]);
    // The first W3 row uses the stored load; zones 2 and 3 are scaled here. OpterPodrozniceTlak is
    // the line load per unit of wind pressure, so a factor of 2.5 and a pressure of -0.4 give -1.0
    // kN/m.
    for (int zona = 2; zona <= 3; ++zona) {
        const double w = TlakVjetra90(s.Djelovanja, zona);
        red(std::string("W3 (zona ") + (zona == 2 ? "H, do e/2)" : "I)"),
            rog.OpterPodrozniceTlak[0] * w, rog.OpterPodrozniceTlak[1] * w);
    }
    r.AddTable(t);
    // Prints the larger of the two side reactions, so one value covers both purlins. Without an
    // imposed point force the paragraph is left out.
    if (s.Djelovanja.QkSila > 0)
        r.AddParagraph("Uporabna sila Q_{k} prenosi se na podrožnicu kao najveća reakcija roga "
                       "R_{Q} = " +
                       FmtNum(3, std::max(rog.SilaPodrozniceQ[0], rog.SilaPodrozniceQ[1])) +
                       " kN, postavljena redom u svaki čvor podrožnice.");
    // Area in m^2 times timber weight per m^3 gives kN/m: a 0.14 x 0.18 m purlin at 5 kN/m^3 has
    // 0.0252 * 5 = 0.126 kN/m. The table above does not contain this share of G.
    r.AddParagraph("Vlastita težina podrožnice: g = " +
                   FmtNum(3, PresjekA(s.Ulaz.Pod) * s.Djelovanja.GamaDrva) +
                   " kN/m (dodaje se djelovanju G).");
    r.AddFigure(
        report::ModelFigure(report::TFigureModel::Purlin, report::TFigureKind::StaticSystem),
        "Statički sustav podrožnice sa stupovima i rukama");
    r.AddFigure(report::ModelFigure(report::TFigureModel::Purlin, report::TFigureKind::Loads, dW3),
                "Opterećenje podrožnice vjetrom uzduž sljemena s prednjeg zabata - slučaj W3 "
                "[kN/m]");
}

}  // namespace

// Needs the purlin results, the purlin checks and both frame models in the state, since all of
// them are dereferenced on the way.
void WritePurlinChapter(report::TIzvjestaj& r, const TStanje& s) {
    const TFiduUlaz& u = s.Ulaz;
    const TRezultatiPodroznice& rez = *s.RezultatiPodroznice;
    const TProvjerePodroznice& v = *s.Provjere.Podroznica;
    // The common basis of the checks: material, service class and combinations. The same p goes to
    // each writer, so the proofs of the chapter share one set of assumptions.
    const TPodlogaProvjere p{s.Materijal, u.SC, s.Kombinacije};

    r.AddPageBreak();
    r.AddChapter("7. Proračun podrožnice");
    WritePurlinSystem(r, s);
    WritePurlinLoads(r, s, rez.Strane);

    const TClanRez& pod = rez.Podroznica;
    // Komb refers to the ultimate-limit combination that governs the purlin's strength. at()
    // throws if there is no such entry, which stops the report instead of printing a wrong
    // combination.
    const TKomb& k = s.Kombinacije.GSN.at(pod.Komb);
    r.AddParagraph("Mjerodavno opterećenje: q_{Ed} = " + FmtNum(3, rez.QEd) +
                   " kN/m (kombinacija " + rez.Prikaz.Opis + ").");
    // The force figures are chosen by the label of the governing combination, so they show the
    // same load case as the strength proof that follows.
    WriteForceFigures(r, report::TFigureModel::Purlin, k.Oznaka);

    r.AddSection("7.1 Dokaz nosivosti podrožnice (GSN)");
    r.AddParagraph("Podrožnica je bočno pridržana rogovima (k_{crit} = 1,0).");
    WriteStrength(r, p, pod,
                  NapomenaPodroznice(rez.Strane, s.Kombinacije.GSN.at(pod.Komb).Fakt, pod.Variant,
                                     *s.Podroznica, "lijeva podrožnica", "desna podrožnica"));

    r.AddSection("7.2 Dokaz uporabljivosti podrožnice (GSU)");
    // Instantaneous and final deflection can be governed by different combinations and load
    // variants. Each therefore gets its own note, looked up through its own KombInst or KombFin in
    // the serviceability list.
    WriteDeflection(
        r, p, s.Djelovanja, rez.Progib,
        NapomenaPodroznice(rez.Strane, s.Kombinacije.GSU.at(rez.Progib.KombInst).FaktInst,
                           rez.Progib.VariantInst, *s.Podroznica, "lijeva podrožnica",
                           "desna podrožnica"),
        NapomenaPodroznice(rez.Strane, s.Kombinacije.GSU.at(rez.Progib.KombFin).FaktInst,
                           rez.Progib.VariantFin, *s.Podroznica, "lijeva podrožnica",
                           "desna podrožnica"));

    WriteBearing(r, p, "7.3 Ležaj podrožnice na zabatnom zidu",
                 "Podrožnica " + FmtSection(u.Pod.b, u.Pod.h) + " leži na zabatnom zidu debljine " +
                     FmtCm(u.Dz) + " cm (duljina oslanjanja jednaka debljini zida).",
                 v.NaZidu);
    r.AddFormula("Sila na zabatni zid (po podrožnici): F_{Ed} = " + Fmt2(v.SilaNaZid) + " kN");

    // An empty post list means the purlin spans from gable to gable within the permitted span; the
    // chapter then closes with the reason why there are no posts.
    if (s.Geometrija.Stupovi.empty())
        r.AddParagraph("Raspon između zabatnih zidova ne prelazi " +
                       Fmt2(s.Geometrija.Mjere.MaxRasponPod) +
                       " m - stupovi stolice nisu potrebni.");
}

// Call only for a roof with posts: the post result and the sill-block and post-head checks are
// dereferenced even when the strength proof is skipped.
void WritePostChapter(report::TIzvjestaj& r, const TStanje& s) {
    const TFiduUlaz& u = s.Ulaz;
    const TRezultatiPodroznice& rez = *s.RezultatiPodroznice;
    const TProvjerePodroznice& v = *s.Provjere.Podroznica;
    const TPodlogaProvjere p{s.Materijal, u.SC, s.Kombinacije};

    r.AddPageBreak();
    r.AddChapter("8. Proračun stupova");
    r.AddParagraph(
        "Stup je zglobno spojen s podrožnicom i oslonjen u dnu; duljina izvijanja jednaka je "
        "duljini stupa (Euler II), za obje osi (mjerodavna manja dimenzija presjeka).");
    // The combination is looked up only for a valid post result, so an unset Komb never reaches
    // at(). The bearing checks below do not depend on this test.
    if (rez.Stup->Valid)
        WriteStrength(r, p, *rez.Stup,
                      NapomenaPodroznice(rez.Strane, s.Kombinacije.GSN.at(rez.Stup->Komb).Fakt,
                                         rez.Stup->Variant, *s.Podroznica, "lijevi stupovi",
                                         "desni stupovi"));

    WriteBearing(r, p, "8.1 Ležaj stupa na kladici",
                 "Stup " + FmtSection(u.Stup.b, u.Stup.h) + " oslanja se na kladicu " +
                     FmtSection(u.Klad.b, u.Klad.h) +
                     ", a kladica na armiranobetonsku ploču (tlak okomito na vlakanca kladice).",
                 *v.Kladica);
    // Prints the stored pressure with its numbers filled in. The factor 10^3 turns kN into N and
    // the lengths are shown in mm: 20 kN on a 140 x 200 mm block gives 20000/28000 = 0.714 N/mm^2.
    r.AddFormula("Tlak na AB ploču ispod kladice: {sigma}_{c,d} = F/(b{cdot}l_{kl}) = " +
                 Fmt2(v.SilaStupa) + "{cdot}10^{3}/(" + FmtNum(0, u.Klad.b * 1000) + "{cdot}" +
                 FmtNum(0, u.DuljKladice * 1000) + ") = " + FmtNum(3, v.TlakNaPlocu) + " N/mm^{2}");

    WriteBearing(r, p, "8.2 Oslanjanje podrožnice na stup",
                 "Podrožnica " + FmtSection(u.Pod.b, u.Pod.h) + " oslanja se na stup " +
                     FmtSection(u.Stup.b, u.Stup.h) + " (tlak okomito na vlakanca podrožnice).",
                 *v.NaStupu);
}

// Starts no new page, so it follows straight on from the chapter before. The brace result must
// exist and hold a valid combination, as both are read without a condition.
void WriteBraceChapter(report::TIzvjestaj& r, const TStanje& s) {
    const TRezultatiPodroznice& rez = *s.RezultatiPodroznice;
    const TPodlogaProvjere p{s.Materijal, s.Ulaz.SC, s.Kombinacije};
    r.AddChapter("9. Proračun ruku (kosnika)");
    r.AddParagraph(
        "Ruke su zglobno spojene sa stupom i podrožnicom; preuzimaju uzdužnu tlačnu silu. "
        "Duljina izvijanja l_{ef} = " +
        Fmt2(s.Geometrija.DuljinaRuke) + " m.");
    WriteStrength(r, p, *rez.Ruka,
                  NapomenaPodroznice(rez.Strane, s.Kombinacije.GSN.at(rez.Ruka->Komb).Fakt,
                                     rez.Ruka->Variant, *s.Podroznica, "lijeva strana",
                                     "desna strana"));
}

// Needs the tie check and the rafter model: the axial force and buckling values come from the
// former, the wind resultants from the latter.
void WriteTieChapter(report::TIzvjestaj& r, const TStanje& s) {
    const TKlijestaVezaRez& k = *s.Provjere.KlijestaVeza;
    const TModelRoga& rog = *s.Rog;
    const auto& mat = s.Materijal;
    const TKomb& komb = s.Kombinacije.GSN.at(k.Komb);
    const standards::TIzvijanje& izv = k.Izvijanje;

    r.AddChapter("10. Proračun kliješta");
    r.AddParagraph(
        "Kliješta glavnog veza povezuju rogove i stupove. Preuzimaju horizontalnu komponentu "
        "djelovanja vjetra s pripadne širine glavnog veza l_{s} = " +
        Fmt2(k.Ls) +
        " m. Sila u kliještima po vezu: N = H_{w}{cdot}l_{s}/e, gdje je H_{w} horizontalna "
        "rezultanta vjetra na par rogova.");
    // These are characteristic values for one rafter pair, before combination factors. By the
    // formula in the paragraph above, H_w = 3 kN with l_s = 4 m and rafters at e = 0.8 m gives 3 *
    // 4 / 0.8 = 15 kN per truss.
    r.AddFormula("H_{w}: W1L = " + Fmt2(rog.HVjetar[dW1L]) + " kN;  W2L = " +
                 Fmt2(rog.HVjetar[dW2L]) + " kN;  W1D = " + Fmt2(rog.HVjetar[dW1D]) +
                 " kN;  W2D = " + Fmt2(rog.HVjetar[dW2D]) + " kN (po rogu, karakteristično)");
    r.AddFormula("N_{Ed} = " + Fmt2(k.N) + " kN (kombinacija " + komb.Oznaka + " = " + komb.Opis +
                 "), uzeto kao tlačna sila");
    r.AddParagraph("Presjek: " + std::to_string(k.n) + " {times} " + FmtSection(k.B, k.H) +
                   "; duljina izvijanja (razmak stupova glavnog veza) l_{ef} = " + Fmt2(k.Lef) +
                   " m.");
    // This note is added only when the tie consists of more than one piece.
    if (k.n > 1) r.AddParagraph(kIzvijanjeDaske);
    // k.I is the radius of gyration in metres, not a second moment of area. With D = 0.08 m the
    // line shows 8/{sqrt}12 = 2.31 cm. The factors 1e4 and 100 convert m^2 to cm^2 and m to cm.
    r.AddFormula("A = " + FmtNum(1, k.A * 1e4) + " cm^{2};  i = " + FmtCm(k.D) + "/{sqrt}12 = " +
                 FmtNum(2, k.I * 100) + " cm;  {lambda} = " + FmtNum(1, izv.Lambda) +
                 ";  {lambda}_{rel} = " + FmtNum(3, izv.LambdaRel) + ";  k = " + FmtNum(3, izv.K) +
                 ";  k_{c} = " + FmtNum(3, izv.Kc));
    // Design strength is kmod times characteristic strength over gammaM, for example 0.9 * 21 /
    // 1.3 = 14.54 N/mm^2. The product is not recalculated here, so the printed factors must be the
    // ones the check used.
    r.AddFormula("f_{c,0,d} = " + Fmt2(k.Kmod) + "{cdot}" + FmtNum(1, mat.Fc0k) + "/" +
                 Fmt2(mat.GamaM) + " = " + Fmt2(k.Fc0d) +
                 " N/mm^{2};   {sigma}_{c,0,d} = N_{Ed}/A = " + FmtNum(3, k.Sigma) + " N/mm^{2}");
    // Sign, verdict and pass flag all take the unrounded Eta, and exactly 1 passes. An Eta of
    // 1.004 may thus print as 1.00 and still fail.
    r.AddCheck("{sigma}_{c,0,d}/(k_{c}{cdot}f_{c,0,d}) = " + FmtNum(3, k.Sigma) + "/(" +
                   FmtNum(3, izv.Kc) + "{cdot}" + Fmt2(k.Fc0d) + ") = " + Fmt2(k.Eta) + " " +
                   CmpSign(k.Eta) + " 1,0 - " + Verdict(k.Eta),
               k.Eta <= 1);
}

}  // namespace fidu::core
