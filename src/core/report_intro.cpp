// Report opening: title block, description, geometry, material, actions and combinations.
#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/calculation.h"
#include "core/report_chapters.h"
#include "report/number_format.h"

namespace fidu::core {

using report::FmtNum;
using standards::CpeZa;
using standards::KmodZa;
using standards::NazivKategorije;
using standards::NazivTrajanja;
using standards::NazivZone;

namespace {

// The date is in local time, so it depends on the time zone of the machine. localtime_r fills the
// caller's struct instead of a shared static one, which keeps the call usable from several
// threads.
std::string DanasnjiDatum() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    // The text, such as "05.03.2024.", takes 11 characters and a terminator, so it fits the 16
    // bytes. A longer format needs a larger buffer: strftime returns 0 when the result does not
    // fit and leaves the contents unspecified.
    std::strftime(buf, sizeof buf, "%d.%m.%Y.", &tm);
    return buf;
}

// Both writers are called by the actions chapter but defined after it. The unnamed namespace is
// reopened there, and within one translation unit it is the same namespace, so these declarations
// match those definitions.
void WriteWindAlongRidge(report::TIzvjestaj& r, const TStanje& s);
void WriteImposedLoad(report::TIzvjestaj& r, const TStanje& s);

}  // namespace

void WriteTitleAndDescription(report::TIzvjestaj& r, const TStanje& s, const std::string& datum) {
    const TFiduUlaz& u = s.Ulaz;
    const TGeometrija& g = s.Geometrija;
    r.AddTitle("STATIČKI PRORAČUN DRVENOG KROVIŠTA");
    r.AddParagraph("Građevina: " + u.Naziv);
    // Client, location and designer are optional and their lines vanish when empty, whereas the
    // building name is printed in any case.
    if (!u.Investitor.empty()) r.AddParagraph("Investitor: " + u.Investitor);
    if (!u.Lokacija.empty()) r.AddParagraph("Lokacija: " + u.Lokacija);
    if (!u.Projektant.empty()) r.AddParagraph("Projektant: " + u.Projektant);
    // An empty date means today. Pass a date to get the same text on every run.
    r.AddParagraph("Datum: " + (datum.empty() ? DanasnjiDatum() : datum));
    r.AddParagraph("Vrsta krovišta: " + NazivVrsteKrovista(u.Tip) + ".");

    r.AddChapter("1. Tehnički opis i propisi");
    // The roof type is tested before the number of purlins: the two types without posts have their
    // own texts, and the remaining types are told apart by purlin count alone. A count other than
    // 2 ends in the single ridge purlin text.
    if (u.Tip == TVrstaKrovista::Rozenicko) {
        r.AddParagraph(
            "Roženičko krovište sastoji se od parova rogova koji se međusobno oslanjaju u sljemenu "
            "i oslanjaju se na nazidnice. Sustav para rogova je trozglobni okvir: zglob u "
            "sljemenu, nepomični zglobni ležajevi na nazidnicama. Horizontalni potisak preuzima "
            "armiranobetonski serklaž (nazidnica mora biti usidrena).");
        // A positive XKlijesta marks that the rafter pair has a tie. Its height is stored from the
        // model's origin, so the wall plate level is subtracted: 4.20 m less 1.10 m is reported as
        // 3.10 m above the plate.
        if (g.XKlijesta > 0)
            r.AddParagraph("Parovi rogova povezani su kliještima na " +
                           Fmt2(g.YKlijesta - g.VisinaNazidnice) +
                           " m iznad nazidnice; kliješta su zglobno spojena s rogovima i u "
                           "proračunu djeluju kao štap koji prenosi samo uzdužnu silu.");
    } else if (u.Tip == TVrstaKrovista::Pajantno) {
        // Here the collar beam belongs to the roof type, so its height is printed without the test
        // for presence used for the tie above.
        r.AddParagraph(
            "Pajantno krovište: parovi rogova oslanjaju se na nazidnice i međusobno u sljemenu, a "
            "ukrućeni su pajantom - vodoravnom gredom na " +
            Fmt2(g.YKlijesta - g.VisinaNazidnice) +
            " m iznad nazidnice, koja povezuje rogove i smanjuje njihov raspon. Krovište nema "
            "stupova; nazidnice leže na armiranobetonskom serklažu, a horizontalni potisak "
            "preuzima serklaž. Pajanta je zglobno spojena s rogovima (štap s uzdužnom silom i "
            "savijanjem od vlastite težine).");
    } else if (g.BrPodroznica == 2) {
        r.AddParagraph(
            "Krovište na dvostruku stolicu: rogovi su oslonjeni na nazidnice i dvije podrožnice. "
            "Podrožnice nose stupovi s rukama u uzdužnom smjeru; stupovi se preko kladica "
            "oslanjaju na stropnu konstrukciju. Glavni vezovi su ukrućeni kliještima.");
    } else {
        r.AddParagraph(
            "Krovište na jednostruku stolicu: rogovi su oslonjeni na nazidnice i sljemenu "
            "podrožnicu koju nose stupovi s rukama; stupovi se preko kladica oslanjaju na stropnu "
            "konstrukciju.");
    }
    // The list of standards and the method of analysis close the chapter for all roof types, which
    // is why they stand outside the branches.
    r.AddParagraph(
        "Proračun je proveden prema normama: HRN EN 1990 (osnove projektiranja), HRN EN 1991-1-1 "
        "(vlastita težina), HRN EN 1991-1-3 (snijeg), HRN EN 1991-1-4 (vjetar) i HRN EN 1995-1-1 "
        "(drvene konstrukcije), s pripadnim nacionalnim dodacima. Unutarnje sile određene su "
        "linijskim modelom metodom konačnih elemenata (metoda pomaka), po teoriji prvog reda.");
}

// Rows common to all roofs come first and those for purlins, posts, braces and ties are appended
// when the roof has them. Each row must keep the three cells of the header.
void WriteGeometryChapter(report::TIzvjestaj& r, const TStanje& s) {
    const TFiduUlaz& u = s.Ulaz;
    const TGeometrija& g = s.Geometrija;
    const TOsneMjere& mj = g.Mjere;
    r.AddChapter("2. Geometrija krovišta");
    std::vector<std::string> t;
    t.push_back("Veličina|Oznaka|Vrijednost");
    t.push_back("Vanjska širina kuće|V_{Š}|" + Fmt2(u.VS) + " m");
    t.push_back("Vanjska duljina kuće|V_{D}|" + Fmt2(u.VD) + " m");
    t.push_back("Debljina zida|d_{z}|" + Fmt2(u.Dz) + " m");
    // The span runs between wall plate axes, half a wall thickness in from either outer face: a
    // house 10.00 m wide with 0.25 m walls has L = 9.75 m.
    t.push_back("Raspon između osi nazidnica L = V_{Š} - d_{z}|L|" + Fmt2(mj.L) + " m");
    t.push_back("Nagib krovnih ploha|{alpha}|" + FmtNum(1, u.Alfa) + "{deg}");
    t.push_back("Visina krova (od nazidnice do sljemena)|H|" + Fmt2(g.VisinaH) + " m");
    // eaves as entered, from the outer wall face
    t.push_back("Streha lijevo / desno (od vanjskog lica zida)|s_{L} / s_{D}|" +
                Fmt2(mj.StrehaL - u.Dz / 2) + " / " + Fmt2(mj.StrehaD - u.Dz / 2) + " m");
    t.push_back("Prepust na zabatu prednji / stražnji (od lica zida)|z_{P} / z_{S}|" +
                Fmt2(u.ZabatP) + " / " + Fmt2(u.ZabatS) + " m");
    // Wall plates and purlins share this one length, so a single row serves both.
    t.push_back("Duljina nazidnica i podrožnica|D_{p}|" + Fmt2(g.DuljinaPodroznice) + " m");
    // This is the spacing after the rafters have been laid out, and the load formulas of chapter 4
    // multiply by the same value.
    t.push_back("Razmak rogova (stvarni)|e|" + FmtNum(3, g.RazmakRogova) + " m");
    // BrRogova counts rafter pairs, hence the factor 2 in the text: 16 stands for 32 rafters.
    t.push_back("Broj rogova|n|2{times}" + std::to_string(g.BrRogova));
    t.push_back("Duljina roga lijevo / desno|l_{rog}|" + Fmt2(g.DuljinaRogaL) + " / " +
                Fmt2(g.DuljinaRogaD) + " m");
    t.push_back("Visina nadozida|h_{n}|" + Fmt2(u.Hn) + " m");
    if (g.BrPodroznica == 2)
        t.push_back("Udaljenost podrožnice od osi nazidnice|a|" + Fmt2(g.XPodroznice) + " m");
    // Posts and purlin spans exist only with purlins. The guard also covers the ridge purlin, for
    // which the distance row above is left out.
    if (g.BrPodroznica > 0) {
        t.push_back("Broj stupova po podrožnici|n_{s}|" + std::to_string(g.Stupovi.size()));
        // The permitted span sits in the label and the actual one in the value, so both can be
        // compared in one row. The span is also given in rafter spacings: 3.60 m at 0.80 m reads
        // 4,5 times e.
        t.push_back("Najveći raspon podrožnice (dopušteno " + Fmt2(mj.MaxRasponPod) + " m)|l_{p}|" +
                    Fmt2(g.RasponPodroznice) +
                    " m = " + FmtNum(1, g.RasponPodroznice / g.RazmakRogova) + "{times}e");
        t.push_back("Duljina stupa|h_{s}|" + Fmt2(g.DuljinaStupa) + " m");
        // A zero projection means no knee braces. At 45° the same figure is also the brace's
        // vertical reach.
        if (u.Ruka > 0) t.push_back("Projekcija ruke (45{deg})|c|" + Fmt2(u.Ruka) + " m");
    }
    if (g.RasponKlijesta > 0)
        t.push_back("Sistemska duljina kliješta|l_{k}|" + Fmt2(g.RasponKlijesta) + " m");
    // The ridge height is read from the wind record, so this row shows the very height from which
    // the wind pressure in 4.3 is worked out.
    t.push_back("Visina sljemena iznad terena|z|" + Fmt2(s.Djelovanja.Vjetar.Z) + " m");
    r.AddTable(t);
    r.AddFigure(report::PlanFigure(), "Tlocrtna dispozicija krovišta");
    r.AddFigure(report::SectionFigure(), "Poprečni presjek krovišta");
}

void WriteMaterialChapter(report::TIzvjestaj& r, const TStanje& s) {
    const TFiduUlaz& u = s.Ulaz;
    const auto& m = s.Materijal;
    r.AddChapter("3. Materijal");
    const std::string nmm = " N/mm^{2}";
    // The k_mod row lists four duration classes, passed as indices 0, 2, 3 and 4. Their order must
    // follow the words in the label, and index 1 is left out of both.
    r.AddTable({
        "Svojstvo|Oznaka|Vrijednost",
        "Razred čvrstoće|-|" + m.Naziv,
        "Čvrstoća na savijanje|f_{m,k}|" + FmtNum(1, m.Fmk) + nmm,
        "Vlačna čvrstoća paralelno s vlakancima|f_{t,0,k}|" + FmtNum(1, m.Ft0k) + nmm,
        "Tlačna čvrstoća paralelno s vlakancima|f_{c,0,k}|" + FmtNum(1, m.Fc0k) + nmm,
        "Tlačna čvrstoća okomito na vlakanca|f_{c,90,k}|" + FmtNum(1, m.Fc90k) + nmm,
        "Posmična čvrstoća|f_{v,k}|" + FmtNum(1, m.Fvk) + nmm,
        "Srednji modul elastičnosti|E_{0,mean}|" + FmtNum(0, m.E0mean) + nmm,
        "5% fraktila modula elastičnosti|E_{0,05}|" + FmtNum(0, m.E005) + nmm,
        "Srednja gustoća|{rho}_{mean}|" + FmtNum(0, m.RhoMean) + " kg/m^{3}",
        "Parcijalni koeficijent materijala|{gamma}_{M}|" + Fmt2(m.GamaM),
        "Klasa uporabe|-|" + std::to_string(u.SC),
        "Koeficijent puzanja|k_{def}|" + Fmt2(s.Djelovanja.Kdef),
        "k_{mod} stalno / srednje / kratko / trenutno|k_{mod}|" + Fmt2(KmodZa(u.SC, 0)) + " / " +
            Fmt2(KmodZa(u.SC, 2)) + " / " + Fmt2(KmodZa(u.SC, 3)) + " / " + Fmt2(KmodZa(u.SC, 4)),
    });
}

void WriteActionsChapter(report::TIzvjestaj& r, const TStanje& s) {
    const TFiduUlaz& u = s.Ulaz;
    const TGeometrija& g = s.Geometrija;
    const TDjelovanja& d = s.Djelovanja;
    const auto& w = d.Vjetar;
    r.AddChapter("4. Analiza opterećenja");
    r.AddSection("4.1 Stalno djelovanje G");
    r.AddParagraph(
        "Težina pokrova sa slojevima (crijep, letve, kontraletve, folija, daščana oplata, "
        "toplinska izolacija) zadana je po m^{2} krovne plohe. Vlastita težina drvenih elemenata "
        "računa se iz srednje gustoće drva.");
    // Density becomes weight by 9.81/1000, so 420 kg/m³ gives 4.12 kN/m³. The factor is only text
    // here; the result comes from the actions record, and the two have to be kept in step.
    r.AddFormula(
        "g_{pokr} = " + Fmt2(u.g) + " kN/m^{2};   {gamma}_{drvo} = {rho}_{mean}{cdot}g = " +
        FmtNum(0, s.Materijal.RhoMean) + "{cdot}9,81/1000 = " + Fmt2(d.GamaDrva) + " kN/m^{3}");
    // Cover weight is per m² of slope and needs no cosine, unlike snow. With 0.90 kN/m², e = 0.80
    // m and a 0.12 x 0.16 m rafter at 4.12 kN/m³ the sum is 0.720 + 0.079 = 0.799 kN/m.
    r.AddFormula("g_{k,rog} = g_{pokr}{cdot}e + {gamma}_{drvo}{cdot}b{cdot}h = " + Fmt2(u.g) +
                 "{cdot}" + FmtNum(3, g.RazmakRogova) + " + " + Fmt2(d.GamaDrva) + "{cdot}" +
                 Fmt2(u.Rog.b) + "{cdot}" + Fmt2(u.Rog.h) + " = " + FmtNum(3, d.GRog) +
                 " kN/m (vertikalno, po duljini roga)");

    r.AddSection("4.2 Opterećenje snijegom S (HRN EN 1991-1-3)");
    r.AddFormula("s_{k} = " + Fmt2(u.sk) + " kN/m^{2} (nadmorska visina A = " + FmtNum(0, u.A) +
                 " m);   C_{e} = " + Fmt2(u.Ce) + ";   C_{t} = " + Fmt2(u.Ct));
    // Both limits belong to the constant branches, so the interpolated formula is printed strictly
    // between 30° and 60°. At 45° it reads 0,8 · 15/30 = 0,400. The branch picks the wording,
    // while the coefficient used in the next formula comes from the record, so the limits must
    // match its calculation.
    if (u.Alfa <= 30)
        r.AddFormula("{mu}_{1} = 0,8 (0{deg} {le} {alpha} {le} 30{deg})");
    else if (u.Alfa >= 60)
        r.AddFormula("{mu}_{1} = 0 ({alpha} {ge} 60{deg})");
    else
        r.AddFormula("{mu}_{1} = 0,8{cdot}(60 - {alpha})/30 = 0,8{cdot}(60 - " + FmtNum(1, u.Alfa) +
                     ")/30 = " + FmtNum(3, d.Mi1));
    r.AddFormula("s = {mu}_{1}{cdot}C_{e}{cdot}C_{t}{cdot}s_{k} = " + FmtNum(3, d.Mi1) + "{cdot}" +
                 Fmt2(u.Ce) + "{cdot}" + Fmt2(u.Ct) + "{cdot}" + Fmt2(u.sk) + " = " +
                 FmtNum(3, d.SnijegS) + " kN/m^{2} (tlocrtne projekcije)");
    // Snow is given per m² of plan, and a metre of rafter covers just cos α metres of plan. With s
    // = 0.600, e = 0.800 and 45° the load is 0.600 · 0.800 · 0.707 = 0.339 kN/m along the slope.
    r.AddFormula("q_{s} = s{cdot}e{cdot}cos{alpha} = " + FmtNum(3, d.SnijegS) + "{cdot}" +
                 FmtNum(3, g.RazmakRogova) + "{cdot}" + FmtNum(3, g.CosA) + " = " +
                 FmtNum(3, d.SnijegS * g.RazmakRogova * g.CosA) +
                 " kN/m (vertikalno, po duljini roga)");
    r.AddParagraph(
        "Razmatrane su tri raspodjele snijega na dvostrešnom krovu (slučajevi (i), (ii) i (iii)). "
        "Trajanje opterećenja snijegom: " +
        NazivTrajanja(u.TrajSnijega) + ".");
    r.AddFigure(
        report::ModelFigure(report::TFigureModel::RafterPair, report::TFigureKind::Loads, dS2),
        "Opterećenje roga snijegom - slučaj S2 [kN/m]");

    r.AddSection("4.3 Opterećenje vjetrom W (HRN EN 1991-1-4)");
    // The direction and season factors are written as fixed 1,0, so changing them in the
    // calculation requires changing this text as well.
    r.AddFormula("v_{b} = c_{dir}{cdot}c_{season}{cdot}v_{b,0} = 1,0{cdot}1,0{cdot}" +
                 FmtNum(1, w.Vb0) + " = " + FmtNum(1, w.Vb) + " m/s");
    r.AddFormula("Kategorija terena " + NazivKategorije(w.Kategorija) +
                 ":  z_{0} = " + FmtNum(3, w.Z0) + " m;  z_{min} = " + FmtNum(0, w.Zmin) +
                 " m;  z = " + Fmt2(w.Z) + " m");
    // The reference roughness of 0.05 m makes the bracket 1 for terrain with z0 = 0.05 m, where
    // k_r is exactly 0.19.
    r.AddFormula("k_{r} = 0,19{cdot}(z_{0}/z_{0,II})^{0,07} = 0,19{cdot}(" + FmtNum(3, w.Z0) +
                 "/0,05)^{0,07} = " + FmtNum(4, w.Kr));
    // Below z_min the wind profile is taken as constant, so the greater of the two heights enters
    // the logarithm. With z_min = 5 m and a ridge at 4.20 m the formula shows 5,00, although the
    // line above still reports z = 4,20.
    r.AddFormula("c_{r}(z) = k_{r}{cdot}ln(z/z_{0}) = " + FmtNum(4, w.Kr) + "{cdot}ln(" +
                 Fmt2(std::max(w.Zmin, w.Z)) + "/" + FmtNum(3, w.Z0) + ") = " + FmtNum(4, w.Cr));
    r.AddFormula("v_{m}(z) = c_{r}(z){cdot}c_{0}(z){cdot}v_{b} = " + FmtNum(4, w.Cr) +
                 "{cdot}1,0{cdot}" + FmtNum(1, w.Vb) + " = " + Fmt2(w.Vm) + " m/s");
    r.AddFormula("I_{v}(z) = k_{I}/(c_{0}{cdot}ln(z/z_{0})) = " + FmtNum(4, w.Iv));
    // Division by 1000 turns N/m² into kN/m². With I_v = 0.2 and v_m = 20 m/s: (1 + 1.4) · 0.5 ·
    // 1.25 · 400 / 1000 = 0.600 kN/m².
    r.AddFormula(
        "q_{p}(z) = [1 + 7{cdot}I_{v}(z)]{cdot}0,5{cdot}{rho}{cdot}v_{m}^{2}(z) = [1 + 7{cdot}" +
        FmtNum(4, w.Iv) + "]{cdot}0,5{cdot}1,25{cdot}" + Fmt2(w.Vm) +
        "^{2}/1000 = " + FmtNum(3, w.Qp) + " kN/m^{2}");
    // For wind across the ridge the crosswind dimension b is the roof length. A roof 12 m long
    // with its ridge at 8 m gives min(12; 16) = 12 m, and an edge strip of 1.20 m.
    r.AddFormula("e = min(b; 2h) = min(" + Fmt2(g.Mjere.Duljina) + "; 2{cdot}" + Fmt2(w.Z) +
                 ") = " + Fmt2(d.EVjetar) + " m;   e/10 = " + Fmt2(d.EVjetar / 10) + " m");
    r.AddParagraph(
        "Koeficijenti vanjskog tlaka za dvostrešni krov, smjer vjetra {theta} = 0{deg} (tablica "
        "7.4a), za nagib {alpha} = " +
        FmtNum(1, u.Alfa) +
        "{deg} (linearna interpolacija). Rogovi u polju krova nalaze se u zonama G i H "
        "(privjetrina) te J i I (zavjetrina). Neto tlak w = q_{p}{cdot}(c_{pe} - c_{pi}), "
        "pozitivno prema plohi.");
    // The switch selects the sentence; the table below takes its internal coefficients from the
    // actions record, so the quoted +0,2 and -0,3 must agree with the values stored there.
    if (u.Cpi)
        r.AddFormula("Unutarnji tlak: c_{pi} = +0,2 (uz odizanje) odnosno c_{pi} = -0,3 (uz tlak)");
    else
        r.AddParagraph("Unutarnji tlak nije uzet u obzir (c_{pi} = 0).");
    std::vector<std::string> t{
        "Zona|c_{pe,10} (-)|w (-) [kN/m^{2}]|c_{pe,10} (+)|w (+) [kN/m^{2}]"};
    // Zone 0 is zone F, which concerns the rafter at the gable edge and is introduced at the end
    // of 4.4. Starting from 1 keeps this table to the four zones of a rafter within the roof.
    for (int zone = 1; zone <= 4; ++zone) {
        const double c1 = CpeZa(zone, false, u.Alfa);
        const double c2 = CpeZa(zone, true, u.Alfa);
        // Each external coefficient is paired with the internal pressure that adds to its effect.
        // With q_p = 0.600, suction of -0.60 less +0.20 gives -0.80 and -0.480 kN/m², and pressure
        // of 0.70 less -0.30 gives 1.00 and 0.600 kN/m².
        t.push_back(NazivZone(zone) + "|" + Fmt2(c1) + "|" + FmtNum(3, (c1 - d.CpiPlus) * w.Qp) +
                    "|" + Fmt2(c2) + "|" + FmtNum(3, (c2 - d.CpiMinus) * w.Qp));
    }
    r.AddTable(t);
    r.AddParagraph(
        "Slučajevi vjetra: W1 - sve zone s negativnim koeficijentima (odizanje); W2 - privjetrina "
        "s pozitivnim, zavjetrina s negativnim koeficijentima. Razmatran je vjetar slijeva (L) i "
        "zdesna (D). Opterećenje po rogu q_{w} = w{cdot}e djeluje okomito na krovnu plohu.");
    r.AddFigure(
        report::ModelFigure(report::TFigureModel::RafterPair, report::TFigureKind::Loads, dW1L),
        "Opterećenje roga vjetrom - slučaj W1L [kN/m]");
    r.AddFigure(
        report::ModelFigure(report::TFigureModel::RafterPair, report::TFigureKind::Loads, dW2L),
        "Opterećenje roga vjetrom - slučaj W2L [kN/m]");
    // The two remaining sections are numbered 4.4 and 4.5 in their own titles, so they must follow
    // 4.3 in this order.
    WriteWindAlongRidge(r, s);
    WriteImposedLoad(r, s);
}

namespace {

// Wind along the ridge has its own reference length, separate from the one in 4.3, because the
// crosswind dimension is now the width of the building.
void WriteWindAlongRidge(report::TIzvjestaj& r, const TStanje& s) {
    const TFiduUlaz& u = s.Ulaz;
    const TGeometrija& g = s.Geometrija;
    const TDjelovanja& d = s.Djelovanja;
    const double e = d.EVjetar90;
    r.AddSection("4.4 Vjetar uzduž sljemena W3 ({theta} = 90{deg})");
    // Adding one wall thickness to the axis span restores the outer width: 9.75 + 0.25 = 10.00 m.
    r.AddFormula("b = L + d_{z} = " + Fmt2(g.Mjere.L) + " + " + Fmt2(u.Dz) + " = " +
                 Fmt2(d.SirinaZgrade) + " m (širina zgrade okomito na vjetar)");
    // For a width of 10 m and a ridge at 8 m, e = min(10; 16) = 10 m, so the zone limits fall at
    // 1.00, 2.50 and 5.00 m.
    r.AddFormula("e = min(b; 2h) = min(" + Fmt2(d.SirinaZgrade) + "; 2{cdot}" +
                 Fmt2(d.Vjetar.Z) + ") = " + Fmt2(e) + " m;   e/10 = " + Fmt2(e / 10) +
                 " m;   e/4 = " + Fmt2(e / 4) + " m;   e/2 = " + Fmt2(e / 2) + " m");
    r.AddParagraph(
        "Koeficijenti vanjskog tlaka za dvostrešni krov, smjer vjetra {theta} = 90{deg} (tablica "
        "7.4b), za nagib {alpha} = " +
        FmtNum(1, u.Alfa) + "{deg} (linearna interpolacija)" +
        (u.Cpi ? ", s unutarnjim tlakom c_{pi} = +0,2:" : ", bez unutarnjeg tlaka:"));
    std::vector<std::string> t{"Zona|c_{pe,10}|w [kN/m^{2}]"};
    // Zones run from 0 here, F to I, since the gable strip takes part in this wind direction.
    // There is a single set of coefficients, and the net pressure comes from TlakVjetra90, so the
    // sign and internal pressure rules stay in one place.
    for (int zone = 0; zone < 4; ++zone)
        t.push_back(NazivZone(zone) + "|" + Fmt2(d.Cpe90[zone]) + "|" +
                    FmtNum(3, TlakVjetra90(d, zone)));
    r.AddTable(t);
    r.AddParagraph(
        "Rogovi imaju jednak presjek, pa je par rogova proračunat za najnepovoljniji rog - rog u "
        "zabatnom pojasu (do e/10 od zabatnog ruba krova): zona F do e/4 od ruba strehe, zona G "
        "između (djelovanje W3, odizanje obiju ploha). Podrožnica prima reakcije rogova po "
        "zonama: zabatni pojas do e/10, zona H do e/2 i zona I dalje od privjetrinskog zabatnog "
        "ruba, za vjetar s prednjeg i sa stražnjeg zabata; element modela podrožnice kroz koji "
        "prolazi granica zona uzima jaču zonu (na strani sigurnosti).");
    // The replacement of zone G by F is explained here but takes effect in the anchorage forces of
    // chapter 12, where the gable rafter has its own columns.
    r.AddParagraph("Za rog uz zabat (do e/4 od zabatnog ruba) pri {theta} = 0{deg} zona G uz "
                   "privjetrinski rub zamijenjena je zonom F (tablica 7.4a, c_{pe,10} = " +
                   Fmt2(CpeZa(0, false, u.Alfa)) +
                   "); to opterećenje ulazi u sile sidrenja ruba krova (poglavlje 12).");
    r.AddFigure(
        report::ModelFigure(report::TFigureModel::RafterPair, report::TFigureKind::Loads, dW3),
        "Opterećenje roga u zabatnom pojasu vjetrom uzduž sljemena - slučaj W3 [kN/m]");
}

// The area load q_k and the point load Q_k are independent: either may be zero, and each then gets
// a sentence saying so instead of its formulas.
void WriteImposedLoad(report::TIzvjestaj& r, const TStanje& s) {
    const TGeometrija& g = s.Geometrija;
    const TDjelovanja& d = s.Djelovanja;
    r.AddSection("4.5 Uporabno opterećenje krova H (HRN EN 1991-1-1)");
    r.AddParagraph(
        "Krov kategorije H (dostupan samo radi održavanja), HRN EN 1991-1-1, 6.3.4, tablica "
        "6.10. Faktori kombinacije {psi}_{0} = {psi}_{1} = {psi}_{2} = 0; uporabno opterećenje "
        "krova ne kombinira se sa snijegom ni s vjetrom (HRN EN 1991-1-1, 3.3.2(1)). Trajanje "
        "opterećenja: kratkotrajno.");
    if (d.Qk > 0) {
        // As with snow, the plan load is brought to the slope by cos α: 0.75 kN/m² at e = 0.800 m
        // and 30° gives 0.75 · 0.800 · 0.866 = 0.520 kN/m.
        r.AddFormula("q_{k} = " + Fmt2(d.Qk) +
                     " kN/m^{2} (tlocrtne projekcije);   q_{h} = q_{k}{cdot}e{cdot}cos{alpha} = " +
                     Fmt2(d.Qk) + "{cdot}" + FmtNum(3, g.RazmakRogova) + "{cdot}" +
                     FmtNum(3, g.CosA) + " = " + FmtNum(3, d.Qk * g.RazmakRogova * g.CosA) +
                     " kN/m (vertikalno, po duljini roga)");
        r.AddParagraph("Raspodjele: H - na obje plohe, HL - samo na lijevoj plohi, HD - samo na "
                       "desnoj plohi.");
    } else {
        r.AddParagraph("Jednoliko uporabno opterećenje q_{k} nije zadano (q_{k} = 0).");
    }
    if (d.QkSila > 0) {
        r.AddFormula("Q_{k} = " + Fmt2(d.QkSila) + " kN (koncentrirana sila, vertikalno)");
        // long members take the moving load at evenly spread nodes only
        const auto razrijedjeno = [](const fem::TFModel& m, const TIntArr& clanovi,
                                     std::size_t polozaja, const char* gdje) -> std::string {
            // The chain length is the number of nodes at which the force could stand, to be
            // compared with the number of positions really used.
            const std::size_t cvorova = MemberChain(m, clanovi).size();
            // When the positions cover the whole chain there is nothing to explain. Fewer than two
            // are rejected too, because the spacing below divides by the number of gaps, positions
            // less one.
            if (polozaja >= cvorova || polozaja < 2) return "";
            // The chain is used just to find the end node's index; the reference itself points
            // into the model's node list and so stays valid after the chain is gone.
            const fem::TCvor& a = m.Cvorovi[MemberChain(m, clanovi).front()];
            const fem::TCvor& b = m.Cvorovi[MemberChain(m, clanovi).back()];
            return std::string(" Zbog duljine ") + gdje + " sila se postavlja u " +
                   std::to_string(polozaja) + " jednoliko raspoređenih čvorova (razmak oko " +
                   Fmt2(std::hypot(b.X - a.X, b.Y - a.Y) / static_cast<double>(polozaja - 1)) +
                   " m).";
        };
        // Each sentence begins with a space and may be empty, so the notes for rafter and purlin
        // can be appended straight to the paragraph in any combination.
        std::string napomena;
        if (s.Rog) napomena += razrijedjeno(s.Rog->Model, s.Rog->Clanovi, s.Rog->CvoroviQ.size(),
                                            "roga");
        // A roof without purlins has no purlin model, so it must be tested before its members and
        // load positions are read.
        if (s.Podroznica)
            napomena += razrijedjeno(s.Podroznica->Model, s.Podroznica->Clanovi,
                                     s.Podroznica->CvoroviQ.size(), "podrožnice");
        r.AddParagraph(
            "Sila Q_{k} postavlja se redom u svaki čvor modela roga (razmak oko 0,20 m, "
            "uključujući vrh strehe i spojeve kliješta ili pajante); za svaki dokaz mjerodavan je "
            "najnepovoljniji položaj. Na podrožnicu se prenosi najveća reakcija roga od Q_{k} "
            "na bilo kojem mjestu roga, postavljena redom u svaki čvor podrožnice (na strani "
            "sigurnosti)." +
            napomena);
    } else {
        r.AddParagraph("Koncentrirana uporabna sila Q_{k} nije zadana (Q_{k} = 0).");
    }
    // The figure follows the text on both loads but depends on the area load alone, since case HL
    // would be empty without q_k.
    if (d.Qk > 0)
        r.AddFigure(
            report::ModelFigure(report::TFigureModel::RafterPair, report::TFigureKind::Loads, dHL),
            "Uporabno opterećenje roga na lijevoj plohi - slučaj HL [kN/m]");
}

}  // namespace

void WriteCombinationsChapter(report::TIzvjestaj& r, const TStanje& s) {
    const TFiduUlaz& u = s.Ulaz;
    r.AddChapter("5. Kombinacije djelovanja");
    r.AddParagraph(
        "Granično stanje nosivosti (GSN), osnovna kombinacija prema HRN EN 1990, izraz (6.10):");
    r.AddFormula(
        "E_{d} = {Sigma}{gamma}_{G,j}{cdot}G_{k,j} + {gamma}_{Q,1}{cdot}Q_{k,1} + "
        "{Sigma}{gamma}_{Q,i}{cdot}{psi}_{0,i}{cdot}Q_{k,i}");
    // Only the snow factor ψ0 is read from the record, as it varies with the input. The others are
    // written out as text and must be changed here if the combinations ever use different values.
    r.AddFormula(
        "{gamma}_{G} = 1,35 (nepovoljno) / 1,00 (povoljno);  {gamma}_{Q} = 1,50;  {psi}_{0,S} = " +
        Fmt2(s.Djelovanja.Psi0S) + ";  {psi}_{0,W} = 0,60;  {psi}_{0,H} = 0");
    r.AddParagraph(
        "Koeficijent k_{mod} određuje se prema djelovanju najkraćeg trajanja u kombinaciji (HRN "
        "EN 1995-1-1, 3.1.3).");
    std::vector<std::string> t{"Oznaka|Kombinacija|Trajanje|k_{mod}"};
    // The factor k_mod is looked up again from the service class and the duration stored with each
    // combination, so the column follows the shortest action in it, as the paragraph above states.
    for (const auto& k : s.Kombinacije.GSN)
        t.push_back(k.Oznaka + "|" + k.Opis + "|" + NazivTrajanja(k.Trajanje) + "|" +
                    Fmt2(KmodZa(u.SC, k.Trajanje)));
    r.AddTable(t);
    // The count doubles as the last label: 14 combinations are announced as P1 - P14. This holds
    // as long as the serviceability labels are numbered from P1 without gaps.
    const std::string n = std::to_string(s.Kombinacije.GSU.size());
    r.AddParagraph(
        "Granično stanje uporabljivosti (GSU): karakteristična kombinacija za trenutni progib te "
        "konačni progib prema HRN EN 1995-1-1, 2.2.3. Ukupno je razmatrano " +
        n + " kombinacija (P1 - P" + n + ").");
}

}  // namespace fidu::core
