// Status and summary texts shared by the window and the command-line tool.
#include "core/summary.h"

#include "report/number_format.h"

namespace fidu::core {

using report::FmtNum;

// A failed run returns only the error text; the utilisation is not read.
std::string StatusNakonProracuna(const TFiduProracun& c, bool ok) {
    if (!ok) return "Greška: " + c.Greska();
    const double eta = c.MaxUtilisation();
    // The verdict compares the unrounded value, so 1.004 already counts as not satisfied, while
    // exactly 1 passes.
    return "Proračun završen. Najveća iskoristivost " + FmtNum(2, eta) +
           (eta > 1 ? " - NEKI DOKAZI NISU ZADOVOLJENI." : " - svi dokazi zadovoljeni.");
}

std::string SazetakRaspona(const TFiduProracun& c) {
    const TGeometrija& g = c.Geometrija();
    std::string s = "L = VŠ - dz = " + FmtNum(2, g.Mjere.L) +
                    " m;   e = " + FmtNum(1, 100 * g.RazmakRogova) + " cm";
    // The span is also given in rafter spacings: 4.0 m at a spacing of 0.8 m gives 5 e.
    if (g.BrPodroznica > 0)
        s += ";   stupova po podrožnici: " + std::to_string(g.Stupovi.size()) +
             ";   najveći raspon podrožnice " + FmtNum(2, g.RasponPodroznice) + " m (" +
             FmtNum(1, g.RasponPodroznice / g.RazmakRogova) + " e)";
    return s;
}

// The span appears only in the text for a roof inside the table; otherwise it is ignored.
std::string PorukaPrijedloga(bool insideTable, double span) {
    if (insideTable)
        return "Presjeci predloženi prema iskustvenoj tablici (raspon " + FmtNum(2, span) +
               " m). Provjerite proračunom.";
    return "Raspon izvan iskustvene tablice - predloženi su presjeci za najveći raspon u tablici.";
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<TRedIskoristivosti>& RedoviIskoristivosti() {
    static const std::vector<TRedIskoristivosti> rows{
        {"Rog", "Rog"},       {"Pod", "Podrožnica"}, {"Naz", "Nazidnica"}, {"Stup", "Stup"},
        {"Klij", "Kliješta"}, {"Ruk", "Ruka"},       {"Klad", "Kladica"},  {"Paj", "Pajanta"},
    };
    return rows;
}

// Each limit belongs to the lower class: 0.9 gives 0 and 1.0 gives 1. A NaN fails both comparisons
// and gives 1.
int RazredIskoristivosti(double eta) {
    if (eta > 1) return 2;
    if (eta <= 0.9) return 0;
    return 1;
}

std::string TekstIskoristivosti(double eta) {
    return FmtNum(0, eta * 100) + " %";
}

}  // namespace fidu::core
