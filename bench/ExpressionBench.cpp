// A function plot evaluates its function once for every point of every drawing: the text is
// read once, then evaluated for each value of X.
#include "subjects/CExpress.h"
#include "subjects/ParsedExpression.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kValues = 2000;
const QString kFunction = QStringLiteral("sin[X]*X+pow[X,2]/3");

void BM_PlotFunction2000Values(benchmark::State& state)
{
    for (auto _ : state) {
        const ParsedExpression parsed(kFunction, QStringLiteral("X"));
        double sum = 0;
        for (int i = 0; i < kValues; ++i) {
            double y = 0;
            if (parsed.Evaluate(-10.0 + 20.0 * i / kValues, y))
                sum += y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_PlotFunction2000Values)->Unit(benchmark::kMillisecond);

// The same through the text interface, which reads the text for every value.
void BM_PlotFunction2000ValuesReadEachTime(benchmark::State& state)
{
    const CExpress express;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kValues; ++i) {
            double y = 0;
            if (express.Evaluate(&y, kFunction, QStringLiteral("X"), -10.0 + 20.0 * i / kValues))
                sum += y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_PlotFunction2000ValuesReadEachTime)->Unit(benchmark::kMillisecond);

} // namespace
