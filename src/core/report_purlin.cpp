// Chapters 7 to 10: purlin, posts with sill blocks, knee braces, and the ties of the main truss.
#include <algorithm>
#include <cmath>

#include "core/calculation.h"
#include "report/number_format.h"

namespace fidu::core {

using report::FmtNum;
using standards::KmodZa;

namespace {

std::string Strana(int strane, int variant, const char* lijevo, const char* desno) {
    if (strane < 2) return "";
    return variant == 0 ? lijevo : desno;
}

}  // namespace

void TFiduProracun::PisiPoglavlja7do9() {
    if (BrPodroznica == 0) return;
    const TFiduUlaz& u = Ulaz;
    const fem::TFModel& m = *ModelPodroznice;
    auto& r = Izvjestaj;
    const int strane = BrPodroznica == 2 ? 2 : 1;

    // 1-5. system and loads
    r.AddPageBreak();
    r.AddChapter("7. Proračun podrožnice");
    r.AddParagraph(
        "Podrožnica je modelirana kao kontinuirani nosač u uzdužnom smjeru krovišta. Leži na "
        "zabatnim zidovima (osi zidova na " +
        Fmt2(OsZabataP) + " m i " + Fmt2(OsZabataS) + " m od prednjeg ruba krova) i na " +
        std::to_string(Stupovi.size()) +
        " stup(a) stolice (zglobni spoj na vrhu stupa), poduprta rukama pod 45{deg}. Stupovi su "
        "postavljeni ispod rogova tako da raspon podrožnice ne prelazi " +
        Fmt2(u.MaxRasponPod) + " m (najveći raspon " + Fmt2(RasponPodroznice) +
        " m). Stupovi su u dnu zglobno oslonjeni preko kladica na AB ploču. Opterećenje "
        "podrožnice jednako je reakciji roga podijeljenoj s razmakom rogova: q = R_{y}/e.");
    std::vector<std::string> t{strane == 2 ? "Djelovanje|q lijeva [kN/m]|q desna [kN/m]"
                                           : "Djelovanje|q [kN/m]"};
    for (int a = 0; a < BrojDjelovanja; ++a) {
        std::string row = KratkiNaziv(a) + "|" + FmtNum(3, OpterPodroznice[a][0]);
        if (strane == 2) {
            row += "|";
            row += FmtNum(3, OpterPodroznice[a][1]);
        }
        t.push_back(row);
    }
    r.AddTable(t);
    r.AddParagraph("Vlastita težina podrožnice: g = " + FmtNum(3, PresjekA(u.Pod) * GamaDrva) +
                   " kN/m (dodaje se djelovanju G).");
    r.AddFigure(2000, "Statički sustav podrožnice sa stupovima i rukama");

    // 6-8. strength scan over both sides; the governing combination for the force figures
    const TModelKombArr gsn = KombPodrozniceGSN();
    RezPod = ScanStrength(*this, m, gsn, 3, u.Pod, 1, 0, false, "Podrožnica");
    const TKomb& k = KombGSN.at(RezPod.Komb);
    const std::string strana =
        Strana(strane, RezPod.Variant, "lijeva podrožnica", "desna podrožnica");
    for (const TModelKomb& e : gsn)
        if (e.Komb == RezPod.Komb && e.Variant == RezPod.Variant) KombModela[2] = e.Fakt;
    OpisModela[2] = k.Oznaka + " = " + k.Opis + (strana.empty() ? "" : " (" + strana + ")");
    r.AddParagraph("Mjerodavno opterećenje: q_{Ed} = " + FmtNum(3, KombModela[2].at(0)) +
                   " kN/m (kombinacija " + OpisModela[2] + ").");
    r.AddFigure(2200, "Dijagram momenata savijanja M_{Ed} [kNm] - " + k.Oznaka);
    r.AddFigure(2300, "Dijagram poprečnih sila V_{Ed} [kN] - " + k.Oznaka);
    r.AddFigure(2400, "Dijagram uzdužnih sila N_{Ed} [kN] - " + k.Oznaka);
    r.AddFigure(2500, "Reakcije [kN] - " + k.Oznaka);

    // 9. strength
    r.AddSection("7.1 Dokaz nosivosti podrožnice (GSN)");
    r.AddParagraph("Podrožnica je bočno pridržana rogovima (k_{crit} = 1,0).");
    ReportStrength(*this, m, RezPod, strana);

    // 10. deflection between the gable walls and the posts
    r.AddSection("7.2 Dokaz uporabljivosti podrožnice (GSU)");
    const TIntArr chain = MemberChain(m, ClanoviPodroznice);
    std::vector<bool> supported(chain.size());
    for (std::size_t i = 0; i < chain.size(); ++i)
        supported[i] = std::find(CvoroviStupova.begin(), CvoroviStupova.end(), chain[i]) !=
                       CvoroviStupova.end();
    ProgibPod = ScanDeflection(m, chain, supported, KombPodrozniceGSU());
    ReportDeflection(*this, ProgibPod, "Podrožnica",
                     Strana(strane, ProgibPod.VariantFin, "lijeva podrožnica", "desna podrožnica"));

    // 11. purlin on the gable wall
    const int zabatP = CvoroviStupova[CvoroviStupova.size() - 2];
    const int zabatS = CvoroviStupova.back();
    TIntArr komb;
    TDblArr zid;
    for (const TModelKomb& e : gsn) {
        komb.push_back(e.Komb);
        zid.push_back(
            std::max(m.KombReakcija(e.Fakt, 1, zabatP, 1), m.KombReakcija(e.Fakt, 1, zabatS, 1)));
    }
    CheckBearing(*this, "7.3 Ležaj podrožnice na zabatnom zidu",
                 "Podrožnica " + FmtSection(u.Pod.b, u.Pod.h) + " leži na zabatnom zidu debljine " +
                     FmtCm(u.Dz) + " cm (duljina oslanjanja jednaka debljini zida).",
                 "Podrožnica - ležaj na zidu", u.Dz, u.Pod.b, komb, zid);
    r.AddFormula("Sila na zabatni zid (po podrožnici): F_{Ed} = " + Fmt2(MaxOf(zid)) + " kN");

    // 12. short purlins need no posts
    if (Stupovi.empty()) {
        r.AddParagraph("Raspon između zabatnih zidova ne prelazi " + Fmt2(u.MaxRasponPod) +
                       " m - stupovi stolice nisu potrebni.");
        return;
    }

    // 13. posts
    r.AddPageBreak();
    r.AddChapter("8. Proračun stupova");
    r.AddParagraph(
        "Stup je zglobno spojen s podrožnicom i oslonjen u dnu; duljina izvijanja jednaka je "
        "duljini stupa (Euler II), za obje osi (mjerodavna manja dimenzija presjeka).");
    RezStup = ScanStrength(*this, m, gsn, 4, u.Stup, 1, DuljinaStupa, true, "Stup");
    if (RezStup.Valid)
        ReportStrength(*this, m, RezStup,
                       Strana(strane, RezStup.Variant, "lijevi stupovi", "desni stupovi"));

    // 14. post force per entry: the largest compression at the start of any post element
    TDblArr stup;
    for (const TModelKomb& e : gsn) {
        double f = 0;
        for (std::size_t el = 0; el < m.Elementi.size(); ++el) {
            if (m.Clanovi[m.Elementi[el].Clan].Vrsta != 4) continue;
            f = std::max(f, -m.KombSileUTocki(e.Fakt, 1, static_cast<int>(el), 0).N);
        }
        stup.push_back(f);
    }

    // 15. post on the sill block, sill block on the slab
    CheckBearing(*this, "8.1 Ležaj stupa na kladici",
                 "Stup " + FmtSection(u.Stup.b, u.Stup.h) + " oslanja se na kladicu " +
                     FmtSection(u.Klad.b, u.Klad.h) +
                     ", a kladica na armiranobetonsku ploču (tlak okomito na vlakanca kladice).",
                 "Kladica", u.Stup.h, std::min(u.Stup.b, u.Klad.b), komb, stup);
    const double F = MaxOf(stup);
    const double sigma = F * 1000 / (u.Klad.b * 1000 * u.DuljKladice * 1000);
    r.AddFormula("Tlak na AB ploču ispod kladice: {sigma}_{c,d} = F/(b{cdot}l_{kl}) = " + Fmt2(F) +
                 "{cdot}10^{3}/(" + FmtNum(0, u.Klad.b * 1000) + "{cdot}" +
                 FmtNum(0, u.DuljKladice * 1000) + ") = " + FmtNum(3, sigma) + " N/mm^{2}");

    // 16. purlin on the post
    CheckBearing(*this, "8.2 Oslanjanje podrožnice na stup",
                 "Podrožnica " + FmtSection(u.Pod.b, u.Pod.h) + " oslanja se na stup " +
                     FmtSection(u.Stup.b, u.Stup.h) + " (tlak okomito na vlakanca podrožnice).",
                 "Podrožnica - ležaj na stupu", u.Stup.h, std::min(u.Stup.b, u.Pod.b), komb, stup);

    // 17. knee braces
    if (BrRuku > 0) {
        r.AddChapter("9. Proračun ruku (kosnika)");
        r.AddParagraph(
            "Ruke su zglobno spojene sa stupom i podrožnicom; preuzimaju uzdužnu tlačnu silu. "
            "Duljina izvijanja l_{ef} = " +
            Fmt2(DuljinaRuke) + " m.");
        RezRuka = ScanStrength(*this, m, gsn, 5, u.Ruk, 1, DuljinaRuke, true, "Ruka");
        ReportStrength(*this, m, RezRuka,
                       Strana(strane, RezRuka.Variant, "lijeva strana", "desna strana"));
    }
}

void TFiduProracun::PisiPoglavlje10() {
    if (BrPodroznica != 2 || Stupovi.empty()) return;
    const TFiduUlaz& u = Ulaz;
    const auto& mat = Materijal;
    auto& r = Izvjestaj;

    // 1-2.
    const double ls = RasponPodroznice, e = RazmakRogova;
    r.AddChapter("10. Proračun kliješta");
    r.AddParagraph(
        "Kliješta glavnog veza povezuju rogove i stupove. Preuzimaju horizontalnu komponentu "
        "djelovanja vjetra s pripadne širine glavnog veza l_{s} = " +
        Fmt2(ls) +
        " m. Sila u kliještima po vezu: N = H_{w}{cdot}l_{s}/e, gdje je H_{w} horizontalna "
        "rezultanta vjetra na par rogova.");

    // 3. governing tie force over the ultimate combinations
    int kc = 0;
    double N = 0;
    for (std::size_t k = 0; k < KombGSN.size(); ++k) {
        double h = 0;
        for (int a = dW1L; a <= dW2D; ++a) h += KombGSN[k].Fakt[a] * HVjetar[a];
        const double nk = std::fabs(h) * ls / e;
        if (nk > N) {
            N = nk;
            kc = static_cast<int>(k);
        }
    }
    const TKomb& komb = KombGSN.at(kc);

    // 4-5.
    r.AddFormula("H_{w}: W1L = " + Fmt2(HVjetar[dW1L]) + " kN;  W2L = " + Fmt2(HVjetar[dW2L]) +
                 " kN;  W1D = " + Fmt2(HVjetar[dW1D]) + " kN;  W2D = " + Fmt2(HVjetar[dW2D]) +
                 " kN (po rogu, karakteristično)");
    r.AddFormula("N_{Ed} = " + Fmt2(N) + " kN (kombinacija " + komb.Oznaka + " = " + komb.Opis +
                 "), uzeto kao tlačna sila");

    // 6-7. section, buckling and strength (always in compression)
    const int n = std::max(u.BrKlijesta, 1);
    const double b = u.Klij.b, h = u.Klij.h, lef = RasponKlijesta;
    const double A = n * b * h;
    const double d = std::min(n * b, h);
    const double i = d / std::sqrt(12.0);
    const double lambda = lef > 0 ? lef / i : 0;
    const double lrel = lambda / M_PI * std::sqrt(mat.Fc0k / mat.E005);
    double kk = 0, kcr = 1;
    if (lrel > 0.3) {
        const double beta = mat.Lijepljeno ? 0.1 : 0.2;
        kk = 0.5 * (1 + beta * (lrel - 0.3) + lrel * lrel);
        kcr = 1 / (kk + std::sqrt(kk * kk - lrel * lrel));
    }
    const double kmod = KmodZa(u.SC, komb.Trajanje);
    const double fc0d = kmod * mat.Fc0k / mat.GamaM;
    const double sigma = N / A / 1000;
    const double eta = sigma / (kcr * fc0d);

    // 8-12.
    r.AddParagraph("Presjek: " + std::to_string(n) + " {times} " + FmtSection(b, h) +
                   "; duljina izvijanja (razmak stupova glavnog veza) l_{ef} = " + Fmt2(lef) +
                   " m.");
    r.AddFormula("A = " + FmtNum(1, A * 1e4) + " cm^{2};  i = " + FmtCm(d) +
                 "/{sqrt}12 = " + FmtNum(2, i * 100) + " cm;  {lambda} = " + FmtNum(1, lambda) +
                 ";  {lambda}_{rel} = " + FmtNum(3, lrel) + ";  k = " + FmtNum(3, kk) +
                 ";  k_{c} = " + FmtNum(3, kcr));
    r.AddFormula("f_{c,0,d} = " + Fmt2(kmod) + "{cdot}" + FmtNum(1, mat.Fc0k) + "/" +
                 Fmt2(mat.GamaM) + " = " + Fmt2(fc0d) +
                 " N/mm^{2};   {sigma}_{c,0,d} = N_{Ed}/A = " + FmtNum(3, sigma) + " N/mm^{2}");
    r.AddCheck("{sigma}_{c,0,d}/(k_{c}{cdot}f_{c,0,d}) = " + FmtNum(3, sigma) + "/(" +
                   FmtNum(3, kcr) + "{cdot}" + Fmt2(fc0d) + ") = " + Fmt2(eta) + " " +
                   CmpSign(eta) + " 1,0 - " + Verdict(eta),
               eta <= 1);
    AddDokaz("Kliješta", "tlak s izvijanjem", eta);
}

}  // namespace fidu::core
