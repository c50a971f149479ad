// A figure drawn once and played again on other canvases: the tape keeps every call a figure
// makes on its canvas, state changes included, in the order made. Played on a canvas of the
// same text measure, it makes that canvas receive exactly the calls drawing would have made,
// so a Word picture and a PDF figure of one command need the figure drawn (and its labels
// placed) only once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/canvas.h"

namespace fidu::drawing {

class TCanvasTape {
  public:
    // Makes on `c` every call recorded, in order.
    void Play(TCanvas& c) const;
    bool Empty() const { return koraci_.empty(); }

  private:
    friend class TTapeCanvas;
    enum class Vrsta : std::uint8_t {
        Olovka, Kist, Font, Linija, Polilinija, Poligon, Pravokutnik, Elipsa, Ispuna, Natpis
    };
    // One call. Coordinates or sizes in A…D; points and texts as ranges of the pools.
    struct TKorak {
        Vrsta V;
        std::uint8_t Stil = 0;  // pen or brush style; bold for a font
        TBoja Boja;
        int A = 0, B = 0, C = 0, D = 0;
        std::uint32_t Od = 0, Broj = 0;
    };
    std::vector<TKorak> koraci_;
    std::vector<TTockaPx> tocke_;
    std::string tekst_;
};

// A canvas that passes every call on to `target` and records it on `tape`. Text widths are the
// target's: a tape is played only on canvases that measure text the same way.
class TTapeCanvas : public TCanvas {
  public:
    TTapeCanvas(TCanvas& target, TCanvasTape& tape);

    void Line(int x1, int y1, int x2, int y2) override;
    void Polyline(const std::vector<TTockaPx>& pts) override;
    void Polygon(const std::vector<TTockaPx>& pts) override;
    void Rectangle(int l, int t, int r, int b) override;
    void Ellipse(int l, int t, int r, int b) override;
    void FillRect(const TPravokutnik& r, TBoja c) override;
    void Text(int x, int y, const std::string& utf8) override;
    int TextWidth(const std::string& utf8) override { return target_.TextWidth(utf8); }

  protected:
    void PenChanged() override;
    void BrushChanged() override;
    void FontChanged() override;

  private:
    using TKorak = TCanvasTape::TKorak;
    using Vrsta = TCanvasTape::Vrsta;
    void Dodaj(Vrsta v, int a, int b, int c, int d);
    void DodajTocke(Vrsta v, const std::vector<TTockaPx>& pts);

    TCanvas& target_;
    TCanvasTape& tape_;
};

}  // namespace fidu::drawing
