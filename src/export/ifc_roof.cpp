// The IFC4 model of a calculated roof: member list, spatial structure, properties, materials.
#include "export/ifc_roof.h"

#include <array>
#include <charconv>
#include <cstring>

#include "export/fixed_decimal.h"
#include "text/file_io.h"
#include "text/utf8.h"

namespace fidu::exporter {

namespace {

using core::TGeometrija;
using core::TVrstaKrovista;

// Turns a calculated roof into the text of an IFC4 STEP file in two stages. BuildMembers flattens
// the calculation into a list of straight members, each with start, end, reference direction and
// rectangular section. TIfcModel then writes each as an extruded rectangle with its properties.
// Entity numbers returned by Add are woven into later lines, so WriteFixed must run before the
// members, which hang on its storey and shared placements, and WriteClosing last, since it refers
// to the elements gathered on the way. IfcDocument puts header, instances and footer together, and
// ExportIfc saves them.
constexpr TVektor3D OsX{1.0, 0.0, 0.0};
// Model axes: x runs across the span, y along the ridge, z upwards, in metres. The reference
// direction given with a member is the one its section width b is measured along.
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

// The word is joined directly to the section text, so timber callers end it with a blank.
// ProfileName later cuts at the first blank: "rog " leaves just the section text as the profile
// name.
std::string Desc(std::string_view word, const core::TPresjek& p) {
    std::string s(word);
    s += SectionText(p.b, p.h);
    return s;
}

// The closing true marks the member as timber: WriteMember then labels it with the calculation's
// material, and WriteClosing ties it to the wood entity.
void AddTimber(TStapovi& list, std::string name, std::string_view word, std::string entity,
               std::string type, std::string tag, const TVektor3D& start, const TVektor3D& end,
               const TVektor3D& refDir, const core::TPresjek& p) {
    AddMember(list, std::move(name), Desc(word, p), std::move(entity), std::move(type),
              std::move(tag), start, end, refDir, p.b, p.h, true);
}

void AddSlabAndWallPlates(const core::TFiduProracun& c, TStapovi& list) {
    const core::TFiduUlaz& u = c.Ulaz();
    const TGeometrija& g = c.Geometrija();
    const double L = g.Mjere.L, T = g.DuljinaPodroznice;
    // The slab begins ZabatP behind the front roof edge, which is y = 0. With ZabatP = 0.5 and a
    // length of 10 the middle is 5.5, so the slab covers y from 0.5 to 10.5.
    const double yMid = u.ZabatP + g.Mjere.Duljina / 2;
    // The slab is a short vertical member: its thickness is the length from z = -0.2 to 0 and its
    // plan is the section. Its top is therefore level zero for everything standing on it. The 20
    // cm in the description is plain text and must be changed together with the -0.2.
    AddMember(list, "AB ploča", "stropna ploča d = 20 cm", "IFCSLAB", "FLOOR", "P1",
              {L / 2, yMid, -0.2}, {L / 2, yMid, 0.0}, OsX, L + u.Dz, g.Mjere.Duljina, false);
    // Sections are centred on the member axis, so a plate whose underside is at Hn has its axis
    // half a depth higher.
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
    // The seat line drops by overhang times slope outside the wall plate: a height of 3.0, an
    // overhang of 0.8 and a tangent of 0.5 put the eaves at 2.6. Each side has its own overhang.
    const double zEavesL = Hw - eL * g.TanA, zEavesR = Hw - eR * g.TanA;
    // The shift from seat line to axis is square to the slope, so it has a horizontal part,
    // outwards to the left for the left rafter and to the right for the right one. Both rise by
    // the same dz.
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
    // Section and piece count must come from the same choice: a collar is one piece of section
    // Paj, ties are BrKlijesta pieces of section Klij.
    const core::TPresjek& p = collar ? u.Paj : u.Klij;
    const int pieces = collar ? 1 : u.BrKlijesta;
    // Centres the piece across the span: L = 8 and a length of 5 give x from 1.5 to 6.5.
    const double x0 = (L - g.DuljinaKlijesta) / 2;
    // YKlijesta is taken as the underside here, so the axis lies half a depth above it.
    const double z = g.YKlijesta + p.h / 2;
    // Distance between axes at which the faces touch: a rafter 0.10 wide and a tie 0.05 wide give
    // 0.075.
    const double side = u.Rog.b / 2 + p.b / 2;
    for (int j = 0; j < pieces; ++j) {
        // The first piece goes on the side of larger y, except at the last pair, where it turns
        // inwards. A single collar thus stays within the roof edge on the last pair too; the
        // second tie takes the opposite side.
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
    // The level the seat line has 0.3 m to the side of the ridge; a tangent of 0.5 puts the ties
    // 0.15 below it.
    const double z = g.VisinaSljemena - 0.3 * g.TanA;
    const double side = u.Rog.b / 2 + p.b / 2;
    const auto add = [&](double yk) {
        AddTimber(list, Tag("Mala kliješta ", i), "mala kliješta ", "IFCMEMBER", "COLLAR",
                  Tag("MK", i), {L / 2 - 0.6, yk, z}, {L / 2 + 0.6, yk, z}, OsY, p);
    };
    // A lone pair is both first and last and gets no small ties.
    if (!last) add(y + side);
    if (!first) add(y - side);
}

void AddRafterPairs(const core::TFiduProracun& c, TStapovi& list) {
    const TGeometrija& g = c.Geometrija();
    const int n = g.BrRogova;
    // Collars and couple ties belong to roofs without purlins. With two purlins the ties are
    // placed at the posts by AddPostTies instead.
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
    // Depth of the sloping rafter measured vertically: 0.16 at a cosine of 0.8 gives 0.20. It
    // grows with the slope, so the plain depth would leave the beam too low.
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
    // The post stands on its sole piece, not on the slab, so its foot starts at VisinaKladice.
    const double zFoot = g.VisinaKladice, zTop = g.VisinaKladice + g.DuljinaStupa;
    AddTimber(list, "Stup " + pq, "stup ", "IFCCOLUMN", "COLUMN", "S" + tag, {x, y, zFoot},
              {x, y, zTop}, OsX, u.Stup);
    // The sole piece rests on level zero, hence its axis at half its depth; it is centred under
    // the post along the ridge.
    const double lk = u.DuljKladice, zs = u.Klad.h / 2;
    AddTimber(list, "Kladica " + pq, "kladica ", "IFCMEMBER", "MEMBER", "KL" + tag,
              {x, y - lk / 2, zs}, {x, y + lk / 2, zs}, OsX, u.Klad);
    // A brace starts on the post axis, ProjekcijaRuke below the post's head, and rises to the
    // purlin's level at Kraj.
    const TVektor3D foot{x, y, zTop - g.ProjekcijaRuke};
    // Braces are matched to the post by exact equality of doubles. Stup must hold the very value
    // found in Stupovi: a position computed another way, differing in the last bit, would drop the
    // brace without a message.
    for (const core::TRukaPodroznice& b : braces)
        if (b.Stup == y)
            AddTimber(list, "Ruka " + pq + (b.Kraj < b.Stup ? "a" : "b"), "ruka ", "IFCMEMBER",
                      "BRACE", "RU" + tag, foot, {x, b.Kraj, zTop}, OsX, u.Ruk);
}

void AddPurlinLines(const core::TFiduProracun& c, TStapovi& list) {
    const core::TFiduUlaz& u = c.Ulaz();
    const TGeometrija& g = c.Geometrija();
    // Gives the reference below an empty list to bind to when the calculation has no purlin model;
    // the posts are then written without braces.
    static const std::vector<core::TRukaPodroznice> none;
    const std::vector<core::TRukaPodroznice>& braces = c.Podroznica() ? c.Podroznica()->Ruke : none;
    // YPodroznice is the purlin's top, so the axis lies half a depth below it.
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
    // Measured from the post here, not from the rafter as in AddCollars: the pieces lie against
    // the post's two faces.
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
std::string_view ProfileName(std::string_view desc) {
    // The result is a view into desc, so the description must outlive it. WriteMember uses it only
    // while the member is at hand.
    const std::size_t blank = desc.find(' ');
    if (blank == std::string_view::npos) return {};
    return text::Utf8Prefix(desc.substr(blank + 1), 40);
}

// n written at p (room for 12 characters); returns the end. An entity number has at most four
// digits on most roofs: those go two at a time, anything else through to_chars.
char* WriteNumber(char* p, int n) {
    if (n < 0 || n >= 10000) return std::to_chars(p, p + 12, n).ptr;
    // 7 is one digit and 42 one pair; 305 goes as "3" and "05", 1234 as "12" and "34". The last
    // pair must keep its leading zero, while the first digits must not have one, hence the
    // separate cases.
    if (n >= 100) {
        if (n >= 1000) {
            std::memcpy(p, DigitPairs.data() + 2 * (n / 100), 2);
            p += 2;
        } else {
            *p++ = static_cast<char>('0' + n / 100);
        }
        std::memcpy(p, DigitPairs.data() + 2 * (n % 100), 2);
        return p + 2;
    }
    if (n >= 10) {
        std::memcpy(p, DigitPairs.data() + 2 * n, 2);
        return p + 2;
    }
    *p = static_cast<char>('0' + n);
    return p + 1;
}

// Pieces of an instance line besides plain text, appended in order by TIfcModel::Add.
struct R {  // "#n"
    // A type of its own, so that overload resolution picks the "#n" form. The structs here select
    // a Put by type and own no data: Quoted and Refs must not outlive the text or list they point
    // to.
    int n;
};
struct Real {  // StepReal
    double x;
};
struct Quoted {  // StepString
    std::string_view utf8;
};
struct Refs {  // "#a,#b,..."
    const std::vector<int>& list;
};
struct Guid {};  // a new identifier in apostrophes

// Writes the instances of the model into the writer.
class TIfcModel {
  public:
    // the instance lines follow `before`, the file's header
    TIfcModel(const core::TFiduProracun& c, std::uint64_t seed, std::string before)
        : c_(c), guids_(seed), pis_(std::move(before)) {}

    void Write(const TStapovi& members) {
        // a member takes about 950 bytes; the footer must fit too, or the text is copied
        pis_.Reserve(pis_.Text().size() + 4096 + 1200 * members.size());
        // Fills the members origin_ to solidPl_ that WriteMember and WriteClosing refer to; until
        // then they are 0, which names no entity.
        WriteFixed();
        for (const TStap3D& m : members) WriteMember(m);
        WriteClosing();
    }

    TIfcPis& Pis() { return pis_; }

  private:
    // The pieces of one instance line gathered on the stack and handed to the writer's text
    // in few appends; a quoted text, of any length, goes straight into the text.
    class TRed {
      public:
        static constexpr std::size_t Size = 1024;

        // starts the line "#n=" of the writer's next entity
        explicit TRed(TIfcPis& pis) : pis_(pis), out_(pis.LineText()) {
            *p_++ = '#';
            // The number is written ahead as Counter() + 1 and taken only by Count() in Close, so
            // two lines must never be open at once. Add keeps to this, as its arguments are
            // evaluated before its TRed exists.
            p_ = WriteNumber(p_, pis.Counter() + 1);
            *p_++ = '=';
        }
        // ends the line and returns its entity number
        int Close() {
            // Closing is also what hands over the last buffered bytes. There is no flush on
            // destruction, so a line left unclosed would lose them.
            char* p = Room(3);
            std::memcpy(p, ";\r\n", 3);
            p_ = p + 3;
            Flush();
            return pis_.Count();
        }
        void Flush() {
            out_.append(buf_, static_cast<std::size_t>(p_ - buf_));
            p_ = buf_;
        }
        // at least n characters free at the returned position; Advance to the end written
        char* Room(std::size_t n) {
            // n must not exceed Size, since a flush frees no more than the whole buffer. With 1000
            // bytes used, a request for 24 stays and one for 25 flushes first. The position moves
            // only with Advance, so nothing else may be put in between.
            if (static_cast<std::size_t>(buf_ + sizeof buf_ - p_) < n) Flush();
            return p_;
        }
        void Advance(char* end) { p_ = end; }
        void Text(std::string_view s) {
            if (s.size() > sizeof buf_) {
                // Flushing first keeps the order: the pieces already buffered belong before this
                // text.
                Flush();
                out_ += s;
                return;
            }
            char* p = Room(s.size());
            std::memcpy(p, s.data(), s.size());
            p_ = p + s.size();
        }
        // For writers that append straight to the text; the buffer is emptied first so that their
        // output lands after the earlier pieces.
        std::string& Out() {
            Flush();
            return out_;
        }

      private:
        char buf_[Size];
        // Points into the object's own buffer, so a copied TRed would go on writing into the
        // original's; it is passed by reference only.
        char* p_ = buf_;
        TIfcPis& pis_;
        std::string& out_;
    };

    // One instance line from its pieces: mostly a single append to the writer's text.
    template <class... Piece>
    int Add(const Piece&... pieces) {
        // The fold over the comma operator runs strictly left to right, which gives both the order
        // of the text and the order in which identifiers are drawn.
        TRed red(pis_);
        (Put(red, pieces), ...);
        return red.Close();
    }
    static void Put(TRed& red, std::string_view text) { red.Text(text); }
    // a literal's length is known here, so its copy needs no library call
    template <std::size_t N>
    static void Put(TRed& red, const char (&text)[N]) {
        // N counts the terminating zero, hence N - 1 below. The limit keeps every literal well
        // within the buffer, so Room can satisfy it; a longer one fails to compile.
        static_assert(N <= 128);
        char* p = red.Room(N - 1);
        std::memcpy(p, text, N - 1);
        red.Advance(p + N - 1);
    }
    static void Put(TRed& red, R r) {
        // Room for '#' and the 12 characters WriteNumber may use.
        char* p = red.Room(16);
        *p++ = '#';
        red.Advance(WriteNumber(p, r.n));
    }
    static void Put(TRed& red, Real r) { red.Advance(WriteStepReal(red.Room(FixedTextMax), r.x)); }
    static void Put(TRed& red, Quoted q) {
        // The choice rests on the longest the encoded text could become, known before a byte is
        // written. A text that might not fit the buffer is appended directly, whatever its real
        // length turns out to be.
        if (const std::size_t need = StepStringMax(q.utf8.size()); need <= TRed::Size)
            red.Advance(WriteStepString(red.Room(need), q.utf8));
        else
            AppendStepString(red.Out(), q.utf8);
    }
    static void Put(TRed& red, const Refs& refs) {
        // The list may be far longer than the buffer: every piece asks for its own room, so the
        // line goes out in portions. An empty list writes nothing and leaves "()" in the line,
        // which WriteClosing avoids by its checks.
        for (std::size_t i = 0; i < refs.list.size(); ++i) {
            if (i > 0) red.Text(",");
            Put(red, R{refs.list[i]});
        }
    }
    void Put(TRed& red, Guid) {
        // The 22 characters of an IFC identifier and two apostrophes.
        char* p = red.Room(24);
        *p++ = '\'';
        p = guids_.WriteGuid(p);
        *p++ = '\'';
        red.Advance(p);
    }

    int Point(const TVektor3D& v) {
        return Add("IFCCARTESIANPOINT((", Real{v.x}, ",", Real{v.y}, ",", Real{v.z}, "))");
    }
    int Direction(const TVektor3D& v) {
        return Add("IFCDIRECTION((", Real{v.x}, ",", Real{v.y}, ",", Real{v.z}, "))");
    }

    void WriteFixed() {
        const core::TFiduUlaz& u = c_.Ulaz();
        origin_ = Add("IFCCARTESIANPOINT((0.,0.,0.))");
        dirZ_ = Add("IFCDIRECTION((0.,0.,1.))");
        const int dirX = Add("IFCDIRECTION((1.,0.,0.))");
        const int world = Add("IFCAXIS2PLACEMENT3D(", R{origin_}, ",", R{dirZ_}, ",", R{dirX}, ")");
        const int context =
            Add("IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,", R{world}, ",$)");
        body_ = Add("IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,", R{context},
                    ",$,.MODEL_VIEW.,$)");
        const int metre = Add("IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)");
        const int radian = Add("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
        const int units = Add("IFCUNITASSIGNMENT((", R{metre}, ",", R{radian}, "))");
        const std::string kind = "Statički proračun krovišta - " + core::NazivVrsteKrovista(u.Tip);
        const int project = Add("IFCPROJECT(", Guid{}, ",$,", Quoted{u.Naziv}, ",", Quoted{kind},
                                ",$,$,$,(", R{context}, "),", R{units}, ")");
        const int sitePl = Add("IFCLOCALPLACEMENT($,", R{world}, ")");
        const int site = Add("IFCSITE(", Guid{}, ",$,", Quoted{u.Lokacija}, ",$,$,", R{sitePl},
                             ",$,$,.ELEMENT.,$,$,$,$,$)");
        // Building and storey are placed at their parent's origin with unturned axes, so member
        // coordinates are the model's own coordinates.
        const int buildingPl = Add("IFCLOCALPLACEMENT(", R{sitePl}, ",", R{world}, ")");
        const int building = Add("IFCBUILDING(", Guid{}, ",$,", Quoted{u.Naziv}, ",$,$,",
                                 R{buildingPl}, ",$,$,.ELEMENT.,$,$,$)");
        storeyPl_ = Add("IFCLOCALPLACEMENT(", R{buildingPl}, ",", R{world}, ")");
        storey_ = Add("IFCBUILDINGSTOREY(", Guid{}, ",$,", Quoted{"Krovište"}, ",$,$,",
                      R{storeyPl_}, ",$,$,.ELEMENT.,0.)");
        // The tree is project, site, building, storey. The members are not aggregated but
        // contained in the storey, by the relation in WriteClosing.
        Add("IFCRELAGGREGATES(", Guid{}, ",$,$,$,", R{project}, ",(", R{site}, "))");
        Add("IFCRELAGGREGATES(", Guid{}, ",$,$,$,", R{site}, ",(", R{building}, "))");
        Add("IFCRELAGGREGATES(", Guid{}, ",$,$,$,", R{building}, ",(", R{storey_}, "))");
        const int origin2 = Add("IFCCARTESIANPOINT((0.,0.))");
        // The profile's placement is at the plane's origin and a rectangle is centred on it. That
        // is why the Add functions pass centre lines, with half depths already added.
        profilePl_ = Add("IFCAXIS2PLACEMENT2D(", R{origin2}, ",$)");
        solidPl_ = Add("IFCAXIS2PLACEMENT3D(", R{origin_}, ",$,$)");
    }

    void WriteMember(const TStap3D& m) {
        const Quoted profile{ProfileName(m.ElemDesc)};
        const int start = Point(m.Start);
        const int axis = Direction(m.Axis);
        const int ref = Direction(m.RefDir);
        // Local z follows the member and local x the reference direction, so the two must not be
        // parallel: a post takes OsX, a rafter OsY.
        const int pl3 = Add("IFCAXIS2PLACEMENT3D(", R{start}, ",", R{axis}, ",", R{ref}, ")");
        const int place = Add("IFCLOCALPLACEMENT(", R{storeyPl_}, ",", R{pl3}, ")");
        const int rect = Add("IFCRECTANGLEPROFILEDEF(.AREA.,", profile, ",", R{profilePl_}, ",",
                             Real{m.SecB}, ",", Real{m.SecH}, ")");
        // Extruding along local z by Length runs from the member's start to its end, as the
        // placement has already turned z onto the axis.
        const int solid = Add("IFCEXTRUDEDAREASOLID(", R{rect}, ",", R{solidPl_}, ",", R{dirZ_},
                              ",", Real{m.Length}, ")");
        const int shape =
            Add("IFCSHAPEREPRESENTATION(", R{body_}, ",'Body','SweptSolid',(", R{solid}, "))");
        const int product = Add("IFCPRODUCTDEFINITIONSHAPE($,$,(", R{shape}, "))");
        // The entity name comes from the member, the attributes are fixed. Slab, beam, column and
        // member share this list of nine ending in the predefined type; an entity with another
        // list cannot be written here.
        const int element =
            Add(m.IfcEntity, "(", Guid{}, ",$,", Quoted{m.ElemName}, ",", Quoted{m.ElemDesc}, ",$,",
                R{place}, ",", R{product}, ",", Quoted{m.IfcTag}, ",.", m.IfcType, ".)");
        const int pSection = Add("IFCPROPERTYSINGLEVALUE('Presjek',$,IFCLABEL(", profile, "),$)");
        const int pLength =
            Add("IFCPROPERTYSINGLEVALUE('Duljina',$,IFCLENGTHMEASURE(", Real{m.Length}, "),$)");
        // The concrete label must stay the same as the IFCMATERIAL name in WriteClosing, or the
        // property and the material relation would disagree.
        const std::string_view material =
            m.IsTimber ? std::string_view(c_.Materijal().Naziv) : "C25/30";
        const int pMaterial =
            Add("IFCPROPERTYSINGLEVALUE('Materijal',$,IFCLABEL(", Quoted{material}, "),$)");
        const int pset = Add("IFCPROPERTYSET(", Guid{}, ",$,'FIDU_Element',$,(", R{pSection}, ",",
                             R{pLength}, ",", R{pMaterial}, "))");
        Add("IFCRELDEFINESBYPROPERTIES(", Guid{}, ",$,$,$,(", R{element}, "),", R{pset}, ")");
        // The element's own number is kept, not that of its shape or properties, as the closing
        // relations point to elements.
        elements_.push_back(element);
        (m.IsTimber ? timber_ : concrete_).push_back(element);
    }

    void WriteClosing() {
        // Needs no check for an empty list: BuildMembers puts in the slab and wall plates for
        // every roof.
        Add("IFCRELCONTAINEDINSPATIALSTRUCTURE(", Guid{}, ",$,$,$,(", Refs{elements_}, "),",
            R{storey_}, ")");
        const int wood = Add("IFCMATERIAL(", Quoted{c_.Materijal().Naziv}, ",$,'Wood')");
        // A relation must name at least one object, so it is left out when no member has this
        // material; the material itself is still written.
        if (!timber_.empty())
            Add("IFCRELASSOCIATESMATERIAL(", Guid{}, ",$,$,$,(", Refs{timber_}, "),", R{wood}, ")");
        const int concrete = Add("IFCMATERIAL('C25/30',$,'Concrete')");
        if (!concrete_.empty())
            Add("IFCRELASSOCIATESMATERIAL(", Guid{}, ",$,$,$,(", Refs{concrete_}, "),", R{concrete},
                ")");
    }

    // Held by reference: the calculation must outlive the model.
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
    list.reserve(128);  // the default roof has about a hundred members
    AddSlabAndWallPlates(c, list);
    AddRafterPairs(c, list);
    // Without purlins the ridge beam is added; otherwise the purlin lines with posts, soles and
    // braces, and with exactly two of them also the post ties. The order of the list is the order
    // of the elements in the file.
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
    // Without a calculated rafter there is no model; the empty text is the sign ExportIfc takes as
    // nothing to write.
    if (!c.Rog()) return {};
    // Timestamp and Seed replace the two clock readings made here; a caller who wants the same
    // text again must set both.
    const std::string when = opcije.Timestamp.empty() ? LocalTimestamp() : opcije.Timestamp;
    // the header first, so that the instance lines are written into the file text itself
    TIfcModel model(c, opcije.Seed ? *opcije.Seed : ClockSeed(),
                    StepHeader(opcije.FileName, when, c.Ulaz().Projektant));
    model.Write(BuildMembers(c));
    std::string doc = model.Pis().TakeText();
    doc += StepFooter;
    return doc;
}

void ExportIfc(const core::TFiduProracun& c, const std::filesystem::path& file) {
    TIfcOpcije opcije;
    opcije.FileName = text::PathText(file.filename());
    const std::string doc = IfcDocument(c, opcije);
    // Returns before the file is touched, so one already there stays as it was and the caller gets
    // no message.
    if (doc.empty()) return;
    text::WriteFileAtomic(file, doc, text::TTrajnost::Sustav);
}

}  // namespace fidu::exporter
