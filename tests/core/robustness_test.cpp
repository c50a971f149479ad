// Odd but finite inputs: every run either succeeds with a finite report or refuses with a
// message; none crashes, hangs or prints "nan"/"inf".
#include <gtest/gtest.h>

#include <random>

#include "core/calculation.h"
#include "report/text_render.h"
#include "test_roofs.h"

using namespace fidu::core;
using fidu::core::test::DefaultRoof;

namespace {

// A value near the default most of the time, sometimes far outside any sensible range.
double Perturb(std::mt19937_64& rng, double v) {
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

}  // namespace

TEST(Robustness, RandomRoofsNeverCrashOrPrintNonNumbers) {
    std::mt19937_64 rng(20261216);
    TFiduProracun calc;
    int succeeded = 0;
    for (int i = 0; i < 150; ++i) {
        TFiduUlaz u = DefaultRoof(static_cast<TVrstaKrovista>(rng() % 3));
        u.BrojPod = 1 + static_cast<int>(rng() % 2);
        for (double* v : {&u.VS,      &u.VD,          &u.Dz,      &u.MaxRasponPod,
                          &u.Alfa,    &u.StrehaL,     &u.StrehaD, &u.ZabatP,
                          &u.ZabatS,  &u.e,           &u.Hn,      &u.aPod,
                          &u.Ruka,    &u.KlijRel,     &u.PajRel,  &u.RazmakSidra,
                          &u.Vijenac, &u.DuljKladice, &u.g,       &u.sk,
                          &u.A,       &u.vb0})
            if (rng() % 4 == 0) *v = Perturb(rng, *v);
        for (TPresjek* p : {&u.Rog, &u.Pod, &u.Naz, &u.Stup, &u.Klij, &u.Ruk, &u.Klad, &u.Paj})
            if (rng() % 6 == 0) *p = Presjek(Perturb(rng, p->b), Perturb(rng, p->h));
        const bool ok = calc.Run(u);
        if (!ok) {
            EXPECT_FALSE(calc.Greska().empty()) << i;
            continue;
        }
        ++succeeded;
        const std::string text = fidu::report::ReportToText(calc.Izvjestaj());
        EXPECT_EQ(text.find("nan"), std::string::npos) << i;
        EXPECT_EQ(text.find("inf"), std::string::npos) << i;
    }
    EXPECT_GT(succeeded, 10);  // the mix must exercise the calculation, not only the refusals
}
