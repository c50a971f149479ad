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

}  // namespace fidu::fem::test
