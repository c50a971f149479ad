// The IFC4 model of a calculated roof: member list, spatial structure, properties, materials.
#include "export/ifc_roof.h"

#include <array>
#include <charconv>

#include "text/file_io.h"
#include "text/utf8.h"

namespace fidu::exporter {

namespace {

using core::TGeometrija;
using core::TVrstaKrovista;

constexpr TVektor3D OsX{1.0, 0.0, 0.0};
constexpr TVektor3D OsY{0.0, 1.0, 0.0};

std::string Num(int n) {
    std::array<char, 16> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), n);
    return std::string(buf.data(), r.ptr);
}

// prefix followed by n, appended: g++ 12 warns falsely (-Wrestrict) on "..." + Num(n)
std::string Tag(const char* prefix, int n) {
    std::string s = prefix;
    s += Num(n);
    return s;
}

std::string Desc(const std::string& word, const core::TPresjek& p) {
    return word + SectionText(p.b, p.h);
}

void AddTimber(TStapovi& list, const std::string& name, const std::string& word,
               const std::string& entity, const std::string& type, const std::string& tag,
               const TVektor3D& start, const TVektor3D& end, const TVektor3D& refDir,
               const core::TPresjek& p) {
    AddMember(list, name, Desc(word, p), entity, type, tag, start, end, refDir, p.b, p.h, true);
}

void AddSlabAndWallPlates(const core::TFiduProracun& c, TStapovi& list) {
    const core::TFiduUlaz& u = c.Ulaz();
    const TGeometrija& g = c.Geometrija();
    const double L = g.Mjere.L, T = g.DuljinaPodroznice;
    const double yMid = u.ZabatP + g.Mjere.Duljina / 2;
    AddMember(list, "AB ploča", "stropna ploča d = 20 cm", "IFCSLAB", "FLOOR", "P1",
              {L / 2, yMid, -0.2}, {L / 2, yMid, 0.0}, OsX, L + u.Dz, g.Mjere.Duljina, false);
    const double z = u.Hn + u.Naz.h / 2;
    AddTimber(list, "Nazidnica lijeva", "nazidnica ", "IFCBEAM", "BEAM", "N1", {0, 0, z}, {0, T, z},
              OsX, u.Naz);
    AddTimber(list, "Nazidnica desna", "nazidnica ", "IFCBEAM", "BEAM", "N2", {L, 0, z}, {L, T, z},
              OsX, u.Naz);
}

// The two rafters of pair i at y, their axes half a rafter depth above the seat line.
void AddRafters(const core::TFiduProracun& c, int i, double y, TStapovi& list) {
    const core::TFiduUlaz& u = c.Ulaz();
    const TGeometrija& g = c.Geometrija();
    const double L = g.Mjere.L, eL = g.Mjere.StrehaL, eR = g.Mjere.StrehaD;
    const double Hw = g.VisinaNazidnice, Hr = g.VisinaSljemena;
    const double off = u.Rog.h / 2;
    const double zEavesL = Hw - eL * g.TanA, zEavesR = Hw - eR * g.TanA;
    const double dxL = -off * g.SinA, dxR = off * g.SinA, dz = off * g.CosA;
    AddTimber(list, Tag("Rog L", i), "rog ", "IFCMEMBER", "RAFTER", Tag("RL", i),
              {-eL + dxL, y, zEavesL + dz}, {L / 2 + dxL, y, Hr + dz}, OsY, u.Rog);
    AddTimber(list, Tag("Rog D", i), "rog ", "IFCMEMBER", "RAFTER", Tag("RD", i),
              {L / 2 + dxR, y, Hr + dz}, {L + eR + dxR, y, zEavesR + dz}, OsY, u.Rog);
}

// Collars (collar-beam roof) or ties (couple roof) of pair i, beside the rafters.
void AddCollars(const core::TFiduProracun& c, int i, double y, bool last, TStapovi& list) {
    const core::TFiduUlaz& u = c.Ulaz();
    const TGeometrija& g = c.Geometrija();
    const double L = g.Mjere.L;
    const bool collar = u.Tip == TVrstaKrovista::Pajantno;
    const core::TPresjek& p = collar ? u.Paj : u.Klij;
    const int pieces = collar ? 1 : u.BrKlijesta;
    const double x0 = (L - g.DuljinaKlijesta) / 2;
    const double z = g.YKlijesta + p.h / 2;
    const double side = u.Rog.b / 2 + p.b / 2;
    for (int j = 0; j < pieces; ++j) {
        const bool larger = (j == 0 && !last) || (j == 1 && last);
        const double yj = larger ? y + side : y - side;
        if (collar)
            AddTimber(list, Tag("Pajanta ", i), "pajanta ", "IFCMEMBER", "COLLAR", Tag("PA", i),
                      {x0, yj, z}, {L - x0, yj, z}, OsY, p);
        else
            AddTimber(list, Tag("Kliješta ", i), "kliješta ", "IFCMEMBER", "COLLAR", Tag("K", i),
                      {x0, yj, z}, {L - x0, yj, z}, OsY, p);
    }
}

// Small ties under the ridge, on each side of the pair that has a neighbour there.
void AddSmallTies(const core::TFiduProracun& c, int i, double y, bool first, bool last,
                  TStapovi& list) {
    const core::TFiduUlaz& u = c.Ulaz();
    const TGeometrija& g = c.Geometrija();
    const double L = g.Mjere.L;
    const core::TPresjek& p = u.MalaKlij;
    const double z = g.VisinaSljemena - 0.3 * g.TanA;
    const double side = u.Rog.b / 2 + p.b / 2;
    const auto add = [&](double yk) {
        AddTimber(list, Tag("Mala kliješta ", i), "mala kliješta ", "IFCMEMBER", "COLLAR",
                  Tag("MK", i), {L / 2 - 0.6, yk, z}, {L / 2 + 0.6, yk, z}, OsY, p);
    };
    if (!last) add(y + side);
    if (!first) add(y - side);
}

void AddRafterPairs(const core::TFiduProracun& c, TStapovi& list) {
    const TGeometrija& g = c.Geometrija();
    const int n = g.BrRogova;
    const bool collars = g.BrPodroznica == 0 && g.XKlijesta > 0;
    for (int i = 1; i <= n; ++i) {
        // The outer rafters lie flush with the roof edges.
        const double y = core::OsRoga(g, i - 1, c.Ulaz().Rog.b);
        AddRafters(c, i, y, list);
        if (collars) AddCollars(c, i, y, i == n, list);
        AddSmallTies(c, i, y, i == 1, i == n, list);
    }
}

void AddRidgeBeam(const core::TFiduProracun& c, TStapovi& list) {
    const core::TFiduUlaz& u = c.Ulaz();
    const TGeometrija& g = c.Geometrija();
    const double L = g.Mjere.L;
    const double hv = u.Rog.h / g.CosA;
    const double z = g.VisinaSljemena + hv - u.SljGreda.h / 2;  // top flush with the rafters
    AddTimber(list, "Sljemena greda", "sljemena greda ", "IFCMEMBER", "PURLIN", "SG", {L / 2, 0, z},
              {L / 2, g.DuljinaPodroznice, z}, OsX, u.SljGreda);
}

// Post q of purlin line p at (x, y) with its sole piece and those of the purlin model's braces
// that stand on it (the one towards the front roof edge is "a", the other "b").
void AddPost(const core::TFiduProracun& c, int p, int q, double x, double y,
             const std::vector<core::TRukaPodroznice>& braces, TStapovi& list) {
    const core::TFiduUlaz& u = c.Ulaz();
    const TGeometrija& g = c.Geometrija();
    const std::string pq = Num(p) + "-" + Num(q), tag = Num(p) + Num(q);
    const double zFoot = g.VisinaKladice, zTop = g.VisinaKladice + g.DuljinaStupa;
    AddTimber(list, "Stup " + pq, "stup ", "IFCCOLUMN", "COLUMN", "S" + tag, {x, y, zFoot},
              {x, y, zTop}, OsX, u.Stup);
    const double lk = u.DuljKladice, zs = u.Klad.h / 2;
    AddTimber(list, "Kladica " + pq, "kladica ", "IFCMEMBER", "MEMBER", "KL" + tag,
              {x, y - lk / 2, zs}, {x, y + lk / 2, zs}, OsX, u.Klad);
    const TVektor3D foot{x, y, zTop - g.ProjekcijaRuke};
    for (const core::TRukaPodroznice& b : braces)
        if (b.Stup == y)
            AddTimber(list, "Ruka " + pq + (b.Kraj < b.Stup ? "a" : "b"), "ruka ", "IFCMEMBER",
                      "BRACE", "RU" + tag, foot, {x, b.Kraj, zTop}, OsX, u.Ruk);
}

void AddPurlinLines(const core::TFiduProracun& c, TStapovi& list) {
    const core::TFiduUlaz& u = c.Ulaz();
    const TGeometrija& g = c.Geometrija();
    static const std::vector<core::TRukaPodroznice> none;
    const std::vector<core::TRukaPodroznice>& braces = c.Podroznica() ? c.Podroznica()->Ruke : none;
    const double z = g.YPodroznice - u.Pod.h / 2;
    for (std::size_t i = 0; i < g.PoprecniPolozajiPodroznica.size(); ++i) {
        const int p = static_cast<int>(i) + 1;
        const double x = g.PoprecniPolozajiPodroznica[i];
        AddTimber(list, Tag("Podrožnica ", p), "podrožnica ", "IFCMEMBER", "PURLIN", Tag("PO", p),
                  {x, 0, z}, {x, g.DuljinaPodroznice, z}, OsX, u.Pod);
        // every purlin line has the braces of the one purlin model
        for (std::size_t q = 0; q < g.Stupovi.size(); ++q)
            AddPost(c, p, static_cast<int>(q) + 1, x, g.Stupovi[q], braces, list);
    }
}

// Under two purlins: the tie pieces at each post, beside the post.
void AddPostTies(const core::TFiduProracun& c, TStapovi& list) {
    const core::TFiduUlaz& u = c.Ulaz();
    const TGeometrija& g = c.Geometrija();
    const double L = g.Mjere.L;
    const double x0 = (L - g.DuljinaKlijesta) / 2;
    const double side = u.Stup.b / 2 + u.Klij.b / 2;
    for (std::size_t q = 0; q < g.Stupovi.size(); ++q) {
        const std::string n = Num(static_cast<int>(q) + 1);
        for (int j = 0; j < u.BrKlijesta; ++j) {
            const double y = j == 0 ? g.Stupovi[q] + side : g.Stupovi[q] - side;
            AddTimber(list, "Kliješta " + n, "kliješta ", "IFCMEMBER", "COLLAR", "K" + n,
                      {x0, y, g.YKlijesta}, {L - x0, y, g.YKlijesta}, OsY, u.Klij);
        }
    }
}

// The description after its first blank, at most 40 characters; empty without a blank.
std::string ProfileName(const std::string& desc) {
    const std::size_t blank = desc.find(' ');
    if (blank == std::string::npos) return {};
    return std::string(text::Utf8Prefix(std::string_view(desc).substr(blank + 1), 40));
}

// Writes the instances of the model into the writer.
class TIfcModel {
  public:
    TIfcModel(const core::TFiduProracun& c, std::uint64_t seed) : c_(c), guids_(seed) {}

    void Write(const TStapovi& members) {
        WriteFixed();
        for (const TStap3D& m : members) WriteMember(m);
        WriteClosing();
    }

    const TIfcPis& Pis() const { return pis_; }

  private:
    std::string G() {
        std::string s = "'";  // appended: see Tag
        s += guids_.NewGuid();
        s += '\'';
        return s;
    }
    int Add(const std::string& text) { return pis_.AddEntity(text); }

    static std::string Point(const TVektor3D& v) {
        return "IFCCARTESIANPOINT((" + StepReal(v.x) + "," + StepReal(v.y) + "," + StepReal(v.z) +
               "))";
    }
    static std::string Direction(const TVektor3D& v) {
        return "IFCDIRECTION((" + StepReal(v.x) + "," + StepReal(v.y) + "," + StepReal(v.z) + "))";
    }
    static std::string Join(const std::vector<int>& refs) {
        std::string s;
        for (const int r : refs) {
            if (!s.empty()) s += ',';
            s += Ref(r);
        }
        return s;
    }

    void WriteFixed() {
        const core::TFiduUlaz& u = c_.Ulaz();
        origin_ = Add("IFCCARTESIANPOINT((0.,0.,0.))");
        dirZ_ = Add("IFCDIRECTION((0.,0.,1.))");
        const int dirX = Add("IFCDIRECTION((1.,0.,0.))");
        const int world =
            Add("IFCAXIS2PLACEMENT3D(" + Ref(origin_) + "," + Ref(dirZ_) + "," + Ref(dirX) + ")");
        const int context =
            Add("IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05," + Ref(world) + ",$)");
        body_ = Add("IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*," + Ref(context) +
                    ",$,.MODEL_VIEW.,$)");
        const int metre = Add("IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)");
        const int radian = Add("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
        const int units = Add("IFCUNITASSIGNMENT((" + Ref(metre) + "," + Ref(radian) + "))");
        const int project =
            Add("IFCPROJECT(" + G() + ",$," + StepString(u.Naziv) + "," +
                StepString("Statički proračun krovišta - " + core::NazivVrsteKrovista(u.Tip)) +
                ",$,$,$,(" + Ref(context) + ")," + Ref(units) + ")");
        const int sitePl = Add("IFCLOCALPLACEMENT($," + Ref(world) + ")");
        const int site = Add("IFCSITE(" + G() + ",$," + StepString(u.Lokacija) + ",$,$," +
                             Ref(sitePl) + ",$,$,.ELEMENT.,$,$,$,$,$)");
        const int buildingPl = Add("IFCLOCALPLACEMENT(" + Ref(sitePl) + "," + Ref(world) + ")");
        const int building = Add("IFCBUILDING(" + G() + ",$," + StepString(u.Naziv) + ",$,$," +
                                 Ref(buildingPl) + ",$,$,.ELEMENT.,$,$,$)");
        storeyPl_ = Add("IFCLOCALPLACEMENT(" + Ref(buildingPl) + "," + Ref(world) + ")");
        storey_ = Add("IFCBUILDINGSTOREY(" + G() + ",$," + StepString("Krovište") + ",$,$," +
                      Ref(storeyPl_) + ",$,$,.ELEMENT.,0.)");
        Add("IFCRELAGGREGATES(" + G() + ",$,$,$," + Ref(project) + ",(" + Ref(site) + "))");
        Add("IFCRELAGGREGATES(" + G() + ",$,$,$," + Ref(site) + ",(" + Ref(building) + "))");
        Add("IFCRELAGGREGATES(" + G() + ",$,$,$," + Ref(building) + ",(" + Ref(storey_) + "))");
        const int origin2 = Add("IFCCARTESIANPOINT((0.,0.))");
        profilePl_ = Add("IFCAXIS2PLACEMENT2D(" + Ref(origin2) + ",$)");
        solidPl_ = Add("IFCAXIS2PLACEMENT3D(" + Ref(origin_) + ",$,$)");
    }

    void WriteMember(const TStap3D& m) {
        const std::string profile = StepString(ProfileName(m.ElemDesc));
        const int start = Add(Point(m.Start));
        const int axis = Add(Direction(m.Axis));
        const int ref = Add(Direction(m.RefDir));
        const int pl3 =
            Add("IFCAXIS2PLACEMENT3D(" + Ref(start) + "," + Ref(axis) + "," + Ref(ref) + ")");
        const int place = Add("IFCLOCALPLACEMENT(" + Ref(storeyPl_) + "," + Ref(pl3) + ")");
        const int rect = Add("IFCRECTANGLEPROFILEDEF(.AREA.," + profile + "," + Ref(profilePl_) +
                             "," + StepReal(m.SecB) + "," + StepReal(m.SecH) + ")");
        const int solid = Add("IFCEXTRUDEDAREASOLID(" + Ref(rect) + "," + Ref(solidPl_) + "," +
                              Ref(dirZ_) + "," + StepReal(m.Length) + ")");
        const int shape = Add("IFCSHAPEREPRESENTATION(" + Ref(body_) + ",'Body','SweptSolid',(" +
                              Ref(solid) + "))");
        const int product = Add("IFCPRODUCTDEFINITIONSHAPE($,$,(" + Ref(shape) + "))");
        const int element = Add(m.IfcEntity + "(" + G() + ",$," + StepString(m.ElemName) + "," +
                                StepString(m.ElemDesc) + ",$," + Ref(place) + "," + Ref(product) +
                                "," + StepString(m.IfcTag) + ",." + m.IfcType + ".)");
        const int pSection = Add("IFCPROPERTYSINGLEVALUE('Presjek',$,IFCLABEL(" + profile + "),$)");
        const int pLength = Add("IFCPROPERTYSINGLEVALUE('Duljina',$,IFCLENGTHMEASURE(" +
                                StepReal(m.Length) + "),$)");
        const std::string material = m.IsTimber ? c_.Materijal().Naziv : "C25/30";
        const int pMaterial =
            Add("IFCPROPERTYSINGLEVALUE('Materijal',$,IFCLABEL(" + StepString(material) + "),$)");
        const int pset = Add("IFCPROPERTYSET(" + G() + ",$,'FIDU_Element',$,(" + Ref(pSection) +
                             "," + Ref(pLength) + "," + Ref(pMaterial) + "))");
        Add("IFCRELDEFINESBYPROPERTIES(" + G() + ",$,$,$,(" + Ref(element) + ")," + Ref(pset) +
            ")");
        elements_.push_back(element);
        (m.IsTimber ? timber_ : concrete_).push_back(element);
    }

    void WriteClosing() {
        Add("IFCRELCONTAINEDINSPATIALSTRUCTURE(" + G() + ",$,$,$,(" + Join(elements_) + ")," +
            Ref(storey_) + ")");
        const int wood = Add("IFCMATERIAL(" + StepString(c_.Materijal().Naziv) + ",$,'Wood')");
        if (!timber_.empty())
            Add("IFCRELASSOCIATESMATERIAL(" + G() + ",$,$,$,(" + Join(timber_) + ")," + Ref(wood) +
                ")");
        const int concrete = Add("IFCMATERIAL('C25/30',$,'Concrete')");
        if (!concrete_.empty())
            Add("IFCRELASSOCIATESMATERIAL(" + G() + ",$,$,$,(" + Join(concrete_) + ")," +
                Ref(concrete) + ")");
    }

    const core::TFiduProracun& c_;
    TGuidGen guids_;
    TIfcPis pis_;
    int origin_ = 0, dirZ_ = 0, body_ = 0, storeyPl_ = 0, storey_ = 0;
    int profilePl_ = 0, solidPl_ = 0;
    std::vector<int> elements_, timber_, concrete_;
};

}  // namespace

TStapovi BuildMembers(const core::TFiduProracun& c) {
    TStapovi list;
    AddSlabAndWallPlates(c, list);
    AddRafterPairs(c, list);
    const int purlins = c.Geometrija().BrPodroznica;
    if (purlins == 0) {
        AddRidgeBeam(c, list);
    } else {
        AddPurlinLines(c, list);
        if (purlins == 2) AddPostTies(c, list);
    }
    return list;
}

std::string IfcDocument(const core::TFiduProracun& c, const TIfcOpcije& opcije) {
    if (!c.Rog()) return {};
    TIfcModel model(c, opcije.Seed ? *opcije.Seed : ClockSeed());
    model.Write(BuildMembers(c));
    const std::string when = opcije.Timestamp.empty() ? LocalTimestamp() : opcije.Timestamp;
    return StepFile(model.Pis(), opcije.FileName, when, c.Ulaz().Projektant);
}

void ExportIfc(const core::TFiduProracun& c, const std::filesystem::path& file) {
    TIfcOpcije opcije;
    opcije.FileName = text::PathText(file.filename());
    const std::string doc = IfcDocument(c, opcije);
    if (doc.empty()) return;
    text::WriteFileAtomic(file, doc);
}

}  // namespace fidu::exporter
