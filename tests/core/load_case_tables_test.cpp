// Load-case tables: their combinations and the strength scan over them give the bits of the
// model's own per-entry combinations, on the example roofs' models and on edge cases.
#include "core/load_case_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/governing.h"
#include "core/purlin_model.h"
#include "member_checks_test_support.h"

namespace fidu::core::test {
namespace {

bool IstiBitovi(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// One solved model of a roof and the entries the run combines on it.
struct TModelUnosi {
    std::string Naziv;
    const fem::TFModel* Model;
    TModelKombArr GSN;
    TModelKombGSUArr GSU;
};

// The rafter-pair model (and the purlin model where there is one) of a finished run.
std::vector<TModelUnosi> ModeliRuna(const TFiduProracun& c) {
    std::vector<TModelUnosi> m;
    const TKombinacije& k = c.Kombinacije();
    m.push_back(
        {"rafter pair", &c.Rog()->Model, UnosiRogaGSN(k, *c.Rog()), UnosiRogaGSU(k, *c.Rog())});
    if (c.Podroznica())
        m.push_back({"purlin", &c.Podroznica()->Model,
                     KombPodrozniceGSN(c.Geometrija(), k, *c.Rog(), *c.Podroznica()),
                     KombPodrozniceGSU(c.Geometrija(), k, *c.Rog(), *c.Podroznica())});
    return m;
}

std::vector<std::span<const double>> Vektori(const TModelKombGSUArr& gsu) {
    std::vector<std::span<const double>> f;
    for (const TModelKombGSU& e : gsu) {
        f.emplace_back(e.FaktInst);
        f.emplace_back(e.FaktFin);
    }
    return f;
}

// Every point of every element of the model, whatever its member.
std::vector<TTockaElementa> SveTocke(const fem::TFModel& m) {
    std::vector<TTockaElementa> t;
    for (int e = 0; e < static_cast<int>(m.Elementi.size()); ++e)
        for (const double x : {0.0, 0.5, 1.0}) t.push_back({e, x});
    return t;
}

std::vector<int> SviCvorovi(const fem::TFModel& m) {
    std::vector<int> c(m.Cvorovi.size());
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = static_cast<int>(i);
    return c;
}

// The bounds the checks use: every case (the scans), the eight actions (the rafter pair's
// bearings), the purlin model's two cases (its bearings and posts).
constexpr int kGranice[] = {TFaktoriUnosa::kSviSlucajevi, BrojDjelovanja - 1, 1};

// Forces of every entry at every point of the table, against KombSileUTocki one by one: the
// points in order, then alternately from either end, so that the forces of an element are
// both reused for its next point and computed anew for an element met again.
void OcekujSileModela(const fem::TFModel& m, const std::vector<std::span<const double>>& f,
                      int maxSlucaj, const std::string& gdje) {
    const TSileSlucajeva sile(m, SveTocke(m));
    const TFaktoriUnosa faktori(m, f, maxSlucaj);
    const std::size_t n = sile.Tocke().size();
    std::vector<std::size_t> redoslijed;
    for (std::size_t i = 0; i < n; ++i) redoslijed.push_back(i);
    for (std::size_t i = 0; i < n; ++i) redoslijed.push_back(i % 2 ? n - 1 - i / 2 : i / 2);
    TSileUnosa u;
    int razlike = 0;
    for (const std::size_t i : redoslijed) {
        sile.Komb(faktori, i, u);
        const TTockaElementa& t = sile.Tocke()[i];
        for (std::size_t j = 0; j < f.size(); ++j) {
            const int max = maxSlucaj == TFaktoriUnosa::kSviSlucajevi
                                ? static_cast<int>(f[j].size()) - 1
                                : maxSlucaj;
            const fem::TUnutarnjeSile r = m.KombSileUTocki(f[j], max, t.e, t.t);
            const bool isti =
                IstiBitovi(u.N[j], r.N) && IstiBitovi(u.V[j], r.V) && IstiBitovi(u.M[j], r.M);
            if (!isti && ++razlike <= 3)
                ADD_FAILURE() << gdje << ", element " << t.e << ", t " << t.t << ", entry " << j
                              << ": " << u.M[j] << " instead of " << r.M;
        }
    }
    // The points of an element together, from every point on and as many as 1 to 5 fit: the
    // same bits, never a point of the next element.
    std::array<TSileUnosa, 5> vise;
    for (std::size_t mjesta = 1; mjesta <= vise.size(); ++mjesta)
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t k =
                sile.KombElementa(faktori, i, std::span<TSileUnosa>(vise.data(), mjesta));
            ASSERT_GE(k, 1u);
            ASSERT_LE(k, std::min(mjesta, TSileSlucajeva::kNajviseTocaka));
            for (std::size_t p = 0; p < k; ++p) {
                ASSERT_LT(i + p, n);
                const TTockaElementa& t = sile.Tocke()[i + p];
                EXPECT_EQ(t.e, sile.Tocke()[i].e);
                for (std::size_t j = 0; j < f.size(); ++j) {
                    const int max = maxSlucaj == TFaktoriUnosa::kSviSlucajevi
                                        ? static_cast<int>(f[j].size()) - 1
                                        : maxSlucaj;
                    const fem::TUnutarnjeSile r = m.KombSileUTocki(f[j], max, t.e, t.t);
                    if (!(IstiBitovi(vise[p].N[j], r.N) && IstiBitovi(vise[p].V[j], r.V) &&
                          IstiBitovi(vise[p].M[j], r.M)) &&
                        ++razlike <= 3)
                        ADD_FAILURE() << gdje << ", together from point " << i << ", point " << p
                                      << ", entry " << j;
                }
            }
            if (i + k < n) {  // stopped where out is full or the element ends
                EXPECT_TRUE(k == std::min(mjesta, TSileSlucajeva::kNajviseTocaka) ||
                            sile.Tocke()[i + k].e != sile.Tocke()[i].e);
            }
        }
    EXPECT_EQ(razlike, 0) << gdje;
}

// Displacements or reactions of every entry at every freedom, against KombPomak or
// KombReakcija one by one: through the table of the freedoms' cases and its sums, and through
// the table of the nodes' cases (every freedom of each node, a case's row one value wider than
// it, the value between left as it was) summed over the nonzero factors alone.
void OcekujCvorneModela(const fem::TFModel& m, TCvornaVelicina velicina,
                        const std::vector<std::span<const double>>& f, int maxSlucaj,
                        const std::string& gdje) {
    const std::vector<int> cvorovi = SviCvorovi(m);
    const std::vector<TSloboda> slobode = SlobodeCvorova(cvorovi);
    const TCvorneVrijednosti tablica(m, velicina, slobode);
    const TFaktoriUnosa faktori(m, f, maxSlucaj);
    const TNenultiFaktori nenulti(m, f, maxSlucaj);
    const std::size_t n = cvorovi.size(), red = 3 * n + 1;
    constexpr double kNetaknuto = -7.25;
    std::vector<double> slucajevi(static_cast<std::size_t>(std::max(m.BrSlucajeva, 0)) * red,
                                  kNetaknuto);
    VrijednostiCvorova(m, velicina, cvorovi, 3, red, slucajevi);
    for (std::size_t s = 0; s * red < slucajevi.size(); ++s)
        EXPECT_EQ(slucajevi[s * red + 3 * n], kNetaknuto) << gdje << ", case " << s;
    int razlike = 0;
    for (std::size_t i = 0; i < slobode.size(); ++i) {
        const std::vector<double> v = tablica.Komb(faktori, i);
        const TSloboda& sl = slobode[i];
        for (std::size_t j = 0; j < f.size(); ++j) {
            const int max = maxSlucaj == TFaktoriUnosa::kSviSlucajevi
                                ? static_cast<int>(f[j].size()) - 1
                                : maxSlucaj;
            const double r = velicina == TCvornaVelicina::Pomak
                                 ? m.KombPomak(f[j], max, sl.Cvor, sl.d)
                                 : m.KombReakcija(f[j], max, sl.Cvor, sl.d);
            double z = 0.0;
            for (const auto& [s, fs] : nenulti.Unos(j))
                z += fs * slucajevi[s * red + static_cast<std::size_t>(sl.d) * n + i / 3];
            if ((!IstiBitovi(v[j], r) || !IstiBitovi(z, r)) && ++razlike <= 3)
                ADD_FAILURE() << gdje << ", node " << sl.Cvor << ", freedom " << sl.d << ", entry "
                              << j << ": " << v[j] << " and " << z << " instead of " << r;
        }
    }
    EXPECT_EQ(razlike, 0) << gdje;
}

// The strength scan as it stood before the tables, with the same governing rule: every point,
// every entry, the entry's forces from the model's own combination and every utilisation
// divided out in full.
TClanRez ReferentnoSkeniranje(const TPodlogaProvjere& p, const fem::TFModel& m,
                              const TModelKombArr& entries, TVrstaClana kind,
                              const TPresjek& section, double lef) {
    TClanRez r;
    r.Eta = r.EtaV = -1;
    const TPresjekClana s = PresjekClana(section.b, section.h, 1, false);
    if (!(s.A > 0)) return r;
    const standards::TIzvijanje izv = standards::Izvijanje(lef, s.i, p.Mat);
    for (const fem::TFMember& clan : m.Clanovi) {
        if (clan.Vrsta != Oznaka(kind)) continue;
        for (int e = clan.PrviElement; e < clan.PrviElement + clan.BrElemenata; ++e) {
            for (const double t : {0.0, 0.5, 1.0}) {
                for (const TModelKomb& en : entries) {
                    if (en.Komb < 0 || en.Komb >= static_cast<int>(p.Komb.GSN.size())) continue;
                    const TCvrstoce f =
                        Cvrstoce(p.Mat, p.SC, p.Komb.GSN[en.Komb].Trajanje, section.b, section.h);
                    const fem::TUnutarnjeSile sile =
                        m.KombSileUTocki(en.Fakt, static_cast<int>(en.Fakt.size()) - 1, e, t);
                    const double sigmaM = std::abs(sile.M) / s.W / 1000.0;
                    const double sigma0 = std::abs(sile.N) / s.A / 1000.0;
                    double eta;
                    if (sile.N >= 0)
                        eta = sigma0 / f.ft0d + sigmaM / f.fmd;
                    else if (izv.LambdaRel <= 0.3)
                        eta = (sigma0 / f.fc0d) * (sigma0 / f.fc0d) + sigmaM / f.fmd;
                    else
                        eta = sigma0 / (izv.Kc * f.fc0d) + sigmaM / f.fmd;
                    const double etaV = 1.5 * std::abs(sile.V) / (0.67 * s.A) / 1000.0 / f.fvd;
                    if (Premasuje(eta, r.Eta)) {
                        r.Eta = eta;
                        r.Komb = en.Komb;
                        r.Variant = en.Variant;
                        r.N = sile.N;
                        r.V = sile.V;
                        r.M = sile.M;
                        r.Elem = e;
                        r.Pos = t;
                    }
                    if (Premasuje(etaV, r.EtaV)) {
                        r.EtaV = etaV;
                        r.KombV = en.Komb;
                        r.VariantV = en.Variant;
                        r.VShear = sile.V;
                    }
                }
            }
        }
    }
    return r;
}

void OcekujIstoSkeniranje(const TPodlogaProvjere& p, const fem::TFModel& m,
                          const TModelKombArr& entries, TVrstaClana kind, const TPresjek& section,
                          double lef, const std::string& gdje) {
    const TClanRez ref = ReferentnoSkeniranje(p, m, entries, kind, section, lef);
    const TClanRez r = ScanStrength(p, m, entries, kind, section, 1, lef, false, "");
    SCOPED_TRACE(gdje);
    EXPECT_TRUE(IstiBitovi(r.Eta, ref.Eta)) << r.Eta << " instead of " << ref.Eta;
    EXPECT_TRUE(IstiBitovi(r.EtaV, ref.EtaV)) << r.EtaV << " instead of " << ref.EtaV;
    EXPECT_EQ(r.Komb, ref.Komb);
    EXPECT_EQ(r.Variant, ref.Variant);
    EXPECT_EQ(r.KombV, ref.KombV);
    EXPECT_EQ(r.VariantV, ref.VariantV);
    EXPECT_EQ(r.Elem, ref.Elem);
    EXPECT_EQ(r.Pos, ref.Pos);
    EXPECT_TRUE(IstiBitovi(r.N, ref.N) && IstiBitovi(r.V, ref.V) && IstiBitovi(r.M, ref.M));
    EXPECT_TRUE(IstiBitovi(r.VShear, ref.VShear));
}

constexpr TVrstaKrovista kKrovovi[] = {TVrstaKrovista::Stolica, TVrstaKrovista::Rozenicko,
                                       TVrstaKrovista::Pajantno};

constexpr TVrstaClana kVrste[] = {TVrstaClana::Rog,  TVrstaClana::Klijesta, TVrstaClana::Podroznica,
                                  TVrstaClana::Stup, TVrstaClana::Ruka,     TVrstaClana::Pajanta};

class LoadCaseTables : public MemberCheckTest {};

TEST_F(LoadCaseTables, ForcesOfTheExampleRoofsAreTheModelsCombinationsBitForBit) {
    for (const TVrstaKrovista tip : kKrovovi) {
        TFiduProracun run;
        ASSERT_TRUE(run.Run(DefaultRoof(tip))) << run.Greska();
        for (const TModelUnosi& mu : ModeliRuna(run))
            for (const int max : kGranice)
                OcekujSileModela(
                    *mu.Model, FaktoriGSN(mu.GSN), max,
                    NazivVrsteKrovista(tip) + ", " + mu.Naziv + ", bound " + std::to_string(max));
    }
}

TEST_F(LoadCaseTables, DisplacementsAndReactionsOfTheExampleRoofsAreTheModelsCombinations) {
    for (const TVrstaKrovista tip : kKrovovi) {
        TFiduProracun run;
        ASSERT_TRUE(run.Run(DefaultRoof(tip))) << run.Greska();
        for (const TModelUnosi& mu : ModeliRuna(run)) {
            const std::string gdje = NazivVrsteKrovista(tip) + ", " + mu.Naziv;
            OcekujCvorneModela(*mu.Model, TCvornaVelicina::Pomak, Vektori(mu.GSU),
                               TFaktoriUnosa::kSviSlucajevi, gdje + ", displacements");
            for (const int max : kGranice)
                OcekujCvorneModela(*mu.Model, TCvornaVelicina::Reakcija, FaktoriGSN(mu.GSN), max,
                                   gdje + ", reactions, bound " + std::to_string(max));
        }
    }
}

TEST_F(LoadCaseTables, StrengthScanOfTheExampleRoofsIsTheDirectScan) {
    // Every member kind of every model, with its own section, stocky and slender, so that both
    // compression formulas and the passed-over entries are exercised.
    for (const TVrstaKrovista tip : kKrovovi) {
        TFiduProracun run;
        ASSERT_TRUE(run.Run(DefaultRoof(tip))) << run.Greska();
        for (const TModelUnosi& mu : ModeliRuna(run))
            for (const TVrstaClana kind : kVrste) {
                const auto& cl = mu.Model->Clanovi;
                const auto clan = std::find_if(cl.begin(), cl.end(), [&](const fem::TFMember& c) {
                    return c.Vrsta == Oznaka(kind);
                });
                if (clan == cl.end()) continue;
                for (const double lef : {0.3, 4.0})
                    OcekujIstoSkeniranje(p, *mu.Model, mu.GSN, kind,
                                         Presjek(clan->Sirina, clan->Visina), lef,
                                         NazivVrsteKrovista(tip) + ", " + mu.Naziv + ", " +
                                             clan->Naziv + ", l_ef " + std::to_string(lef));
            }
    }
}

TEST_F(LoadCaseTables, StrengthScanOfOddSectionsAndEntriesIsTheDirectScan) {
    // A section with negative sides (A > 0 but W < 0), a tiny one, entries outside the
    // combination list, empty and over-long factor vectors, a factor of -0.
    const fem::TFModel m = ProstaGreda(4, 3, TVrstaClana::Rog, Presjek(0.10, 0.20), 2, -30);
    const TModelKombArr entries = {Unos({1, 1}, 0),
                                   Unos({}, 1),
                                   Unos({1, 1}, 99),
                                   Unos({-0.0, 1}, 2),
                                   Unos({0.5, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4),
                                   Unos({1.35, 1}, -1),
                                   Unos({1.5, 0.9}, 3)};
    const struct {
        TPresjek section;
        double lef;
    } cases[] = {
        {Presjek(0.10, 0.20), 4.0}, {Presjek(0.10, 0.20), 0.2}, {Presjek(-0.10, -0.20), 4.0},
        {Presjek(1e-9, 1e-9), 1.0}, {Presjek(0.10, 0.20), 1e6},
    };
    for (const auto& k : cases)
        OcekujIstoSkeniranje(
            p, m, entries, TVrstaClana::Rog, k.section, k.lef,
            "b " + std::to_string(k.section.b) + ", l_ef " + std::to_string(k.lef));
}

TEST_F(LoadCaseTables, NegativeBendingTermsAreJudgedInFull) {
    // Uniform bending of 5 kNm from opposite end moments, and a section with negative sides:
    // A > 0 but W < 0, so every η is negative. The second entry's factor is slightly smaller,
    // so its η lies just above the first's at every point: by 1e-8 relative it governs (a bound
    // scaled up by a relative margin would fall below the first's η and pass it over); by
    // 1e-13, rounding noise, the first stays governing.
    fem::TFModel m(8);
    const int a = m.Cvor(0, 0), b = m.Cvor(4, 0);
    m.DodajClan(a, b, "Greda", Oznaka(TVrstaClana::Rog), 3, false, false, 0.1, 0.2, kE);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, false, true, false);
    m.SileCvorova.push_back({a, 0, 0, 0, 5});
    m.SileCvorova.push_back({b, 0, 0, 0, -5});
    ASSERT_TRUE(m.Rijesi()) << m.Poruka;
    for (const auto& [razlika, governing] : {std::pair{1e-8, 1}, std::pair{1e-13, 0}}) {
        const TModelKombArr entries = {Unos({1.0}, 0, 0), Unos({1.0 - razlika}, 0, 1)};
        const TClanRez r =
            ScanStrength(p, m, entries, TVrstaClana::Rog, Presjek(-0.10, -0.20), 1, 1.0, false, "");
        EXPECT_EQ(r.Variant, governing) << razlika;
        EXPECT_LT(r.Eta, 0.0);
        OcekujIstoSkeniranje(p, m, entries, TVrstaClana::Rog, Presjek(-0.10, -0.20), 1.0,
                             "negative modulus");
    }
}

TEST_F(LoadCaseTables, BoundsAndOddFactorVectorsMatchTheModel) {
    // Eight load cases: factor vectors shorter and longer than that, empty, with zeros and -0,
    // under every bound a combination may carry, -1 and 0 among them.
    const fem::TFModel m = ProstaGreda(4, 3, TVrstaClana::Rog, Presjek(0.10, 0.20), 2, 10);
    const std::vector<std::vector<double>> vektori = {
        {}, {1}, {0, 1}, {-0.0, 2.5}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 3}};
    std::vector<std::span<const double>> f(vektori.begin(), vektori.end());
    for (const int max : {-1, 0, 1, 7, 8, TFaktoriUnosa::kSviSlucajevi}) {
        OcekujSileModela(m, f, max, "bound " + std::to_string(max));
        OcekujCvorneModela(m, TCvornaVelicina::Pomak, f, max, "bound " + std::to_string(max));
        OcekujCvorneModela(m, TCvornaVelicina::Reakcija, f, max, "bound " + std::to_string(max));
    }
}

TEST_F(LoadCaseTables, UnsolvedModelGivesZerosAsTheModelDoes) {
    fem::TFModel m(8);
    const int a = m.Cvor(0, 0), b = m.Cvor(3, 0);
    m.DodajClan(a, b, "Greda", Oznaka(TVrstaClana::Rog), 2, false, false, 0.1, 0.2, kE);
    m.OptGlobalno(0, 0, 0, -2);
    ASSERT_FALSE(m.Rijeseno);
    const std::vector<double> jedan = {1.35, 1.5};
    const std::vector<std::span<const double>> f = {jedan};
    OcekujSileModela(m, f, TFaktoriUnosa::kSviSlucajevi, "unsolved");
    OcekujCvorneModela(m, TCvornaVelicina::Pomak, f, 1, "unsolved");
    const TSileSlucajeva sile(m, SveTocke(m));
    TSileUnosa u;
    sile.Komb(TFaktoriUnosa(m, f, 1), 0, u);
    EXPECT_EQ(u.M[0], 0.0);
}

}  // namespace
}  // namespace fidu::core::test
