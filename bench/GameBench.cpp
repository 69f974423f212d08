// The motion game playing on a crowded page, in a real board window on the offscreen platform
// at 1920 x 1080: one step of the game (the ball moved and bounced), its redraw into the board
// and the window painting the changed pixels, on a page that also holds 1,000 pen strokes of
// 200 points all over it. The board keeps its page picture and, while the game plays, a
// picture of the page under it: a step draws the game again, not the strokes under it.
#include "bench/BoardWindow.h"
#include "board/ObjectRuns.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PropertyIds.h"
#include "board/TimedSteps.h"
#include "board/TypeTable.h"
#include "subjects/PenNode_PhyMovement.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr int kStrokes = 1000, kPoints = 200;
// The game in the middle of the board, over a good part of the strokes.
constexpr QRect kGame(660, 240, 600, 600);

// GO pressed on the selected game on top of the page; its run's steps past their first wait.
TimedSteps* StartGame(MeasuredBoard& board)
{
    PageNode* page = board.GetCurrentPage();
    const int index = page->GetObjectCount() - 1;
    const auto& game = dynamic_cast<const PenNode_PhyMovement&>(*page->GetObject(index));
    const QPoint go = game.GetGoButton();
    page->HitTestHandles(go.x(), go.y(), 1);
    page->ClearOperationModes();
    TimedSteps* steps = board.GetObjectRuns().GetSteps(page->GetId(), index);
    if (steps)
        steps->RunNow({}, 1); // the wait before the first step
    return steps;
}

void BM_GameStepWithItsRedraw(benchmark::State& state)
{
    const auto board = ShownBoard();
    AddHandwriting(*board, kStrokes, kPoints);
    auto game = std::make_unique<PenNode_PhyMovement>();
    game->SetColor(0xFF202020);
    game->SetProperty(kPropertyRect, {CRect::FromQRect(kGame)});
    game->SetState(kStateSelected);
    board->AddObject(std::move(game), 0);
    board->SetTool(kToolSelect);
    board->Redraw();
    PaintNow();

    std::vector<double> micros;
    micros.reserve(1 << 16);
    TimedSteps* steps = StartGame(*board);
    int64_t games = 1;
    const int paintsBefore = board->paints;
    for (auto _ : state) {
        if (!steps || !steps->IsRunning()) {
            // The ball was missed: a new game, outside the timing.
            steps = StartGame(*board);
            ++games;
        }
        const auto t0 = std::chrono::steady_clock::now();
        steps->RunNow({}, 1);
        PaintNow();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        micros.push_back(us);
        state.SetIterationTime(us * 1e-6);
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
    state.counters["p99_us"] = micros.empty() ? 0.0 : micros[micros.size() * 99 / 100];
    state.counters["games"] = double(games);
    // Each step shows: at least one paint of the window a step.
    state.counters["paints_per_step"] = double(board->paints - paintsBefore) / double(std::max<int64_t>(state.iterations(), 1));
    state.SetItemsProcessed(state.iterations());
    board->GetObjectRuns().StopAll();
}
BENCHMARK(BM_GameStepWithItsRedraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
