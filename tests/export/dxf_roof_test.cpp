// The roof sheet read back from its DXF bytes: members per layer, dimensions, labels, bill.
#include "export/dxf_roof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/calculation.h"
#include "export/font_measure.h"
#include "form/data_file.h"
#include "form/transfer.h"
#include "report/number_format.h"
#include "text/cp1250.h"
#include "text/file_io.h"

using namespace fidu;
using fidu::exporter::TDxf;

namespace {

struct TEntity {
    std::string Type, Layer;
    std::vector<std::pair<int, std::string>> Groups;
    std::vector<std::pair<double, double>> Vertices;  // of a POLYLINE

    const std::string* Find(int code) const {
        for (const auto& g : Groups)
            if (g.first == code) return &g.second;
        return nullptr;
    }
    double Real(int code) const {
        const std::string* v = Find(code);
        double x = std::nan("");
        if (v) std::from_chars(v->data(), v->data() + v->size(), x);
        return x;
    }
    std::string Text() const { return Find(1) ? *Find(1) : std::string(); }
    double MinX() const { return Extreme(true, false); }
    double MaxX() const { return Extreme(true, true); }
    double MinY() const { return Extreme(false, false); }
    double MaxY() const { return Extreme(false, true); }
    // A y by which plan and section are told apart.
    double RefY() const { return Vertices.empty() ? Real(20) : Vertices.front().second; }

  private:
    double Extreme(bool x, bool max) const {
        std::vector<double> v;
        for (const auto& p : Vertices) v.push_back(x ? p.first : p.second);
        if (Vertices.empty()) {
            v.push_back(Real(x ? 10 : 20));
            if (Find(x ? 11 : 21)) v.push_back(Real(x ? 11 : 21));
        }
        return max ? *std::max_element(v.begin(), v.end()) : *std::min_element(v.begin(), v.end());
    }
};

struct TSheet {
    std::vector<std::pair<int, std::string>> Groups;  // the whole file, text in UTF-8
    std::vector<TEntity> Entities;

    enum class Part { Plan, Section, Any };

    std::vector<const TEntity*> Select(const std::string& type, const std::string& layer,
                                       Part part = Part::Any) const {
        std::vector<const TEntity*> out;
        for (const TEntity& e : Entities) {
            if (e.Type != type || e.Layer != layer) continue;
            const bool inSection = e.RefY() > SectionFrom;
            if (part == Part::Plan && inSection) continue;
            if (part == Part::Section && !inSection) continue;
            out.push_back(&e);
        }
        return out;
    }
    std::size_t Count(const std::string& type, const std::string& layer,
                      Part part = Part::Any) const {
        return Select(type, layer, part).size();
    }
    // The text entities with exactly this text.
    std::vector<const TEntity*> Texts(const std::string& text) const {
        std::vector<const TEntity*> out;
        for (const TEntity& e : Entities)
            if (e.Type == "TEXT" && e.Text() == text) out.push_back(&e);
        return out;
    }
    // Dimension texts on "KOTE" centred at height y (horizontal dimensions), left to right.
    std::vector<std::string> DimRow(double y) const { return DimTexts(21, y, 11); }
    // Dimension texts on "KOTE" centred at x (vertical dimensions), bottom to top.
    std::vector<std::string> DimColumn(double x) const { return DimTexts(11, x, 21); }

    double SectionFrom = 0;  // cm; entities starting above this belong to the section

  private:
    std::vector<std::string> DimTexts(int at, double value, int along) const {
        std::vector<std::pair<double, std::string>> found;
        for (const auto* e : Select("TEXT", "KOTE"))
            if (std::fabs(e->Real(at) - value) < 0.01)
                found.emplace_back(e->Real(along), e->Text());
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (auto& f : found) out.push_back(f.second);
        return out;
    }
};

// Reads the groups of the file and the entities of its ENTITIES section. The section is drawn
// 4 m above the roof's rear edge at T cm: the plan reaches up to its title (T + 175, 25 high),
// the section down to its lowest dimension (T + 400 - 80 - 40 - 7.2).
TSheet Parse(const std::string& bytes, double roofLengthCm = 0) {
    TSheet s;
    s.SectionFrom = roofLengthCm + 235;
    const std::string text = text::Cp1250ToUtf8(bytes);
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) throw std::runtime_error("line without CR LF");
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    if (lines.size() % 2) throw std::runtime_error("odd number of lines");
    for (std::size_t i = 0; i < lines.size(); i += 2)
        s.Groups.emplace_back(std::stoi(lines[i]), lines[i + 1]);
    bool inEntities = false;
    for (std::size_t i = 0; i < s.Groups.size(); ++i) {
        const auto& [code, value] = s.Groups[i];
        if (code == 2 && value == "ENTITIES") {
            inEntities = true;
            continue;
        }
        if (!inEntities) continue;
        if (code == 0) {
            if (value == "ENDSEC") break;
            if (value == "VERTEX") {
                s.Entities.back().Vertices.emplace_back(std::nan(""), std::nan(""));
            } else if (value != "SEQEND") {
                s.Entities.push_back(TEntity{value, "", {}, {}});
            }
            continue;
        }
        TEntity& e = s.Entities.back();
        if (!e.Vertices.empty()) {
            if (code == 10) e.Vertices.back().first = std::stod(value);
            if (code == 20) e.Vertices.back().second = std::stod(value);
            continue;
        }
        if (code == 8 && e.Layer.empty()) e.Layer = value;
        e.Groups.emplace_back(code, value);
    }
    return s;
}

core::TFiduUlaz DefaultInput() {
    core::TFiduUlaz u;
    core::ZadaniUlaz(u);
    return u;
}

// A couple roof with ties at mid-height of the half span, no gable overhangs and no eaves.
core::TFiduUlaz CoupleRoofWithTies() {
    core::TFiduUlaz u = DefaultInput();
    u.Tip = core::TVrstaKrovista::Rozenicko;
    u.KlijRel = 0.5;
    u.ZabatP = u.ZabatS = 0;
    u.StrehaL = u.StrehaD = 0;
    return u;
}

void RunOrFail(core::TFiduProracun& c, const core::TFiduUlaz& u) {
    ASSERT_TRUE(c.Run(u)) << c.Greska();
}

std::vector<std::string> TextsOf(const std::vector<const TEntity*>& es) {
    std::vector<std::string> out;
    for (const auto* e : es) out.push_back(e->Text());
    return out;
}

}  // namespace

// Default roof: L = 12 m, eaves 0.45 + 0.15 = 0.60 m, gables 0.30 m, T = 13.2 m, 18 rafters at
// 13.2/17 m, two purlins at a = 3.80 m with three posts each, pitch 38°.
class DxfDefaultRoof : public ::testing::Test {
  protected:
    void SetUp() override {
        RunOrFail(c, DefaultInput());
        sheet = Parse(exporter::DxfDocument(c), 100 * c.Geometrija().DuljinaPodroznice);
    }
    core::TFiduProracun c;
    TSheet sheet;
};

TEST_F(DxfDefaultRoof, FileOpensWithTheHeaderAndEndsWithEof) {
    ASSERT_GE(sheet.Groups.size(), 4u);
    EXPECT_EQ(sheet.Groups[3], (std::pair<int, std::string>{1, "AC1009"}));
    EXPECT_EQ(sheet.Groups.back(), (std::pair<int, std::string>{0, "EOF"}));
    const std::string bytes = exporter::DxfDocument(c);
    EXPECT_EQ(bytes.substr(bytes.size() - 5), "EOF\r\n");
    // Š of KROVIŠTA as its code-page-1250 byte
    EXPECT_NE(bytes.find("KROVI\x8ATA M 1:100\r\n"), std::string::npos);
}

TEST_F(DxfDefaultRoof, EveryRealHasFourDecimalsWithAPoint) {
    const std::regex real(R"(-?[0-9]+\.[0-9]{4})");
    const std::regex integer(R"(-?[0-9]+)");
    int reals = 0;
    for (const auto& [code, value] : sheet.Groups) {
        if (code >= 10 && code <= 59) {
            ++reals;
            EXPECT_TRUE(std::regex_match(value, real)) << code << ": " << value;
        } else if (code == 62 || code == 66 || (code >= 70 && code <= 79)) {
            EXPECT_TRUE(std::regex_match(value, integer)) << code << ": " << value;
        }
    }
    EXPECT_GT(reals, 1000);
}

TEST_F(DxfDefaultRoof, MembersAreDrawnOnTheirLayersInPlanAndSection) {
    using P = TSheet::Part;
    struct Row {
        const char* type;
        const char* layer;
        std::size_t plan, section;
    };
    const std::vector<Row> rows{
        {"POLYLINE", "OBRIS", 1, 0},
        {"POLYLINE", "ZIDOVI", 2, 4},  // wall faces; wall heads and knee walls
        {"POLYLINE", "NAZIDNICE", 2, 2},
        {"POLYLINE", "ROGOVI", 18, 2},
        {"POLYLINE", "PODROZNICE", 2, 2},
        {"LINE", "PODROZNICE", 0, 2},
        {"POLYLINE", "STUPOVI", 6, 2},   // 2 purlins x 3 posts
        {"LINE", "STUPOVI", 12, 0},      // two diagonals each
        {"POLYLINE", "KLIJESTA", 6, 1},  // two ties at each of the 3 posts
        {"POLYLINE", "PAJANTA", 0, 0},
        {"POLYLINE", "KLADICE", 0, 2},
        {"POLYLINE", "PLOCA", 0, 1},
        {"LINE", "PLOCA", 0, 9},
        {"LINE", "SLJEME", 1, 1},
    };
    ASSERT_EQ(c.Geometrija().Stupovi.size(), 3u);
    for (const Row& r : rows) {
        EXPECT_EQ(sheet.Count(r.type, r.layer, P::Plan), r.plan) << r.type << " " << r.layer;
        EXPECT_EQ(sheet.Count(r.type, r.layer, P::Section), r.section) << r.type << " " << r.layer;
    }
}

TEST_F(DxfDefaultRoof, RaftersRunEaveToEaveAndTheOuterOnesLieFlushWithTheRoofEdges) {
    auto rafters = sheet.Select("POLYLINE", "ROGOVI", TSheet::Part::Plan);
    ASSERT_EQ(rafters.size(), 18u);
    std::sort(rafters.begin(), rafters.end(),
              [](const TEntity* a, const TEntity* b) { return a->MinY() < b->MinY(); });
    for (std::size_t i = 0; i < rafters.size(); ++i) {
        // axis i * 1320/17 cm, kept 5 cm (half of b = 10 cm) inside the edges 0 and 1320
        const double axis = std::clamp(i * 1320.0 / 17, 5.0, 1315.0);
        EXPECT_NEAR(rafters[i]->MinY(), axis - 5, 1e-3) << i;
        EXPECT_NEAR(rafters[i]->MaxY(), axis + 5, 1e-3) << i;
        EXPECT_NEAR(rafters[i]->MinX(), -60, 1e-9);
        EXPECT_NEAR(rafters[i]->MaxX(), 1260, 1e-9);
    }
    EXPECT_NEAR(rafters.front()->MinY(), 0, 1e-9);
    EXPECT_NEAR(rafters.back()->MaxY(), 1320, 1e-9);
}

TEST_F(DxfDefaultRoof, PostsStandOnThePurlinsAtThePostPositions) {
    auto posts = sheet.Select("POLYLINE", "STUPOVI", TSheet::Part::Plan);
    ASSERT_EQ(posts.size(), 6u);
    for (const TEntity* p : posts) {
        // h = 18 cm across the building, centred on x = 380 or 1200 - 380 = 820
        const double x = (p->MinX() + p->MaxX()) / 2;
        EXPECT_TRUE(std::fabs(x - 380) < 1e-6 || std::fabs(x - 820) < 1e-6) << x;
        EXPECT_NEAR(p->MaxX() - p->MinX(), 18, 1e-9);
        const double y = (p->MinY() + p->MaxY()) / 2;
        EXPECT_TRUE(std::any_of(c.Geometrija().Stupovi.begin(), c.Geometrija().Stupovi.end(),
                                [&](double s) { return std::fabs(100 * s - y) < 1e-4; }))
            << y;
    }
}

TEST_F(DxfDefaultRoof, PlanDimensionsAreInCentimetres) {
    // rows above the roof edge T = 1320: y = T + offset + 0.3*12
    EXPECT_EQ(sheet.DimRow(1376), (std::vector<std::string>{"60", "1200", "60"}));
    EXPECT_EQ(sheet.DimRow(1416), (std::vector<std::string>{"380", "220", "220", "380"}));
    EXPECT_EQ(sheet.DimRow(1456), (std::vector<std::string>{"1320"}));
    // left of the roof: x = -60 + offset - 0.3*12; gables 30, house 1260, gables 30, total
    EXPECT_EQ(sheet.DimColumn(-116), (std::vector<std::string>{"30", "1260", "30"}));
    EXPECT_EQ(sheet.DimColumn(-156), (std::vector<std::string>{"1320"}));
    // below: building width between outer wall faces, 1200 + 30
    EXPECT_EQ(sheet.DimRow(-44), (std::vector<std::string>{"1230"}));
}

TEST_F(DxfDefaultRoof, PurlinSpanChainRunsFromGableAxisOverThePostsToGableAxis) {
    // right of the roof at x = 1260 + 50 - 0.3 * 20; gable axes at 45 and 1275 cm
    const auto texts = sheet.DimColumn(1304);
    std::vector<double> supports{0.45};
    supports.insert(supports.end(), c.Geometrija().Stupovi.begin(), c.Geometrija().Stupovi.end());
    supports.push_back(12.75);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i + 1 < supports.size(); ++i)
        expected.push_back(report::FmtNum(0, 100 * (supports[i + 1] - supports[i]), '.'));
    EXPECT_EQ(texts, expected);
    ASSERT_EQ(texts.size(), 4u);
    // the longest span is the governing purlin span, 3.4324 m
    EXPECT_NE(std::find(texts.begin(), texts.end(), "343"), texts.end());
}

TEST_F(DxfDefaultRoof, SectionDimensionsAreInCentimetres) {
    // section origin y = 1320 + 400; chain below at 1720 - 80 - 40 + 3.6
    EXPECT_EQ(sheet.DimRow(1603.6), (std::vector<std::string>{"60", "380", "440", "380", "60"}));
    // heights right of the roof at x = 1260 + 60 - 3.6: Hn 50, wall plate 14, rise
    // 6 * tan 38° = 4.6877 m
    EXPECT_EQ(sheet.DimColumn(1316.4), (std::vector<std::string>{"50", "14", "469"}));
    // post height left of the first post, clear of its labels on the right:
    // x = 380 - 9 - 30 - 3.6: 3.1889 m
    EXPECT_EQ(sheet.DimColumn(337.4), (std::vector<std::string>{"319"}));
}

TEST_F(DxfDefaultRoof, TitlesAndLabelsAreWrittenWithTheirSections) {
    const std::vector<std::string> labels{
        "TLOCRTNA DISPOZICIJA KROVIŠTA M 1:100",
        "Broj rogova: N = 2x18,  e = 78 cm",  // 13.2/17 = 0.7765 m
        "POPREČNI PRESJEK M 1:50",
        "alfa = 38.0%%d",
        "rog 10/20",
        "nazidnica 16/14",
        "podrožnica 18/24",
        "stup 18/18",
        "kladica 18/18",
        "kliješta 2x8/16",
        "AB ploča",
    };
    for (const std::string& l : labels) {
        const auto t = sheet.Texts(l);
        ASSERT_EQ(t.size(), 1u) << l;
        EXPECT_EQ(t[0]->Layer, "TEKST") << l;
    }
    const TEntity* plan = sheet.Texts("TLOCRTNA DISPOZICIJA KROVIŠTA M 1:100")[0];
    EXPECT_EQ(*plan->Find(72), "1");
    EXPECT_DOUBLE_EQ(plan->Real(11), 600);
    EXPECT_DOUBLE_EQ(plan->Real(21), 1495);  // T + 175
    EXPECT_DOUBLE_EQ(plan->Real(40), 25);
    const TEntity* count = sheet.Texts("Broj rogova: N = 2x18,  e = 78 cm")[0];
    EXPECT_EQ(count->Find(72), nullptr);
    EXPECT_DOUBLE_EQ(count->Real(10), -60);
    // below the building-width dimension at -50 (its text 20 high): -50 - 2 * 20 - 1.5 * 25
    EXPECT_DOUBLE_EQ(count->Real(20), -127.5);
    EXPECT_DOUBLE_EQ(count->Real(40), 25);
    // the post label beside the first purlin: X(3.80 + 0.18) = 398
    EXPECT_DOUBLE_EQ(sheet.Texts("stup 18/18")[0]->Real(10), 398);
}

TEST_F(DxfDefaultRoof, BillRowsEqualTheTimberBill) {
    const double x0 = 1510, y0 = 1320;  // 100 (L + eR) + 250, 100 T
    // rows 40 high, texts 25 high centred in them (where in the row's columns: BillTextsFit)
    auto rowTexts = [&](int r) {
        std::vector<std::pair<double, std::string>> found;
        for (const auto* e : sheet.Select("TEXT", "ISKAZ"))
            if (std::fabs(e->Real(20) - (y0 - 40 * (r + 2) + 7.5)) < 1e-6) {
                EXPECT_DOUBLE_EQ(e->Real(40), 25);
                found.emplace_back(e->Real(10), e->Text());
            }
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (auto& f : found) out.push_back(f.second);
        return out;
    };
    EXPECT_EQ(rowTexts(-1), (std::vector<std::string>{"Rb", "Element", "b cm", "h cm", "dulj. m",
                                                      "kom", "uk.dulj. m", "V m3"}));
    // first line by hand: 2 x 18 rafters 10/20 of 8.3755 m: 301.518 m, 6.03036 m3
    EXPECT_EQ(rowTexts(0),
              (std::vector<std::string>{"1", "Rogovi", "10", "20", "8.38", "36", "301.5", "6.03"}));
    const int n = static_cast<int>(c.Iskaz().size());
    double sum = 0;
    for (int r = 0; r < n; ++r) {
        const auto& s = c.Iskaz()[static_cast<std::size_t>(r)];
        const double v = s.Count * s.Length * s.B * s.H;
        sum += v;
        EXPECT_EQ(rowTexts(r),
                  (std::vector<std::string>{
                      std::to_string(r + 1), s.Name, report::FmtOneOptional(100 * s.B, '.'),
                      report::FmtOneOptional(100 * s.H, '.'), report::FmtNum(2, s.Length, '.'),
                      std::to_string(s.Count), report::FmtNum(1, s.Count * s.Length, '.'),
                      report::FmtNum(2, v, '.')}))
            << s.Name;
    }
    EXPECT_EQ(rowTexts(n), (std::vector<std::string>{"SUMA:", report::FmtNum(2, sum, '.')}));
    // the grid: n + 3 rows of lines and 9 column lines, all on "ISKAZ"
    EXPECT_EQ(sheet.Count("LINE", "ISKAZ"), static_cast<std::size_t>(n + 3 + 9));
    const auto title = sheet.Texts("ISKAZ DRVENE GRAĐE (C24)");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]->Layer, "ISKAZ");
    EXPECT_DOUBLE_EQ(title[0]->Real(10), x0);
    EXPECT_DOUBLE_EQ(title[0]->Real(20), y0 + 24);
}

TEST(DxfRoof, CoupleRoofWithTiesDrawsThemBesideTheRaftersAndInTheSection) {
    core::TFiduProracun c;
    RunOrFail(c, CoupleRoofWithTies());
    const TSheet s = Parse(exporter::DxfDocument(c), 100 * c.Geometrija().DuljinaPodroznice);
    using P = TSheet::Part;
    // T = VD = 12.6 m: 12.6/0.8 = 15.75, so 17 rafters at 0.7875 m
    ASSERT_EQ(c.Geometrija().BrRogova, 17);
    EXPECT_EQ(s.Count("POLYLINE", "ROGOVI", P::Plan), 17u);
    EXPECT_EQ(s.Count("POLYLINE", "PAJANTA", P::Plan), 17u);
    EXPECT_EQ(s.Count("POLYLINE", "KLIJESTA", P::Plan), 0u);
    EXPECT_EQ(s.Count("POLYLINE", "PAJANTA", P::Section), 0u);
    EXPECT_EQ(s.Count("POLYLINE", "KLIJESTA", P::Section), 1u);
    // ridge beam instead of purlins; no posts, no sole pieces
    EXPECT_EQ(s.Count("POLYLINE", "PODROZNICE", P::Plan), 1u);
    EXPECT_EQ(s.Count("POLYLINE", "PODROZNICE", P::Section), 1u);
    EXPECT_EQ(s.Count("POLYLINE", "STUPOVI"), 0u);
    EXPECT_EQ(s.Count("POLYLINE", "KLADICE"), 0u);
    EXPECT_EQ(s.Texts("Broj rogova: N = 2x17,  e = 79 cm").size(), 1u);
    EXPECT_EQ(s.Texts("kliješta 2x8/16").size(), 1u);
    EXPECT_TRUE(s.Texts("podrožnica 18/24").empty());

    // Tie length: x = 0.5 * 6 = 3 m; 12 - 2 (3 - (0.2/cos 38°)/tan 38°) + 0.2 = 6.8497 m,
    // so it starts at c0 = (1200 - 684.97)/2 = 257.515 cm.
    auto ties = s.Select("POLYLINE", "PAJANTA", P::Plan);
    std::sort(ties.begin(), ties.end(),
              [](const TEntity* a, const TEntity* b) { return a->MinY() < b->MinY(); });
    for (const TEntity* t : ties) {
        EXPECT_NEAR(t->MinX(), 257.515, 0.01);
        EXPECT_NEAR(t->MaxX(), 1200 - 257.515, 0.01);
        EXPECT_NEAR(t->MaxY() - t->MinY(), 8, 1e-3);  // tie width
    }
    // the first beside the first rafter (0..10) on its rear side, the last on the front side
    // of the last rafter (1250..1260)
    EXPECT_NEAR(ties.front()->MinY(), 10, 1e-9);
    EXPECT_NEAR(ties.back()->MinY(), 1242, 1e-9);
    EXPECT_NEAR(ties.back()->MaxY(), 1250, 1e-9);
    // in the section the tie lies on its underside line y(3) = 3 tan 38° + 0.64 = 2.98386 m
    const TEntity* tie = s.Select("POLYLINE", "KLIJESTA", P::Section)[0];
    EXPECT_NEAR(tie->MinY(), 1660 + 298.386, 0.01);  // origin 100 T + 400 = 1660
    EXPECT_NEAR(tie->MaxY() - tie->MinY(), 16, 1e-3);
}

TEST(DxfRoof, ZeroGableOverhangsGetNoDimensionButTheEavesAlwaysDo) {
    core::TFiduProracun c;
    RunOrFail(c, CoupleRoofWithTies());
    const TSheet s = Parse(exporter::DxfDocument(c), 100 * c.Geometrija().DuljinaPodroznice);
    // eaves of 0 are Dz/2 = 15 cm from the wall axis: dimensioned, T = 1260
    EXPECT_EQ(s.DimRow(1260 + 56), (std::vector<std::string>{"15", "1200", "15"}));
    // left of the roof at x = -15 - 50 - 0.3 * 20: only the house length
    EXPECT_EQ(s.DimColumn(-71), (std::vector<std::string>{"1260"}));
    // the section chain without purlins: eaves, span, eaves (origin 1660, chain at 1660-120+3.6)
    EXPECT_EQ(s.DimRow(1543.6), (std::vector<std::string>{"15", "1200", "15"}));
}

TEST(DxfRoof, CollarRoofDrawsTheCollarOnItsLayerInBothDrawings) {
    core::TFiduUlaz u = DefaultInput();
    u.Tip = core::TVrstaKrovista::Pajantno;
    core::TFiduProracun c;
    RunOrFail(c, u);
    const TSheet s = Parse(exporter::DxfDocument(c), 100 * c.Geometrija().DuljinaPodroznice);
    using P = TSheet::Part;
    EXPECT_EQ(s.Count("POLYLINE", "PAJANTA", P::Plan),
              static_cast<std::size_t>(c.Geometrija().BrRogova));
    EXPECT_EQ(s.Count("POLYLINE", "PAJANTA", P::Section), 1u);
    EXPECT_EQ(s.Count("POLYLINE", "KLIJESTA"), 0u);
    for (const TEntity* p : s.Select("POLYLINE", "PAJANTA", P::Plan))
        EXPECT_NEAR(p->MaxY() - p->MinY(), 12, 1e-3);  // collar width
    const TEntity* collar = s.Select("POLYLINE", "PAJANTA", P::Section)[0];
    EXPECT_NEAR(collar->MaxY() - collar->MinY(), 16, 1e-3);  // collar height
    EXPECT_EQ(s.Texts("pajanta 12/16").size(), 1u);
    EXPECT_TRUE(s.Texts("kliješta 2x8/16").empty());
}

TEST(DxfRoof, CoupleRoofWithoutTiesHasNoTieOrLabel) {
    core::TFiduUlaz u = DefaultInput();
    u.Tip = core::TVrstaKrovista::Rozenicko;
    u.KlijRel = 0;
    core::TFiduProracun c;
    RunOrFail(c, u);
    const TSheet s = Parse(exporter::DxfDocument(c), 100 * c.Geometrija().DuljinaPodroznice);
    EXPECT_EQ(s.Count("POLYLINE", "PAJANTA"), 0u);
    EXPECT_EQ(s.Count("POLYLINE", "KLIJESTA"), 0u);
    EXPECT_EQ(s.Count("POLYLINE", "PODROZNICE"), 2u);  // the ridge beam in plan and section
    for (const TEntity* e : s.Select("TEXT", "TEKST"))
        EXPECT_EQ(e->Text().find("kliješta"), std::string::npos) << e->Text();
}

TEST(DxfRoof, SinglePurlinWithoutPostsDimensionsTheGableSpanOnly) {
    // gable axes 4.2 - 0.3 = 3.9 m apart, within the allowed 4.0 m: one span, no posts
    core::TFiduUlaz u = DefaultInput();
    u.BrojPod = 1;
    u.VD = 4.2;
    core::TFiduProracun c;
    RunOrFail(c, u);
    ASSERT_TRUE(c.Geometrija().Stupovi.empty());
    const TSheet s = Parse(exporter::DxfDocument(c), 100 * c.Geometrija().DuljinaPodroznice);
    using P = TSheet::Part;
    EXPECT_EQ(s.DimColumn(1304), (std::vector<std::string>{"390"}));
    EXPECT_EQ(s.Count("POLYLINE", "STUPOVI", P::Plan), 0u);
    EXPECT_EQ(s.Count("POLYLINE", "STUPOVI", P::Section), 1u);
    EXPECT_EQ(s.Count("POLYLINE", "KLADICE", P::Section), 1u);
    EXPECT_EQ(s.Count("POLYLINE", "PODROZNICE", P::Plan), 1u);
    EXPECT_EQ(s.Count("POLYLINE", "KLIJESTA"), 0u);
    // the purlin on the ridge, 18 cm wide about x = 600
    const TEntity* p = s.Select("POLYLINE", "PODROZNICE", P::Plan)[0];
    EXPECT_NEAR(p->MinX(), 591, 1e-9);
    EXPECT_NEAR(p->MaxX(), 609, 1e-9);
    // no second row of plan dimensions (y = T + 90 + 3.6 with T = 4.2 + 0.6 = 4.8 m)
    EXPECT_TRUE(s.DimRow(480 + 93.6).empty());
}

TEST(DxfRoof, OneTiePerPostLiesOnTheSideOfLargerY) {
    core::TFiduUlaz u = DefaultInput();
    u.BrKlijesta = 1;
    core::TFiduProracun c;
    RunOrFail(c, u);
    const TSheet s = Parse(exporter::DxfDocument(c), 100 * c.Geometrija().DuljinaPodroznice);
    const auto ties = s.Select("POLYLINE", "KLIJESTA", TSheet::Part::Plan);
    ASSERT_EQ(ties.size(), c.Geometrija().Stupovi.size());
    for (std::size_t j = 0; j < ties.size(); ++j) {
        // post b = 18 cm along the building, tie 8 cm wide beside it
        const double y = 100 * c.Geometrija().Stupovi[j];
        EXPECT_NEAR(ties[j]->MinY(), y + 9, 1e-4);  // four decimals in the file
        EXPECT_NEAR(ties[j]->MaxY(), y + 17, 1e-4);
    }
    EXPECT_EQ(s.Texts("kliješta 1x8/16").size(), 1u);
}

TEST(DxfRoof, EmptyBillDrawsHeaderAndZeroSum) {
    TDxf d;
    d.WriteHeader();
    exporter::DrawBill(d, {}, "C24", 0, 0);
    d.WriteEnd();
    const TSheet s = Parse(d.Bytes());
    EXPECT_EQ(s.Count("LINE", "ISKAZ"), 3u + 9u);
    EXPECT_EQ(TextsOf(s.Select("TEXT", "ISKAZ")),
              (std::vector<std::string>{"ISKAZ DRVENE GRAĐE (C24)", "Rb", "Element", "b cm", "h cm",
                                        "dulj. m", "kom", "uk.dulj. m", "V m3", "SUMA:", "0.00"}));
    // the sum row is the second row: baseline 0 - 40 * 2 + 7.5; the columns are as wide as
    // their widest texts (25 per character) and 2 × 10 of margin: 70, 195, 120, 120, 195, 95,
    // 270, so the last starts at 1065
    EXPECT_DOUBLE_EQ(s.Texts("0.00")[0]->Real(20), -72.5);
    EXPECT_DOUBLE_EQ(s.Texts("0.00")[0]->Real(10), 1075);
}

TEST(DxfRoof, BillTitleCarriesTheClassName) {
    core::TFiduUlaz u = DefaultInput();
    u.Mat = 10;
    core::TFiduProracun c;
    RunOrFail(c, u);
    ASSERT_EQ(c.Materijal().Naziv, "GL24h");
    const TSheet s = Parse(exporter::DxfDocument(c), 100 * c.Geometrija().DuljinaPodroznice);
    EXPECT_EQ(s.Texts("ISKAZ DRVENE GRAĐE (GL24h)").size(), 1u);
}

TEST(DxfExport, WritesTheDocumentAndNothingWithoutASuccessfulRun) {
    const auto dir = std::filesystem::temp_directory_path() / "fidu_dxf_roof_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    core::TFiduProracun none;
    EXPECT_TRUE(exporter::DxfDocument(none).empty());
    exporter::ExportDxf(none, dir / "none.dxf");
    EXPECT_FALSE(std::filesystem::exists(dir / "none.dxf"));

    core::TFiduUlaz bad = DefaultInput();
    bad.Alfa = 0;  // refused by validation
    core::TFiduProracun refused;
    ASSERT_FALSE(refused.Run(bad));
    exporter::ExportDxf(refused, dir / "refused.dxf");
    EXPECT_FALSE(std::filesystem::exists(dir / "refused.dxf"));

    core::TFiduProracun c;
    RunOrFail(c, DefaultInput());
    exporter::ExportDxf(c, dir / "krov.dxf");
    EXPECT_EQ(text::ReadFileBytes(dir / "krov.dxf"), exporter::DxfDocument(c));

    try {
        exporter::ExportDxf(c, dir / "missing" / "krov.dxf");
        ADD_FAILURE() << "no error for a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Datoteka se ne može zapisati: ", 0), 0u) << e.what();
    }
    std::filesystem::remove_all(dir);
}

// ------------------------------------------------------------ legible when printed to scale

namespace {

// The sheets of every example roof and of a roof without knee walls.
std::vector<std::pair<std::string, TSheet>> ReadableSheets() {
    std::vector<std::pair<std::string, core::TFiduUlaz>> roofs;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(FIDU_SOURCE_DIR) / "examples")) {
        if (e.path().extension() != ".fdu") continue;
        form::FormModel model = form::DefaultFormModel();
        form::LoadDataFile(e.path(), model);
        roofs.emplace_back(e.path().stem().string(), form::FormToInput(model));
    }
    core::TFiduUlaz flat = DefaultInput();
    flat.Hn = 0;
    roofs.emplace_back("bez nadozida", flat);
    std::vector<std::pair<std::string, TSheet>> out;
    for (const auto& [name, u] : roofs) {
        core::TFiduProracun c;
        if (!c.Run(u)) continue;
        out.emplace_back(name,
                         Parse(exporter::DxfDocument(c), 100 * c.Geometrija().DuljinaPodroznice));
    }
    return out;
}

// Width of a DXF text in drawing units as Liberation Sans draws it, the height being the
// capital height (0.688 of the em).
double LiberationWidth(exporter::TFontMeasure& measure, const std::string& text, double height) {
    return measure(text, 1000, false) / 1000.0 * height / 0.688;
}

}  // namespace

TEST(DxfReadable, NoDimensionReadsZero) {
    const auto sheets = ReadableSheets();
    ASSERT_GE(sheets.size(), 6u);
    for (const auto& [name, s] : sheets)
        for (const TEntity* t : s.Select("TEXT", "KOTE")) EXPECT_NE(t->Text(), "0") << name;
}

TEST(DxfReadable, TextsAreLegibleAtTheStatedScales) {
    // plan and bill at 1:100 (a unit 0.1 mm of paper), section at 1:50 (0.2 mm): texts at
    // least 2.5 mm, dimension texts at least 2.0 mm
    for (const auto& [name, s] : ReadableSheets()) {
        using P = TSheet::Part;
        for (const char* layer : {"TEKST", "ISKAZ"}) {
            for (const TEntity* t : s.Select("TEXT", layer, P::Plan))
                EXPECT_GE(t->Real(40), 25) << name << ": " << t->Text();
            for (const TEntity* t : s.Select("TEXT", layer, P::Section))
                EXPECT_GE(t->Real(40), 12.5) << name << ": " << t->Text();
        }
        for (const TEntity* t : s.Select("TEXT", "KOTE", P::Plan))
            EXPECT_GE(t->Real(40), 20) << name << ": " << t->Text();
        for (const TEntity* t : s.Select("TEXT", "KOTE", P::Section))
            EXPECT_GE(t->Real(40), 10) << name << ": " << t->Text();
    }
}

TEST(DxfReadable, BillTextsFitTheirColumns) {
    exporter::TFontMeasure measure;
    for (const auto& [name, s] : ReadableSheets()) {
        // the grid's column lines: the vertical ISKAZ lines
        std::vector<double> columns;
        double top = -1e9;
        for (const TEntity* l : s.Select("LINE", "ISKAZ"))
            if (std::fabs(l->Real(10) - l->Real(11)) < 1e-9) {
                columns.push_back(l->Real(10));
                top = std::max({top, l->Real(20), l->Real(21)});
            }
        std::sort(columns.begin(), columns.end());
        ASSERT_EQ(columns.size(), 9u) << name;
        int cells = 0;
        for (const TEntity* t : s.Select("TEXT", "ISKAZ")) {
            const double x = t->Real(10);
            if (t->Real(20) > top) continue;  // the title above the grid
            const auto right = std::upper_bound(columns.begin(), columns.end(), x);
            ASSERT_NE(right, columns.end()) << t->Text();
            ++cells;
            EXPECT_LE(x + LiberationWidth(measure, t->Text(), t->Real(40)), *right)
                << name << ": " << t->Text();
        }
        EXPECT_GT(cells, 20) << name;
    }
}

TEST(DxfReadable, NoDimensionLineCrossesTheRafterCount) {
    exporter::TFontMeasure measure;
    for (const auto& [name, s] : ReadableSheets()) {
        const TEntity* count = nullptr;
        for (const TEntity* t : s.Select("TEXT", "TEKST"))
            if (t->Text().rfind("Broj rogova", 0) == 0) count = t;
        ASSERT_NE(count, nullptr) << name;
        const double x0 = count->Real(10), y0 = count->Real(20), h = count->Real(40);
        const double x1 = x0 + LiberationWidth(measure, count->Text(), h), y1 = y0 + h;
        for (const TEntity* l : s.Select("LINE", "KOTE")) {
            const double lx0 = std::min(l->Real(10), l->Real(11)),
                         lx1 = std::max(l->Real(10), l->Real(11));
            const double ly0 = std::min(l->Real(20), l->Real(21)),
                         ly1 = std::max(l->Real(20), l->Real(21));
            // the dimension lines are axis-parallel apart from the short ticks
            EXPECT_FALSE(lx0 < x1 && lx1 > x0 && ly0 < y1 && ly1 > y0) << name;
        }
    }
}
