// Timing of the whole calculation run on the default roof.
#include <benchmark/benchmark.h>

#include "core/calculation.h"

namespace {

void BM_RunDefaultRoof(benchmark::State& state) {
    fidu::core::TFiduUlaz u;
    fidu::core::ZadaniUlaz(u);
    fidu::core::TFiduProracun calc;
    for (auto _ : state) {
        const bool ok = calc.Run(u);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_RunDefaultRoof)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
