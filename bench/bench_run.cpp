// Timings of the frame solves and of the whole calculation run.
#include <benchmark/benchmark.h>

#include "core/calculation.h"
#include "report/figure_id.h"

namespace {

using fidu::core::TFiduProracun;
using fidu::core::TFiduUlaz;
using fidu::core::TVrstaKrovista;
using fidu::report::TFigureModel;

TFiduUlaz Roof(TVrstaKrovista tip) {
    TFiduUlaz u;
    fidu::core::ZadaniUlaz(u);
    u.Tip = tip;
    return u;
}

void BM_RunDefaultRoof(benchmark::State& state) {
    const TFiduUlaz u = Roof(TVrstaKrovista::Stolica);
    TFiduProracun calc;
    for (auto _ : state) benchmark::DoNotOptimize(calc.Run(u));
}
BENCHMARK(BM_RunDefaultRoof)->Unit(benchmark::kMillisecond);

// The default roof without the imposed roof loads (q_k = 0, Q_k = 0), so without the moving
// point load and its load case per node: close to the load model the run was first timed
// with (which had no wind along the ridge either), for timings across that change.
void BM_RunDefaultRoofWithoutImposedLoads(benchmark::State& state) {
    TFiduUlaz u = Roof(TVrstaKrovista::Stolica);
    u.qk = 0;
    u.Qk = 0;
    TFiduProracun calc;
    for (auto _ : state) benchmark::DoNotOptimize(calc.Run(u));
    state.counters["rafter_cases"] = calc.Model(TFigureModel::RafterPair)->BrSlucajeva;
    state.counters["purlin_cases"] = calc.Model(TFigureModel::Purlin)->BrSlucajeva;
}
BENCHMARK(BM_RunDefaultRoofWithoutImposedLoads)->Unit(benchmark::kMillisecond);

void BM_RunCoupleRoof(benchmark::State& state) {
    const TFiduUlaz u = Roof(TVrstaKrovista::Rozenicko);
    TFiduProracun calc;
    for (auto _ : state) benchmark::DoNotOptimize(calc.Run(u));
}
BENCHMARK(BM_RunCoupleRoof)->Unit(benchmark::kMillisecond);

// One solve of a model as the run builds it (every action and each place of the moving point
// load is a load case of its own), the model copied afresh each time outside the timing.
void SolveModel(benchmark::State& state, TFigureModel which) {
    TFiduProracun calc;
    calc.Run(Roof(TVrstaKrovista::Stolica));
    const fidu::fem::TFModel& built = *calc.Model(which);
    for (auto _ : state) {
        state.PauseTiming();
        fidu::fem::TFModel m = built;
        state.ResumeTiming();
        benchmark::DoNotOptimize(m.Rijesi());
    }
    state.counters["nodes"] = static_cast<double>(built.Cvorovi.size());
    state.counters["cases"] = static_cast<double>(built.BrSlucajeva);
}
void BM_SolveRafterModel(benchmark::State& state) {
    SolveModel(state, TFigureModel::RafterPair);
}
void BM_SolvePurlinModel(benchmark::State& state) {
    SolveModel(state, TFigureModel::Purlin);
}
BENCHMARK(BM_SolveRafterModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolvePurlinModel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
