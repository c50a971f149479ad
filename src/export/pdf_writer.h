// A small PDF writer: A4 pages of vector paths and text in embedded TrueType subsets, an
// outline of bookmarks and the document's information, as ISO 32000-1 lays them out.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/canvas.h"
#include "export/deflate.h"
#include "export/pdf_fonts.h"

namespace fidu::exporter {

// Appends `v` rounded to `decimals` (0 to 6) places, without trailing zeros, never "-0" or an
// exponent. Values beyond ±1e12 are clamped and NaN is written as 0: no reader takes more.
void AppendPdfNumber(std::string& out, double v, int decimals = 3);

enum class TKrajCrte : std::uint8_t { Ravan = 0, Obli = 1, Kvadratni = 2 };  // butt, round, square
enum class TSpojCrta : std::uint8_t { Siljasti = 0, Obli = 1 };              // miter, round

// One document. Coordinates are points from the page's top-left corner, y downwards (the
// page starts with the matrix that turns them into PDF's space). Drawing goes to the last
// page started; Bytes() ends the document.
class TPdfPisac {
  public:
    TPdfPisac(TPdfFonts& fonts, double pageW, double pageH);
    ~TPdfPisac();
    TPdfPisac(const TPdfPisac&) = delete;
    TPdfPisac& operator=(const TPdfPisac&) = delete;

    void SetInfo(std::string title, std::string creator);
    void NewPage();
    int Page() const { return static_cast<int>(pages_.size()); }  // from 1

    // The graphics state and paths, one operator each.
    void Save();
    void Restore();
    // Moves the origin to (x, y) and scales the units by `scale` until the state is restored.
    void Transform(double scale, double x, double y);
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    // A move to the first point and lines through the others: the same text as MoveTo and
    // LineTo give whole numbers, written without going through doubles.
    void PolyPath(std::span<const drawing::TTockaPx> pts);
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void ClosePath();
    void Rect(double x, double y, double w, double h);
    void Ellipse(double cx, double cy, double rx, double ry);  // closed, four Bézier arcs
    void Stroke();
    void Fill(bool evenOdd);
    void FillStroke(bool evenOdd);
    void Clip(bool evenOdd);  // ends the path without painting it
    // A setting equal to the current one is left out: checked here, as nearly every path
    // sets them all again.
    void LineWidth(double w) {
        if (!(states_.back().Width == w)) SetLineWidth(w);
    }
    void Dash(const std::vector<double>& pattern) {  // empty: solid
        if (!(states_.back().DashPattern == pattern)) SetDash(pattern);
    }
    void Cap(TKrajCrte cap) {
        if (states_.back().CapStyle != cap) SetCap(cap);
    }
    void Join(TSpojCrta join) {
        if (states_.back().JoinStyle != join) SetJoin(join);
    }
    void FillColour(drawing::TBoja c) {
        if (!(states_.back().FillRgb == c)) SetFillColour(c);
    }
    void StrokeColour(drawing::TBoja c) {
        if (!(states_.back().StrokeRgb == c)) SetStrokeColour(c);
    }

    // Well-formed UTF-8 text in `font` at `size` points, its baseline starting at (x, y), in
    // the fill colour; glyphs placed by their own advances, without kerning.
    void Text(TPdfFont font, double size, double x, double y, std::string_view utf8);

    // A bookmark to (x, y) of the current page, under `parent` (0: at the top); its id.
    int AddOutline(int parent, std::string_view title, double x, double y);

    // The whole file. Throws std::runtime_error with a Croatian message when a font cannot
    // be embedded.
    std::string Bytes();

  private:
    struct TState {
        double Width = 1;
        std::vector<double> DashPattern;
        TKrajCrte CapStyle = TKrajCrte::Ravan;
        TSpojCrta JoinStyle = TSpojCrta::Siljasti;
        drawing::TBoja FillRgb, StrokeRgb;
        int Font = -1;  // the text font and size, kept from one text object to the next
        double FontSize = 0;
    };
    struct TFontUse {
        std::vector<char32_t> Unicode;  // by glyph id; 0: unused
        std::vector<bool> Used;
        // The escaped glyph bytes of each ASCII character met so far (Len 0: not yet), so
        // the common text goes out without a lookup or a test per character.
        struct alignas(8) TAsciiBytes {  // eight bytes: an index scales in the address
            char Bytes[4] = {};
            std::uint8_t Len = 0;
        };
        std::array<TAsciiBytes, 256> Ascii{};  // by lead byte: those past ASCII stay at 0
    };
    struct TOutline {
        int Parent = 0;
        std::string Title;
        int PageObject = 0;
        double X = 0, Y = 0;
        std::vector<int> Kids;
    };

    void Num(double v, int decimals = 3);
    void Colour(drawing::TBoja c, std::string_view op);  // op with its line end
    void SetLineWidth(double w);
    void SetDash(const std::vector<double>& pattern);
    void SetCap(TKrajCrte cap);
    void SetJoin(TSpojCrta join);
    void SetFillColour(drawing::TBoja c);
    void SetStrokeColour(drawing::TBoja c);
    void PathOp(std::initializer_list<double> operands, std::string_view op);  // at most 6
    void Op(std::string_view op);
    void FinishPage();
    int NewObject();
    void BeginObject(int id);
    void Stream(int id, std::string_view dict, std::string_view data,
                TSadrzaj sadrzaj = TSadrzaj::Opci);
    // Marks the character's glyph used and puts its escaped bytes (at most 4) at p; the end.
    char* PutGlyph(TFontUse& use, TPdfFont font, char32_t cp, char* p);
    void WriteFont(TPdfFont font, int id);
    void WriteOutline(const std::vector<int>& objects, int id, int parentObj);
    int VisibleCount(int id) const;

    // The page's content stream, written in place: most operators are a few bytes, and an
    // append of each through a string cost more than writing them.
    class TContent {
      public:
        // Room for n more bytes at the pointer returned; Commit takes the end of what was
        // written there.
        char* Room(std::size_t n) {
            if (cap_ - size_ < n) Grow(n);
            return data_.get() + size_;
        }
        void Commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
        void Append(std::string_view s);
        void Clear() { size_ = 0; }
        std::string_view View() const { return {data_.get(), size_}; }

      private:
        void Grow(std::size_t n);
        std::unique_ptr<char[]> data_;
        std::size_t size_ = 0, cap_ = 0;
    };

    TPdfFonts& fonts_;
    double pageW_, pageH_;
    std::string title_, creator_;
    std::string out_;                   // the file so far
    TContent content_;                  // the current page's content stream
    std::vector<std::size_t> offsets_;  // of each object, by number
    std::vector<int> pages_;            // page objects
    std::vector<TState> states_;        // the graphics state stack
    std::array<TFontUse, BrojPdfFontova> fontsUsed_;
    std::vector<TOutline> outlines_;  // id - 1
    // The colour components 0 to 255 as written, with a space after them (Len 0: not yet).
    struct TComponentText {
        char Text[8];  // "0.502 " at most
        std::uint8_t Len = 0;
    };
    std::array<TComponentText, 256> components_{};
    TDeflate deflate_;
};

}  // namespace fidu::exporter
