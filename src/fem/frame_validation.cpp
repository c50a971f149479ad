// The checks that keep a malformed model out of the solver: indices, finiteness, lengths and
// stiffnesses, each refused with a Croatian message.
#include <cmath>
#include <string>

#include "fem/frame_limits.h"
#include "fem/frame_model.h"

namespace fidu::fem {

namespace {

// Checks the model in a fixed order and returns the message of the first failure; an empty string
// means the model is accepted. Rijesi calls ProvjeraModela before any arithmetic and stops on any
// text. Its later indexing by node, element and case has no range checks of its own for nodes, so
// it depends on these.
bool Konacno(double x) {
    return std::isfinite(x);
}

}  // namespace

std::string TFModel::ProvjeraModela() const {
    // An error kept from building the model takes precedence over the checks below.
    if (!GreskaGradnje.empty()) return GreskaGradnje;
    if (BrSlucajeva < 0 || Opterecenja.size() != static_cast<std::size_t>(BrSlucajeva))
        return "Opterećenja ne odgovaraju broju slučajeva modela - provjerite model.";
    for (std::size_t i = 0; i < Cvorovi.size(); ++i)
        if (!Konacno(Cvorovi[i].X) || !Konacno(Cvorovi[i].Y))
            return "Čvor " + std::to_string(i) +
                   " nema konačne koordinate - provjerite geometriju.";
    for (std::size_t e = 0; e < Elementi.size(); ++e) {
        const TElement& el = Elementi[e];
        // the element's name only for a message: a sound model makes none
        const auto koji = [&] {
            // The member index is itself unchecked input, so the name is read only when the index
            // is in range.
            const bool imaClan =
                el.Clan >= 0 && static_cast<std::size_t>(el.Clan) < Clanovi.size();
            return imaClan ? "Element " + std::to_string(e) + " člana \"" +
                                 Clanovi[static_cast<std::size_t>(el.Clan)].Naziv + "\""
                           : "Element " + std::to_string(e);
        };
        if (!ImaCvor(el.I) || !ImaCvor(el.J))
            return koji() + " spaja čvor koji ne postoji - provjerite model.";
        // NaN compares false with the minimum length, hence the separate finiteness test.
        if (!Konacno(el.Le) || el.Le < kMinDuljina || !Konacno(el.Cx) || !Konacno(el.Cy))
            return koji() + " ima duljinu nula - provjerite geometriju.";
        if (!Konacno(el.EA) || !Konacno(el.EI) || !(el.EA > 0.0) || !(el.EI > 0.0))
            return koji() + " nema pozitivnu krutost - provjerite presjek i modul elastičnosti.";
    }
    for (std::size_t s = 0; s < Opterecenja.size(); ++s) {
        // An empty list is a case without element loads, which the solver skips; any other list
        // needs one entry per element.
        if (!Opterecenja[s].empty() && Opterecenja[s].size() != Elementi.size())
            return "Opterećenja ne odgovaraju broju elemenata modela - provjerite model.";
        for (const TOptElementa& q : Opterecenja[s])
            if (!Konacno(q.Qx) || !Konacno(q.Qy) || !Konacno(q.Qa) || !Konacno(q.Qt))
                return "Opterećenje u slučaju " + std::to_string(s) +
                       " nije konačan broj - provjerite opterećenja.";
    }
    // With BrSlucajeva = 2, cases 0 and 1 pass and 2 is refused; without cases, any point load is
    // refused.
    for (const TSilaCvora& p : SileCvorova)
        if (!ImaCvor(p.CvorBr) || p.Slucaj < 0 || p.Slucaj >= BrSlucajeva || !Konacno(p.Fx) ||
            !Konacno(p.Fy) || !Konacno(p.Mo))
            return "Sila u čvoru nije ispravno zadana - provjerite sile u čvorovima.";
    return {};
}

}  // namespace fidu::fem
