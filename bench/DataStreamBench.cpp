// Stroke points through the data stream: the float-as-text encoding is the cost of every
// document save and open.
#include "board/DataStream.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPoints = 1000000;

// The order of tick, x, y and byte must match the reads in BM_ReadMillionPoints, which takes the
// values back in sequence.
void WritePoints(DataStream& s)
{
    for (int i = 0; i < kPoints; ++i) {
        s.WriteIntText(int32_t(123456789 + i));
        s.WriteFloat(float(100 + (i % 1800)) + 0.25f);
        s.WriteFloat(float(50 + (i % 1000)) + 0.75f);
        s.WriteByte(1);
    }
}

void BM_WriteMillionPoints(benchmark::State& state)
{
    for (auto _ : state) {
        // A new stream for each iteration, so every pass writes from empty and the stream's
        // construction is part of the time.
        DataStream s(1 << 20);
        WritePoints(s);
        benchmark::DoNotOptimize(s.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_WriteMillionPoints)->Unit(benchmark::kMillisecond);

void BM_ReadMillionPoints(benchmark::State& state)
{
    // Filled once before the loop, so writing stays out of the read time.
    DataStream s(1 << 20);
    WritePoints(s);
    for (auto _ : state) {
        // Without this the second iteration would start where the first stopped, at the end of the
        // data.
        s.Rewind();
        int32_t tick = 0;
        float x = 0, y = 0;
        uint8_t visible = 0;
        double sum = 0;
        for (int i = 0; i < kPoints; ++i) {
            s.ReadIntText(tick).ReadFloat(x).ReadFloat(y).ReadByte(visible);
            // Summing uses the coordinates, so the compiler cannot drop them as unused.
            sum += x + y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ReadMillionPoints)->Unit(benchmark::kMillisecond);

} // namespace
