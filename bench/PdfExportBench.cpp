// PDF export of the large document (100 pages, 2,000,000 points) from the shown board, as the
// main menu gives it, behind the board while the teacher goes on writing: the wall time from the
// command to the board's end of it, the file's size, the process's peak memory against what it
// held with the board before the export (the peak is reset first), how many steps the progress
// showed and the longest a pen move waited for the board meanwhile.
#include "bench/BoardWindow.h"
#include "exchange/PageExport.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

void BM_PdfExportOfTheLargeBoard(benchmark::State& state)
{
    const auto board = ShownBoard();
    FillLargeDocument(*board);
    board->Redraw();
    PaintNow();
    const QString path = JoinPath(GetTempFolder(), QStringLiteral("large-board.pdf"));
    BehindTheBoard worst;
    double boardMb = 0;
    for (auto _ : state) {
        QFile::remove(path);
        ResetPeak();
        const double resident = StatusKb("VmRSS:");
        boardMb = std::max(boardMb, resident / 1024.0);
        const auto started = std::chrono::steady_clock::now();
        if (!board->ExportPdf(path)) {
            state.SkipWithError("the export did not start");
            return;
        }
        PageExport& pages = *board->GetPageExport();
        worst.Take(WatchBehindTheBoard(
            *board, started, resident, [&] { return pages.IsRunning(); }, [&] { return pages.GetProgress(); }));
    }
    if (board->GetPageExport()->GetLastResult() != PageExportResult::kOk) {
        state.SkipWithError("the export failed");
        return;
    }
    state.counters["seconds"] = worst.seconds;
    state.counters["pdf_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["board_MB"] = boardMb;
    state.counters["peak_MB"] = boardMb + worst.peakMb;
    state.counters["peak_per_board"] = (boardMb + worst.peakMb) / boardMb;
    state.counters["longest_pen_move_ms"] = worst.longestMoveMs;
    state.counters["progress_steps"] = worst.progressSteps;
}
BENCHMARK(BM_PdfExportOfTheLargeBoard)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
