/*
 * Builds a real board window in a temporary home folder, fills boards with repeatable strokes, and
 * measures time and memory while other work runs. ShownBoard calls FreshUser before it constructs
 * the window, so the environment already points at the temporary folder when the board starts.
 * WatchBehindTheBoard acts as pen and event loop at once on the calling thread, and reads the peak
 * through StatusKb. That peak covers the whole process life unless ResetPeak ran before the work.
 */
#include "bench/BoardWindow.h"

#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <random>
#include <set>

void FreshUser()
{
    // Static, so the folder lasts until the process exits and later calls reuse the same path.
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    SetTempFolderForTests(home.path() + QStringLiteral("/tmp"));
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
}

void PaintNow()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::unique_ptr<MeasuredBoard> ShownBoard()
{
    FreshUser();
    auto board = std::make_unique<MeasuredBoard>();
    board->OnInitDialog();
    board->setGeometry(0, 0, 1920, 1080);
    board->show();
    return board;
}

void AddHandwriting(FileNode& board, int strokes, int points)
{
    constexpr int kWidth = 1920, kHeight = 1080;
    // The fixed seed gives the same strokes on each call, so runs can be compared.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> start(0.0f, 1.0f), turn(-0.35f, 0.35f);
    for (int s = 0; s < strokes; ++s) {
        std::unique_ptr<PenNode> stroke = CreatePenNode(kTypeCurve);
        float x = 100 + start(random) * (kWidth - 200), y = 100 + start(random) * (kHeight - 200);
        float heading = start(random) * 6.283f;
        for (int i = 0; i < points; ++i) {
            heading += turn(random);
            // At an edge the clamp holds the point on the board, so neighbours there can be closer
            // than 5 px.
            x = std::clamp(x + 5.0f * std::cos(heading), 0.0f, float(kWidth - 1));
            y = std::clamp(y + 5.0f * std::sin(heading), 0.0f, float(kHeight - 1));
            stroke->PenNode::AddPoint(x, y, uint8_t(1), uint32_t(i * 16)); // as stored: no smoothing again
        }
        board.AddObject(std::move(stroke), 0);
    }
}

void FillLargeDocument(FileNode& board)
{
    // Ticks run on across strokes and pages: 2,000,000 points at 7 apart end near 137,456,789, so
    // each has nine digits.
    uint32_t tick = 123456789;
    for (int page = 0; page < kLargePages; ++page) {
        board.NewPage(0xFFFFFFFF);
        for (int s = 0; s < kLargeStrokesPerPage; ++s) {
            std::unique_ptr<PenNode> stroke = CreatePenNode(kTypeCurve);
            // Spreads the strokes without random numbers: stroke 39 gets cx = 100 + 1443 and cy =
            // 80 + 2067 % 900 = 347.
            const float cx = 100.0f + float((s * 37) % 1700), cy = 80.0f + float((s * 53) % 900);
            for (int i = 0; i < kLargePointsPerStroke; ++i) {
                const float t = float(i) * 0.05f;
                stroke->PenNode::AddPoint(cx + 60.0f * std::cos(t) + 0.37f * float(i % 7),
                                          cy + 40.0f * std::sin(1.3f * t) + 0.21f * float(i % 5), uint8_t(1),
                                          tick);
                tick += 7;
            }
            board.AddObject(std::move(stroke), 0);
        }
    }
    board.SetCurrentPage(0);
}

bool WriteLargeDocument(const QString& path)
{
    FileNode board;
    FillLargeDocument(board);
    return board.SaveDocument(path);
}

double StatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // For "VmHWM:" the cut is at 7, past the name and the tab; trimming drops the padding and the
    // first word is the number.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').first().toDouble();
    return 0;
}

void ResetPeak()
{
    // On Linux, writing 5 here sets VmHWM back to the current resident size.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BehindTheBoard::Take(const BehindTheBoard& run)
{
    // Each field takes its own maximum, so the result can mix runs: 2 s with 50 MB and 1 s with 80
    // MB give 2 s and 80 MB.
    seconds = std::max(seconds, run.seconds);
    peakMb = std::max(peakMb, run.peakMb);
    longestMoveMs = std::max(longestMoveMs, run.longestMoveMs);
    progressSteps = std::max(progressSteps, run.progressSteps);
}

BehindTheBoard WatchBehindTheBoard(MeasuredBoard& board, std::chrono::steady_clock::time_point started,
                                   double residentKb, const std::function<bool()>& running,
                                   const std::function<double()>& progress)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto kMoveEvery = std::chrono::milliseconds(10);
    BehindTheBoard run;
    std::set<int> percents;
    int move = 0;
    auto due = Clock::now();
    while (running()) {
        // A set of whole percents, so a value seen again adds no step.
        percents.insert(int(progress() * 100.0));
        while (Clock::now() < due)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const auto t0 = due;
        // The timetable is fixed: after a move that took 35 ms the next is already 25 ms late, and
        // that wait counts in its time.
        due += kMoveEvery;
        // Moves 60 to 119 make one stroke: down at x = 260, last move at 614, up at 619.
        if (move % 60 == 0)
            board.OnPenDown(200 + move % 600, 300);
        board.OnPenMove(200 + move % 600 + 5 * (move % 60), 300 + int(40 * std::sin(move * 0.2)));
        if (move % 60 == 59)
            board.OnPenUp(200 + move % 600 + 300, 300);
        ++move;
        PaintNow();
        run.longestMoveMs =
            std::max(run.longestMoveMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    run.peakMb = (StatusKb("VmHWM:") - residentKb) / 1024.0;
    run.progressSteps = int(percents.size());
    // The work can end in the middle of a stroke, so the pen is lifted here.
    board.OnPenUp(0, 0);
    return run;
}
