// The roof sheet drawn with TDxf: plan, cross-section above it and the timber bill beside it.
#include "export/dxf_roof.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "report/number_format.h"
#include "text/utf8.h"

namespace fidu::exporter {

namespace {

using core::TPresjek;
using core::TVrstaKrovista;
using report::FmtNum;

// Every number in the file uses a point.
std::string Num(int decimals, double x) {
    return FmtNum(decimals, x, '.');
}

// Text heights in drawing units (cm). Printed at the sheet's scales, 1:100 for the plan and the
// bill and 1:50 for the section, a unit is 0.1 mm and 0.2 mm of paper: texts at least 2.5 mm
// high, dimension texts at least 2.0 mm.
constexpr double kPlanText = 25, kPlanDim = 20, kSectionText = 13, kSectionDim = 12, kBillText = 25;
// A character's advance as a share of the text height, above that of the CAD readers' fonts for
// digits and lower case (Liberation Sans: about 0.78), so that texts sized by it fit.
constexpr double kCharWidth = 1.0;

// A text's width in drawing units by that share; an upper bound for the readers' fonts.
double TextWidthBound(const std::string& text, double height) {
    return static_cast<double>(text::CodePointCount(text)) * kCharWidth * height;
}

// "b/h" of a section in whole centimetres.
std::string SectionCm(const TPresjek& p) {
    return Num(0, 100 * p.b) + "/" + Num(0, 100 * p.h);
}

// Lengths of the plan in cm.
struct TPlanCm {
    double L, VD, Dz, eL, eR, zP, zS, T;
};

TPlanCm PlanCm(const core::TFiduUlaz& u, const core::TGeometrija& roof) {
    const core::TOsneMjere& a = roof.Mjere;
    return {100 * a.L,       100 * a.Duljina, 100 * u.Dz,     100 * a.StrehaL,
            100 * a.StrehaD, 100 * u.ZabatP,  100 * u.ZabatS, 100 * roof.DuljinaPodroznice};
}

void DrawPlanMembers(TDxf& dxf, const core::TFiduUlaz& u, const core::TGeometrija& roof,
                     const TPlanCm& m) {
    const core::TGeometrija& g = roof;
    const double L = m.L, T = m.T;
    // Roof outline, outer and inner wall faces
    dxf.AddRect("OBRIS", -m.eL, 0, L + m.eR, T);
    dxf.AddRect("ZIDOVI", -m.Dz / 2, m.zP, L + m.Dz / 2, m.zP + m.VD);
    dxf.AddRect("ZIDOVI", m.Dz / 2, m.zP + m.Dz, L - m.Dz / 2, m.zP + m.VD - m.Dz);
    // Wall plates over the whole roof length
    const double bN = 100 * u.Naz.b;
    dxf.AddRect("NAZIDNICE", -bN / 2, 0, bN / 2, T);
    dxf.AddRect("NAZIDNICE", L - bN / 2, 0, L + bN / 2, T);
    // Purlins, or the ridge beam
    const std::vector<double>& purlins = g.PoprecniPolozajiPodroznica;
    const double bP = 100 * u.Pod.b;
    for (double p : purlins) dxf.AddRect("PODROZNICE", 100 * p - bP / 2, 0, 100 * p + bP / 2, T);
    if (g.BrPodroznica == 0) {
        const double bS = 100 * u.SljGreda.b;
        dxf.AddRect("PODROZNICE", L / 2 - bS / 2, 0, L / 2 + bS / 2, T);
    }
    // Rafters, the first and last flush with the roof edges; collars or ties beside them
    const double bR = 100 * u.Rog.b;
    const bool beside = g.BrPodroznica == 0 && g.XKlijesta > 0;
    const double w = 100 * (u.Tip == TVrstaKrovista::Pajantno ? u.Paj.b : u.Klij.b);
    const double c0 = (L - 100 * g.DuljinaKlijesta) / 2;
    for (int i = 0; i < g.BrRogova; ++i) {
        const double y = 100 * core::OsRoga(g, i, u.Rog.b);
        dxf.AddRect("ROGOVI", -m.eL, y - bR / 2, L + m.eR, y + bR / 2);
        if (!beside) continue;
        if (i < g.BrRogova - 1)
            dxf.AddRect("PAJANTA", c0, y + bR / 2, L - c0, y + bR / 2 + w);
        else
            dxf.AddRect("PAJANTA", c0, y - bR / 2 - w, L - c0, y - bR / 2);
    }
    // Posts with their diagonals, h across the building
    const double hS = 100 * u.Stup.h, bS = 100 * u.Stup.b;
    for (double p : purlins) {
        const double x = 100 * p;
        for (double s : g.Stupovi) {
            const double y = 100 * s;
            dxf.AddRect("STUPOVI", x - hS / 2, y - bS / 2, x + hS / 2, y + bS / 2);
            dxf.AddLine("STUPOVI", x - hS / 2, y - bS / 2, x + hS / 2, y + bS / 2);
            dxf.AddLine("STUPOVI", x - hS / 2, y + bS / 2, x + hS / 2, y - bS / 2);
        }
    }
    // Ties at every post of a two-purlin roof, the first on the side of larger y
    if (g.BrPodroznica == 2) {
        const double bK = 100 * u.Klij.b;
        for (double s : g.Stupovi) {
            const double y = 100 * s;
            dxf.AddRect("KLIJESTA", c0, y + bS / 2, L - c0, y + bS / 2 + bK);
            if (u.BrKlijesta > 1) dxf.AddRect("KLIJESTA", c0, y - bS / 2 - bK, L - c0, y - bS / 2);
        }
    }
    // Ridge axis
    dxf.AddLine("SLJEME", L / 2, -40, L / 2, T + 40);
}

void DrawPlanDimensions(TDxf& dxf, const core::TGeometrija& roof, const TPlanCm& m) {
    const core::TGeometrija& g = roof;
    const double L = m.L, T = m.T;
    // Overhangs of 0.5 cm or less get no dimension.
    constexpr double limit = 0.5;
    if (m.eL > limit) dxf.AddDimH(-m.eL, 0, T, 50, kPlanDim);
    dxf.AddDimH(0, L, T, 50, kPlanDim);
    if (m.eR > limit) dxf.AddDimH(L, L + m.eR, T, 50, kPlanDim);
    if (g.BrPodroznica == 2) {
        const double p0 = 100 * g.PoprecniPolozajiPodroznica[0], p1 = L - p0;
        dxf.AddDimH(0, p0, T, 90, kPlanDim);
        dxf.AddDimH(p0, L / 2, T, 90, kPlanDim);
        dxf.AddDimH(L / 2, p1, T, 90, kPlanDim);
        dxf.AddDimH(p1, L, T, 90, kPlanDim);
    }
    dxf.AddDimH(-m.eL, L + m.eR, T, 130, kPlanDim);
    if (m.zP > limit) dxf.AddDimV(0, m.zP, -m.eL, -50, kPlanDim);
    dxf.AddDimV(m.zP, m.zP + m.VD, -m.eL, -50, kPlanDim);
    if (m.zS > limit) dxf.AddDimV(m.zP + m.VD, T, -m.eL, -50, kPlanDim);
    dxf.AddDimV(0, T, -m.eL, -90, kPlanDim);
    dxf.AddDimH(-m.Dz / 2, L + m.Dz / 2, 0, -50, kPlanDim);
    // Purlin spans between the gable axes and the posts.
    if (g.BrPodroznica > 0) {
        std::vector<double> supports{g.OsZabataP};
        supports.insert(supports.end(), g.Stupovi.begin(), g.Stupovi.end());
        supports.push_back(g.OsZabataS);
        for (std::size_t i = 0; i + 1 < supports.size(); ++i)
            dxf.AddDimV(100 * supports[i], 100 * supports[i + 1], L + m.eR, 50, kPlanDim);
    }
}

// Label x of a member of the first purlin assembly: its position plus a member width.
double LabelX(const std::vector<double>& purlins, double width) {
    return purlins.empty() ? 0 : purlins.front() + width;
}

struct TPlacement {
    double ox, oy;
    double X(double x) const { return 100 * x + ox; }
    double Y(double y) const { return 100 * y + oy; }
};

void SectionRect(TDxf& dxf, const TPlacement& at, const char* layer, double x1, double y1,
                 double x2, double y2) {
    dxf.AddRect(layer, at.X(x1), at.Y(y1), at.X(x2), at.Y(y2));
}

void SectionLine(TDxf& dxf, const TPlacement& at, const char* layer, double x1, double y1,
                 double x2, double y2) {
    dxf.AddLine(layer, at.X(x1), at.Y(y1), at.X(x2), at.Y(y2));
}

// Section heights (m) shared by the members, dimensions and labels.
struct TSectionGeometry {
    double L, Dz, eL, eR, Hn, Hw, Hr, Hp, Hf, hv, hP, t, Ht, hT;
};

TSectionGeometry SectionGeometry(const core::TFiduUlaz& u, const core::TGeometrija& roof) {
    TSectionGeometry g{};
    g.L = roof.Mjere.L;
    g.Dz = u.Dz;
    g.eL = roof.Mjere.StrehaL;
    g.eR = roof.Mjere.StrehaD;
    g.Hn = u.Hn;
    g.Hw = roof.VisinaNazidnice;
    g.Hr = roof.VisinaSljemena;
    g.Hp = roof.YPodroznice;
    g.Hf = roof.VisinaKladice;
    g.hv = u.Rog.h / roof.CosA;
    g.hP = u.Pod.h;
    g.t = roof.DuljinaKlijesta;
    g.Ht = roof.YKlijesta;
    g.hT = u.Tip == TVrstaKrovista::Pajantno ? u.Paj.h : u.Klij.h;
    return g;
}

void DrawSectionMembers(TDxf& dxf, const core::TFiduUlaz& u, const core::TGeometrija& roof,
                        const TPlacement& at, const TSectionGeometry& g) {
    const double L = g.L, Dz = g.Dz;
    // Slab with nine hatch strokes
    SectionRect(dxf, at, "PLOCA", -Dz / 2, -0.2, L + Dz / 2, 0);
    for (int i = 0; i <= 8; ++i) {
        const double x = -Dz / 2 + i * (L + Dz) / 9;
        SectionLine(dxf, at, "PLOCA", x, -0.2, x + 0.15, 0);
    }
    // Wall heads below the slab and the knee walls
    SectionRect(dxf, at, "ZIDOVI", -Dz / 2, -0.8, Dz / 2, -0.2);
    SectionRect(dxf, at, "ZIDOVI", L - Dz / 2, -0.8, L + Dz / 2, -0.2);
    if (g.Hn > 0.01) {
        SectionRect(dxf, at, "ZIDOVI", -Dz / 2, 0, Dz / 2, g.Hn);
        SectionRect(dxf, at, "ZIDOVI", L - Dz / 2, 0, L + Dz / 2, g.Hn);
    }
    // Wall plates
    const TPresjek& n = u.Naz;
    SectionRect(dxf, at, "NAZIDNICE", -n.b / 2, g.Hn, n.b / 2, g.Hn + n.h);
    SectionRect(dxf, at, "NAZIDNICE", L - n.b / 2, g.Hn, L + n.b / 2, g.Hn + n.h);
    // Rafters, underside y(x) continued down to the eaves ends
    const double yL = g.Hw - g.eL * roof.TanA, yR = g.Hw - g.eR * roof.TanA;
    dxf.AddPolyline("ROGOVI",
                    {at.X(-g.eL), at.Y(yL), at.X(L / 2), at.Y(g.Hr), at.X(L / 2), at.Y(g.Hr + g.hv),
                     at.X(-g.eL), at.Y(yL + g.hv)},
                    true);
    dxf.AddPolyline("ROGOVI",
                    {at.X(L / 2), at.Y(g.Hr), at.X(L + g.eR), at.Y(yR), at.X(L + g.eR),
                     at.Y(yR + g.hv), at.X(L / 2), at.Y(g.Hr + g.hv)},
                    true);
    // Sole piece, post and purlin of each purlin line
    for (double p : roof.PoprecniPolozajiPodroznica) {
        SectionRect(dxf, at, "KLADICE", p - u.Klad.b / 2, 0, p + u.Klad.b / 2, u.Klad.h);
        SectionRect(dxf, at, "STUPOVI", p - u.Stup.b / 2, g.Hf, p + u.Stup.b / 2, g.Hp - g.hP);
        SectionRect(dxf, at, "PODROZNICE", p - u.Pod.b / 2, g.Hp - g.hP, p + u.Pod.b / 2, g.Hp);
        SectionLine(dxf, at, "PODROZNICE", p - u.Pod.b / 2, g.Hp - g.hP, p + u.Pod.b / 2, g.Hp);
    }
    // Tie or collar; on its underside line without purlins, centred on its axis with them
    if (g.t > 0) {
        const double c0 = (L - g.t) / 2;
        if (roof.BrPodroznica == 0)
            SectionRect(dxf, at, u.Tip == TVrstaKrovista::Pajantno ? "PAJANTA" : "KLIJESTA", c0,
                        g.Ht, L - c0, g.Ht + g.hT);
        else
            SectionRect(dxf, at, "KLIJESTA", c0, g.Ht - g.hT / 2, L - c0, g.Ht + g.hT / 2);
    }
    // Ridge beam
    if (roof.BrPodroznica == 0) {
        const TPresjek& s = u.SljGreda;
        SectionRect(dxf, at, "PODROZNICE", L / 2 - s.b / 2, g.Hr + g.hv - s.h, L / 2 + s.b / 2,
                    g.Hr + g.hv);
    }
    // Ridge axis
    SectionLine(dxf, at, "SLJEME", L / 2, -0.3, L / 2, g.Hr + g.hv + 0.3);
}

void DrawSectionDimensions(TDxf& dxf, const core::TFiduUlaz& u, const core::TGeometrija& roof,
                           const TPlacement& at, const TSectionGeometry& g) {
    const double L = g.L, y = at.Y(-0.8);
    constexpr double limit = 0.005;  // m
    const std::vector<double>& purlins = roof.PoprecniPolozajiPodroznica;
    if (g.eL > limit) dxf.AddDimH(at.X(-g.eL), at.X(0), y, -40, kSectionDim);
    if (purlins.size() == 2) {
        dxf.AddDimH(at.X(0), at.X(purlins[0]), y, -40, kSectionDim);
        dxf.AddDimH(at.X(purlins[0]), at.X(purlins[1]), y, -40, kSectionDim);
        dxf.AddDimH(at.X(purlins[1]), at.X(L), y, -40, kSectionDim);
    } else {
        dxf.AddDimH(at.X(0), at.X(L), y, -40, kSectionDim);
    }
    if (g.eR > limit) dxf.AddDimH(at.X(L), at.X(L + g.eR), y, -40, kSectionDim);
    const double x = at.X(L + g.eR);
    dxf.AddDimV(at.Y(0), at.Y(g.Hn), x, 60, kSectionDim);
    dxf.AddDimV(at.Y(g.Hn), at.Y(g.Hw), x, 60, kSectionDim);
    dxf.AddDimV(at.Y(g.Hw), at.Y(g.Hr), x, 60, kSectionDim);
    // the post's height left of the first post, clear of the labels right of it
    if (!purlins.empty())
        dxf.AddDimV(at.Y(g.Hf), at.Y(g.Hp - g.hP), at.X(purlins.front() - u.Stup.b / 2), -30,
                    kSectionDim);
}

void DrawSectionLabels(TDxf& dxf, const core::TFiduUlaz& u, const core::TGeometrija& roof,
                       const TPlacement& at, const TSectionGeometry& g) {
    const double L = g.L;
    // above the rafter along the whole text, not only at its start
    const std::string alfa = "alfa = " + Num(1, u.Alfa) + "{deg}";
    const double alfaEnd = 0.6 + 0.01 * TextWidthBound(alfa, kSectionText);
    dxf.AddText("TEKST", alfa, at.X(0.6), at.Y(g.Hw + alfaEnd * roof.TanA + g.hv) + 10,
                kSectionText, 0, 0);
    dxf.AddText("TEKST", "rog " + SectionCm(u.Rog), at.X(-g.eL), at.Y(g.Hw + g.hv) + 60,
                kSectionText, 0, 0);
    dxf.AddText("TEKST", "nazidnica " + SectionCm(u.Naz), at.X(0.2), at.Y(g.Hn + u.Naz.h / 2),
                kSectionText, 0, 0);
    const std::vector<double>& purlins = roof.PoprecniPolozajiPodroznica;
    if (!purlins.empty()) {
        dxf.AddText("TEKST", "podrožnica " + SectionCm(u.Pod), at.X(LabelX(purlins, u.Pod.b)),
                    at.Y(g.Hp), kSectionText, 0, 0);
        dxf.AddText("TEKST", "stup " + SectionCm(u.Stup), at.X(LabelX(purlins, u.Stup.b)),
                    at.Y((g.Hf + g.Hp) / 2), kSectionText, 0, 0);
        dxf.AddText("TEKST", "kladica " + SectionCm(u.Klad), at.X(LabelX(purlins, u.Klad.b)),
                    at.Y(u.Klad.h) + 3, kSectionText, 0, 0);
    }
    if (g.t > 0) {
        const std::string label =
            u.Tip == TVrstaKrovista::Pajantno
                ? "pajanta " + SectionCm(u.Paj)
                : "kliješta " + std::to_string(u.BrKlijesta) + "x" + SectionCm(u.Klij);
        dxf.AddText("TEKST", label, at.X(L / 2) + 5, at.Y(g.Ht) - 15, kSectionText, 0, 0);
    }
    // below the slab's hatching, between the wall heads
    dxf.AddText("TEKST", "AB ploča", at.X(L / 2) + 5, at.Y(-0.2) - 1.5 * kSectionText, kSectionText,
                0, 0);
    dxf.AddText("TEKST", "POPREČNI PRESJEK M 1:50", at.X(L / 2), at.Y(g.Hr + g.hv) + 80, 25, 1, 0);
}

}  // namespace

void DrawPlan(TDxf& dxf, const core::TFiduUlaz& u, const core::TGeometrija& roof) {
    const TPlanCm m = PlanCm(u, roof);
    DrawPlanMembers(dxf, u, roof, m);
    DrawPlanDimensions(dxf, roof, m);
    dxf.AddText("TEKST", "TLOCRTNA DISPOZICIJA KROVIŠTA M 1:100", m.L / 2, m.T + 175, 25, 1, 0);
    const core::TGeometrija& g = roof;
    dxf.AddText("TEKST",
                "Broj rogova: N = 2x" + std::to_string(g.BrRogova) +
                    ",  e = " + Num(0, 100 * g.RazmakRogova) + " cm",
                -m.eL, -50 - 2 * kPlanDim - 1.5 * kPlanText, kPlanText, 0, 0);
}

void DrawSection(TDxf& dxf, const core::TFiduUlaz& u, const core::TGeometrija& roof, double ox,
                 double oy) {
    const TPlacement at{ox, oy};
    const TSectionGeometry g = SectionGeometry(u, roof);
    DrawSectionMembers(dxf, u, roof, at, g);
    DrawSectionDimensions(dxf, u, roof, at, g);
    DrawSectionLabels(dxf, u, roof, at, g);
}

void DrawBill(TDxf& dxf, const std::vector<core::TStavkaIskaza>& bill, const std::string& material,
              double x0, double y0) {
    constexpr double textH = kBillText, rowH = 1.6 * kBillText, pad = 0.4 * kBillText;
    const int n = static_cast<int>(bill.size());
    // Every row's cells first: the header, one row per line, the sum row.
    std::vector<std::array<std::string, 8>> rows{
        {"Rb", "Element", "b cm", "h cm", "dulj. m", "kom", "uk.dulj. m", "V m3"}};
    double sum = 0;
    for (int r = 0; r < n; ++r) {
        const core::TStavkaIskaza& s = bill[static_cast<std::size_t>(r)];
        const double total = s.Count * s.Length, volume = total * s.B * s.H;
        sum += volume;
        rows.push_back({std::to_string(r + 1), s.Name, report::FmtOneOptional(100 * s.B, '.'),
                        report::FmtOneOptional(100 * s.H, '.'), Num(2, s.Length),
                        std::to_string(s.Count), Num(1, total), Num(2, volume)});
    }
    rows.push_back({"", "SUMA:", "", "", "", "", "", Num(2, sum)});
    // Each column as wide as its widest text with a margin on both sides.
    std::array<double, 8> widths{};
    for (const auto& cells : rows)
        for (std::size_t k = 0; k < cells.size(); ++k)
            widths[k] = std::max(widths[k], TextWidthBound(cells[k], textH) + 2 * pad);
    double tableW = 0;
    for (double w : widths) tableW += w;

    dxf.AddText("ISKAZ", "ISKAZ DRVENE GRAĐE (" + material + ")", x0, y0 + 0.6 * rowH,
                kPlanText * 1.2, 0, 0);
    const int lines = static_cast<int>(rows.size());
    for (int i = 0; i <= lines; ++i)
        dxf.AddLine("ISKAZ", x0, y0 - rowH * i, x0 + tableW, y0 - rowH * i);
    double x = x0;
    dxf.AddLine("ISKAZ", x, y0, x, y0 - rowH * lines);
    for (double w : widths) {
        x += w;
        dxf.AddLine("ISKAZ", x, y0, x, y0 - rowH * lines);
    }
    for (int r = 0; r < lines; ++r) {
        double cx = x0;
        const auto& cells = rows[static_cast<std::size_t>(r)];
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (!cells[k].empty())
                dxf.AddText("ISKAZ", cells[k], cx + pad, y0 - rowH * (r + 1) + (rowH - textH) / 2,
                            textH, 0, 0);
            cx += widths[k];
        }
    }
}

namespace {

// The whole sheet: plan, the section 4 m above the plan's rear edge, the bill to its right.
void DrawSheet(TDxf& dxf, const core::TFiduProracun& c) {
    const core::TGeometrija& g = c.Geometrija();
    const double L = 100 * g.Mjere.L, eR = 100 * g.Mjere.StrehaD, T = 100 * g.DuljinaPodroznice;
    dxf.WriteHeader();
    DrawPlan(dxf, c.Ulaz(), g);
    DrawSection(dxf, c.Ulaz(), g, 0, T + 400);
    DrawBill(dxf, c.Iskaz(), c.Materijal().Naziv, L + eR + 250, T);
    dxf.WriteEnd();
}

}  // namespace

std::string DxfDocument(const core::TFiduProracun& c) {
    if (!c.Rog()) return {};
    TDxf dxf;
    DrawSheet(dxf, c);
    return dxf.Bytes();
}

void ExportDxf(const core::TFiduProracun& c, const std::filesystem::path& path) {
    if (!c.Rog()) return;
    TDxf dxf;
    DrawSheet(dxf, c);
    dxf.Save(path);
}

}  // namespace fidu::exporter
