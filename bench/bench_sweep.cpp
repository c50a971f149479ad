// Timings of the whole run over a sweep of building sizes, to show how the run scales.
#include <benchmark/benchmark.h>

#include "core/calculation.h"

namespace {

using fidu::core::TFiduProracun;
using fidu::core::TFiduUlaz;

// The default purlin roof with another span between the wall-plate axes and another length
// (m); the wall stays 30 cm thick.
TFiduUlaz Roof(double span, double length) {
    TFiduUlaz u;
    fidu::core::ZadaniUlaz(u);
    u.VS = span + u.Dz;
    u.VD = length;
    u.aPod = 0.3 * span;
    return u;
}

void Run(benchmark::State& state, double span, double length) {
    const TFiduUlaz u = Roof(span, length);
    TFiduProracun calc;
    if (!calc.Run(u)) {
        state.SkipWithError(calc.Greska().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(calc.Run(u));
    state.counters["span_m"] = span;
    state.counters["length_m"] = length;
}

// Span 6-20 m at the default length; length 6-50 m at the default span.
void BM_RunSpan(benchmark::State& state) {
    Run(state, static_cast<double>(state.range(0)), 12.6);
}
void BM_RunLength(benchmark::State& state) {
    Run(state, 12.0, static_cast<double>(state.range(0)));
}
BENCHMARK(BM_RunSpan)->DenseRange(6, 20, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunLength)->DenseRange(6, 50, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
