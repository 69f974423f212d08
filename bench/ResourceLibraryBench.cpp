// The resource library's picture list over a folder of a thousand photographs, at 1920 x 1080:
// - choosing the folder: the list read and its first page of cells shown (placeholders), and
//   separately the time until every cell of that page shows its picture, which the worker
//   thread makes meanwhile;
// - a pen stroke's pointer moves on the board while the worker makes pictures (the teacher
//   pages on through the folder), against the same moves with no panel at all. On a busy
//   machine compare them interleaved: --benchmark_filter=PenMove --benchmark_repetitions=6
//   --benchmark_enable_random_interleaving=true.
#include "app/CResIndexDlg.h"
#include "bench/BoardWindow.h"
#include "exchange/CImageRes.h"
#include "exchange/ResourceFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kPictures = 1000;
const QString kFolder = QStringLiteral("PicRes/Bench");

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A thousand 1280 x 960 JPEG photographs of soft colour, each its own, made once per run into
// a library folder of the benchmark's own.
const QString& LibraryWithPictures()
{
    static QTemporaryDir root;
    static bool made = false;
    if (!made) {
        made = true;
        const QString folder = QDir(root.path()).filePath(QStringLiteral("shipped/") + kFolder);
        QDir().mkpath(folder);
        std::mt19937 random(11);
        std::uniform_int_distribution<int> channel(0, 255), place(0, 1280);
        for (int i = 0; i < kPictures; ++i) {
            QImage photo(1280, 960, QImage::Format_RGB32);
            QPainter g(&photo);
            g.fillRect(photo.rect(), QColor(channel(random), channel(random), channel(random)));
            for (int blob = 0; blob < 6; ++blob) {
                QRadialGradient light(place(random), place(random) * 3 / 4, 400);
                light.setColorAt(0, QColor(channel(random), channel(random), channel(random)));
                light.setColorAt(1, Qt::transparent);
                g.fillRect(photo.rect(), light);
            }
            g.end();
            photo.save(QDir(folder).filePath(QStringLiteral("photo %1.jpg").arg(i, 4, 10, QLatin1Char('0'))), "JPEG", 85);
        }
        SetLibraryFoldersForTests(QDir(root.path()).filePath(QStringLiteral("shipped")),
                                  QDir(root.path()).filePath(QStringLiteral("user")));
    }
    return kFolder;
}

// The board with its resource panel open on the picture tab (the starter pictures shown).
struct BoardWithPanel {
    std::unique_ptr<MeasuredBoard> board = ShownBoard();
    CResIndexDlg* panel = nullptr;
    CImageRes* pictures = nullptr;

    explicit BoardWithPanel(bool open)
    {
        if (!open)
            return;
        board->ToggleResourceLibrary();
        panel = dynamic_cast<CResIndexDlg*>(board->GetResourcePanel());
        const QPoint tab = panel->GetTabRect(kResImages).ToQRect().center();
        panel->OnMouseDown(tab.x(), tab.y());
        panel->OnMouseUp(tab.x(), tab.y());
        pictures = dynamic_cast<CImageRes*>(panel->GetCategoryList(kResImages));
        PaintNow();
    }
    bool WaitForPictures(double limitMs)
    {
        const auto t0 = Clock::now();
        while (MillisecondsSince(t0) < limitMs) {
            PaintNow();
            if (pictures->PicturesArrived())
                return true;
            QThread::msleep(1);
        }
        return false;
    }
};

// Choosing the folder, timed to its first page of cells shown; the pictures' arrival after.
void BM_ThousandPicturesFirstPage(benchmark::State& state)
{
    const QString folder = LibraryWithPictures();
    std::vector<double> arrivals;
    for (auto _ : state) {
        state.PauseTiming();
        BoardWithPanel shown(true); // a fresh panel: no picture made yet
        state.ResumeTiming();
        const auto t0 = Clock::now();
        shown.panel->SetCurrentFolder(folder);
        PaintNow();
        const double firstPage = MillisecondsSince(t0);
        state.SetIterationTime(firstPage / 1e3);
        state.PauseTiming();
        if (shown.pictures->GetItemCount() != kPictures)
            state.SkipWithError("the folder did not list every picture");
        if (shown.WaitForPictures(20000))
            arrivals.push_back(MillisecondsSince(t0));
        state.ResumeTiming();
    }
    std::sort(arrivals.begin(), arrivals.end());
    state.counters["pictures_arrived_ms"] = arrivals.empty() ? 0.0 : arrivals[arrivals.size() / 2];
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_ThousandPicturesFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One pointer move of a pen stroke, presented, while the panel's worker makes the pictures of
// page after page of the folder (arg 1), or with no panel (arg 0).
void BM_PenMoveWhilePicturesAreMade(benchmark::State& state)
{
    const bool panelOpen = state.range(0) != 0;
    const QString folder = LibraryWithPictures();
    BoardWithPanel shown(panelOpen);
    if (panelOpen) {
        shown.panel->SetCurrentFolder(folder);
        PaintNow();
    }
    shown.board->SetTool(kToolPen);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int move = 0, pagesTurned = 0, busyMoves = 0;
    QPointF p;
    for (auto _ : state) {
        if (move % 150 == 0) {
            p = QPointF(100 + (move / 150 % 10) * 150, 100);
            shown.board->OnPenUp(int(p.x()), int(p.y()));
            shown.board->OnPenDown(int(p.x()), int(p.y()));
        }
        // The teacher pages on whenever the page's pictures are in: the worker is never idle.
        if (panelOpen && move % 10 == 0) {
            if (shown.pictures->PicturesArrived()) {
                shown.pictures->NextPage();
                shown.panel->Redraw();
                ++pagesTurned;
            } else {
                busyMoves += 10;
            }
        }
        const double phase = (move % 150) * 0.15;
        p = QPointF(p.x() + 6, 100 + (move % 150) * 5 + 40 * std::sin(phase));
        ++move;
        const auto t0 = Clock::now();
        shown.board->OnPenMove(int(p.x()), int(p.y()));
        PaintNow();
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    shown.board->OnPenUp(int(p.x()), int(p.y()));
    double sum = 0;
    for (double m : micros)
        sum += m;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
    state.counters["mean_us"] = micros.empty() ? 0.0 : sum / double(micros.size());
    state.counters["p99_us"] = micros.empty() ? 0.0 : micros[micros.size() * 99 / 100];
    state.counters["pages_turned"] = pagesTurned;
    state.counters["moves_while_making"] = busyMoves;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PenMoveWhilePicturesAreMade)
    ->ArgName("panel")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
