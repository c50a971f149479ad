// Timings of the section optimiser on the default roof and on a couple roof, with the number
// of calculation runs each search used.
#include <benchmark/benchmark.h>

#include "core/optimiser.h"

namespace {

using fidu::core::TFiduUlaz;
using fidu::core::TVrstaKrovista;

// Times searches for sections on two roof types. Roof fills the default input and sets its type,
// Optimise repeats the search on it inside the timed loop, and the registered wrappers choose roof
// and target.
TFiduUlaz Roof(TVrstaKrovista tip) {
    TFiduUlaz u;
    fidu::core::ZadaniUlaz(u);
    u.Tip = tip;
    return u;
}

void Optimise(benchmark::State& state, TVrstaKrovista tip, double target) {
    const TFiduUlaz u = Roof(tip);
    fidu::core::TPostavkeOptimizacije p;
    p.CiljnaEta = target;
    int runs = 0;
    for (auto _ : state) {
        const fidu::core::TOptimizacija r = fidu::core::Optimise(u, p);
        if (!r.Uspjeh) state.SkipWithError(r.Greska.c_str());
        // Overwritten on each pass, so the counter shows the calculation runs of the last search,
        // not a sum over the passes.
        runs = r.BrojProracuna;
    }
    state.counters["runs"] = runs;
}

void BM_OptimiseDefaultRoof(benchmark::State& state) {
    Optimise(state, TVrstaKrovista::Stolica, 1.0);
}
void BM_OptimiseDefaultRoofEta090(benchmark::State& state) {
    // Same roof as the benchmark above, so the two timings differ by the target alone.
    Optimise(state, TVrstaKrovista::Stolica, 0.9);
}
void BM_OptimiseCoupleRoof(benchmark::State& state) {
    Optimise(state, TVrstaKrovista::Rozenicko, 1.0);
}
BENCHMARK(BM_OptimiseDefaultRoof)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimiseDefaultRoofEta090)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimiseCoupleRoof)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
