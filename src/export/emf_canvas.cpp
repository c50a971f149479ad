// The metafile canvas: each drawing operation becomes the GDI call that records it.
#include "export/emf_canvas.h"

#include <stdio_ext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/utf8.h"

// libEMF's Windows headers come last: they define min and max as macros.
#include <libEMF/emf.h>
#undef min
#undef max

namespace fidu::exporter {

namespace {

// libEMF's reference screen (it has no real one): 1024 × 768 pixels on 320 × 240 mm.
constexpr int kScreenPxX = 1024, kScreenPxY = 768;
constexpr int kScreenMmX = 320, kScreenMmY = 240;

const char* const kCreateError = "Metadatoteka slike ne može se stvoriti.";

COLORREF Colour(drawing::TBoja c) {
    return RGB(c.R, c.G, c.B);
}

POINT Point(const drawing::TTockaPx& p) {
    return POINT{p.X, p.Y};
}

std::vector<POINT> Points(const std::vector<drawing::TTockaPx>& pts) {
    std::vector<POINT> out;
    out.reserve(pts.size());
    for (const auto& p : pts) out.push_back(Point(p));
    return out;
}

// A length in pixels of the reference screen as hundredths of a millimetre.
LONG HundredthsMm(int px, int screenPx, int screenMm) {
    return static_cast<LONG>(static_cast<long long>(px) * screenMm * 100 / screenPx);
}

}  // namespace

struct TEmfCanvas::TGdi {
    // The metafile is written into memory: libEMF wants a stream it can seek in.
    std::FILE* file = nullptr;
    char* buffer = nullptr;
    std::size_t size = 0;
    HDC dc = 0;
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;

    // Selects the new object and deletes the one it replaces.
    template <typename H>
    void Replace(H& current, H next) {
        SelectObject(dc, next);
        if (current) DeleteObject(current);
        current = next;
    }

    // Selects stock objects so that ours can be deleted, then completes the metafile.
    void Close() {
        if (!dc) return;
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        for (HGDIOBJ h : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font)})
            if (h) DeleteObject(h);
        pen = 0;
        brush = 0;
        font = 0;
        HENHMETAFILE mf = CloseEnhMetaFileWithFILE(dc);
        dc = 0;
        if (mf) DeleteEnhMetaFile(mf);
    }

    ~TGdi() {
        Close();
        if (file) std::fclose(file);
        std::free(buffer);
    }
};

TEmfCanvas::TEmfCanvas(int width, int height, TextMeasure measure)
    : gdi_(std::make_unique<TGdi>()), measure_(std::move(measure)) {
    gdi_->file = open_memstream(&gdi_->buffer, &gdi_->size);
    if (!gdi_->file) throw std::runtime_error(kCreateError);
    // One thread owns the stream: libEMF writes record by record, and a lock per write would
    // cost more than the writing.
    __fsetlocking(gdi_->file, FSETLOCKING_BYCALLER);
    const RECT frame{0, 0, HundredthsMm(width, kScreenPxX, kScreenMmX),
                     HundredthsMm(height, kScreenPxY, kScreenMmY)};
    gdi_->dc = CreateEnhMetaFileWithFILEW(0, gdi_->file, &frame, nullptr);
    if (!gdi_->dc) throw std::runtime_error(kCreateError);
    // Text is placed by its top-left corner and never paints its background; hatches
    // leave their gaps transparent too.
    SetBkMode(gdi_->dc, TRANSPARENT);
    SetTextAlign(gdi_->dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    PenChanged();
    BrushChanged();
    FontChanged();
}

TEmfCanvas::~TEmfCanvas() = default;

std::string TEmfCanvas::Finish() {
    if (!gdi_->dc) throw std::logic_error("TEmfCanvas::Finish called twice");
    gdi_->Close();
    // The size is where the stream stands when flushed: at the end, past the header that
    // closing the metafile rewrote.
    std::FILE* f = gdi_->file;
    if (std::fseek(f, 0, SEEK_END) != 0 || std::fflush(f) != 0 || gdi_->size == 0)
        throw std::runtime_error(kCreateError);
    return std::string(gdi_->buffer, gdi_->size);
}

void TEmfCanvas::PenChanged() {
    if (!gdi_->dc) return;
    const COLORREF c = Colour(PenBoja);
    HPEN pen = 0;
    if (PenStil == drawing::StilOlovke::Puna) {
        pen = CreatePen(PS_SOLID, PenSirina, c);
    } else {
        // Outlines of shapes: a geometric pen stays dash-dot at any width (a plain wide pen
        // turns solid in GDI). Lines are dashed by hand, see DashedPath.
        const LOGBRUSH lb{BS_SOLID, c, 0};
        pen = ExtCreatePen(PS_GEOMETRIC | PS_DASHDOT | PS_ENDCAP_FLAT,
                           static_cast<DWORD>(PenSirina), &lb, 0, nullptr);
    }
    gdi_->Replace(gdi_->pen, pen);
}

void TEmfCanvas::BrushChanged() {
    if (!gdi_->dc) return;
    const COLORREF c = Colour(KistBoja);
    // CreateHatchBrush is not exported by libEMF; the indirect form records the same brush.
    LOGBRUSH lb{BS_SOLID, c, 0};
    if (KistStil == drawing::StilKista::Prazan) lb = LOGBRUSH{BS_NULL, 0, 0};
    if (KistStil == drawing::StilKista::KosaSrafura) lb = LOGBRUSH{BS_HATCHED, c, HS_BDIAGONAL};
    gdi_->Replace(gdi_->brush, CreateBrushIndirect(&lb));
}

void TEmfCanvas::FontChanged() {
    if (!gdi_->dc) return;
    // A negative height asks for the character height, as the screen canvas uses it.
    HFONT font =
        CreateFontW(-FontVisina, 0, 0, 0, FontBold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                    EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    VARIABLE_PITCH | FF_SWISS, reinterpret_cast<const WCHAR*>(u"Arial"));
    gdi_->Replace(gdi_->font, font);
    SetTextColor(gdi_->dc, Colour(FontBoja));
}

void TEmfCanvas::Line(int x1, int y1, int x2, int y2) {
    if (!gdi_->dc) return;
    if (PenStil == drawing::StilOlovke::CrtaTocka) {
        DashedPath({{x1, y1}, {x2, y2}});
        return;
    }
    MoveToEx(gdi_->dc, x1, y1, nullptr);
    LineTo(gdi_->dc, x2, y2);
}

void TEmfCanvas::Polyline(const std::vector<drawing::TTockaPx>& pts) {
    if (!gdi_->dc || pts.size() < 2) return;
    if (PenStil == drawing::StilOlovke::CrtaTocka) {
        DashedPath(pts);
        return;
    }
    const std::vector<POINT> p = Points(pts);
    ::Polyline(gdi_->dc, p.data(), static_cast<INT>(p.size()));
}

// Readers draw a dash-dot pen each their own way (some so short, with round ends, that it
// looks solid), so a dash-dot line is recorded as its dashes: the screen's pattern of 9 on,
// 6 off, 3 on, 6 off, times the pen width, drawn with a solid pen with flat ends. The pattern
// runs on across the corners of a polyline.
void TEmfCanvas::DashedPath(const std::vector<drawing::TTockaPx>& pts) {
    const double unit = PenSirina;
    const double pattern[] = {9 * unit, 6 * unit, 3 * unit, 6 * unit};
    const LOGBRUSH lb{BS_SOLID, Colour(PenBoja), 0};
    HPEN solid = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT,
                              static_cast<DWORD>(PenSirina), &lb, 0, nullptr);
    SelectObject(gdi_->dc, solid);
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
                MoveToEx(gdi_->dc, static_cast<int>(std::lround(x0 + dx * at / len)),
                         static_cast<int>(std::lround(y0 + dy * at / len)), nullptr);
                LineTo(gdi_->dc, static_cast<int>(std::lround(x0 + dx * (at + step) / len)),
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
    SelectObject(gdi_->dc, gdi_->pen);
    DeleteObject(solid);
}

void TEmfCanvas::Polygon(const std::vector<drawing::TTockaPx>& pts) {
    if (!gdi_->dc || pts.size() < 2) return;
    const std::vector<POINT> p = Points(pts);
    ::Polygon(gdi_->dc, p.data(), static_cast<INT>(p.size()));
}

void TEmfCanvas::Rectangle(int l, int t, int r, int b) {
    if (!gdi_->dc) return;
    ::Rectangle(gdi_->dc, l, t, r, b);
}

void TEmfCanvas::Ellipse(int l, int t, int r, int b) {
    if (!gdi_->dc) return;
    ::Ellipse(gdi_->dc, l, t, r, b);
}

void TEmfCanvas::FillRect(const drawing::TPravokutnik& r, drawing::TBoja c) {
    if (!gdi_->dc) return;
    // FillRect itself is a user32 call libEMF lacks: a rectangle outlined by a one-pixel
    // pen of the fill colour covers exactly the same pixels. The current pen and brush are
    // selected again afterwards.
    HPEN pen = CreatePen(PS_SOLID, 1, Colour(c));
    HBRUSH brush = CreateSolidBrush(Colour(c));
    SelectObject(gdi_->dc, pen);
    SelectObject(gdi_->dc, brush);
    ::Rectangle(gdi_->dc, r.Left, r.Top, r.Right, r.Bottom);
    SelectObject(gdi_->dc, gdi_->pen);
    SelectObject(gdi_->dc, gdi_->brush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// The advance of every character goes into the record, as GDI itself writes it: readers then
// place the text as it was measured, and some refuse a long text without advances (TextOutW
// records none).
void TEmfCanvas::Text(int x, int y, const std::string& utf8) {
    if (!gdi_->dc || utf8.empty()) return;
    std::u16string w;
    std::vector<INT> dx;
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
    ExtTextOutW(gdi_->dc, x, y, 0, nullptr, reinterpret_cast<const WCHAR*>(w.c_str()),
                static_cast<UINT>(w.size()), dx.data());
}

int TEmfCanvas::TextWidth(const std::string& utf8) {
    if (measure_) return measure_(utf8, FontVisina, FontBold);
    // No measure given: half the character height per character, about Arial's average.
    return static_cast<int>(text::CodePointCount(utf8)) * FontVisina / 2;
}

}  // namespace fidu::exporter
