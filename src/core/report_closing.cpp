// Chapters 12 to 14: bearings and the wall plate between anchors, timber bill, conclusion.
#include <algorithm>
#include <cmath>

#include "core/calculation.h"
#include "report/number_format.h"

namespace fidu::core {

using report::FmtNum;
using standards::KhZa;
using standards::KmodZa;

void TFiduProracun::PisiPoglavlje12() {
    const TFiduUlaz& u = Ulaz;
    const fem::TFModel& m = *ModelRoga;
    auto& r = Izvjestaj;
    r.AddPageBreak();
    r.AddChapter("12. Ležajevi i spojevi");

    // 2. per ultimate combination: bearing force, smallest vertical reaction, thrust (per rafter)
    const TModelKombArr gsn = ModelKombGSN(KombGSN);
    const int last = BrojDjelovanja - 1;
    TIntArr komb;
    TDblArr F, U, T, Fpod;
    for (const TModelKomb& e : gsn) {
        const double rl = m.KombReakcija(e.Fakt, last, CvorLijevo, 1);
        const double rr = m.KombReakcija(e.Fakt, last, CvorDesno, 1);
        const double hl = m.KombReakcija(e.Fakt, last, CvorLijevo, 0);
        const double hr = m.KombReakcija(e.Fakt, last, CvorDesno, 0);
        komb.push_back(e.Komb);
        F.push_back(std::max(rl, rr));
        U.push_back(std::min(rl, rr));
        T.push_back(std::max(std::fabs(hl), std::fabs(hr)));
        if (BrPodroznica == 2)
            Fpod.push_back(std::max(m.KombReakcija(e.Fakt, last, CvorPodL, 1),
                                    m.KombReakcija(e.Fakt, last, CvorPodD, 1)));
        else if (BrPodroznica == 1)
            Fpod.push_back(m.KombReakcija(e.Fakt, last, CvorSljeme, 1) / 2);
    }

    // 3-4. rafter on the wall plate and on the purlin
    CheckBearing(*this, "12.1 Oslanjanje roga na nazidnicu",
                 "Rog " + FmtSection(u.Rog.b, u.Rog.h) + " oslanja se na nazidnicu " +
                     FmtSection(u.Naz.b, u.Naz.h) + ".",
                 "Nazidnica - ležaj roga", u.Rog.b, u.Naz.b, komb, F);
    if (BrPodroznica == 2)
        CheckBearing(*this, "12.2 Oslanjanje roga na podrožnicu",
                     "Rog " + FmtSection(u.Rog.b, u.Rog.h) + " oslanja se na podrožnicu " +
                         FmtSection(u.Pod.b, u.Pod.h) + ".",
                     "Podrožnica - ležaj roga", u.Rog.b, u.Pod.b, komb, Fpod);
    else if (BrPodroznica == 1)
        CheckBearing(*this, "12.2 Oslanjanje roga na sljemenu podrožnicu",
                     "Svaki od rogova " + FmtSection(u.Rog.b, u.Rog.h) +
                         " oslanja se na sljemenu podrožnicu " + FmtSection(u.Pod.b, u.Pod.h) +
                         " (polovina reakcije u sljemenu).",
                     "Podrožnica - ležaj roga", u.Rog.b, u.Pod.b, komb, Fpod);

    // 5-6. the wall plate spans between anchors under the thrust, bent about its weak axis
    r.AddSection("12.3 Nazidnica - savijanje između sidara i sile u sidrima");
    int c = 0;
    double best = -1;
    for (std::size_t i = 0; i < T.size(); ++i) {
        const double v = T[i] / KmodZa(u.SC, KombGSN[komb[i]].Trajanje);
        if (v > best) {
            best = v;
            c = static_cast<int>(i);
        }
    }
    const TKomb& kc = KombGSN.at(komb.empty() ? 0 : komb[c]);
    const double Tc = T.empty() ? 0 : T[c];
    const double e = RazmakRogova, a = u.RazmakSidra;
    const double qh = Tc / e;                           // kN/m
    const double M = qh * a * a / 8;                    // kNm
    const double Wz = u.Naz.h * u.Naz.b * u.Naz.b / 6;  // m³
    const double kmod = KmodZa(u.SC, kc.Trajanje);
    const double fmd = KhZa(Materijal, u.Naz.b) * kmod * Materijal.Fmk / Materijal.GamaM;
    const double sigma = M / Wz / 1000;
    const double eta = sigma / fmd;

    // 7-11.
    r.AddParagraph(
        "Horizontalni potisak roga prenosi se na nazidnicu, a nazidnica sidrima na serklaž. "
        "Nazidnica se proračunava kao prosta greda između sidara (razmak a = " +
        Fmt2(a) + " m), savijana oko slabije osi. Mjerodavna kombinacija " + kc.Oznaka + ".");
    r.AddFormula("q_{h} = R_{x}/e = " + Fmt2(Tc) + "/" + FmtNum(3, e) + " = " + Fmt2(qh) +
                 " kN/m;   M_{Ed} = q_{h}{cdot}a^{2}/8 = " + Fmt2(qh) + "{cdot}" + Fmt2(a) +
                 "^{2}/8 = " + FmtNum(3, M) + " kNm");
    r.AddFormula("W_{z} = h{cdot}b^{2}/6 = " + FmtNum(1, Wz * 1e6) + " cm^{3};   {sigma}_{m,d} = " +
                 FmtNum(3, sigma) + " N/mm^{2};   f_{m,d} = " + Fmt2(fmd) + " N/mm^{2}");
    r.AddCheck(
        "{sigma}_{m,d}/f_{m,d} = " + Fmt2(eta) + " " + CmpSign(eta) + " 1,0 - " + Verdict(eta),
        eta <= 1);
    AddDokaz("Nazidnica", "savijanje između sidara", eta);
    r.AddFormula("Horizontalna sila po sidru: F_{h,Ed} = q_{h}{cdot}a = " + Fmt2(qh * a) + " kN");

    // 12. uplift at the wall plate
    double Umin = 0;
    int ui = 0;
    for (std::size_t i = 0; i < U.size(); ++i)
        if (U[i] < Umin) {
            Umin = U[i];
            ui = static_cast<int>(i);
        }
    if (Umin >= 0)
        r.AddParagraph("Nema odizanja na nazidnici (sve vertikalne reakcije su tlačne).");
    else
        r.AddFormula("Odizanje: najmanja vertikalna reakcija " + Fmt2(Umin) + " kN po rogu (" +
                     KombGSN.at(komb[ui]).Oznaka + ") - vlačna sila po sidru F_{t,Ed} = " +
                     Fmt2(-Umin / e * a) + " kN; rogove sidriti u nazidnicu.");
    r.AddParagraph(
        "Spojna sredstva (čavli, vijci, kutnici, sidra) dimenzioniraju se prema gore navedenim "
        "silama.");
}

void TFiduProracun::AddStavka(const std::string& name, const TPresjek& p, int count,
                              double length) {
    Iskaz.push_back(TStavkaIskaza{name, p.b, p.h, length, count});
}

void TFiduProracun::PisiPoglavlje13() {
    const TFiduUlaz& u = Ulaz;
    const int N = BrRogova, P = static_cast<int>(Stupovi.size()), s = BrPodroznica;
    const bool tie = u.Tip == 0 && XKlijesta > 0;
    const bool collar = u.Tip == 1 && XKlijesta > 0;
    Iskaz.clear();
    if (std::fabs(DuljinaRogaL - DuljinaRogaD) < 0.005) {
        AddStavka("Rogovi", u.Rog, 2 * N, DuljinaRogaL);
    } else {
        AddStavka("Rogovi lijevi", u.Rog, N, DuljinaRogaL);
        AddStavka("Rogovi desni", u.Rog, N, DuljinaRogaD);
    }
    if (s > 0) AddStavka("Podrožnice", u.Pod, s, DuljinaPodroznice);
    AddStavka("Nazidnice", u.Naz, 2, DuljinaPodroznice);
    if (s == 0) AddStavka("Sljemena greda", u.SljGreda, 1, DuljinaPodroznice);
    if (s > 0) AddStavka("Stupovi", u.Stup, s * P, DuljinaStupa);
    if (s == 2) AddStavka("Kliješta", u.Klij, P * u.BrKlijesta, DuljinaKlijesta);
    if (tie) AddStavka("Kliješta", u.Klij, N * u.BrKlijesta, DuljinaKlijesta);
    AddStavka("Mala kliješta", u.MalaKlij, 2 * N - 2, 1.2);
    if (s > 0 && s * BrRuku > 0) AddStavka("Ruke", u.Ruk, s * BrRuku, DuljinaRuke);
    if (s > 0) AddStavka("Kladice", u.Klad, s * P, u.DuljKladice);
    AddStavka("Kose ukrute", u.Ukruta, 4, std::max(DuljinaRogaL, DuljinaRogaD));
    if (collar) AddStavka("Pajanta", u.Paj, N, DuljinaKlijesta);

    auto& r = Izvjestaj;
    r.AddPageBreak();
    r.AddChapter("13. Iskaz drvene građe");
    std::vector<std::string> t{"Element|b [cm]|h [cm]|duljina [m]|kom|uk. duljina [m]|V [m^{3}]"};
    double ukupno = 0;
    for (const auto& st : Iskaz) {
        const double v = st.B * st.H * st.Count * st.Length;
        ukupno += v;
        t.push_back(st.Name + "|" + FmtCm(st.B) + "|" + FmtCm(st.H) + "|" + FmtNum(2, st.Length) +
                    "|" + std::to_string(st.Count) + "|" + FmtNum(1, st.Count * st.Length) + "|" +
                    FmtNum(2, v));
    }
    t.push_back("UKUPNO||||||" + FmtNum(2, ukupno));
    r.AddTable(t);
    r.AddParagraph("Duljine su teorijske; za narudžbu dodati otpad i preklope.");
}

void TFiduProracun::PisiPoglavlje14() {
    auto& r = Izvjestaj;
    r.AddChapter("14. Zaključak - pregled iskoristivosti");
    std::vector<std::string> t{"Element|Dokaz|{eta}|Ocjena"};
    bool sviZadovoljeni = true;
    for (const TDokaz& d : Dokazi) {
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
    for (const std::string& n : Napomene) r.AddParagraph("Napomena: " + n);
}

}  // namespace fidu::core
