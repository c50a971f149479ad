// Building the plane-frame model and its geometric queries.
#include "fem/frame_model.h"

#include <cmath>

#include "fem/frame_limits.h"

namespace fidu::fem {

// Builds the model step by step: nodes first, then members cut into elements between them, then
// loads on those members, each step naming earlier parts by the index it got back. A faulty call
// records a message and changes nothing else, so building can go on and the first fault is still
// there at the end. Nodes, elements and members are only appended, which keeps indices already
// handed out valid. The load list of a case is either empty or indexed by element number.
TFModel::TFModel(int brSlucajeva) {
    if (brSlucajeva < 0 || brSlucajeva > kMaxSlucajeva) {
        ZapisiGresku("Broj slučajeva opterećenja modela nije ispravan - provjerite model.");
        brSlucajeva = 0;
    }
    BrSlucajeva = brSlucajeva;
    Opterecenja.resize(static_cast<std::size_t>(brSlucajeva));
}

void TFModel::ZapisiGresku(const std::string& poruka) {
    if (GreskaGradnje.empty()) GreskaGradnje = poruka;
}

bool TFModel::ImaCvor(int cvor) const {
    return cvor >= 0 && static_cast<std::size_t>(cvor) < Cvorovi.size();
}

int TFModel::NadjiCvor(double x, double y) const {
    // Each coordinate is compared on its own, so the tolerance is a square around the node; with
    // several matches the lowest index wins.
    for (std::size_t i = 0; i < Cvorovi.size(); ++i)
        if (std::fabs(Cvorovi[i].X - x) < kTolCvora && std::fabs(Cvorovi[i].Y - y) < kTolCvora)
            return static_cast<int>(i);
    return -1;
}

// Appending may move the node array, so a reference into Cvorovi must not be used after this call.
int TFModel::DodajCvor(double x, double y) {
    TCvor c;
    c.X = x;
    c.Y = y;
    Cvorovi.push_back(c);
    return static_cast<int>(Cvorovi.size()) - 1;
}

// The search covers the inner nodes of members too, so a point that falls on one joins that member
// there.
int TFModel::Cvor(double x, double y) {
    const int i = NadjiCvor(x, y);
    return i >= 0 ? i : DodajCvor(x, y);
}

void TFModel::Oslonac(int cvor, bool fiksX, bool fiksY, bool fiksRot) {
    if (!ImaCvor(cvor)) {
        ZapisiGresku("Oslonac je zadan u čvoru koji ne postoji - provjerite model.");
        return;
    }
    TCvor& c = Cvorovi[static_cast<std::size_t>(cvor)];
    c.FiksX = c.FiksX || fiksX;
    c.FiksY = c.FiksY || fiksY;
    c.FiksRot = c.FiksRot || fiksRot;
}

bool TFModel::ImaOslonac(int cvor) const {
    if (!ImaCvor(cvor)) return false;
    const TCvor& c = Cvorovi[static_cast<std::size_t>(cvor)];
    return c.FiksX || c.FiksY;
}

int TFModel::DodajClan(int a, int b, const std::string& naziv, int vrsta, int n, bool zglobA,
                       bool zglobB, double sirina, double visina, double E) {
    // Both refusals come before anything is appended, so a refused member leaves no stray nodes or
    // elements.
    if (!ImaCvor(a) || !ImaCvor(b)) {
        ZapisiGresku("Član \"" + naziv + "\" spaja čvor koji ne postoji - provjerite model.");
        return -1;
    }
    if (n < 1) n = 1;
    if (n > kMaxElemenataClana) {
        ZapisiGresku("Član \"" + naziv + "\" ima previše elemenata - provjerite model.");
        return -1;
    }
    const int clan = static_cast<int>(Clanovi.size());
    TFMember m;
    m.CvorA = a;
    m.CvorB = b;
    // Taken before the loop below appends: the member's elements are the unbroken run from here,
    // which the load and node queries walk.
    m.PrviElement = static_cast<int>(Elementi.size());
    m.BrElemenata = n;
    m.Vrsta = vrsta;
    m.Sirina = sirina;
    m.Visina = visina;
    m.ModulE = E;
    m.Naziv = naziv;
    Clanovi.push_back(m);

    // N/mm² -> kN/m²; bending about the axis across the depth
    const double EA = E * 1000.0 * sirina * visina;
    // For E = 12000, a width of 0.1 and a depth of 0.2, EA is 240000 kN and EI is 800 kNm².
    const double EI = E * 1000.0 * sirina * visina * visina * visina / 12.0;

    // copies: DodajCvor may move the node array
    const TCvor A = Cvorovi[static_cast<std::size_t>(a)];
    const TCvor B = Cvorovi[static_cast<std::size_t>(b)];
    int prethodni = a;
    for (int k = 1; k <= n; ++k) {
        // Each division point is measured from A, not from the previous point, so rounding does
        // not build up along the member.
        const double t = static_cast<double>(k) / n;
        // The last element ends in the existing node b, so n elements add n − 1 nodes. DodajCvor
        // does not merge, so members that merely cross stay unconnected at these nodes.
        const int kraj = k == n ? b : DodajCvor(A.X + (B.X - A.X) * t, A.Y + (B.Y - A.Y) * t);
        // These references are taken after this pass's DodajCvor and hold only until the next one.
        const TCvor& ci = Cvorovi[static_cast<std::size_t>(prethodni)];
        const TCvor& cj = Cvorovi[static_cast<std::size_t>(kraj)];
        TElement el;
        el.I = prethodni;
        el.J = kraj;
        el.EA = EA;
        el.EI = EI;
        // Releases sit only at the member's outer ends; its inner joints stay rigid. With n = 1
        // the single element can carry both.
        el.ZglobI = zglobA && k == 1;
        el.ZglobJ = zglobB && k == n;
        el.Clan = clan;
        el.Le = std::hypot(cj.X - ci.X, cj.Y - ci.Y);
        // a zero length is refused by Rijesi; the cosines stay finite meanwhile
        if (el.Le > 0.0) {
            el.Cx = (cj.X - ci.X) / el.Le;
            el.Cy = (cj.Y - ci.Y) / el.Le;
        }
        Elementi.push_back(el);
        prethodni = kraj;
    }
    // a zero load of every new element in every load case that has loads
    for (auto& opt : Opterecenja)
        if (!opt.empty()) opt.resize(Elementi.size());
    return clan;
}

// Adds to the load of every element of a member in one load case.
template <typename Add>
void TFModel::DodajOpterecenje(int clan, int slucaj, Add add) {
    if (clan < 0 || static_cast<std::size_t>(clan) >= Clanovi.size() || slucaj < 0 ||
        slucaj >= BrSlucajeva) {
        ZapisiGresku(
            "Opterećenje je zadano na članu ili u slučaju koji ne postoji - provjerite "
            "model.");
        return;
    }
    const TFMember& m = Clanovi[static_cast<std::size_t>(clan)];
    auto& opt = Opterecenja[static_cast<std::size_t>(slucaj)];
    // The first load in a case makes its list, with zeros for the elements of other members; later
    // calls keep what is there.
    opt.resize(Elementi.size());
    for (int e = m.PrviElement; e < m.PrviElement + m.BrElemenata; ++e)
        if (e >= 0 && static_cast<std::size_t>(e) < opt.size())
            add(opt[static_cast<std::size_t>(e)]);
}

void TFModel::OptGlobalno(int clan, int slucaj, double qx, double qy) {
    // Loads add up over repeated calls. They stay in global directions here and are turned to the
    // element's axes when LokalnoOpterecenje reads them.
    DodajOpterecenje(clan, slucaj, [&](TOptElementa& o) {
        o.Qx += qx;
        o.Qy += qy;
    });
}

void TFModel::OptLokalno(int clan, int slucaj, double qa, double qt) {
    DodajOpterecenje(clan, slucaj, [&](TOptElementa& o) {
        o.Qa += qa;
        o.Qt += qt;
    });
}

int TFModel::NajbliziCvor(double x, double y) const {
    int najblizi = 0;
    double d2min = 0.0;
    for (std::size_t i = 0; i < Cvorovi.size(); ++i) {
        const double dx = Cvorovi[i].X - x;
        const double dy = Cvorovi[i].Y - y;
        const double d2 = dx * dx + dy * dy;
        // The test for i == 0 is needed because no distance is below the starting d2min of 0.
        if (i == 0 || d2 < d2min) {  // strict: the first of equals wins
            najblizi = static_cast<int>(i);
            d2min = d2;
        }
    }
    return najblizi;
}

TIntArr TFModel::CvoroviClana(int clan) const {
    TIntArr cvorovi;
    if (clan < 0 || static_cast<std::size_t>(clan) >= Clanovi.size()) return cvorovi;
    const TFMember& m = Clanovi[static_cast<std::size_t>(clan)];
    for (int e = m.PrviElement; e < m.PrviElement + m.BrElemenata; ++e) {
        if (!ImaElement(e)) break;
        const TElement& el = Elementi[static_cast<std::size_t>(e)];
        // Neighbouring elements share a node, so only the first gives its I: three elements yield
        // four nodes.
        if (cvorovi.empty()) cvorovi.push_back(el.I);
        cvorovi.push_back(el.J);
    }
    return cvorovi;
}

TTocka TFModel::TockaElementa(int e, double t) const {
    if (!ImaElement(e)) return {};
    const TElement& el = Elementi[static_cast<std::size_t>(e)];
    if (!ImaCvor(el.I) || !ImaCvor(el.J)) return {};
    const TCvor& ci = Cvorovi[static_cast<std::size_t>(el.I)];
    const TCvor& cj = Cvorovi[static_cast<std::size_t>(el.J)];
    // t is not limited to 0 … 1, and values beyond extend the line. From (0, 0) to (4, 2), t =
    // 0.25 gives (1, 0.5).
    return {ci.X + (cj.X - ci.X) * t, ci.Y + (cj.Y - ci.Y) * t};
}

}  // namespace fidu::fem
