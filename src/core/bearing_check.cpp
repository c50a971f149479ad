// The check of compression perpendicular to the grain at a bearing.
#include <cstddef>

#include "core/governing.h"
#include "core/member_checks.h"

namespace fidu::core {

namespace {

constexpr double kDodatakLef = 0.06;  // m: 30 mm on each side of the contact length
constexpr double kKc90 = 1.00;

}  // namespace

TLezajRez CheckBearing(const TPodlogaProvjere& p, double l, double b, const TIntArr& combinations,
                       const TDblArr& forces) {
    const standards::TMaterijal& m = p.Mat;
    const auto kmod = [&](int k) { return standards::KmodZa(p.SC, p.Komb.GSN[k].Trajanje); };

    // governing combination by force/k_mod, the first of equal values wins
    int gov = -1;
    double best = 0;
    for (std::size_t i = 0; i < forces.size() && i < combinations.size(); ++i) {
        const int k = combinations[i];
        if (k < 0 || static_cast<std::size_t>(k) >= p.Komb.GSN.size()) continue;
        const double v = forces[i] / kmod(k);
        if (gov < 0 || Premasuje(v, best)) {
            gov = static_cast<int>(i);
            best = v;
        }
    }
    TLezajRez r;
    if (gov < 0) return r;

    r.Valid = true;
    r.Komb = combinations[gov];
    r.F = forces[gov] < 0 ? 0.0 : forces[gov];  // an uplifting force does not load the bearing
    r.L = l;
    r.B = b;
    r.Kmod = kmod(r.Komb);
    r.Fc90d = r.Kmod * m.Fc90k / m.GamaM;
    r.Lef = l + kDodatakLef;
    r.Aef = r.Lef * b;
    r.Sigma = r.F / r.Aef / 1000.0;
    r.Eta = r.Sigma / (kKc90 * r.Fc90d);
    return r;
}

}  // namespace fidu::core
