// The 2D canvas every figure draws on: pens, brushes, a font, lines, shapes and text in device
// pixels. Backends: the screen (Qt, in ui/), Enhanced Metafiles (export/) and a recorder for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fidu::drawing {

struct TBoja {
    std::uint8_t R = 0, G = 0, B = 0;
    bool operator==(const TBoja&) const = default;
};

inline constexpr TBoja Crna{0, 0, 0};
inline constexpr TBoja Bijela{255, 255, 255};
inline constexpr TBoja Siva{128, 128, 128};
inline constexpr TBoja Crvena{255, 0, 0};
inline constexpr TBoja Plava{0, 0, 255};
inline constexpr TBoja TamnoPlava{0, 0, 128};   // navy
inline constexpr TBoja TamnoCrvena{128, 0, 0};  // maroon

struct TTockaPx {
    int X = 0, Y = 0;
    bool operator==(const TTockaPx&) const = default;
};

// A pixel rectangle; Right and Bottom are exclusive, as in GDI.
struct TPravokutnik {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

enum class StilOlovke { Puna, CrtaTocka };          // solid, dash-dot
enum class StilKista { Prazan, Pun, KosaSrafura };  // none, solid, diagonal hatch

class TCanvas {
  public:
    virtual ~TCanvas() = default;

    // Per-figure sizes set by the figure dispatcher: character height and outline pen width.
    int FontH = 10;
    int PenW = 1;

    // Current drawing state; the setters below change it and tell the backend.
    TBoja PenBoja, KistBoja, FontBoja;
    int PenSirina = 1;
    StilOlovke PenStil = StilOlovke::Puna;
    StilKista KistStil = StilKista::Pun;
    int FontVisina = 10;
    bool FontBold = false;

    void SetPen(TBoja c, int width, StilOlovke stil = StilOlovke::Puna);
    void SetBrush(TBoja c, StilKista stil = StilKista::Pun);
    // "Arial" (Liberation Sans where Arial is missing), character height in pixels.
    void SetFont(int heightPx, bool bold, TBoja colour);

    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void Polyline(const std::vector<TTockaPx>& pts) = 0;
    // Closed polygon, filled with the brush and outlined with the pen.
    virtual void Polygon(const std::vector<TTockaPx>& pts) = 0;
    // Rectangle and ellipse in the box (l, t)-(r, b), right and bottom exclusive; filled with the
    // brush, outlined with the pen.
    virtual void Rectangle(int l, int t, int r, int b) = 0;
    virtual void Ellipse(int l, int t, int r, int b) = 0;
    // A solid area in a colour, no outline (clears a figure's rectangle).
    virtual void FillRect(const TPravokutnik& r, TBoja c) = 0;
    // UTF-8 text, top-left corner at (x, y), current font and colour, transparent background.
    virtual void Text(int x, int y, const std::string& utf8) = 0;
    virtual int TextWidth(const std::string& utf8) = 0;
    // A label that belongs to the point `anchor`: top-left corners it may take, preferred first.
    // A plain canvas draws it at the first; the label placer picks one free of other texts.
    virtual void Label(const std::vector<TTockaPx>& corners, TTockaPx anchor,
                       const std::string& utf8);
    // A text that stays where it is asked to be (a title); other labels keep clear of it.
    virtual void FixedText(int x, int y, const std::string& utf8) { Text(x, y, utf8); }

  protected:
    virtual void PenChanged() {}
    virtual void BrushChanged() {}
    virtual void FontChanged() {}
};

}  // namespace fidu::drawing
