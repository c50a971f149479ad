// The member scans of both models: rafter, tie or collar beam; purlin, posts and braces.
#include "core/member_results.h"

#include <algorithm>
#include <cmath>

namespace fidu::core {

namespace {

// The rafter chain's supports (the ridge hinge counts) and its buckling length: the longest
// span between two of them.
struct TLanacRoga {
    // Node indices in order along the rafter; Oslonjen holds one flag for each of them at the same
    // position.
    TIntArr Cvorovi;
    std::vector<bool> Oslonjen;
    // Stays 0 when the chain meets fewer than two supports.
    double Lef = 0;
};

TLanacRoga LanacRoga(const TModelRoga& r) {
    const fem::TFModel& m = r.Model;
    TLanacRoga l;
    l.Cvorovi = MemberChain(m, r.Clanovi);
    l.Oslonjen.resize(l.Cvorovi.size());
    int prev = -1;
    for (std::size_t k = 0; k < l.Cvorovi.size(); ++k) {
        const int c = l.Cvorovi[k];
        l.Oslonjen[k] = m.ImaOslonac(c) || c == r.CvorSljeme;
        // An unsupported node leaves prev alone, so a span reaches across every free node up to
        // the next support.
        if (!l.Oslonjen[k]) continue;
        if (prev >= 0) {
            const auto &p = m.Cvorovi[prev], &q = m.Cvorovi[c];
            // The distance is straight from support to support, so a sloping rafter is measured
            // along its slope, not in plan. Supports at (0, 0), (3, 4) and (4.5, 6) give spans of
            // 5 and 2.5, and Lef ends as 5.
            l.Lef = std::max(l.Lef, std::hypot(q.X - p.X, q.Y - p.Y));
        }
        prev = c;
    }
    return l;
}

// The suffix is joined directly to the description, so dodatak must bring its own leading space.
TPrikazSila PrikazKombinacije(const TKomb& k, TDblArr faktori, const std::string& dodatak) {
    return {std::move(faktori), k.Oznaka + " = " + k.Opis + dodatak};
}

}  // namespace

TIntArr MemberChain(const fem::TFModel& m, const TIntArr& members) {
    TIntArr chain;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const TIntArr nodes = m.CvoroviClana(members[i]);
        // Members with nodes {0, 1, 2} and {2, 3} give {0, 1, 2, 3}. The members must be listed in
        // the order they connect, since the shared node is dropped by position, without comparing
        // it.
        chain.insert(chain.end(), nodes.begin() + (i == 0 ? 0 : 1), nodes.end());
    }
    return chain;
}

TIntArr PolozajiPokretneSile(const TIntArr& chain) {
    const std::size_t n = chain.size(), m = kNajvisePolozajaQ;
    if (n <= m) return chain;
    TIntArr p;
    // Multiplying before the integer division makes the last index land exactly on n - 1. With 11
    // nodes and a limit of 5 the indices would be 0, 2, 5, 7 and 10. As n exceeds m here, the step
    // is above 1 and no node repeats; the limit must be at least 2.
    for (std::size_t i = 0; i < m; ++i) p.push_back(chain[i * (n - 1) / (m - 1)]);
    return p;
}

std::string Strana(int strane, int variant, const char* lijevo, const char* desno) {
    if (strane < 2) return "";
    return StranaUnosa(variant) == 0 ? lijevo : desno;
}

std::string NapomenaPodroznice(int strane, const TFaktori& f, int variant,
                               const TModelPodroznice& pm, const char* lijevo,
                               const char* desno) {
    std::string s = Strana(strane, variant, lijevo, desno);
    std::string pod;
    // The sub-variant number is read as a gable when W3 acts and as a position of Q otherwise, so
    // a combination with both is noted by its gable alone.
    if (f[dW3] != 0)
        pod = PodvarijantaUnosa(variant) == 0 ? "vjetar W3 s prednjeg zabata"
                                              : "vjetar W3 sa stražnjeg zabata";
    else if (f[dQ] != 0 && !pm.CvoroviQ.empty())
        pod = "Q_{k} na s = " + Fmt2(PolozajQPodroznice(pm, PodvarijantaUnosa(variant))) + " m";
    if (!s.empty() && !pod.empty()) s += ", ";
    return s + pod;
}

std::string NapomenaRoga(const TFaktori& f, int variant, const TModelRoga& r) {
    if (f[dQ] == 0 || r.CvoroviQ.empty()) return "";
    return "Q_{k} na x = " + Fmt2(PolozajQ(r, variant)) + " m";
}

TRezultatiRoga ScanRafterMembers(const TPodlogaProvjere& p, const TFiduUlaz& u,
                                 const TGeometrija& g, const TModelRoga& r) {
    const fem::TFModel& m = r.Model;
    TRezultatiRoga rez;
    const TLanacRoga lanac = LanacRoga(r);
    const TModelKombArr gsn = UnosiRogaGSN(p.Komb, r);
    rez.Rog = ScanStrength(p, m, gsn, TVrstaClana::Rog, u.Rog, 1, lanac.Lef, false, "Rog");
    // The rafter scan must come first, as its governing indices select the caption and factors;
    // at() throws when the list of combinations is empty.
    const TKomb& k = p.Komb.GSN.at(rez.Rog.Komb);
    const std::string q = NapomenaRoga(k.Fakt, rez.Rog.Variant, r);
    rez.Prikaz = PrikazKombinacije(k, FaktoriRoga(k.Fakt, r, rez.Rog.Variant),
                                   q.empty() ? "" : " (" + q + ")");
    rez.Progib = ScanDeflection(m, lanac.Cvorovi, lanac.Oslonjen, UnosiRogaGSU(p.Komb, r));

    // XKlijesta serves both the tie and the collar beam, and the roof type decides which is
    // scanned, so at most one of the two results is filled.
    if (g.XKlijesta > 0 && u.Tip == TVrstaKrovista::Rozenicko)
        rez.Klijesta = ScanStrength(p, m, gsn, TVrstaClana::Klijesta, u.Klij, u.BrKlijesta,
                                    g.RasponKlijesta, true, "Kliješta");
    if (g.XKlijesta > 0 && u.Tip == TVrstaKrovista::Pajantno)
        rez.Pajanta = ScanStrength(p, m, gsn, TVrstaClana::Pajanta, u.Paj, 1, g.RasponKlijesta,
                                   true, "Pajanta");
    return rez;
}

TRezultatiPodroznice ScanPurlinMembers(const TPodlogaProvjere& p, const TFiduUlaz& u,
                                       const TGeometrija& g, const TModelRoga& rog,
                                       const TModelPodroznice& pm) {
    const fem::TFModel& m = pm.Model;
    TRezultatiPodroznice rez;
    rez.Strane = g.BrPodroznica == 2 ? 2 : 1;
    rez.Unosi = KombPodrozniceGSN(g, p.Komb, rog, pm);

    // strength over both sides; the governing entry is what the force figures show
    rez.Podroznica =
        ScanStrength(p, m, rez.Unosi, TVrstaClana::Podroznica, u.Pod, 1, 0, false, "Podrožnica");
    const TClanRez& pod = rez.Podroznica;
    const TKomb& k = p.Komb.GSN.at(pod.Komb);
    const std::string strana = NapomenaPodroznice(rez.Strane, k.Fakt, pod.Variant, pm,
                                                  "lijeva podrožnica", "desna podrožnica");
    TDblArr faktori;
    // The combination alone does not identify an entry, because its variants carry different
    // factors; the variant must match too.
    for (const TModelKomb& e : rez.Unosi)
        if (e.Komb == pod.Komb && e.Variant == pod.Variant) faktori = e.Fakt;
    rez.Prikaz = PrikazKombinacije(k, faktori, strana.empty() ? "" : " (" + strana + ")");
    // The factor of load case 0 is reported as the line load, so that case must stay first. If no
    // entry matched above, the list is empty and at() throws.
    rez.QEd = rez.Prikaz.Faktori.at(0);

    // deflection between the gable walls and the posts
    const TIntArr chain = MemberChain(m, pm.Clanovi);
    std::vector<bool> supported(chain.size());
    for (std::size_t i = 0; i < chain.size(); ++i) supported[i] = JeOslonacPodroznice(pm, chain[i]);
    rez.Progib = ScanDeflection(m, chain, supported, KombPodrozniceGSU(g, p.Komb, rog, pm));

    // Without posts the braces are skipped as well, and both results stay empty.
    if (g.Stupovi.empty()) return rez;
    // a post is pinned at both ends, buckling about its weaker axis over its whole length
    rez.Stup =
        ScanStrength(p, m, rez.Unosi, TVrstaClana::Stup, u.Stup, 1, g.DuljinaStupa, true, "Stup");
    if (!pm.Ruke.empty())
        rez.Ruka =
            ScanStrength(p, m, rez.Unosi, TVrstaClana::Ruka, u.Ruk, 1, g.DuljinaRuke, true, "Ruka");
    return rez;
}

}  // namespace fidu::core
