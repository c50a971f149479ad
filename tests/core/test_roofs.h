// Input records of the roofs the core tests start from.
#pragma once

#include <random>

#include "core/input.h"

namespace fidu::core::test {

// The default roof (ZadaniUlaz), optionally with another roof type.
inline TFiduUlaz DefaultRoof(TVrstaKrovista tip = TVrstaKrovista::Stolica) {
    TFiduUlaz u;
    ZadaniUlaz(u);
    u.Tip = tip;
    return u;
}

// A value near the default most of the time, sometimes far outside any sensible range.
inline double Perturb(std::mt19937_64& rng, double v) {
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_real_distribution<double> f(-1.5, 3.0);
    switch (kind(rng)) {
        case 0:
            return 0;
        case 1:
            return -v;
        case 2:
            return v * 1e3;
        case 3:
            return v * 1e-3;
        default:
            return v * f(rng);
    }
}

// An odd but finite roof: the default of a random type with some fields perturbed.
inline TFiduUlaz RandomRoof(std::mt19937_64& rng) {
    TFiduUlaz u = DefaultRoof(static_cast<TVrstaKrovista>(rng() % 3));
    u.BrojPod = 1 + static_cast<int>(rng() % 2);
    for (double* v :
         {&u.VS,     &u.VD,          &u.Dz,      &u.MaxRasponPod, &u.Alfa, &u.StrehaL, &u.StrehaD,
          &u.ZabatP, &u.ZabatS,      &u.e,       &u.Hn,           &u.aPod, &u.Ruka,    &u.KlijRel,
          &u.PajRel, &u.RazmakSidra, &u.Vijenac, &u.DuljKladice,  &u.g,    &u.sk,      &u.A,
          &u.vb0})
        if (rng() % 4 == 0) *v = Perturb(rng, *v);
    for (TPresjek* p : {&u.Rog, &u.Pod, &u.Naz, &u.Stup, &u.Klij, &u.Ruk, &u.Klad, &u.Paj})
        if (rng() % 6 == 0) *p = Presjek(Perturb(rng, p->b), Perturb(rng, p->h));
    return u;
}

}  // namespace fidu::core::test
