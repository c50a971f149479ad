// The section optimiser. Loads and stiffness follow the sections (self weight, load sharing
// between rafters, purlin and posts), so every candidate design is judged by a run of the
// calculation itself; the search keeps the number of runs small by visiting the groups in the
// order the loads flow, by searching each width's depths with bisection (a deeper section of
// the same width carries more), and by never trying a section that could not save timber.
#include "core/optimiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "core/calculation.h"
#include "core/formatting.h"
#include "core/verification_register.h"
#include "report/number_format.h"

namespace fidu::core {

namespace {

// The groups in the order the search visits them: the rafter pair first (its reactions load
// the purlin), then the posts before the purlin (the purlin must be at least as wide as the
// post), the wall plate last (only the rafters' thrust loads it).
constexpr std::array<TSkupina, kBrojSkupina> kRedTrazenja = {
    TSkupina::Rog,     TSkupina::Klijesta, TSkupina::Pajanta,    TSkupina::Stup,
    TSkupina::Kladica, TSkupina::Ruka,     TSkupina::Podroznica, TSkupina::Nazidnica};

// The start takes the largest sections in an order in which the rules between groups can hold.
constexpr std::array<TSkupina, kBrojSkupina> kRedPocetka = {
    TSkupina::Rog,  TSkupina::Klijesta, TSkupina::Pajanta, TSkupina::Podroznica,
    TSkupina::Stup, TSkupina::Kladica,  TSkupina::Ruka,    TSkupina::Nazidnica};

// The groups as the window's section rows list them.
constexpr std::array<TSkupina, kBrojSkupina> kRedIspisa = {
    TSkupina::Rog,      TSkupina::Podroznica, TSkupina::Nazidnica, TSkupina::Stup,
    TSkupina::Klijesta, TSkupina::Ruka,       TSkupina::Kladica,   TSkupina::Pajanta};

constexpr int kNajviseProlaza = 4;
constexpr double kUstedaVolumena = 1e-9;  // m³: a smaller saving is no saving

// What one run of a candidate design tells the search.
struct TOcjena {
    bool Ok = false;  // the run was not refused
    std::string Greska;
    std::vector<TDokaz> Dokazi;
    std::vector<TStavkaIskaza> Iskaz;
    double Volumen = 0;  // m³
};

std::optional<TSkupina> SkupinaStavke(const std::string& name) {
    if (name.rfind("Rogovi", 0) == 0) return TSkupina::Rog;
    if (name == "Kliješta") return TSkupina::Klijesta;
    if (name == "Pajanta") return TSkupina::Pajanta;
    if (name == "Stupovi") return TSkupina::Stup;
    if (name == "Kladice") return TSkupina::Kladica;
    if (name == "Ruke") return TSkupina::Ruka;
    if (name == "Podrožnice") return TSkupina::Podroznica;
    if (name == "Nazidnice") return TSkupina::Nazidnica;
    return std::nullopt;
}

// Total length (m) of the pieces of group s in a timber bill.
double DuljinaSkupine(const std::vector<TStavkaIskaza>& iskaz, TSkupina s) {
    double l = 0;
    for (const TStavkaIskaza& st : iskaz)
        if (SkupinaStavke(st.Name) == s) l += st.Length * st.Count;
    return l;
}

double VolumenIskaza(const std::vector<TStavkaIskaza>& iskaz) {
    double v = 0;
    for (const TStavkaIskaza& st : iskaz) v += st.B * st.H * st.Length * st.Count;
    return v;
}

bool Prolazi(const TOcjena& o, double cilj) {
    if (!o.Ok) return false;
    for (const TDokaz& d : o.Dokazi)
        if (!(d.Eta <= cilj)) return false;  // a NaN fails as well
    return true;
}

std::optional<double> EtaSkupine(const std::vector<TDokaz>& dokazi, TSkupina s) {
    bool found = false;
    const double eta = MemberUtilisationOf(dokazi, NazivSkupine(s), found);
    return found ? std::optional<double>(eta) : std::nullopt;
}

bool Isti(const TPresjek& a, const TPresjek& b) {
    return std::fabs(a.b - b.b) < 1e-6 && std::fabs(a.h - b.h) < 1e-6;
}

long Mm(double m) {
    return std::lround(m * 1e4);  // 0.1 mm
}

// A section in centimetres, with the millimetre where a board has one ("2,8/14 cm").
std::string CmDim(double m) {
    const double cm = m * 100;
    return report::FmtNum(std::fabs(cm - std::round(cm)) < 1e-6 ? 0 : 1, cm);
}

// Runs candidate designs once each and keeps what they told; stops at the bound of runs or
// when the caller cancels.
class TTrazilica {
  public:
    explicit TTrazilica(const TPostavkeOptimizacije& p) : p_(p) { calc_.BezIzvjestaja = true; }

    // nullptr once the search must stop.
    const TOcjena* Ocijeni(const TFiduUlaz& d) {
        const TKljuc k = Kljuc(d);
        if (auto it = cache_.find(k); it != cache_.end()) return &it->second;
        if (Stop()) return nullptr;
        TOcjena o;
        o.Ok = calc_.Run(d);
        ++runs_;
        if (o.Ok) {
            o.Dokazi = calc_.Dokazi();
            o.Iskaz = calc_.Iskaz();
            o.Volumen = VolumenIskaza(o.Iskaz);
        } else {
            o.Greska = calc_.Greska();
        }
        if (p_.Napredak && !p_.Napredak(runs_, p_.NajviseProracuna)) cancelled_ = true;
        return &cache_.emplace(k, std::move(o)).first->second;
    }

    bool Stop() const { return cancelled_ || runs_ >= p_.NajviseProracuna; }
    bool Prekinuto() const { return cancelled_; }
    int Proracuni() const { return runs_; }

  private:
    using TKljuc = std::array<long, 2 * kBrojSkupina>;
    static TKljuc Kljuc(const TFiduUlaz& d) {
        TKljuc k{};
        for (int i = 0; i < kBrojSkupina; ++i) {
            const TPresjek& p = PresjekSkupine(d, static_cast<TSkupina>(i));
            k[2 * i] = Mm(p.b);
            k[2 * i + 1] = Mm(p.h);
        }
        return k;
    }

    const TPostavkeOptimizacije& p_;
    TFiduProracun calc_;
    std::map<TKljuc, TOcjena> cache_;
    int runs_ = 0;
    bool cancelled_ = false;
};

// The candidates of group s that fit the other groups of d.
std::vector<TPresjek> Kandidati(const TTablicaPresjeka& t, const TFiduUlaz& d, TSkupina s) {
    std::vector<TPresjek> out;
    for (const TPresjek& p : t[static_cast<int>(s)])
        if (PristajeUzOstale(d, s, p)) out.push_back(p);
    return out;
}

// The sill block follows its post's width: the square of that width when the table has it.
// A post width without a sill block leaves it as it is, and the rule then refuses nothing:
// the run still judges the design.
void PrilagodiKladicu(const TTablicaPresjeka& t, TFiduUlaz& d) {
    const std::vector<TPresjek> k = Kandidati(t, d, TSkupina::Kladica);
    if (k.empty() ||
        std::any_of(k.begin(), k.end(), [&](const TPresjek& p) { return Isti(p, d.Klad); }))
        return;
    const auto sq = std::find_if(k.begin(), k.end(),
                                 [](const TPresjek& p) { return std::fabs(p.b - p.h) < 1e-6; });
    d.Klad = sq != k.end() ? *sq : k.front();
}

class TOptimizator {
  public:
    TOptimizator(const TFiduUlaz& u, const TPostavkeOptimizacije& p, TTablicaPresjeka t)
        : u_(u), p_(p), t_(std::move(t)), s_(p) {}

    TOptimizacija Run() {
        TOptimizacija r = Trazi();
        if (!r.Uspjeh && r.Greska.empty()) {
            r.Prekinuto = s_.Prekinuto();
            r.Greska = r.Prekinuto ? "Optimizacija je prekinuta."
                                   : "Optimizacija je prekinuta nakon " +
                                         std::to_string(p_.NajviseProracuna) + " proračuna.";
        }
        return r;
    }

  private:
    TOptimizacija Trazi();
    bool Koristi(TSkupina s) const { return koristi_[static_cast<int>(s)]; }
    std::string Pocetak(TFiduUlaz& start);
    std::string ZastoNePolazi(const TFiduUlaz& d, const TOcjena& o) const;
    // One descent from a passing design; returns the least design found.
    TFiduUlaz Spusti(TFiduUlaz best);
    // Tries smaller sections of group s; true when it found one.
    bool Korak(TFiduUlaz& best, TSkupina s);
    TFiduUlaz Kandidat(const TFiduUlaz& best, TSkupina s, const TPresjek& c) const;
    bool ProlaziDizajn(const TFiduUlaz& d) {
        const TOcjena* o = s_.Ocijeni(d);
        return o && Prolazi(*o, p_.CiljnaEta);
    }
    TFiduUlaz Zaokruzi(const TFiduUlaz& d) const;

    const TFiduUlaz& u_;
    const TPostavkeOptimizacije& p_;
    const TTablicaPresjeka t_;
    TTrazilica s_;
    std::array<bool, kBrojSkupina> koristi_{};
};

// The input with the largest table section in every group the roof uses.
std::string TOptimizator::Pocetak(TFiduUlaz& start) {
    start = u_;
    for (TSkupina s : kRedPocetka) {
        if (!Koristi(s)) continue;
        const std::vector<TPresjek> k = Kandidati(t_, start, s);
        if (k.empty())
            return std::string("Tablica presjeka nema presjeka za skupinu \"") + NazivSkupine(s) +
                   "\" koji pristaje uz ostale skupine.";
        // the largest area; of equal areas the deepest
        const auto it =
            std::max_element(k.begin(), k.end(), [](const TPresjek& a, const TPresjek& b) {
                const double da = PresjekA(a), db = PresjekA(b);
                return da < db - 1e-12 || (std::fabs(da - db) <= 1e-12 && a.h < b.h);
            });
        PresjekSkupine(start, s) = *it;
    }
    return "";
}

// Which group fails which checks with the largest sections: the answer when none fits.
std::string TOptimizator::ZastoNePolazi(const TFiduUlaz& d, const TOcjena& o) const {
    if (!o.Ok) return "Ni s najvećim presjecima iz tablice proračun nije moguć: " + o.Greska;
    std::vector<std::pair<std::string, std::string>> skupine;  // name with section, checks
    for (const TDokaz& dk : o.Dokazi) {
        if (dk.Eta <= p_.CiljnaEta) continue;
        std::string grupa = dk.Element, naziv = "\"" + dk.Element + "\"";
        for (TSkupina s : kRedIspisa) {
            bool found = false;
            MemberUtilisationOf({dk}, NazivSkupine(s), found);
            if (found && Koristi(s)) {
                grupa = NazivSkupine(s);
                naziv = "\"" + grupa + "\" (najveći presjek iz tablice " +
                        PresjekCm(PresjekSkupine(d, s)) + ")";
                break;
            }
        }
        const std::string dokaz = (dk.Element == grupa ? "" : dk.Element + ": ") + dk.Check +
                                  " (η = " + Fmt2(dk.Eta) + ")";
        auto it = std::find_if(skupine.begin(), skupine.end(),
                               [&](const auto& g) { return g.first == naziv; });
        if (it == skupine.end())
            skupine.push_back({naziv, dokaz});
        else
            it->second += ", " + dokaz;
    }
    std::string msg = "Nijedan presjek iz tablice ne zadovoljava uz ciljnu iskoristivost " +
                      Fmt2(p_.CiljnaEta) + ".";
    for (const auto& [naziv, dokazi] : skupine)
        msg += " Skupina " + naziv + " ne zadovoljava: " + dokazi + ".";
    return msg;
}

TFiduUlaz TOptimizator::Kandidat(const TFiduUlaz& best, TSkupina s, const TPresjek& c) const {
    TFiduUlaz d = best;
    PresjekSkupine(d, s) = c;
    if (s == TSkupina::Stup && Koristi(TSkupina::Kladica)) PrilagodiKladicu(t_, d);
    return d;
}

bool TOptimizator::Korak(TFiduUlaz& best, TSkupina s) {
    const TOcjena* cur = s_.Ocijeni(best);
    if (!cur) return false;
    double bestV = cur->Volumen;
    double duljina = DuljinaSkupine(cur->Iskaz, s);
    double aBest = PresjekA(PresjekSkupine(best, s));
    const std::vector<TPresjek> k = Kandidati(t_, best, s);
    bool found = false;

    std::vector<long> sirine;
    for (const TPresjek& p : k) sirine.push_back(Mm(p.b));
    std::sort(sirine.begin(), sirine.end());
    sirine.erase(std::unique(sirine.begin(), sirine.end()), sirine.end());
    for (long w : sirine) {
        // the depths of this width that could save timber against the best design so far,
        // estimated from the group's length
        std::vector<TPresjek> dubine;
        for (const TPresjek& p : k)
            if (Mm(p.b) == w && (PresjekA(p) - aBest) * duljina < -kUstedaVolumena)
                dubine.push_back(p);
        std::sort(dubine.begin(), dubine.end(),
                  [](const TPresjek& a, const TPresjek& b) { return a.h < b.h; });
        // the shallowest passing depth, by bisection: a deeper section of one width carries more
        int lo = 0, hi = static_cast<int>(dubine.size()) - 1, ans = -1;
        while (lo <= hi && !s_.Stop()) {
            const int mid = (lo + hi) / 2;
            if (ProlaziDizajn(Kandidat(best, s, dubine[mid]))) {
                ans = mid;
                hi = mid - 1;
            } else {
                lo = mid + 1;
            }
        }
        if (ans < 0) continue;
        const TFiduUlaz d = Kandidat(best, s, dubine[ans]);
        const TOcjena* o = s_.Ocijeni(d);
        if (o && Prolazi(*o, p_.CiljnaEta) && o->Volumen < bestV - kUstedaVolumena) {
            best = d;
            bestV = o->Volumen;
            duljina = DuljinaSkupine(o->Iskaz, s);
            aBest = PresjekA(PresjekSkupine(best, s));
            found = true;
        }
    }
    return found;
}

TFiduUlaz TOptimizator::Spusti(TFiduUlaz best) {
    for (int prolaz = 0; prolaz < kNajviseProlaza && !s_.Stop(); ++prolaz) {
        bool promjena = false;
        for (TSkupina s : kRedTrazenja)
            if (Koristi(s) && Korak(best, s)) promjena = true;
        if (!promjena) break;
    }
    return best;
}

// The least table section of each used group at least as large as the input's, so that a
// passing input leads to a passing start.
TFiduUlaz TOptimizator::Zaokruzi(const TFiduUlaz& d) const {
    TFiduUlaz z = d;
    for (TSkupina s : kRedPocetka) {
        if (!Koristi(s)) continue;
        const TPresjek& cur = PresjekSkupine(d, s);
        for (const TPresjek& p : Kandidati(t_, z, s))
            if (p.b >= cur.b - 1e-6 && p.h >= cur.h - 1e-6) {
                PresjekSkupine(z, s) = p;
                break;
            }
    }
    return z;
}

TOptimizacija TOptimizator::Trazi() {
    TOptimizacija r;
    const TOcjena* prije = s_.Ocijeni(u_);
    if (!prije) return r;
    const TOcjena before = *prije;

    // The groups the roof uses are those its timber bill lists; a refused input is read with
    // the largest sections of every group.
    const auto oznaci = [&](const std::vector<TStavkaIskaza>& iskaz) {
        koristi_.fill(false);
        for (const TStavkaIskaza& st : iskaz)
            if (const auto s = SkupinaStavke(st.Name); s && st.Count > 0)
                koristi_[static_cast<int>(*s)] = true;
    };
    if (before.Ok) {
        oznaci(before.Iskaz);
    } else {
        koristi_.fill(true);
    }

    TFiduUlaz start;
    if (std::string e = Pocetak(start); !e.empty()) {
        r.Greska = e;
        return r;
    }
    const TOcjena* so = s_.Ocijeni(start);
    if (!so) return r;
    if (!before.Ok && so->Ok) {
        oznaci(so->Iskaz);
        if (std::string e = Pocetak(start); !e.empty()) {
            r.Greska = e;
            return r;
        }
        so = s_.Ocijeni(start);
        if (!so) return r;
    }
    if (!so->Ok && !before.Ok && so->Greska == before.Greska) {
        r.Greska = before.Greska;  // refused whatever the sections
        return r;
    }
    if (!Prolazi(*so, p_.CiljnaEta)) {
        // The largest sections can fail where smaller ones pass (a deep purlin on a tall sill
        // block leaves too short a post): a passing input, rounded up to the table, starts then.
        const TFiduUlaz z = Zaokruzi(u_);
        if (!Prolazi(before, p_.CiljnaEta) || !ProlaziDizajn(z)) {
            r.Greska = ZastoNePolazi(start, *so);
            return r;
        }
        start = z;
    }

    TFiduUlaz best = Spusti(start);
    // A passing input is a second start: the result never holds more timber than it.
    if (!s_.Stop() && Prolazi(before, p_.CiljnaEta) &&
        s_.Ocijeni(best)->Volumen > before.Volumen + kUstedaVolumena) {
        const TFiduUlaz z = Zaokruzi(u_);
        if (ProlaziDizajn(z)) {
            const TFiduUlaz drugi = Spusti(z);
            const TOcjena* a = s_.Ocijeni(best);
            const TOcjena* b = s_.Ocijeni(drugi);
            if (a && b && b->Volumen < a->Volumen) best = drugi;
        }
    }
    if (s_.Prekinuto()) return r;

    // The verifying run of the result, with its report, as the user will see it.
    TFiduProracun provjera;
    const bool ok = provjera.Run(best);
    r.BrojProracuna = s_.Proracuni() + 1;
    const TOcjena konacno{ok, provjera.Greska(), provjera.Dokazi(), provjera.Iskaz(),
                          VolumenIskaza(provjera.Iskaz())};
    if (!Prolazi(konacno, p_.CiljnaEta)) {
        r.Greska =
            "Provjera optimiziranih presjeka nije uspjela: " +
            (ok ? std::string("neki dokaz prelazi ciljnu iskoristivost.") : provjera.Greska());
        return r;
    }
    r.Uspjeh = true;
    r.DosegnutaGranica = s_.Stop();
    r.Ulaz = best;
    r.VolumenPoslije = konacno.Volumen;
    r.NajvecaEtaPoslije = MaxUtilisationOf(konacno.Dokazi);
    if (before.Ok) {
        r.VolumenPrije = before.Volumen;
        r.NajvecaEtaPrije = MaxUtilisationOf(before.Dokazi);
    }
    for (TSkupina s : kRedIspisa) {
        if (!Koristi(s)) continue;
        TPromjenaSkupine g;
        g.Skupina = s;
        g.Prije = PresjekSkupine(u_, s);
        g.Poslije = PresjekSkupine(best, s);
        if (before.Ok) g.EtaPrije = EtaSkupine(before.Dokazi, s);
        g.EtaPoslije = EtaSkupine(konacno.Dokazi, s);
        r.Skupine.push_back(g);
    }
    return r;
}

}  // namespace

std::string PresjekCm(const TPresjek& p) {
    return CmDim(p.b) + "/" + CmDim(p.h) + " cm";
}

TOptimizacija Optimise(const TFiduUlaz& u, const TPostavkeOptimizacije& p) {
    if (!(p.CiljnaEta > 0 && p.CiljnaEta <= 1)) {
        TOptimizacija r;
        r.Greska = "Ciljna iskoristivost mora biti veća od 0 i najviše 1,00.";
        return r;
    }
    TOptimizator o(u, p, p.Tablica ? *p.Tablica : TablicaPresjeka(u.Mat));
    return o.Run();
}

namespace {

std::size_t CodePoints(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Pad(const std::string& s, std::size_t width, bool right) {
    const std::size_t n = CodePoints(s);
    const std::string fill(n < width ? width - n : 0, ' ');
    return right ? fill + s : s + fill;
}

std::string EtaText(const std::optional<double>& eta) {
    return eta ? report::FmtNum(2, *eta) : "-";
}

}  // namespace

std::string TablicaOptimizacije(const TOptimizacija& o, double cilj) {
    std::string t =
        "Optimizacija presjeka - ciljna iskoristivost " + report::FmtNum(2, cilj) + "\n\n";
    const auto row = [&](const std::string& a, const std::string& b, const std::string& c,
                         const std::string& d, const std::string& e) {
        t += Pad(a, 12, false) + "| " + Pad(b, 11, false) + "| " + Pad(c, 11, false) + "| " +
             Pad(d, 7, true) + " | " + Pad(e, 9, true) + "\n";
    };
    row("Skupina", "prije", "poslije", "η prije", "η poslije");
    t += std::string(12, '-') + "+" + std::string(12, '-') + "+" + std::string(12, '-') + "+" +
         std::string(9, '-') + "+" + std::string(10, '-') + "\n";
    for (const TPromjenaSkupine& g : o.Skupine)
        row(NazivSkupine(g.Skupina), PresjekCm(g.Prije), PresjekCm(g.Poslije), EtaText(g.EtaPrije),
            EtaText(g.EtaPoslije));
    t += "\n";
    if (o.VolumenPrije) {
        const double usteda = *o.VolumenPrije - o.VolumenPoslije;
        t += "Volumen građe prije:   " + report::FmtNum(3, *o.VolumenPrije) + " m³\n";
        t += "Volumen građe poslije: " + report::FmtNum(3, o.VolumenPoslije) + " m³ (" +
             (usteda >= 0 ? "ušteda " : "povećanje ") + report::FmtNum(3, std::fabs(usteda)) +
             " m³";
        if (*o.VolumenPrije > 0)
            t += ", " + report::FmtNum(1, 100 * std::fabs(usteda) / *o.VolumenPrije) + " %";
        t += ")\n";
    } else {
        t += "Volumen građe prije:   - (proračun zadanih podataka nije uspio)\n";
        t += "Volumen građe poslije: " + report::FmtNum(3, o.VolumenPoslije) + " m³\n";
    }
    t += "Najveća iskoristivost prije " + EtaText(o.NajvecaEtaPrije) + ", poslije " +
         report::FmtNum(2, o.NajvecaEtaPoslije) + ".\n";
    t += "Broj proračuna: " + std::to_string(o.BrojProracuna) + "\n";
    if (o.DosegnutaGranica)
        t +=
            "Pretraga je zaustavljena na najvećem broju proračuna: rješenje zadovoljava, ali možda "
            "nije najmanje.\n";
    return t;
}

std::string PorukaOptimizacije(const TOptimizacija& o) {
    if (!o.Uspjeh) return "Optimizacija presjeka nije uspjela: " + o.Greska;
    std::string s = "Presjeci optimizirani: volumen građe ";
    if (o.VolumenPrije)
        s += report::FmtNum(3, *o.VolumenPrije) + " → " + report::FmtNum(3, o.VolumenPoslije) +
             " m³ (" + (*o.VolumenPrije >= o.VolumenPoslije ? "ušteda " : "povećanje ") +
             report::FmtNum(3, std::fabs(*o.VolumenPrije - o.VolumenPoslije)) + " m³)";
    else
        s += report::FmtNum(3, o.VolumenPoslije) + " m³";
    s += ", najveća iskoristivost " + report::FmtNum(2, o.NajvecaEtaPoslije) + ".";
    return s;
}

}  // namespace fidu::core
