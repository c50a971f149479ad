// The closing chapters: bearings and the wall plate between anchors, timber bill, conclusion.
#include "core/calculation.h"
#include "core/check_writers.h"
#include "core/report_chapters.h"
#include "report/number_format.h"

namespace fidu::core {

using report::FmtNum;

namespace {

// The wall plate bearing is written for every roof, while 12.2 depends on the purlin bearing
// record being present. Without it the numbering runs from 12.1 to 12.3, because section numbers
// are plain text in the titles.
void WriteRafterBearings(report::TIzvjestaj& r, const TStanje& s, const TPodlogaProvjere& p) {
    const TFiduUlaz& u = s.Ulaz;
    const TProvjere& v = s.Provjere;
    WriteBearing(r, p, "12.1 Oslanjanje roga na nazidnicu",
                 "Rog " + FmtSection(u.Rog.b, u.Rog.h) + " oslanja se na nazidnicu " +
                     FmtSection(u.Naz.b, u.Naz.h) + ".",
                 v.RogNaNazidnici);
    if (!v.RogNaPodroznici) return;
    // With two purlins the rafter bears on a purlin within its slope. Any other count that gets
    // this far is described as a ridge purlin, where the two rafters of a pair share the support
    // and each brings half of the ridge reaction.
    if (s.Geometrija.BrPodroznica == 2)
        WriteBearing(r, p, "12.2 Oslanjanje roga na podrožnicu",
                     "Rog " + FmtSection(u.Rog.b, u.Rog.h) + " oslanja se na podrožnicu " +
                         FmtSection(u.Pod.b, u.Pod.h) + ".",
                     *v.RogNaPodroznici);
    else
        WriteBearing(r, p, "12.2 Oslanjanje roga na sljemenu podrožnicu",
                     "Svaki od rogova " + FmtSection(u.Rog.b, u.Rog.h) +
                         " oslanja se na sljemenu podrožnicu " + FmtSection(u.Pod.b, u.Pod.h) +
                         " (polovina reakcije u sljemenu).",
                     *v.RogNaPodroznici);
}

// The record stores its governing combination as an index into the GSN list, and at() throws if
// that index is out of range. Unlike the uplift forces below, a negative index has no meaning of
// "none" here.
void WriteWallPlate(report::TIzvjestaj& r, const TStanje& s) {
    const TNazidnicaRez& n = s.Provjere.Nazidnica;
    const TKomb& kc = s.Kombinacije.GSN.at(n.Komb);
    r.AddSection("12.3 Nazidnica - savijanje između sidara i sile u sidrima");
    r.AddParagraph(
        "Horizontalni potisak roga prenosi se na nazidnicu, a nazidnica sidrima na serklaž. "
        "Nazidnica se proračunava kao prosta greda između sidara (razmak a = " +
        Fmt2(n.A) + " m), savijana oko vertikalne osi. Mjerodavna kombinacija " + kc.Oznaka + ".");
    // The rafter thrust is spread over the rafter spacing e and the plate spans as a simple beam
    // between anchors. For example R_x = 2.00 kN at e = 0.800 m gives 2.50 kN/m, and with a = 1.20
    // m the moment is 2.50 · 1.44 / 8 = 0.450 kNm.
    r.AddFormula("q_{h} = R_{x}/e = " + Fmt2(n.T) + "/" + FmtNum(3, n.E) + " = " + Fmt2(n.Qh) +
                 " kN/m;   M_{Ed} = q_{h}{cdot}a^{2}/8 = " + Fmt2(n.Qh) + "{cdot}" + Fmt2(n.A) +
                 "^{2}/8 = " + FmtNum(3, n.M) + " kNm");
    // Bending is about the vertical axis, so the width b is squared and not the height. The factor
    // 1e6 turns m³ into cm³: a 0.14 x 0.14 m plate has 0.0004573 m³, shown as 457,3.
    r.AddFormula("W_{z} = h{cdot}b^{2}/6 = " + FmtNum(1, n.Wz * 1e6) +
                 " cm^{3};   {sigma}_{m,d} = " + FmtNum(3, n.Sigma) +
                 " N/mm^{2};   f_{m,d} = " + Fmt2(n.Fmd) + " N/mm^{2}");
    // The pass flag compares the stored ratio, not its rounded text, and a ratio of exactly 1
    // still passes.
    r.AddCheck("{sigma}_{m,d}/f_{m,d} = " + Fmt2(n.Eta) + " " + CmpSign(n.Eta) + " 1,0 - " +
                   Verdict(n.Eta),
               n.Eta <= 1);
    // An anchor collects the line load over one anchor spacing, so 2.50 kN/m at a = 1.20 m gives
    // 3.00 kN.
    r.AddFormula("Horizontalna sila po sidru: F_{h,Ed} = q_{h}{cdot}a = " + Fmt2(n.Qh * n.A) +
                 " kN");
}

// A negative combination index is the mark for "no uplift in any combination", so the test is on
// Komb and the force is not read in that case.
std::string Sila(const TSilaSidrenja& f) {
    return f.Komb < 0 ? "nema odizanja" : Fmt2(f.Ft);
}

// The negative index must be caught before at(), which would throw on it. For purlin joints the
// label is extended with a note built from the variant, which needs both the purlin model and its
// results; without them the bare label is returned.
std::string Kombinacija(const TStanje& s, const TSilaSidrenja& f, bool podroznica) {
    if (f.Komb < 0) return "-";
    const TKomb& k = s.Kombinacije.GSN.at(f.Komb);
    if (!podroznica || !s.Podroznica || !s.RezultatiPodroznice) return k.Oznaka;
    const std::string n = NapomenaPodroznice(s.RezultatiPodroznice->Strane, k.Fakt, f.Variant,
                                             *s.Podroznica, "lijeva", "desna");
    return n.empty() ? k.Oznaka : k.Oznaka + " (" + n + ")";
}

// Rafter joints and purlin joints go into separate tables, and the flag odize gathers from both
// whether some joint is in tension. It picks the closing paragraph, so both tables have to be
// built before it is read.
void WriteUplift(report::TIzvjestaj& r, const TStanje& s) {
    const TSidrenje& a = s.Provjere.Sidrenje;
    const TGeometrija& g = s.Geometrija;
    r.AddSection("12.4 Odizanje i sile sidrenja");
    r.AddParagraph(
        "Vlačne sile u spojevima u kN (računske vrijednosti) iz svih kombinacija GSN, za rog u "
        "sredini krova (vjetar uzduž sljemena u zoni te sredine) i za rog uz zabat (zona F pri "
        "{theta} = 0{deg}, zone F i G pri {theta} = 90{deg}); sila po sidru nazidnice za razmak "
        "sidara a = " +
        Fmt2(s.Ulaz.RazmakSidra) + " m:");
    std::vector<std::string> t{"Spoj|Rog u sredini|Kombinacija|Rog uz zabat|Kombinacija"};
    // Cells are separated by "|", so a row must yield exactly the five columns of the header:
    // joint, then force and combination for the middle rafter, then the same pair for the gable
    // rafter.
    const auto red = [&](const std::string& spoj, const TSilaSidrenja& sr,
                         const TSilaSidrenja& ru) {
        t.push_back(spoj + "|" + Sila(sr) + "|" + Kombinacija(s, sr, false) + "|" + Sila(ru) +
                    "|" + Kombinacija(s, ru, false));
    };
    red("rog - nazidnica (po rogu)", a.Srednji.NaNazidnici, a.Rubni.NaNazidnici);
    if (g.BrPodroznica > 0)
        red("rog - podrožnica (po rogu)", a.Srednji.NaPodroznici, a.Rubni.NaPodroznici);
    red("nazidnica - serklaž (po sidru)", a.Srednji.Sidro, a.Rubni.Sidro);
    r.AddTable(t);
    // The purlin joints are read here even when their row was left out above. A roof without
    // purlins must therefore keep their Komb negative, or the closing text would announce tension
    // that no row shows.
    bool odize = a.Srednji.NaNazidnici.Komb >= 0 || a.Rubni.NaNazidnici.Komb >= 0 ||
                 a.Srednji.NaPodroznici.Komb >= 0 || a.Rubni.NaPodroznici.Komb >= 0;
    // The gable wall record opens the whole purlin table: the two post rows are added inside this
    // block, each if its own record exists.
    if (a.PodroznicaZid) {
        std::vector<std::string> p{"Spoj|F_{t,Ed} [kN]|Kombinacija"};
        // Besides adding the row, this lambda updates odize through its reference capture, so
        // leaving out a call also removes that joint from the final verdict.
        const auto redP = [&](const std::string& spoj, const TSilaSidrenja& f) {
            p.push_back(spoj + "|" + Sila(f) + "|" + Kombinacija(s, f, true));
            odize = odize || f.Komb >= 0;
        };
        redP("podrožnica - zabatni zid", *a.PodroznicaZid);
        if (a.PodroznicaStup) redP("podrožnica - stup (vrh stupa)", *a.PodroznicaStup);
        if (a.StupPloca) redP("stup - kladica - AB ploča (dno stupa)", *a.StupPloca);
        r.AddParagraph("Podrožnica i stupovi (najveća vlačna sila po stupu odnosno po ležaju):");
        r.AddTable(p);
    }
    // This statement concerns the wall plate alone and can appear together with the request to
    // anchor other joints, for example when just the purlin lifts off its post.
    if (a.Srednji.NaNazidnici.Komb < 0 && a.Rubni.NaNazidnici.Komb < 0)
        r.AddParagraph("Nema odizanja na nazidnici (sve vertikalne reakcije su tlačne).");
    if (odize)
        r.AddParagraph(std::string("Spojeve s vlačnom silom treba usidriti za navedene sile "
                                   "(vijci, kutnici, sidra)") +
                       (a.StupPloca ? "; vlačna sila u stupu prenosi se spojem stupa s "
                                      "podrožnicom i kladicom do AB ploče."
                                    : "."));
    else
        r.AddParagraph("Ni u jednom spoju nema odizanja ni u jednoj kombinaciji.");
}

}  // namespace

void WriteBearingsChapter(report::TIzvjestaj& r, const TStanje& s) {
    // Material, service class and combinations are bundled once, since each bearing check written
    // below needs the same three.
    const TPodlogaProvjere p{s.Materijal, s.Ulaz.SC, s.Kombinacije};
    r.AddPageBreak();
    r.AddChapter("12. Ležajevi i spojevi");
    WriteRafterBearings(r, s, p);
    WriteWallPlate(r, s);
    WriteUplift(r, s);
    r.AddParagraph(
        "Spojna sredstva (čavli, vijci, kutnici, sidra) dimenzioniraju se prema gore navedenim "
        "silama.");
}

void WriteTimberBillChapter(report::TIzvjestaj& r, const TStanje& s) {
    r.AddPageBreak();
    r.AddChapter("13. Iskaz drvene građe");
    std::vector<std::string> t{"Element|b [cm]|h [cm]|duljina [m]|kom|uk. duljina [m]|V [m^{3}]"};
    double ukupno = 0;
    for (const auto& st : s.Iskaz) {
        // Dimensions are in metres, so the product is in m³: 20 pieces of 0.12 x 0.16 m, 6.50 m
        // long, give 2.496 m³. Only the printed cells are converted to centimetres.
        const double v = st.B * st.H * st.Count * st.Length;
        // The total adds unrounded volumes, so it may differ in the last digit from the sum of the
        // printed rows.
        ukupno += v;
        t.push_back(st.Name + "|" + FmtCm(st.B) + "|" + FmtCm(st.H) + "|" + FmtNum(2, st.Length) +
                    "|" + std::to_string(st.Count) + "|" + FmtNum(1, st.Count * st.Length) + "|" +
                    FmtNum(2, v));
    }
    // Six separators leave the middle cells empty and put the total under the volume, the seventh
    // column.
    t.push_back("UKUPNO||||||" + FmtNum(2, ukupno));
    r.AddTable(t);
    r.AddParagraph("Duljine su teorijske; za narudžbu dodati otpad i preklope.");
}

void WriteConclusionChapter(report::TIzvjestaj& r, const TStanje& s) {
    r.AddChapter("14. Zaključak - pregled iskoristivosti");
    std::vector<std::string> t{"Element|Dokaz|{eta}|Ocjena"};
    // One ratio above 1 is enough to turn the verdict, and a ratio of exactly 1 leaves it
    // standing. The flag has to agree with the limit used for the single checks.
    bool sviZadovoljeni = true;
    for (const TDokaz& d : s.Provjere.Dokazi) {
        t.push_back(d.Element + "|" + d.Check + "|" + Fmt2(d.Eta) + "|" + Verdict(d.Eta));
        if (d.Eta > 1) sviZadovoljeni = false;
    }
    r.AddTable(t);
    if (sviZadovoljeni)
        r.AddCheck(
            "Svi provedeni dokazi graničnih stanja nosivosti i uporabljivosti su zadovoljeni.",
            true);
    else
        r.AddCheck(
            "Neki dokazi NISU zadovoljeni - potrebno je povećati presjeke ili promijeniti sustav.",
            false);
    for (const std::string& n : s.Napomene) r.AddParagraph("Napomena: " + n);
}

// Chapters appear in the order of these calls, but their numbers are fixed in the titles. Moving a
// call would break the sequence, and a skipped chapter leaves a gap in it.
report::TIzvjestaj WriteReport(const TStanje& s, const std::string& datum) {
    report::TIzvjestaj r;
    WriteTitleAndDescription(r, s, datum);
    WriteGeometryChapter(r, s);
    WriteMaterialChapter(r, s);
    WriteActionsChapter(r, s);
    WriteCombinationsChapter(r, s);
    WriteRafterChapter(r, s);
    // Post and brace results are held inside the purlin results, so they may be tested only once
    // those are known to exist.
    if (s.RezultatiPodroznice) {
        WritePurlinChapter(r, s);
        if (s.RezultatiPodroznice->Stup) WritePostChapter(r, s);
        if (s.RezultatiPodroznice->Ruka) WriteBraceChapter(r, s);
    }
    // The tie chapter hangs on its own check record and not on the purlin results, hence its place
    // outside the block above.
    if (s.Provjere.KlijestaVeza) WriteTieChapter(r, s);
    WriteBearingsChapter(r, s);
    WriteTimberBillChapter(r, s);
    WriteConclusionChapter(r, s);
    return r;
}

}  // namespace fidu::core
