// A pen-up on a page full of strokes: the last point, the newest piece drawn, the stroke
// joining the page and the undo snapshot of the page. Snapshots share the strokes that did
// not change, so the pen-up must cost the same on a page of a thousand strokes as on one of
// fifty thousand, and twenty-five of them must not multiply the memory the page takes.
#include "board/FileNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "platform/Tick.h"
#include "tests/board/FakeBoardWindow.h"

#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPointsPerStroke = 200;

class BenchBoard : public FileNode {
public:
    BenchBoard() { Init(&window, this, this); }
    using FileNode::creating;
    FakeBoardWindow window;
};

// A pen stroke of kPointsPerStroke points as the pen leaves them, somewhere on the page.
std::unique_ptr<PenNode> Stroke(std::mt19937& random)
{
    std::uniform_real_distribution<float> start(100, 1800), turn(-0.3f, 0.3f);
    std::unique_ptr<PenNode> stroke = CreatePenNode(1);
    float x = start(random), y = start(random) * 0.55f, heading = start(random);
    for (int i = 0; i < kPointsPerStroke; ++i) {
        heading += turn(random);
        x = std::clamp(x + 5.0f * std::cos(heading), 0.0f, 1919.0f);
        y = std::clamp(y + 5.0f * std::sin(heading), 0.0f, 1079.0f);
        stroke->PenNode::AddPoint(x, y, uint8_t(1), uint32_t(i * 16)); // as stored: no smoothing again
    }
    return stroke;
}

// A white page holding `strokes` strokes, with the snapshot the board takes of it.
void FillPage(BenchBoard& board, int strokes, std::mt19937& random)
{
    board.NewPage(0xFFFFFFFF);
    for (int s = 0; s < strokes; ++s)
        board.AddObject(Stroke(random), 0);
    board.SaveUndo();
}

// What the pen tool does at pointer up: the last point, its piece drawn, the stroke added to
// the page and the page's undo snapshot.
void PenUp(BenchBoard& board)
{
    const PointNode last = board.creating->GetPoints().back();
    board.FilterPoint(board.creating.get(), QPointF(last.x + 6, last.y + 3), 0);
    board.DrawCreating();
    board.AddCreating(1);
    board.SaveUndo();
}

void BM_PenUpWithUndoSnapshot(benchmark::State& state)
{
    ScopedFakeTick tick(1000);
    std::mt19937 random(5);
    BenchBoard board;
    FillPage(board, int(state.range(0)), random);
    std::vector<double> micros;
    for (auto _ : state) {
        board.creating = Stroke(random);
        board.DrawCreating(); // what the moves drew already
        tick.Advance(16);
        const auto t0 = std::chrono::steady_clock::now();
        PenUp(board);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.SetItemsProcessed(state.iterations());
}
// A page of 100, 1,000, 10,000 and 50,000 strokes; the ring is full after the first 20 pen-ups.
BENCHMARK(BM_PenUpWithUndoSnapshot)
    ->ArgName("strokes")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(500)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Resident memory of the process in MB (Linux).
double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_MemoryAfterPenUps(benchmark::State& state)
{
    for (auto _ : state) {
        ScopedFakeTick tick(1000);
        std::mt19937 random(5);
        BenchBoard board;
        FillPage(board, 10000, random);
        const double page = ResidentMegabytes();
        for (int i = 0; i < 25; ++i) {
            board.creating = Stroke(random);
            board.DrawCreating();
            tick.Advance(16);
            PenUp(board);
        }
        const double after = ResidentMegabytes();
        state.counters["page_MB"] = page;
        state.counters["after_25_MB"] = after;
        state.counters["ratio"] = after / page;
    }
}
BENCHMARK(BM_MemoryAfterPenUps)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
