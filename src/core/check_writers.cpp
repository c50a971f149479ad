// Report lines of the strength, deflection, bearing and reaction results.
#include "core/check_writers.h"

#include <cmath>
#include <cstddef>

#include "core/rafter_model.h"
#include "report/number_format.h"

namespace fidu::core {

using report::FmtNum;

namespace {

// Prints one of three interaction formulas and returns after it: tension, compression without
// buckling, or compression with buckling. None of the paths adds a verdict; WriteStrength does
// that once for all three, from r.Eta. r.Komb is used as an index without a test here, so the
// caller has to screen the record first.
void WriteBendingAndAxial(report::TIzvjestaj& rep, const TPodlogaProvjere& p, const TClanRez& r,
                          const std::string& note) {
    const standards::TMaterijal& m = p.Mat;
    const TKomb& komb = p.Komb.GSN[r.Komb];
    // These strengths belong to the combination governing bending with axial force. Shear has its
    // own set in r.FV.
    const TCvrstoce& f = r.F;
    const TPresjekClana& s = r.Presjek;
    const standards::TIzvijanje& izv = r.Izvijanje;

    std::string t =
        "Mjerodavna kombinacija za savijanje s uzdužnom silom: " + komb.Oznaka + " = " + komb.Opis;
    if (!note.empty()) t += " (" + note + ")";
    t += "; presjek na " + Fmt2(r.X) + " m od početka štapa \"" + r.Stap + "\".";
    rep.AddParagraph(t);
    rep.AddFormula("N_{Ed} = " + Fmt2(r.N) + " kN;   V_{Ed} = " + Fmt2(r.V) +
                   " kN;   M_{Ed} = " + Fmt2(r.M) + " kNm");
    rep.AddFormula("k_{mod} = " + Fmt2(f.kmod) + " (" + standards::NazivTrajanja(komb.Trajanje) +
                   ", klasa uporabe " + std::to_string(p.SC) +
                   ");   {gamma}_{M} = " + Fmt2(m.GamaM) + ";   k_{h} = " + FmtNum(3, f.kh));
    rep.AddFormula("f_{m,d} = k_{mod}{cdot}k_{h}{cdot}f_{m,k}/{gamma}_{M} = " + Fmt2(f.kmod) +
                   "{cdot}" + FmtNum(3, f.kh) + "{cdot}" + FmtNum(1, m.Fmk) + "/" + Fmt2(m.GamaM) +
                   " = " + Fmt2(f.fmd) + " N/mm^{2}");
    const double sigmaM = r.SigmaM, sigma0 = r.Sigma0;
    // Areas are held in m^2 and printed in cm^2. The factor 10 in the stress formulas below turns
    // kN/cm^2 into N/mm^2: 20 kN on 200 cm^2 gives 20*10/200 = 1.0 N/mm^2.
    const std::string A4 = FmtNum(1, s.A * 1e4);
    // With M in kNm and W in cm^3 the factor is 10^3: 12 kNm on 1200 cm^3 gives 12*1000/1200 = 10
    // N/mm^2. The sign of M is dropped, since the stress is the same on either face.
    rep.AddFormula("{sigma}_{m,d} = M_{Ed}/W_{y} = " + Fmt2(std::abs(r.M)) + "{cdot}10^{3}/" +
                   FmtNum(1, s.W * 1e6) + " = " + FmtNum(3, sigmaM) + " N/mm^{2}");

    // Tension is positive. A zero axial force also comes here, where its term vanishes and bending
    // alone remains.
    if (r.N >= 0) {
        // The size factor for tension is kht, a separate value from the kh used for bending,
        // although both print under the symbol k_h.
        rep.AddFormula("f_{t,0,d} = k_{mod}{cdot}k_{h}{cdot}f_{t,0,k}/{gamma}_{M} = " +
                       Fmt2(f.kmod) + "{cdot}" + FmtNum(3, f.kht) + "{cdot}" + FmtNum(1, m.Ft0k) +
                       "/" + Fmt2(m.GamaM) + " = " + Fmt2(f.ft0d) + " N/mm^{2}");
        rep.AddFormula("{sigma}_{t,0,d} = N_{Ed}/A = " + Fmt2(std::abs(r.N)) + "{cdot}10/" + A4 +
                       " = " + FmtNum(3, sigma0) + " N/mm^{2}");
        // The sum is formed from the unrounded stresses and strengths, so it can differ in the
        // last digit from what a reader gets out of the printed numbers.
        rep.AddFormula("{sigma}_{t,0,d}/f_{t,0,d} + {sigma}_{m,d}/f_{m,d} = " + FmtNum(3, sigma0) +
                       "/" + Fmt2(f.ft0d) + " + " + FmtNum(3, sigmaM) + "/" + Fmt2(f.fmd) + " = " +
                       FmtNum(3, sigma0 / f.ft0d + sigmaM / f.fmd) + " " +
                       CmpSign(sigma0 / f.ft0d + sigmaM / f.fmd) + " 1,0");
        return;
    }

    // Unlike bending and tension, compression strength takes no size factor.
    rep.AddFormula("f_{c,0,d} = k_{mod}{cdot}f_{c,0,k}/{gamma}_{M} = " + Fmt2(f.kmod) + "{cdot}" +
                   FmtNum(1, m.Fc0k) + "/" + Fmt2(m.GamaM) + " = " + Fmt2(f.fc0d) + " N/mm^{2}");
    rep.AddFormula("{sigma}_{c,0,d} = N_{Ed}/A = " + Fmt2(std::abs(r.N)) + "{cdot}10/" + A4 +
                   " = " + FmtNum(3, sigma0) + " N/mm^{2}");
    rep.AddParagraph(
        "Izvijanje (HRN EN 1995-1-1, 6.3.2): duljina izvijanja l_{ef} = " + Fmt2(r.Lef) + " m.");
    // Explains to the reader why d below is the thickness of a single board even though A and W
    // count all the boards.
    if (s.n > 1) rep.AddParagraph(kIzvijanjeDaske);
    const std::string i2 = FmtNum(2, s.i * 100);
    const std::string lam = FmtNum(1, izv.Lambda);
    const std::string lamRel = FmtNum(3, izv.LambdaRel);
    rep.AddFormula("i = d/{sqrt}12 = " + FmtCm(s.d) + "/{sqrt}12 = " + i2 +
                   " cm;   {lambda} = l_{ef}/i = " + FmtNum(1, r.Lef * 100) + "/" + i2 + " = " +
                   lam);
    rep.AddFormula("{lambda}_{rel} = ({lambda}/{pi}){cdot}{sqrt}(f_{c,0,k}/E_{0,05}) = (" + lam +
                   "/{pi}){cdot}{sqrt}(" + FmtNum(1, m.Fc0k) + "/" + FmtNum(0, m.E005) +
                   ") = " + lamRel);
    // Up to this slenderness there is no k_c and the compression ratio enters squared: ratios of
    // 0.5 in compression and 0.7 in bending give 0.25 + 0.7 = 0.95. The limit value 0.3 itself
    // belongs to this branch.
    if (izv.LambdaRel <= 0.3) {
        rep.AddParagraph("{lambda}_{rel} {le} 0,3 - nema utjecaja izvijanja (izraz 6.19).");
        const double q = sigma0 / f.fc0d;
        rep.AddFormula("({sigma}_{c,0,d}/f_{c,0,d})^{2} + {sigma}_{m,d}/f_{m,d} = (" +
                       FmtNum(3, sigma0) + "/" + Fmt2(f.fc0d) + ")^{2} + " + FmtNum(3, sigmaM) +
                       "/" + Fmt2(f.fmd) + " = " + FmtNum(3, q * q + sigmaM / f.fmd) + " " +
                       CmpSign(q * q + sigmaM / f.fmd) + " 1,0");
        return;
    }
    // Used for the printed text only; K and Kc come ready from the record. The value must match
    // the one they were calculated with, or the printed formula will not lead to its own result.
    const double betaC = m.Lijepljeno ? 0.1 : 0.2;
    rep.AddFormula(
        "k = 0,5{cdot}[1 + {beta}_{c}{cdot}({lambda}_{rel} - 0,3) + {lambda}_{rel}^{2}] = "
        "0,5{cdot}[1 + " +
        FmtNum(1, betaC) + "{cdot}(" + lamRel + " - 0,3) + " + lamRel +
        "^{2}] = " + FmtNum(3, izv.K));
    rep.AddFormula("k_{c} = 1/(k + {sqrt}(k^{2} - {lambda}_{rel}^{2})) = " + FmtNum(3, izv.Kc));
    // Here the compression ratio is linear but its strength is reduced by k_c. With a stress of 3,
    // k_c = 0.5 and a strength of 12, t1 = 3/6 = 0.5; a bending ratio of 0.4 brings the sum to
    // 0.9.
    const double t1 = sigma0 / (izv.Kc * f.fc0d);
    const double t2 = sigmaM / f.fmd;
    rep.AddFormula("{sigma}_{c,0,d}/(k_{c}{cdot}f_{c,0,d}) + {sigma}_{m,d}/f_{m,d} = " +
                   FmtNum(3, sigma0) + "/(" + FmtNum(3, izv.Kc) + "{cdot}" + Fmt2(f.fc0d) + ") + " +
                   FmtNum(3, sigmaM) + "/" + Fmt2(f.fmd) + " = " + FmtNum(3, t1) + " + " +
                   FmtNum(3, t2) + " = " + FmtNum(3, t1 + t2) + " " + CmpSign(t1 + t2) + " 1,0");
}

// Shear is governed on its own: KombV, VShear and FV may belong to another combination than the
// bending lines above, so the combination is named again and k_mod is taken from FV.
void WriteShear(report::TIzvjestaj& rep, const TPodlogaProvjere& p, const TClanRez& r) {
    const standards::TMaterijal& m = p.Mat;
    const TKomb& komb = p.Komb.GSN[r.KombV];
    const TCvrstoce& f = r.FV;
    rep.AddParagraph("Posmik (HRN EN 1995-1-1, 6.1.7), mjerodavna kombinacija " + komb.Oznaka +
                     " = " + komb.Opis + ":");
    rep.AddFormula("V_{Ed} = " + Fmt2(std::abs(r.VShear)) +
                   " kN;   f_{v,d} = k_{mod}{cdot}f_{v,k}/{gamma}_{M} = " + Fmt2(f.kmod) +
                   "{cdot}" + FmtNum(1, m.Fvk) + "/" + Fmt2(m.GamaM) + " = " + Fmt2(f.fvd) +
                   " N/mm^{2}");
    // The 0,67 is fixed text for k_cr, while Tau comes from the record, so a change of k_cr in the
    // calculation has to be repeated here. Example: 6.7 kN on 200 cm^2 gives 1.5*6.7*10/(0.67*200)
    // = 0.75 N/mm^2.
    rep.AddFormula("{tau}_{d} = 1,5{cdot}V_{Ed}/(k_{cr}{cdot}A) = 1,5{cdot}" +
                   Fmt2(std::abs(r.VShear)) + "{cdot}10/(0,67{cdot}" +
                   FmtNum(1, r.Presjek.A * 1e4) + ") = " + FmtNum(3, r.Tau) + " N/mm^{2}");
    // The sign, the verdict and the pass flag all read the unrounded ratio, so a value just above
    // 1 fails even if it prints as 1,00.
    rep.AddCheck("{tau}_{d}/f_{v,d} = " + FmtNum(3, r.Tau) + "/" + Fmt2(f.fvd) + " = " +
                     Fmt2(r.EtaV) + " " + CmpSign(r.EtaV) + " 1,0 - " + Verdict(r.EtaV),
                 r.EtaV <= 1);
}

// One reaction component from the flat list of a load case, three entries per node: node 4 with d
// = 1 reads entry 13. Here d is 0 for x and 1 for y. A negative node, or a case or entry that the
// model does not hold, gives 0.
double Reakcija(const fem::TFModel& model, std::size_t s, int cvor, int d) {
    if (s >= model.Reakcije.size() || cvor < 0) return 0;
    const std::size_t i = 3 * static_cast<std::size_t>(cvor) + static_cast<std::size_t>(d);
    return i < model.Reakcije[s].size() ? model.Reakcije[s][i] : 0;
}

}  // namespace

void WriteStrength(report::TIzvjestaj& rep, const TPodlogaProvjere& p, const TClanRez& r,
                   const std::string& note) {
    // A record that cannot be printed leaves no trace in the report, not even its section data.
    if (!MozeSeIspisati(r, p.Komb)) return;
    const TPresjekClana& s = r.Presjek;
    // For several boards the formulas begin with their number, as in 2 times b times h, because
    // s.A, s.W and s.I are printed as totals. For a single piece the prefix is empty.
    const std::string P = s.n > 1 ? std::to_string(s.n) + "{cdot}" : "";

    std::string t = "Poprečni presjek: b/h = " + FmtSection(r.B, r.H);
    if (s.n > 1) t += " (" + std::to_string(s.n) + " kom.)";
    rep.AddParagraph(t + ", materijal " + p.Mat.Naziv + ".");
    rep.AddFormula("A = " + P + "b{cdot}h = " + P + FmtCm(r.B) + "{cdot}" + FmtCm(r.H) + " = " +
                   FmtNum(1, s.A * 1e4) + " cm^{2}");
    rep.AddFormula("W_{y} = " + P + "b{cdot}h^{2}/6 = " + FmtNum(1, s.W * 1e6) +
                   " cm^{3};   I_{y} = " + P + "b{cdot}h^{3}/12 = " + FmtNum(0, s.I * 1e8) +
                   " cm^{4}");

    WriteBendingAndAxial(rep, p, r, note);
    // The pass flag comes from the recorded Eta, not from the sum printed just above, which is
    // recalculated for the text.
    rep.AddCheck("Iskoristivost {eta} = " + Fmt2(r.Eta) + " - " + Verdict(r.Eta), r.Eta <= 1);
    WriteShear(rep, p, r);
}

// The instantaneous and the final deflection are checked separately, each with its own governing
// combination from the GSU list. Limits and deflections are in metres in the record and are
// printed in millimetres.
void WriteDeflection(report::TIzvjestaj& rep, const TPodlogaProvjere& p, const TDjelovanja& d,
                     const TProgibRez& r, const std::string& noteInst,
                     const std::string& noteFin) {
    if (!MozeSeIspisati(r, p.Komb)) return;
    // Chooses only wording and the printed form of the limit, 2l/300 or l/300. The limit values
    // themselves come from the record and must agree with that form.
    const bool k = r.Cantilever;

    rep.AddParagraph(
        std::string("Mjerodavno ") + (k ? "konzola (prepust)" : "polje") +
        " duljine l = " + Fmt2(r.LSeg) +
        " m. Progibi su određeni linijskim modelom (E_{0,mean} = " + FmtNum(0, p.Mat.E0mean) +
        (k ? " N/mm^{2}), okomito na os elementa; za konzolu je to vlastiti progib "
             "u odnosu na tangentu u osloncu."
           : " N/mm^{2}), okomito na os elementa, relativno u odnosu na spojnicu "
             "oslonaca."));
    rep.AddFormula("w_{inst} = w_{inst,G} + w_{inst,Q1} + {Sigma}{psi}_{0,i}{cdot}w_{inst,Qi}");
    rep.AddFormula(
        "w_{fin} = w_{inst,G}{cdot}(1 + k_{def}) + w_{inst,Q1}{cdot}(1 + {psi}_{2,1}{cdot}k_{def}) "
        "+ {Sigma}w_{inst,Qi}{cdot}({psi}_{0,i} + {psi}_{2,i}{cdot}k_{def})");
    // The snow factors come from the actions, but the wind factors are fixed text. They mirror the
    // 0.6 and the absent creep part of wind in BuildCombinations, so both places must change
    // together.
    rep.AddFormula("k_{def} = " + Fmt2(d.Kdef) + ";  {psi}_{0,S} = " + Fmt2(d.Psi0S) +
                   ";  {psi}_{2,S} = " + Fmt2(d.Psi2S) +
                   ";  {psi}_{0,W} = 0,60;  {psi}_{2,W} = 0,00");

    const TKombGSU& ki = p.Komb.GSU[r.KombInst];
    std::string s = "Trenutni progib - mjerodavna kombinacija " + ki.Oznaka + " = " + ki.Opis;
    if (!noteInst.empty()) s += " (" + noteInst + ")";
    rep.AddParagraph(s + ":");
    // For a span of 4.5 m the printed rule gives 4500/300 = 15 mm; for a cantilever of 1.2 m it
    // gives 2*1200/300 = 8 mm.
    const double etaInst = r.WInst / r.WLimInst;
    rep.AddCheck("w_{inst} = " + FmtNum(1, r.WInst * 1000) + " mm " + CmpSign(etaInst) +
                     (k ? " w_{lim} = 2{cdot}l/300 = " : " w_{lim} = l/300 = ") +
                     FmtNum(1, r.WLimInst * 1000) + " mm - " + Verdict(etaInst),
                 r.WInst <= r.WLimInst);

    rep.AddParagraph("Konačni progib - mjerodavna kombinacija " + p.Komb.GSU[r.KombFin].Oznaka +
                     (noteFin.empty() ? "" : " (" + noteFin + ")") + ":");
    // The same spans under the final limit give 4500/250 = 18 mm and 2*1200/250 = 9.6 mm.
    const double etaFin = r.WFin / r.WLimFin;
    rep.AddCheck("w_{net,fin} = " + FmtNum(1, r.WFin * 1000) + " mm " + CmpSign(etaFin) +
                     (k ? " w_{lim} = 2{cdot}l/250 = " : " w_{lim} = l/250 = ") +
                     FmtNum(1, r.WLimFin * 1000) + " mm - " + Verdict(etaFin),
                 r.WFin <= r.WLimFin);
}

void WriteBearing(report::TIzvjestaj& rep, const TPodlogaProvjere& p, const std::string& heading,
                  const std::string& intro, const TLezajRez& r) {
    // Left before the heading is added, so a bearing without a governing combination produces no
    // empty section.
    if (!r.Valid) return;
    const standards::TMaterijal& m = p.Mat;
    const TKomb& komb = p.Komb.GSN[r.Komb];
    rep.AddSection(heading);
    rep.AddParagraph(intro + " Mjerodavna kombinacija " + komb.Oznaka + " = " + komb.Opis + ".");
    const std::string lefMm = FmtNum(0, r.Lef * 1000);
    const std::string aefMm = FmtNum(0, r.Aef * 1e6);
    // The 60 in the text is the constant kDodatakLef of CheckBearing in millimetres and must
    // follow it. Example: l = 100 mm and b = 120 mm give l_ef = 160 mm and A_ef = 19200 mm^2, so
    // 24 kN presses with 24000/19200 = 1.25 N/mm^2.
    rep.AddFormula("F_{c,90,d} = " + Fmt2(r.F) +
                   " kN;   l_{ef} = l + 2{cdot}30 mm = " + FmtNum(0, r.L * 1000) +
                   " + 60 = " + lefMm + " mm;   A_{ef} = l_{ef}{cdot}b = " + lefMm + "{cdot}" +
                   FmtNum(0, r.B * 1000) + " = " + aefMm + " mm^{2}");
    rep.AddFormula("f_{c,90,d} = k_{mod}{cdot}f_{c,90,k}/{gamma}_{M} = " + Fmt2(r.Kmod) + "{cdot}" +
                   Fmt2(m.Fc90k) + "/" + Fmt2(m.GamaM) + " = " + FmtNum(3, r.Fc90d) + " N/mm^{2}");
    rep.AddFormula("{sigma}_{c,90,d} = F_{c,90,d}/A_{ef} = " + Fmt2(r.F) + "{cdot}10^{3}/" + aefMm +
                   " = " + FmtNum(3, r.Sigma) + " N/mm^{2}");
    // The 1,00 is fixed text standing for kKc90 in CheckBearing, which has already gone into
    // r.Eta.
    rep.AddCheck("{sigma}_{c,90,d}/(k_{c,90}{cdot}f_{c,90,d}) = " + FmtNum(3, r.Sigma) +
                     "/(1,00{cdot}" + FmtNum(3, r.Fc90d) + ") = " + Fmt2(r.Eta) + " " +
                     CmpSign(r.Eta) + " 1,0 - " + Verdict(r.Eta),
                 r.Eta <= 1);
}

void WriteReactionsTable(report::TIzvjestaj& rep, const fem::TFModel& model, const TIntArr& nodes,
                         const std::vector<std::string>& labels, const std::string& unit) {
    // With fewer labels than nodes, the remaining columns get a heading without a label instead of
    // a read past the end.
    const auto label = [&](std::size_t j) { return j < labels.size() ? labels[j] : std::string(); };
    std::vector<std::string> rows;
    // A row is one string with its cells parted by '|'. Each node adds two cells, x then y, and
    // the rows below must keep that order and count to stay under their headings.
    std::string head = "Djelovanje";
    // appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "|" + std::string
    for (std::size_t j = 0; j < nodes.size(); ++j) {
        head += '|';
        head += label(j);
        head += " R_{x}|";
        head += label(j);
        head += " R_{y}";
    }
    rows.push_back(head);
    // Stops before dQ because up to there the case number is also the action number, which
    // KratkiNaziv needs. A model with fewer cases ends the loop sooner.
    for (int s = 0; s < std::min(model.BrSlucajeva, static_cast<int>(dQ)); ++s) {
        std::string row = KratkiNaziv(s);
        for (const int n : nodes) {
            row += '|';
            row += Fmt2(Reakcija(model, static_cast<std::size_t>(s), n, 0));
            row += '|';
            row += Fmt2(Reakcija(model, static_cast<std::size_t>(s), n, 1));
        }
        rows.push_back(row);
    }
    // Q moves along the rafter: per reaction the value of the largest magnitude
    const bool imaQ = model.BrSlucajeva > kPrviSlucajQ;
    if (imaQ) {
        std::string row = KratkiNaziv(dQ) + "*";
        for (const int n : nodes)
            for (int d = 0; d < 2; ++d) {
                // The sign is kept and the first of equal magnitudes stays: 1.2, -3.4 and 3.4 give
                // -3.4. Each cell is searched separately, so the values in this row may come from
                // different positions of Q and need not balance one load.
                double v = 0;
                for (int s = kPrviSlucajQ; s < model.BrSlucajeva; ++s) {
                    const double r = Reakcija(model, static_cast<std::size_t>(s), n, d);
                    if (std::abs(r) > std::abs(v)) v = r;
                }
                row += '|';
                row += Fmt2(v);
            }
        rows.push_back(row);
    }
    rep.AddTable(rows);
    rep.AddParagraph("Reakcije su u " + unit +
                     " (R_{y} pozitivno prema gore, R_{x} pozitivno udesno)." +
                     (imaQ ? " Q* - po apsolutnoj vrijednosti najveća reakcija sile Q_{k} na "
                             "bilo kojem mjestu roga."
                           : ""));
}

// Adds figure identifiers with captions, not drawings: no forces pass through here. The caller's
// text therefore has to name the same combination whose factors the figures are drawn with.
void WriteForceFigures(report::TIzvjestaj& r, report::TFigureModel model,
                       const std::string& oznaka) {
    using report::TFigureKind;
    r.AddFigure(report::ModelFigure(model, TFigureKind::Moments),
                "Dijagram momenata savijanja M_{Ed} [kNm] - " + oznaka);
    r.AddFigure(report::ModelFigure(model, TFigureKind::ShearForces),
                "Dijagram poprečnih sila V_{Ed} [kN] - " + oznaka);
    r.AddFigure(report::ModelFigure(model, TFigureKind::AxialForces),
                "Dijagram uzdužnih sila N_{Ed} [kN] - " + oznaka);
    r.AddFigure(report::ModelFigure(model, TFigureKind::Reactions), "Reakcije [kN] - " + oznaka);
}

}  // namespace fidu::core
