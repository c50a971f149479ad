// The recording canvas.
#include "drawing/recording_canvas.h"

#include <cmath>

#include "text/utf8.h"

namespace fidu::drawing {

// Copies the pen, brush and font in force now into the record, so later state changes on this
// canvas don't touch operations already recorded. The caller adds the points and text.
TZapis TRecordingCanvas::Novi(TZapis::Vrsta v) const {
    TZapis z;
    z.Op = v;
    z.Olovka = PenBoja;
    z.Kist = KistBoja;
    z.Font = FontBoja;
    z.SirinaOlovke = PenSirina;
    z.Stil = PenStil;
    z.StilKista_ = KistStil;
    z.VisinaFonta = FontVisina;
    z.Bold = FontBold;
    return z;
}

void TRecordingCanvas::Line(int x1, int y1, int x2, int y2) {
    TZapis z = Novi(TZapis::Linija);
    z.Tocke = {{x1, y1}, {x2, y2}};
    Zapisi.push_back(z);
}

void TRecordingCanvas::Polyline(const std::vector<TTockaPx>& pts) {
    TZapis z = Novi(TZapis::Polilinija);
    z.Tocke = pts;
    Zapisi.push_back(z);
}

void TRecordingCanvas::Polygon(const std::vector<TTockaPx>& pts) {
    TZapis z = Novi(TZapis::Poligon);
    z.Tocke = pts;
    Zapisi.push_back(z);
}

void TRecordingCanvas::Rectangle(int l, int t, int r, int b) {
    TZapis z = Novi(TZapis::Pravokutnik);
    z.Tocke = {{l, t}, {r, b}};
    Zapisi.push_back(z);
}

void TRecordingCanvas::Ellipse(int l, int t, int r, int b) {
    TZapis z = Novi(TZapis::Elipsa);
    z.Tocke = {{l, t}, {r, b}};
    Zapisi.push_back(z);
}

void TRecordingCanvas::FillRect(const TPravokutnik& r, TBoja c) {
    TZapis z = Novi(TZapis::Ispuna);
    z.Tocke = {{r.Left, r.Top}, {r.Right, r.Bottom}};
    // The fill brings its own colour, which replaces the brush colour in the record only; the
    // canvas keeps its brush for the shapes that follow.
    z.Kist = c;
    Zapisi.push_back(z);
}

void TRecordingCanvas::Text(int x, int y, const std::string& utf8) {
    TZapis z = Novi(TZapis::Natpis);
    z.Tocke = {{x, y}};
    z.Tekst = utf8;
    Zapisi.push_back(z);
}

int TRecordingCanvas::TextWidth(const std::string& utf8) {
    // Code points are counted, not bytes, so an accented letter in two bytes is one advance. Three
    // characters at height 11 give 3 * 0.6 * 11 = 19.8, rounded to 20.
    const std::size_t n = text::CodePointCount(utf8);
    return static_cast<int>(std::lround(n * SirinaZnaka * FontVisina));
}

// Compares each record with the target's own state fields, so it relies on the setters keeping
// those fields current. The target is left in the state last set here, not in the one it had
// before the call.
void Replay(const std::vector<TZapis>& zapisi, TCanvas& c) {
    bool first = true;  // the target's state is unknown until it is set once
    for (const TZapis& z : zapisi) {
        // Setting a state costs the backend a new pen, brush or font: only on a change.
        if (first || z.Olovka != c.PenBoja || z.SirinaOlovke != c.PenSirina || z.Stil != c.PenStil)
            c.SetPen(z.Olovka, z.SirinaOlovke, z.Stil);
        // In a fill record Kist is the colour of that fill, handed straight to FillRect, so it
        // must not be taken for a brush change. Later shapes are compared with the target's actual
        // brush, so passing over a fill loses nothing.
        if (z.Op != TZapis::Ispuna && (first || z.Kist != c.KistBoja || z.StilKista_ != c.KistStil))
            c.SetBrush(z.Kist, z.StilKista_);
        if (first || z.VisinaFonta != c.FontVisina || z.Bold != c.FontBold || z.Font != c.FontBoja)
            c.SetFont(z.VisinaFonta, z.Bold, z.Font);
        first = false;
        const std::vector<TTockaPx>& p = z.Tocke;
        switch (z.Op) {
            case TZapis::Linija:
                // Records are plain data that can be filled in elsewhere. The size check guards
                // the indexing, and a record with the wrong number of points draws nothing.
                if (p.size() == 2) c.Line(p[0].X, p[0].Y, p[1].X, p[1].Y);
                break;
            case TZapis::Polilinija:
                c.Polyline(p);
                break;
            case TZapis::Poligon:
                c.Polygon(p);
                break;
            case TZapis::Pravokutnik:
                if (p.size() == 2) c.Rectangle(p[0].X, p[0].Y, p[1].X, p[1].Y);
                break;
            case TZapis::Elipsa:
                if (p.size() == 2) c.Ellipse(p[0].X, p[0].Y, p[1].X, p[1].Y);
                break;
            case TZapis::Ispuna:
                if (p.size() == 2) c.FillRect({p[0].X, p[0].Y, p[1].X, p[1].Y}, z.Kist);
                break;
            case TZapis::Natpis:
                if (p.size() == 1) c.Text(p[0].X, p[0].Y, z.Tekst);
                break;
        }
    }
}

// Returns the strings as they reached Text, repeats included. Those drawn through DrawMarkupText
// or DrawTitle are therefore already converted from markup.
std::vector<std::string> TRecordingCanvas::Tekstovi() const {
    std::vector<std::string> t;
    for (const auto& z : Zapisi)
        if (z.Op == TZapis::Natpis) t.push_back(z.Tekst);
    return t;
}

}  // namespace fidu::drawing
