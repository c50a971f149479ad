// State setters shared by every canvas backend.
#include "drawing/canvas.h"

namespace fidu::drawing {

void TCanvas::SetPen(TBoja c, int width, StilOlovke stil) {
    PenBoja = c;
    // A width below 1 becomes 1 before it is stored, so a backend's PenChanged reads a drawable
    // width.
    PenSirina = width < 1 ? 1 : width;
    PenStil = stil;
    PenChanged();
}

void TCanvas::SetBrush(TBoja c, StilKista stil) {
    KistBoja = c;
    KistStil = stil;
    BrushChanged();
}

void TCanvas::SetFont(int heightPx, bool bold, TBoja colour) {
    FontVisina = heightPx < 1 ? 1 : heightPx;
    FontBold = bold;
    FontBoja = colour;
    FontChanged();
}

void TCanvas::Label(const std::vector<TTockaPx>& corners, TTockaPx anchor,
                    const std::string& utf8) {
    // Without candidate corners the text goes to the anchor itself, because front() on an empty
    // vector is undefined.
    const TTockaPx p = corners.empty() ? anchor : corners.front();
    Text(p.X, p.Y, utf8);
}

}  // namespace fidu::drawing
