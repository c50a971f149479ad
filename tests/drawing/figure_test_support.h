// What the figure tests share: the roofs they draw, the canvas prepared as the dispatcher
// prepares it, and lookups in the recorded operations.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/input.h"
#include "drawing/figures.h"
#include "drawing/recording_canvas.h"

namespace fidu::drawing::test {

using core::TVrstaKrovista;

// The default roof with another type, tie height and purlin count.
inline core::TFiduUlaz Roof(core::TVrstaKrovista tip, double klijRel = 0, int brojPod = 2) {
    core::TFiduUlaz u;
    core::ZadaniUlaz(u);
    u.Tip = tip;
    u.KlijRel = klijRel;
    u.BrojPod = brojPod;
    return u;
}

// What the figure dispatcher does before a figure routine runs.
inline void Prepare(TRecordingCanvas& c, const TPravokutnik& r) {
    c.FillRect(r, Bijela);
    FigureSizes(r, c.FontH, c.PenW);
    c.SetFont(c.FontH, false, Crna);
}

inline std::vector<TZapis> Ops(const TRecordingCanvas& c, TZapis::Vrsta v) {
    std::vector<TZapis> r;
    for (const TZapis& z : c.Zapisi)
        if (z.Op == v) r.push_back(z);
    return r;
}

inline const TZapis* FindText(const TRecordingCanvas& c, const std::string& t) {
    for (const TZapis& z : c.Zapisi)
        if (z.Op == TZapis::Natpis && z.Tekst == t) return &z;
    return nullptr;
}

inline int CountText(const TRecordingCanvas& c, const std::string& t) {
    const auto all = c.Tekstovi();
    return static_cast<int>(std::count(all.begin(), all.end(), t));
}

}  // namespace fidu::drawing::test
