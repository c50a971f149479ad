// The label placer: the texts of one figure are collected while it is drawn and then placed from
// their measured boxes so that no two overlap and, where an alternative allows, none crosses a
// drawn line or a hatched area.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "drawing/canvas.h"

namespace fidu::drawing {

// A text box in pixels: top-left corner, width and height.
struct TKutija {
    int X = 0, Y = 0, W = 0, H = 0;
    bool Sijece(const TKutija& o, int pad = 0) const {
        return X < o.X + o.W + pad && o.X < X + W + pad && Y < o.Y + o.H + pad && o.Y < Y + H + pad;
    }
};

// Whether the segment a-b passes through the inside of the box (touching an edge does not count).
bool SegmentCrossesBox(TTockaPx a, TTockaPx b, const TKutija& k);

// Top-left corners of a w × h box around the point p at the distance gap: right, left, above,
// below, then the four corners.
std::array<TTockaPx, 8> AroundPoint(TTockaPx p, int w, int h, int gap);

// A canvas wrapped around another one: it draws every shape through and remembers its edges;
// texts are held back until Flush, which places them and draws them. A plain Text call is a
// label whose preferred corner is the one asked for, with shifts around it as alternatives.
class TLabelCanvas : public TCanvas {
  public:
    TLabelCanvas(TCanvas& target, const TPravokutnik& bounds);

    void Line(int x1, int y1, int x2, int y2) override;
    void Polyline(const std::vector<TTockaPx>& pts) override;
    void Polygon(const std::vector<TTockaPx>& pts) override;
    void Rectangle(int l, int t, int r, int b) override;
    void Ellipse(int l, int t, int r, int b) override;
    void FillRect(const TPravokutnik& r, TBoja c) override;
    void Text(int x, int y, const std::string& utf8) override;
    int TextWidth(const std::string& utf8) override;
    void Label(const std::vector<TTockaPx>& corners, TTockaPx anchor,
               const std::string& utf8) override;
    void FixedText(int x, int y, const std::string& utf8) override;

    // Places and draws every label held back, fixed ones first, the others in the order they
    // came; a label moved far from its anchor gets a thin leader line.
    void Flush();

  private:
    struct TNatpis {
        std::string Tekst;
        int Visina = 10;
        bool Bold = false;
        TBoja Boja;
        int W = 0;
        // top-left corners, preferred first: kandidati_[Od] … kandidati_[Od + Broj - 1]
        std::uint32_t Od = 0, Broj = 0;
        TTockaPx Sidro;                   // what the label belongs to
        bool Fiksan = false;
    };
    struct TPodrucje {  // a hatched area, text on it is hard to read
        TKutija K;
    };

    // A uniform grid over the figure: each cell lists the items whose bounding box meets it,
    // so a candidate box looks only at the items near it. Coordinates outside the figure fall
    // into its border cells; an item over too many cells is kept in one list seen by all.
    // Items are only noted when added; the cell lists are built in one go when a query finds
    // enough of them waiting (a figure draws hundreds of lines before its first label is
    // placed), and the few added since are looked at one by one.
    class TMreza {
      public:
        // An item: the box spanned by two corners given in any order (a line's two ends),
        // kept as its sides and which way the corners went, so that both come back.
        struct TStavka {
            int L, T, R, B;
            // Where the first corner lies: kDesno when right of the second, kDolje when below.
            static constexpr std::uint8_t kDesno = 1, kDolje = 2;
            std::uint8_t Smjer;
            TTockaPx Prvi() const { return {Smjer & kDesno ? R : L, Smjer & kDolje ? B : T}; }
            TTockaPx Drugi() const { return {Smjer & kDesno ? L : R, Smjer & kDolje ? T : B}; }
        };
        void Postavi(const TPravokutnik& bounds);
        // The item's id is the number of items added before it.
        void Dodaj(int x1, int y1, int x2, int y2) {
            stavke_.push_back({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                               std::max(y1, y2),
                               static_cast<std::uint8_t>((x1 > x2 ? TStavka::kDesno : 0) |
                                                         (y1 > y2 ? TStavka::kDolje : 0))});
        }
        void Rezerviraj(std::size_t n) { stavke_.reserve(n); }
        const TStavka& operator[](std::uint32_t id) const { return stavke_[id]; }
        // Every item whose box may meet [l, r] × [t, b], each once, in no particular order,
        // until f returns false.
        template <class F>
        void Posjeti(int l, int t, int r, int b, F&& f) const;

      private:
        // The columns c0…c1 and rows r0…r1 of the (list) cells a box (l ≤ r, t ≤ b) meets,
        // clamped to the grid.
        struct TCelije {
            int c0, c1, r0, r1;
        };
        // An item over several cells, in the list of each, with the first column and row it
        // covers: a query takes it only in the first of its cells that the query meets.
        struct TUnos {
            std::uint32_t Id;
            std::uint8_t C0, R0;
        };
        struct TVisestruka {
            std::uint32_t Id;
            std::uint8_t C0, C1, R0, R1;
        };
        TCelije Celije(int l, int t, int r, int b) const;
        void Slozi() const;  // the cell lists of every item added so far

        // cells of 2^pomak_ px; x1_, y1_ begin the last column and row
        int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0, pomak_ = 5, nx_ = 1, ny_ = 1;
        std::vector<TStavka> stavke_;  // every item, in the order added
        // Built from the first slozeno_ items, in cells of 2^grubo_ × 2^grubo_ of the grid's,
        // gx_ × gy_ of them. The items within one cell are jedne_[pocetakJedne_[i]] …
        // jedne_[pocetakJedne_[i + 1] - 1]; those over two cells a side at most are listed
        // likewise, at their first cell only, in pocetakPara_ and para_, and those over more
        // cells in every one of them in pocetakVise_ and vise_.
        mutable std::size_t slozeno_ = 0;
        mutable int grubo_ = 0, gx_ = 1, gy_ = 1;
        mutable std::vector<std::uint32_t> pocetakJedne_, jedne_, pocetakPara_, para_,
            pocetakVise_;
        mutable std::vector<TUnos> vise_;
        mutable std::vector<std::uint32_t> celija_;     // of each item, while building
        mutable std::vector<TVisestruka> visestruke_;  // items over more cells, while building
        mutable std::vector<std::uint32_t> veliki_;     // ids over too many cells
    };

    void Segment(TTockaPx a, TTockaPx b) {
        segmentGrid_.Dodaj(a.X, a.Y, b.X, b.Y);
        kratnost_.push_back(1);
    }
    void Smjesti(const TKutija& k);  // a placed text box
    void Srafura(const TKutija& k);  // a hatched area
    // The penalty of a text at k; once it reaches limit the count may stop there.
    double Cost(const TKutija& k, double limit) const;
    void Draw(const TNatpis& n, TTockaPx at);
    // A label whose corners were appended to kandidati_ from od on.
    void DodajNatpis(std::size_t od, TTockaPx anchor, const std::string& utf8);

    TCanvas& target_;
    TPravokutnik bounds_;
    // the lines drawn (an item is a line's two ends), the texts placed and the hatched areas
    TMreza segmentGrid_, placedGrid_, hatchedGrid_;
    // How many times each line was drawn: a line drawn again right over itself is counted,
    // not noted again.
    std::vector<std::uint32_t> kratnost_;
    // the lines of the last polygon: ids prviPoligona_ … prviPoligona_ + brojPoligona_ - 1
    std::uint32_t prviPoligona_ = 0, brojPoligona_ = 0;
    std::vector<TKutija> hatched_;
    std::vector<TKutija> placed_;
    std::vector<TNatpis> labels_;
    std::vector<TTockaPx> kandidati_;  // the corners of every label, one after another
    // The last text measured: a figure measures a label and the label is measured again when
    // it is held back, so the second asks the target nothing.
    struct TMjera {
        std::string Tekst;
        int Visina = 0;
        bool Bold = false;
        int Sirina = -1;
    } mjera_;

  protected:
    void PenChanged() override;
    void BrushChanged() override;
    void FontChanged() override;
};

// Draws a figure through a label canvas (unless c already is one) and places its labels.
template <class F>
void WithLabelPlacer(TCanvas& c, const TPravokutnik& r, F&& draw) {
    if (dynamic_cast<TLabelCanvas*>(&c)) {
        draw(c);
        return;
    }
    TLabelCanvas lc(c, r);
    draw(static_cast<TCanvas&>(lc));
    lc.Flush();
    c.SetFont(lc.FontVisina, lc.FontBold, lc.FontBoja);
    c.SetPen(lc.PenBoja, lc.PenSirina, lc.PenStil);
    c.SetBrush(lc.KistBoja, lc.KistStil);
}

}  // namespace fidu::drawing
