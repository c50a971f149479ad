// Roof geometry: dimensions from the wall axes, pitch, rafters, heights, member lengths, and
// the layout of posts along the purlin.
#include "core/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

namespace fidu::core {

namespace {

constexpr double kMinMaxRasponPod = 1.0;     // m: a purlin span allowed below this is raised
constexpr double kNajkraciRasponPod = 0.30;  // m: posts closer than this to a support are refused
constexpr int kNajviseRaspona = 60;
constexpr int kSviRasporediDo = 12;   // posts up to which every rounding of their places is tried
constexpr double kProstorRuke = 0.2;  // m of post that must stay below a brace joint

// A layout of the posts of one purlin line and its spans.
struct TRaspored {
    TDblArr Stupovi;
    double Smax = 0, Smin = 0;
};

TRaspored Raspored(const TDblArr& posts, double osP, double osS) {
    TRaspored r{posts, -1e300, 1e300};
    double prev = osP;
    for (std::size_t k = 0; k <= posts.size(); ++k) {
        const double next = k < posts.size() ? posts[k] : osS;
        r.Smax = std::max(r.Smax, next - prev);
        r.Smin = std::min(r.Smin, next - prev);
        prev = next;
    }
    return r;
}

// The best layout of n spans: each post k goes to the rafter just before or just after its
// ideal place k·Lp/n; the smallest largest span wins (with a small penalty on uneven spans).
// Layouts with a span under 0.30 m are refused, which also keeps every post strictly between
// the gable axes and never two under one rafter.
std::optional<TRaspored> NajboljiRaspored(const TGeometrija& g, int n) {
    const double Lp = g.OsZabataS - g.OsZabataP;
    const int m = n - 1;
    const bool allVariants = m <= kSviRasporediDo;
    const long variants = allVariants ? (1L << m) : 1;
    std::optional<TRaspored> best;
    double bestScore = 0;
    TDblArr posts(m);
    for (long v = 0; v < variants; ++v) {
        for (int k = 1; k <= m; ++k) {
            const double ideal = Lp * k / n + g.OsZabataP;
            int i = static_cast<int>(std::floor(ideal / g.RazmakRogova + 1e-9));
            if (allVariants) {
                if (v & (1L << (k - 1))) ++i;
            } else if (ideal / g.RazmakRogova - i > 0.5) {
                ++i;
            }
            i = std::min(i, g.BrRogova - 1);
            posts[k - 1] = i * g.RazmakRogova;
        }
        TRaspored r = Raspored(posts, g.OsZabataP, g.OsZabataS);
        if (r.Smin < kNajkraciRasponPod) continue;
        const double score = r.Smax + 0.01 * (r.Smax - r.Smin);
        if (!best || score < bestScore) {
            bestScore = score;
            best = std::move(r);
        }
    }
    return best;
}

// Posts stand under rafters; the number of spans grows until the largest is allowed. A purlin
// that needs no post gets none. A layout that cannot keep the span limit
// is refused with the reason, never replaced by a worse one.
void RasporediStupove(TGeometrija& g) {
    const double maxRaspon = g.Mjere.MaxRasponPod;
    const double Lp = g.OsZabataS - g.OsZabataP;
    g.Stupovi.clear();
    g.RasponPodroznice = Lp;
    if (Lp < kNajkraciRasponPod) {
        g.Greska = "Razmak osi zabatnih zidova (" + Fmt2(Lp) +
                   " m) premalen je za podrožnicu: najmanje " + Fmt2(kNajkraciRasponPod) + " m.";
        return;
    }
    if (Lp <= maxRaspon + 1e-6) return;
    const double nPotrebno = std::ceil(Lp / maxRaspon - 1e-6);
    if (nPotrebno > kNajviseRaspona) {
        g.Greska = "Podrožnica duljine " + Fmt2(Lp) + " m trebala bi više od " +
                   std::to_string(kNajviseRaspona) + " raspona od najviše " + Fmt2(maxRaspon) +
                   " m - povećajte najveći raspon podrožnice.";
        return;
    }
    for (int n = static_cast<int>(nPotrebno); n <= kNajviseRaspona; ++n) {
        const std::optional<TRaspored> r = NajboljiRaspored(g, n);
        if (r && r->Smax <= maxRaspon + 1e-6) {
            g.Stupovi = r->Stupovi;
            g.RasponPodroznice = r->Smax;
            return;
        }
    }
    g.Greska = "Stupovi se ne mogu postaviti ispod rogova tako da raspon podrožnice bude najviše " +
               Fmt2(maxRaspon) + " m (razmak rogova " + Fmt2(g.RazmakRogova) +
               " m) - povećajte najveći raspon podrožnice ili smanjite razmak rogova.";
}

// A couple roof has ties only when asked for; a collar-beam roof always has its collar.
double RelativnaVisinaKlijesta(const TFiduUlaz& u) {
    if (u.Tip == TVrstaKrovista::Rozenicko) return u.KlijRel;
    if (u.Tip == TVrstaKrovista::Pajantno) return u.PajRel < 0.05 ? 0.6 : u.PajRel;
    return 0;
}

void PostaviKlijesta(TGeometrija& g, const TFiduUlaz& u) {
    const double L = g.Mjere.L;
    double r = RelativnaVisinaKlijesta(u);
    if (g.BrPodroznica == 0 && r > 0.01) {
        r = std::min(r, 0.95);
        g.XKlijesta = r * L / 2;
        g.YKlijesta = g.VisinaSjedala(g.XKlijesta);
        g.RasponKlijesta = L - 2 * g.XKlijesta;
        // between the upper faces of the two rafters at the joint, plus two projecting ends
        g.DuljinaKlijesta = L - 2 * (g.XKlijesta - (u.Rog.h / g.CosA) / g.TanA) + 0.20;
    } else if (g.BrPodroznica == 2) {
        // the ties of a main truss sit just below the purlins
        g.YKlijesta = g.YPodroznice - u.Pod.h - u.Klij.h / 2;
        g.DuljinaKlijesta =
            L - 2 * ((g.YKlijesta - g.VisinaNazidnice - u.Rog.h / g.CosA) / g.TanA) + 0.20;
        g.RasponKlijesta = L - 2 * g.XPodroznice;
    }
}

}  // namespace

TOsneMjere OsneMjere(const TFiduUlaz& u) {
    TOsneMjere m;
    m.L = u.VS > 0 ? u.VS - u.Dz : u.L;
    m.Duljina = u.VD > 0 ? u.VD : u.Duljina;
    m.StrehaL = u.StrehaL + u.Dz / 2;
    m.StrehaD = u.StrehaD + u.Dz / 2;
    m.MaxRasponPod = u.MaxRasponPod < kMinMaxRasponPod ? kMinMaxRasponPod : u.MaxRasponPod;
    return m;
}

double TGeometrija::VisinaSjedala(double x) const {
    return std::min(x, Mjere.L - x) * TanA + VisinaNazidnice;
}

double OsRoga(const TGeometrija& g, int i, double b) {
    const double s = i * g.RazmakRogova;
    return std::clamp(s, b / 2, std::max(b / 2, g.DuljinaPodroznice - b / 2));
}

TGeometrija ComputeGeometry(const TFiduUlaz& u) {
    TGeometrija g;
    g.Mjere = OsneMjere(u);
    g.Tip = u.Tip;
    const double L = g.Mjere.L;

    g.AlfaRad = std::numbers::pi * u.Alfa / 180.0;
    g.TanA = std::tan(g.AlfaRad);
    g.CosA = std::cos(g.AlfaRad);
    g.SinA = std::sin(g.AlfaRad);

    // Rafter pairs at equal spacing not above e; the 1e-6 keeps an exact multiple from adding
    // a rafter.
    g.DuljinaPodroznice = g.Mjere.Duljina + u.ZabatP + u.ZabatS;
    const int n = static_cast<int>(std::ceil(g.DuljinaPodroznice / u.e - 1e-6));
    g.BrRogova = std::max(n + 1, 2);
    g.RazmakRogova = g.DuljinaPodroznice / (g.BrRogova - 1);
    for (int i = 0; i < g.BrRogova; ++i) g.PolozajiRogova.push_back(i * g.RazmakRogova);

    if (u.Tip == TVrstaKrovista::Stolica) g.BrPodroznica = u.BrojPod <= 1 ? 1 : 2;

    g.VisinaNazidnice = u.Hn + u.Naz.h;
    g.VisinaH = (L / 2) * g.TanA;
    g.VisinaSljemena = g.VisinaNazidnice + g.VisinaH;

    // eaves already from the wall axis
    g.DuljinaRogaL = (L / 2 + g.Mjere.StrehaL) / g.CosA;
    g.DuljinaRogaD = (L / 2 + g.Mjere.StrehaD) / g.CosA;

    g.XPodroznice = g.BrPodroznica == 2 ? u.aPod : L / 2;
    if (g.BrPodroznica == 1) g.PoprecniPolozajiPodroznica = {L / 2};
    if (g.BrPodroznica == 2) g.PoprecniPolozajiPodroznica = {g.XPodroznice, L - g.XPodroznice};
    g.YPodroznice = g.VisinaSjedala(g.XPodroznice);
    g.VisinaKladice = u.Klad.h;
    g.DuljinaStupa = g.YPodroznice - u.Pod.h - g.VisinaKladice;
    g.DuljinaRuke = std::sqrt(2.0) * u.Ruka;
    g.ProjekcijaRuke = g.BrPodroznica > 0 ? u.Ruka : 0;  // braces stand only under purlins
    if (g.ProjekcijaRuke > 0 && g.DuljinaStupa - g.ProjekcijaRuke < kProstorRuke) {
        g.ProjekcijaRuke = 0;
        g.RukePrekratakStup = true;
    }

    PostaviKlijesta(g, u);

    g.OsZabataP = u.Dz / 2 + u.ZabatP;
    g.OsZabataS = u.ZabatP + g.Mjere.Duljina - u.Dz / 2;
    g.RasponPodroznice = g.OsZabataS - g.OsZabataP;
    if (g.BrPodroznica > 0) RasporediStupove(g);
    return g;
}

}  // namespace fidu::core
