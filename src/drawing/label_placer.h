// The label placer: the texts of one figure are collected while it is drawn and then placed from
// their measured boxes so that no two overlap and, where an alternative allows, none crosses a
// drawn line or a hatched area.
#pragma once

#include <cstdint>
#include <memory>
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
std::vector<TTockaPx> AroundPoint(TTockaPx p, int w, int h, int gap);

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
        std::vector<TTockaPx> Kandidati;  // top-left corners, preferred first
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
        void Postavi(const TPravokutnik& bounds);
        void Dodaj(std::uint32_t id, int l, int t, int r, int b);
        // Every item whose box may meet [l, r] × [t, b], each once, in no particular order,
        // until f returns false.
        template <class F>
        void Posjeti(int l, int t, int r, int b, F&& f) const;

      private:
        // The columns c0…c1 and rows r0…r1 of the cells a box meets, clamped to the grid.
        struct TCelije {
            std::uint8_t c0, c1, r0, r1;
            bool Sijece(const TCelije& o) const {
                return c0 <= o.c1 && o.c0 <= c1 && r0 <= o.r1 && o.r0 <= r1;
            }
        };
        struct TStavka {
            std::uint32_t Id;
            TCelije C;
        };
        // An item in the list of one cell, with the first column and row it covers: a query
        // takes it only in the first of its cells that the query meets.
        struct TUnos {
            std::uint32_t Id;
            std::uint8_t C0, R0;
        };
        TCelije Celije(int l, int t, int r, int b) const;
        void Slozi() const;  // the cell lists of every item added so far
        // A range of the grid's cells in the (larger) cells of the lists.
        TCelije Grubo(const TCelije& c) const {
            return {static_cast<std::uint8_t>(c.c0 >> grubo_),
                    static_cast<std::uint8_t>(c.c1 >> grubo_),
                    static_cast<std::uint8_t>(c.r0 >> grubo_),
                    static_cast<std::uint8_t>(c.r1 >> grubo_)};
        }

        // cells of 2^pomak_ px, so that a coordinate finds its cell with a shift; x1_, y1_
        // begin the last column and row
        int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0, pomak_ = 5, nx_ = 1, ny_ = 1;
        std::vector<TStavka> stavke_;  // every item, in the order added
        // Built from the first slozeno_ items, in cells of 2^grubo_ × 2^grubo_ of the grid's,
        // gx_ × gy_ of them: the entries of cell i are
        // unosi_[pocetak_[i]] … unosi_[pocetak_[i + 1] - 1].
        mutable std::size_t slozeno_ = 0;
        mutable int grubo_ = 0, gx_ = 1, gy_ = 1;
        mutable std::vector<std::uint32_t> pocetak_;
        // not a vector: filled whole at each building, so left uninitialised when made
        mutable std::unique_ptr<TUnos[]> unosi_;
        mutable std::size_t unosiMjesta_ = 0;
        mutable std::vector<TStavka> veliki_;
    };

    void Segment(TTockaPx a, TTockaPx b);
    void Smjesti(const TKutija& k);  // a placed text box
    void Srafura(const TKutija& k);  // a hatched area
    // The penalty of a text at k; once it reaches limit the count may stop there.
    double Cost(const TKutija& k, double limit) const;
    void Draw(const TNatpis& n, TTockaPx at);
    void DodajNatpis(std::vector<TTockaPx>&& corners, TTockaPx anchor, const std::string& utf8);

    TCanvas& target_;
    TPravokutnik bounds_;
    std::vector<std::pair<TTockaPx, TTockaPx>> segments_;
    std::vector<TKutija> hatched_;
    std::vector<TKutija> placed_;
    TMreza segmentGrid_, placedGrid_, hatchedGrid_;
    std::vector<TNatpis> labels_;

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
