// The IFC roof model: members of each roof kind, the instances of the file, and the export.
#include "export/ifc_roof.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <random>
#include <regex>
#include <set>
#include <stdexcept>

#include "text/file_io.h"

using namespace fidu::exporter;
using fidu::core::TFiduProracun;
using fidu::core::TFiduUlaz;
using fidu::core::TVrstaKrovista;

namespace {

namespace fs = std::filesystem;

std::unique_ptr<TFiduProracun> Calculated(const TFiduUlaz& u) {
    auto c = std::make_unique<TFiduProracun>();
    EXPECT_TRUE(c->Run(u)) << c->Greska();
    return c;
}

TFiduUlaz Default() {
    TFiduUlaz u;
    fidu::core::ZadaniUlaz(u);
    return u;
}

TIfcOpcije Fixed(std::uint64_t seed = 1) {
    TIfcOpcije o;
    o.FileName = "krov.ifc";
    o.Seed = seed;
    o.Timestamp = "2024-03-05T14:07:09";
    return o;
}

// The letters a tag starts with: "RL12" -> "RL", "S12" -> "S".
std::string TagKind(const std::string& tag) {
    std::size_t n = 0;
    while (n < tag.size() && std::isalpha(static_cast<unsigned char>(tag[n]))) ++n;
    return tag.substr(0, n);
}

std::map<std::string, int> CountByTagKind(const TStapovi& list) {
    std::map<std::string, int> m;
    for (const TStap3D& s : list) ++m[TagKind(s.IfcTag)];
    return m;
}

const TStap3D& ByName(const TStapovi& list, const std::string& name) {
    for (const TStap3D& s : list)
        if (s.ElemName == name) return s;
    throw std::runtime_error("no member " + name);
}

TVektor3D End(const TStap3D& s) {
    return {s.Start.x + s.Length * s.Axis.x, s.Start.y + s.Length * s.Axis.y,
            s.Start.z + s.Length * s.Axis.z};
}

// ---- reading the file back -------------------------------------------------------------

std::vector<std::string> CrLfLines(const std::string& f) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < f.size()) {
        const std::size_t end = f.find("\r\n", pos);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the file does not end with CR LF";
            break;
        }
        lines.push_back(f.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

struct TEntity {
    std::string Type;
    std::string Args;  // between the outer parentheses
};

// The DATA lines "#n=TYPE(args);" keyed by n, in file order.
std::vector<std::pair<int, TEntity>> DataEntities(const std::vector<std::string>& lines) {
    static const std::regex line(R"(#(\d+)=([A-Z0-9]+)\((.*)\);)");
    std::vector<std::pair<int, TEntity>> out;
    bool inData = false;
    for (const std::string& l : lines) {
        if (l == "DATA;") {
            inData = true;
        } else if (inData && l == "ENDSEC;") {
            break;
        } else if (inData) {
            std::smatch m;
            if (!std::regex_match(l, m, line)) {
                ADD_FAILURE() << "not an entity line: " << l;
                continue;
            }
            out.push_back({std::stoi(m[1]), TEntity{m[2], m[3]}});
        }
    }
    return out;
}

// The text with every string literal replaced by '' (an apostrophe inside is written twice).
std::string WithoutStrings(const std::string& s) {
    std::string out;
    bool in = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\'') {
            if (in && i + 1 < s.size() && s[i + 1] == '\'') {
                ++i;
                continue;
            }
            if (!in) out += "''";
            in = !in;
        } else if (!in) {
            out += s[i];
        }
    }
    return out;
}

std::vector<int> RefsIn(const std::string& args) {
    static const std::regex ref(R"(#(\d+))");
    std::vector<int> refs;
    const std::string s = WithoutStrings(args);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), ref); it != std::sregex_iterator();
         ++it)
        refs.push_back(std::stoi((*it)[1]));
    return refs;
}

// Tokens of an argument list that are numbers (not references).
std::vector<std::string> NumberTokens(const std::string& args) {
    std::vector<std::string> out;
    std::string tok;
    const std::string s = WithoutStrings(args) + ",";
    for (const char ch : s) {
        if (ch == ',' || ch == '(' || ch == ')') {
            if (!tok.empty() && (std::isdigit(static_cast<unsigned char>(tok[0])) ||
                                 (tok[0] == '-' && tok.size() > 1)))
                out.push_back(tok);
            tok.clear();
        } else {
            tok += ch;
        }
    }
    return out;
}

std::string MaskGuids(const std::string& s) {
    static const std::regex guid(R"('[0-3][0-9A-Za-z_$]{21}')");
    return std::regex_replace(s, guid, "'G'");
}

int CountType(const std::vector<std::pair<int, TEntity>>& e, const std::string& type) {
    int n = 0;
    for (const auto& [id, ent] : e) n += ent.Type == type;
    return n;
}

// ---- the default roof --------------------------------------------------------------------

class IfcDefaultRoof : public testing::Test {
  protected:
    static void SetUpTestSuite() { c_ = Calculated(Default()).release(); }
    static void TearDownTestSuite() {
        delete c_;
        c_ = nullptr;
    }
    static TFiduProracun* c_;
};
TFiduProracun* IfcDefaultRoof::c_ = nullptr;

TEST_F(IfcDefaultRoof, MemberCountsPerKind) {
    // The default roof: 18 rafter pairs, two purlin lines with three posts each, braces of
    // 1.00 m, two tie pieces per joint. Small ties: one on each inner side, 2·(18 - 1).
    // Braces: two per post, none reaches past a roof edge. Ties: 2 pieces at each of 3 posts.
    ASSERT_EQ(c_->Geometrija().BrRogova, 18);
    ASSERT_EQ(c_->Geometrija().Stupovi.size(), 3u);
    const TStapovi m = BuildMembers(*c_);
    const std::map<std::string, int> expected = {
        {"P", 1},  {"N", 2}, {"RL", 18}, {"RD", 18}, {"MK", 34},
        {"PO", 2}, {"S", 6}, {"KL", 6},  {"RU", 12}, {"K", 6},
    };
    EXPECT_EQ(CountByTagKind(m), expected);
    EXPECT_EQ(m.size(), 105u);
    EXPECT_EQ(m.front().IfcTag, "P1");
    EXPECT_FALSE(m.front().IsTimber);
    for (std::size_t i = 1; i < m.size(); ++i) EXPECT_TRUE(m[i].IsTimber) << m[i].ElemName;
}

TEST_F(IfcDefaultRoof, MemberOrderWithinAPairAndAPost) {
    const TStapovi m = BuildMembers(*c_);
    const std::vector<std::string> head = {"AB ploča",       "Nazidnica lijeva", "Nazidnica desna",
                                           "Rog L1",         "Rog D1",           "Mala kliješta 1",
                                           "Rog L2",         "Rog D2",           "Mala kliješta 2",
                                           "Mala kliješta 2"};
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(m[i].ElemName, head[i]) << i;
    // After 18 pairs (3 + 36 + 34 members): purlin 1, then post, sole piece and braces.
    const std::vector<std::string> line1 = {"Podrožnica 1", "Stup 1-1",  "Kladica 1-1",
                                            "Ruka 1-1a",    "Ruka 1-1b", "Stup 1-2"};
    for (std::size_t i = 0; i < line1.size(); ++i) EXPECT_EQ(m[73 + i].ElemName, line1[i]);
    EXPECT_EQ(m.back().ElemName, "Kliješta 3");
    EXPECT_EQ(m[73 + 1].IfcTag, "S11");
    EXPECT_EQ(m[73 + 3].IfcTag, "RU11");
    EXPECT_EQ(m[73 + 4].IfcTag, "RU11");  // both braces of a post share the tag
}

TEST_F(IfcDefaultRoof, GeometryOfTheMembersMatchesTheRoof) {
    const TStapovi m = BuildMembers(*c_);
    const double sa = std::sin(38 * std::numbers::pi / 180),
                 ca = std::cos(38 * std::numbers::pi / 180);
    // Rafter: (L/2 + eL)/cos α = (6 + 0.45 + 0.30/2)/cos 38° = 8.3755 (the default result).
    const TStap3D& rl1 = ByName(m, "Rog L1");
    EXPECT_NEAR(rl1.Length, 8.3755, 1e-4);
    EXPECT_NEAR(rl1.Start.y, 0.05, 1e-12);  // flush with the front edge: bR/2
    // Eaves point (-0.6, 0.64 - 0.6·tan α) moved by 0.1·(-sin α, cos α).
    EXPECT_NEAR(rl1.Start.x, -0.6 - 0.1 * sa, 1e-9);
    EXPECT_NEAR(rl1.Start.z, 0.64 - 0.6 * sa / ca + 0.1 * ca, 1e-9);
    EXPECT_NEAR(rl1.Axis.x, ca, 1e-12);
    EXPECT_NEAR(rl1.Axis.z, sa, 1e-12);
    EXPECT_EQ(rl1.RefDir.y, 1.0);
    EXPECT_NEAR(ByName(m, "Rog L2").Start.y, 13.2 / 17, 1e-12);
    EXPECT_NEAR(ByName(m, "Rog D18").Start.y, 13.2 - 0.05, 1e-12);
    // The right rafter runs from the ridge down to x = 12.6 on the seat line.
    const TStap3D& rd1 = ByName(m, "Rog D1");
    EXPECT_NEAR(End(rd1).x, 12.6 + 0.1 * sa, 1e-9);
    EXPECT_NEAR(rd1.Start.x, End(rl1).x + 0.2 * sa, 1e-9);  // the two axes meet above the ridge
    // Post: 3.1889 long (default result), standing on the 0.18 m sole piece under x = a = 3.8.
    const TStap3D& s11 = ByName(m, "Stup 1-1");
    EXPECT_NEAR(s11.Length, 3.1889, 1e-4);
    EXPECT_NEAR(s11.Start.z, 0.18, 1e-12);
    EXPECT_NEAR(s11.Start.x, 3.8, 1e-12);
    EXPECT_NEAR(ByName(m, "Stup 2-1").Start.x, 12 - 3.8, 1e-12);
    // Purlin axis half its depth below the seat line 3.6089; the brace's top touches it.
    const TStap3D& po1 = ByName(m, "Podrožnica 1");
    EXPECT_NEAR(po1.Length, 13.2, 1e-12);
    EXPECT_NEAR(po1.Start.z, 3.6089 - 0.12, 1e-4);
    const TStap3D& ru = ByName(m, "Ruka 1-1a");
    EXPECT_NEAR(ru.Length, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(End(ru).z, po1.Start.z - 0.12, 1e-12);
    EXPECT_NEAR(End(ru).y, ru.Start.y - 1.0, 1e-12);
    // Small tie: 1.2 m long at z = 0.64 + 4.6877 - 0.3·tan α.
    const TStap3D& mk = ByName(m, "Mala kliješta 1");
    EXPECT_NEAR(mk.Length, 1.2, 1e-12);
    EXPECT_NEAR(mk.Start.z, 0.64 + 6 * sa / ca - 0.3 * sa / ca, 1e-9);
    EXPECT_NEAR(mk.Start.y, 0.05 + 0.05 + 0.014, 1e-12);
    // Ties at the posts: beside the 0.18 m post, 0.08 m wide, under the purlins:
    // z = 3.6089 - 0.24 - 0.16/2 = 3.2889.
    const TStap3D& k1 = ByName(m, "Kliješta 1");
    EXPECT_NEAR(k1.Start.y, c_->Geometrija().Stupovi[0] + 0.09 + 0.04, 1e-12);
    EXPECT_NEAR(k1.Start.z, 3.2889, 1e-4);
    EXPECT_NEAR(k1.Start.x + k1.Length / 2, 6.0, 1e-9);  // centred
    // Slab 20 cm under z = 0, 12.3 × 12.6 m, centred on the building.
    const TStap3D& p = m.front();
    EXPECT_NEAR(p.Start.z, -0.2, 1e-12);
    EXPECT_NEAR(p.Length, 0.2, 1e-12);
    EXPECT_NEAR(p.Start.y, 0.3 + 6.3, 1e-12);
    EXPECT_NEAR(p.SecB, 12.3, 1e-12);
    EXPECT_NEAR(p.SecH, 12.6, 1e-12);
}

TEST_F(IfcDefaultRoof, FileEnvelopeAndHeader) {
    const std::string f = IfcDocument(*c_, Fixed());
    const std::vector<std::string> l = CrLfLines(f);
    ASSERT_GT(l.size(), 10u);
    for (std::size_t i = 0; i < f.size(); ++i) {  // no bare line feed, no lone CR
        if (f[i] == '\n') {
            ASSERT_EQ(f[i - 1], '\r') << i;
        }
        if (f[i] == '\r') {
            ASSERT_EQ(f[i + 1], '\n') << i;
        }
    }
    const std::vector<std::string> head = {
        "ISO-10303-21;",
        "HEADER;",
        "FILE_DESCRIPTION(('ViewDefinition [ReferenceView_V1.2]'),'2;1');",
        "FILE_NAME('krov.ifc','2024-03-05T14:07:09',(''),(''),'FIDU','FIDU - drvena "
        "krovista','');",
        "FILE_SCHEMA(('IFC4'));",
        "ENDSEC;",
        "DATA;",
    };
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(l[i], head[i]);
    EXPECT_EQ(l[l.size() - 2], "ENDSEC;");
    EXPECT_EQ(l.back(), "END-ISO-10303-21;");
    // 22 fixed instances, 15 per member, 5 closing ones.
    EXPECT_EQ(l.size(), 7u + 22 + 15 * 105 + 5 + 2);
    for (const char ch : f) ASSERT_TRUE(ch == '\r' || ch == '\n' || (ch >= 32 && ch <= 126));
}

TEST_F(IfcDefaultRoof, FixedInstancesOpenTheDataSection) {
    const std::vector<std::string> l = CrLfLines(IfcDocument(*c_, Fixed()));
    const std::vector<std::string> fixed = {
        "#1=IFCCARTESIANPOINT((0.,0.,0.));",
        "#2=IFCDIRECTION((0.,0.,1.));",
        "#3=IFCDIRECTION((1.,0.,0.));",
        "#4=IFCAXIS2PLACEMENT3D(#1,#2,#3);",
        "#5=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#4,$);",
        "#6=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#5,$,.MODEL_VIEW.,$);",
        "#7=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);",
        "#8=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);",
        "#9=IFCUNITASSIGNMENT((#7,#8));",
        "#10=IFCPROJECT('G',$,'Obiteljska ku\\X2\\0107\\X0\\a','Stati\\X2\\010D\\X0\\ki "
        "prora\\X2\\010D\\X0\\un krovi\\X2\\0161\\X0\\ta - Krovi\\X2\\0161\\X0\\te na "
        "stolicu',$,$,$,(#5),#9);",
        "#11=IFCLOCALPLACEMENT($,#4);",
        "#12=IFCSITE('G',$,'',$,$,#11,$,$,.ELEMENT.,$,$,$,$,$);",
        "#13=IFCLOCALPLACEMENT(#11,#4);",
        "#14=IFCBUILDING('G',$,'Obiteljska ku\\X2\\0107\\X0\\a',$,$,#13,$,$,.ELEMENT.,$,$,$);",
        "#15=IFCLOCALPLACEMENT(#13,#4);",
        "#16=IFCBUILDINGSTOREY('G',$,'Krovi\\X2\\0161\\X0\\te',$,$,#15,$,$,.ELEMENT.,0.);",
        "#17=IFCRELAGGREGATES('G',$,$,$,#10,(#12));",
        "#18=IFCRELAGGREGATES('G',$,$,$,#12,(#14));",
        "#19=IFCRELAGGREGATES('G',$,$,$,#14,(#16));",
        "#20=IFCCARTESIANPOINT((0.,0.));",
        "#21=IFCAXIS2PLACEMENT2D(#20,$);",
        "#22=IFCAXIS2PLACEMENT3D(#1,$,$);",
    };
    for (std::size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(MaskGuids(l[7 + i]), fixed[i]);
}

TEST_F(IfcDefaultRoof, FirstMemberInstancesAreTheSlab) {
    const std::vector<std::string> l = CrLfLines(IfcDocument(*c_, Fixed()));
    const std::vector<std::string> slab = {
        "#23=IFCCARTESIANPOINT((6.000000,6.600000,-0.200000));",
        "#24=IFCDIRECTION((0.000000,0.000000,1.000000));",
        "#25=IFCDIRECTION((1.000000,0.000000,0.000000));",
        "#26=IFCAXIS2PLACEMENT3D(#23,#24,#25);",
        "#27=IFCLOCALPLACEMENT(#15,#26);",
        "#28=IFCRECTANGLEPROFILEDEF(.AREA.,'plo\\X2\\010D\\X0\\a d = 20 "
        "cm',#21,12.300000,12.600000);",
        "#29=IFCEXTRUDEDAREASOLID(#28,#22,#2,0.200000);",
        "#30=IFCSHAPEREPRESENTATION(#6,'Body','SweptSolid',(#29));",
        "#31=IFCPRODUCTDEFINITIONSHAPE($,$,(#30));",
        "#32=IFCSLAB('G',$,'AB plo\\X2\\010D\\X0\\a','stropna plo\\X2\\010D\\X0\\a d = 20 "
        "cm',$,#27,#31,'P1',.FLOOR.);",
        "#33=IFCPROPERTYSINGLEVALUE('Presjek',$,IFCLABEL('plo\\X2\\010D\\X0\\a d = 20 cm'),$);",
        "#34=IFCPROPERTYSINGLEVALUE('Duljina',$,IFCLENGTHMEASURE(0.200000),$);",
        "#35=IFCPROPERTYSINGLEVALUE('Materijal',$,IFCLABEL('C25/30'),$);",
        "#36=IFCPROPERTYSET('G',$,'FIDU_Element',$,(#33,#34,#35));",
        "#37=IFCRELDEFINESBYPROPERTIES('G',$,$,$,(#32),#36);",
    };
    for (std::size_t i = 0; i < slab.size(); ++i) EXPECT_EQ(MaskGuids(l[29 + i]), slab[i]);
    // The next member, the left wall plate, is element #47 with the timber class.
    EXPECT_EQ(MaskGuids(l[7 + 46]),
              "#47=IFCBEAM('G',$,'Nazidnica lijeva','nazidnica 16/14',$,#42,#46,'N1',.BEAM.);");
    EXPECT_EQ(l[7 + 49], "#50=IFCPROPERTYSINGLEVALUE('Materijal',$,IFCLABEL('C24'),$);");
}

TEST_F(IfcDefaultRoof, EntityCountsPerKindInTheFile) {
    const auto e = DataEntities(CrLfLines(IfcDocument(*c_, Fixed())));
    EXPECT_EQ(CountType(e, "IFCSLAB"), 1);
    EXPECT_EQ(CountType(e, "IFCBEAM"), 2);
    EXPECT_EQ(CountType(e, "IFCCOLUMN"), 6);
    EXPECT_EQ(CountType(e, "IFCMEMBER"), 105 - 9);
    EXPECT_EQ(CountType(e, "IFCPROPERTYSET"), 105);
    EXPECT_EQ(CountType(e, "IFCRELDEFINESBYPROPERTIES"), 105);
    EXPECT_EQ(CountType(e, "IFCEXTRUDEDAREASOLID"), 105);
    EXPECT_EQ(CountType(e, "IFCMATERIAL"), 2);
    EXPECT_EQ(CountType(e, "IFCRELASSOCIATESMATERIAL"), 2);
    EXPECT_EQ(CountType(e, "IFCRELCONTAINEDINSPATIALSTRUCTURE"), 1);
}

TEST_F(IfcDefaultRoof, NumberedInOrderAndEveryReferenceGoesBack) {
    const auto e = DataEntities(CrLfLines(IfcDocument(*c_, Fixed())));
    ASSERT_EQ(e.size(), 22u + 15 * 105 + 5);
    for (std::size_t i = 0; i < e.size(); ++i) {
        ASSERT_EQ(e[i].first, static_cast<int>(i) + 1);
        for (const int r : RefsIn(e[i].second.Args)) {
            EXPECT_GE(r, 1) << "#" << e[i].first;
            EXPECT_LT(r, e[i].first) << "#" << e[i].first;
        }
    }
}

TEST_F(IfcDefaultRoof, ContainmentAndMaterialsListTheElements) {
    const auto e = DataEntities(CrLfLines(IfcDocument(*c_, Fixed())));
    std::vector<int> elements, timber;
    for (const auto& [id, ent] : e) {
        const bool element = ent.Type == "IFCSLAB" || ent.Type == "IFCBEAM" ||
                             ent.Type == "IFCMEMBER" || ent.Type == "IFCCOLUMN";
        if (element) elements.push_back(id);
        if (element && ent.Type != "IFCSLAB") timber.push_back(id);
    }
    const std::size_t n = e.size();
    EXPECT_EQ(e[n - 5].second.Type, "IFCRELCONTAINEDINSPATIALSTRUCTURE");
    std::vector<int> contained = RefsIn(e[n - 5].second.Args);
    EXPECT_EQ(contained.back(), 16);  // the storey
    contained.pop_back();
    EXPECT_EQ(contained, elements);
    EXPECT_EQ(e[n - 4].second.Args, "'C24',$,'Wood'");
    std::vector<int> wood = RefsIn(e[n - 3].second.Args);
    EXPECT_EQ(wood.back(), e[n - 4].first);
    wood.pop_back();
    EXPECT_EQ(wood, timber);
    EXPECT_EQ(e[n - 2].second.Args, "'C25/30',$,'Concrete'");
    EXPECT_EQ(RefsIn(e[n - 1].second.Args), (std::vector<int>{32, e[n - 2].first}));
}

TEST_F(IfcDefaultRoof, IdentifiersUniqueAndSeedDetermined) {
    const std::string a = IfcDocument(*c_, Fixed(1));
    static const std::regex guid(R"('([0-3][0-9A-Za-z_$]{21})')");
    std::set<std::string> seen;
    int n = 0;
    for (auto it = std::sregex_iterator(a.begin(), a.end(), guid); it != std::sregex_iterator();
         ++it, ++n)
        seen.insert((*it)[1]);
    // 7 fixed (project, site, building, storey, 3 aggregations), 3 per member, 3 closing.
    EXPECT_EQ(n, 7 + 3 * 105 + 3);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(IfcDocument(*c_, Fixed(1)), a);
    const std::string b = IfcDocument(*c_, Fixed(2));
    EXPECT_NE(b, a);
    EXPECT_EQ(MaskGuids(b), MaskGuids(a));  // only the identifiers differ
}

// Every number written by the model is a plain decimal with a point and six decimals; a
// comma separator would split a coordinate into two tokens, an exponent would show as E.
void ExpectPointNumbers(const std::string& file) {
    static const std::regex real(R"(-?[0-9]+\.([0-9]{6})?)");
    for (const auto& [id, ent] : DataEntities(CrLfLines(file))) {
        if (id == 5) continue;  // the fixed precision 1.E-05 and the dimension count
        for (const std::string& t : NumberTokens(ent.Args))
            ASSERT_TRUE(std::regex_match(t, real)) << "#" << id << " " << t;
        if (ent.Type == "IFCCARTESIANPOINT" || ent.Type == "IFCDIRECTION") {
            ASSERT_EQ(NumberTokens(ent.Args).size(), id == 20 ? 2u : 3u) << "#" << id;
        }
    }
}

TEST_F(IfcDefaultRoof, NumbersUseAPointEvenUnderACommaLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    bool comma = false;
    for (const char* name : {"hr_HR.UTF-8", "hr_HR.utf8", "de_DE.UTF-8", "de_DE.utf8"})
        if (std::setlocale(LC_ALL, name)) {
            comma = std::localeconv()->decimal_point[0] == ',';
            break;
        }
    const std::string f = IfcDocument(*c_, Fixed());
    std::setlocale(LC_ALL, saved.c_str());
    if (!comma) std::cerr << "(no comma locale installed; checked under the C locale)\n";
    ExpectPointNumbers(f);
    EXPECT_EQ(f, IfcDocument(*c_, Fixed()));  // the same text as under the C locale
}

TEST_F(IfcDefaultRoof, ExportWritesTheFileWithItsNameInTheHeader) {
    const fs::path dir =
        fs::temp_directory_path() / ("fidu-ifc-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const fs::path file = dir / "krov čvrsti.ifc";
    ExportIfc(*c_, file);
    const std::string f = fidu::text::ReadFileBytes(file);
    EXPECT_EQ(f.rfind("ISO-10303-21;\r\nHEADER;\r\n", 0), 0u);
    EXPECT_NE(f.find("FILE_NAME('krov \\X2\\010D\\X0\\vrsti.ifc','20"), std::string::npos);
    EXPECT_EQ(DataEntities(CrLfLines(f)).size(), 22u + 15 * 105 + 5);
    // Writing to a folder that does not exist fails with the file writer's message.
    try {
        ExportIfc(*c_, dir / "nema" / "krov.ifc");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Datoteka se ne može zapisati: ", 0), 0u);
    }
    EXPECT_FALSE(fs::exists(dir / "nema"));
    fs::remove_all(dir);
}

// ---- other roofs ------------------------------------------------------------------------

TEST(IfcRoof, NoCalculationNoFile) {
    TFiduProracun c;  // never run: no rafter-pair model
    EXPECT_EQ(IfcDocument(c, Fixed()), "");
    const fs::path file = fs::temp_directory_path() /
                          ("fidu-ifc-none-" + std::to_string(std::random_device{}()) + ".ifc");
    ExportIfc(c, file);
    EXPECT_FALSE(fs::exists(file));
}

TEST(IfcRoof, CoupleRoofWithoutTiesHasOnlySlabPlatesRaftersSmallTiesAndRidgeBeam) {
    TFiduUlaz u = Default();
    u.Tip = TVrstaKrovista::Rozenicko;
    u.KlijRel = 0;
    const auto c = Calculated(u);
    const TStapovi m = BuildMembers(*c);
    const int n = c->Geometrija().BrRogova;
    const std::map<std::string, int> expected = {
        {"P", 1}, {"N", 2}, {"RL", n}, {"RD", n}, {"MK", 2 * (n - 1)}, {"SG", 1}};
    EXPECT_EQ(CountByTagKind(m), expected);
    const TStap3D& sg = m.back();
    EXPECT_EQ(sg.ElemName, "Sljemena greda");
    EXPECT_EQ(sg.IfcEntity, "IFCMEMBER");
    EXPECT_EQ(sg.IfcType, "PURLIN");
    // Its top at the rafters' top over the ridge: Hr + hR/cos α.
    EXPECT_NEAR(sg.Start.z + 0.05, c->Geometrija().VisinaSljemena + 0.2 / c->Geometrija().CosA,
                1e-12);
    EXPECT_NEAR(sg.Length, c->Geometrija().DuljinaPodroznice, 1e-12);
}

TEST(IfcRoof, CoupleRoofTiesPairedBesideEachRafterPair) {
    TFiduUlaz u = Default();
    u.Tip = TVrstaKrovista::Rozenicko;
    u.KlijRel = 0.5;
    u.BrKlijesta = 2;
    const auto c = Calculated(u);
    const TStapovi m = BuildMembers(*c);
    const int n = c->Geometrija().BrRogova;
    EXPECT_EQ(CountByTagKind(m)["K"], 2 * n);
    // Pair 1: first piece on the larger-y side, second on the smaller; the last pair the
    // other way round. Both pieces of a pair share name and tag.
    const double side = 0.05 + 0.04;  // bR/2 + bK/2
    std::vector<const TStap3D*> first, last;
    for (const TStap3D& s : m) {
        if (s.IfcTag == "K1") first.push_back(&s);
        if (s.IfcTag == "K" + std::to_string(n)) last.push_back(&s);
    }
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(first[0]->ElemName, "Kliješta 1");
    EXPECT_EQ(first[1]->ElemName, "Kliješta 1");
    EXPECT_NEAR(first[0]->Start.y, 0.05 + side, 1e-12);
    EXPECT_NEAR(first[1]->Start.y, 0.05 - side, 1e-12);
    const double yLast = c->Geometrija().DuljinaPodroznice - 0.05;
    EXPECT_NEAR(last[0]->Start.y, yLast - side, 1e-12);
    EXPECT_NEAR(last[1]->Start.y, yLast + side, 1e-12);
    // Piece length t and height Ht + h/2, centred across the span.
    EXPECT_NEAR(first[0]->Length, c->Geometrija().DuljinaKlijesta, 1e-12);
    EXPECT_NEAR(first[0]->Start.z, c->Geometrija().YKlijesta + 0.08, 1e-12);
    EXPECT_NEAR(first[0]->Start.x, (12 - c->Geometrija().DuljinaKlijesta) / 2, 1e-12);
    EXPECT_EQ(first[0]->ElemDesc, "kliješta 8/16");
}

TEST(IfcRoof, CollarRoofHasOneCollarPerPair) {
    TFiduUlaz u = Default();
    u.Tip = TVrstaKrovista::Pajantno;
    const auto c = Calculated(u);
    const TStapovi m = BuildMembers(*c);
    const int n = c->Geometrija().BrRogova;
    const std::map<std::string, int> counts = CountByTagKind(m);
    EXPECT_EQ(counts.at("PA"), n);
    EXPECT_EQ(counts.count("K"), 0u);
    EXPECT_EQ(counts.at("SG"), 1);
    const TStap3D& pa1 = ByName(m, "Pajanta 1");
    EXPECT_EQ(pa1.IfcTag, "PA1");
    EXPECT_EQ(pa1.ElemDesc, "pajanta 12/16");
    EXPECT_NEAR(pa1.Start.y, 0.05 + 0.05 + 0.06, 1e-12);
    const TStap3D& paN = ByName(m, "Pajanta " + std::to_string(n));
    EXPECT_NEAR(paN.Start.y, c->Geometrija().DuljinaPodroznice - 0.05 - 0.05 - 0.06, 1e-12);
}

TEST(IfcRoof, SinglePurlinRoofHasOneLineUnderTheRidgeAndNoPostTies) {
    TFiduUlaz u = Default();
    u.BrojPod = 1;
    const auto c = Calculated(u);
    ASSERT_EQ(c->Geometrija().BrPodroznica, 1);
    const TStapovi m = BuildMembers(*c);
    const std::size_t posts = c->Geometrija().Stupovi.size();
    const std::map<std::string, int> counts = CountByTagKind(m);
    EXPECT_EQ(counts.at("PO"), 1);
    EXPECT_EQ(counts.at("S"), static_cast<int>(posts));
    EXPECT_EQ(counts.count("K"), 0u);
    EXPECT_EQ(counts.count("SG"), 0u);
    EXPECT_NEAR(ByName(m, "Podrožnica 1").Start.x, 6.0, 1e-12);
}

struct TBraceCase {
    const char* Name;
    double Ruka;                       // m
    double MaxRasponPod;               // m
    int Braces;                        // expected count over both purlin lines
    std::vector<std::string> Missing;  // brace names that must not exist
};

// Names the case in test listings (the default prints the struct's bytes).
void PrintTo(const TBraceCase& p, std::ostream* os) {
    *os << p.Name;
}

class IfcBraces : public testing::TestWithParam<TBraceCase> {};

TEST_P(IfcBraces, OnlyWhereTheyFit) {
    TFiduUlaz u = Default();
    u.Ruka = GetParam().Ruka;
    u.MaxRasponPod = GetParam().MaxRasponPod;
    const auto c = Calculated(u);
    const TStapovi m = BuildMembers(*c);
    EXPECT_EQ(CountByTagKind(m)["RU"], GetParam().Braces);
    for (const std::string& name : GetParam().Missing)
        for (const TStap3D& s : m) EXPECT_NE(s.ElemName, name);
    // Each purlin line carries the braces of the purlin model, in its order.
    ASSERT_NE(c->Podroznica(), nullptr);
    const auto& model = c->Podroznica()->Ruke;
    for (const std::string line : {"Ruka 1-", "Ruka 2-"}) {
        std::vector<const TStap3D*> braces;
        for (const TStap3D& s : m)
            if (s.ElemName.rfind(line, 0) == 0) braces.push_back(&s);
        ASSERT_EQ(braces.size(), model.size()) << line;
        for (std::size_t i = 0; i < braces.size(); ++i) {
            EXPECT_NEAR(braces[i]->Start.y, model[i].Stup, 1e-12) << line << i;
            EXPECT_NEAR(End(*braces[i]).y, model[i].Kraj, 1e-12) << line << i;
        }
    }
}

// Post length 3.1889 m. Braces need 3.1889 - cb >= 0.2, i.e. cb <= 2.9889.
// With an allowed span of 2.5 m the five posts of a line stand on rafters 3, 5, 8, 11 and 14
// (spacing 13.2/17 m): the first at 2.3294 m from the front edge, the last 2.3294 m from the
// rear one, so a 2.5 m brace fits towards the edge at neither of them.
INSTANTIATE_TEST_SUITE_P(
    IfcRoof, IfcBraces,
    testing::Values(TBraceCase{"Default", 1.0, 4.0, 12, {}}, TBraceCase{"None", 0.0, 4.0, 0, {}},
                    TBraceCase{"PostsTooShort", 2.99, 4.0, 0, {}},
                    TBraceCase{"JustLongEnough", 2.98, 4.0, 12, {}},
                    TBraceCase{"CutAtTheEdges",
                               2.5,
                               2.5,
                               2 * (2 * 5 - 2),
                               {"Ruka 1-1a", "Ruka 2-1a", "Ruka 1-5b", "Ruka 2-5b"}},
                    // 1.87 m braces of the outer posts would end 0.94 cm short of the gable-wall
                    // axes (0.45 and 12.75 m), closer to them than the 2 cm the purlin model
                    // keeps between its nodes: the model leaves them out, and so does the file.
                    TBraceCase{"EndNextToAGableAxis",
                               1.87,
                               2.5,
                               2 * (2 * 5 - 2),
                               {"Ruka 1-1a", "Ruka 2-1a", "Ruka 1-5b", "Ruka 2-5b"}}),
    [](const testing::TestParamInfo<TBraceCase>& i) { return std::string(i.param.Name); });

TEST(IfcRoof, ProfileNamesAreTheDescriptionAfterItsFirstBlank) {
    TFiduUlaz u = Default();
    u.Tip = TVrstaKrovista::Rozenicko;
    const auto c = Calculated(u);
    const std::string f = IfcDocument(*c, Fixed());
    EXPECT_NE(f.find("IFCRECTANGLEPROFILEDEF(.AREA.,'10/20',#21,0.100000,0.200000)"),
              std::string::npos);
    EXPECT_NE(f.find("IFCLABEL('10/20')"), std::string::npos);
    EXPECT_NE(f.find("IFCLABEL('klije\\X2\\0161\\X0\\ta 2.8/15')"), std::string::npos);
    EXPECT_NE(f.find("IFCLABEL('greda 10/10')"), std::string::npos);
    EXPECT_NE(f.find("IFCLABEL('plo\\X2\\010D\\X0\\a d = 20 cm')"), std::string::npos);
    EXPECT_NE(f.find("IFCPROJECT('"), std::string::npos);
    EXPECT_NE(f.find("Krovi\\X2\\0161\\X0\\te'"), std::string::npos);
    EXPECT_NE(f.find("Stati\\X2\\010D\\X0\\ki prora\\X2\\010D\\X0\\un krovi\\X2\\0161\\X0\\ta - "
                     "Ro\\X2\\017E\\X0\\eni\\X2\\010D\\X0\\ko krovi\\X2\\0161\\X0\\te'"),
              std::string::npos);
}

TEST(IfcRoof, TextsOfTheInputAreEncodedInTheFile) {
    TFiduUlaz u = Default();
    u.Lokacija = "Đakovo";
    u.Projektant = "Ana O'Hara";
    const auto c = Calculated(u);
    const std::string f = IfcDocument(*c, Fixed());
    EXPECT_NE(f.find(",('Ana O''Hara'),(''),'FIDU'"), std::string::npos);
    EXPECT_NE(MaskGuids(f).find("IFCSITE('G',$,'\\X2\\0110\\X0\\akovo',$,$,#11,"),
              std::string::npos);
}

// A name too long for the line being gathered on the stack is written straight into the text:
// the same encoding, in the same place of its line.
TEST(IfcRoof, LongNameIsEncodedLikeAShortOne) {
    TFiduUlaz u = Default();
    std::string name, step;
    for (int i = 0; i < 40; ++i) {
        name += "Kuća 'A'\\ ";                     // 11 bytes: ć, two apostrophes, a backslash
        step += "Ku\\X2\\0107\\X0\\a ''A''\\\\ ";  // ć as one group, the others doubled
    }
    u.Naziv = name;
    const auto c = Calculated(u);
    const std::string f = MaskGuids(IfcDocument(*c, Fixed()));
    EXPECT_NE(f.find("IFCPROJECT('G',$,'" + step + "','Stati"), std::string::npos);
    EXPECT_NE(f.find("IFCBUILDING('G',$,'" + step + "',$,$,#"), std::string::npos);
}

}  // namespace
