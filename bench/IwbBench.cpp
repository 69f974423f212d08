// IWB packages of the large document (100 pages, 2,000,000 points), as the main menu gives
// them, behind the shown board while the teacher goes on writing:
// - its export into a package, and
// - that package's import back into a fresh board,
// each in wall time from the command to the board's end of it, with the package's size, the
// peak memory the work took above what the process held before it (the peak is reset first),
// how many steps the progress bar showed, and the longest a pen move waited for the board
// while the work ran.
#include "bench/BoardWindow.h"
#include "board/PageNode.h"
#include "board/PenNode_Image.h"
#include "exchange/IwbTransfer.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <set>

namespace {

using Clock = std::chrono::steady_clock;

void Report(benchmark::State& state, const BehindTheBoard& worst, double packageMb)
{
    state.counters["seconds"] = worst.seconds;
    state.counters["package_MB"] = packageMb;
    state.counters["peak_MB"] = worst.peakMb;
    state.counters["peak_per_package"] = packageMb > 0 ? worst.peakMb / packageMb : 0;
    state.counters["longest_pen_move_ms"] = worst.longestMoveMs;
    state.counters["progress_steps"] = worst.progressSteps;
}

QString PackagePath()
{
    return JoinPath(GetTempFolder(), QStringLiteral("large-board.iwb"));
}

double PackageMb()
{
    return double(QFileInfo(PackagePath()).size()) / (1024.0 * 1024.0);
}

void BM_IwbExportOfTheLargeBoard(benchmark::State& state)
{
    const auto board = ShownBoard();
    FillLargeDocument(*board);
    board->Redraw();
    PaintNow();
    BehindTheBoard worst;
    for (auto _ : state) {
        QFile::remove(PackagePath());
        ResetPeak();
        const double resident = StatusKb("VmRSS:");
        const auto started = Clock::now();
        if (!board->StartIwbExport(PackagePath())) {
            state.SkipWithError("the export did not start");
            return;
        }
        worst.Take(WatchBehindTheBoard(*board, started, resident, [&] { return board->GetIwbTransfer()->IsRunning(); },
                                       [&] { return board->GetIwbTransfer()->GetProgress(); }));
    }
    if (board->GetIwbTransfer()->GetLastResult() != IwbResult::kOk)
        state.SkipWithError("the export failed");
    Report(state, worst, PackageMb());
}
BENCHMARK(BM_IwbExportOfTheLargeBoard)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_IwbImportOfTheLargeBoard(benchmark::State& state)
{
    FreshUser(); // the package is looked for in the fresh user's temporary folder
    if (!QFileInfo::exists(PackagePath())) {
        FileNode source;
        FillLargeDocument(source);
        if (ExportIwb(source, PackagePath()) != IwbResult::kOk) {
            state.SkipWithError("no package to import");
            return;
        }
    }
    BehindTheBoard worst;
    int64_t pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = ShownBoard();
        PaintNow();
        state.ResumeTiming();
        ResetPeak();
        const double resident = StatusKb("VmRSS:");
        const auto started = Clock::now();
        if (!board->StartIwbImport(PackagePath())) {
            state.SkipWithError("the import did not start");
            return;
        }
        worst.Take(WatchBehindTheBoard(*board, started, resident, [&] { return board->GetIwbTransfer()->IsRunning(); },
                                       [&] { return board->GetIwbTransfer()->GetProgress(); }));
        state.PauseTiming();
        pictures = 0;
        for (int i = 0; i < board->GetPageCount(); ++i)
            pictures += board->GetPage(i)->GetObjectCount();
        // The start page and the package's: the large document's, with the export's start page
        // when the export ran first.
        const bool whole = board->GetPageCount() > kLargePages;
        board.reset();
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the import did not give the pages");
            return;
        }
    }
    Report(state, worst, PackageMb());
    state.counters["pictures"] = double(pictures);
}
BENCHMARK(BM_IwbImportOfTheLargeBoard)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
