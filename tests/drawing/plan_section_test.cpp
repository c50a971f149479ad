// Tests of the roof plan and cross-section figures on the recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/input.h"
#include "drawing/figures.h"
#include "drawing/recording_canvas.h"

namespace fidu::drawing {
namespace {

constexpr TBoja Drvo{220, 180, 128};
constexpr TBoja SvijetloDrvo{245, 222, 181};
constexpr TBoja BojaKlijesta{240, 216, 200};
constexpr TBoja Beton{216, 216, 216};

// The picture size 1600 x 1000: FontH = min(1600, 1500) / 70 = 21, PenW = 1600 / 700 = 2.
const TPravokutnik kSlika{0, 0, 1600, 1000};
constexpr int kFontH = 21;

using Crtez = void (*)(TCanvas&, const TPravokutnik&, const core::TFiduProracun&);

// Draws a figure the way the dispatcher prepares it.
TRecordingCanvas Nacrtaj(Crtez crtez, const core::TFiduProracun& calc) {
    TRecordingCanvas c;
    c.FontH = kFontH;
    c.PenW = 2;
    c.FillRect(kSlika, Bijela);
    c.SetFont(kFontH, false, Crna);
    crtez(c, kSlika, calc);
    return c;
}

std::vector<TZapis> Odaberi(const TRecordingCanvas& c,
                            const std::function<bool(const TZapis&)>& f) {
    std::vector<TZapis> out;
    std::copy_if(c.Zapisi.begin(), c.Zapisi.end(), std::back_inserter(out), f);
    return out;
}

std::vector<TZapis> Pravokutnici(const TRecordingCanvas& c, TBoja kist) {
    return Odaberi(c, [&](const TZapis& z) {
        return z.Op == TZapis::Pravokutnik && z.Kist == kist && z.StilKista_ == StilKista::Pun;
    });
}

const TZapis* Natpis(const TRecordingCanvas& c, const std::string& tekst) {
    for (const auto& z : c.Zapisi)
        if (z.Op == TZapis::Natpis && z.Tekst == tekst) return &z;
    return nullptr;
}

// Where a text was drawn; (-1, -1) when it was not.
TTockaPx Polozaj(const TRecordingCanvas& c, const std::string& tekst) {
    const TZapis* z = Natpis(c, tekst);
    return z ? z->Tocke[0] : TTockaPx{-1, -1};
}

bool ImaNatpisKojiPocinje(const TRecordingCanvas& c, const std::string& pocetak) {
    for (const auto& t : c.Tekstovi())
        if (t.rfind(pocetak, 0) == 0) return true;
    return false;
}

// Roof variants of the default house.
using enum core::TVrstaKrovista;

core::TFiduUlaz Ulaz(core::TVrstaKrovista tip, int brojPod = 2, double klijRel = 0) {
    core::TFiduUlaz u;
    core::ZadaniUlaz(u);
    u.Tip = tip;
    u.BrojPod = brojPod;
    u.KlijRel = klijRel;
    return u;
}

class PlanSection : public ::testing::Test {
  protected:
    core::TFiduProracun calc;
    void Izracunaj(const core::TFiduUlaz& u) { ASSERT_TRUE(calc.Run(u)) << calc.Greska(); }
};

// ---- the default roof: two purlins, L = 12.0, sL = sR = 0.45 + 0.30 / 2 = 0.60 (the eaves are
// dimensioned from the wall-plate axis), zF = zR = 0.30, Lr = 13.2, N = 18, e = 13.2 / 17.
//
// Plan view: x from -1.8 to 14.2 (16.0 m), y from -1.4 to 13.6 (15.0 m), fitted below five
// character heights kept for the title and the dimension rows above the roof: margin 42, room
// 1516 x 811; Scale = min(94.75, 54.0667) = 54.0667; OX = round((1516 - 865.07) / 2) + 42 = 367;
// OY = 1000 - 42 - 0 = 958.
//   SX(-0.6) = 367 + round(1.2 * 54.0667 = 64.88) = 432;  SX(12.6) = 367 + round(778.56) = 1146
//   SY(13.2) = 958 - round(14.6 * 54.0667 = 789.37) = 169; SY(0) = 958 - round(75.69) = 882
//   SX(0) = 367 + round(97.32) = 464;  SX(12) = 367 + round(746.12) = 1113
//   SX(6) = 367 + round(421.72) = 789

TEST_F(PlanSection, PlanOfDefaultRoofFitsItsWindowBelowTheTitle) {
    Izracunaj(Ulaz(Stolica));
    auto c = Nacrtaj(PaintPlan, calc);

    // the roof outline is the first rectangle: black, PenW wide, not filled
    auto obris = Odaberi(c, [](const TZapis& z) { return z.Op == TZapis::Pravokutnik; }).front();
    EXPECT_EQ(obris.Tocke, (std::vector<TTockaPx>{{432, 169}, {1146, 882}}));
    EXPECT_EQ(obris.Olovka, Crna);
    EXPECT_EQ(obris.SirinaOlovke, 2);
    EXPECT_EQ(obris.StilKista_, StilKista::Prazan);

    // ridge axis: red dash-dot from SY(-0.3) = 958 - round(59.47) = 899 to
    // SY(13.5) = 958 - round(14.9 * 54.0667 = 805.59) = 152
    auto os =
        Odaberi(c, [](const TZapis& z) { return z.Op == TZapis::Linija && z.Olovka == Crvena; });
    ASSERT_EQ(os.size(), 1u);
    EXPECT_EQ(os[0].Tocke, (std::vector<TTockaPx>{{789, 899}, {789, 152}}));
    EXPECT_EQ(os[0].Stil, StilOlovke::CrtaTocka);

    // the span dimension "1200" (50 px wide) centred above the line at SY(13.2) - 2 * 21 = 127:
    // x = (464 + 1113) / 2 - 25 = 763, y = 127 - 21 - 2 = 104, below the title
    const TZapis* raspon = Natpis(c, "1200");
    ASSERT_NE(raspon, nullptr);
    EXPECT_EQ(raspon->Tocke[0], (TTockaPx{763, 104}));

    // the rafter count at (left + 21, bottom - 42); the bold title at (21, 10)
    const TZapis* broj = Natpis(c, "Broj rogova: N = 2\u00D718,  e = 78 cm");
    ASSERT_NE(broj, nullptr);
    EXPECT_EQ(broj->Tocke[0], (TTockaPx{21, 958}));
    const TZapis& naslov = c.Zapisi.back();
    EXPECT_EQ(naslov.Tekst, "TLOCRTNA DISPOZICIJA KROVIŠTA");
    EXPECT_TRUE(naslov.Bold);
    EXPECT_EQ(naslov.Tocke[0], (TTockaPx{21, 10}));
}

TEST_F(PlanSection, PlanOfDefaultRoofHasAllDimensionsInOrder) {
    Izracunaj(Ulaz(Stolica));
    // Posts on the rafters 4, 8 and 12 (s = 3.1059, 6.2118, 9.3176) between the gable axes at
    // 0.45 and 12.75: spans 2.656, 3.106, 3.106, 3.432.
    ASSERT_EQ(calc.Geometrija().Stupovi.size(), 3u);
    EXPECT_NEAR(calc.Geometrija().Stupovi[0], 4 * 13.2 / 17, 1e-9);
    auto c = Nacrtaj(PaintPlan, calc);

    const std::vector<std::string> ocekivano{"60",
                                             "1200",
                                             "60",  // eaves and span above the roof
                                             "380",
                                             "220",
                                             "220",
                                             "380",  // a, L/2 - a, L/2 - a, a
                                             "30",
                                             "VD=1260",
                                             "30",  // gable overhangs and house length on the left
                                             "V\u0160=1230",  // house width L + dz below
                                             "266",
                                             "311",
                                             "311",
                                             "343",  // purlin spans on the right
                                             "sljeme",
                                             "Broj rogova: N = 2\u00D718,  e = 78 cm",
                                             "TLOCRTNA DISPOZICIJA KROVIŠTA"};
    EXPECT_EQ(c.Tekstovi(), ocekivano);
}

TEST_F(PlanSection, PlanOfDefaultRoofDrawsEveryMember) {
    Izracunaj(Ulaz(Stolica));
    auto c = Nacrtaj(PaintPlan, calc);
    const int lijevo = 432, desno = 1146 + 1;  // roof edges, FillRectW adds the far pixel

    // 18 rafters across the whole roof; the first is held inside the roof: y 0 .. 0.1, so
    // bottom SY(0) + 1 = 883 and top SY(0.1) = 958 - round(1.5 * 54.0667 = 81.1) = 877
    auto svijetlo = Pravokutnici(c, SvijetloDrvo);
    std::vector<TZapis> rogovi;
    for (const auto& z : svijetlo)
        if (z.Tocke[0].X == lijevo && z.Tocke[1].X == desno) rogovi.push_back(z);
    ASSERT_EQ(static_cast<int>(rogovi.size()), calc.Geometrija().BrRogova);
    EXPECT_EQ(rogovi.size(), 18u);
    EXPECT_EQ(rogovi.front().Tocke, (std::vector<TTockaPx>{{lijevo, 877}, {desno, 883}}));
    // the two purlins are the other light rectangles, at x = 3.8 and 8.2
    EXPECT_EQ(svijetlo.size() - rogovi.size(), 2u);

    // wall plates only: no ridge beam on a purlin roof
    EXPECT_EQ(Pravokutnici(c, Drvo).size(), 2u);
    // three posts under each of the two purlins, in grey
    EXPECT_EQ(Pravokutnici(c, Siva).size(), 6u);
    // two ties beside each of the three posts, outlined in maroon
    auto klijesta = Pravokutnici(c, BojaKlijesta);
    EXPECT_EQ(klijesta.size(), 6u);
    for (const auto& z : klijesta) EXPECT_EQ(z.Olovka, TamnoCrvena);
}

TEST_F(PlanSection, PlanOfSinglePurlinRoofHasNoTiesNorSecondDimensionRow) {
    Izracunaj(Ulaz(Stolica, 1));
    auto c = Nacrtaj(PaintPlan, calc);
    // one purlin on the ridge line besides the 18 rafters, three posts under it
    EXPECT_EQ(Pravokutnici(c, SvijetloDrvo).size(), 18u + 1u);
    EXPECT_EQ(Pravokutnici(c, Siva).size(), 3u);
    EXPECT_TRUE(Pravokutnici(c, BojaKlijesta).empty());
    EXPECT_EQ(Pravokutnici(c, Drvo).size(), 2u);
    const std::vector<std::string> ocekivano{"60",
                                             "1200",
                                             "60",
                                             "30",
                                             "VD=1260",
                                             "30",
                                             "V\u0160=1230",
                                             "266",
                                             "311",
                                             "311",
                                             "343",
                                             "sljeme",
                                             "Broj rogova: N = 2\u00D718,  e = 78 cm",
                                             "TLOCRTNA DISPOZICIJA KROVIŠTA"};
    EXPECT_EQ(c.Tekstovi(), ocekivano);
}

// Couple and collar roofs: a tie or collar beside every rafter, on its rear side, except the
// last rafter, which has it on its front side; the ridge beam instead of purlins and posts.
struct TVeznaGreda {
    const char* Naziv;
    core::TVrstaKrovista Tip;
    double KlijRel;     // ties of a couple roof; a collar roof keeps the default PajRel 0.6
    double Sirina;      // m: Klij.b 0.08 for ties, Paj.b 0.12 for collars
    int Lijevo, Desno;  // pixel ends of a piece, SX((L - lt) / 2) and SX(L - (L - lt) / 2) + 1
};

// Names the case in test listings (the default prints the struct's bytes).
void PrintTo(const TVeznaGreda& p, std::ostream* os) {
    *os << p.Naziv;
}

class PlanCoupleRoof : public PlanSection, public ::testing::WithParamInterface<TVeznaGreda> {};

TEST_P(PlanCoupleRoof, EachRafterHasItsTieBesideIt) {
    const TVeznaGreda p = GetParam();
    Izracunaj(Ulaz(p.Tip, 2, p.KlijRel));
    auto c = Nacrtaj(PaintPlan, calc);

    std::vector<TZapis> rogovi;
    for (const auto& z : Pravokutnici(c, SvijetloDrvo))
        if (z.Tocke[0].X == 432) rogovi.push_back(z);
    auto vezne = Pravokutnici(c, BojaKlijesta);
    ASSERT_EQ(rogovi.size(), 18u);
    ASSERT_EQ(vezne.size(), 18u);
    for (std::size_t i = 0; i + 1 < vezne.size(); ++i)  // shares the rafter's rear (upper) edge
        EXPECT_EQ(vezne[i].Tocke[1].Y, rogovi[i].Tocke[0].Y + 1) << i;
    EXPECT_EQ(vezne.back().Tocke[0].Y, rogovi.back().Tocke[1].Y - 1);
    // the piece is as wide as its section: 0.08 m -> 4.9 px, 0.12 m -> 7.3 px
    const int h = vezne[5].Tocke[1].Y - 1 - vezne[5].Tocke[0].Y;
    EXPECT_NEAR(h, p.Sirina * 54.0667, 1.0);
    EXPECT_EQ(vezne[0].Tocke[0].X, p.Lijevo);
    EXPECT_EQ(vezne[0].Tocke[1].X, p.Desno);

    EXPECT_EQ(Pravokutnici(c, Drvo).size(), 3u);  // two wall plates and the ridge beam
    EXPECT_TRUE(Pravokutnici(c, Siva).empty());   // no posts
    const std::vector<std::string> ocekivano{"60",
                                             "1200",
                                             "60",
                                             "30",
                                             "VD=1260",
                                             "30",
                                             "V\u0160=1230",
                                             "sljeme",
                                             "Broj rogova: N = 2\u00D718,  e = 78 cm",
                                             "TLOCRTNA DISPOZICIJA KROVIŠTA"};
    EXPECT_EQ(c.Tekstovi(), ocekivano);
}

INSTANTIATE_TEST_SUITE_P(, PlanCoupleRoof,
                         // Ties at r = 0.3: xt = 1.8; collars at r = 0.6: xt = 3.6.
                         // lt = L - 2 (xt - (0.2 / cos 38°) / tan 38° = 0.324854) + 0.2, so
                         // 9.249708 and 5.649708; (L - lt) / 2 = 1.375146 and 3.175146:
                         // SX = 367 + round(3.175146 * 54.0667 = 171.7) = 539, and
                         // 367 + round(4.975146 * 54.0667 = 269.0) = 636; the right ends
                         // SX(10.624854) + 1 = 1040 and SX(8.824854) + 1 = 942.
                         ::testing::Values(TVeznaGreda{"klijesta", Rozenicko, 0.3, 0.08, 539, 1040},
                                           TVeznaGreda{"pajanta", Pajantno, 0, 0.12, 636, 942}),
                         [](const auto& info) { return std::string(info.param.Naziv); });

TEST_F(PlanSection, PlanOfCoupleRoofWithoutTiesShowsOnlyRaftersAndRidgeBeam) {
    Izracunaj(Ulaz(Rozenicko, 2, 0));
    auto c = Nacrtaj(PaintPlan, calc);
    EXPECT_TRUE(Pravokutnici(c, BojaKlijesta).empty());
    EXPECT_EQ(Pravokutnici(c, SvijetloDrvo).size(), 18u);
    EXPECT_EQ(Pravokutnici(c, Drvo).size(), 3u);
}

TEST_F(PlanSection, PlanLeavesOutGableOverhangsOfZero) {
    auto u = Ulaz(Rozenicko);
    u.ZabatP = 0;
    u.ZabatS = 0.005;
    Izracunaj(u);
    auto c = Nacrtaj(PaintPlan, calc);
    const auto t = c.Tekstovi();
    // only the house length remains on the left: 1200, 60 ... then VD directly
    const auto vd = std::find(t.begin(), t.end(), "VD=1260");
    ASSERT_NE(vd, t.end());
    EXPECT_EQ(*(vd - 1), "60");
    EXPECT_EQ(*(vd + 1), "V\u0160=1230");
}

// The rafter count line: Lr = 12.04 + 0.6 = 12.64 m at e 0.80 gives ceil(15.8) + 1 = 17 rafters
// at 12.64 / 16 = 0.79 m.
TEST_F(PlanSection, PlanRafterCountUsesTheActualSpacing) {
    auto u = Ulaz(Rozenicko);
    u.VD = 12.04;
    Izracunaj(u);
    auto c = Nacrtaj(PaintPlan, calc);
    EXPECT_NE(Natpis(c, "Broj rogova: N = 2\u00D717,  e = 79 cm"), nullptr);
    EXPECT_EQ(Pravokutnici(c, SvijetloDrvo).size(), 17u);
}

// ---- cross-section of the default roof.
// t = 0.20 / cos 38° = 0.253804; Hr = 0.64 + 6 * tan 38° (0.781286) = 5.327713.
// View: x from -1.6 to 14.2 (15.8 m), y from -0.9 to Hr + t + 0.6 = 6.181517 (7.081517 m);
// Scale = min(1516 / 15.8 = 95.9494, 916 / 7.0815 = 129.35) = 95.9494; OX = 0 + 42 = 42;
// OY = 958 - round((916 - 679.464) / 2 = 118.27) = 840.
//   SX(-0.15) = 42 + round(139.13) = 181;  SX(12.15) = 42 + round(1319.30) = 1361
//   SY(0) = 840 - round(86.35) = 754;      SY(-0.2) = 840 - round(67.16) = 773
//   SX(6) = 42 + round(729.21) = 771;      SX(-0.6) = 42 + 96 = 138

TEST_F(PlanSection, SectionOfDefaultRoofFitsItsWindow) {
    Izracunaj(Ulaz(Stolica));
    auto c = Nacrtaj(PaintSection, calc);

    // the slab: concrete, then the same rectangle hatched in grey
    auto ploca = Odaberi(c, [](const TZapis& z) {
        return z.Op == TZapis::Pravokutnik &&
               z.Tocke == std::vector<TTockaPx>{{181, 754}, {1361, 773}};
    });
    ASSERT_EQ(ploca.size(), 2u);
    EXPECT_EQ(ploca[0].Kist, Beton);
    EXPECT_EQ(ploca[0].StilKista_, StilKista::Pun);
    EXPECT_EQ(ploca[1].Kist, Siva);
    EXPECT_EQ(ploca[1].StilKista_, StilKista::KosaSrafura);

    // ridge axis from SY(-0.3) = 840 - round(57.57) = 782 to
    // SY(Hr + t + 0.3) = 840 - round(6.781517 * 95.9494 = 650.68) = 189
    auto os =
        Odaberi(c, [](const TZapis& z) { return z.Op == TZapis::Linija && z.Olovka == Crvena; });
    ASSERT_EQ(os.size(), 1u);
    EXPECT_EQ(os[0].Tocke, (std::vector<TTockaPx>{{771, 782}, {771, 189}}));

    // Left rafter: the seat line falls over the eaves to y(-0.6) = 0.64 - 0.6 * 0.781286 =
    // 0.171228 and rises to Hr at the ridge; the top is t higher.
    //   SY(0.171228) = 840 - round(102.78) = 737;  SY(Hr) = 840 - round(597.54) = 242
    //   SY(Hr + t) = 840 - round(621.90) = 218;     SY(0.425032) = 840 - round(127.14) = 713
    auto rogovi = Odaberi(c, [](const TZapis& z) { return z.Op == TZapis::Poligon; });
    ASSERT_EQ(rogovi.size(), 2u);
    EXPECT_EQ(rogovi[0].Kist, SvijetloDrvo);
    EXPECT_EQ(rogovi[0].Tocke,
              (std::vector<TTockaPx>{{138, 737}, {771, 242}, {771, 218}, {138, 713}}));
    // the right one mirrors it: SX(12.6) = 42 + round(14.2 * 95.9494 = 1362.48) = 1404
    EXPECT_EQ(rogovi[1].Tocke,
              (std::vector<TTockaPx>{{771, 242}, {1404, 737}, {1404, 713}, {771, 218}}));
}

TEST_F(PlanSection, SectionOfDefaultRoofHasDimensionsAndLabels) {
    Izracunaj(Ulaz(Stolica));
    auto c = Nacrtaj(PaintSection, calc);
    // below: 60 | a 380 | L - 2a 440 | 380 | 60; right: Hn 50, wall plate 14, rise
    // 6 * tan 38° = 4.6877 -> 469; post: 3.6089 - 0.24 - 0.18 = 3.1889 -> 319
    const std::vector<std::string> ocekivano{"60",
                                             "380",
                                             "440",
                                             "380",
                                             "60",
                                             "50",
                                             "14",
                                             "469",
                                             "hs=319",
                                             "\u03B1 = 38,0\u00B0",
                                             "rog 10/20",
                                             "nazidnica 16/14",
                                             "podrožnica 18/24",
                                             "stup 18/18",
                                             "kliješta 2\u00D78/16",
                                             "kladica 18/18",
                                             "AB ploča",
                                             "POPREČNI PRESJEK KROVIŠTA"};
    EXPECT_EQ(c.Tekstovi(), ocekivano);

    // "rog 10/20" at (SX(-0.6), SY(H0 + t) - 63): SY(0.893804) = 840 - round(172.11) = 668
    EXPECT_EQ(Polozaj(c, "rog 10/20"), (TTockaPx{138, 605}));
    // "AB ploča" asked for at (SX(3) = 42 + round(441.37) = 483, SY(-0.1) - 10 = 753), on the
    // hatched slab (SY(0) = 754 to SY(-0.2) = 840 - round(67.16) = 773): the placer moves it one
    // row (21 + 3) down, below the hatching
    EXPECT_EQ(Polozaj(c, "AB ploča"), (TTockaPx{483, 777}));
    // the tie label at (SX(6) + 4, SY(yt) + 10), yt = 3.6089 - 0.24 - 0.08 = 3.288855:
    // SY(yt) = 840 - round(4.188855 * 95.9494 = 401.92) = 438
    EXPECT_EQ(Polozaj(c, "kliješta 2\u00D78/16"), (TTockaPx{775, 448}));
}

TEST_F(PlanSection, SectionOfDefaultRoofDrawsBothPurlinAssemblies) {
    Izracunaj(Ulaz(Stolica));
    auto c = Nacrtaj(PaintSection, calc);
    // timber: two wall plates, two sills, two purlins; light timber: the two posts
    EXPECT_EQ(Pravokutnici(c, Drvo).size(), 6u);
    EXPECT_EQ(Pravokutnici(c, SvijetloDrvo).size(), 2u);
    // slab, two wall heads, two knee walls (Hn = 0.5)
    EXPECT_EQ(Pravokutnici(c, Beton).size(), 5u);
    // the tie is centred on yt: from yt - 0.08 to yt + 0.08, i.e. 0.16 * 95.95 = 15.4 px
    auto klijesta = Pravokutnici(c, BojaKlijesta);
    ASSERT_EQ(klijesta.size(), 1u);
    EXPECT_EQ(klijesta[0].Tocke[0].Y,
              840 - 410);  // SY(3.368855): round(4.268855 * 95.9494 = 409.6)
    EXPECT_EQ(klijesta[0].Tocke[1].Y,
              840 - 394 + 1);  // SY(3.208855): round(4.108855 * 95.9494 = 394.2)
}

// Member labels of the other roof types: no purlin assembly on couple and collar roofs, the
// tie or collar label where there is one.
struct TPresjekSlucaj {
    const char* Naziv;
    core::TVrstaKrovista Tip;
    int BrojPod;
    double KlijRel;
    std::vector<std::string> Ima, Nema;
    std::size_t Drvo;  // timber rectangles in the section
};

// Names the case in test listings (the default prints the struct's bytes).
void PrintTo(const TPresjekSlucaj& p, std::ostream* os) {
    *os << p.Naziv;
}

class SectionRoofTypes : public PlanSection,
                         public ::testing::WithParamInterface<TPresjekSlucaj> {};

TEST_P(SectionRoofTypes, LabelsFollowTheMembers) {
    const auto& p = GetParam();
    Izracunaj(Ulaz(p.Tip, p.BrojPod, p.KlijRel));
    auto c = Nacrtaj(PaintSection, calc);
    for (const auto& t : p.Ima) EXPECT_TRUE(ImaNatpisKojiPocinje(c, t)) << t;
    for (const auto& t : p.Nema) EXPECT_FALSE(ImaNatpisKojiPocinje(c, t)) << t;
    EXPECT_EQ(Pravokutnici(c, Drvo).size(), p.Drvo);
}

const std::vector<std::string> kPodroznicki{"podrožnica", "stup", "kladica", "hs="};

INSTANTIATE_TEST_SUITE_P(
    , SectionRoofTypes,
    ::testing::Values(
        // ridge beam and two wall plates
        TPresjekSlucaj{"par_rogova",
                       Rozenicko,
                       2,
                       0,
                       {"rog 10/20", "1200"},
                       {"podrožnica", "stup", "kladica", "hs=", "kliješta", "pajanta"},
                       3},
        TPresjekSlucaj{"klijesta",
                       Rozenicko,
                       2,
                       0.3,
                       {"kliješta 2\u00D78/16", "1200"},
                       {"podrožnica", "stup", "kladica", "hs=", "pajanta"},
                       3},
        TPresjekSlucaj{"pajanta",
                       Pajantno,
                       2,
                       0,
                       {"pajanta 12/16"},
                       {"podrožnica", "stup", "kladica", "hs=", "kliješta"},
                       3},
        // wall plates, one sill and one purlin; the 1200 span is not split;
        // post: 5.327713 - 0.24 - 0.18 = 4.907713 -> 491
        TPresjekSlucaj{"jedna_podroznica",
                       Stolica,
                       1,
                       0,
                       {"podrožnica 18/24", "stup 18/18", "kladica 18/18", "hs=491", "1200"},
                       {"kliješta", "pajanta"},
                       4}),
    [](const auto& info) { return std::string(info.param.Naziv); });

TEST_F(PlanSection, SectionTieOfCoupleRoofLiesOnItsAxis) {
    // KlijRel 0.3: xt = 1.8, yt = 0.64 + 1.8 * 0.781286 = 2.046315; the tie from yt to yt + 0.16
    Izracunaj(Ulaz(Rozenicko, 2, 0.3));
    auto c = Nacrtaj(PaintSection, calc);
    auto klijesta = Pravokutnici(c, BojaKlijesta);
    ASSERT_EQ(klijesta.size(), 1u);
    // SY(2.206315) = 840 - round(3.106315 * 95.9494 = 298.05) = 542
    // SY(2.046315) = 840 - round(2.946315 * 95.9494 = 282.70) = 557
    EXPECT_EQ(klijesta[0].Tocke[0].Y, 542);
    EXPECT_EQ(klijesta[0].Tocke[1].Y, 557 + 1);
    // its label at (SX(6) + 4, SY(yt) + 10)
    EXPECT_EQ(Polozaj(c, "kliješta 2\u00D78/16"), (TTockaPx{775, 567}));
}

TEST_F(PlanSection, SectionWithoutKneeWallKeepsSlabWallHeadsAndZeroHeight) {
    auto u = Ulaz(Rozenicko);
    u.Hn = 0.01;
    Izracunaj(u);
    auto c = Nacrtaj(PaintSection, calc);
    EXPECT_EQ(Pravokutnici(c, Beton).size(), 3u);  // slab and the two wall heads
    EXPECT_NE(Natpis(c, "1"), nullptr);            // Hn = 0.01 m -> "1"
}

}  // namespace
}  // namespace fidu::drawing
