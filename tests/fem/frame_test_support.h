// Shared section data and a member-level force lookup for the frame model tests.
#pragma once

#include <algorithm>

#include "fem/frame_model.h"

namespace fidu::fem::test {

// Section b = 0.10 m, h = 0.20 m, E = 11000 N/mm²:
// EA = 11000·1000·0.10·0.20 = 220000 kN; EI = 11000·1000·0.10·0.20³/12 = 733.333 kNm².
inline constexpr double kB = 0.10;
inline constexpr double kH = 0.20;
inline constexpr double kE = 11000.0;
inline constexpr double kEA = 220000.0;
inline constexpr double kEI = 11000.0 * 1000.0 * 0.10 * 0.008 / 12.0;

inline int Clan(TFModel& m, int a, int b, int n, bool zglobA = false, bool zglobB = false) {
    return m.DodajClan(a, b, "greda", 1, n, zglobA, zglobB, kB, kH, kE);
}

// Internal forces at the fraction xi (0 … 1) of a whole member, in load case s.
inline TUnutarnjeSile NaClanu(const TFModel& m, int clan, int s, double xi) {
    const TFMember& c = m.Clanovi[static_cast<std::size_t>(clan)];
    const double polozaj = xi * c.BrElemenata;
    const int k = std::min(static_cast<int>(polozaj), c.BrElemenata - 1);
    return m.SileUTocki(s, c.PrviElement + k, polozaj - k);
}

inline double Reakcija(const TFModel& m, int s, int cvor, int d) {
    return m.Reakcije[static_cast<std::size_t>(s)][static_cast<std::size_t>(3 * cvor + d)];
}

inline double Pomak(const TFModel& m, int s, int cvor, int d) {
    return m.Pomaci[static_cast<std::size_t>(s)][static_cast<std::size_t>(3 * cvor + d)];
}

// The three-hinged frame of the solver tests: pins A (0, 0) and B (8, 0), ridge hinge C (4, 3),
// rafters of 5 m in 5 elements; q = 2 kN/m vertical on both rafters in case 0, on the left one
// only in case 1 (derivations beside the solver tests).
struct TrozglobniOkvir {
    TFModel m{2};
    int a = 0, b = 0, c = 0, lijevi = 0, desni = 0;
};

inline TrozglobniOkvir Okvir() {
    TrozglobniOkvir o;
    o.a = o.m.DodajCvor(0.0, 0.0);
    o.c = o.m.DodajCvor(4.0, 3.0);
    o.b = o.m.DodajCvor(8.0, 0.0);
    o.lijevi = Clan(o.m, o.a, o.c, 5, false, true);
    o.desni = Clan(o.m, o.c, o.b, 5, true, false);
    o.m.Oslonac(o.a, true, true, false);
    o.m.Oslonac(o.b, true, true, false);
    o.m.OptGlobalno(o.lijevi, 0, 0.0, -2.0);
    o.m.OptGlobalno(o.desni, 0, 0.0, -2.0);
    o.m.OptGlobalno(o.lijevi, 1, 0.0, -2.0);
    return o;
}

}  // namespace fidu::fem::test
