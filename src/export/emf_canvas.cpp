// The metafile canvas: each drawing operation becomes the GDI record that records it.
#include "export/emf_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/emf_writer.h"
#include "export/font_measure.h"
#include "text/utf8.h"

namespace fidu::exporter {

namespace {

// The reference screen every metafile header names: 1024 × 768 pixels on 320 × 240 mm.
constexpr int kScreenPxX = 1024, kScreenPxY = 768;
constexpr int kScreenMmX = 320, kScreenMmY = 240;

const char* const kCreateError = "Metadatoteka slike ne može se stvoriti.";

// GDI's values for the few styles the figures use.
constexpr std::uint32_t kPsSolid = 0, kPsDashDot = 3, kPsEndcapFlat = 0x200, kPsGeometric = 0x10000;
constexpr std::uint32_t kBsSolid = 0, kBsNull = 1, kBsHatched = 2;
constexpr std::uint32_t kHsHorizontal = 0, kHsBDiagonal = 3;
constexpr std::uint32_t kTransparent = 1;
constexpr std::uint32_t kTaTopLeftNoUpdateCp = 0;
constexpr std::int32_t kFwNormal = 400, kFwBold = 700;
constexpr std::uint8_t kEastEuropeCharset = 238, kVariablePitchSwiss = 2 | 0x20;

std::uint32_t Colour(drawing::TBoja c) {
    return std::uint32_t{c.R} | std::uint32_t{c.G} << 8 | std::uint32_t{c.B} << 16;  // COLORREF
}

// A length in pixels of the reference screen as hundredths of a millimetre.
std::int32_t HundredthsMm(int px, int screenPx, int screenMm) {
    return static_cast<std::int32_t>(static_cast<long long>(px) * screenMm * 100 / screenPx);
}

}  // namespace

struct TEmfCanvas::TGdi {
    TEmfWriter emf;
    bool open = true;
    TEmfWriter::Handle pen = 0, brush = 0, font = 0;
    // Text's pieces, kept for their capacity.
    std::u16string utf16;
    std::vector<std::int32_t> dx;
    std::vector<int> widths;

    TGdi(std::int32_t right, std::int32_t bottom) : emf(0, 0, right, bottom) {}

    // Selects the new object and deletes the one it replaces.
    void Replace(TEmfWriter::Handle& current, TEmfWriter::Handle next) {
        emf.Select(next);
        if (current) emf.Delete(current);
        current = next;
    }
};

TEmfCanvas::TEmfCanvas(int width, int height, TextMeasure measure)
    : gdi_(std::make_unique<TGdi>(HundredthsMm(width, kScreenPxX, kScreenMmX),
                                  HundredthsMm(height, kScreenPxY, kScreenMmY))),
      measure_(std::move(measure)) {
    if (auto* ref = measure_.target<std::reference_wrapper<TFontMeasure>>()) fonts_ = &ref->get();
    // Text is placed by its top-left corner and never paints its background; hatches
    // leave their gaps transparent too.
    gdi_->emf.SetBkMode(kTransparent);
    gdi_->emf.SetTextAlign(kTaTopLeftNoUpdateCp);
    PenChanged();
    BrushChanged();
    FontChanged();
}

TEmfCanvas::~TEmfCanvas() = default;

std::string TEmfCanvas::Finish() {
    if (!gdi_->open) throw std::logic_error("TEmfCanvas::Finish called twice");
    gdi_->open = false;
    // Stock objects go in first so that ours can be deleted before the end.
    TEmfWriter& emf = gdi_->emf;
    emf.Select(TEmfWriter::kBlackPen);
    emf.Select(TEmfWriter::kWhiteBrush);
    emf.Select(TEmfWriter::kSystemFont);
    emf.Delete(gdi_->pen);
    emf.Delete(gdi_->brush);
    emf.Delete(gdi_->font);
    try {
        return emf.Finish();
    } catch (const std::length_error&) {
        throw std::runtime_error(kCreateError);
    }
}

void TEmfCanvas::PenChanged() {
    if (!gdi_->open) return;
    const std::uint32_t c = Colour(PenBoja);
    TEmfWriter::Handle pen = 0;
    if (PenStil == drawing::StilOlovke::Puna) {
        pen = gdi_->emf.CreatePen(kPsSolid, PenSirina, c);
    } else {
        // Outlines of shapes: a geometric pen stays dash-dot at any width (a plain wide pen
        // turns solid in GDI). Lines are dashed by hand, see DashedPath.
        pen = gdi_->emf.CreateExtPen(kPsGeometric | kPsDashDot | kPsEndcapFlat,
                                     static_cast<std::uint32_t>(PenSirina), kBsSolid, c, 0);
    }
    gdi_->Replace(gdi_->pen, pen);
}

void TEmfCanvas::BrushChanged() {
    if (!gdi_->open) return;
    const std::uint32_t c = Colour(KistBoja);
    TEmfWriter::Handle brush = 0;
    if (KistStil == drawing::StilKista::Prazan)
        brush = gdi_->emf.CreateBrush(kBsNull, 0, 0);
    else if (KistStil == drawing::StilKista::KosaSrafura)
        brush = gdi_->emf.CreateBrush(kBsHatched, c, kHsBDiagonal);
    else
        brush = gdi_->emf.CreateBrush(kBsSolid, c, 0);
    gdi_->Replace(gdi_->brush, brush);
}

void TEmfCanvas::FontChanged() {
    if (!gdi_->open) return;
    // A negative height asks for the character height, as the screen canvas uses it.
    TEmfFont f;
    f.Height = -FontVisina;
    f.Weight = FontBold ? kFwBold : kFwNormal;
    f.CharSet = kEastEuropeCharset;
    f.PitchAndFamily = kVariablePitchSwiss;
    f.Face = u"Arial";
    gdi_->Replace(gdi_->font, gdi_->emf.CreateFont(f));
    gdi_->emf.SetTextColor(Colour(FontBoja));
}

void TEmfCanvas::Line(int x1, int y1, int x2, int y2) {
    if (!gdi_->open) return;
    if (PenStil == drawing::StilOlovke::CrtaTocka) {
        DashedPath({{x1, y1}, {x2, y2}});
        return;
    }
    gdi_->emf.MoveTo(x1, y1);
    gdi_->emf.LineTo(x2, y2);
}

void TEmfCanvas::Polyline(const std::vector<drawing::TTockaPx>& pts) {
    if (!gdi_->open || pts.size() < 2) return;
    if (PenStil == drawing::StilOlovke::CrtaTocka) {
        DashedPath(pts);
        return;
    }
    gdi_->emf.Polyline(pts);
}

// Readers draw a dash-dot pen each their own way (some so short, with round ends, that it
// looks solid), so a dash-dot line is recorded as its dashes: the screen's pattern of 9 on,
// 6 off, 3 on, 6 off, times the pen width, drawn with a solid pen with flat ends. The pattern
// runs on across the corners of a polyline.
void TEmfCanvas::DashedPath(const std::vector<drawing::TTockaPx>& pts) {
    const double unit = PenSirina;
    const double pattern[] = {9 * unit, 6 * unit, 3 * unit, 6 * unit};
    TEmfWriter& emf = gdi_->emf;
    const TEmfWriter::Handle solid =
        emf.CreateExtPen(kPsGeometric | kPsSolid | kPsEndcapFlat,
                         static_cast<std::uint32_t>(PenSirina), kBsSolid, Colour(PenBoja), 0);
    emf.Select(solid);
    int part = 0;              // index into the pattern; even parts are drawn
    double left = pattern[0];  // length still to go in this part
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const double x0 = pts[i - 1].X, y0 = pts[i - 1].Y;
        const double dx = pts[i].X - x0, dy = pts[i].Y - y0;
        const double len = std::hypot(dx, dy);
        double at = 0;  // distance along this side
        while (at < len) {
            const double step = std::min(left, len - at);
            if (part % 2 == 0) {
                emf.MoveTo(static_cast<int>(std::lround(x0 + dx * at / len)),
                           static_cast<int>(std::lround(y0 + dy * at / len)));
                emf.LineTo(static_cast<int>(std::lround(x0 + dx * (at + step) / len)),
                           static_cast<int>(std::lround(y0 + dy * (at + step) / len)));
            }
            at += step;
            left -= step;
            if (left <= 0) {
                part = (part + 1) % 4;
                left = pattern[part];
            }
        }
    }
    emf.Select(gdi_->pen);
    emf.Delete(solid);
}

void TEmfCanvas::Polygon(const std::vector<drawing::TTockaPx>& pts) {
    if (!gdi_->open || pts.size() < 2) return;
    gdi_->emf.Polygon(pts);
}

void TEmfCanvas::Rectangle(int l, int t, int r, int b) {
    if (!gdi_->open) return;
    gdi_->emf.Rectangle(l, t, r, b);
}

void TEmfCanvas::Ellipse(int l, int t, int r, int b) {
    if (!gdi_->open) return;
    gdi_->emf.Ellipse(l, t, r, b);
}

void TEmfCanvas::FillRect(const drawing::TPravokutnik& r, drawing::TBoja c) {
    if (!gdi_->open) return;
    // FillRect is a user32 call, not a metafile record: a rectangle outlined by a one-pixel
    // pen of the fill colour covers exactly the same pixels. The current pen and brush are
    // selected again afterwards.
    TEmfWriter& emf = gdi_->emf;
    const TEmfWriter::Handle pen = emf.CreatePen(kPsSolid, 1, Colour(c));
    const TEmfWriter::Handle brush = emf.CreateBrush(kBsSolid, Colour(c), kHsHorizontal);
    emf.Select(pen);
    emf.Select(brush);
    emf.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    emf.Select(gdi_->pen);
    emf.Select(gdi_->brush);
    emf.Delete(pen);
    emf.Delete(brush);
}

// The advance of every character goes into the record, as GDI itself writes it: readers then
// place the text as it was measured, and some refuse a long text without advances (TextOutW
// records none).
void TEmfCanvas::Text(int x, int y, const std::string& utf8) {
    if (!gdi_->open || utf8.empty()) return;
    std::u16string& w = gdi_->utf16;
    std::vector<std::int32_t>& dx = gdi_->dx;
    w.clear();
    dx.clear();
    if (fonts_) {
        // The widths of all prefixes at once: the same numbers as measuring each one.
        std::vector<int>& widths = gdi_->widths;
        fonts_->PrefixWidths(utf8, FontVisina, FontBold, widths);
        // A text has no more UTF-16 units than UTF-8 bytes: room for all, cut to size after.
        w.resize(utf8.size());
        dx.resize(utf8.size());
        int before = 0;
        std::size_t n = 0;  // units so far
        for (std::size_t i = 0, k = 0; i < utf8.size(); ++k) {
            const auto b = static_cast<unsigned char>(utf8[i]);
            if (b < 0x80) {
                w[n] = b;
                dx[n++] = widths[k] - before;
                ++i;
            } else {
                const char32_t cp = text::NextCodePoint(utf8, i);
                dx[n] = widths[k] - before;
                if (cp < 0x10000) {
                    w[n++] = static_cast<char16_t>(cp);  // never a surrogate: cp is a scalar value
                } else {
                    w[n] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                    w[n + 1] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
                    dx[n + 1] = 0;  // the low half of a surrogate pair advances 0
                    n += 2;
                }
            }
            before = widths[k];
        }
        w.resize(n);
        dx.resize(n);
        gdi_->emf.Text(x, y, w, dx);
        return;
    }
    // The text up to and including the current character, malformed bytes as U+FFFD, so the
    // measure sees what the record shows.
    std::string prefix;
    int before = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = text::NextCodePoint(utf8, i);
        text::AppendUtf8(prefix, cp);
        text::AppendUtf16(w, cp);
        const int after = TextWidth(prefix);
        dx.push_back(after - before);
        dx.resize(w.size(), 0);  // the low half of a surrogate pair advances 0
        before = after;
    }
    gdi_->emf.Text(x, y, w, dx);
}

int TEmfCanvas::TextWidth(const std::string& utf8) {
    if (fonts_) return fonts_->Width(utf8, FontVisina, FontBold);
    if (measure_) return measure_(utf8, FontVisina, FontBold);
    // No measure given: half the character height per character, about Arial's average.
    return static_cast<int>(text::CodePointCount(utf8)) * FontVisina / 2;
}

}  // namespace fidu::exporter
