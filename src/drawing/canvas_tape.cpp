// The canvas tape: recording while drawing, and playing back.
#include "drawing/canvas_tape.h"

namespace fidu::drawing {

// Both references are kept, so target and tape must outlive this canvas. Recording appends to what
// the tape already holds, and the target's present pen, brush and font are not captured: a figure
// has to set its own for playback to match.
TTapeCanvas::TTapeCanvas(TCanvas& target, TCanvasTape& tape) : target_(target), tape_(tape) {
    // room for a force diagram's calls, so that the tape seldom grows while recording
    tape_.koraci_.reserve(tape_.koraci_.size() + 1024);
    tape_.tocke_.reserve(tape_.tocke_.size() + 4096);
}

// For calls that are four integers and nothing else; the pool range stays 0, 0.
void TTapeCanvas::Dodaj(Vrsta v, int a, int b, int c, int d) {
    tape_.koraci_.push_back(TKorak{v, 0, {}, a, b, c, d, 0, 0});
}

void TTapeCanvas::DodajTocke(Vrsta v, const std::vector<TTockaPx>& pts) {
    // The pool size before the append is where this path starts: with 10 points stored, a path of
    // 7 gets Od 10 and Broj 7, and the next one starts at 17.
    const auto od = static_cast<std::uint32_t>(tape_.tocke_.size());
    tape_.tocke_.insert(tape_.tocke_.end(), pts.begin(), pts.end());
    tape_.koraci_.push_back(TKorak{v, 0, {}, 0, 0, 0, 0, od, static_cast<std::uint32_t>(pts.size())});
}

// SetPen has already stored the new state when this runs, so the tape keeps the width after its
// lower limit of 1. Forwarding through the target's own setter updates its fields and fires its
// hook too.
void TTapeCanvas::PenChanged() {
    tape_.koraci_.push_back(
        TKorak{Vrsta::Olovka, static_cast<std::uint8_t>(PenStil), PenBoja, PenSirina, 0, 0, 0, 0, 0});
    target_.SetPen(PenBoja, PenSirina, PenStil);
}

void TTapeCanvas::BrushChanged() {
    tape_.koraci_.push_back(
        TKorak{Vrsta::Kist, static_cast<std::uint8_t>(KistStil), KistBoja, 0, 0, 0, 0, 0, 0});
    target_.SetBrush(KistBoja, KistStil);
}

void TTapeCanvas::FontChanged() {
    tape_.koraci_.push_back(TKorak{Vrsta::Font, static_cast<std::uint8_t>(FontBold), FontBoja,
                                   FontVisina, 0, 0, 0, 0, 0});
    target_.SetFont(FontVisina, FontBold, FontBoja);
}

void TTapeCanvas::Line(int x1, int y1, int x2, int y2) {
    Dodaj(Vrsta::Linija, x1, y1, x2, y2);
    target_.Line(x1, y1, x2, y2);
}

void TTapeCanvas::Polyline(const std::vector<TTockaPx>& pts) {
    DodajTocke(Vrsta::Polilinija, pts);
    target_.Polyline(pts);
}

void TTapeCanvas::Polygon(const std::vector<TTockaPx>& pts) {
    DodajTocke(Vrsta::Poligon, pts);
    target_.Polygon(pts);
}

void TTapeCanvas::Rectangle(int l, int t, int r, int b) {
    Dodaj(Vrsta::Pravokutnik, l, t, r, b);
    target_.Rectangle(l, t, r, b);
}

void TTapeCanvas::Ellipse(int l, int t, int r, int b) {
    Dodaj(Vrsta::Elipsa, l, t, r, b);
    target_.Ellipse(l, t, r, b);
}

void TTapeCanvas::FillRect(const TPravokutnik& r, TBoja c) {
    tape_.koraci_.push_back(TKorak{Vrsta::Ispuna, 0, c, r.Left, r.Top, r.Right, r.Bottom, 0, 0});
    target_.FillRect(r, c);
}

void TTapeCanvas::Text(int x, int y, const std::string& utf8) {
    // Offset and length count bytes, not characters, so a UTF-8 letter of two bytes takes two
    // places in the pool. Labels and fixed texts also arrive here through the base class, hence
    // playback repeats their final position as plain text.
    const auto od = static_cast<std::uint32_t>(tape_.tekst_.size());
    tape_.tekst_ += utf8;
    tape_.koraci_.push_back(
        TKorak{Vrsta::Natpis, 0, {}, x, y, 0, 0, od, static_cast<std::uint32_t>(utf8.size())});
    target_.Text(x, y, utf8);
}

// FontH and PenW are not on the tape and stay as the receiving canvas has them; its pen, brush and
// font are left as the last recorded changes set them.
void TCanvasTape::Play(TCanvas& c) const {
    std::vector<TTockaPx> pts;  // the canvas takes a vector: one reused for every path
    std::string text;
    for (const TKorak& k : koraci_) {
        switch (k.V) {
            case Vrsta::Olovka:
                c.SetPen(k.Boja, k.A, static_cast<StilOlovke>(k.Stil));
                break;
            case Vrsta::Kist:
                c.SetBrush(k.Boja, static_cast<StilKista>(k.Stil));
                break;
            case Vrsta::Font:
                c.SetFont(k.A, k.Stil != 0, k.Boja);
                break;
            case Vrsta::Linija:
                c.Line(k.A, k.B, k.C, k.D);
                break;
            case Vrsta::Polilinija:
            case Vrsta::Poligon:
                // The range is copied by offset because the pool may have been reallocated while
                // recording, which would have spoilt stored pointers.
                pts.assign(tocke_.begin() + k.Od, tocke_.begin() + k.Od + k.Broj);
                if (k.V == Vrsta::Polilinija)
                    c.Polyline(pts);
                else
                    c.Polygon(pts);
                break;
            case Vrsta::Pravokutnik:
                c.Rectangle(k.A, k.B, k.C, k.D);
                break;
            case Vrsta::Elipsa:
                c.Ellipse(k.A, k.B, k.C, k.D);
                break;
            case Vrsta::Ispuna:
                c.FillRect({k.A, k.B, k.C, k.D}, k.Boja);
                break;
            case Vrsta::Natpis:
                text.assign(tekst_, k.Od, k.Broj);
                c.Text(k.A, k.B, text);
                break;
        }
    }
}

}  // namespace fidu::drawing
