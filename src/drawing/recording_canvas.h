// A canvas that records every operation with the state it was drawn in, for tests, checks and
// figures drawn again later without the calculation that made them.
#pragma once

#include <string>
#include <vector>

#include "drawing/canvas.h"

namespace fidu::drawing {

struct TZapis {
    enum Vrsta { Linija, Polilinija, Poligon, Pravokutnik, Elipsa, Ispuna, Natpis } Op;
    std::vector<TTockaPx> Tocke;  // line: 2 points; rectangle, ellipse, fill: 2 corners
    std::string Tekst;
    TBoja Olovka, Kist, Font;
    int SirinaOlovke = 1;
    StilOlovke Stil = StilOlovke::Puna;
    StilKista StilKista_ = StilKista::Pun;
    int VisinaFonta = 10;
    bool Bold = false;

    bool operator==(const TZapis&) const = default;
};

class TRecordingCanvas : public TCanvas {
  public:
    std::vector<TZapis> Zapisi;
    // Width of a text: a fixed advance per code point times the font height, so tests can
    // compute it by hand.
    double SirinaZnaka = 0.6;

    void Line(int x1, int y1, int x2, int y2) override;
    void Polyline(const std::vector<TTockaPx>& pts) override;
    void Polygon(const std::vector<TTockaPx>& pts) override;
    void Rectangle(int l, int t, int r, int b) override;
    void Ellipse(int l, int t, int r, int b) override;
    void FillRect(const TPravokutnik& r, TBoja c) override;
    void Text(int x, int y, const std::string& utf8) override;
    int TextWidth(const std::string& utf8) override;

    // The recorded texts in order.
    std::vector<std::string> Tekstovi() const;

  private:
    TZapis Novi(TZapis::Vrsta v) const;
};

// Draws the recorded operations again on another canvas, each in the state it was recorded in.
void Replay(const std::vector<TZapis>& zapisi, TCanvas& c);

}  // namespace fidu::drawing
