// Support reactions table and the check of compression perpendicular to the grain at a bearing.
#include <cstddef>

#include "core/calculation.h"
#include "core/member_checks.h"
#include "report/number_format.h"

namespace fidu::core {

using report::FmtNum;

namespace {

constexpr double kDodatakLef = 0.06;  // m: 30 mm on each side of the contact length
constexpr double kKc90 = 1.00;

double Reakcija(const fem::TFModel& model, std::size_t s, int cvor, int d) {
    if (s >= model.Reakcije.size() || cvor < 0) return 0;
    const std::size_t i = 3 * static_cast<std::size_t>(cvor) + static_cast<std::size_t>(d);
    return i < model.Reakcije[s].size() ? model.Reakcije[s][i] : 0;
}

}  // namespace

void ReactionsTable(TFiduProracun& c, const fem::TFModel& model, const TIntArr& nodes,
                    const std::vector<std::string>& labels, const std::string& unit) {
    const auto label = [&](std::size_t j) { return j < labels.size() ? labels[j] : std::string(); };
    std::vector<std::string> rows;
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
    for (int s = 0; s < model.BrSlucajeva; ++s) {
        std::string row = KratkiNaziv(s);
        for (const int n : nodes) {
            row += '|';
            row += Fmt2(Reakcija(model, static_cast<std::size_t>(s), n, 0));
            row += '|';
            row += Fmt2(Reakcija(model, static_cast<std::size_t>(s), n, 1));
        }
        rows.push_back(row);
    }
    c.Izvjestaj.AddTable(rows);
    c.Izvjestaj.AddParagraph("Reakcije su u " + unit +
                             " (R_{y} pozitivno prema gore, R_{x} pozitivno udesno).");
}

void CheckBearing(TFiduProracun& c, const std::string& heading, const std::string& intro,
                  const std::string& element, double l, double b, const TIntArr& combinations,
                  const TDblArr& forces) {
    const standards::TMaterijal& m = c.Materijal;
    const int sc = c.Ulaz.SC;
    const auto kmod = [&](int k) { return standards::KmodZa(sc, c.KombGSN[k].Trajanje); };

    // 1-2. governing combination by force/k_mod, first of equal values wins; pairs whose
    // combination index lies outside the list cannot be judged and are passed over
    int gov = -1;
    double best = 0;
    for (std::size_t i = 0; i < forces.size() && i < combinations.size(); ++i) {
        const int k = combinations[i];
        if (k < 0 || static_cast<std::size_t>(k) >= c.KombGSN.size()) continue;
        const double v = forces[i] / kmod(k);
        if (gov < 0 || v > best) {
            gov = static_cast<int>(i);
            best = v;
        }
    }
    if (gov < 0) return;

    // 3. an uplifting force does not load the bearing
    const int k = combinations[gov];
    const TKomb& komb = c.KombGSN[k];
    const double F = forces[gov] < 0 ? 0.0 : forces[gov];
    const double km = kmod(k);
    const double fc90d = km * m.Fc90k / m.GamaM;

    // 4. effective contact area and stress
    const double lef = l + kDodatakLef;
    const double Aef = lef * b;
    const double sigma = F / Aef / 1000.0;
    const double eta = sigma / (kKc90 * fc90d);

    // 5-6. report and register
    report::TIzvjestaj& rep = c.Izvjestaj;
    rep.AddSection(heading);
    rep.AddParagraph(intro + " Mjerodavna kombinacija " + komb.Oznaka + " = " + komb.Opis + ".");
    const std::string lefMm = FmtNum(0, lef * 1000);
    const std::string aefMm = FmtNum(0, Aef * 1e6);
    rep.AddFormula("F_{c,90,d} = " + Fmt2(F) +
                   " kN;   l_{ef} = l + 2{cdot}30 mm = " + FmtNum(0, l * 1000) +
                   " + 60 = " + lefMm + " mm;   A_{ef} = l_{ef}{cdot}b = " + lefMm + "{cdot}" +
                   FmtNum(0, b * 1000) + " = " + aefMm + " mm^{2}");
    rep.AddFormula("f_{c,90,d} = k_{mod}{cdot}f_{c,90,k}/{gamma}_{M} = " + Fmt2(km) + "{cdot}" +
                   Fmt2(m.Fc90k) + "/" + Fmt2(m.GamaM) + " = " + FmtNum(3, fc90d) + " N/mm^{2}");
    rep.AddFormula("{sigma}_{c,90,d} = F_{c,90,d}/A_{ef} = " + Fmt2(F) + "{cdot}10^{3}/" + aefMm +
                   " = " + FmtNum(3, sigma) + " N/mm^{2}");
    rep.AddCheck("{sigma}_{c,90,d}/(k_{c,90}{cdot}f_{c,90,d}) = " + FmtNum(3, sigma) +
                     "/(1,00{cdot}" + FmtNum(3, fc90d) + ") = " + Fmt2(eta) + " " + CmpSign(eta) +
                     " 1,0 - " + Verdict(eta),
                 eta <= 1);
    c.AddDokaz(element, "tlak okomito na vlakanca", eta);
}

}  // namespace fidu::core
