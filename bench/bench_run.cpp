// Timings of the frame solves and of the whole calculation run.
#include <benchmark/benchmark.h>

#include "core/calculation.h"

namespace {

using fidu::core::TFiduProracun;
using fidu::core::TFiduUlaz;

TFiduUlaz Roof(int tip) {
    TFiduUlaz u;
    fidu::core::ZadaniUlaz(u);
    u.Tip = tip;
    return u;
}

void BM_RunDefaultRoof(benchmark::State& state) {
    const TFiduUlaz u = Roof(2);
    TFiduProracun calc;
    for (auto _ : state) benchmark::DoNotOptimize(calc.Run(u));
}
BENCHMARK(BM_RunDefaultRoof)->Unit(benchmark::kMillisecond);

void BM_RunCoupleRoof(benchmark::State& state) {
    const TFiduUlaz u = Roof(0);
    TFiduProracun calc;
    for (auto _ : state) benchmark::DoNotOptimize(calc.Run(u));
}
BENCHMARK(BM_RunCoupleRoof)->Unit(benchmark::kMillisecond);

// One solve of a model as the run builds it (8 load cases for the rafter pair, 2 for the
// purlin), the model copied afresh each time outside the timing.
void SolveModel(benchmark::State& state, int which) {
    TFiduProracun calc;
    calc.Run(Roof(2));
    const fidu::fem::TFModel& built = *calc.Model(which);
    for (auto _ : state) {
        state.PauseTiming();
        fidu::fem::TFModel m = built;
        state.ResumeTiming();
        benchmark::DoNotOptimize(m.Rijesi());
    }
    state.counters["nodes"] = static_cast<double>(built.Cvorovi.size());
}
void BM_SolveRafterModel(benchmark::State& state) {
    SolveModel(state, 1);
}
void BM_SolvePurlinModel(benchmark::State& state) {
    SolveModel(state, 2);
}
BENCHMARK(BM_SolveRafterModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolvePurlinModel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
