// The timber bill of a roof from its input and geometry.
#include "core/timber_bill.h"

#include <algorithm>
#include <cmath>

namespace fidu::core {

namespace {

constexpr double kDuljinaMalihKlijesta = 1.2;  // m, one small tie near the ridge
constexpr int kBrojKosihUkruta = 4;

}  // namespace

std::vector<TStavkaIskaza> BuildTimberBill(const TFiduUlaz& u, const TGeometrija& g, int brRuku) {
    std::vector<TStavkaIskaza> bill;
    // Takes the count before the length, while TStavkaIskaza stores the length first; the
    // initialiser swaps them back.
    auto add = [&bill](const std::string& name, const TPresjek& p, int count, double length) {
        bill.push_back(TStavkaIskaza{name, p.b, p.h, length, count});
    };
    // N counts the rafters of one slope, P the posts under one purlin line, s the purlin lines.
    const int N = g.BrRogova, P = static_cast<int>(g.Stupovi.size()), s = g.BrPodroznica;
    // Both kinds share XKlijesta and DuljinaKlijesta; the roof type decides which is billed, so at
    // most one of the two flags holds.
    const bool tie = u.Tip == TVrstaKrovista::Rozenicko && g.XKlijesta > 0;
    const bool collar = u.Tip == TVrstaKrovista::Pajantno && g.XKlijesta > 0;
    // Slopes differing by less than 5 mm share one line at the left length: 10 pairs of 5.000 and
    // 5.004 m give 20 pieces of 5.000 m.
    if (std::fabs(g.DuljinaRogaL - g.DuljinaRogaD) < 0.005) {
        add("Rogovi", u.Rog, 2 * N, g.DuljinaRogaL);
    } else {
        add("Rogovi lijevi", u.Rog, N, g.DuljinaRogaL);
        add("Rogovi desni", u.Rog, N, g.DuljinaRogaD);
    }
    if (s > 0) add("Podrožnice", u.Pod, s, g.DuljinaPodroznice);
    add("Nazidnice", u.Naz, 2, g.DuljinaPodroznice);
    if (s == 0) add("Sljemena greda", u.SljGreda, 1, g.DuljinaPodroznice);
    if (s > 0) add("Stupovi", u.Stup, s * P, g.DuljinaStupa);
    // With two purlin lines the ties go by post position, not by rafter pair: 4 posts per line and
    // 2 boards give 8 pieces.
    if (s == 2) add("Kliješta", u.Klij, P * u.BrKlijesta, g.DuljinaKlijesta);
    if (tie) add("Kliješta", u.Klij, N * u.BrKlijesta, g.DuljinaKlijesta);
    add("Mala kliješta", u.MalaKlij, 2 * N - 2, kDuljinaMalihKlijesta);
    if (s > 0 && s * brRuku > 0) add("Ruke", u.Ruk, s * brRuku, g.DuljinaRuke);
    if (s > 0) add("Kladice", u.Klad, s * P, u.DuljKladice);
    // On unequal slopes all braces are billed at the longer rafter length.
    add("Kose ukrute", u.Ukruta, kBrojKosihUkruta, std::max(g.DuljinaRogaL, g.DuljinaRogaD));
    if (collar) add("Pajanta", u.Paj, N, g.DuljinaKlijesta);
    return bill;
}

}  // namespace fidu::core
