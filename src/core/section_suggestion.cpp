// The 17-row empirical table of timber sections by roof layout and span.
#include "core/section_suggestion.h"

#include <array>

#include "core/geometry.h"

namespace fidu::core {

namespace {

// Suggests timber sections from a fixed table. Layout turns roof type and purlin count into a
// table group, RedakPrijedloga finds the row for the span, and PredloziPresjeke copies that row
// into the input. The table is in centimetres and the input in metres, so both span and sections
// are converted on the way.
struct Dim {
    double b, h;  // cm; 0/0 = no suggestion
};

// Column order: Rog, Pod, Naz, SljGreda, Stup, Klij, MalaKlij, Ruk, Klad, Ukruta, Paj
struct Row {
    int layout;
    double from, to;  // span in cm, both inclusive
    std::array<Dim, 11> s;
};

constexpr Dim N{0, 0};
constexpr Dim MK{2.8, 15}, UK{2.8, 14};

// Rows of one layout must stay in ascending span order: a shared limit goes to the first match,
// and the last row serves spans beyond the table.
constexpr std::array<Row, 17> kTablica{{
    {0, 0, 550, {{{10, 12}, N, {14, 14}, {10, 10}, N, N, MK, N, N, UK, N}}},
    {0, 550, 650, {{{10, 14}, N, {14, 14}, {10, 10}, N, N, MK, N, N, UK, N}}},
    {0, 650, 750, {{{10, 16}, N, {16, 14}, {12, 12}, N, N, MK, N, N, UK, N}}},
    {0, 750, 830, {{{10, 18}, N, {16, 14}, {12, 12}, N, N, MK, N, N, UK, N}}},
    {1, 0, 750, {{{10, 12}, N, {16, 14}, {10, 10}, N, N, MK, N, N, UK, {10, 10}}}},
    {1, 750, 850, {{{10, 14}, N, {16, 14}, {10, 10}, N, N, MK, N, N, UK, {10, 10}}}},
    {1, 850, 950, {{{10, 16}, N, {18, 16}, {12, 12}, N, N, MK, N, N, UK, {10, 10}}}},
    {1, 950, 1020, {{{12, 16}, N, {18, 16}, {12, 12}, N, N, MK, N, N, UK, {12, 12}}}},
    {2, 0, 750, {{{10, 16}, {14, 18}, {14, 14}, N, {14, 14}, N, MK, {10, 10}, {14, 14}, UK, N}}},
    {2, 750, 850, {{{12, 16}, {14, 18}, {16, 14}, N, {14, 14}, N, MK, {12, 12}, {14, 14}, UK, N}}},
    {2, 850, 900, {{{12, 18}, {16, 18}, {14, 14}, N, {16, 16}, N, MK, {12, 12}, {16, 16}, UK, N}}},
    {3,
     0,
     750,
     {{{10, 12}, {14, 16}, {14, 14}, N, {14, 14}, {8, 16}, MK, {10, 10}, {14, 14}, UK, N}}},
    {3,
     750,
     850,
     {{{10, 12}, {14, 16}, {14, 14}, N, {14, 14}, {8, 16}, MK, {10, 10}, {14, 14}, UK, N}}},
    {3,
     850,
     950,
     {{{10, 12}, {14, 18}, {16, 14}, N, {14, 14}, {8, 16}, MK, {10, 10}, {14, 14}, UK, N}}},
    {3,
     950,
     1050,
     {{{10, 14}, {14, 18}, {16, 14}, N, {14, 14}, {8, 16}, MK, {12, 12}, {14, 14}, UK, N}}},
    {3,
     1050,
     1130,
     {{{8, 16}, {16, 18}, {16, 14}, N, {16, 16}, {8, 16}, MK, {12, 12}, {16, 16}, UK, N}}},
    {3,
     1130,
     1230,
     {{{8, 16}, {16, 18}, {16, 14}, N, {16, 16}, {8, 16}, MK, {12, 12}, {16, 16}, UK, N}}},
}};

int Layout(const TFiduUlaz& u) {
    if (u.Tip == TVrstaKrovista::Rozenicko) return 0;
    if (u.Tip == TVrstaKrovista::Pajantno) return 1;
    return u.BrojPod > 1 ? 3 : 2;
}

}  // namespace

double RasponPrijedloga(const TFiduUlaz& u) {
    return OsneMjere(u).L;
}

int RedakPrijedloga(const TFiduUlaz& u) {
    const int layout = Layout(u);
    const double s = RasponPrijedloga(u) * 100.0;
    int last = -1;
    for (int i = 0; i < static_cast<int>(kTablica.size()); ++i) {
        const Row& r = kTablica[i];
        if (r.layout != layout) continue;
        // Both ends count, so a span of exactly 550 cm in layout 0 takes the first row, not the
        // second.
        if (r.from <= s && s <= r.to) return i;
        last = i;  // the row for the largest spans of the layout
    }
    // A 12.5 m span in layout 3 exceeds 1230 cm and gets row 16, the last one.
    return last;
}

// A false result does not mean u is unchanged: a span outside the table still gets the fallback
// row's sections.
bool PredloziPresjeke(TFiduUlaz& u) {
    const int i = RedakPrijedloga(u);
    if (i < 0) return false;
    const Row& r = kTablica[i];
    const double s = RasponPrijedloga(u) * 100.0;
    // Must follow the column order given at Row, because targets and sections are paired by index.
    TPresjek* target[11] = {&u.Rog,      &u.Pod, &u.Naz,  &u.SljGreda, &u.Stup, &u.Klij,
                            &u.MalaKlij, &u.Ruk, &u.Klad, &u.Ukruta,   &u.Paj};
    // An N entry leaves the member's present section untouched.
    for (int k = 0; k < 11; ++k)
        if (r.s[k].b > 0 && r.s[k].h > 0) *target[k] = Presjek(r.s[k].b / 100, r.s[k].h / 100);
    return r.from <= s && s <= r.to;
}

}  // namespace fidu::core
