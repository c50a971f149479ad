// State setters shared by every canvas backend.
#include "drawing/canvas.h"

namespace fidu::drawing {

void TCanvas::SetPen(TBoja c, int width, StilOlovke stil) {
    PenBoja = c;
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

}  // namespace fidu::drawing
